// The payroll batches and the employee register used from several connections at once: each thread
// has a connection of its own, as a second workstation has.
#include "puantajdb.h"

#include "core/verror.h"
#include "data/kayitcakismasi.h"
#include "payroll/puantajservisi.h"
#include "payroll/sicilkodu.h"

#include <QMutex>
#include <atomic>
#include <thread>

namespace {

QMutex baglantiKilidi; // opening a connection reads the parameters into the program's shared state

std::unique_ptr<TDM> baglan(const DBConnectionInfo &info)
{
    QMutexLocker lock(&baglantiKilidi);
    auto dm = std::make_unique<TDM>();
    dm->Connect(info);
    return dm;
}

// How many times the loops below repeat: a quick run by default, more in scripts/reliability.
int kez(int varsayilan)
{
    const int n = qEnvironmentVariableIntValue("VEMO_GUVENILIRLIK_KEZ");
    return n > 0 ? n : varsayilan;
}

class EszamanliPuantaj : public PuantajDbTest
{
protected:
    void SetUp() override
    {
        PuantajDbTest::SetUp();
        if (IsSkipped())
            return;
        isyeri = isyeriEkle("M");
        mart = donemEkle(2024, 3, katsayiRef);
    }

    // Runs each job on a connection of its own, all at once; the errors they raised.
    QStringList paralel(const std::vector<std::function<void(TDM &)>> &isler)
    {
        QMutex kilit;
        QStringList hatalar;
        std::vector<std::thread> threads;
        for (const auto &is : isler)
            threads.emplace_back([&, is] {
                try {
                    auto c = baglan(db->info());
                    is(*c);
                } catch (const VemoError &e) {
                    QMutexLocker l(&kilit);
                    hatalar << e.message();
                }
            });
        for (std::thread &t : threads)
            t.join();
        return hatalar;
    }

    int isyeri = 0;
    int mart = 0;
};

TEST_P(EszamanliPuantaj, TwoTopluPuantajRunsCreateEachRecordOnce)
{
    QList<int> siciller;
    for (int i = 0; i < kez(20); ++i)
        siciller << sicilEkle(QStringLiteral("Kişi %1").arg(i), 1000, isyeri);
    const TKazancTanimlari tanimlar = CariKazancTanimlari();
    TTopluSonuc sonuc[2];
    auto calistir = [&](int n) {
        return [&, n](TDM &c) { sonuc[n] = TPuantajServisi(c, tanimlar).TopluPuantaj(mart, siciller); };
    };
    const QStringList hatalar = paralel({calistir(0), calistir(1)});
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(QLatin1Char('\n')).toStdString();
    for (const TTopluSonuc &s : sonuc)
        for (const TTopluKayit &k : s.Hatalar)
            ADD_FAILURE() << k.AdSoyad.toStdString() << ": " << k.Mesaj.toStdString();
    EXPECT_EQ(sonuc[0].Kaydedilen + sonuc[1].Kaydedilen, siciller.size());
    EXPECT_EQ(sonuc[0].Atlanan + sonuc[1].Atlanan, siciller.size()); // what the other run made is skipped
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_PUANTAJ")), siciller.size());
}

TEST_P(EszamanliPuantaj, RecalculationBesideAClerksSavesKeepsEverySave)
{
    QList<int> siciller;
    for (int i = 0; i < 5; ++i)
        siciller << sicilEkle(QStringLiteral("Kişi %1").arg(i), 1000, isyeri);
    const TKazancTanimlari tanimlar = CariKazancTanimlari();
    TPuantajServisi(*dm, tanimlar).TopluPuantaj(mart, siciller);
    const int kaydetme = kez(100);
    std::atomic_bool bitti = false;
    int hesaplama = 0;
    auto katip = [&](TDM &c) {
        TPuantajServisi servis(c, tanimlar);
        for (int i = 1; i <= kaydetme;) {
            TPuantajAcilis a = servis.Ac(mart, siciller[0]);
            a.Kayit.KS_CARPANi[1] = 1;
            a.Kayit.KS_KATSAYIi[1] = i;
            a.Hesap.Hesapla(a.Kayit);
            try {
                servis.Kaydet(a);
                ++i;
            } catch (const TKayitCakismasi &) {
                // recalculated since the opening: opened again and typed again
            }
        }
        bitti = true;
    };
    QStringList hesapHatalari;
    auto toplu = [&](TDM &c) {
        TPuantajServisi servis(c, tanimlar);
        while (!bitti) { // recalculates until the clerk is done
            for (const TTopluKayit &k : servis.DonemiYenidenHesapla(mart).Hatalar)
                hesapHatalari << k.Mesaj;
            ++hesaplama;
        }
    };
    const QStringList hatalar = paralel({katip, toplu});
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(hesapHatalari.isEmpty()) << hesapHatalari.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(hesaplama, 1);
    // The clerk's last input is the stored one, with the deduction it gives.
    EXPECT_EQ(deger(QStringLiteral("select KS_KATSAYI1 from TBL_PUANTAJ where ") + AnahtarKosulu(siciller[0], QStringLiteral("SICIL_REF")))
                  .toDouble(),
              kaydetme);
    EXPECT_EQ(deger(QStringLiteral("select KS_TOPLAM from TBL_PUANTAJ where ") + AnahtarKosulu(siciller[0], QStringLiteral("SICIL_REF")))
                  .toDouble(),
              kaydetme);
}

TEST_P(EszamanliPuantaj, ASaveOverAChangeStoredSinceTheOpeningIsRefused)
{
    // Two workstations open one record; the second save would put back what the first one changed.
    const int s = sicilEkle(QStringLiteral("Ortak"), 1000, isyeri);
    TPuantajServisi(*dm).TopluPuantaj(mart, {s});
    auto baska = baglan(db->info());
    TPuantajServisi burada(*dm), orada(*baska);
    auto yaz = [](TPuantajAcilis &a, int kesinti, double tutar) {
        a.Kayit.KS_CARPANi[kesinti] = 1;
        a.Kayit.KS_KATSAYIi[kesinti] = tutar;
        a.Hesap.Hesapla(a.Kayit);
    };
    auto saklanan = [&](const char *alan) {
        return deger(QStringLiteral("select %1 from TBL_PUANTAJ where ").arg(QLatin1String(alan))
                     + AnahtarKosulu(s, QStringLiteral("SICIL_REF")))
            .toDouble();
    };
    TPuantajAcilis a = burada.Ac(mart, s);
    TPuantajAcilis b = orada.Ac(mart, s);
    yaz(b, 2, 7);
    orada.Kaydet(b);
    const int girdiler = sayi(QStringLiteral("select count(*) from TBL_APPLOG"));

    yaz(a, 1, 5);
    const TPuantaj yazilan = a.Kayit;
    EXPECT_THROW(burada.Kaydet(a), TKayitCakismasi);
    EXPECT_TRUE(AyniPuantaj(a.Kayit, yazilan)); // what was typed stays for another try
    EXPECT_EQ(saklanan("KS_KATSAYI1"), 0);
    EXPECT_EQ(saklanan("KS_KATSAYI2"), 7);
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_APPLOG")), girdiler);

    // Opened again, the save keeps both; a further save of that opening is over its own row.
    a = burada.Ac(mart, s);
    yaz(a, 1, 5);
    burada.Kaydet(a);
    yaz(a, 1, 6);
    burada.Kaydet(a);
    EXPECT_EQ(saklanan("KS_KATSAYI1"), 6);
    EXPECT_EQ(saklanan("KS_KATSAYI2"), 7);
    EXPECT_EQ(saklanan("KS_TOPLAM"), 13);
}

TEST_P(EszamanliPuantaj, AProposedEmployeeCodeTakenMeanwhileGivesTheNextFreeOne)
{
    for (const char *kod : {"00001", "00002", "00004", "X1"})
        sicilEkle(QString::fromLatin1(kod), 1000, isyeri, 1, {{QStringLiteral("KOD"), QString::fromLatin1(kod)}});
    const struct
    {
        const char *onerilen, *beklenen;
    } cases[] = {{"00003", "00003"}, {"00002", "00003"}, {"00004", "00005"}, {"X1", "X1"}, {"0001", "0001"}};
    for (const auto &c : cases)
        EXPECT_EQ(BosSicilKodu(*dm, QString::fromLatin1(c.onerilen)), QString::fromLatin1(c.beklenen)) << c.onerilen;
}

TEST_P(EszamanliPuantaj, TwoWorkstationsAddingEmployeesGetDistinctCodes)
{
    const int her = kez(25);
    auto ekle = [&](TDM &c) {
        for (int i = 0; i < her; ++i) {
            const QString onerilen = OnerilenSicilKodu(c); // as the screen offers it when it opens
            TTransactionGuard tr(c);
            SicilKodlariniKilitle(c);
            c.KayitEkle(*c.Sicil,
                        {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SOYADI"), QStringLiteral("ISYERI_REF"),
                         QStringLiteral("BORDRO_TURU")},
                        {BosSicilKodu(c, onerilen), QStringLiteral("Yeni"), QStringLiteral("Kişi"), isyeri, 1});
            tr.Commit();
        }
    };
    const QStringList hatalar = paralel({ekle, ekle});
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_SICIL")), 2 * her);
    EXPECT_EQ(sayi(QStringLiteral("select count(distinct KOD) from TBL_SICIL")), 2 * her);
}

} // namespace

VEMO_DB_SUITE(EszamanliPuantaj);
