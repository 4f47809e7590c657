/*
 * Builds the outline in two passes. First it maps the name of every text object in a group-header
 * band to that band's depth. Then it walks the laid-out pages, gathering consecutive printed texts
 * of one depth into one item. Each item is appended unless the same text was the last one listed
 * at that depth.
 */
#include "anahat.h"

#include "raportasarimi.h"

#include <QHash>

QList<TAnaHatOgesi> RaporAnaHatti(const TRaporTasarimi &tasarim, const QList<TSayfa> &sayfalar)
{
    // The objects of group headers by their name, with the depth of their band.
    QHash<QString, int> seviyeler;
    for (const TTasarimSayfasi &ts : tasarim.Sayfalar) {
        // Depth restarts at 0 on each design page, so the n-th group-header band of a page
        // (counting from 0) has depth n.
        int seviye = 0;
        for (const TRaporBandi &b : ts.Bantlar)
            if (b.Tur == TBantTuru::GrupBasligi) {
                for (const TRaporNesnesi &n : b.Nesneler)
                    if (n.Tur == TNesneTuru::Metin)
                        seviyeler.insert(n.Adi, seviye);
                ++seviye;
            }
    }
    QList<TAnaHatOgesi> out;
    QHash<int, QString> sonMetin; // per depth, the group last listed
    for (int s = 0; s < sayfalar.size(); ++s) {
        bool bantta = false; // the previous primitive belongs to the same header
        TAnaHatOgesi oge;
        const auto bitir = [&] {
            if (!bantta)
                return;
            bantta = false;
            oge.Metin = oge.Metin.simplified();
            if (oge.Metin.isEmpty() || sonMetin.value(oge.Seviye) == oge.Metin)
                return;
            sonMetin.insert(oge.Seviye, oge.Metin);
            // Listing a group forgets the last groups of the deeper levels, so a subgroup whose
            // text repeats under a new parent group is listed again.
            for (auto it = sonMetin.begin(); it != sonMetin.end();)
                it = it.key() > oge.Seviye ? sonMetin.erase(it) : std::next(it);
            out.append(oge);
        };
        for (const TSayfaOgesi &o : sayfalar[s].Ogeler) {
            const auto it = o.Tur == TOgeTuru::Metin ? seviyeler.constFind(o.NesneAdi) : seviyeler.constEnd();
            if (it == seviyeler.constEnd()) {
                if (o.Tur == TOgeTuru::Metin)
                    bitir();
                continue;
            }
            // A text of another depth ends the item being gathered: a depth-1 header text right
            // after a depth-0 one becomes an item of its own.
            if (bantta && *it != oge.Seviye)
                bitir();
            if (!bantta) {
                // The item takes its page and top position from the first text that starts it.
                oge = TAnaHatOgesi{QString(), *it, s, o.Alan.top()};
                bantta = true;
            }
            oge.Metin += u' ' + o.Metin;
        }
        bitir();
    }
    return out;
}
