#pragma once
// Throwaway databases of the benchmarks: an SQLite file in a temporary folder always, and a PostgreSQL
// database on the server VEMO_TEST_PG names when it is set; both with the whole schema.
#include "data/dm.h"
#include "data/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace benchdb {

inline QString pgConn(const QString &db)
{
    QString s = qEnvironmentVariable("VEMO_TEST_PG");
    s.replace(QRegularExpression(QStringLiteral("dbname=\\S+")), QString());
    return s + QStringLiteral(" dbname=") + db;
}

// One backend's database; a benchmark derives its own record of figures from it.
struct BenchDb
{
    QString name; // "sqlite" or "pgsql"
    std::unique_ptr<QTemporaryDir> dir;
    QString pgDb;
    std::unique_ptr<TDM> dm;
};

// Opens the backends into `out`: SQLite in `sqliteDir` (the temporary folder when empty), PostgreSQL
// as database `prefix`_<pid> when a server is named.
template <class T>
void Open(std::vector<T> &out, const QString &prefix, const QString &sqliteDir = QString())
{
    {
        T b;
        b.name = QStringLiteral("sqlite");
        b.dir = std::make_unique<QTemporaryDir>((sqliteDir.isEmpty() ? QDir::tempPath() : sqliteDir) + QLatin1Char('/')
                                                + prefix + QStringLiteral("-XXXXXX"));
        DBConnectionInfo info;
        info.Database = b.dir->filePath(QStringLiteral("bench.db"));
        b.dm = std::make_unique<TDM>();
        b.dm->Connect(info);
        b.dm->CreateSchema();
        out.push_back(std::move(b));
    }
    if (qEnvironmentVariable("VEMO_TEST_PG").isEmpty()) {
        std::printf("VEMO_TEST_PG boş: yalnızca SQLite ölçülüyor.\n");
        return;
    }
    T b;
    b.name = QStringLiteral("pgsql");
    b.pgDb = prefix + QStringLiteral("_%1").arg(QCoreApplication::applicationPid());
    TQonDM admin;
    admin.Connect(DBConnectionInfo::fromPgConnString(pgConn(QStringLiteral("postgres"))));
    admin.RunSQL(QStringLiteral("CREATE DATABASE ") + b.pgDb);
    b.dm = std::make_unique<TDM>();
    b.dm->Connect(DBConnectionInfo::fromPgConnString(pgConn(b.pgDb)));
    b.dm->CreateSchema();
    out.push_back(std::move(b));
}

// Closes every backend and drops the PostgreSQL databases.
template <class T>
void Close(std::vector<T> &backends)
{
    for (T &b : backends) {
        b.dm.reset();
        if (b.pgDb.isEmpty())
            continue;
        TQonDM admin;
        admin.Connect(DBConnectionInfo::fromPgConnString(pgConn(QStringLiteral("postgres"))));
        admin.RunSQL(QStringLiteral("DROP DATABASE IF EXISTS ") + b.pgDb + QStringLiteral(" WITH (FORCE)"));
    }
    backends.clear();
}

// Writes the payroll records of a bench period: the keys and every required amount column, the amounts
// not given being 0.
class TPuantajYazici
{
public:
    TPuantajYazici()
    {
        for (const schema::Column &c : schema::definition().table(u"TBL_PUANTAJ")->columns)
            if (c.type == schema::ColType::Float && !c.nullable)
                m_tutarlar << c.name;
        m_alanlar = QStringList{QStringLiteral("DONEM_REF"), QStringLiteral("SICIL_REF"), QStringLiteral("BORDRO_TURU"),
                                QStringLiteral("ISYERI_REF")}
                    + m_tutarlar;
    }
    void Ekle(TDM &dm, int donem, int sicil, int tur, int isyeri, const QHash<QString, double> &t) const
    {
        QVariantList v = {donem, sicil, tur, isyeri};
        for (const QString &c : m_tutarlar)
            v << t.value(c);
        dm.KayitEkle(*dm.Puantaj, m_alanlar, v);
    }

private:
    QStringList m_tutarlar;
    QStringList m_alanlar;
};

} // namespace benchdb
