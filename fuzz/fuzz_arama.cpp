// The list search over any typed text on SQLite: the condition built from it always runs.
#include "core/verror.h"
#include "data/listesorgusu.h"
#include "data/qondm.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Function-local statics make the setup run once per process. Their order matters: the application
// first, then the temporary folder, then the connection whose file lies inside that folder.
TQonDM &db()
{
    static int argc = 1;
    static char name[] = "fuzz_arama";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    static std::unique_ptr<TQonDM> dm = [] {
        auto d = std::make_unique<TQonDM>();
        DBConnectionInfo info;
        info.Database = dir.filePath(QStringLiteral("arama.db"));
        d->Connect(info);
        d->RunSQL(QStringLiteral("CREATE TABLE T (REF INTEGER PRIMARY KEY, ADI TEXT, SOYADI TEXT)"));
        // The rows hold dotted and dotless capitals, brackets, the percent and underscore
        // wildcards, a quote and a backslash, so escaping and case folding all meet real data.
        d->RunSQL(QStringLiteral("INSERT INTO T VALUES (1, 'İSTANBUL', 'Işık'), (2, 'Depo [A] Blok', '100%'), "
                                 "(3, 'O''Neil', 'a_b\\c')"));
        return d;
    }();
    return *dm;
}

} // namespace

// For each input, the condition built from the text must run as SQL. Any VemoError from the count
// query aborts, so the fuzzer reports it as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TQonDM &dm = db();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString cond = listesorgusu::AramaKosulu(
        text, {QStringLiteral("ADI"), QStringLiteral("SOYADI")}, [&](const QString &x) { return dm.SearchExpr(x); },
        [&](const QString &p) { return dm.QuotedSearchStr(p); });
    // An empty condition means the search adds no filter, so there is no query to run.
    if (cond.isEmpty())
        return 0;
    try {
        dm.ScalarSQL(QStringLiteral("select count(*) from T where ") + cond);
    } catch (const VemoError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        std::abort();
    }
    return 0;
}
