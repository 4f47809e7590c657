#include "core/kazanctanimlari.h"
#include "payroll/nethesapla.h"

#include <benchmark/benchmark.h>

// Recalculations of the ordinary worked example, and net-to-gross searches over it.
namespace {

TBordroHesap ordinaryContext()
{
    TBordroHesap h;
    TPuantajBaglam &c = h.Baglam;
    c.Donem.YIL = 2024;
    c.Donem.AGI_HESAPLA = 1;
    c.Donem.DONEM_KAC_GUN = 30;
    c.KatsayiVar = true;
    TKatsayi &k = c.Katsayi;
    k.ASGARI_UCRET = 600;
    k.DAMGA_V_ORAN = 0.759;
    const double bounds[] = {0, 100000, 200000, 800000, 3000000, 999999999};
    const double rates[] = {0, 15, 20, 27, 35, 40};
    for (int b = 1; b <= 5; ++b) {
        k.GELIR_V_MATRAHk[b] = bounds[b];
        k.GELIR_V_ORANk[b] = rates[b];
    }
    k.SSK_ISCI_ORAN = 14;
    k.SSK_ISS_ISCI_ORAN = 1;
    k.SSK_ISS_ISVEREN_ORAN = 2;
    k.YEMEK_V_MUAFIYET_TUTAR = 240;
    k.YEMEK_SSK_MUAFIYET_TUTAR = 158;
    c.SSK_ISVEREN_ORAN = 15.5;
    c.Sicil.BORDRO_TURU = 1;
    c.Sicil.KUMULATIF_VMATRAH = 51000;
    c.Sicil.V_IND_KUMUL_MATRAH = 30600;
    c.TanimlariAyarla(KazancTanimlariOku([](const QString &column) -> QVariant {
        return column == u"KZ_ADI4" ? QVariant(QStringLiteral("Yemek Yardımı")) : QVariant();
    }));
    return h;
}

TPuantaj ordinaryRecord()
{
    TPuantaj r;
    r.BORDRO_TURU = 1;
    r.KZ_CARPANi[1] = 26;
    r.KZ_KATSAYIi[1] = 1000;
    r.KZ_CARPANi[2] = 4;
    r.KZ_KATSAYIi[2] = 1000;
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
