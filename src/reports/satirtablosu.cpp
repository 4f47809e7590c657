#include "satirtablosu.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace {

// Positions to a tenth of a millimetre: cells of one column lie at the same left edge, and rows at
// the same top, to far less.
qint64 onda(double mm) { return std::llround(mm * 10); }

} // namespace

TSatirTablosu::TSatirTablosu(const QList<TSayfa> &sayfalar)
{
    QMap<qint64, double> sollar; // left edge -> the narrowest cell there (the last column's width)
    for (const TSayfa &s : sayfalar)
        for (const TSayfaOgesi &o : s.Ogeler)
            if (o.Tur == TOgeTuru::Metin) {
                auto it = sollar.find(onda(o.Alan.left()));
                if (it == sollar.end())
                    sollar.insert(onda(o.Alan.left()), o.Alan.width());
                else
                    *it = std::min(*it, o.Alan.width());
            }
    const QList<qint64> kenarlar = sollar.keys();
    for (int i = 0; i < kenarlar.size(); ++i)
        SutunGenislikleri.append(i + 1 < kenarlar.size() ? double(kenarlar[i + 1] - kenarlar[i]) / 10 : sollar.last());

    for (int sayfa = 0; sayfa < sayfalar.size(); ++sayfa) {
        QMap<qint64, QList<const TSayfaOgesi *>> satirlar;
        for (const TSayfaOgesi &o : sayfalar[sayfa].Ogeler)
            if (o.Tur == TOgeTuru::Metin)
                satirlar[onda(o.Alan.top())].append(&o);
        for (QList<const TSayfaOgesi *> &ogeler : satirlar) {
            std::stable_sort(ogeler.begin(), ogeler.end(),
                             [](const TSayfaOgesi *a, const TSayfaOgesi *b) { return a->Alan.left() < b->Alan.left(); });
            Satir satir;
            satir.Sayfa = sayfa;
            for (const TSayfaOgesi *o : ogeler) {
                const int sutun = int(std::lower_bound(kenarlar.begin(), kenarlar.end(), onda(o->Alan.left())) - kenarlar.begin());
                const int son = int(std::lower_bound(kenarlar.begin(), kenarlar.end(), onda(o->Alan.right())) - kenarlar.begin());
                satir.Hucreler.append({sutun, std::max(1, son - sutun), o});
                satir.Yukseklik = std::max(satir.Yukseklik, o->Alan.height());
            }
            // Overlapping cells (texts placed over one another) keep to their first column.
            for (int i = 0; i + 1 < satir.Hucreler.size(); ++i) {
                Hucre &h = satir.Hucreler[i];
                h.Kapsam = std::max(1, std::min(h.Kapsam, satir.Hucreler[i + 1].Sutun - h.Sutun));
            }
            Satirlar.append(std::move(satir));
        }
    }
}
