#include "testdb.h"

#include "core/verror.h"
#include "data/sqlitedialect.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <thread>

using namespace vemotest;

namespace {

// What the live database says about one table's columns: name, nullability, in order.
struct LiveColumn
{
    QString name;
    bool nullable;
};

class SchemaCatalog : public DbTest
{
protected:
    QList<LiveColumn> columns(const QString &table)
    {
        QList<LiveColumn> r;
        const QString sql =
            isPg() ? QStringLiteral("select upper(column_name), is_nullable = 'YES' from information_schema.columns "
                                    "where table_schema = current_schema() and upper(table_name) = '%1' "
                                    "order by ordinal_position")
                         .arg(table)
                   : QStringLiteral("select name, \"notnull\" = 0 from pragma_table_info('%1') order by cid").arg(table);
        auto q = dm->OpenSQL(sql);
        for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
            r.append({q->Value(0).toString(), q->Value(1).toBool()});
        return r;
    }
    QStringList constraintNames()
    {
        QStringList r;
        if (isPg()) {
            auto q = dm->OpenSQL(QStringLiteral("select upper(conname) from pg_constraint c join pg_namespace n on "
                                                "n.oid = c.connamespace where n.nspname = current_schema() "
                                                "union select upper(indexname) from pg_indexes "
                                                "where schemaname = current_schema()"));
            for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
                r << q->Value(0).toString();
            return r;
        }
        auto q = dm->OpenSQL(QStringLiteral("select type, name, sql from sqlite_master"));
        static const QRegularExpression re(QStringLiteral(R"(CONSTRAINT (\w+))"));
        for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next()) {
            if (q->Value(0).toString() == u"index")
                r << q->Value(1).toString();
            auto it = re.globalMatch(q->Value(2).toString());
            while (it.hasNext())
                r << it.next().captured(1);
        }
        return r;
    }
};

TEST_P(SchemaCatalog, TablesHaveTheirColumnsInOrderWithNullability)
{
    const schema::Schema &s = schema::definition();
    ASSERT_EQ(s.tables.size(), 13);
    for (const schema::Table &t : s.tables) {
        const QList<LiveColumn> live = columns(t.name);
        ASSERT_EQ(live.size(), t.columns.size()) << t.name.toStdString();
        for (int i = 0; i < live.size(); ++i) {
            EXPECT_EQ(live[i].name, t.columns[i].name) << t.name.toStdString();
            EXPECT_EQ(live[i].nullable, t.columns[i].nullable) << (t.name + QLatin1Char('.') + live[i].name).toStdString();
        }
    }
}

TEST_P(SchemaCatalog, EveryNamedObjectExists)
{
    const QStringList live = constraintNames();
    const schema::Schema &s = schema::definition();
    QStringList expected;
    for (const schema::Index &i : s.indexes)
        expected << i.name;
    for (const schema::PrimaryKey &p : s.primaryKeys)
        expected << p.name;
    for (const schema::ForeignKey &f : s.foreignKeys)
        expected << f.name;
    if (!isPg()) // PostgreSQL keeps defaults on the column without a name
        for (const schema::Default &d : s.defaults)
            expected << d.name;
    for (const QString &name : expected)
        EXPECT_TRUE(live.contains(name)) << name.toStdString();
    EXPECT_EQ(s.foreignKeys.size(), 27);
}

TEST_P(SchemaCatalog, DefaultsApplyOnInsert)
{
    const QVariant key = dm->KayitEkle(*dm->Katsayi, {QStringLiteral("TARIH"), QStringLiteral("ACIKLAMA"),
                                                      QStringLiteral("DAMGA_V_ORAN"), QStringLiteral("GELIR_V_MATRAH1"),
                                                      QStringLiteral("GELIR_V_ORAN1"), QStringLiteral("GELIR_V_MATRAH2"),
                                                      QStringLiteral("GELIR_V_ORAN2"), QStringLiteral("GELIR_V_MATRAH3"),
                                                      QStringLiteral("GELIR_V_ORAN3"), QStringLiteral("GELIR_V_MATRAH4"),
                                                      QStringLiteral("GELIR_V_ORAN4"), QStringLiteral("GELIR_V_MATRAH5"),
                                                      QStringLiteral("GELIR_V_ORAN5")},
                                       {QDateTime(QDate(2024, 1, 1), QTime()), QStringLiteral("2024"), 0.759, 1, 15, 2,
                                        20, 3, 27, 4, 35, 5, 40});
    auto q = dm->CreateQuery(*dm->Katsayi, QStringLiteral("REF = 0") + key.toString());
    EXPECT_EQ(q->Value(QStringLiteral("SSK_YEMEK_HESAPLAMA_TURU")).toInt(), 0);
    EXPECT_FALSE(q->IsNull(QStringLiteral("EMK_SGDP_ISCI_ORAN")));
    const QVariant user = dm->KayitEkle(*dm->Personel, {QStringLiteral("LOGIN_ID")}, {QStringLiteral("A")});
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select TIP from TBL_PERSONEL where REF = 0") + user.toString()).toInt(), 1);
}

TEST_P(SchemaCatalog, ForeignKeysAreEnforced)
{
    EXPECT_THROW(dm->KayitEkle(*dm->Sicil,
                               {QStringLiteral("KOD"), QStringLiteral("BORDRO_TURU"), QStringLiteral("ADI"),
                                QStringLiteral("SOYADI"), QStringLiteral("ISYERI_REF")},
                               {QStringLiteral("1"), 1, QStringLiteral("A"), QStringLiteral("B"), 999}),
                 VemoError);
    EXPECT_EQ(dm->RecordCountBySql(*dm->Sicil, QString()), 0);
}

VEMO_DB_SUITE(SchemaCatalog);

// ---------------------------------------------------------------- vemo-cli init-db

struct CliResult
{
    int exitCode;
    QString out;
    QString err;
};

CliResult runCli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(VEMO_CLI_PATH), args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

class InitDb : public DbTest
{
protected:
    bool withSchema() const override { return false; }
    QStringList target() const
    {
        return isPg() ? QStringList{QStringLiteral("--pg"), pgConnString(db->info().Database)}
                      : QStringList{QStringLiteral("--sqlite"), db->info().Database};
    }
};

TEST_P(InitDb, BuildsTheWholeSchemaOnceAndRefusesASecondTime)
{
    dm->Disconnect(); // the tool works on its own connection
    const CliResult first = runCli(QStringList{QStringLiteral("init-db")} + target());
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("13 tablo"))) << first.out.toStdString();
    dm->Connect(db->info());
    EXPECT_TRUE(dm->SchemaExists());
    EXPECT_TRUE(dm->TableExists(QStringLiteral("TBL_YETKI")));
    EXPECT_EQ(dm->OpenSQL(QStringLiteral("select * from VW_PUANTAJ"))->Fields().size(),
              schema::definition().viewColumns.size());
    dm->Disconnect();
    const CliResult second = runCli(QStringList{QStringLiteral("init-db")} + target());
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.err.contains(QStringLiteral("boş değil"))) << second.err.toStdString();
}

TEST_P(InitDb, FailureLeavesNoHalfBuiltSchema)
{
    // A table of another application in the way: refused, nothing created.
    dm->RunSQL(QStringLiteral("create table TBL_BASKA (A integer)"));
    dm->Disconnect();
    const CliResult r = runCli(QStringList{QStringLiteral("init-db")} + target());
    EXPECT_EQ(r.exitCode, 1);
    dm->Connect(db->info());
    EXPECT_FALSE(dm->TableExists(QStringLiteral("TBL_APPLOG")));
    // A failing statement in the middle rolls every earlier one back.
    dm->RunSQL(QStringLiteral("drop table TBL_BASKA"));
    QStringList statements = dm->dialect().schemaStatements(schema::definition(), true);
    statements.insert(5, QStringLiteral("this is not sql"));
    EXPECT_THROW(
        {
            TTransactionGuard tr(*dm);
            for (const QString &s : statements)
                dm->RunSQL(s);
            tr.Commit();
        },
        VemoError);
    EXPECT_TRUE(dm->dialect().tableNames(dm->AppConnection()).isEmpty());
}

VEMO_DB_SUITE(InitDb);

TEST(InitDbArguments, BadUsageAndUnreadableFile)
{
    EXPECT_EQ(runCli({QStringLiteral("init-db")}).exitCode, 2);
    EXPECT_EQ(runCli({QStringLiteral("init-db"), QStringLiteral("--pg"), QStringLiteral("host=127.0.0.1")}).exitCode, 2);
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.db"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    const CliResult r = runCli({QStringLiteral("init-db"), QStringLiteral("--sqlite"), junk});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.err.isEmpty());
    EXPECT_TRUE(QFile::exists(junk)); // someone else's file is never removed
}

// ---------------------------------------------------------------- SQLite concurrency

TEST(SqliteConcurrency, ASecondConnectionWaitsForTheWriterInsteadOfFailing)
{
    TestDb db(QStringLiteral("sqlite"));
    TDM writer;
    writer.Connect(db.info());
    writer.StartTransaction();
    writer.KayitEkle(*writer.Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                     {QStringLiteral("A"), QStringLiteral("A"), 1});
    QString error;
    std::thread second([&] {
        try {
            TQonDM other; // its own connection, in its own thread
            other.Connect(db.info());
            other.RunSQL(QStringLiteral("insert into TBL_ISYERI (KOD, ADI, SSK_ISVEREN_ORAN) values ('B', 'B', 1)"));
        } catch (const VemoError &e) {
            error = e.message();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    writer.CommitTransaction();
    second.join();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(writer.RecordCountBySql(*writer.Isyeri, QString()), 2);
}

TEST(SqliteConnection, PragmasOfAPayrollDatabase)
{
    TestDb db(QStringLiteral("sqlite"));
    TQonDM dm;
    dm.Connect(db.info());
    EXPECT_EQ(dm.ScalarSQL(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    EXPECT_EQ(dm.ScalarSQL(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(dm.ScalarSQL(QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
    EXPECT_GT(dm.ScalarSQL(QStringLiteral("PRAGMA busy_timeout")).toInt(), 0);
}

} // namespace
