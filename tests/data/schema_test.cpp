#include "testdb.h"

#include "core/verror.h"
#include "data/catalogreader.h"
#include "data/sqlitedialect.h"

#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <sqlite3.h>
#include <thread>

using namespace vemotest;

namespace {

class SchemaCatalog : public DbTest
{
protected:
    // Returns a new reader by value on each call. Tests call it again after changing the schema
    // rather than keeping one reader.
    CatalogReader catalog() { return CatalogReader(*dm); }
    // The collation the backend names for the program's Turkish text columns.
    QString turkishCollation() const { return isPg() ? QStringLiteral("tr_ci") : QStringLiteral("TRCI"); }
};

TEST_P(SchemaCatalog, TablesHaveTheirColumnsInOrderWithTypeAndNullability)
{
    const schema::Schema &s = schema::definition();
    // The count is pinned, so a table added to the definition must also be counted here. Only the
    // live names are sorted before the comparison, so the definition must list its tables in
    // sorted order for the equality to hold.
    ASSERT_EQ(s.tables.size(), 13);
    QStringList defined;
    for (const schema::Table &t : s.tables)
        defined << t.name;
    QStringList live = catalog().tableNames();
    live.sort();
    EXPECT_EQ(live, defined);
    for (const schema::Table &t : s.tables) {
        const QList<CatalogColumn> columns = catalog().columns(t.name);
        // Columns are compared by position, the i-th live column against the i-th defined one, so
        // definition order must equal the physical column order.
        ASSERT_EQ(columns.size(), t.columns.size()) << t.name.toStdString();
        for (int i = 0; i < columns.size(); ++i) {
            const CatalogColumn &live = columns[i];
            const schema::Column &c = t.columns[i];
            const std::string where = (t.name + QLatin1Char('.') + live.name).toStdString();
            EXPECT_EQ(live.name, c.name) << t.name.toStdString();
            EXPECT_EQ(live.nullable, c.nullable) << where;
            // The live type is an optional, so the defined type is wrapped to compare. The
            // backend's own type name is added to the message to show what failed to map.
            EXPECT_EQ(live.type, std::optional(c.type)) << where << " " << live.typeName.toStdString();
            // Length is compared only for Text columns; Memo and numeric columns are not checked
            // for it.
            if (c.type == schema::ColType::Text) {
                EXPECT_EQ(live.length, c.length) << where;
            }
            // Text and Memo columns must carry the backend's Turkish collation; every other column
            // must report an empty collation.
            const bool turkish = c.type == schema::ColType::Text || c.type == schema::ColType::Memo;
            EXPECT_EQ(live.collation, turkish ? turkishCollation() : QString()) << where;
        }
    }
}

TEST_P(SchemaCatalog, KeysAndIndexesAreTheDefinedOnes)
{
    const schema::Schema &s = schema::definition();
    const CatalogReader reader = catalog();
    QList<schema::PrimaryKey> pks = reader.primaryKeys();
    // Counts are asserted equal first and keys are then matched by name, not by position, so a key
    // that exists only in the catalog shows up as a count mismatch.
    ASSERT_EQ(pks.size(), s.primaryKeys.size());
    for (const schema::PrimaryKey &pk : s.primaryKeys) {
        const auto it = std::find_if(pks.cbegin(), pks.cend(), [&](const auto &l) { return l.name == pk.name; });
        ASSERT_NE(it, pks.cend()) << pk.name.toStdString();
        EXPECT_EQ(it->table, pk.table);
        EXPECT_EQ(it->column, pk.column);
    }
    const QList<schema::ForeignKey> fks = reader.foreignKeys();
    // The definition's own foreign key count is pinned separately from the live comparison, so any
    // change to the definition's foreign keys must also be recorded here.
    EXPECT_EQ(s.foreignKeys.size(), 27);
    ASSERT_EQ(fks.size(), s.foreignKeys.size());
    for (const schema::ForeignKey &fk : s.foreignKeys) {
        const auto it = std::find_if(fks.cbegin(), fks.cend(), [&](const auto &l) { return l.name == fk.name; });
        ASSERT_NE(it, fks.cend()) << fk.name.toStdString();
        // std::tie compares table, column and referenced table as one tuple, so a single message
        // covers all three.
        EXPECT_EQ(std::tie(it->table, it->column, it->refTable), std::tie(fk.table, fk.column, fk.refTable))
            << fk.name.toStdString();
    }
    const QList<schema::Index> indexes = reader.indexes();
    // Each defined index must exist by name, with the same table, the same column list in the same
    // order, and the same uniqueness.
    for (const schema::Index &ix : s.indexes) {
        const auto it = std::find_if(indexes.cbegin(), indexes.cend(), [&](const auto &l) { return l.name == ix.name; });
        ASSERT_NE(it, indexes.cend()) << ix.name.toStdString();
        EXPECT_EQ(it->table, ix.table);
        EXPECT_EQ(it->columns, ix.columns) << ix.name.toStdString();
        EXPECT_EQ(it->unique, ix.unique) << ix.name.toStdString();
    }
    // The folded-text search indexes are PostgreSQL's own.
    EXPECT_EQ(indexes.size(), s.indexes.size() + (isPg() ? s.searchIndexes.size() : 0));
    // The two made-up names check that the lookups can also answer false, not only true.
    EXPECT_TRUE(reader.viewExists(s.viewName));
    EXPECT_TRUE(reader.functionExists(s.functionName));
    EXPECT_FALSE(reader.viewExists(QStringLiteral("VW_YOK")));
    EXPECT_FALSE(reader.functionExists(QStringLiteral("FN_YOK")));
}

TEST_P(SchemaCatalog, DefaultsAreOnTheirColumns)
{
    const schema::Schema &s = schema::definition();
    for (const schema::Default &d : s.defaults) {
        const QList<CatalogColumn> columns = catalog().columns(d.table);
        const auto it = std::find_if(columns.cbegin(), columns.cend(), [&](const auto &c) { return c.name == d.column; });
        ASSERT_NE(it, columns.cend()) << d.name.toStdString();
        // The default is compared as catalog text; for example, a default of 0 reads back as the
        // string "0".
        EXPECT_EQ(it->defaultValue, d.value) << d.name.toStdString();
        // PostgreSQL keeps defaults on the column without a name
        EXPECT_EQ(it->defaultName, isPg() ? QString() : d.name);
    }
}

TEST_P(SchemaCatalog, AnAddedColumnIsDeclaredAsItsTableDefinesIt)
{
    // The columns an upgrade adds get the Turkish collation and their defaults like the created ones.
    const schema::Schema &s = schema::definition();
    const schema::Table &sicil = *s.table(u"TBL_SICIL");
    // A row is inserted before the drops, so re-adding the NOT NULL column has an existing row to
    // fill.
    dm->RunSQL(QStringLiteral("insert into TBL_SICIL (KOD, BORDRO_TURU, ADI, SOYADI, EMEKLI_MI) values ('1', 1, 'A', 'B', 1)"));
    for (const char *name : {"TEL3", "EMEKLI_MI"}) {
        SCOPED_TRACE(name);
        const schema::Column &defined = *sicil.column(QString::fromLatin1(name));
        // Each column is dropped and added back with the dialect's own statement. The add appends
        // it at the end of the table, which is why the last catalog column is taken as the added
        // one.
        dm->RunSQL(QStringLiteral("ALTER TABLE TBL_SICIL DROP COLUMN ") + defined.name);
        EXPECT_FALSE(catalog().hasColumn(sicil.name, defined.name));
        dm->RunSQL(dm->dialect().addColumnStatement(s, sicil, defined));
        const CatalogColumn added = catalog().columns(sicil.name).constLast();
        EXPECT_EQ(added.name, defined.name);
        EXPECT_EQ(added.type, std::optional(defined.type));
        EXPECT_EQ(added.nullable, defined.nullable);
    }
    const QList<CatalogColumn> columns = catalog().columns(sicil.name);
    // After the loop TEL3 and then EMEKLI_MI are the last two columns, so TEL3 sits at size minus
    // 2 and EMEKLI_MI is last.
    const CatalogColumn &tel3 = columns[columns.size() - 2];
    EXPECT_EQ(tel3.length, 50);
    EXPECT_EQ(tel3.collation, turkishCollation());
    EXPECT_EQ(columns.constLast().defaultValue, QStringLiteral("0"));
    // The row that was there gets the default of the NOT NULL column.
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select EMEKLI_MI from TBL_SICIL")), QVariant(0));
}

TEST_P(SchemaCatalog, AMissingTableOrColumnIsReportedMissing)
{
    // Lookups ignore letter case: the lower-case names tbl_sicil and kz_sabit15 find the
    // upper-case table and column.
    EXPECT_TRUE(catalog().hasTable(QStringLiteral("tbl_sicil")));
    EXPECT_FALSE(catalog().hasTable(QStringLiteral("TBL_YOK")));
    EXPECT_TRUE(catalog().columns(QStringLiteral("TBL_YOK")).isEmpty());
    EXPECT_TRUE(catalog().hasColumn(QStringLiteral("TBL_SICIL"), QStringLiteral("kz_sabit15")));
    EXPECT_FALSE(catalog().hasColumn(QStringLiteral("TBL_SICIL"), QStringLiteral("YOK")));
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
    // Only the listed columns were given, so the checked columns get their values from the table
    // defaults. The condition is REF = 0 followed by the key, so key 7 gives REF = 07, which still
    // equals 7 as a number.
    auto q = dm->CreateQuery(*dm->Katsayi, QStringLiteral("REF = 0") + key.toString());
    EXPECT_EQ(q->Value(QStringLiteral("SSK_YEMEK_HESAPLAMA_TURU")).toInt(), 0);
    EXPECT_FALSE(q->IsNull(QStringLiteral("EMK_SGDP_ISCI_ORAN")));
    const QVariant user = dm->KayitEkle(*dm->Personel, {QStringLiteral("LOGIN_ID")}, {QStringLiteral("A")});
    // TIP was not given, so the default must supply 1.
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select TIP from TBL_PERSONEL where REF = 0") + user.toString()).toInt(), 1);
}

TEST_P(SchemaCatalog, ForeignKeysAreEnforced)
{
    // ISYERI_REF 999 is expected to match no workplace row, so the foreign key refuses the insert.
    // The count afterwards shows that no row was left behind.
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

// Runs the CLI binary with the given arguments and waits up to 120000 ms. It returns the exit code
// and both output streams, decoded as UTF-8.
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
    // These tests start from an empty database so that the tool builds the schema itself.
    bool withSchema() const override { return false; }
    // Points the tool at the same database the fixture made: a PostgreSQL connection string with
    // --pg, or the SQLite file path with --sqlite.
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
    // Thirteen tables is the same count the catalog test asserts for the definition.
    EXPECT_TRUE(first.out.contains(QStringLiteral("13 tablo"))) << first.out.toStdString();
    dm->Connect(db->info());
    EXPECT_TRUE(dm->SchemaExists());
    EXPECT_TRUE(dm->TableExists(QStringLiteral("TBL_YETKI")));
    // The view is checked by selecting from it: its column count must equal the definition's view
    // column count.
    EXPECT_EQ(dm->OpenSQL(QStringLiteral("select * from VW_PUANTAJ"))->Fields().size(),
              schema::definition().viewColumns.size());
    dm->Disconnect();
    const CliResult second = runCli(QStringList{QStringLiteral("init-db")} + target());
    // Exit code 1 with "boş değil" in the error output: the tool refuses a database that already
    // has tables.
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
    // A line that is not SQL is inserted at index 5, so five statements run before it fails. The
    // guard is never committed, and afterwards no table may remain, which shows the earlier
    // statements were undone.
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
    // Bad invocations exit with 2, while a target that cannot be used exits with 1.
    EXPECT_EQ(runCli({QStringLiteral("init-db")}).exitCode, 2);
    EXPECT_EQ(runCli({QStringLiteral("init-db"), QStringLiteral("--pg"), QStringLiteral("host=127.0.0.1")}).exitCode, 2);
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.db"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make a file that exists but is not a SQLite database, so opening it must
    // fail with a message.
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
    // The open transaction with an insert holds the write lock until the commit below.
    writer.StartTransaction();
    writer.KayitEkle(*writer.Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                     {QStringLiteral("A"), QStringLiteral("A"), 1});
    QString error;
    std::atomic<bool> insertRunning = false;
    // A lambda without captures converts to the plain function pointer sqlite3_trace_v2 takes. It
    // sets the flag and wakes the waiting thread, and returns 0 as the trace callback must.
    auto signalRunning = [](unsigned, void *flag, void *, void *) {
        auto *running = static_cast<std::atomic<bool> *>(flag);
        running->store(true);
        running->notify_all();
        return 0;
    };
    std::thread second([&] {
        try {
            TQonDM other; // its own connection, in its own thread
            other.Connect(db.info());
            // Tells the writer when the insert begins to run; its next step is the wait on the write lock.
            sqlite3_trace_v2(SqliteDialect::handle(other.AppConnection()), SQLITE_TRACE_STMT, signalRunning,
                             &insertRunning);
            other.RunSQL(QStringLiteral("insert into TBL_ISYERI (KOD, ADI, SSK_ISVEREN_ORAN) values ('B', 'B', 1)"));
        } catch (const VemoError &e) {
            error = e.message();
        }
        // Called again after the insert ends or throws, so the main thread is woken even if the
        // trace never fired, for example when Connect throws. Without it, wait(false) below could
        // block forever.
        signalRunning(0, &insertRunning, nullptr, nullptr);
    });
    // Blocks until the flag turns true. Committing only then means the second thread is already
    // waiting on the lock, so the test checks the wait rather than a lucky ordering.
    insertRunning.wait(false);
    writer.CommitTransaction();
    second.join();
    // No error and two rows: the second connection waited for the lock instead of failing on it.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(writer.RecordCountBySql(*writer.Isyeri, QString()), 2);
}

TEST(SqliteConnection, PragmasOfAPayrollDatabase)
{
    TestDb db(QStringLiteral("sqlite"));
    TQonDM dm;
    dm.Connect(db.info());
    // Each new connection must have foreign keys on, WAL journaling and the synchronous level
    // checked below.
    EXPECT_EQ(dm.ScalarSQL(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    EXPECT_EQ(dm.ScalarSQL(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(dm.ScalarSQL(QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
}

} // namespace
