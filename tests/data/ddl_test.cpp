/*
 * Checks that each SQL backend's dialect turns the one schema definition into the expected
 * statements, with no database involved. The golden test joins every schema statement into one
 * text per backend and compares it with a checked-in fixture file. On a mismatch it saves the
 * produced text to a temporary folder and reports the first line that differs. The add-column test
 * pins the exact ALTER TABLE text for chosen columns on both backends. The last test checks that
 * every column the post-upgrade step adds is a column of the definition.
 */
#include "data/dialect.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>

// The DDL each backend builds for the schema, checked against checked-in text; no server needed.

namespace {

QString ddlText(const Dialect &d)
{
    // Statements are joined with a semicolon and a blank line, and the text ends with a single
    // semicolon and newline, so the result has to match the fixture file byte for byte.
    return d.schemaStatements(schema::definition(), true).join(QStringLiteral(";\n\n")) + QStringLiteral(";\n");
}

// "line N" and the two lines where the texts part.
std::string firstDifference(const QString &expected, const QString &actual)
{
    const QStringList e = expected.split(QLatin1Char('\n'));
    const QStringList a = actual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QString el = e.value(i, QStringLiteral("<end>"));
        const QString al = a.value(i, QStringLiteral("<end>"));
        if (el != al)
            return QStringLiteral("line %1\n  expected: %2\n  actual:   %3").arg(i + 1).arg(el, al).toStdString();
    }
    return "no line differs (line ends?)";
}

// The actual text goes beside the temporary files, to diff with or to adopt as the new golden text;
// VEMO_PRINT_DDL=1 prints it whole as well.
QString keepActual(const QString &file, const QString &actual)
{
    // The folder under the system temp directory is created on every call; mkpath also succeeds
    // when it already exists. A failed open is not reported, and the path is returned either way.
    const QString dir = QDir::temp().filePath(QStringLiteral("vemo-ddl-actual"));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(file);
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(actual.toUtf8());
    // Only whether the variable is set is checked, so any value, even an empty one, turns printing
    // on.
    if (qEnvironmentVariableIsSet("VEMO_PRINT_DDL"))
        std::printf("---- %s\n%s\n----\n", qPrintable(file), actual.toUtf8().constData());
    return path;
}

TEST(GoldenDdl, EachBackendBuildsTheCheckedInSchemaText)
{
    struct Case
    {
        const char *serverType;
        const char *file;
    };
    // Both backends run in one test. SCOPED_TRACE tags each failure with the server type, and
    // ADD_FAILURE, unlike an assertion, lets the second backend still run after the first one
    // fails.
    for (const Case &c : {Case{"SQLITE", "sqlite.sql"}, Case{"PGSQL", "pgsql.sql"}}) {
        SCOPED_TRACE(c.serverType);
        const QString file = QString::fromLatin1(c.file);
        const QString actual = ddlText(*Dialect::create(QString::fromLatin1(c.serverType)));
        QFile golden(QStringLiteral(VEMO_FIXTURES_DIR "/ddl/") + file);
        // A missing or unreadable golden file becomes an empty expected text. The test then fails
        // but still writes the actual text, which can be adopted as the first golden file.
        const QString expected = golden.open(QIODevice::ReadOnly) ? QString::fromUtf8(golden.readAll()) : QString();
        if (actual == expected)
            continue;
        const QString path = keepActual(file, actual);
        ADD_FAILURE() << "DDL differs from " << golden.fileName().toStdString() << " at "
                      << firstDifference(expected, actual) << "\nactual text: " << path.toStdString();
    }
}

TEST(AddColumnDdl, EachBackendDeclaresTheColumnAsItsTableDefinesIt)
{
    struct Case
    {
        const char *serverType;
        const char *table;
        const char *column;
        const char *expected;
    };
    // Each pair shows how one definition differs by backend: the collation name, the float type,
    // and whether the default carries a named constraint. Only the SQLite texts name one, built as
    // DF_, the table name without TBL_, two underscores and the column, so TBL_SICIL and EMEKLI_MI
    // give DF_SICIL__EMEKLI_MI.
    const Case cases[] = {
        // text gets the Turkish collation
        {"SQLITE", "TBL_SICIL", "TEL3", "ALTER TABLE TBL_SICIL ADD COLUMN TEL3 NVARCHAR(50) COLLATE TRCI NULL"},
        {"PGSQL", "TBL_SICIL", "TEL3", "ALTER TABLE TBL_SICIL ADD COLUMN TEL3 VARCHAR(50) COLLATE tr_ci NULL"},
        {"SQLITE", "TBL_SICIL", "ACIKLAMA", "ALTER TABLE TBL_SICIL ADD COLUMN ACIKLAMA TEXT COLLATE TRCI NULL"},
        {"PGSQL", "TBL_SICIL", "ACIKLAMA", "ALTER TABLE TBL_SICIL ADD COLUMN ACIKLAMA TEXT COLLATE tr_ci NULL"},
        // the backend's float
        {"SQLITE", "TBL_SICIL", "KZ_SABIT11", "ALTER TABLE TBL_SICIL ADD COLUMN KZ_SABIT11 FLOAT NULL"},
        {"PGSQL", "TBL_SICIL", "KZ_SABIT11", "ALTER TABLE TBL_SICIL ADD COLUMN KZ_SABIT11 DOUBLE PRECISION NULL"},
        // NOT NULL with the default that fills the rows already there
        {"SQLITE", "TBL_SICIL", "EMEKLI_MI",
         "ALTER TABLE TBL_SICIL ADD COLUMN EMEKLI_MI INTEGER NOT NULL CONSTRAINT DF_SICIL__EMEKLI_MI DEFAULT 0"},
        {"PGSQL", "TBL_SICIL", "EMEKLI_MI", "ALTER TABLE TBL_SICIL ADD COLUMN EMEKLI_MI INTEGER NOT NULL DEFAULT 0"},
        // nullable with a default
        {"SQLITE", "TBL_PUANTAJ", "V_IND_TUTAR",
         "ALTER TABLE TBL_PUANTAJ ADD COLUMN V_IND_TUTAR FLOAT NULL CONSTRAINT DF_PUANTAJ__V_IND_TUTAR DEFAULT 0"},
        {"PGSQL", "TBL_PUANTAJ", "V_IND_TUTAR",
         "ALTER TABLE TBL_PUANTAJ ADD COLUMN V_IND_TUTAR DOUBLE PRECISION NULL DEFAULT 0"},
        // NOT NULL without a default has nothing to give existing rows: added nullable, the data fixes fill it
        {"SQLITE", "TBL_PUANTAJ", "BORDRO_TURU", "ALTER TABLE TBL_PUANTAJ ADD COLUMN BORDRO_TURU INTEGER NULL"},
        {"PGSQL", "TBL_PUANTAJ", "KZ_TOPLAM12", "ALTER TABLE TBL_PUANTAJ ADD COLUMN KZ_TOPLAM12 DOUBLE PRECISION NULL"},
    };
    const schema::Schema &s = schema::definition();
    for (const Case &c : cases) {
        // Precondition: every table and column a case names must exist in the definition, because
        // both lookups are dereferenced without a check.
        const schema::Table &t = *s.table(QString::fromLatin1(c.table));
        const schema::Column &column = *t.column(QString::fromLatin1(c.column));
        EXPECT_EQ(Dialect::create(QString::fromLatin1(c.serverType))->addColumnStatement(s, t, column).toStdString(),
                  c.expected);
    }
}

TEST(PostUpgrade, EveryAddedColumnIsOneOfTheDefinition)
{
    const schema::Schema &s = schema::definition();
    // The table is tested for null before its column lookup, so an unknown table fails the
    // expectation instead of dereferencing null. The message names the pair as TABLE.COLUMN.
    for (const schema::ColumnAddition &a : schema::postUpgradeStatements().columnAdditions) {
        const schema::Table *t = s.table(a.table);
        EXPECT_TRUE(t && t->column(a.column)) << (a.table + QLatin1Char('.') + a.column).toStdString();
    }
}

} // namespace
