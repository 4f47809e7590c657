// The payroll reports of a period of 1,000 employees, as "Göster" prints them: the report query opened,
// the built-in design laid out over it and written as PDF. Report 101 (the register, about 60 pages;
// the goal: at most one second) and report 103 (a wage sheet per employee, 500 pages; the goal: at most
// two seconds). SQLite always, PostgreSQL when VEMO_TEST_PG names a server.
//
//   build/bench/bench_puantajrapor [--employees=N] [benchmark flags]
#include "benchdb.h"
#include "ornekveri.h"

#include "core/rounding.h"
#include "core/verror.h"
#include "data/schema.h"
#include "payroll/puantajraporturu.h"
#include "payroll/puantajraporverisi.h"
#include "reports/pdfyazici.h"
#include "reports/rapor.h"
#include "reports/rm.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

namespace {

// Overwritten by --employees=N.
int g_employees = 1000;

struct Backend : benchdb::BenchDb
{
    // Reference of the period written by fill and reported by BM_RaporPdf.
    int donem = 0;
};

std::vector<Backend> g_backends;

const char *const adlar[] = {"Ayşe", "Mehmet", "Fatma", "İsmail", "Işıl", "Çağlar", "Şükrü", "Gülşen", "Ömer", "Ümit"};
const char *const soyadlar[] = {"Yılmaz", "Öztürk", "Şahin", "Çelik", "Doğan", "Kılıç", "Güneş", "Aydın", "Işık", "Koç"};

// A period of `g_employees` records of types 1, 3 and 5 in two workplaces, with the amounts of a
// calculated month (days, earnings, premiums, taxes, the allowance, a deduction now and then).
void fill(Backend &b)
{
    TDM &dm = *b.dm;
    dm.ParametreKaydiRef();
    // Titles, earning and deduction names and a signer go into the parameter row, so the reports
    // print Turkish text in their headers.
    dm.RunSQL(QStringLiteral("update TBL_PARAM set UNVAN = 'Çamlıbel Belediyesi', KZ_ADI1 = 'Normal Çalışma', "
                             "KZ_ADI2 = 'Hafta Tatili', KZ_ADI3 = 'Fazla Mesai', KS_ADI1 = 'İcra', "
                             "YETKILI1_BASLIK = 'Düzenleyen', YETKILI1_ADI = 'Şükrü Öğüt', YETKILI1_UNVAN = 'Memur'"));
    // The first workplace has a registration number and the second does not. n % 2 picks between
    // them: even n gives the first, odd n the second.
    const int isyerleri[] = {ornekveri::Isyeri(dm, "M", "2 5201 01 01 1234567 006 01 45 000"), ornekveri::Isyeri(dm, "S")};
    b.donem = ornekveri::Donem(dm, 2024, 3);
    const benchdb::TPuantajYazici yazici;
    dm.StartTransaction();
    for (int n = 1; n <= g_employees; ++n) {
        // Same split as the record types: multiples of 10 give 5, other multiples of 4 give 3, the
        // rest 1.
        const int tur = n % 10 == 0 ? 5 : n % 4 == 0 ? 3 : 1;
        const int isyeri = isyerleri[n % 2];
        // The first name comes from n % 10 and the surname from (n / 10) % 10; MEDENI_DURUM is 1
        // for odd n and 3 for even.
        const int sicil = ornekveri::Sicil(dm, n, QString::fromUtf8(adlar[n % 10]), 1000, isyeri, tur,
                                           {{QStringLiteral("SOYADI"), QString::fromUtf8(soyadlar[(n / 10) % 10])},
                                            {QStringLiteral("GOREV"), QStringLiteral("Memur")},
                                            {QStringLiteral("MEDENI_DURUM"), n % 2 ? 1 : 3}});
        // For n=1: yevmiye is 1001, so kz1 is 26 × 1001 = 26026 and kz2 is 4 × 1001 = 4004; kz3 is
        // 0, so brut is 30030.
        const double yevmiye = 1000 + n % 97, kz1 = 26 * yevmiye, kz2 = 4 * yevmiye, kz3 = n % 3 ? 0 : 750.25;
        const double brut = kz1 + kz2 + kz3;
        const bool sgk = tur != 5;
        const double isci = sgk ? rnd2(0.14 * brut) : 0, isveren = sgk ? rnd2(0.155 * brut) : 0;
        const double issIsci = sgk ? rnd2(0.01 * brut) : 0, issIsveren = sgk ? rnd2(0.02 * brut) : 0;
        // For n=1: isci is 4204.2 and issIsci 300.3, so matrah is 25525.5; KV_MATRAH stores three
        // times that.
        const double matrah = brut - isci - issIsci, dv = rnd2(0.00759 * brut), gv = rnd2(0.15 * matrah);
        const double ks1 = n % 5 ? 0 : 120;
        // SSK_MATRAH is 0 for type 5; ISV_MALIYET adds both employer premiums to brut.
        const QHash<QString, double> t = {
            {QStringLiteral("KZ_CARPAN1"), 26}, {QStringLiteral("KZ_KATSAYI1"), yevmiye}, {QStringLiteral("KZ_TOPLAM1"), kz1},
            {QStringLiteral("KZ_CARPAN2"), 4}, {QStringLiteral("KZ_KATSAYI2"), yevmiye}, {QStringLiteral("KZ_TOPLAM2"), kz2},
            {QStringLiteral("KZ_TOPLAM3"), kz3}, {QStringLiteral("KZ_TOPLAM"), brut}, {QStringLiteral("SSK_MATRAH"), sgk ? brut : 0},
            {QStringLiteral("SSK_ISCI"), isci}, {QStringLiteral("SSK_ISVEREN"), isveren},
            {QStringLiteral("SSK_ISS_ISCI"), issIsci}, {QStringLiteral("SSK_ISS_ISVEREN"), issIsveren},
            {QStringLiteral("V_MATRAH"), matrah}, {QStringLiteral("KV_MATRAH"), 3 * matrah}, {QStringLiteral("DV_TUTAR"), dv},
            {QStringLiteral("V_TUTAR"), gv}, {QStringLiteral("KS_TOPLAM1"), ks1}, {QStringLiteral("KS_TOPLAM"), ks1},
            {QStringLiteral("ISV_MALIYET"), brut + isveren + issIsveren},
            {QStringLiteral("NET_ODEME"), rnd2(brut - isci - issIsci - dv - gv - ks1)}};
        yazici.Ekle(dm, b.donem, sicil, tur, isyeri, t);
    }
    dm.CommitTransaction();
}

// Query, layout and PDF, as one press of "Göster" followed by an export.
void BM_RaporPdf(benchmark::State &state, const QString &name, int raporId)
{
    for (Backend &b : g_backends) {
        if (b.name != name)
            continue;
        // The report module is created once per run, outside the timed loop.
        TRM rm(*b.dm);
        TPuantajRaporKriteri k;
        k.Donemler = {b.donem};
        int sayfa = 0;
        qint64 boyut = 0;
        // Where the time goes: the query, the layout, the PDF (milliseconds per iteration).
        double sorgu = 0, yerlesim = 0, yazim = 0;
        QElapsedTimer t;
        for (auto _ : state) {
            try {
                t.start();
                // The default design is built and the report data opened on every pass, and both
                // are counted as query time.
                const std::unique_ptr<TRapor> rapor = PuantajRaporuVarsayilan(rm, raporId, false);
                const TPuantajRaporVerisi veri(*b.dm, k, raporId);
                sorgu += double(t.nsecsElapsed()) / 1e6;
                t.start();
                // Laying the pages out is timed on its own.
                const QList<TSayfa> sayfalar = veri.Hazirla(*rapor);
                yerlesim += double(t.nsecsElapsed()) / 1e6;
                t.start();
                // The PDF goes to an in-memory buffer, so disk writes are not timed.
                QBuffer pdf;
                pdf.open(QIODevice::WriteOnly);
                TPdfYazici y;
                y.Baslik = rapor->Tasarim.Adi;
                y.Yaz(sayfalar, pdf);
                yazim += double(t.nsecsElapsed()) / 1e6;
                sayfa = int(sayfalar.size());
                boyut = pdf.size();
            } catch (const VemoError &e) {
                state.SkipWithError(e.what());
                break;
            }
        }
        // The divisor is at least 1, so a run skipped before any pass does not divide by zero.
        const double n = std::max<double>(1, double(state.iterations()));
        state.counters["sayfa"] = sayfa;
        // Size of the last PDF in KiB.
        state.counters["pdf_kb"] = double(boyut) / 1024;
        state.counters["sorgu_ms"] = sorgu / n;
        state.counters["yerlesim_ms"] = yerlesim / n;
        state.counters["pdf_ms"] = yazim / n;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // An unset or empty platform variable becomes offscreen, so the reports can be laid out
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No widgets are created here, so QGuiApplication is used.
    QGuiApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--employees=", 12) == 0)
            g_employees = std::atoi(argv[i] + 12);
    // A failure while opening or filling a backend exits with 1 before any benchmark runs.
    try {
        benchdb::Open(g_backends, QStringLiteral("bench_puantajrapor"));
        for (Backend &b : g_backends) {
            fill(b);
            // Two benchmarks per backend; a backend named sqlite gets "Rapor101Pdf/sqlite" and
            // "Rapor103Pdf/sqlite".
            for (int id : {101, 103})
                benchmark::RegisterBenchmark(("Rapor" + std::to_string(id) + "Pdf/" + b.name.toStdString()).c_str(),
                                             BM_RaporPdf, b.name, id)
                    ->Unit(benchmark::kMillisecond);
        }
    } catch (const VemoError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The backends are closed only after all benchmarks have run.
    benchdb::Close(g_backends);
    return 0;
}
