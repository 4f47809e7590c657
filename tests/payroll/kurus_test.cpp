#include "puantajdb.h"

#include "core/rounding.h"
#include "payroll/genelayarkodlari.h"
#include "payroll/puantaj.h"
#include "payroll/puantajlistesi.h"
#include "payroll/puantajservisi.h"
#include "payroll/resmikatsayilar.h"

#include <gtest/gtest.h>

// Every amount a payroll record stores is whole kuruş: read back from the database, each equals its
// two-decimal rounding exactly (a tool comparing V_TUTAR = 2884.90 finds the row). A year of varied
// records on the published 2025 and 2026 sets: odd daily wages, overtime hours, meal, family and child
// allowances, a bonus, deductions of a third, a retiree, disabled employees, a joiner and a leaver.

namespace {

class KurusYili : public PuantajDbTest
{
protected:
    // The columns holding amounts: everything the calculation writes, and the earnings' and
    // deductions' amounts. Quantities and unit amounts (four decimals) are inputs, not amounts.
    static bool tutarKolonu(const TPuantajKolon &k)
    {
        if (k.Tip != TKolonTuru::Ondalik)
            return false;
        return !k.Ad.startsWith(u"KZ_CARPAN") && !k.Ad.startsWith(u"KZ_KATSAYI") && !k.Ad.startsWith(u"KS_CARPAN")
               && !k.Ad.startsWith(u"KS_KATSAYI") && k.Ad != u"EKSIK_GUN_SAYISI";
    }

    int donem(int yil, int ay)
    {
        const QVariant katsayi = deger(QStringLiteral("select REF from TBL_KATSAYI where TARIH = ")
                                       + dm->QuotedSQLDate(QDate(yil, 1, 1)));
        return donemEkle(yil, ay, katsayi);
    }
};

TEST_P(KurusYili, NoStoredAmountHasMoreThanTwoDecimals)
{
    ResmiKatsayilariYukle(*dm);
    YasalKurallarAyarla(*dm, true);
    kazancAdlari({{4, QStringLiteral("Yemek")}, {5, QStringLiteral("Aile Yardımı")},
                  {6, QStringLiteral("Çocuk Yardımı 0-6")}, {7, QStringLiteral("Çocuk Yardımı 6+")},
                  {8, QStringLiteral("İkramiye")}});
    const int isyeri = isyeriEkle("M");
    dm->RunSQL(QStringLiteral("update TBL_ISYERI set SSK_ISVEREN_ORAN = 16.75 where REF = %1").arg(isyeri));
    const auto tarih = [](int y, int m, int d) { return QVariant(QDateTime(QDate(y, m, d), QTime())); };
    sicilEkle(QStringLiteral("Ayla"), 1234.5678, isyeri);
    sicilEkle(QStringLiteral("Bora"), 3001.0137, isyeri, 1, {{QStringLiteral("EMEKLI_MI"), 1}});
    sicilEkle(QStringLiteral("Cem"), 1777.7777, isyeri, 1, {{QStringLiteral("ENGELLI_DERECESI"), 2}});
    sicilEkle(QStringLiteral("Deniz"), 2345.6789, isyeri, 1,
              {{QStringLiteral("ISE_GIRIS_TARIHI"), tarih(2025, 3, 17)}, {QStringLiteral("YARDIM_KUCUK_COCUK_SAYISI"), 1},
               {QStringLiteral("YARDIM_BUYUK_COCUK_SAYISI"), 2}});
    sicilEkle(QStringLiteral("Ece"), 1501.3333, isyeri, 1,
              {{QStringLiteral("ISTEN_CIKIS_TARIHI"), tarih(2026, 5, 20)}, {QStringLiteral("ISTEN_CIKIS_NEDENI"), QStringLiteral("04")}});
    sicilEkle(QStringLiteral("Fuat"), 9999.9999, isyeri, 1, {{QStringLiteral("ENGELLI_DERECESI"), 1}});
    sicilEkle(QStringLiteral("Gaye"), 1111.1111, isyeri, 1,
              {{QStringLiteral("KS_SABIT1"), 333.3333}, {QStringLiteral("KZ_SABIT5"), 1234.567}});

    TPuantajServisi servis(*dm);
    int kayitlar = 0;
    for (const int yil : {2025, 2026})
        for (int ay = 1; ay <= 12; ++ay) {
            const int d = donem(yil, ay);
            const QDate bas(yil, ay, 1);
            const TTopluSonuc t = servis.TopluPuantaj(d, PuantajListesiSicilleri(*dm, d, bas, bas.addMonths(1).addDays(-1)));
            ASSERT_TRUE(t.Hatalar.isEmpty()) << t.Hatalar.first().Mesaj.toStdString();
            // The month's variations typed over the defaults, as a clerk does in the record screen.
            for (const int sicil : t.KaydedilenSiciller) {
                TPuantajAcilis a = servis.Ac(d, sicil);
                TPuantaj &r = a.Kayit;
                r.KZ_CARPANi[3] = 7.5 + ay / 4.0; // overtime hours at the hourly rate of the defaults
                r.KZ_CARPANi[4] = 22 - ay % 3;    // meal days
                r.KZ_KATSAYIi[4] = 310.55;
                r.KZ_CARPANi[5] = 1;
                r.KZ_KATSAYIi[5] = r.KZ_KATSAYIi[5] > 0 ? r.KZ_KATSAYIi[5] : 1000.0 / 3;
                if (ay == 6 || ay == 12) {
                    r.KZ_CARPANi[8] = 1;
                    r.KZ_KATSAYIi[8] = 45678.901;
                }
                r.KS_CARPANi[2] = 3;
                r.KS_KATSAYIi[2] = 33.3333;
                a.Hesap.Hesapla(r);
                servis.Kaydet(a);
                ++kayitlar;
            }
        }
    ASSERT_GT(kayitlar, 150);

    QStringList kolonlar;
    for (const TPuantajKolon &k : PuantajKolonlari())
        if (tutarKolonu(k))
            kolonlar << k.Ad;
    ASSERT_GT(kolonlar.size(), 40);
    QStringList kesirli;
    auto q = dm->OpenSQL(QStringLiteral("select SICIL_REF, DONEM_REF, ") + kolonlar.join(QStringLiteral(", "))
                         + QStringLiteral(" from TBL_PUANTAJ"));
    for (q->First(); !q->Eof(); q->Next())
        for (int f = 0; f < kolonlar.size(); ++f) {
            const double v = q->Value(f + 2).toDouble();
            if (v != rnd2(v))
                kesirli << QStringLiteral("%1 = %2 (sicil %3, dönem %4)")
                               .arg(kolonlar[f])
                               .arg(v, 0, 'g', 17)
                               .arg(q->Value(0).toInt())
                               .arg(q->Value(1).toInt());
        }
    EXPECT_TRUE(kesirli.isEmpty()) << kesirli.size() << " amounts, the first: "
                                   << kesirli.mid(0, 10).join(u'\n').toStdString();
}

} // namespace

VEMO_DB_SUITE(KurusYili);
