/*
 * Sets a time limit on the statements run on the application connection for as long as the object
 * lives, and restores the connection when it is destroyed. On SQLite a progress handler is called
 * while a statement runs and interrupts it once the deadline has passed. The deadline is measured
 * from construction, not from each statement, so it covers every statement run in that time
 * together. On PostgreSQL the current statement_timeout is saved and replaced, and the destructor
 * sets the saved value back. HataMetni uses the same timer to decide whether the limit is what
 * stopped a failed statement.
 */
#include "komutsuresi.h"

#include "qondm.h"
#include "sqlitedialect.h"

#include <QSqlQuery>
#include <sqlite3.h>

int TKomutSuresi::sqliteKes(void *self)
{
    const auto *s = static_cast<const TKomutSuresi *>(self);
    // Returning non-zero makes SQLite abort the running statement with an interrupt error; zero
    // lets it go on.
    return s->m_sure.elapsed() >= s->sinirMs() ? 1 : 0;
}

TKomutSuresi::TKomutSuresi(TQonDM &dm, int saniye) : m_dm(dm), m_saniye(saniye)
{
    m_sure.start();
    QSqlDatabase &db = dm.AppConnection();
    if (sqlite3 *h = SqliteDialect::handle(db)) {
        m_sqlite = true;
        // Asked every thousand virtual-machine steps: often enough to stop within milliseconds.
        sqlite3_progress_handler(h, 1000, &TKomutSuresi::sqliteKes, this);
        return;
    }
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SHOW statement_timeout")) && q.next())
        m_eskiPg = q.value(0).toString();
    // PostgreSQL reads a bare integer as milliseconds, so the default 120 seconds becomes "SET
    // statement_timeout = 120000".
    q.exec(QStringLiteral("SET statement_timeout = %1").arg(sinirMs()));
}

TKomutSuresi::~TKomutSuresi()
{
    QSqlDatabase &db = m_dm.AppConnection();
    if (m_sqlite) {
        if (sqlite3 *h = SqliteDialect::handle(db))
            sqlite3_progress_handler(h, 0, nullptr, nullptr);
        return;
    }
    // In an aborted transaction this fails, but then the rollback takes back the SET as well.
    QSqlQuery q(db);
    // No value could be read before, so RESET returns the setting to the session default instead
    // of writing back an empty value.
    q.exec(m_eskiPg.isEmpty() ? QStringLiteral("RESET statement_timeout")
                              : QStringLiteral("SET statement_timeout = %1").arg(Dialect::quoted(m_eskiPg)));
}

QString TKomutSuresi::HataMetni(const QString &motorMesaji) const
{
    // Below the limit the failure is taken as the engine's own, and its text is returned
    // unchanged.
    if (m_sure.elapsed() < sinirMs())
        return motorMesaji;
    return QStringLiteral("Komut %1 saniye içinde bitmediği için kesildi. (%2)").arg(m_saniye).arg(motorMesaji);
}
