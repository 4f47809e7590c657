// The structure check's comparison of the whole schema: the live catalogue read, the reference built from
// the schema definition, and the two compared; on SQLite and (when VEMO_TEST_PG names a server)
// PostgreSQL. The target is up to date, so every table, column, index and key is looked at.
// Also the same against a database of an earlier build (a script to write).
//
//   build/bench/bench_yapi [benchmark flags]
#include "benchdb.h"
#include "core/verror.h"
#include "data/dm.h"
#include "maintenance/yapikontrolu.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

std::vector<benchdb::BenchDb> g_guncel; // up to date
std::vector<benchdb::BenchDb> g_eski;   // as an earlier build left them

void BM_Karsilastir(benchmark::State &state, TQonDM *dm)
{
    for (auto _ : state) {
        TYapiKontrolu k(*dm);
        if (!k.Oku() || !k.Fark().Bos())
            state.SkipWithError("fark beklenmiyordu");
    }
}

// An index and the view missing, an extra column: found, and the script written.
void BM_KarsilastirFarkli(benchmark::State &state, TQonDM *dm)
{
    for (auto _ : state) {
        TYapiKontrolu k(*dm);
        if (!k.Oku() || k.Fark().Bos())
            state.SkipWithError("fark bulunamadı");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchdb::Open(g_guncel, QStringLiteral("bench_yapi"));
    benchdb::Open(g_eski, QStringLiteral("bench_yapi_eski"));
    try {
        for (benchdb::BenchDb &b : g_eski) {
            b.dm->RunSQL(QStringLiteral("DROP VIEW VW_PUANTAJ"));
            b.dm->RunSQL(QStringLiteral("DROP INDEX IDX_SICIL__ADI"));
            b.dm->RunSQL(QStringLiteral("ALTER TABLE TBL_SICIL ADD COLUMN ESKI_ALAN INTEGER"));
        }
    } catch (const VemoError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    for (benchdb::BenchDb &b : g_guncel)
        benchmark::RegisterBenchmark(("Karsilastir/" + b.name.toStdString()).c_str(), BM_Karsilastir, b.dm.get())
            ->Unit(benchmark::kMillisecond);
    for (benchdb::BenchDb &b : g_eski)
        benchmark::RegisterBenchmark(("KarsilastirFarkli/" + b.name.toStdString()).c_str(), BM_KarsilastirFarkli,
                                     b.dm.get())
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchdb::Close(g_guncel);
    benchdb::Close(g_eski);
    return 0;
}
