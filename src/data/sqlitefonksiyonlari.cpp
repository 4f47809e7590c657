/*
 * Registers on one SQLite handle a Turkish case-insensitive collation and three scalar functions.
 * Each callback turns its arguments from UTF-8 into QString, hands the work to the Turkish text
 * helpers and gives the result back to SQLite. The LIKE callback compiles its pattern only once
 * and caches it in SQLite's per-statement auxiliary data slot 0.
 */
#include "sqlitefonksiyonlari.h"
#include "turkishlike.h"

#include "core/fndatestr.h"
#include "core/turkishcase.h"

#include <QDateTime>

// Built into the program, and once more into the loadable extension, where SQLite's routines come
// through the table the loading connection hands over.
#ifdef VEMO_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

namespace {

QString textArg(sqlite3_value *v)
{
    // A NULL value yields a null QString. The byte count is read after the text, so it measures
    // the UTF-8 form SQLite has just produced.
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// SQLite passes byte lengths with strings that need not end in NUL, so the lengths are forwarded
// as they are.
int trciCompare(void *, int alen, const void *a, int blen, const void *b)
{
    return trtext::compareCIUtf8(static_cast<const char *>(a), alen, static_cast<const char *>(b), blen);
}

// SQLite calls this when it drops the pattern that likeFunc cached in slot 0.
void deletePattern(void *p) { delete static_cast<TurkishLikePattern *>(p); }

// like(pattern, text [, escape]): the LIKE operator of every connection.
void likeFunc(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // A NULL pattern or a NULL text gives NULL, not a failed match.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Slot 0 keeps the pattern compiled on an earlier row of the same statement only while
    // argument 0 stays constant. Otherwise it is null, and the pattern is built again.
    auto *pattern = static_cast<TurkishLikePattern *>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        QChar escape;
        if (argc == 3) {
            const QString e = textArg(argv[2]);
            // An empty or multi-character escape string is rejected before any pattern is built.
            if (e.size() != 1)
                return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            escape = e[0];
        }
        pattern = new TurkishLikePattern(textArg(argv[0]), escape);
        sqlite3_set_auxdata(ctx, 0, pattern, deletePattern);
        // The pointer is read again instead of using `pattern`, because SQLite may delete the
        // object inside sqlite3_set_auxdata.
        pattern = static_cast<TurkishLikePattern *>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) // SQLite may drop the aux data at once; then match with a local copy
            return sqlite3_result_int(ctx, TurkishLikePattern(textArg(argv[0]), escape).matches(textArg(argv[1])));
    }
    sqlite3_result_int(ctx, pattern->matches(textArg(argv[1])) ? 1 : 0);
}

void fnDateStrFunc(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString raw = textArg(argv[0]);
    // A full ISO date-time is tried first. Failing that, only the first ten characters are read as
    // a date, so "yyyy-MM-dd" followed by any other text still gives that day.
    QDate d = QDateTime::fromString(raw, Qt::ISODate).date();
    if (!d.isValid())
        d = QDate::fromString(raw.left(10), Qt::ISODate);
    // Text that holds no date at all gives NULL.
    if (!d.isValid())
        return sqlite3_result_null(ctx);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because `r` is freed when the function
    // returns.
    const QByteArray r = FnDateStr(d, textArg(argv[1]), QDate::currentDate()).toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

void trFoldFunc(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Upper-cases first, then folds dotted İ into I. If the upper-casing maps i to İ and ı to I,
    // then "ılık" and "ilik" both give "ILIK".
    const QByteArray r = AnsiUpperCaseTr(textArg(argv[0])).replace(u'İ', u'I').toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

} // namespace

void SqliteFonksiyonlariniKaydet(sqlite3 *h)
{
    // Deterministic functions can be used in index expressions and in constant folding.
    // FN_DATE_STR is registered without the flag.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // No user data and no destroy callback are needed, because the comparison depends only on its
    // arguments.
    sqlite3_create_collation_v2(h, "TRCI", SQLITE_UTF8, nullptr, trciCompare, nullptr);
    // The 2- and 3-argument forms replace the LIKE operator on this connection, without and with
    // ESCAPE.
    sqlite3_create_function_v2(h, "like", 2, flags, nullptr, likeFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "like", 3, flags, nullptr, likeFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "tr_fold", 1, flags, nullptr, trFoldFunc, nullptr, nullptr, nullptr);
    // Not deterministic: the age depends on today's date.
    sqlite3_create_function_v2(h, "FN_DATE_STR", 2, SQLITE_UTF8, nullptr, fnDateStrFunc, nullptr, nullptr, nullptr);
}
