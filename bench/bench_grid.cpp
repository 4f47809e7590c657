// Data grid speed: loading, sorting and grouping 5,000 to 100,000 rows in the model and in the widget.
//
//   build/bench/bench_grid [benchmark flags]
#include "forms/datagrid.h"
#include "forms/gridmodel.h"

#include <QApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// The names and cities use Turkish letters such as İ, ı, Ş and Ç, so text sorts and groups run
// over non-ASCII strings.
const char *names[] = {"Ayşe", "Mehmet", "Fatma", "İsmail", "Işıl", "Çağlar", "Şükrü", "Gülşen", "Ömer",
                       "Ümit", "Ali", "Zeynep", "Irmak", "İlkay", "Oğuz", "Derya", "Hakan", "Selin"};
const char *cities[] = {"Ankara", "İstanbul", "İzmir", "Iğdır", "Ordu", "Çorum", "Şanlıurfa", "Uşak"};

// The generator is seeded with 42, so every run and every row count gets the same data. Each row
// holds REF i+1, a name with a number from 0 to 999, one of eight cities, a wage below 100,000 and
// a date within 9,000 days of 2000-01-01.
TGridData rows(int n)
{
    using schema::ColType;
    TGridData d;
    d.Fields = {{QStringLiteral("REF"), ColType::Integer}, {QStringLiteral("ADI"), ColType::Text},
                {QStringLiteral("SEHIR"), ColType::Text}, {QStringLiteral("UCRET"), ColType::Float},
                {QStringLiteral("TARIH"), ColType::DateTime}};
    QRandomGenerator rnd(42);
    const QDateTime base(QDate(2000, 1, 1), QTime(0, 0));
    for (int i = 0; i < n; ++i)
        d.Rows.append({i + 1, QString::fromUtf8(names[rnd.bounded(18)]) + QString::number(rnd.bounded(1000)),
                       QString::fromUtf8(cities[rnd.bounded(8)]), rnd.bounded(100000.0), base.addDays(rnd.bounded(9000))});
    return d;
}

// The column keys match the field names built in rows(), with integer, text, number and date
// columns.
QList<TGridColumn> columns()
{
    return {TGridColumn::Integer(QStringLiteral("REF"), QStringLiteral("Ref")),
            TGridColumn::Text(QStringLiteral("ADI"), QStringLiteral("Adı")),
            TGridColumn::Text(QStringLiteral("SEHIR"), QStringLiteral("Şehir")),
            TGridColumn::Number(QStringLiteral("UCRET"), QStringLiteral("Ücret")),
            TGridColumn::Date(QStringLiteral("TARIH"), QStringLiteral("Tarih"))};
}

void BM_ModelSort(benchmark::State &state, const char *field)
{
    TGridModel m;
    m.SetColumns(columns());
    m.SetGridData(rows(int(state.range(0))));
    // The column is looked up once, outside the timed loop.
    const int c = m.ColumnIndex(QString::fromLatin1(field));
    // The order flips on each iteration, so no two consecutive iterations ask for the same order.
    bool desc = false;
    for (auto _ : state) {
        m.SortBy(c, desc ? TGridSortOrder::Desc : TGridSortOrder::Asc);
        desc = !desc;
    }
}

void BM_ModelGroup(benchmark::State &state)
{
    TGridModel m;
    m.SetColumns(columns());
    m.SetGridData(rows(int(state.range(0))));
    // The sum footer is read through FooterText inside the loop, so producing its text is part of
    // the timed work.
    m.SetFooterSummaries({{QStringLiteral("UCRET"), TSummaryKind::Sum, QStringLiteral(",0.00")}});
    for (auto _ : state) {
        m.GroupBy(m.ColumnIndex(QStringLiteral("SEHIR")));
        benchmark::DoNotOptimize(m.FooterText(m.ColumnIndex(QStringLiteral("UCRET"))));
        // Grouping is cleared on every pass, so each GroupBy starts from the ungrouped model.
        m.ClearGrouping();
    }
}

void BM_WidgetLoadAndSort(benchmark::State &state)
{
    const TGridData data = rows(int(state.range(0)));
    TDataGrid grid;
    grid.SetColumns(columns());
    grid.AddFooterSummary(QStringLiteral("ADI"), TSummaryKind::Count, QStringLiteral(",0 Kayıt"));
    // The fixed size makes every grab paint the same number of visible rows.
    grid.resize(900, 600);
    grid.show();
    for (auto _ : state) {
        grid.SetGridData(data);
        grid.SortBy(QStringLiteral("ADI"), TGridSortOrder::Asc);
        // The timed work per pass is one full data load, a name sort and one paint.
        grid.grab(); // one paint of the visible rows
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_ModelSort, text, "ADI")->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelSort, number, "UCRET")->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Dates are sorted only at the larger size.
BENCHMARK_CAPTURE(BM_ModelSort, date, "TARIH")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelGroup)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WidgetLoadAndSort)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Offscreen is used when no platform is named, so the widget can be built without a display; a
    // platform already set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
