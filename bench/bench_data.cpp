// Data layer throughput: inserting employees, reading them back and the Turkish search over them,
// on SQLite and (when VEMO_TEST_PG names a server) PostgreSQL.
//
//   build/bench/bench_data [--rows=N] [benchmark flags]
//
// The Turkish search (SearchExpr LIKE QuotedSearchStr) is timed beside a plain LIKE on the same column;
// on PostgreSQL also without the trigram index.
#include "benchdb.h"
#include "data/dm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

int g_rows = 100000;

const char *firstNames[] = {"Ayşe", "Mehmet", "Fatma", "İsmail", "Işıl", "Çağlar", "Şükrü", "Gülşen", "Ömer",
                            "Ümit", "Ali", "Zeynep", "Irmak", "İlkay", "Oğuz", "Derya", "Hakan", "Selin"};
const char *lastNames[] = {"Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Yıldız", "Yıldırım", "Öztürk", "Aydın",
                           "Özdemir", "Arslan", "Doğan", "Kılıç", "Aslan", "Çetin", "Kara", "Koç", "Kurt"};

struct Backend : benchdb::BenchDb
{
    double insertSeconds = 0;
};

std::vector<Backend> g_backends;

void fill(TDM &dm, int rows)
{
    auto *rng = QRandomGenerator::global();
    const QStringList fields = {QStringLiteral("KOD"), QStringLiteral("BORDRO_TURU"), QStringLiteral("ADI"),
                                QStringLiteral("SOYADI"), QStringLiteral("TC_KIMLIK"), QStringLiteral("UCRET"),
                                QStringLiteral("EMEKLI_MI")};
    // Committed every 1,000 rows: on PostgreSQL every save point of KayitEkle keeps a lock until the
    // outer commit, and one transaction of 100,000 save points runs out of lock table.
    dm.StartTransaction();
    for (int i = 1; i <= rows; ++i) {
        if (i % 1000 == 0) {
            dm.CommitTransaction();
            dm.StartTransaction();
        }
        dm.KayitEkle(*dm.Sicil, fields,
                     {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), 1,
                      QString::fromUtf8(firstNames[rng->bounded(int(std::size(firstNames)))]),
                      // one employee in a thousand carries a rare surname, for a selective search
                      i % 1000 == 0 ? QStringLiteral("Karaçalı")
                                    : QString::fromUtf8(lastNames[rng->bounded(int(std::size(lastNames)))]),
                      QString::number(10000000000LL + i), 20000.0 + rng->bounded(30000), 0});
    }
    dm.CommitTransaction();
}

Backend &backend(const QString &name)
{
    for (Backend &b : g_backends)
        if (b.name == name)
            return b;
    std::abort();
}

void BM_Insert(benchmark::State &state, QString name)
{
    Backend &b = backend(name);
    for (auto _ : state)
        state.SetIterationTime(b.insertSeconds);
    state.counters["rows_per_s"] = g_rows / b.insertSeconds;
}

void BM_ReadAll(benchmark::State &state, QString name)
{
    Backend &b = backend(name);
    for (auto _ : state) {
        auto q = b.dm->OpenSQL(QStringLiteral("select * from TBL_SICIL"));
        benchmark::DoNotOptimize(q->RecordCount());
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(g_rows) * state.iterations(), benchmark::Counter::kIsRate);
}

int countWhere(TDM &dm, const QString &cond)
{
    return dm.RecordCountBySql(QStringLiteral("TBL_SICIL"), cond);
}

void BM_SearchTurkish(benchmark::State &state, QString name)
{
    Backend &b = backend(name);
    const QString cond = b.dm->SearchExpr(QStringLiteral("SOYADI")) + QStringLiteral(" like (")
                         + b.dm->QuotedSearchStr(QStringLiteral("%yıldız%")) + QStringLiteral(")");
    int found = 0;
    for (auto _ : state)
        found = countWhere(*b.dm, cond);
    state.counters["found"] = found;
}

void BM_SearchTurkishRare(benchmark::State &state, QString name)
{
    Backend &b = backend(name);
    const QString cond = b.dm->SearchExpr(QStringLiteral("SOYADI")) + QStringLiteral(" like (")
                         + b.dm->QuotedSearchStr(QStringLiteral("%KARAÇALI%")) + QStringLiteral(")");
    int found = 0;
    for (auto _ : state)
        found = countWhere(*b.dm, cond);
    state.counters["found"] = found;
}

void BM_SearchPlainLike(benchmark::State &state, QString name)
{
    Backend &b = backend(name);
    // On SQLite every LIKE is the Turkish one; the plain comparison there is instr().
    const QString cond = name == u"sqlite" ? QStringLiteral("instr(SOYADI, 'Yıldız') > 0")
                                           : QStringLiteral("SOYADI::text COLLATE \"C\" like '%Yıldız%'");
    int found = 0;
    for (auto _ : state)
        found = countWhere(*b.dm, cond);
    state.counters["found"] = found;
}

void BM_SearchTurkishNoTrigram(benchmark::State &state, QString name)
{
    Backend &b = backend(name);
    b.dm->RunSQL(QStringLiteral("DROP INDEX IF EXISTS IDX_SICIL__SOYADI_ARAMA"));
    const QString text = state.range(0) ? QStringLiteral("%KARAÇALI%") : QStringLiteral("%yıldız%");
    const QString cond = b.dm->SearchExpr(QStringLiteral("SOYADI")) + QStringLiteral(" like (")
                         + b.dm->QuotedSearchStr(text) + QStringLiteral(")");
    int found = 0;
    for (auto _ : state)
        found = countWhere(*b.dm, cond);
    state.counters["found"] = found;
    b.dm->RunSQL(QStringLiteral("CREATE INDEX IDX_SICIL__SOYADI_ARAMA ON TBL_SICIL USING gin "
                                "((tr_fold(SOYADI) COLLATE \"C\") gin_trgm_ops)"));
}

void setUp()
{
    benchdb::Open(g_backends, QStringLiteral("vemo_bench"));
    for (Backend &b : g_backends) {
        QElapsedTimer t;
        t.start();
        fill(*b.dm, g_rows);
        b.insertSeconds = t.nsecsElapsed() / 1e9;
        if (b.name == u"pgsql")
            b.dm->RunSQL(QStringLiteral("ANALYZE TBL_SICIL"));
    }
}

void tearDown()
{
    benchdb::Close(g_backends);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            g_rows = std::atoi(argv[i] + 7);
    benchmark::Initialize(&argc, argv);
    setUp();
    for (const Backend &b : g_backends) {
        const std::string n = b.name.toStdString();
        benchmark::RegisterBenchmark(("Insert/" + n).c_str(), BM_Insert, b.name)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ReadAll/" + n).c_str(), BM_ReadAll, b.name)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SearchTurkish/" + n).c_str(), BM_SearchTurkish, b.name)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SearchTurkishRare/" + n).c_str(), BM_SearchTurkishRare, b.name)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SearchPlainLike/" + n).c_str(), BM_SearchPlainLike, b.name)->Unit(benchmark::kMillisecond);
        if (b.name == u"pgsql")
            benchmark::RegisterBenchmark(("SearchTurkishNoTrigram/" + n).c_str(), BM_SearchTurkishNoTrigram, b.name)
                ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    tearDown();
    return 0;
}
