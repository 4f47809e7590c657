#pragma once
#include "puantajdb.h"

#include "payroll/puantajraporkriteri.h"
#include "payroll/puantajraporturu.h"
#include "payroll/puantajraporverisi.h"
#include "payroll/puantajservisi.h"
#include "reports/rapor.h"
#include "reports/rm.h"

// The payroll month the report tests print: March 2024 (with February before it, so the cumulative
// bases are real) of a municipality with workplaces M and S. Employees, by code: Ayşe (M, married),
// Bayram (M, retiree), Cemile (M, attendance fee "Huzur Hakkı", type 5), Derya (M, joined on 11 March),
// Emre (M, left on 20 March, reason 03), Gülşen (S) and İsmail (S, temporary worker, type 3). Every
// record is calculated and stored by "Toplu Puantaj", as the clerk would.
class PuantajRaporuTest : public PuantajDbTest
{
protected:
    void SetUp() override
    {
        PuantajDbTest::SetUp();
        if (IsSkipped())
            return;
        dm->RunSQL(QStringLiteral("update TBL_PARAM set UNVAN = :U, YETKILI1_BASLIK = :B1, YETKILI1_ADI = :A1, "
                                  "YETKILI1_UNVAN = :N1, YETKILI2_BASLIK = :B2, YETKILI2_ADI = :A2, YETKILI2_UNVAN = :N2, "
                                  "KS_ADI1 = :K1, KS_ADI2 = :K2"),
                   {{QStringLiteral("U"), QStringLiteral("Çamlıbel Belediyesi")},
                    {QStringLiteral("B1"), QStringLiteral("Düzenleyen")},
                    {QStringLiteral("A1"), QStringLiteral("Şükrü Öğüt")},
                    {QStringLiteral("N1"), QStringLiteral("Tahakkuk Memuru")},
                    {QStringLiteral("B2"), QStringLiteral("Onaylayan")},
                    {QStringLiteral("A2"), QStringLiteral("İlknur Çağlayan")},
                    {QStringLiteral("N2"), QStringLiteral("Mali Hizmetler Müdürü")},
                    {QStringLiteral("K1"), QStringLiteral("İcra")},
                    {QStringLiteral("K2"), QStringLiteral("Sendika Aidatı")}});
        kazancAdlari({{1, QStringLiteral("Normal Çalışma")}, {2, QStringLiteral("Hafta Tatili")},
                      {3, QStringLiteral("Fazla Mesai")}, {4, QStringLiteral("Yemek")}, {5, QStringLiteral("Huzur Hakkı")}});
        isyeriM = isyeriEkle("M", "2 5201 01 01 1234567 006 01 45 000");
        isyeriS = isyeriEkle("S", "4 5201 01 01 7654321 006 01 45 000");
        subat = donemEkle(2024, 2, katsayiRef);
        mart = donemEkle(2024, 3, katsayiRef);
        using L = QList<QPair<QString, QVariant>>;
        const auto tarih = [](int y, int m, int d) { return QVariant(QDateTime(QDate(y, m, d), QTime())); };
        ayse = calisan(1, "Ayşe", "Yılmaz", 1250.5, isyeriM, 1,
                       {{QStringLiteral("MEDENI_DURUM"), 3}, {QStringLiteral("GOREV"), QStringLiteral("Muhasebe Uzmanı")}});
        bayram = calisan(2, "Bayram", "Çelik", 1100, isyeriM, 1,
                         {{QStringLiteral("EMEKLI_MI"), 1}, {QStringLiteral("MEDENI_DURUM"), 3},
                          {QStringLiteral("GOREV"), QStringLiteral("Şoför")}});
        cemile = calisan(3, "Cemile", "Öztürk", 3000, isyeriM, 5, {{QStringLiteral("GOREV"), QStringLiteral("Meclis Üyesi")}});
        derya = calisan(4, "Derya", "Şahin", 900, isyeriM, 1,
                        {{QStringLiteral("ISE_GIRIS_TARIHI"), tarih(2024, 3, 11)}, {QStringLiteral("MEDENI_DURUM"), 1},
                         {QStringLiteral("GOREV"), QStringLiteral("Memur")}});
        emre = calisan(5, "Emre", "Doğan", 1000, isyeriM, 1,
                       {{QStringLiteral("ISE_GIRIS_TARIHI"), tarih(2019, 5, 1)},
                        {QStringLiteral("ISTEN_CIKIS_TARIHI"), tarih(2024, 3, 20)},
                        {QStringLiteral("ISTEN_CIKIS_NEDENI"), QStringLiteral("03")},
                        {QStringLiteral("GOREV"), QStringLiteral("Tekniker")}});
        gulsen = calisan(6, "Gülşen", "Işık", 1300, isyeriS, 1,
                         {{QStringLiteral("MEDENI_DURUM"), 1}, {QStringLiteral("GOREV"), QStringLiteral("İnsan Kaynakları Uzmanı")}});
        ismail = calisan(7, "İsmail", "Güneş", 800, isyeriS, 3, {{QStringLiteral("GOREV"), QStringLiteral("Bahçıvan")}});
        TPuantajServisi servis(*dm);
        servis.TopluPuantaj(subat, {ayse, bayram, cemile, emre, gulsen, ismail});
        servis.TopluPuantaj(mart, {ayse, bayram, cemile, derya, emre, gulsen, ismail});
        rm = std::make_unique<TRM>(*dm);
    }

    void TearDown() override
    {
        rm.reset();
        PuantajDbTest::TearDown();
    }

    int calisan(int n, const char *ad, const char *soyad, double ucret, int isyeriRef, int tur,
                QList<QPair<QString, QVariant>> diger)
    {
        diger << QPair<QString, QVariant>(QStringLiteral("SOYADI"), QString::fromUtf8(soyad))
              << QPair<QString, QVariant>(QStringLiteral("BANKA_IBAN"),
                                          QStringLiteral("TR33000610051978645784132%1").arg(n));
        return ornekveri::Sicil(*dm, n, QString::fromUtf8(ad), ucret, isyeriRef, tur, diger);
    }

    // March, as the form starts: the newest period, grouped by payroll type, by employee code.
    TPuantajRaporKriteri mart_() const
    {
        TPuantajRaporKriteri k;
        k.Donemler = {mart};
        return k;
    }

    // The report of the id laid out over the criteria with its built-in design and the module's functions.
    QList<TSayfa> sayfalar(int raporId, const TPuantajRaporKriteri &k, std::unique_ptr<TRapor> *rapor = nullptr)
    {
        std::unique_ptr<TRapor> r = PuantajRaporuOlustur(raporId);
        r->Fonksiyonlar = rm.get();
        const TPuantajRaporVerisi veri(*dm, k, raporId);
        QList<TSayfa> s = veri.Hazirla(*r);
        if (rapor)
            *rapor = std::move(r);
        return s;
    }

    int isyeriM = 0, isyeriS = 0, subat = 0, mart = 0;
    int ayse = 0, bayram = 0, cemile = 0, derya = 0, emre = 0, gulsen = 0, ismail = 0;
    std::unique_ptr<TRM> rm;
};
