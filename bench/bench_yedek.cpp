// A full backup of a 200 MB SQLite database ("Yedek Al", vemo-cli yedek): the online copy, its
// integrity check and the rename; on PostgreSQL (when VEMO_TEST_PG names a server) pg_dump's archive
// and pg_restore --list of the same rows.
//
//   build/bench/bench_yedek [--mb=N] [benchmark flags]
#include "benchdb.h"
#include "maintenance/yedekleme.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <cstring>

namespace {

int g_mb = 200;
std::vector<benchdb::BenchDb> g_backends;

// Audit entries with a protocol of about 1 KB each, in one transaction, until the file holds `mb`.
void doldur(TDM &dm, int mb)
{
    const QString ayrinti = QString(1000, u'ş');
    const int satir = mb * 1024 * 1024 / 4150; // about 4 KB a row: the protocol is 2 KB in UTF-8, and its page overhead
    dm.StartTransaction();
    for (int i = 0; i < satir; ++i)
        dm.RunSQL(QStringLiteral("insert into TBL_APPLOG (TIP, TARIH, ENT_TIP, ENT_REF, ENT_TABLE_NAME, ACIKLAMA, AYRINTI) "
                                 "values (1, '2026-12-15T10:00:00', 0, :R, 'TBL_SICIL', :A, :AY)"),
                  {{QStringLiteral("R"), i}, {QStringLiteral("A"), QStringLiteral("kayıt %1").arg(i)}, {QStringLiteral("AY"), ayrinti}});
    dm.CommitTransaction();
}

void BM_YedekAl(benchmark::State &state, int arka)
{
    benchdb::BenchDb &b = g_backends.at(size_t(arka));
    const QString dosya = b.dir ? b.dir->filePath(QStringLiteral("TAV.BAK"))
                                : QDir::temp().filePath(QStringLiteral("bench-yedek-%1.BAK").arg(QCoreApplication::applicationPid()));
    for (auto _ : state)
        yedekleme::YedekAl(*b.dm, dosya);
    state.counters["yedek_mb"] = double(QFileInfo(dosya).size()) / (1024 * 1024);
    if (!b.dir)
        QFile::remove(dosya);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--mb=", 5) == 0)
            g_mb = std::atoi(argv[i] + 5);
    benchdb::Open(g_backends, QStringLiteral("bench_yedek"));
    for (size_t i = 0; i < g_backends.size(); ++i) {
        doldur(*g_backends[i].dm, g_mb);
        benchmark::RegisterBenchmark(("BM_YedekAl/" + g_backends[i].name.toStdString()).c_str(), BM_YedekAl, int(i))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    if (!g_backends.empty() && g_backends[0].dir)
        std::printf("SQLite dosyası: %.0f MB\n",
                    double(QFileInfo(g_backends[0].dir->filePath(QStringLiteral("bench.db"))).size()) / (1024 * 1024));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchdb::Close(g_backends);
    return 0;
}
