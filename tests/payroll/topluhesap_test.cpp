#include "puantajdb.h"

#include "core/verror.h"
#include "payroll/puantajservisi.h"

#include <QRegularExpression>

#include <map>

// The batch actions store what the record screen would store, one employee after another: the same
// rows and the same audit entries as "Değiştir" followed by "Kaydet" for each (times aside).

namespace {

class TopluHesap : public PuantajDbTest
{
protected:
    void SetUp() override
    {
        PuantajDbTest::SetUp();
        if (IsSkipped())
            return;
        kazancAdlari({{4, QStringLiteral("Yemek")}, {5, QStringLiteral("Huzur Hakkı")}});
        isyeri = isyeriEkle("M");
        subat = donemEkle(2024, 2, katsayiRef);
        mart = donemEkle(2024, 3, katsayiRef);
    }

    // Employees of every kind the calculation tells apart, and two it cannot store.
    QList<int> siciller()
    {
        using L = QList<QPair<QString, QVariant>>;
        const struct
        {
            const char *ad;
            double ucret;
            int isyeri;
            int tur;
            L diger;
        } kisiler[] = {
            {"Ali", 1000, isyeri, 1, {}},
            {"Berk", 1234.5678, isyeri, 3, {{QStringLiteral("KZ_SABIT7"), 350.0}, {QStringLiteral("KS_SABIT2"), 120.0}}},
            {"Cem", 900, isyeri, 1, {{QStringLiteral("EMEKLI_MI"), 1}}},
            {"Deniz", 5000, isyeri, 5, {}},
            {"Ece", 2000, isyeri, 1, {{QStringLiteral("DEVIR_VMATRAH_YIL"), 2024}, {QStringLiteral("DEVIR_VMATRAH_TOPLAM"), 150000.0}}},
            {"Filiz", 800, isyeri, 1, {{QStringLiteral("ENGELLI_DERECESI"), 2}, {QStringLiteral("YARDIM_KUCUK_COCUK_SAYISI"), 2}}},
            {"Gül", 1500, isyeri, 1, {{QStringLiteral("V_MUAF"), 1}, {QStringLiteral("DV_MUAF"), 1}}},
            {"Hakan", 700, isyeri, 1, {{QStringLiteral("SGK_MUAF"), 1}}},
            {"Işık", 1000, 0, 1, {}},                                                       // no workplace
            {"Jale", 1000, isyeri, 1, {{QStringLiteral("DEVIR_VMATRAH_YIL"), 2024}, {QStringLiteral("DEVIR_VMATRAH_TOPLAM"), 2e9}}}, // no bracket covers it
        };
        QList<int> r;
        for (const auto &k : kisiler)
            r << sicilEkle(QString::fromUtf8(k.ad), k.ucret, k.isyeri, k.tur, k.diger);
        return r;
    }

    // The period's rows and their audit entries, as text without keys and times, by employee.
    QStringList donemDokumu(int donem)
    {
        QStringList out;
        std::map<int, int> sicilOf;
        auto rows = dm->OpenSQL(QStringLiteral("select * from TBL_PUANTAJ where DONEM_REF = %1 order by SICIL_REF").arg(donem));
        for (rows->First(); !rows->IsEmpty() && !rows->Eof(); rows->Next()) {
            sicilOf[rows->AsInteger(QStringLiteral("REF"))] = rows->AsInteger(QStringLiteral("SICIL_REF"));
            QStringList line;
            for (int i = 0; i < rows->Fields().size(); ++i) {
                const QString ad = rows->Fields()[i].Name;
                if (ad == u"REF" || ad == u"KAYIT_ATRH" || ad == u"KAYIT_UTRH")
                    EXPECT_FALSE(rows->Value(i).isNull()) << ad.toStdString();
                else
                    line << ad + QLatin1Char('=') + FieldValueText(rows->Value(i), rows->Fields()[i].Type);
            }
            out << line.join(QLatin1Char(' '));
        }
        static const QRegularExpression zaman(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d "));
        QStringList girisler;
        auto log = dm->OpenSQL(QStringLiteral("select * from TBL_APPLOG where ENT_TABLE_NAME = 'TBL_PUANTAJ' order by REF"));
        for (log->First(); !log->IsEmpty() && !log->Eof(); log->Next()) {
            const auto it = sicilOf.find(log->AsInteger(QStringLiteral("ENT_REF")));
            if (it == sicilOf.end())
                continue;
            for (const char *c : {"TARIH", "BASLAMA", "BITIS", "KAYIT_ATRH", "KAYIT_UTRH"})
                EXPECT_FALSE(log->IsNull(QString::fromLatin1(c))) << c;
            QString ayrinti = log->AsString(QStringLiteral("AYRINTI"));
            ayrinti.replace(zaman, QString());
            girisler << QStringLiteral("sicil %1 | %2 | tip %3 %4 | kişi %5 %6 %7 | durum %8 | %9")
                            .arg(it->second)
                            .arg(log->AsString(QStringLiteral("ACIKLAMA")))
                            .arg(log->AsInteger(QStringLiteral("TIP")))
                            .arg(log->AsInteger(QStringLiteral("ENT_TIP")))
                            .arg(log->AsInteger(QStringLiteral("PERSONEL_REF")))
                            .arg(log->AsInteger(QStringLiteral("KAYIT_APERSONEL_REF")))
                            .arg(log->AsInteger(QStringLiteral("KAYIT_UPERSONEL_REF")))
                            .arg(log->AsInteger(QStringLiteral("KAYIT_DURUM")))
                            .arg(ayrinti);
        }
        girisler.sort(); // by employee; each employee's entries keep their order
        return out + girisler;
    }

    void donemiSil(int donem)
    {
        dm->RunSQL(QStringLiteral("delete from TBL_APPLOG where ENT_TABLE_NAME = 'TBL_PUANTAJ' and ENT_REF in "
                                  "(select REF from TBL_PUANTAJ where DONEM_REF = %1)").arg(donem));
        dm->RunSQL(QStringLiteral("delete from TBL_PUANTAJ where DONEM_REF = %1").arg(donem));
    }

    // What a clerk changes between the creation and the recalculation: typed inputs and the rates.
    void girdileriDegistir(const QList<int> &s)
    {
        dm->RunSQL(QStringLiteral("update TBL_PUANTAJ set KZ_CARPAN3 = 7.5, EKSIK_GUN_SAYISI = 1, "
                                  "EKSIK_GUN_NEDENI = '01- İstirahat' where SICIL_REF = %1").arg(s[0]));
        dm->RunSQL(QStringLiteral("update TBL_PUANTAJ set KZ_CARPAN4 = 22, KZ_KATSAYI4 = 300 where SICIL_REF = %1").arg(s[5]));
        dm->RunSQL(QStringLiteral("update TBL_KATSAYI set SSK_ISCI_ORAN = 14.5, DAMGA_V_ORAN = 0.8"));
    }
    void oranlariGeriAl() { dm->RunSQL(QStringLiteral("update TBL_KATSAYI set SSK_ISCI_ORAN = 14, DAMGA_V_ORAN = 0.759")); }

    int isyeri = 0;
    int subat = 0;
    int mart = 0;
};

TEST_P(TopluHesap, BatchesStoreWhatTheRecordScreenWouldStore)
{
    const QList<int> s = siciller();
    TPuantajServisi servis(*dm);
    servis.TopluPuantaj(subat, s); // February gives every employee a cumulative base

    const TTopluSonuc yeni = servis.TopluPuantaj(mart, s);
    EXPECT_EQ(yeni.Kaydedilen, 8);
    EXPECT_EQ(yeni.Hatalar.size(), 2);
    const QStringList topluYeni = donemDokumu(mart);
    girdileriDegistir(s);
    const TTopluSonuc yeniden = servis.DonemiYenidenHesapla(mart);
    EXPECT_EQ(yeniden.Kaydedilen, 8);
    const QStringList topluYeniden = donemDokumu(mart);

    // The same month by hand, one record screen visit after another.
    donemiSil(mart);
    oranlariGeriAl();
    for (int sicil : s) {
        TPuantajAcilis a = servis.Ac(mart, sicil);
        if (a.HesapHatasi)
            continue;
        try {
            servis.Kaydet(a);
        } catch (const VemoError &) {
            // not stored, as the batch reports it
        }
    }
    EXPECT_EQ(donemDokumu(mart), topluYeni);
    girdileriDegistir(s);
    for (int sicil : s) {
        TPuantajAcilis a = servis.Ac(mart, sicil);
        if (a.Yeni)
            continue;
        try {
            a.Hesap.Hesapla(a.Kayit);
        } catch (const VemoError &) {
            continue; // left as it was
        }
        servis.Kaydet(a);
    }
    EXPECT_EQ(donemDokumu(mart), topluYeniden);
}

// A correction in March recalculates April to December month by month, each with the cumulative bases
// of the months just recalculated: what a clerk gets by opening and saving each later record in order.
TEST_P(TopluHesap, LaterMonthsAfterACorrectionAreWhatRecalculatingThemByHandGives)
{
    QList<int> aylar = {0, 0, subat, mart}; // by month, 1 to 12
    aylar[1] = donemEkle(2024, 1, katsayiRef);
    for (int ay = 4; ay <= 12; ++ay)
        aylar << donemEkle(2024, ay, katsayiRef);
    const int gelecekYil = donemEkle(2025, 1, katsayiRef);
    // Twins: one of each pair goes through the batch, the other by hand.
    QList<int> toplu, elle;
    for (const char *ad : {"Ali", "Berk", "Cem"}) {
        toplu << sicilEkle(QString::fromLatin1(ad), 1700, isyeri, 1, {{QStringLiteral("KZ_SABIT4"), 900.0}});
        elle << sicilEkle(QString::fromLatin1(ad), 1700, isyeri, 1, {{QStringLiteral("KZ_SABIT4"), 900.0}});
    }
    const int bozuk = sicilEkle(QStringLiteral("Deniz"), 1000, isyeri); // April fails
    const int disarida = sicilEkle(QStringLiteral("Ece"), 1000, isyeri); // not asked for
    TPuantajServisi servis(*dm);
    for (int ay = 1; ay <= 12; ++ay)
        servis.TopluPuantaj(aylar[ay], toplu + elle + QList<int>{bozuk, disarida});
    servis.TopluPuantaj(gelecekYil, toplu + elle);
    // Berk has no July record.
    dm->RunSQL(QStringLiteral("delete from TBL_PUANTAJ where DONEM_REF = %1 and SICIL_REF in (%2, %3)")
                   .arg(aylar[7]).arg(toplu[1]).arg(elle[1]));
    // Deniz's April holds an amount no bracket covers, typed and never calculated.
    dm->RunSQL(QStringLiteral("update TBL_PUANTAJ set KZ_CARPAN5 = 1, KZ_KATSAYI5 = 2000000000 where DONEM_REF = %1 and "
                              "SICIL_REF = %2").arg(aylar[4]).arg(bozuk));
    auto satirlar = [&](int sicil, int ilkAy) {
        QStringList r;
        auto q = dm->OpenSQL(QStringLiteral("select P.*, D.AY from TBL_PUANTAJ P inner join TBL_DONEM D on D.REF = P.DONEM_REF "
                                            "where P.SICIL_REF = %1 and D.YIL = 2024 and D.AY >= %2 order by D.AY").arg(sicil).arg(ilkAy));
        for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next()) {
            QStringList line;
            for (int i = 0; i < q->Fields().size(); ++i) {
                const QString ad = q->Fields()[i].Name;
                if (ad != u"REF" && ad != u"SICIL_REF" && ad != u"KAYIT_ATRH" && ad != u"KAYIT_UTRH")
                    line << ad + QLatin1Char('=') + FieldValueText(q->Value(i), q->Fields()[i].Type);
            }
            r << line.join(QLatin1Char(' '));
        }
        return r;
    };
    const QStringList oncekiNisan = satirlar(toplu[0], 4);
    const QStringList bozukMayis = satirlar(bozuk, 5);
    const QStringList disaridaNisan = satirlar(disarida, 4);
    auto gelecekNet = [&] {
        return deger(QStringLiteral("select NET_ODEME from TBL_PUANTAJ where DONEM_REF = %1 and SICIL_REF = %2")
                         .arg(gelecekYil).arg(toplu[0])).toDouble();
    };
    const double gelecek = gelecekNet();

    // The correction: overtime in March for everyone.
    for (int sicil : toplu + elle + QList<int>{bozuk, disarida}) {
        TPuantajAcilis a = servis.Ac(mart, sicil);
        a.Kayit.KZ_CARPANi[3] = 40;
        a.Hesap.Hesapla(a.Kayit);
        servis.Kaydet(a);
    }
    EXPECT_EQ(servis.SonrakiAyKaydiOlanlar(mart, toplu + QList<int>{bozuk}), toplu + QList<int>{bozuk});
    EXPECT_TRUE(servis.SonrakiAyKaydiOlanlar(aylar[12], toplu).isEmpty()); // the next year is another year

    QList<int> ilerleme;
    const TTopluSonuc r = servis.SonrakiAylariHesapla(mart, toplu + QList<int>{bozuk},
                                                      [&](int yapilan, int, const QString &) { ilerleme << yapilan; });
    EXPECT_EQ(r.Toplam, 3 * 9 - 1 + 9); // Berk has no July
    EXPECT_EQ(r.Kaydedilen, 3 * 9 - 1);
    ASSERT_EQ(r.Hatalar.size(), 1);
    EXPECT_EQ(r.Hatalar[0].SicilRef, bozuk);
    EXPECT_EQ(r.Hatalar[0].Mesaj, QStringLiteral("2024/04: Katsayılardaki gelir vergisi matrahlarında hata var."));
    ASSERT_FALSE(ilerleme.isEmpty());
    EXPECT_EQ(ilerleme.last(), r.Toplam);

    // By hand, month after month.
    for (int ay = 4; ay <= 12; ++ay)
        for (int sicil : elle) {
            TPuantajAcilis a = servis.Ac(aylar[ay], sicil);
            if (a.Yeni)
                continue;
            a.Hesap.Hesapla(a.Kayit);
            servis.Kaydet(a);
        }
    for (int i = 0; i < toplu.size(); ++i)
        EXPECT_EQ(satirlar(toplu[i], 4), satirlar(elle[i], 4)) << i;
    EXPECT_NE(satirlar(toplu[0], 4), oncekiNisan);
    // December's cumulative base is the year's bases added up.
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("select KV_MATRAH from TBL_PUANTAJ where DONEM_REF = %1 and SICIL_REF = %2")
                               .arg(aylar[12]).arg(toplu[0])).toDouble(),
                     deger(QStringLiteral("select sum(V_MATRAH) from TBL_PUANTAJ P inner join TBL_DONEM D on D.REF = P.DONEM_REF "
                                          "where D.YIL = 2024 and P.SICIL_REF = %1").arg(toplu[0])).toDouble());
    // Left as they were: the failing month's employee from April on, the one not asked for, the next year.
    EXPECT_EQ(satirlar(bozuk, 5), bozukMayis);
    EXPECT_EQ(satirlar(disarida, 4), disaridaNisan);
    EXPECT_EQ(gelecekNet(), gelecek);
    // Each recalculated record has its change entry, as a save on the screen leaves it.
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_APPLOG A inner join TBL_PUANTAJ P on P.REF = A.ENT_REF "
                                  "inner join TBL_DONEM D on D.REF = P.DONEM_REF where A.ENT_TABLE_NAME = 'TBL_PUANTAJ' and "
                                  "A.ACIKLAMA = 'Puantaj Girişi - TBL_PUANTAJ - Değişiklik' and D.AY >= 4 and D.YIL = 2024 "
                                  "and P.SICIL_REF in (%1, %2, %3)").arg(toplu[0]).arg(toplu[1]).arg(toplu[2])),
              3 * 9 - 1);
}

} // namespace

VEMO_DB_SUITE(TopluHesap);
