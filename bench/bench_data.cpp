// Data layer throughput: inserting employees, reading them back and the Turkish search over them,
// on SQLite and (when VEMO_TEST_PG names a server) PostgreSQL.
//
//   build/bench/bench_data [--rows=N] [benchmark flags]
//
// The Turkish search (SearchExpr LIKE QuotedSearchStr) is timed beside a plain LIKE on the same column;
// on PostgreSQL also without the trigram index. TurkishLikeManyRuns times SQLite's Turkish LIKE alone.
#include "benchdb.h"
#include "data/dm.h"
#include "data/pgsqldialect.h"
#include "data/turkishlike.h"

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

QString turkishSearch(TDM &dm, const QString &text)
{
    return dm.SearchExpr(QStringLiteral("SOYADI")) + QStringLiteral(" like (") + dm.QuotedSearchStr(text)
           + QStringLiteral(")");
}

// Counts the employees meeting the condition, once per iteration.
void countWhere(benchmark::State &state, TDM &dm, const QString &cond)
{
    int found = 0;
    for (auto _ : state)
        found = dm.RecordCountBySql(QStringLiteral("TBL_SICIL"), cond);
    state.counters["found"] = found;
}

// range(0): 0 a common surname (5 %), 1 a rare one (0.1 %).
QString searchText(const benchmark::State &state)
{
    return state.range(0) ? QStringLiteral("%KARAÇALI%") : QStringLiteral("%yıldız%");
}

void BM_SearchTurkish(benchmark::State &state, QString name)
{
    Backend &b = backend(name);
    countWhere(state, *b.dm, turkishSearch(*b.dm, searchText(state)));
}

void BM_SearchPlainLike(benchmark::State &state, QString name)
{
    Backend &b = backend(name);
    // On SQLite every LIKE is the Turkish one; the plain comparison there is instr().
    countWhere(state, *b.dm,
               name == u"sqlite" ? QStringLiteral("instr(SOYADI, 'Yıldız') > 0")
                                 : QStringLiteral("SOYADI::text COLLATE \"C\" like '%Yıldız%'"));
}

void BM_SearchTurkishNoTrigram(benchmark::State &state, QString name)
{
    Backend &b = backend(name);
    const schema::SearchIndex *index = nullptr;
    for (const schema::SearchIndex &ix : schema::definition().searchIndexes)
        if (ix.column == u"SOYADI")
            index = &ix;
    b.dm->RunSQL(QStringLiteral("DROP INDEX IF EXISTS ") + index->name);
    countWhere(state, *b.dm, turkishSearch(*b.dm, searchText(state)));
    b.dm->RunSQL(PgSqlDialect::searchIndexStatement(*index));
}

// The Turkish LIKE alone over a long text, with a pattern of many runs that never matches: the shape
// that used to backtrack without end. The argument is the text's length.
void BM_TurkishLikeManyRuns(benchmark::State &state)
{
    const TurkishLikePattern p(QStringLiteral("a%a%a%a%a%a%a%a%a%a%b"));
    const QString text(qsizetype(state.range(0)), u'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(p.matches(text));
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
        benchmark::RegisterBenchmark(("SearchTurkish/" + n).c_str(), BM_SearchTurkish, b.name)
            ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SearchPlainLike/" + n).c_str(), BM_SearchPlainLike, b.name)->Unit(benchmark::kMillisecond);
        if (b.name == u"pgsql")
            benchmark::RegisterBenchmark(("SearchTurkishNoTrigram/" + n).c_str(), BM_SearchTurkishNoTrigram, b.name)
                ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("TurkishLikeManyRuns", BM_TurkishLikeManyRuns)
        ->Arg(40)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    tearDown();
    return 0;
}
