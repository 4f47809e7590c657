// Several connections on one database at once: writers wait for each other instead of failing, a
// row read to be rewritten stays as read, and a record screen's save never silently replaces what
// another connection stored since the screen opened it.
#include "testdb.h"

#include "core/verror.h"
#include "data/kayitcakismasi.h"
#include "data/currentuser.h"
#include "data/kayitziyareti.h"

#include <QScopeGuard>
#include <QMutex>
#include <thread>

using namespace vemotest;

namespace {

const QString kOran = QStringLiteral("SSK_ISVEREN_ORAN");

// Opening a connection reads the parameters into the program's shared state: one at a time.
QMutex baglantiKilidi;

std::unique_ptr<TDM> baglan(const DBConnectionInfo &info)
{
    QMutexLocker lock(&baglantiKilidi);
    auto dm = std::make_unique<TDM>();
    dm->Connect(info);
    return dm;
}

// Runs `is` on `n` connections of their own, one thread each; the errors they raised, joined.
QStringList paralel(const DBConnectionInfo &info, int n, const std::function<void(TDM &, int)> &is)
{
    QMutex hataKilidi;
    QStringList hatalar;
    std::vector<std::thread> threads;
    for (int t = 0; t < n; ++t)
        threads.emplace_back([&, t] {
            try {
                auto dm = baglan(info);
                is(*dm, t);
            } catch (const VemoError &e) {
                QMutexLocker lock(&hataKilidi);
                hatalar << e.message();
            }
        });
    for (std::thread &th : threads)
        th.join();
    return hatalar;
}

// How many times the loops repeat: a quick run by default, more in scripts/reliability.
int kezSayisi()
{
    const int n = qEnvironmentVariableIntValue("VEMO_GUVENILIRLIK_KEZ");
    return n > 0 ? n : 100;
}

} // namespace

class Concurrency : public DbTest
{
protected:
    int isyeriEkle()
    {
        return dm->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), kOran},
                             {QStringLiteral("A"), QStringLiteral("A"), 0.0})
            .toInt();
    }
    QVariant deger(int ref, const QString &alan)
    {
        return dm->ScalarSQL(QStringLiteral("select ") + alan + QStringLiteral(" from TBL_ISYERI where ") + AnahtarKosulu(ref));
    }
};

TEST_P(Concurrency, RewritesOfALockedRowLoseNothing)
{
    // Two writers each add 1 to one column a hundred times, reading it inside their transaction: the
    // pattern of the period recalculation. Every addition arrives and none fails.
    const int ref = isyeriEkle();
    const int kez = kezSayisi();
    const QStringList hatalar = paralel(db->info(), 2, [&](TDM &c, int) {
        for (int i = 0; i < kez; ++i) {
            TTransactionGuard tr(c);
            auto q = c.KilitliSorgu(*c.Isyeri, AnahtarKosulu(ref));
            q->Edit();
            q->SetValue(kOran, q->AsFloat(kOran) + 1);
            q->Post();
            tr.Commit();
        }
    });
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(deger(ref, kOran).toDouble(), 2 * kez);
}

TEST_P(Concurrency, AStaleScreenIsToldAndMayOverwrite)
{
    // Audit entries are written for a logged-in user.
    const int onceki = CurrentUser.Ref;
    CurrentUser.Ref = dm->KayitEkle(*dm->Personel, {QStringLiteral("TIP"), QStringLiteral("LOGIN_ID")},
                                    {1, QStringLiteral("ALI")})
                          .toInt();
    const auto geri = qScopeGuard([onceki] { CurrentUser.Ref = onceki; });
    const int ref = isyeriEkle();
    TQuery ekran(dm.get());
    dm->QueryEsitle(*dm->Isyeri, ekran);
    ekran.SQL = AnahtarSorgusu(QStringLiteral("TBL_ISYERI"), ref);
    ekran.Open();
    ekran.Edit();
    TKayitZiyareti ziyaret(*dm);
    ziyaret.Ac(TKayitZiyareti::TTur::Degisiklik, QStringLiteral("İşyeri"), QStringLiteral("TBL_ISYERI"));

    // Another workstation stores a change after the screen opened the row.
    auto baska = baglan(db->info());
    baska->KayitGuncelle2(*baska->Isyeri, AnahtarKosulu(ref), {QStringLiteral("Başka")}, {QStringLiteral("ADI")});

    ekran.SetValue(kOran, 22.5);
    try {
        ziyaret.Kaydet(ekran, TDenetimKipi::SonDegisiklik, 1);
        FAIL() << "kayıt çakışması bildirilmedi";
    } catch (const TKayitCakismasi &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi."));
    }
    EXPECT_EQ(deger(ref, QStringLiteral("ADI")).toString(), QStringLiteral("Başka"));
    EXPECT_EQ(deger(ref, kOran).toDouble(), 0.0);
    EXPECT_EQ(ekran.State(), TDataSetState::Edit); // the screen keeps what was typed

    ziyaret.UzerineYaz();
    ziyaret.Kaydet(ekran, TDenetimKipi::SonDegisiklik, 1);
    EXPECT_EQ(deger(ref, kOran).toDouble(), 22.5);
    // What the screen stores goes over the other change; a column it does not store keeps it.
    EXPECT_EQ(deger(ref, QStringLiteral("ADI")).toString(), QStringLiteral("Başka"));
    const QString ayrinti = dm->ScalarSQL(QStringLiteral("select AYRINTI from TBL_APPLOG where ENT_TABLE_NAME = 'TBL_ISYERI' order by REF desc")).toString();
    EXPECT_TRUE(ayrinti.contains(QStringLiteral("üzerine yazıldı"))) << ayrinti.toStdString();
    EXPECT_TRUE(ayrinti.contains(QStringLiteral("KAYDEDİLİRKEN HATA OLUŞTU: Bu kayıt siz açtıktan sonra"))) << ayrinti.toStdString();
}

TEST_P(Concurrency, TwoClerksSavingOneRecordLoseNoSave)
{
    // Each clerk opens the record, changes a column of their own and saves, a hundred times; a save
    // refused by the other's change opens the record again and repeats, as "Yeniden Yükle" would.
    const int ref = isyeriEkle();
    const int kez = kezSayisi();
    const QString alanlar[] = {QStringLiteral("ADI"), QStringLiteral("SSK_NO")};
    std::atomic_int cakismalar = 0;
    const QStringList hatalar = paralel(db->info(), 2, [&](TDM &c, int t) {
        for (int i = 1; i <= kez;) {
            TQuery ekran(&c);
            c.QueryEsitle(*c.Isyeri, ekran);
            ekran.SQL = AnahtarSorgusu(QStringLiteral("TBL_ISYERI"), ref);
            ekran.Open();
            ekran.Edit();
            for (const QString &alan : alanlar) // a screen stores every field it shows
                ekran.SetValue(alan, ekran.Value(alan));
            ekran.SetValue(alanlar[t], QString::number(i));
            TKayitZiyareti ziyaret(c);
            ziyaret.Ac(TKayitZiyareti::TTur::Degisiklik, QStringLiteral("İşyeri"), QStringLiteral("TBL_ISYERI"));
            try {
                ziyaret.Kaydet(ekran, TDenetimKipi::SonDegisiklik, 1);
                ++i;
            } catch (const TKayitCakismasi &) {
                ++cakismalar;
            }
        }
    });
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(deger(ref, alanlar[0]).toString(), QString::number(kez));
    EXPECT_EQ(deger(ref, alanlar[1]).toString(), QString::number(kez));
    RecordProperty("cakismalar", cakismalar.load());
}

VEMO_DB_SUITE(Concurrency);
