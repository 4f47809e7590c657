// Opening the period payroll list screen "Puantaj Bilgileri" over many employees, to the first painted
// rows: the screen built, the newest period chosen and its list loaded, the window shown and painted.
// SQLite always; PostgreSQL when VEMO_TEST_PG names a server.
//
//   build/bench/bench_puantajg [--employees=N] [benchmark flags]
#include "data/currentuser.h"
#include "benchdb.h"
#include "data/dm.h"
#include "payroll_ui/formpuantajg.h"
#include "payroll/puantajlistesi.h"
#include "payroll/puantajservisi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QPixmap>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// Overwritten by --employees=N.
int g_employees = 5000;

// Adds no fields to BenchDb.
struct Backend : benchdb::BenchDb
{
};

std::vector<Backend> g_backends;

// Employees, a period with the records of half of them (the others show empty record columns).
void fill(TDM &dm)
{
    // A personnel row is created and its reference set as CurrentUser.Ref before any screen is
    // built.
    CurrentUser.Ref = dm.KayitEkle(*dm.Personel, {QStringLiteral("LOGIN_ID")}, {QStringLiteral("BENCH")}).toInt();
    QStringList kf = {QStringLiteral("TARIH"), QStringLiteral("ACIKLAMA"), QStringLiteral("DAMGA_V_ORAN"),
                      QStringLiteral("SSK_ISCI_ORAN"), QStringLiteral("SSK_ISS_ISCI_ORAN"),
                      QStringLiteral("EMK_SGDP_ISCI_ORAN"), QStringLiteral("EMK_SGDP_ISVEREN_ORAN"),
                      QStringLiteral("EMK_KVSK_ORAN")};
    QVariantList kv = {QDateTime(QDate(2024, 1, 1), QTime()), QStringLiteral("2024"), 0.759, 14.0, 1.0, 7.5, 24.75, 2.25};
    for (int i = 1; i <= 5; ++i) {
        kf << QStringLiteral("GELIR_V_MATRAH%1").arg(i) << QStringLiteral("GELIR_V_ORAN%1").arg(i);
        // Five tax brackets: thresholds 100000·i² for i below 5 (100,000, 400,000, 900,000,
        // 1,600,000) and 999,999,999 for the last, with rates 15+5i, from 20 up to 40.
        kv << (i < 5 ? 100000.0 * i * i : 999999999.0) << 15.0 + 5 * i;
    }
    const int katsayi = dm.KayitEkle(*dm.Katsayi, kf, kv).toInt();
    const int isyeri = dm.KayitEkle(*dm.Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                                    {QStringLiteral("M"), QStringLiteral("Merkez"), 15.5})
                           .toInt();
    // The period is March 2024, tied to the coefficient set above, with AGI_HESAPLA set to 1.
    const int donem = dm.KayitEkle(*dm.Donem,
                                   {QStringLiteral("YIL"), QStringLiteral("AY"), QStringLiteral("KOD"), QStringLiteral("ACIKLAMA"),
                                    QStringLiteral("KATSAYI_REF"), QStringLiteral("BASLANGIC_TRH"), QStringLiteral("BITIS_TRH"),
                                    QStringLiteral("BORDRO_TRH"), QStringLiteral("AGI_HESAPLA")},
                                   {2024, 3, QStringLiteral("2024/03"), QStringLiteral("Mart"), katsayi,
                                    QDateTime(QDate(2024, 3, 1), QTime()), QDateTime(QDate(2024, 3, 31), QTime()),
                                    QDateTime(QDate(2024, 3, 31), QTime()), 1})
                          .toInt();
    dm.StartTransaction();
    QList<int> yarisi;
    // Codes are zero-padded to five digits (42 gives "00042"); the wage cycles as 1000 + i % 500.
    for (int i = 1; i <= g_employees; ++i) {
        const int ref = dm.KayitEkle(*dm.Sicil,
                                     {QStringLiteral("KOD"), QStringLiteral("BORDRO_TURU"), QStringLiteral("ADI"),
                                      QStringLiteral("SOYADI"), QStringLiteral("UCRET"), QStringLiteral("ISYERI_REF"),
                                      QStringLiteral("ISE_GIRIS_TARIHI"), QStringLiteral("TC_KIMLIK"), QStringLiteral("EMEKLI_MI")},
                                     {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), 1, QStringLiteral("Ad%1").arg(i),
                                      QStringLiteral("Soyadı"), 1000.0 + i % 500, isyeri,
                                      QDateTime(QDate(2020, 1, 1), QTime()), QString::number(10000000000LL + i), 0})
                            .toInt();
        // Odd positions only, so 5,000 employees give 2,500 references for TopluPuantaj after the
        // commit.
        if (i % 2)
            yarisi << ref;
    }
    dm.CommitTransaction();
    TPuantajServisi(dm).TopluPuantaj(donem, yarisi);
}

void BM_PuantajListesiEkrani(benchmark::State &state, TDM *dm)
{
    // The global DM is switched to this backend's data module before the screens of this run are
    // built.
    DM = dm;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Each pass builds, shows and grabs a fresh screen; it is destroyed at the end of the loop
        // body, after SetIterationTime, so teardown is not timed.
        TFormPuantajG g;
        g.show();
        const QPixmap painted = g.grab();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        // The row count is read after the timing and reported for the last pass.
        rows = g.QueryG->RecordCount();
        benchmark::DoNotOptimize(painted.width());
    }
    state.counters["rows"] = rows;
}

void setUp()
{
    benchdb::Open(g_backends, QStringLiteral("vemo_bench_puantajg"));
    for (Backend &b : g_backends) {
        // DM points at the backend being filled, so fill and ParametreYukle run against it.
        DM = b.dm.get();
        fill(*b.dm);
        b.dm->ParametreYukle();
        if (b.name == u"pgsql")
            b.dm->RunSQL(QStringLiteral("ANALYZE"));
    }
}

void tearDown()
{
    benchdb::Close(g_backends);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The Turkish locale is made the default before the application object is created.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QApplication app(argc, argv);
    // Window and grid layouts of the runs go to a folder of this run, not the user's settings.
    QTemporaryDir settingsDir;
    // Settings written during the runs go to the temporary folder, which is removed when
    // settingsDir is destroyed at the end of main.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--employees=", 12) == 0)
            g_employees = std::atoi(argv[i] + 12);
    benchmark::Initialize(&argc, argv);
    setUp();
    // Registered after setUp, with the data module pointer. With manual time only the span
    // measured inside the loop counts.
    for (const Backend &b : g_backends)
        benchmark::RegisterBenchmark(("PuantajListesiEkrani/" + b.name.toStdString()).c_str(), BM_PuantajListesiEkrani,
                                     b.dm.get())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    tearDown();
    return 0;
}
