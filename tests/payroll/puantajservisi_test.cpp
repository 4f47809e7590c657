/*
 * Exercises TPuantajServisi through a parameterized fixture that builds workplaces, periods,
 * employees and coefficient sets in a test database, then checks both the returned
 * TPuantajAcilis/TTopluSonuc values and the stored TBL_PUANTAJ and TBL_APPLOG rows. Each test
 * follows the same pattern: open a record with Ac, optionally edit inputs and call Hesap.Hesapla
 * so the totals follow, then call Kaydet or one of the batch actions. Many expected figures come
 * from a daily wage of 1000 over a 26 + 4 day month, which gives 30,000 gross. Tests share the
 * fixture's workplace and March period, and create fresh employees per case so earlier records do
 * not feed the cumulative sums.
 */
#include "puantajdb.h"

#include "core/verror.h"
#include "data/kayitcakismasi.h"
#include "payroll/genelayarkodlari.h"
#include "payroll/puantajservisi.h"

#include <QSet>

#include <algorithm>
#include <atomic>

// The payroll record service on both backends: context, defaults of a new record, save with audit
// columns and entry, and the two batch actions of the period list.

namespace {

// The exact warning Ac and TopluPuantaj are expected to give when no earning name contains "Huzur"
// but an attendance fee is due.
const QString kHuzurMesaji = QStringLiteral(
    "Huzur hakkı hesaplanabilmesi için en az bir kazanç adının içinde \"Huzur\" kelimesi geçmelidir.");

class PuantajServisi : public PuantajDbTest
{
protected:
    // The base class may skip the test when its backend is unavailable; the early return avoids
    // creating data in that case.
    void SetUp() override
    {
        PuantajDbTest::SetUp();
        if (IsSkipped())
            return;
        isyeri = isyeriEkle("M");
        mart = donemEkle(2024, 3, katsayiRef);
    }

    // The stored record of an employee in a period, every column as text.
    QStringList kayitSatiri(int donem, int sicil)
    {
        // Each column is rendered as "NAME=value", so comparing two results detects any change to
        // the stored row, audit timestamps included.
        auto q = dm->OpenSQL(QStringLiteral("select * from TBL_PUANTAJ where DONEM_REF = %1 and SICIL_REF = %2").arg(donem).arg(sicil));
        QStringList r;
        // No stored row gives an empty list, which is how a test can tell "not saved" from "saved
        // with blank values".
        if (q->IsEmpty())
            return r;
        for (int i = 0; i < q->Fields().size(); ++i)
            r << q->Fields()[i].Name + QLatin1Char('=') + q->Value(i).toString();
        return r;
    }
    // Counts visit entries whose description ends exactly with the given suffix, such as "Yeni
    // kayıt" or "Değişiklik".
    int girisSayisi(const QString &aciklamaSonu)
    {
        return sayi(QStringLiteral("select count(*) from TBL_APPLOG where ACIKLAMA = 'Puantaj Girişi - TBL_PUANTAJ - ")
                    + aciklamaSonu + QLatin1Char('\''));
    }

    // Workplace and March period created in SetUp; every test can use them without adding its own.
    int isyeri = 0;
    int mart = 0;
};

TEST_P(PuantajServisi, NewRecordProposesTheDailyWageRoundedToFourDecimals)
{
    const int s = sicilEkle(QStringLiteral("Ali"), 1000.123456, isyeri);
    TPuantajServisi servis(*dm);
    const TPuantajAcilis a = servis.Ac(mart, s);
    EXPECT_TRUE(a.Yeni);
    EXPECT_TRUE(a.Uyari.isEmpty()) << a.Uyari.toStdString();
    EXPECT_EQ(a.Kayit.KZ_CARPANi[1], 26);
    // 1000.123456 becomes 1000.1235 at four places; both day kinds carry that rate.
    EXPECT_EQ(a.Kayit.KZ_KATSAYIi[1], 1000.1235);
    EXPECT_EQ(a.Kayit.KZ_CARPANi[2], 4);
    EXPECT_EQ(a.Kayit.KZ_KATSAYIi[2], 1000.1235);
    EXPECT_EQ(a.Kayit.KZ_CARPANi[3], 0);
    // 125.0154 equals 1000.1235 / 8 = 125.0154375 rounded to four places, proposed with quantity
    // 0.
    EXPECT_EQ(a.Kayit.KZ_KATSAYIi[3], 125.0154);
    // Calculated with the defaults in place, from the lines in whole kuruş: 26,003.21 + 4,000.49.
    EXPECT_EQ(a.Kayit.KZ_TOPLAMi[1], 26003.21);
    // 26 × 1000.1235 = 26,003.211 and 4 × 1000.1235 = 4,000.494; each line rounds to kuruş first,
    // so 26,003.21 + 4,000.49 = 30,003.70.
    EXPECT_EQ(a.Kayit.KZ_TOPLAM, 30003.70);
    EXPECT_EQ(a.Kayit.ISYERI_REF, isyeri);
    EXPECT_EQ(a.Kayit.BORDRO_TURU, 1);
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_PUANTAJ")), 0); // not stored until saved
}

TEST_P(PuantajServisi, FixedAmountsAndWhatOverridesThem)
{
    struct Case
    {
        int kazanc;
        double sabit;
        double carpan;
        double katsayi;
    };
    // Each case gives a new employee one fixed amount in KZ_SABITn and checks the quantity and
    // rate proposed for earning n at a daily wage of 1000.
    const Case cases[] = {
        {7, 500, 1, 500},          // a fixed amount stands as 1 × amount
        {1, 500, 26, 1000},        // the weekday days override it
        {2, 500, 4, 1000},         // so do the weekend days
        {3, 50, 1, 125},           // overtime keeps the quantity 1, the hourly rate replaces the amount
        {15, 0.01, 1, 0.01},
    };
    TPuantajServisi servis(*dm);
    // A fresh employee per case keeps the fixed amounts of earlier cases out of the proposal.
    for (const Case &c : cases) {
        const int s = sicilEkle(QStringLiteral("Sabit"), 1000, isyeri, 1, {{QStringLiteral("KZ_SABIT%1").arg(c.kazanc), c.sabit}});
        const TPuantajAcilis a = servis.Ac(mart, s);
        EXPECT_EQ(a.Kayit.KZ_CARPANi[c.kazanc], c.carpan) << c.kazanc;
        EXPECT_EQ(a.Kayit.KZ_KATSAYIi[c.kazanc], c.katsayi) << c.kazanc;
    }
}

TEST_P(PuantajServisi, AttendanceFeeWithAndWithoutAHuzurEarning)
{
    // The fourth argument 5 is the one that switches off day-based pay here: earning 1 gets
    // quantity 0 and only the fixed 300 remains.
    const int s = sicilEkle(QStringLiteral("Üye"), 1000, isyeri, 5, {{QStringLiteral("KZ_SABIT7"), 300.0}});
    {
        TPuantajServisi servis(*dm); // default earning names: none holds the attendance-fee role
        const TPuantajAcilis a = servis.Ac(mart, s);
        EXPECT_EQ(a.Uyari, kHuzurMesaji);
        EXPECT_FALSE(a.HesapHatasi);
        EXPECT_EQ(a.Kayit.KZ_CARPANi[1], 0);
        EXPECT_EQ(a.Kayit.KZ_CARPANi[7], 1);
        EXPECT_EQ(a.Kayit.KZ_TOPLAM, 300); // only the fixed amount, calculated
        EXPECT_EQ(a.Kayit.SSK_MATRAH, 0);
    }
    // Naming earning 5 with "Huzur" makes it the attendance-fee line; a new service is built
    // afterwards so the opening sees the new name.
    kazancAdlari({{5, QStringLiteral("HUZUR HAKKI")}});
    TPuantajServisi servis(*dm);
    const TPuantajAcilis a = servis.Ac(mart, s);
    EXPECT_TRUE(a.Uyari.isEmpty());
    EXPECT_EQ(a.Kayit.KZ_CARPANi[5], 2);
    EXPECT_EQ(a.Kayit.KZ_KATSAYIi[5], 123.456);
    // 300 fixed + 2 × 123.456 = 246.912, rounded to 246.91, gives 546.91.
    EXPECT_EQ(a.Kayit.KZ_TOPLAM, 546.91);
}

TEST_P(PuantajServisi, CumulativeBasesAndTheCarriedOverBase)
{
    // The other records of the employee: February and January count, April (later), the other year and
    // this period do not.
    const int ocak = donemEkle(2024, 1, katsayiRef);
    const int subat = donemEkle(2024, 2, katsayiRef);
    const int nisan = donemEkle(2024, 4, katsayiRef);
    const int aralik23 = donemEkle(2023, 12, katsayiRef);
    struct Case
    {
        const char *ad;
        int devirYil;
        double devirToplam;
        double kvMatrah; // 25,500 this month + 51,000 before + the carried-over base of the same year
        double vTutar;
    };
    // 1,530 is 25,500 × 15 % = 3,825 less the same 2,295; the carried-over base only counts when
    // its year matches the period's.
    const Case cases[] = {
        {"aynı yıl", 2024, 100000, 176500, 2805.00}, // 25,500 at 20 % less the exemption's 2,295
        {"başka yıl", 2023, 100000, 76500, 1530.00},
        {"devirsiz", 0, 0, 76500, 1530.00},
    };
    for (const Case &c : cases) {
        // A new employee per case, so the records saved in the previous case do not enter this
        // one's cumulative sums.
        const int s = sicilEkle(QString::fromUtf8(c.ad), 1000, isyeri, 1,
                                {{QStringLiteral("DEVIR_VMATRAH_YIL"), c.devirYil},
                                 {QStringLiteral("DEVIR_VMATRAH_TOPLAM"), c.devirToplam}});
        TPuantajServisi servis(*dm);
        // Jan and Feb contribute 25,500 + 25,500 = 51,000 and 15,300 + 15,300 = 30,600; the April
        // and December 2023 values are deliberately distinct so any leak shows in the sums.
        const std::tuple<int, double, double> digerleri[] = {
            {ocak, 25500, 15300}, {subat, 25500, 15300}, {nisan, 999, 999}, {aralik23, 777, 777}};
        for (const auto &[donem, vMatrah, indMatrah] : digerleri) {
            TPuantajAcilis a = servis.Ac(donem, s);
            a.Kayit.V_MATRAH = vMatrah; // stored values are what the sums read
            a.Kayit.V_MATRAH_IND_TUTAR = indMatrah;
            servis.Kaydet(a);
        }
        const TPuantajAcilis a = servis.Ac(mart, s);
        EXPECT_EQ(a.Hesap.Baglam.Sicil.KUMULATIF_VMATRAH, 51000) << c.ad;
        EXPECT_EQ(a.Hesap.Baglam.Sicil.V_IND_KUMUL_MATRAH, 30600) << c.ad;
        EXPECT_EQ(a.Kayit.V_MATRAH, 25500) << c.ad;
        EXPECT_EQ(a.Kayit.KV_MATRAH, c.kvMatrah) << c.ad;
        // 30,600 from the earlier months plus this month's 15,300.
        EXPECT_EQ(a.Kayit.V_IND_KV_MATRAH, 45900) << c.ad;
        EXPECT_EQ(a.Kayit.V_TUTAR, c.vTutar) << c.ad;
    }
}

TEST_P(PuantajServisi, PeriodWithoutCoefficientsAndDayCount)
{
    // No coefficient set: every coefficient 0, so a positive base cannot be taxed. The record stays open
    // with the message, and "Toplu Puantaj" would not store it.
    const int bos = donemEkle(2024, 5);
    // Changes only March; the empty May period keeps the default 30 days checked below.
    dm->RunSQL(QStringLiteral("update TBL_DONEM set DONEM_KAC_GUN = 28 where REF = %1").arg(mart));
    const int s = sicilEkle(QStringLiteral("Veli"), 1000, isyeri);
    TPuantajServisi servis(*dm);
    const TPuantajAcilis a = servis.Ac(bos, s);
    EXPECT_TRUE(a.HesapHatasi);
    EXPECT_EQ(a.Uyari, QStringLiteral("Katsayılardaki gelir vergisi matrahlarında hata var."));
    EXPECT_FALSE(a.Hesap.Baglam.KatsayiVar);
    EXPECT_EQ(a.Hesap.Baglam.Donem.DONEM_KAC_GUN, 30);
    EXPECT_EQ(servis.Ac(mart, s).Hesap.Baglam.Donem.DONEM_KAC_GUN, 28);
    EXPECT_EQ(servis.Ac(mart, s).Hesap.Baglam.SSK_ISVEREN_ORAN, 15.5);
    // ADD_FAILURE fires only if Ac returns normally for a period that does not exist.
    try {
        servis.Ac(9999, s);
        ADD_FAILURE();
    } catch (const VemoError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Dönem bulunamadı! (Kayıt No: 9999)"));
    }
}

TEST_P(PuantajServisi, SaveFillsTheAuditColumnsAndWritesTheVisitEntry)
{
    const int s = sicilEkle(QStringLiteral("Ayşe"), 1000, isyeri);
    TPuantajServisi servis(*dm);
    TPuantajAcilis a = servis.Ac(mart, s);
    // Kaydet updates the passed opening in place: it receives the new REF and stops being new.
    servis.Kaydet(a);
    ASSERT_FALSE(a.Kayit.REF.isNull());
    EXPECT_FALSE(a.Yeni);
    const int ref = a.Kayit.REF.toInt();
    // The current user's REF becomes both creator and updater on the first save.
    const int ali = CurrentUser.Ref;
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_PUANTAJ where REF = %1 and KAYIT_DURUM = 0 and "
                                  "KAYIT_APERSONEL_REF = %2 and KAYIT_UPERSONEL_REF = %2 and KAYIT_ATRH is not null "
                                  "and KAYIT_UTRH is not null")
                       .arg(ref).arg(ali)),
              1);
    EXPECT_EQ(deger(QStringLiteral("select NET_ODEME from TBL_PUANTAJ where REF = %1").arg(ref)).toDouble(), a.Kayit.NET_ODEME);
    auto log = dm->OpenSQL(QStringLiteral("select * from TBL_APPLOG"));
    ASSERT_EQ(log->RecordCount(), 1);
    EXPECT_EQ(log->AsString(QStringLiteral("ACIKLAMA")), QStringLiteral("Puantaj Girişi - TBL_PUANTAJ - Yeni kayıt"));
    EXPECT_EQ(log->AsString(QStringLiteral("ENT_TABLE_NAME")), QStringLiteral("TBL_PUANTAJ"));
    EXPECT_EQ(log->AsInteger(QStringLiteral("ENT_REF")), ref);
    // A saved visit entry is expected to point at the record through ENT_TABLE_NAME and ENT_REF
    // with ENT_TIP -1.
    EXPECT_EQ(log->AsInteger(QStringLiteral("ENT_TIP")), -1);
    EXPECT_EQ(log->AsInteger(QStringLiteral("PERSONEL_REF")), ali);
    // The detail holds one line for opening and one for saving, separated by CRLF; SkipEmptyParts
    // drops the trailing empty piece.
    const QStringList lines = log->AsString(QStringLiteral("AYRINTI")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" Yeni kayıt açıldı."))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" Kayıt gerçekleştirildi.")));

    // A second visit by another user: creation columns kept, update columns replaced, changes listed.
    const QVariant atrh = deger(QStringLiteral("select KAYIT_ATRH from TBL_PUANTAJ where REF = %1").arg(ref));
    // Switching the current user lets the second save prove which audit columns change and which
    // are kept.
    CurrentUser.Ref = kullaniciEkle("VELI");
    TPuantajAcilis b = servis.Ac(mart, s);
    EXPECT_FALSE(b.Yeni);
    b.Kayit.KZ_CARPANi[3] = 12;
    // Inputs changed after opening need Hesapla so the derived totals match before saving.
    b.Hesap.Hesapla(b.Kayit);
    servis.Kaydet(b);
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_PUANTAJ where KAYIT_APERSONEL_REF = %1 and KAYIT_UPERSONEL_REF = %2")
                       .arg(ali).arg(CurrentUser.Ref)),
              1);
    EXPECT_EQ(deger(QStringLiteral("select KAYIT_ATRH from TBL_PUANTAJ where REF = %1").arg(ref)), atrh);
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_PUANTAJ")), 1);
    auto edit = dm->OpenSQL(QStringLiteral("select AYRINTI from TBL_APPLOG where ACIKLAMA = "
                                           "'Puantaj Girişi - TBL_PUANTAJ - Değişiklik'"));
    ASSERT_EQ(edit->RecordCount(), 1);
    const QString ayrinti = edit->AsString(QStringLiteral("AYRINTI"));
    EXPECT_TRUE(ayrinti.contains(QStringLiteral("Kayıt değiştirme açıldı.")));
    // The changed-fields list names the altered input column but excludes the audit column that
    // every save rewrites.
    EXPECT_TRUE(ayrinti.contains(QStringLiteral("Değişen veri alanları.\r")));
    EXPECT_TRUE(ayrinti.contains(QStringLiteral("KZ_CARPAN3"))) << ayrinti.toStdString();
    EXPECT_FALSE(ayrinti.contains(QStringLiteral("KAYIT_UTRH")));
}

TEST_P(PuantajServisi, ARecordChangedSinceItsOpeningIsSavedOnlyWhenToldToOverwrite)
{
    const int s = sicilEkle(QStringLiteral("Ayşe"), 1000, isyeri);
    TPuantajServisi servis(*dm);
    TPuantajAcilis ilk = servis.Ac(mart, s);
    servis.Kaydet(ilk);
    // Both openings read the same stored state; saving one makes the other stale.
    TPuantajAcilis bu = servis.Ac(mart, s);
    TPuantajAcilis oteki = servis.Ac(mart, s);
    oteki.Kayit.KS_CARPANi[1] = 1;
    oteki.Kayit.KS_KATSAYIi[1] = 500;
    oteki.Hesap.Hesapla(oteki.Kayit);
    servis.Kaydet(oteki);

    bu.Kayit.KZ_CARPANi[2] = 9;
    bu.Hesap.Hesapla(bu.Kayit);
    // The stale save is refused and the other user's deduction of 500 stays in the row.
    EXPECT_THROW(servis.Kaydet(bu), TKayitCakismasi);
    EXPECT_EQ(deger(QStringLiteral("select KS_TOPLAM1 from TBL_PUANTAJ")).toDouble(), 500);
    // With UzerineYaz the whole record from this screen replaces the stored one, so the other
    // user's KS_TOPLAM1 of 500 is overwritten with 0.
    bu.UzerineYaz = true;
    servis.Kaydet(bu);
    EXPECT_EQ(deger(QStringLiteral("select KZ_CARPAN2 from TBL_PUANTAJ")).toDouble(), 9);
    EXPECT_EQ(deger(QStringLiteral("select KS_TOPLAM1 from TBL_PUANTAJ")).toDouble(), 0);
    EXPECT_EQ(ayrintiliGirisler(QStringLiteral("başka bir kullanıcının yaptığı değişikliğin üzerine yazıldı")), 1);
    // Saved, the record is the stored one: the next save of the same screen goes through.
    bu.Kayit.KZ_CARPANi[2] = 8;
    // Would throw TKayitCakismasi, failing the test, if the previous save had not refreshed the
    // opening to the stored version.
    servis.Kaydet(bu);
}

TEST_P(PuantajServisi, TheLawfulRulesSettingReachesEveryCalculation)
{
    // A ceiling of 1000 makes the effect of the setting visible: with lawful rules on, the SGK
    // base is capped at 1000, otherwise it equals the gross total.
    dm->RunSQL(QStringLiteral("update TBL_KATSAYI set SSK_TAVAN_MATRAH = 1000"));
    const int s = sicilEkle(QStringLiteral("Ayşe"), 1000, isyeri);
    for (const bool yasal : {false, true}) {
        YasalKurallarAyarla(*dm, yasal);
        TPuantajServisi servis(*dm);
        TPuantajAcilis a = servis.Ac(mart, s);
        EXPECT_EQ(a.Kayit.SSK_MATRAH, yasal ? 1000 : a.Kayit.KZ_TOPLAM) << yasal;
        servis.Kaydet(a);
        // Zeroing the stored base proves DonemiYenidenHesapla recalculates it with the same
        // setting rather than keeping the stored value.
        dm->RunSQL(QStringLiteral("update TBL_PUANTAJ set SSK_MATRAH = 0"));
        servis.DonemiYenidenHesapla(mart);
        EXPECT_EQ(deger(QStringLiteral("select SSK_MATRAH from TBL_PUANTAJ")).toDouble(), yasal ? 1000 : a.Kayit.KZ_TOPLAM) << yasal;
        // Clearing the table lets the next iteration open a new record again.
        dm->RunSQL(QStringLiteral("delete from TBL_PUANTAJ"));
    }
}

TEST_P(PuantajServisi, AFailedSaveStoresNeitherRecordNorEntry)
{
    const int s = sicilEkle(QStringLiteral("Ayşe"), 1000, isyeri);
    // Workplace 0 means no workplace, which Kaydet rejects with the employee's full name in the
    // message.
    const int yersiz = sicilEkle(QStringLiteral("Yersiz"), 1000, 0);
    TPuantajServisi servis(*dm);
    TPuantajAcilis first = servis.Ac(mart, s);
    TPuantajAcilis second = servis.Ac(mart, s); // a second screen on the same pair
    servis.Kaydet(first);
    // Both openings were new for the same period and employee, so the second insert is refused by
    // the unique index.
    EXPECT_THROW(servis.Kaydet(second), VemoError); // refused by the unique index
    // A failed save leaves the opening as it was: still new, with no REF.
    EXPECT_TRUE(second.Yeni);
    EXPECT_TRUE(second.Kayit.REF.isNull());
    TPuantajAcilis c = servis.Ac(mart, yersiz);
    try {
        servis.Kaydet(c);
        ADD_FAILURE();
    } catch (const VemoError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Personelin işyeri seçilmemiş, puantajı kaydedilemez: Yersiz Soyadı"));
    }
    // Only the first save left a record and an entry, and no transaction is left open after either
    // failure.
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_PUANTAJ")), 1);
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_APPLOG")), 1);
    EXPECT_EQ(dm->TransactionCount, 0);
}

TEST_P(PuantajServisi, TekrarHesaplaResetsTypedHours)
{
    struct Case
    {
        double sabit3;
        double saat;
    };
    // With no fixed overtime, typed hours reset to 0; with a fixed amount of 40, to quantity 1.
    // The rate stays the hourly 125 in both cases.
    for (const Case c : {Case{0, 0}, Case{40, 1}}) {
        const int s = sicilEkle(QStringLiteral("Saat"), 1000, isyeri, 1, {{QStringLiteral("KZ_SABIT3"), c.sabit3}});
        TPuantajServisi servis(*dm);
        TPuantajAcilis a = servis.Ac(mart, s);
        a.Kayit.KZ_CARPANi[3] = 12;
        a.Hesap.Hesapla(a.Kayit);
        // An empty string means the recalculation raised no message.
        EXPECT_EQ(servis.TekrarHesapla(a), QString());
        EXPECT_EQ(a.Kayit.KZ_CARPANi[3], c.saat);
        EXPECT_EQ(a.Kayit.KZ_KATSAYIi[3], 125);
    }
}

// ---------------------------------------------------------------- batch actions

TEST_P(PuantajServisi, TopluPuantajCreatesMissingRecordsOnly)
{
    kazancAdlari({{5, QStringLiteral("Huzur")}});
    QList<int> siciller;
    for (const char *ad : {"Ali", "Berk", "Cem", "Deniz"})
        siciller << sicilEkle(QString::fromLatin1(ad), 1000, isyeri);
    // Ece gets the fourth argument 5 with an earning named "Huzur", so her record carries the
    // attendance fee checked below.
    siciller << sicilEkle(QStringLiteral("Ece"), 1000, isyeri, 5);
    TPuantajServisi servis(*dm);
    // Berk already has a record with typed overtime.
    TPuantajAcilis mevcut = servis.Ac(mart, siciller[1]);
    mevcut.Kayit.KZ_CARPANi[3] = 12;
    mevcut.Hesap.Hesapla(mevcut.Kayit);
    servis.Kaydet(mevcut);
    // Snapshot of Berk's full row, audit columns included, to prove the batch left the existing
    // record untouched.
    const QStringList onceki = kayitSatiri(mart, siciller[1]);
    const int girisOnce = sayi(QStringLiteral("select count(*) from TBL_APPLOG"));

    QList<int> adimlar;
    QStringList adlar;
    // The callback receives the count done so far, the total, and the name of the employee last
    // read.
    const TTopluSonuc r = servis.TopluPuantaj(mart, siciller, [&](int yapilan, int toplam, const QString &ad) {
        EXPECT_EQ(toplam, 5);
        adimlar << yapilan;
        adlar << ad;
    });
    EXPECT_EQ(r.Toplam, 5);
    EXPECT_EQ(r.Kaydedilen, 4);
    EXPECT_EQ(r.Atlanan, 1);
    EXPECT_FALSE(r.Durduruldu);
    EXPECT_TRUE(r.Hatalar.isEmpty());
    EXPECT_TRUE(r.Uyarilar.isEmpty());
    // Reported after each block, the first of one employee; the name is the last one read.
    ASSERT_GE(adimlar.size(), 2);
    EXPECT_EQ(adimlar.first(), 1);
    EXPECT_EQ(adlar.first(), QStringLiteral("Ali Soyadı"));
    // Progress counts must be strictly increasing: sorted and free of repeats.
    EXPECT_TRUE(std::is_sorted(adimlar.begin(), adimlar.end()) && adimlar.size() == QSet<int>(adimlar.begin(), adimlar.end()).size());
    EXPECT_EQ(adimlar.last(), 5);
    EXPECT_EQ(adlar.last(), QStringLiteral("Ece Soyadı"));
    EXPECT_EQ(kayitSatiri(mart, siciller[1]), onceki);
    // Only the four new records add visit entries; skipped Berk adds none.
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_APPLOG")), girisOnce + 4);
    EXPECT_EQ(girisSayisi(QStringLiteral("Yeni kayıt")), 5); // Berk's own save and the four new ones
    // Every entry for TBL_PUANTAJ must reference an existing record: Berk's one plus the four
    // batch inserts.
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_APPLOG A inner join TBL_PUANTAJ P on P.REF = A.ENT_REF "
                                  "where A.ENT_TABLE_NAME = 'TBL_PUANTAJ'")), 5);
    // Each stored record is what "Değiştir" would have proposed and calculated.
    for (const int s : {siciller[0], siciller[2], siciller[3], siciller[4]}) {
        // Opening again now finds the stored record, and its recalculated net must equal what the
        // batch stored.
        const TPuantajAcilis fresh = servis.Ac(mart, s);
        EXPECT_FALSE(fresh.Yeni);
        EXPECT_EQ(deger(QStringLiteral("select NET_ODEME from TBL_PUANTAJ where SICIL_REF = %1").arg(s)).toDouble(),
                  fresh.Kayit.NET_ODEME);
    }
    EXPECT_EQ(deger(QStringLiteral("select KZ_TOPLAM5 from TBL_PUANTAJ where SICIL_REF = %1").arg(siciller[4])).toDouble(),
              246.91); // 2 × rnd4(0.123456 × 1,000), as whole kuruş

    // A second run finds nothing to do.
    const TTopluSonuc again = servis.TopluPuantaj(mart, siciller);
    EXPECT_EQ(again.Kaydedilen, 0);
    EXPECT_EQ(again.Atlanan, 5);
}

// A joiner or a leaver is proposed the days worked inside the period's interval, by the batch and by
// the record screen's opening alike; the others the period's day count.
TEST_P(PuantajServisi, NewRecordsProposeTheDaysWorkedInThePeriod)
{
    // Builds a March 2024 date at midnight for the joining and leaving columns.
    const auto tarih = [](int g) { return QVariant(QDateTime(QDate(2024, 3, g), QTime())); };
    const int tam = sicilEkle(QStringLiteral("Tam"), 1000, isyeri);
    const int giren = sicilEkle(QStringLiteral("Giren"), 1000, isyeri, 1, {{QStringLiteral("ISE_GIRIS_TARIHI"), tarih(15)}});
    const int cikan = sicilEkle(QStringLiteral("Çıkan"), 1000, isyeri, 1, {{QStringLiteral("ISTEN_CIKIS_TARIHI"), tarih(20)}});
    TPuantajServisi servis(*dm);
    const TPuantajAcilis acilis = servis.Ac(mart, giren);
    EXPECT_TRUE(acilis.Yeni);
    // Joining on 15 March gives days 15 to 31 inclusive, 17 in all, split between weekday and
    // weekend quantities.
    EXPECT_EQ(acilis.Kayit.KZ_CARPANi[1] + acilis.Kayit.KZ_CARPANi[2], 17);
    EXPECT_EQ(servis.TopluPuantaj(mart, {tam, giren, cikan}).Kaydedilen, 3);
    const auto gun = [&](int sicil) {
        return deger(QStringLiteral("select KZ_CARPAN1 + KZ_CARPAN2 from TBL_PUANTAJ where SICIL_REF = %1").arg(sicil)).toDouble();
    };
    // No dates: the period's 30 days, not the 31 of the calendar month. Leaving on 20 March gives
    // days 1 to 20.
    EXPECT_EQ(gun(tam), 30);
    EXPECT_EQ(gun(giren), 17);
    EXPECT_EQ(gun(cikan), 20);
    // 17 days at 1000 each.
    EXPECT_EQ(deger(QStringLiteral("select KZ_TOPLAM from TBL_PUANTAJ where SICIL_REF = %1").arg(giren)).toDouble(), 17000);
}

TEST_P(PuantajServisi, TopluPuantajReportsFailuresAndWarningsAndStops)
{
    const int bos = donemEkle(2024, 6); // no coefficient set: positive bases cannot be taxed
    // Paid with no coefficient set, unpaid, an attendance-fee member with no Huzur earning, and
    // one with no workplace: two records are stored, two errors and one warning are expected.
    const QList<int> siciller = {sicilEkle(QStringLiteral("Ücretli"), 1000, isyeri),
                                 sicilEkle(QStringLiteral("Ücretsiz"), 0, isyeri),
                                 sicilEkle(QStringLiteral("Üye"), 1000, isyeri, 7),
                                 sicilEkle(QStringLiteral("Yersiz"), 0, 0)};
    TPuantajServisi servis(*dm);
    const TTopluSonuc r = servis.TopluPuantaj(bos, siciller);
    EXPECT_EQ(r.Kaydedilen, 2); // the one without pay and the attendance-fee member with nothing to pay
    ASSERT_EQ(r.Hatalar.size(), 2);
    // Errors are listed in the order the employees were given, each with its REF, full name and
    // message.
    EXPECT_EQ(r.Hatalar[0].SicilRef, siciller[0]);
    EXPECT_EQ(r.Hatalar[0].AdSoyad, QStringLiteral("Ücretli Soyadı"));
    EXPECT_EQ(r.Hatalar[0].Mesaj, QStringLiteral("Katsayılardaki gelir vergisi matrahlarında hata var."));
    EXPECT_EQ(r.Hatalar[1].SicilRef, siciller[3]);
    ASSERT_EQ(r.Uyarilar.size(), 1);
    EXPECT_EQ(r.Uyarilar[0].Mesaj, kHuzurMesaji);
    // Only the two stored records and their two new-record entries exist in the June period.
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_PUANTAJ where DONEM_REF = %1").arg(bos)), 2);
    EXPECT_EQ(girisSayisi(QStringLiteral("Yeni kayıt")), 2);

    // Stopped at the first report: what that report counted is stored, nothing after it.
    std::atomic_bool dur = false;
    int bildirilen = 0;
    // Setting the flag inside the first progress report stops the run after the block that report
    // counted.
    const TTopluSonuc stopped = servis.TopluPuantaj(mart, siciller, [&](int yapilan, int, const QString &) {
        bildirilen = yapilan;
        dur = true;
    }, &dur);
    EXPECT_TRUE(stopped.Durduruldu);
    EXPECT_EQ(bildirilen, 1);
    EXPECT_EQ(stopped.Kaydedilen, 1);
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_PUANTAJ where DONEM_REF = %1").arg(mart)), 1);
}

TEST_P(PuantajServisi, DonemiYenidenHesaplaUsesCurrentInputsAndFreshCumulativeBases)
{
    const int subat = donemEkle(2024, 2, katsayiRef);
    const int a1 = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    const int a2 = sicilEkle(QStringLiteral("Berk"), 1000, isyeri);
    const int a3 = sicilEkle(QStringLiteral("Cem"), 1000, isyeri);
    TPuantajServisi servis(*dm);
    // The two runs take the employees in opposite orders.
    servis.TopluPuantaj(subat, {a1, a2, a3});
    servis.TopluPuantaj(mart, {a3, a2, a1});
    const double kvOnce = deger(QStringLiteral("select KV_MATRAH from TBL_PUANTAJ where DONEM_REF = %1 and SICIL_REF = %2")
                                    .arg(mart).arg(a1)).toDouble();
    // 25,500 for February plus 25,500 for March.
    EXPECT_EQ(kvOnce, 51000); // 25,500 of February and 25,500 of March

    // Later: February of Ali gets overtime, Berk turns out to have a huge carried-over base of this
    // year (no bracket covers it), and the employee SGK rate changes.
    TPuantajAcilis feb = servis.Ac(subat, a1);
    // 8 hours at 125 adds 1,000, so February's gross becomes 31,000.
    feb.Kayit.KZ_CARPANi[3] = 8;
    feb.Hesap.Hesapla(feb.Kayit);
    servis.Kaydet(feb);
    // A carried-over base of 2,000,000,000 for this year falls outside every bracket, so Berk's
    // recalculation must fail.
    dm->RunSQL(QStringLiteral("update TBL_SICIL set DEVIR_VMATRAH_YIL = 2024, DEVIR_VMATRAH_TOPLAM = 2000000000 where REF = %1").arg(a2));
    dm->RunSQL(QStringLiteral("update TBL_KATSAYI set SSK_ISCI_ORAN = 15"));
    // Berk's row and the change-entry count are taken before the run to show the failed employee
    // is not written.
    const QStringList berkOnce = kayitSatiri(mart, a2);
    const int degisiklikOnce = girisSayisi(QStringLiteral("Değişiklik"));

    const TTopluSonuc r = servis.DonemiYenidenHesapla(mart, [&](int, int, const QString &) {});
    EXPECT_EQ(r.Toplam, 3);
    EXPECT_EQ(r.Kaydedilen, 2);
    ASSERT_EQ(r.Hatalar.size(), 1);
    EXPECT_EQ(r.Hatalar[0].SicilRef, a2);
    EXPECT_EQ(r.Hatalar[0].AdSoyad, QStringLiteral("Berk Soyadı"));
    EXPECT_EQ(r.Hatalar[0].Mesaj, QStringLiteral("Katsayılardaki gelir vergisi matrahlarında hata var."));
    EXPECT_EQ(kayitSatiri(mart, a2), berkOnce);
    // Only Ali and Cem get change entries.
    EXPECT_EQ(girisSayisi(QStringLiteral("Değişiklik")), degisiklikOnce + 2);

    // Ali: February's base as saved now (with 8 hours at 125) plus March at the new rate.
    const double febMatrah = deger(QStringLiteral("select V_MATRAH from TBL_PUANTAJ where DONEM_REF = %1 and SICIL_REF = %2")
                                       .arg(subat).arg(a1)).toDouble();
    EXPECT_EQ(febMatrah, 26350); // 31,000 less 15 % (the February record was saved before the rate changed)
    // March employee SGK at the new rate: 30,000 × 15 % = 4,500.
    EXPECT_EQ(deger(QStringLiteral("select SSK_ISCI from TBL_PUANTAJ where DONEM_REF = %1 and SICIL_REF = %2").arg(mart).arg(a1)).toDouble(),
              4500);
    // February's stored 26,350 plus March's 25,200, which is 30,000 less the 4,500 and a further
    // 300.
    EXPECT_EQ(deger(QStringLiteral("select KV_MATRAH from TBL_PUANTAJ where DONEM_REF = %1 and SICIL_REF = %2").arg(mart).arg(a1)).toDouble(),
              26350 + 25200);
    // February itself was not touched by recalculating March.
    EXPECT_EQ(deger(QStringLiteral("select SSK_ISCI from TBL_PUANTAJ where DONEM_REF = %1 and SICIL_REF = %2").arg(subat).arg(a3)).toDouble(),
              4200);
}

TEST_P(PuantajServisi, DonemiYenidenHesaplaKeepsTypedInputs)
{
    const int s = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    TPuantajServisi servis(*dm);
    TPuantajAcilis a = servis.Ac(mart, s);
    a.Kayit.KZ_CARPANi[3] = 12;
    a.Kayit.KS_CARPANi[1] = 1;
    a.Kayit.KS_KATSAYIi[1] = 250;
    // Missing days and their reason are inputs the batch must carry over unchanged.
    a.Kayit.EKSIK_GUN_SAYISI = 2;
    a.Kayit.EKSIK_GUN_NEDENI = QStringLiteral("01- İstirahat");
    a.Hesap.Hesapla(a.Kayit);
    servis.Kaydet(a);
    const double net = a.Kayit.NET_ODEME;
    const TTopluSonuc r = servis.DonemiYenidenHesapla(mart);
    EXPECT_EQ(r.Kaydedilen, 1);
    const TPuantajAcilis b = servis.Ac(mart, s);
    EXPECT_EQ(b.Kayit.KZ_CARPANi[3], 12);
    EXPECT_EQ(b.Kayit.KS_TOPLAM, 250);
    // With no input or coefficient change, recalculation must give the same net.
    EXPECT_EQ(b.Kayit.NET_ODEME, net);
    EXPECT_EQ(b.Kayit.EKSIK_GUN_NEDENI.toString(), QStringLiteral("01- İstirahat"));
    EXPECT_EQ(b.Kayit.EKSIK_GUN_SAYISI.toDouble(), 2);
}

TEST_P(PuantajServisi, DonemiYenidenHesaplaKeepsWhatWasTypedByHand)
{
    const int y2021 = donemEkle(2021, 6, katsayiRef);
    // Sets the minimum wage used by the 2021 period's allowance calculation, which gives the
    // 349.68 expected where the allowance is calculated.
    dm->RunSQL(QStringLiteral("update TBL_KATSAYI set ASGARI_UCRET = 119.55"));
    struct Case
    {
        const char *ad;
        int elle;         // ELLE_GIRILEN stored with the record
        double agi;       // AGI_TUTAR after the batch
        double issIsveren; // SSK_ISS_ISVEREN after the batch
    };
    // ELLE_GIRILEN is a bit set: each flag keeps its typed value through the batch, independently
    // of the other.
    const Case cases[] = {
        {"hesaplanan", 0, 349.68, 900},
        {"elle AGİ", TPuantaj::ElleAgi, 500, 900},
        {"elle işsizlik", TPuantaj::ElleIssIsveren, 349.68, 7},
        {"ikisi de", TPuantaj::ElleAgi | TPuantaj::ElleIssIsveren, 500, 7},
    };
    QList<int> siciller;
    {
        TPuantajServisi servis(*dm);
        for (const Case &c : cases) {
            siciller << sicilEkle(QString::fromUtf8(c.ad), 1000, isyeri);
            TPuantajAcilis a = servis.Ac(y2021, siciller.last());
            a.Kayit.ELLE_GIRILEN = c.elle;
            // AgiElle makes Hesapla keep the typed AGI_TUTAR of 500 instead of calculating it.
            a.Hesap.AgiElle = c.elle & TPuantaj::ElleAgi;
            if (a.Hesap.AgiElle)
                a.Kayit.AGI_TUTAR = 500;
            a.Hesap.Hesapla(a.Kayit);
            if (c.elle & TPuantaj::ElleIssIsveren)
                a.Kayit.SSK_ISS_ISVEREN = 7; // typed after the calculation, as on the screen
            servis.Kaydet(a);
        }
    }
    // A new employer unemployment rate and two children for the allowance; the batch runs on a service
    // whose own mode for new records is manual, which it must not borrow.
    dm->RunSQL(QStringLiteral("update TBL_KATSAYI set SSK_ISS_ISVEREN_ORAN = 3"));
    dm->RunSQL(QStringLiteral("update TBL_SICIL set AGI_COCUK_SAYISI = 2"));
    TPuantajServisi servis(*dm);
    // Set to prove the batch follows each record's stored ELLE_GIRILEN and not the service's own
    // mode.
    servis.AgiElle = true;
    EXPECT_EQ(servis.DonemiYenidenHesapla(y2021).Kaydedilen, 4);
    for (int i = 0; i < siciller.size(); ++i) {
        const Case &c = cases[i];
        auto q = dm->OpenSQL(QStringLiteral("select * from TBL_PUANTAJ where SICIL_REF = %1").arg(siciller[i]));
        const TPuantaj r = PuantajOku(*q);
        EXPECT_EQ(r.ELLE_GIRILEN, c.elle) << c.ad;
        EXPECT_EQ(r.AGI_TUTAR, c.agi) << c.ad;
        EXPECT_EQ(r.SSK_ISS_ISVEREN, c.issIsveren) << c.ad;
        // The net must follow from the kept values: gross less employee SGK, unemployment, income
        // and stamp tax, plus the AGI actually stored.
        EXPECT_NEAR(r.NET_ODEME, r.KZ_TOPLAM - (r.SSK_ISCI + r.SSK_ISS_ISCI + r.V_TUTAR + r.DV_TUTAR) + c.agi, 0.001) << c.ad;
        // Employer cost must include the unemployment share actually stored, typed or calculated.
        EXPECT_EQ(r.ISV_MALIYET, ((r.KZ_TOPLAM + r.SSK_ISVEREN) + r.SSK_KVSK_TUTAR) + c.issIsveren) << c.ad;
    }
}

} // namespace

// TEST_P tests only run once the parameterized suite is instantiated, which this macro is used for
// here.
VEMO_DB_SUITE(PuantajServisi);
