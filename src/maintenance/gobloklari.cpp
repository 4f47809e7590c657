/*
 * Splits a script into batches at GO lines and runs them one by one on the connection. Each batch
 * is classed as a query or a command, and its result is reported through the before and after
 * callbacks. A failing batch does not stop the rest.
 */
#include "gobloklari.h"

#include "core/verror.h"
#include "data/komutsuresi.h"
#include "data/qondm.h"
#include "data/query.h"
#include "data/sunucuhatasi.h"

namespace {

bool yalnizYorum(const QString &blok)
{
    for (const QString &satir : blok.split(QLatin1Char('\n'))) {
        const QString t = satir.trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1String("--")))
            return false;
    }
    return true;
}

} // namespace

QStringList GoBloklari(const QString &metin)
{
    QStringList bloklar;
    QStringList blok;
    auto bitir = [&] {
        const QString b = blok.join(QLatin1Char('\n')).trimmed();
        if (!yalnizYorum(b))
            bloklar << b;
        blok.clear();
    };
    // Kept lines lose their CR characters and the GO test works on trimmed text, so CRLF text
    // splits the same way. For example, "SELECT 1\r\nGO\r\n-- x\r\nGO" gives only "SELECT 1".
    for (const QString &satir : metin.split(QLatin1Char('\n'))) {
        const QString t = satir.trimmed();
        if (t.compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0)
            bitir();
        else if (!t.isEmpty())
            blok << QString(satir).remove(QLatin1Char('\r'));
    }
    bitir();
    return bloklar;
}

bool SorguMu(const QString &blok)
{
    QString harfler;
    for (QChar c : blok.left(20).toUpper())
        if (c >= u'A' && c <= u'Z')
            harfler += c;
    return harfler.startsWith(QLatin1String("SELECT"));
}

void BloklariCalistir(TQonDM &dm, const QString &metin, const std::function<void(const QString &)> &once,
                      const std::function<void(const TBlokSonucu &)> &sonra)
{
    for (const QString &blok : GoBloklari(metin)) {
        TBlokSonucu s;
        s.Blok = blok;
        s.Sorgu = SorguMu(blok);
        once(blok);
        const TKomutSuresi sure(dm);
        try {
            // A query counts the rows it opened and a command the rows it changed, with a negative
            // count becoming 0. Only VemoError is caught, so any other exception ends the run.
            s.Etkilenen = s.Sorgu ? dm.OpenSQL(blok)->RecordCount() : qMax(0, dm.RunSQL(blok));
        } catch (const VemoError &e) {
            s.Hata = sure.HataMetni(KomutHatasiMetni(e));
        }
        sonra(s);
    }
}
