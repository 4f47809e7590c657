#include "puantaj.h"

#include "kolondeger.h"

#include <QHash>

namespace {

using K = TPuantajKolon;

K tamsayi(const char *ad, std::size_t konum) { return {QString::fromLatin1(ad), K::Tamsayi, konum, nullptr, false}; }
K ondalik(const QString &ad, std::size_t konum, bool girdi = false) { return {ad, K::Ondalik, konum, nullptr, girdi}; }
K ondalik(const char *ad, std::size_t konum, bool girdi = false)
{
    return ondalik(QString::fromLatin1(ad), konum, girdi);
}
K serbest(const char *ad, QVariant TPuantaj::*uye) { return {QString::fromLatin1(ad), K::Serbest, 0, uye, false}; }

std::size_t element(std::size_t arrayOffset, int i) { return arrayOffset + std::size_t(i) * sizeof(double); }

QList<K> buildColumns()
{
    using S = TPuantajSayilar;
    QList<K> c;
    c << serbest("REF", &TPuantaj::REF) << tamsayi("DONEM_REF", offsetof(S, DONEM_REF))
      << tamsayi("SICIL_REF", offsetof(S, SICIL_REF)) << tamsayi("BORDRO_TURU", offsetof(S, BORDRO_TURU))
      << tamsayi("ISYERI_REF", offsetof(S, ISYERI_REF));
    for (int i = 1; i <= 15; ++i) {
        const QString n = QString::number(i);
        c << ondalik(QStringLiteral("KZ_CARPAN") + n, element(offsetof(S, KZ_CARPANi), i), true)
          << ondalik(QStringLiteral("KZ_KATSAYI") + n, element(offsetof(S, KZ_KATSAYIi), i), true)
          << ondalik(QStringLiteral("KZ_TOPLAM") + n, element(offsetof(S, KZ_TOPLAMi), i), true);
    }
    c << ondalik("KZ_TOPLAM", offsetof(S, KZ_TOPLAM));
    for (int j = 1; j <= 5; ++j) {
        const QString n = QString::number(j);
        c << ondalik(QStringLiteral("KS_CARPAN") + n, element(offsetof(S, KS_CARPANi), j), true)
          << ondalik(QStringLiteral("KS_KATSAYI") + n, element(offsetof(S, KS_KATSAYIi), j), true)
          << ondalik(QStringLiteral("KS_TOPLAM") + n, element(offsetof(S, KS_TOPLAMi), j), true);
    }
    c << ondalik("KS_TOPLAM", offsetof(S, KS_TOPLAM)) << ondalik("SSK_MATRAH", offsetof(S, SSK_MATRAH))
      << ondalik("SSK_ISCI", offsetof(S, SSK_ISCI)) << ondalik("SSK_ISVEREN", offsetof(S, SSK_ISVEREN))
      << ondalik("SSK_ISS_ISCI", offsetof(S, SSK_ISS_ISCI)) << ondalik("SSK_ISS_ISVEREN", offsetof(S, SSK_ISS_ISVEREN))
      << ondalik("SSK_KVSK_TUTAR", offsetof(S, SSK_KVSK_TUTAR)) << ondalik("V_MATRAH", offsetof(S, V_MATRAH))
      << ondalik("V_IND_KV_MATRAH", offsetof(S, V_IND_KV_MATRAH))
      << ondalik("V_MATRAH_IND_TUTAR", offsetof(S, V_MATRAH_IND_TUTAR))
      << ondalik("V_IND_TUTAR", offsetof(S, V_IND_TUTAR)) << ondalik("V_TUTAR", offsetof(S, V_TUTAR))
      << ondalik("DV_TUTAR_INDIRIMSIZ", offsetof(S, DV_TUTAR_INDIRIMSIZ))
      << ondalik("DV_TUTAR_INDIRIM", offsetof(S, DV_TUTAR_INDIRIM)) << ondalik("DV_TUTAR", offsetof(S, DV_TUTAR))
      << ondalik("AGI_TUTAR", offsetof(S, AGI_TUTAR), true) << ondalik("NET_ODEME", offsetof(S, NET_ODEME))
      << ondalik("ISV_MALIYET", offsetof(S, ISV_MALIYET)) << serbest("EKSIK_GUN_NEDENI", &TPuantaj::EKSIK_GUN_NEDENI)
      << serbest("EKSIK_GUN_SAYISI", &TPuantaj::EKSIK_GUN_SAYISI) << ondalik("KV_MATRAH", offsetof(S, KV_MATRAH))
      << ondalik("V_ENG_IND_TUTAR", offsetof(S, V_ENG_IND_TUTAR)) << serbest("KAYIT_DURUM", &TPuantaj::KAYIT_DURUM)
      << serbest("KAYIT_APERSONEL_REF", &TPuantaj::KAYIT_APERSONEL_REF)
      << serbest("KAYIT_ATRH", &TPuantaj::KAYIT_ATRH)
      << serbest("KAYIT_UPERSONEL_REF", &TPuantaj::KAYIT_UPERSONEL_REF)
      << serbest("KAYIT_UTRH", &TPuantaj::KAYIT_UTRH);
    return c;
}

template <typename T>
T &at(TPuantaj &r, std::size_t konum)
{
    return *reinterpret_cast<T *>(reinterpret_cast<char *>(static_cast<TPuantajSayilar *>(&r)) + konum);
}

template <typename T>
const T &at(const TPuantaj &r, std::size_t konum)
{
    return *reinterpret_cast<const T *>(reinterpret_cast<const char *>(static_cast<const TPuantajSayilar *>(&r)) +
                                        konum);
}

} // namespace

const QList<TPuantajKolon> &PuantajKolonlari()
{
    static const QList<TPuantajKolon> columns = buildColumns();
    return columns;
}

const TPuantajKolon *PuantajKolonBul(QStringView ad)
{
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> h;
        const QList<TPuantajKolon> &c = PuantajKolonlari();
        for (int i = 0; i < c.size(); ++i)
            h.insert(c[i].Ad, i);
        return h;
    }();
    const auto it = byName.constFind(ad.toString().toUpper());
    return it == byName.constEnd() ? nullptr : &PuantajKolonlari()[*it];
}

QVariant PuantajDegerOku(const TPuantaj &r, const TPuantajKolon &k)
{
    switch (k.Tip) {
    case TPuantajKolon::Tamsayi:
        return at<int>(r, k.Konum);
    case TPuantajKolon::Ondalik:
        return at<double>(r, k.Konum);
    case TPuantajKolon::Serbest:
        return r.*k.Uye;
    }
    return {};
}

void PuantajDegerYaz(TPuantaj &r, const TPuantajKolon &k, const QVariant &v)
{
    switch (k.Tip) {
    case TPuantajKolon::Tamsayi:
        at<int>(r, k.Konum) = TamsayiDeger(v, k.Ad);
        break;
    case TPuantajKolon::Ondalik:
        at<double>(r, k.Konum) = SayiDeger(v, k.Ad);
        break;
    case TPuantajKolon::Serbest:
        r.*k.Uye = v;
        break;
    }
}
