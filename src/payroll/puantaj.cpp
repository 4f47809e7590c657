/*
 * Describes the payroll record's columns once, in table order, so that the screen and the data
 * layer can read and write fields by name. Each entry binds a column name to a TPuantaj member
 * through SatirKolonu, and the calculation inputs are flagged. The list and a name index are built
 * on first use. A lookup upper-cases the name and returns a pointer into the shared list.
 */
#include "puantaj.h"

#include <QHash>

namespace {

using P = TPuantaj;

// sira is the array index for the numbered columns; plain columns leave it at 0.
template <auto Uye>
TPuantajKolon kolon(const char *ad, int sira = 0)
{
    return {SatirKolonu<Uye, TPuantaj>(ad, sira)};
}

TPuantajKolon hesapGirdisi(TPuantajKolon k)
{
    k.HesapGirdisi = true;
    return k;
}

QList<TPuantajKolon> buildColumns()
{
    QList<TPuantajKolon> c;
    c << kolon<&P::REF>("REF") << kolon<&P::DONEM_REF>("DONEM_REF") << kolon<&P::SICIL_REF>("SICIL_REF")
      << kolon<&P::BORDRO_TURU>("BORDRO_TURU") << kolon<&P::ISYERI_REF>("ISYERI_REF");
    // For each earning from 1 to 15, the quantity, unit-amount and amount columns come in that
    // order; element 0 of the arrays gets no column.
    for (int i = 1; i <= 15; ++i)
        c << hesapGirdisi(kolon<&P::KZ_CARPANi>("KZ_CARPAN", i)) << hesapGirdisi(kolon<&P::KZ_KATSAYIi>("KZ_KATSAYI", i))
          << hesapGirdisi(kolon<&P::KZ_TOPLAMi>("KZ_TOPLAM", i));
    // The sum follows the numbered columns; it is a result, so it is not flagged as an input.
    c << kolon<&P::KZ_TOPLAM>("KZ_TOPLAM");
    for (int j = 1; j <= 5; ++j)
        c << hesapGirdisi(kolon<&P::KS_CARPANi>("KS_CARPAN", j)) << hesapGirdisi(kolon<&P::KS_KATSAYIi>("KS_KATSAYI", j))
          << hesapGirdisi(kolon<&P::KS_TOPLAMi>("KS_TOPLAM", j));
    c << kolon<&P::KS_TOPLAM>("KS_TOPLAM") << kolon<&P::SSK_MATRAH>("SSK_MATRAH") << kolon<&P::SSK_ISCI>("SSK_ISCI")
      << kolon<&P::SSK_ISVEREN>("SSK_ISVEREN") << kolon<&P::SSK_ISS_ISCI>("SSK_ISS_ISCI")
      << kolon<&P::SSK_ISS_ISVEREN>("SSK_ISS_ISVEREN") << kolon<&P::SSK_KVSK_TUTAR>("SSK_KVSK_TUTAR")
      << kolon<&P::V_MATRAH>("V_MATRAH") << kolon<&P::V_IND_KV_MATRAH>("V_IND_KV_MATRAH")
      << kolon<&P::V_MATRAH_IND_TUTAR>("V_MATRAH_IND_TUTAR") << kolon<&P::V_IND_TUTAR>("V_IND_TUTAR")
      << kolon<&P::V_TUTAR>("V_TUTAR") << kolon<&P::DV_TUTAR_INDIRIMSIZ>("DV_TUTAR_INDIRIMSIZ")
      << kolon<&P::DV_TUTAR_INDIRIM>("DV_TUTAR_INDIRIM") << kolon<&P::DV_TUTAR>("DV_TUTAR")
      << hesapGirdisi(kolon<&P::AGI_TUTAR>("AGI_TUTAR")) << kolon<&P::NET_ODEME>("NET_ODEME")
      << kolon<&P::ISV_MALIYET>("ISV_MALIYET") << kolon<&P::EKSIK_GUN_NEDENI>("EKSIK_GUN_NEDENI")
      << kolon<&P::EKSIK_GUN_SAYISI>("EKSIK_GUN_SAYISI") << kolon<&P::KV_MATRAH>("KV_MATRAH")
      << kolon<&P::V_ENG_IND_TUTAR>("V_ENG_IND_TUTAR") << kolon<&P::KAYIT_DURUM>("KAYIT_DURUM")
      << kolon<&P::KAYIT_APERSONEL_REF>("KAYIT_APERSONEL_REF") << kolon<&P::KAYIT_ATRH>("KAYIT_ATRH")
      << kolon<&P::KAYIT_UPERSONEL_REF>("KAYIT_UPERSONEL_REF") << kolon<&P::KAYIT_UTRH>("KAYIT_UTRH")
      << kolon<&P::ELLE_GIRILEN>("ELLE_GIRILEN");
    return c;
}

} // namespace

const QList<TPuantajKolon> &PuantajKolonlari()
{
    static const QList<TPuantajKolon> columns = buildColumns();
    return columns;
}

const TPuantajKolon *PuantajKolonBul(QStringView ad)
{
    // Built once from the shared list, so the stored indices match its order. A repeated name
    // would keep the last index, because insert overwrites.
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> h;
        const QList<TPuantajKolon> &c = PuantajKolonlari();
        for (int i = 0; i < c.size(); ++i)
            h.insert(c[i].Ad, i);
        return h;
    }();
    // The lookup key is upper-cased, so "net_odeme" finds NET_ODEME.
    const auto it = byName.constFind(ad.toString().toUpper());
    // The pointer points into the static list, so it stays valid for the rest of the program.
    return it == byName.constEnd() ? nullptr : &PuantajKolonlari()[*it];
}

QVariant PuantajDegerOku(const TPuantaj &r, const TPuantajKolon &k)
{
    return k.Oku(r);
}

void PuantajDegerYaz(TPuantaj &r, const TPuantajKolon &k, const QVariant &v)
{
    k.Yaz(r, v);
}
