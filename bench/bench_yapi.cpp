// The structure check's comparison of the whole schema: the live catalogue read, the reference built from
// the schema definition, and the two compared; on SQLite and (when VEMO_TEST_PG names a server)
// PostgreSQL. The target is up to date, so every table, column, index and key is looked at.
// Also the same against a database of an earlier build (a script to write).
//
//   build/bench/bench_yapi [benchmark flags]
#include "benchdb.h"
#include "data/dm.h"
#include "maintenance/yapikontrolu.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

std::vector<benchdb::BenchDb> g_backends;

TQonDM &dmOf(const QString &name)
{
    for (benchdb::BenchDb &b : g_backends)
        if (b.name == name)
            return *b.dm;
    std::abort();
}

void BM_Karsilastir(benchmark::State &state, const QString &backend)
{
    TQonDM &dm = dmOf(backend);
    for (auto _ : state) {
        TYapiKontrolu k(dm);
        if (!k.Oku())
            state.SkipWithError("okunamadı");
        benchmark::DoNotOptimize(k.Fark().Komutlar.size());
        if (state.range(0) == 0 && !k.Fark().Bos())
            state.SkipWithError("fark beklenmiyordu");
    }
}

// A database an earlier build left (an index and the view missing, an extra column): found, script written.
void BM_KarsilastirFarkli(benchmark::State &state, const QString &backend)
{
    TQonDM &dm = dmOf(backend);
    for (auto _ : state) {
        TYapiKontrolu k(dm);
        if (!k.Oku() || k.Fark().Bos())
            state.SkipWithError("fark bulunamadı");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchdb::Open(g_backends, QStringLiteral("bench_yapi"));
    for (const benchdb::BenchDb &b : g_backends) {
        const std::string n = b.name.toStdString();
        benchmark::RegisterBenchmark(("Karsilastir/" + n).c_str(), BM_Karsilastir, b.name)
            ->Arg(0)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    // then each database as an earlier build left it
    for (benchdb::BenchDb &b : g_backends) {
        b.dm->RunSQL(QStringLiteral("DROP VIEW VW_PUANTAJ"));
        b.dm->RunSQL(QStringLiteral("DROP INDEX IDX_SICIL__ADI"));
        b.dm->RunSQL(QStringLiteral("ALTER TABLE TBL_SICIL ADD COLUMN ESKI_ALAN INTEGER"));
    }
    benchmark::ClearRegisteredBenchmarks();
    for (const benchdb::BenchDb &b : g_backends)
        benchmark::RegisterBenchmark(("KarsilastirFarkli/" + b.name.toStdString()).c_str(), BM_KarsilastirFarkli, b.name)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchdb::Close(g_backends);
    return 0;
}
