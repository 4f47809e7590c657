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
    int cakisma = 0;
    auto katip = [&](TDM &c) {
        struct Bitir // also when the clerk fails: the recalculation loop must end
        {
            std::atomic_bool &b;
            ~Bitir() { b = true; }
        } son{bitti};
        TPuantajServisi servis(c, tanimlar);
        for (int i = 1; i <= kaydetme; ++i) {
            TPuantajAcilis a = servis.Ac(mart, siciller[0]);
            a.Kayit.KS_CARPANi[1] = 1;
            a.Kayit.KS_KATSAYIi[1] = i;
            a.Hesap.Hesapla(a.Kayit);
            try {
                servis.Kaydet(a);
            } catch (const TKayitCakismasi &) {
                // A recalculation stored between the opening and the save: the clerk overwrites it.
                ++cakisma;
                a.UzerineYaz = true;
                servis.Kaydet(a);
            }
        }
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
    RecordProperty("cakisma", cakisma);
    // The clerk's last input is the stored one, with the deduction it gives.
    EXPECT_EQ(deger(QStringLiteral("select KS_KATSAYI1 from TBL_PUANTAJ where ") + AnahtarKosulu(siciller[0], QStringLiteral("SICIL_REF")))
                  .toDouble(),
              kaydetme);
    EXPECT_EQ(deger(QStringLiteral("select KS_TOPLAM from TBL_PUANTAJ where ") + AnahtarKosulu(siciller[0], QStringLiteral("SICIL_REF")))
                  .toDouble(),
              kaydetme);
}

// A batch writes in blocks that hold SQLite's one writer lock for a moment each: a clerk saving again
// and again on another workstation gets in between them, not only before or after the whole batch.
TEST_P(EszamanliPuantaj, AClerksSavesGetInWhileALongBatchRuns)
{
    const int nisan = donemEkle(2024, 4, katsayiRef);
    const int katip = sicilEkle(QStringLiteral("Katip"), 1000, isyeri);
    QList<int> siciller;
    {
        TTransactionGuard tr(*dm);
        for (int i = 0; i < 3000; ++i)
            siciller << sicilEkle(QStringLiteral("Kişi %1").arg(i), 1000 + i, isyeri);
        tr.Commit();
    }
    const TKazancTanimlari tanimlar = CariKazancTanimlari();
    std::atomic_bool basladi = false, bitti = false;
    int arada = 0; // the clerk's saves that went through with the batch under way
    auto toplu = [&](TDM &c) {
        TPuantajServisi(c, tanimlar).TopluPuantaj(mart, siciller, [&](int, int, const QString &) { basladi = true; });
        bitti = true;
    };
    auto katipKaydeder = [&](TDM &c) {
        while (!basladi)
            std::this_thread::yield();
        TPuantajServisi servis(c, tanimlar);
        while (!bitti) {
            TPuantajAcilis a = servis.Ac(nisan, katip);
            a.Kayit.KZ_CARPANi[3] += 1;
            a.Hesap.Hesapla(a.Kayit);
            servis.Kaydet(a);
            const int yapilan = c.ScalarSQL(QStringLiteral("select count(*) from TBL_PUANTAJ where DONEM_REF = %1").arg(mart)).toInt();
            if (yapilan < siciller.size())
                ++arada;
        }
    };
    const QStringList hatalar = paralel({toplu, katipKaydeder});
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(QLatin1Char('\n')).toStdString();
    RecordProperty("arada", arada);
    EXPECT_GE(arada, 1); // one batch transaction through to the end lets none in
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_PUANTAJ where DONEM_REF = %1").arg(mart)), siciller.size());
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
