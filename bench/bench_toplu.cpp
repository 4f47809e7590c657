// "Toplu Puantaj" and "Dönemi Yeniden Hesapla" over a period of many employees, and the opening of the
// period payroll list, on SQLite and (when VEMO_TEST_PG names a server) PostgreSQL.
//
//   build/bench/bench_toplu [--employees=N] [--sqlite-dir=DIR] [benchmark flags]
//
// SQLite commits with full synchronous writes, so its figure is bounded by the disk's flush time per
// transaction; --sqlite-dir=/dev/shm puts the file in memory to show what the batch itself costs.
// Each batch run starts from a period without records (the records and audit entries of the previous run
// are removed outside the timing); one transaction and one audit entry per employee, as the screens do.
#include "data/currentuser.h"
#include "benchdb.h"
#include "data/dm.h"
#include "payroll/puantajlistesi.h"
#include "payroll/puantajservisi.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// Overwritten by --employees=; it is read by `fill` when the employees are inserted.
int g_employees = 5000;
// When empty, `benchdb::Open` puts the SQLite file under the system temporary folder.
QString g_sqliteDir;

// Adds to the backend's database the references `fill` creates: the March period, the bench user
// and the employees listed for March.
struct Backend : benchdb::BenchDb
{
    int donem = 0;
    int user = 0;
    QList<int> siciller;
};

std::vector<Backend> g_backends;

// Linear lookup by backend name; it aborts if no backend has that name.
Backend &backend(const QString &name)
{
    for (Backend &b : g_backends)
        if (b.name == name)
            return b;
    std::abort();
}

// Seeds one backend with a user, a coefficient set, a workplace, February and March periods, the
// employees and February's payroll.
void fill(Backend &b)
{
    TDM &dm = *b.dm;
    b.user = dm.KayitEkle(*dm.Personel, {QStringLiteral("LOGIN_ID")}, {QStringLiteral("BENCH")}).toInt();
    QStringList kf = {QStringLiteral("TARIH"), QStringLiteral("ACIKLAMA"), QStringLiteral("ASGARI_UCRET"),
                      QStringLiteral("DAMGA_V_ORAN"), QStringLiteral("SSK_ISCI_ORAN"), QStringLiteral("SSK_ISS_ISCI_ORAN"),
                      QStringLiteral("SSK_ISS_ISVEREN_ORAN"), QStringLiteral("EMK_SGDP_ISCI_ORAN"),
                      QStringLiteral("EMK_SGDP_ISVEREN_ORAN"), QStringLiteral("EMK_KVSK_ORAN")};
    // `kv` matches `kf` position by position; the loop below appends five bracket pairs to each,
    // so both reach 20 entries in step.
    QVariantList kv = {QDateTime(QDate(2024, 1, 1), QTime()), QStringLiteral("2024"), 600.0, 0.759, 14.0, 1.0, 2.0,
                       7.5, 24.75, 2.25};
    // Bracket i pairs GELIR_V_MATRAHi with GELIR_V_ORANi: 100000 at 15, 200000 at 20, and so on up
    // to 999999999 at 40.
    const double bounds[] = {100000, 200000, 800000, 3000000, 999999999};
    const double rates[] = {15, 20, 27, 35, 40};
    for (int i = 1; i <= 5; ++i) {
        kf << QStringLiteral("GELIR_V_MATRAH%1").arg(i) << QStringLiteral("GELIR_V_ORAN%1").arg(i);
        kv << bounds[i - 1] << rates[i - 1];
    }
    const int katsayi = dm.KayitEkle(*dm.Katsayi, kf, kv).toInt();
    const int isyeri = dm.KayitEkle(*dm.Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                                    {QStringLiteral("M"), QStringLiteral("Merkez"), 15.5})
                           .toInt();
    // Creates the 2024 period of month `ay`, running from its first to its last day, with the
    // payroll date on the last day; `ay` = 2 gives 2024-02-01 to 2024-02-29.
    auto donem = [&](int ay) {
        const QDate bas(2024, ay, 1);
        return dm.KayitEkle(*dm.Donem,
                            {QStringLiteral("YIL"), QStringLiteral("AY"), QStringLiteral("KOD"), QStringLiteral("ACIKLAMA"),
                             QStringLiteral("KATSAYI_REF"), QStringLiteral("BASLANGIC_TRH"), QStringLiteral("BITIS_TRH"),
                             QStringLiteral("BORDRO_TRH"), QStringLiteral("AGI_HESAPLA")},
                            {2024, ay, QStringLiteral("2024/%1").arg(ay), QStringLiteral("Dönem"), katsayi,
                             QDateTime(bas, QTime()), QDateTime(bas.addMonths(1).addDays(-1), QTime()),
                             QDateTime(bas.addMonths(1).addDays(-1), QTime()), 1})
            .toInt();
    };
    const int subat = donem(2);
    b.donem = donem(3);
    // All employee inserts share one transaction, so setup time is not one disk flush per
    // employee.
    dm.StartTransaction();
    for (int i = 1; i <= g_employees; ++i)
        dm.KayitEkle(*dm.Sicil,
                     {QStringLiteral("KOD"), QStringLiteral("BORDRO_TURU"), QStringLiteral("ADI"), QStringLiteral("SOYADI"),
                      QStringLiteral("UCRET"), QStringLiteral("ISYERI_REF"), QStringLiteral("ISE_GIRIS_TARIHI"),
                      QStringLiteral("TC_KIMLIK"), QStringLiteral("EMEKLI_MI")},
                     {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), 1, QStringLiteral("Ad%1").arg(i),
                      QStringLiteral("Soyadı"), 1000.0 + i % 500, isyeri, QDateTime(QDate(2020, 1, 1), QTime()),
                      QString::number(10000000000LL + i), 0});
    dm.CommitTransaction();
    // The current user is set to the bench user before the February batch runs.
    CurrentUser.Ref = b.user;
    // The employees are listed for March, and the same list is reused for the February batch
    // below.
    b.siciller = PuantajListesiSicilleri(dm, b.donem, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // The month before, so that every employee's cumulative base has something to sum.
    TPuantajServisi(dm).TopluPuantaj(subat, b.siciller);
    // Removes the audit entries written by setup, so the first timed run starts without any.
    dm.RunSQL(QStringLiteral("delete from TBL_APPLOG"));
    // Refreshes PostgreSQL's planner statistics on the now-filled tables; SQLite is left as is.
    if (b.name == u"pgsql")
        dm.RunSQL(QStringLiteral("ANALYZE"));
}

// Only March's records are removed, so February's cumulative bases stay in place for every run.
void clearPeriod(Backend &b)
{
    b.dm->RunSQL(QStringLiteral("delete from TBL_PUANTAJ where DONEM_REF = %1").arg(b.donem));
    b.dm->RunSQL(QStringLiteral("delete from TBL_APPLOG"));
}

// `clearPeriod` runs before the timer starts; only the batch call is reported through manual time.
void BM_TopluPuantaj(benchmark::State &state, QString name)
{
    Backend &b = backend(name);
    CurrentUser.Ref = b.user;
    int saved = 0;
    double seconds = 0;
    for (auto _ : state) {
        clearPeriod(b);
        QElapsedTimer t;
        t.start();
        saved = TPuantajServisi(*b.dm).TopluPuantaj(b.donem, b.siciller).Kaydedilen;
        const double s = t.nsecsElapsed() / 1e9;
        seconds += s;
        state.SetIterationTime(s);
    }
    state.counters["records"] = saved;
    // Throughput is total records over total timed seconds; with one iteration and 5000 records in
    // 2.5 s it gives 2000.
    state.counters["records_per_s"] = saved * double(state.iterations()) / seconds;
}

void BM_DonemiYenidenHesapla(benchmark::State &state, QString name)
{
    Backend &b = backend(name);
    CurrentUser.Ref = b.user;
    // If March has no records yet, for example because a filter skipped the batch benchmark, they
    // are created here, outside the timing.
    if (b.dm->RecordCountBySql(*b.dm->Puantaj, QStringLiteral("DONEM_REF = %1").arg(b.donem)) == 0)
        TPuantajServisi(*b.dm).TopluPuantaj(b.donem, b.siciller);
    int saved = 0;
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        saved = TPuantajServisi(*b.dm).DonemiYenidenHesapla(b.donem).Kaydedilen;
        const double s = t.nsecsElapsed() / 1e9;
        seconds += s;
        state.SetIterationTime(s);
    }
    state.counters["records"] = saved;
    state.counters["records_per_s"] = saved * double(state.iterations()) / seconds;
}

// Times opening the March payroll list query with the period as its DONEMREF parameter; this
// benchmark uses automatic timing, unlike the two batch benchmarks.
void BM_ListeAc(benchmark::State &state, QString name)
{
    Backend &b = backend(name);
    int rows = 0;
    for (auto _ : state) {
        TQuery q(b.dm.get());
        q.SQL = PuantajListesiSQL(*b.dm, QDate(2024, 3, 1), QDate(2024, 3, 31));
        q.Params.insert(QStringLiteral("DONEMREF"), b.donem);
        q.Open();
        rows = q.RecordCount();
    }
    state.counters["rows"] = rows;
}

void setUp()
{
    benchdb::Open(g_backends, QStringLiteral("vemo_bench_toplu"), g_sqliteDir);
    for (Backend &b : g_backends)
        fill(b);
}

void tearDown()
{
    benchdb::Close(g_backends);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The custom flags are read before setUp, so the employee count and SQLite folder are known
    // when the databases are filled.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--employees=", 12) == 0)
            g_employees = std::atoi(argv[i] + 12);
        else if (std::strncmp(argv[i], "--sqlite-dir=", 13) == 0)
            g_sqliteDir = QString::fromLocal8Bit(argv[i] + 13);
    benchmark::Initialize(&argc, argv);
    setUp();
    // Benchmarks are registered only after setUp, since their names depend on which backends were
    // opened.
    for (const Backend &b : g_backends) {
        const std::string n = b.name.toStdString();
        // Each batch benchmark runs exactly once, with manual time, so the untimed `clearPeriod`
        // and the reseeding step are not counted.
        benchmark::RegisterBenchmark(("TopluPuantaj/" + n).c_str(), BM_TopluPuantaj, b.name)
            ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("DonemiYenidenHesapla/" + n).c_str(), BM_DonemiYenidenHesapla, b.name)
            ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ListeAc/" + n).c_str(), BM_ListeAc, b.name)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    // Closes the backends and drops the PostgreSQL database, if one was created, after all
    // benchmarks have finished.
    tearDown();
    return 0;
}
