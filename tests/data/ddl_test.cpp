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
    const QString dir = QDir::temp().filePath(QStringLiteral("vemo-ddl-actual"));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(file);
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(actual.toUtf8());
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
    for (const Case &c : {Case{"SQLITE", "sqlite.sql"}, Case{"PGSQL", "pgsql.sql"}}) {
        SCOPED_TRACE(c.serverType);
        const QString file = QString::fromLatin1(c.file);
        const QString actual = ddlText(*Dialect::create(QString::fromLatin1(c.serverType)));
        QFile golden(QStringLiteral(VEMO_FIXTURES_DIR "/ddl/") + file);
        const QString expected = golden.open(QIODevice::ReadOnly) ? QString::fromUtf8(golden.readAll()) : QString();
        if (actual == expected)
            continue;
        const QString path = keepActual(file, actual);
        ADD_FAILURE() << "DDL differs from " << golden.fileName().toStdString() << " at "
                      << firstDifference(expected, actual) << "\nactual text: " << path.toStdString();
    }
}

} // namespace
