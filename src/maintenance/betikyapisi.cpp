/*
 * Reads the structure a schema script creates by running it somewhere disposable and reading the
 * resulting catalogue. Oku splits the script into batches and chooses a path by the target's
 * server type. SQLite runs the batches on a new in-memory connection. Any other server type runs
 * them in a fresh schema inside a transaction on the target's own connection, after a scan of each
 * statement's first word has refused transaction and session commands. Both paths return
 * TYapiModeli::Katalogdan's result, and the server path rolls back whether the read succeeds or
 * fails.
 */
#include "betikyapisi.h"
#include "gobloklari.h"

#include "core/verror.h"
#include "data/qondm.h"
#include "data/sqlitedialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {

// Every script error message carries the same prefix.
VemoError betikHatasi(const QString &mesaj) { return VemoError(QStringLiteral("Betik çalıştırılamadı: ") + mesaj); }

// The first word of every statement of a batch, outside texts, quoted names, dollar-quoted bodies and
// comments, upper-cased.
QStringList ilkKelimeler(const QString &b)
{
    // Example: "  create table t(x int); COMMIT" yields CREATE and then COMMIT; the leading spaces
    // and "table t(x int)" add nothing.
    QStringList r;
    QString kelime;
    // basta is true only at the start of a statement, so only the first word is collected; bitir
    // records that word and clears basta.
    bool basta = true;
    auto bitir = [&] {
        if (!kelime.isEmpty())
            r << kelime.toUpper();
        kelime.clear();
        basta = false;
    };
    for (qsizetype i = 0; i < b.size(); ++i) {
        const QChar c = b[i];
        if (c == u';') {
            bitir();
            // A semicolon closes the statement, so the next letters start a new first word.
            basta = true;
        } else if (c == u'\'' || c == u'"') {
            bitir();
            // A quote ends any word and skips to the next quote of the same kind; an unclosed
            // quote ends the scan at the end of the text.
            const qsizetype son = b.indexOf(c, i + 1);
            i = son < 0 ? b.size() : son;
        } else if (c == u'-' && b.mid(i, 2) == QLatin1String("--")) {
            // A line comment moves i to its newline, which the next pass treats as an ordinary
            // character.
            const qsizetype son = b.indexOf(u'\n', i);
            i = son < 0 ? b.size() : son;
        } else if (c == u'/' && b.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype son = b.indexOf(QLatin1String("*/"), i + 2);
            i = son < 0 ? b.size() : son + 1;
        } else if (c == u'$') {
            bitir();
            // The tag runs from this '$' to the next one, as in "$$" or "$body$". The body is
            // skipped up to the same tag, leaving i on the tag's last '$'. With no second '$',
            // scanning stops.
            const qsizetype etiketSonu = b.indexOf(u'$', i + 1);
            if (etiketSonu < 0)
                break;
            const QString etiket = b.mid(i, etiketSonu - i + 1);
            const qsizetype son = b.indexOf(etiket, etiketSonu + 1);
            i = son < 0 ? b.size() : son + etiket.size() - 1;
        } else if (basta && (c.isLetter() || c == u'_')) {
            kelime += c;
        } else if (!kelime.isEmpty()) {
            bitir();
        }
    }
    // Records a word that runs to the end of the text.
    bitir();
    return r;
}

// A statement that ends the transaction the script runs in, or moves it out of its scratch schema, would
// let the rest of the script reach the live tables: such a script is refused before anything runs. (A DO
// block or a procedure cannot end a transaction block it runs in.)
void isleminIcindeKalir(const QStringList &bloklar)
{
    // Compared against the upper-cased first words. START covers START TRANSACTION, and SET and
    // RESET cover changes to the search path.
    static const QStringList yasak = {QStringLiteral("BEGIN"), QStringLiteral("START"), QStringLiteral("COMMIT"),
                                      QStringLiteral("END"), QStringLiteral("ROLLBACK"), QStringLiteral("ABORT"),
                                      QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"), QStringLiteral("PREPARE"),
                                      QStringLiteral("SET"), QStringLiteral("RESET"), QStringLiteral("DISCARD")};
    // The first forbidden word found in any batch stops the whole script before anything runs.
    for (const QString &b : bloklar)
        for (const QString &k : ilkKelimeler(b))
            if (yasak.contains(k))
                throw betikHatasi(QStringLiteral("betik \"%1\" komutu içeriyor; yapı betiğinde işlem ve oturum komutlarına "
                                                 "izin verilmez.")
                                      .arg(k));
}

TYapiModeli sqliteBetigi(const QStringList &bloklar, const QString &gorunum, const QStringList &fonksiyonlar)
{
    // A throwaway connection used only for this call; its ":memory:" database belongs to this
    // connection alone.
    TQonDM gecici;
    DBConnectionInfo info;
    info.ServerType = QStringLiteral("SQLITE");
    info.Database = QStringLiteral(":memory:");
    gecici.Connect(info);
    sqlite3 *h = SqliteDialect::handle(gecici.AppConnection());
    // The scratch database stays alone: no other database file can be attached to it.
    sqlite3_limit(h, SQLITE_LIMIT_ATTACHED, 0);
    for (const QString &b : bloklar) {
        // A batch may hold several statements.
        char *hata = nullptr;
        // sqlite3_exec runs the batch's statements in turn and stops at the first error. The error
        // text it allocates is copied into a QString before sqlite3_free releases it.
        if (sqlite3_exec(h, b.toUtf8().constData(), nullptr, nullptr, &hata) != SQLITE_OK) {
            const QString mesaj = QString::fromUtf8(hata ? hata : "?");
            sqlite3_free(hata);
            throw betikHatasi(mesaj);
        }
    }
    // The catalogue is read while gecici and its in-memory database still exist.
    return TYapiModeli::Katalogdan(gecici.AppConnection(), gecici.dialect(), gorunum, fonksiyonlar);
}

void calistir(QSqlDatabase &db, const QString &sql)
{
    // Runs one QSqlQuery per batch; any failure becomes a script error carrying the driver's text.
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw betikHatasi(q.lastError().text());
}

TYapiModeli sunucuBetigi(const QStringList &bloklar, TQonDM &hedef, const QString &gorunum,
                         const QStringList &fonksiyonlar)
{
    // Refused while the program has a transaction open, since this read opens its own and ends it
    // with a rollback.
    if (hedef.TransactionCount > 0)
        throw VemoError(QStringLiteral("Açık bir işlem varken betik okunamaz."));
    // The scan runs before the transaction opens, so a refused script changes nothing.
    isleminIcindeKalir(bloklar);
    QSqlDatabase &db = hedef.AppConnection();
    // The current schema is read before the search path changes, so it can stay second in the
    // path. Unqualified names the script creates then go into vemo_betik, while the program's own
    // objects remain visible.
    const QString program = hedef.ScalarSQL(QStringLiteral("SELECT current_schema()")).toString();
    if (!db.transaction())
        throw betikHatasi(db.lastError().text());
    try {
        // The schema is created inside the transaction, so the rollback removes it together with
        // everything in it; SET LOCAL also lasts only until then.
        calistir(db, QStringLiteral("CREATE SCHEMA vemo_betik"));
        calistir(db, QStringLiteral("SET LOCAL search_path TO vemo_betik, ") + Dialect::quotedIdent(program));
        for (const QString &b : bloklar)
            calistir(db, b);
        // Read while the scratch objects still exist; the rollback right after drops them.
        TYapiModeli m = TYapiModeli::Katalogdan(db, hedef.dialect(), gorunum, fonksiyonlar);
        db.rollback();
        return m;
    } catch (...) {
        db.rollback();
        throw;
    }
}

} // namespace

TYapiModeli TBetikYapisi::Oku(const QString &betik, TQonDM &hedef, const QString &gorunum, const QStringList &fonksiyonlar)
{
    // The script is split at "go" lines. Only a server type of exactly "SQLITE" takes the
    // in-memory path; every other value goes through the schema-and-transaction path.
    const QStringList bloklar = GoBloklari(betik);
    if (hedef.DB_DBServerType == u"SQLITE")
        return sqliteBetigi(bloklar, gorunum, fonksiyonlar);
    return sunucuBetigi(bloklar, hedef, gorunum, fonksiyonlar);
}
