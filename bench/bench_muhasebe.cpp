// "Toplam Bul", "Fiş Oluştur" and "&Fişi Kaydet" for a period of many employees: the application database
// on SQLite and (when VEMO_TEST_PG names a server) PostgreSQL, the accounting database on the MariaDB
// that VEMO_TEST_MYSQL names ("host:port database user password"), with the fixture chart.
//
//   build/bench/bench_muhasebe [--employees=N] [benchmark flags]
//
// Each iteration writes one more voucher; the accounting database is dropped at the end.
#include "accounting/muhasebelestirme.h"
#include "benchdb.h"
#include "data/dm.h"
#include "data/paramsifre.h"
#include "data/schema.h"
#include "ornekveri.h"

#include "core/rounding.h"
#include "core/verror.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// Overwritten by --employees=N; atoi turns a non-numeric value into 0, which fills no records.
int g_employees = 5000;

struct Backend : benchdb::BenchDb
{
    // Reference of the period written by fill and summed by BM_ToplamFisKaydet.
    int donem = 0;
};

std::vector<Backend> g_backends;
// Connection settings of the accounting database. After muhasebeHazirla its Database names the
// per-process bench database, which fill stores and muhasebeKaldir drops.
TMuhBaglantiAyari g_muh;

// Runs one statement on db. On failure it throws VemoError carrying the driver message and the
// statement on the next line.
void calistir(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw VemoError(q.lastError().text() + QLatin1Char('\n') + sql);
}

// A fresh accounting database with the fixture tables and chart.
void muhasebeHazirla()
{
    // The variable is split on spaces into host:port, database, user and password.
    // QStringList::value yields an empty string for any missing part.
    const QStringList p = qEnvironmentVariable("VEMO_TEST_MYSQL").split(u' ', Qt::SkipEmptyParts);
    g_muh = {p.value(0), p.value(1), p.value(2), p.value(3)};
    const QString base = g_muh.Database;
    // The process id keeps concurrent runs apart: base "muh" and pid 4321 give "muh_bench4321".
    g_muh.Database = base + QStringLiteral("_bench%1").arg(QCoreApplication::applicationPid());
    {
        // The admin connection uses the base database, because the bench database does not exist
        // yet.
        TMuhBaglantiAyari a = g_muh;
        a.Database = base;
        QSqlDatabase admin = MuhBaglantisiOlustur(QStringLiteral("bench_admin"), a);
        calistir(admin, QStringLiteral("CREATE DATABASE ") + g_muh.Database);
        admin.close();
    }
    // The QSqlDatabase handle went out of scope with the block above, so Qt can remove the
    // connection without reporting it as still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("bench_admin"));
    {
        QSqlDatabase db = MuhBaglantisiOlustur(QStringLiteral("bench_fixture"), g_muh);
        // The schema script runs before the chart script, so the chart's tables exist when the
        // chart is loaded.
        for (const char *file : {"sema.sql", "hesapplani.sql"}) {
            QFile f(QStringLiteral(VEMO_FIXTURES_DIR "/muhasebe/") + QLatin1String(file));
            if (!f.open(QIODevice::ReadOnly))
                throw VemoError(f.fileName());
            QString stmt;
            // Lines starting with "--" are skipped. Other lines collect into a statement until one
            // ends in ';', which is then run without that semicolon, so a ';' in mid-line does not
            // end a statement.
            for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
                if (line.trimmed().startsWith(QLatin1String("--")))
                    continue;
                stmt += line + QLatin1Char('\n');
                if (line.trimmed().endsWith(u';')) {
                    calistir(db, stmt.trimmed().chopped(1));
                    stmt.clear();
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_fixture"));
}

void muhasebeKaldir()
{
    {
        QSqlDatabase db = MuhBaglantisiOlustur(QStringLiteral("bench_drop"), g_muh);
        // The drop runs over a connection to the bench database itself, named from g_muh.
        calistir(db, QStringLiteral("DROP DATABASE ") + g_muh.Database);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_drop"));
}

// The parameter row pointing at the accounting database, and a period of `g_employees` payroll records
// of types 1, 3 and 5 with earnings 1 and 3, the premiums, the taxes and a deduction.
void fill(Backend &b)
{
    TDM &dm = *b.dm;
    dm.ParametreKaydiRef();
    QStringList f = {QStringLiteral("MUH_DB_SERVER"),   QStringLiteral("MUH_DB_NAME"),        QStringLiteral("MUH_DB_USER"),
                     QStringLiteral("MUH_DB_PASSWORD"), QStringLiteral("MUH_FIS_KAYIT_YERI"), QStringLiteral("KZ_HP_KOD3"),
                     QStringLiteral("KS_HP_KOD1")};
    // The password is stored through ParamSifreSakla, and the voucher location is set to 2.
    QVariantList v = {g_muh.Server,
                      g_muh.Database,
                      g_muh.User,
                      ParamSifreSakla(g_muh.Password),
                      2,
                      QStringLiteral("630.01.07"),
                      QStringLiteral("333.02.01")};
    // Each pair appends MUH_HP_KOD<number> and its account code to the field and value lists;
    // number 5 is not set.
    const QList<QPair<int, const char *>> muhHp = {{1, "630.01.01"},  {2, "630.02.01"},  {3, "630.02.02"},  {4, "630.03.01"},
                                                   {6, "360.01.01"},  {7, "360.01.02"},  {8, "361.01.01"},  {9, "361.01.02"},
                                                   {10, "361.01.03"}, {11, "361.01.04"}, {12, "333.01.01"}, {13, "630.01.03"},
                                                   {14, "630.01.05"}};
    for (const auto &[no, kod] : muhHp) {
        f << QStringLiteral("MUH_HP_KOD%1").arg(no);
        v << QString::fromLatin1(kod);
    }
    // One update writes all the fields, after ParametreKaydiRef.
    dm.KayitGuncelle2(*dm.Param, QString(), v, f);

    const int isyeri = ornekveri::Isyeri(dm, "01");
    b.donem = ornekveri::Donem(dm, 2024, 3);
    const benchdb::TPuantajYazici yazici;
    dm.StartTransaction();
    for (int n = 1; n <= g_employees; ++n) {
        // Every tenth record gets type 5, every other fourth type 3, the rest type 1: n=20 gives
        // 5, n=12 gives 3, n=7 gives 1.
        const int tur = n % 10 == 0 ? 5 : n % 4 == 0 ? 3 : 1;
        const int sicil = ornekveri::Sicil(dm, n, QStringLiteral("Kişi %1").arg(n), 1000, isyeri, tur);
        // Cent amounts, as the calculation stores them.
        const double kz1 = 20000 + n % 97, kz3 = n % 3 ? 0 : 750.25, brut = kz1 + kz3;
        // Type 5 records carry no premiums: all four amounts are 0 for them.
        const bool sgk = tur != 5;
        const double isci = sgk ? rnd2(0.14 * brut) : 0, isveren = sgk ? rnd2(0.155 * brut) : 0;
        const double issIsci = sgk ? rnd2(0.01 * brut) : 0, issIsveren = sgk ? rnd2(0.02 * brut) : 0;
        // For n=1: isci 2800.14, issIsci 200.01, dv 151.81, gv 0.15 × 17000.85 = 2550.13, ks1 0
        // (120 only on every fifth record), so NET_ODEME is 14298.91.
        const double dv = rnd2(0.00759 * brut), gv = rnd2(0.15 * (brut - isci - issIsci)), ks1 = n % 5 ? 0 : 120;
        QHash<QString, double> t = {{QStringLiteral("KZ_TOPLAM1"), kz1},
                                    {QStringLiteral("KZ_TOPLAM3"), kz3},
                                    {QStringLiteral("KZ_TOPLAM"), brut},
                                    {QStringLiteral("SSK_ISCI"), isci},
                                    {QStringLiteral("SSK_ISVEREN"), isveren},
                                    {QStringLiteral("SSK_ISS_ISCI"), issIsci},
                                    {QStringLiteral("SSK_ISS_ISVEREN"), issIsveren},
                                    {QStringLiteral("DV_TUTAR"), dv},
                                    {QStringLiteral("V_TUTAR"), gv},
                                    {QStringLiteral("KS_TOPLAM1"), ks1},
                                    {QStringLiteral("KS_TOPLAM"), ks1},
                                    {QStringLiteral("NET_ODEME"), rnd2(brut - isci - issIsci - dv - gv - ks1)}};
        // All records go in inside the single transaction opened above.
        yazici.Ekle(dm, b.donem, sicil, tur, isyeri, t);
    }
    dm.CommitTransaction();
}

void BM_ToplamFisKaydet(benchmark::State &state, const QString &name)
{
    for (Backend &b : g_backends) {
        if (b.name != name)
            continue;
        QStringList uyarilar;
        // Warnings are collected through the callback and joined into the skip message when the
        // voucher cannot be saved.
        TMuhasebelestirme m(*b.dm, b.dm->MuhConnection, [&uyarilar](const QString &u) { uyarilar << u; });
        for (auto _ : state) {
            m.ToplamBul(b.donem, true, {});
            m.FisOlustur(QStringLiteral("2024/03 Dönem 3"));
            // A voucher that Kaydedilebilir rejects ends the run as an error instead of timing an
            // incomplete save.
            if (!m.Kaydedilebilir()) {
                state.SkipWithError(uyarilar.join(u' ').toStdString().c_str());
                break;
            }
            try {
                m.FisiKaydet(m.Baslik);
            } catch (const VemoError &e) {
                state.SkipWithError(e.what());
                break;
            }
        }
        // Reports the line count of the last voucher built.
        state.counters["satir"] = double(m.Satirlar().size());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--employees=", 12) == 0)
            g_employees = std::atoi(argv[i] + 12);
    // With fewer than three parts it prints a notice and exits with 0, measuring nothing.
    if (qEnvironmentVariable("VEMO_TEST_MYSQL").split(u' ', Qt::SkipEmptyParts).size() < 3) {
        std::printf("VEMO_TEST_MYSQL boş: muhasebe veritabanı yok, ölçülmedi.\n");
        return 0;
    }
    try {
        // The accounting database is created before the backends are filled, because fill writes
        // its name into the parameter row.
        muhasebeHazirla();
        benchdb::Open(g_backends, QStringLiteral("bench_muhasebe"));
        for (Backend &b : g_backends) {
            fill(b);
            benchmark::RegisterBenchmark(("ToplamFisKaydet/" + b.name.toStdString()).c_str(), BM_ToplamFisKaydet, b.name)
                ->Unit(benchmark::kMillisecond);
        }
    } catch (const VemoError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The backends are closed before the accounting database is dropped.
    benchdb::Close(g_backends);
    muhasebeKaldir();
    return 0;
}
