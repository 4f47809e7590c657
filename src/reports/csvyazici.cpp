#include "csvyazici.h"

#include "dosyayaz.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace {

QString alan(const QString &metin, QChar ayirici)
{
    if (!metin.contains(ayirici) && !metin.contains(u'"') && !metin.contains(u'\n') && !metin.contains(u'\r'))
        return metin;
    QString s = metin;
    return u'"' + s.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString TCsvYazici::Metin(const QList<TSayfa> &sayfalar) const
{
    QString out;
    for (const TSayfa &s : sayfalar) {
        // Row by the top of the cells to a hundredth of a millimetre.
        QMap<qint64, QList<const TSayfaOgesi *>> satirlar;
        for (const TSayfaOgesi &o : s.Ogeler)
            if (o.Tur == TOgeTuru::Metin)
                satirlar[std::llround(o.Alan.top() * 100)].append(&o);
        for (QList<const TSayfaOgesi *> &hucreler : satirlar) {
            std::stable_sort(hucreler.begin(), hucreler.end(),
                             [](const TSayfaOgesi *a, const TSayfaOgesi *b) { return a->Alan.left() < b->Alan.left(); });
            QStringList alanlar;
            for (const TSayfaOgesi *o : hucreler)
                alanlar << alan(o->Metin, Ayirici);
            out += alanlar.join(Ayirici) + QStringLiteral("\r\n");
        }
    }
    return out;
}

void TCsvYazici::Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const
{
    DosyayaYaz(dosya, "\xEF\xBB\xBF" + Metin(sayfalar).toUtf8());
}
