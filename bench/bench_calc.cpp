#include "ornekbaglam.h"

#include "core/kazanctanimlari.h"
#include "payroll/nethesapla.h"

#include <QHash>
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

// Not part of a recalculation, but of every record vemo-cli calc and the batches read and store: a record
// read from a row of values column by column, as the service reads a query row, and written back.
void BM_RecordRow(benchmark::State &state)
{
    TBordroHesap h = ordinaryContext();
    TPuantaj r = ordinaryRecord();
    h.Hesapla(r);
    const QList<TPuantajKolon> &columns = PuantajKolonlari();
    QVariantList row;
    for (const TPuantajKolon &k : columns)
        row << PuantajDegerOku(r, k);
    for (auto _ : state) {
        TPuantaj read;
        for (int i = 0; i < columns.size(); ++i)
            PuantajDegerYaz(read, columns[i], row[i]);
        for (int i = 0; i < columns.size(); ++i)
            row[i] = PuantajDegerOku(read, columns[i]);
        benchmark::DoNotOptimize(row);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordRow);

// The coefficient set, the employee and the period read from their rows, as a record is opened.
void BM_ContextRows(benchmark::State &state)
{
    QHash<QString, QVariant> row;
    const char *columns[] = {"ASGARI_UCRET", "DAMGA_V_ORAN", "SSK_ISCI_ORAN", "UCRET", "REF", "YIL", "AY",
                             "BORDRO_TURU", "ISYERI_REF", "KUMULATIF_VMATRAH", "DONEM_KAC_GUN"};
    for (const char *c : columns)
        row.insert(QString::fromLatin1(c), 12);
    for (int i = 1; i <= 5; ++i)
        row.insert(QStringLiteral("GELIR_V_MATRAH%1").arg(i), 100000.0 * i);
    const KolonOku kolon = [&row](const QString &column) { return row.value(column); };
    for (auto _ : state) {
        const TKatsayi k = KatsayiOku(kolon);
        const TSicilBilgi s = SicilOku(kolon);
        const TDonemBilgi d = DonemOku(kolon);
        benchmark::DoNotOptimize(k.ASGARI_UCRET + s.UCRET + d.DONEM_KAC_GUN);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ContextRows);

} // namespace

BENCHMARK_MAIN();
