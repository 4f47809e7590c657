/*
 * Turns the row table of the pages into CSV text. Each row's cells are quoted as needed, joined by
 * Ayirici and ended with CRLF. Kaydet prefixes a UTF-8 byte-order mark to the encoded text.
 */
#include "csvyazici.h"

#include "dosyayaz.h"
#include "satirtablosu.h"

namespace {

QString alan(const QString &metin, QChar ayirici)
{
    if (!metin.contains(ayirici) && !metin.contains(u'"') && !metin.contains(u'\n') && !metin.contains(u'\r'))
        return metin;
    QString s = metin;
    // Quotes inside a field are doubled, so a"b becomes "a""b".
    return u'"' + s.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString TCsvYazici::Metin(const QList<TSayfa> &sayfalar) const
{
    QString out;
    for (const TSatirTablosu::Satir &satir : TSatirTablosu(sayfalar).Satirlar) {
        QStringList alanlar;
        for (const TSatirTablosu::Hucre &h : satir.Hucreler)
            alanlar << alan(h.Oge->Metin, Ayirici);
        out += alanlar.join(Ayirici) + QStringLiteral("\r\n");
    }
    return out;
}

void TCsvYazici::Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const
{
    DosyayaYaz(dosya, "\xEF\xBB\xBF" + Metin(sayfalar).toUtf8());
}
