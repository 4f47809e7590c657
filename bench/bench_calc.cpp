#include "ornekbaglam.h"

#include "core/kazanctanimlari.h"
#include "payroll/nethesapla.h"

#include <benchmark/benchmark.h>

// Recalculations of the ordinary worked example, and net-to-gross searches over it.
namespace {

// The worked example of the tests, with a meal earning in place 4.
TBordroHesap ordinaryContext()
{
    TBordroHesap h = ornek::hesap();
    h.Baglam.TanimlariAyarla(ornek::tanimlar({{4, "Yemek Yardımı"}}));
    return h;
}

TPuantaj ordinaryRecord()
{
    TPuantaj r = ornek::puantaj();
    r.KZ_KATSAYIi[3] = 125;
    return r;
}

void BM_RecalculationOrdinary(benchmark::State &state)
{
    TBordroHesap h = ordinaryContext();
    TPuantaj r = ordinaryRecord();
    for (auto _ : state) {
        h.Hesapla(r);
        benchmark::DoNotOptimize(r.NET_ODEME);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecalculationOrdinary);

// Overtime hours in half-hour steps: many premiums land on a decimal half and take the exact path.
void BM_Recalculation(benchmark::State &state)
{
    TBordroHesap h = ordinaryContext();
    TPuantaj r = ordinaryRecord();
    double typed = 0;
    for (auto _ : state) {
        r.KZ_CARPANi[3] = typed; // as if the clerk typed another quantity
        typed = typed < 20 ? typed + 0.5 : 0;
        h.Hesapla(r);
        benchmark::DoNotOptimize(r.NET_ODEME);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Recalculation);

void BM_NetToGrossSearch(benchmark::State &state)
{
    TBordroHesap h = ordinaryContext();
    const TNetHesaplaAlan alan = NetHesaplaAlanBul(u"NET_ODEME");
    for (auto _ : state) {
        TPuantaj r = ordinaryRecord();
        NetHesapla(h, r, alan, 25000);
        benchmark::DoNotOptimize(r.KZ_CARPANi[3]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NetToGrossSearch);

} // namespace

BENCHMARK_MAIN();
