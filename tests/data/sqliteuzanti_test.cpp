/*
 * Seeds a SQLite test database through the program's own TDM with five names that differ only in
 * Turkish letters, then opens the same file with a plain sqlite3 handle. The test shows that this
 * handle cannot even prepare a query on ADI until the extension at VEMO_TRCI_PATH is loaded. Once
 * it is loaded, counts, Turkish equality, LIKE, ordering, FN_DATE_STR, reindex and integrity
 * checks all work. SetUp writes the rows and disconnects TDM before the plain handle opens the
 * file. TearDown closes that handle before the TestDb is released.
 */
#include "testdb.h"

#include <QFile>
#include <sqlite3.h>

using namespace vemotest;

namespace {

// The program's SQLite database opened by a plain sqlite3 connection, as the sqlite3 tool or Python
// open it: without the extension the Turkish indexes stop it, with it it reads and checks.
class SqliteUzanti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDb>(QStringLiteral("sqlite"));
        TDM dm;
        dm.Connect(db->info());
        // The names mix dotless ı/I with dotted i/İ plus ş and Ç, so every later check depends on
        // Turkish case folding. All rows share KOD '1' and differ only in ADI.
        for (const char *ad : {"IŞIL", "ışık", "İsmail", "irmak", "Çağla"})
            dm.RunSQL(QStringLiteral("insert into TBL_SICIL (KOD, BORDRO_TURU, ADI, SOYADI, EMEKLI_MI) "
                                     "values ('1', 1, '%1', 'S', 0)").arg(QString::fromUtf8(ad)));
        dm.Disconnect();
        // Without SQLITE_OPEN_CREATE the open fails if the file does not exist, rather than
        // silently making an empty database.
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db->info().Database).constData(), &h, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
    }
    void TearDown() override
    {
        // The handle to the file is closed first, and the TestDb that owns the database is
        // released after it.
        sqlite3_close(h);
        db.reset();
    }
    // The first column of each row, or the error's text.
    QStringList sor(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        // A prepare failure comes back as one "HATA: " entry carrying sqlite3_errmsg, so an
        // unknown collation can be compared like any result.
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
            return {QStringLiteral("HATA: ") + QString::fromUtf8(sqlite3_errmsg(h))};
        QStringList r;
        // The loop ends on SQLITE_DONE or on any step error; an error here returns the rows read
        // so far with no marker.
        while (sqlite3_step(st) == SQLITE_ROW)
            r << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return r;
    }

    std::unique_ptr<TestDb> db;
    sqlite3 *h = nullptr;
};

TEST_F(SqliteUzanti, PlainConnectionReadsAndChecksOnceLoaded)
{
    // Even a plain equality fails at prepare time, because comparing ADI needs the TRCI collation
    // that this connection does not yet know.
    EXPECT_EQ(sor("select count(*) from TBL_SICIL where ADI = 'x'"),
              QStringList{QStringLiteral("HATA: no such collation sequence: TRCI")});

    // Extension loading is off by default on a new handle, so it is enabled before the load.
    ASSERT_EQ(sqlite3_enable_load_extension(h, 1), SQLITE_OK);
    char *hata = nullptr;
    // A null entry point lets SQLite derive the init function's name from the file name; hata
    // receives the loader's message on failure.
    ASSERT_EQ(sqlite3_load_extension(h, VEMO_TRCI_PATH, nullptr, &hata), SQLITE_OK) << (hata ? hata : "");
    EXPECT_EQ(sor("select count(*) from TBL_SICIL"), QStringList{QStringLiteral("5")});
    EXPECT_EQ(sor("pragma integrity_check"), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(sor("select ADI from TBL_SICIL where ADI = 'ışıl'"), QStringList{QStringLiteral("IŞIL")});
    // 'I%' matches IŞIL and ışık but neither irmak nor İsmail, giving 2.
    EXPECT_EQ(sor("select count(*) from TBL_SICIL where ADI like 'I%'"), QStringList{QStringLiteral("2")});
    // Ç sorts before ı/I, and those before i/İ, with case ignored within a letter: ışık precedes
    // IŞIL because k < l after the equal "ışı", and irmak precedes İsmail because r < s.
    EXPECT_EQ(sor("select ADI from TBL_SICIL order by ADI"),
              (QStringList{QStringLiteral("Çağla"), QStringLiteral("ışık"), QStringLiteral("IŞIL"),
                           QStringLiteral("irmak"), QStringLiteral("İsmail")}));
    EXPECT_EQ(sor("select FN_DATE_STR('2024-03-01T00:00:00', 'M')"), QStringList{QStringLiteral("2024 / 03")});
    // a repair of an index goes through as well
    EXPECT_EQ(sor("reindex IDX_SICIL__ADI"), QStringList{});
    EXPECT_EQ(sor("pragma integrity_check"), QStringList{QStringLiteral("ok")});
}

} // namespace
