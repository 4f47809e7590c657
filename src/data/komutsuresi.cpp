#include "komutsuresi.h"

#include "qondm.h"
#include "sqlitedialect.h"

#include <QSqlQuery>
#include <sqlite3.h>

namespace {

int sqliteKes(void *limit)
{
    const auto *l = static_cast<const std::pair<QElapsedTimer, qint64> *>(limit);
    return l->first.elapsed() >= l->second ? 1 : 0;
}

} // namespace

TKomutSuresi::TKomutSuresi(TQonDM &dm, int saniye) : m_dm(dm), m_saniye(saniye)
{
    m_sure.start();
    QSqlDatabase &db = dm.AppConnection();
    if (sqlite3 *h = SqliteDialect::handle(db)) {
        m_sqlite = true;
        m_sinir = {m_sure, qint64(saniye) * 1000};
        // Asked every thousand virtual-machine steps: often enough to stop within milliseconds.
        sqlite3_progress_handler(h, 1000, sqliteKes, &m_sinir);
        return;
    }
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SHOW statement_timeout")) && q.next())
        m_eskiPg = q.value(0).toString();
    q.exec(QStringLiteral("SET statement_timeout = %1").arg(qint64(saniye) * 1000));
}

TKomutSuresi::~TKomutSuresi()
{
    QSqlDatabase &db = m_dm.AppConnection();
    if (m_sqlite) {
        if (sqlite3 *h = SqliteDialect::handle(db))
            sqlite3_progress_handler(h, 0, nullptr, nullptr);
        return;
    }
    // In an aborted transaction this fails; the transaction's end restores nothing, so the value
    // stays until the next console run sets it again.
    QSqlQuery q(db);
    q.exec(m_eskiPg.isEmpty() ? QStringLiteral("RESET statement_timeout")
                              : QStringLiteral("SET statement_timeout = %1").arg(Dialect::quoted(m_eskiPg)));
}

QString TKomutSuresi::HataMetni(const QString &motorMesaji) const
{
    if (m_sure.elapsed() < qint64(m_saniye) * 1000)
        return motorMesaji;
    return QStringLiteral("Komut %1 saniye içinde bitmediği için kesildi. (%2)").arg(m_saniye).arg(motorMesaji);
}
