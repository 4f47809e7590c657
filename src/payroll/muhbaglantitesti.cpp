#include "muhbaglantitesti.h"

#include "core/verror.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

void MuhBaglantiTest(const QString &server, const QString &database, const QString &user, const QString &password)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL")))
        throw VemoError(QStringLiteral("MySQL veritabanı sürücüsü (QMYSQL) yüklü değil."));
    const QString name = QStringLiteral("MuhTest_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        QString host = server.trimmed();
        const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
        if (colon > 0) {
            bool ok = false;
            const int port = host.mid(colon + 1).toInt(&ok);
            if (ok) {
                db.setPort(port);
                host.truncate(colon);
            }
        }
        db.setHostName(host);
        db.setDatabaseName(database);
        db.setUserName(user);
        db.setPassword(password);
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"));
        if (!db.open()) {
            error = db.lastError().text().trimmed();
            if (error.isEmpty())
                error = QStringLiteral("Veri tabanı sunucusuna bağlanılamadı.");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!error.isEmpty())
        throw VemoError(error);
}
