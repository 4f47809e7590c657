/*
 * Turns the parameters read from a connection file into the connection data for the database. The
 * server type, trimmed and in capitals, picks the builder; any type other than SQLITE and PGSQL is
 * refused with a message.
 */
#include "backendconnection.h"

#include "core/verror.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString normalisedServerType(const TDBParams &params)
{
    // " sqlite " and "Sqlite" both become "SQLITE".
    return params.DB_DBServerType.trimmed().toUpper();
}

void requireDatabaseName(const TDBParams &params)
{
    if (params.DB_Database.trimmed().isEmpty())
        throw VemoError(QStringLiteral("Bağlantı ayarlarında veritabanı adı boş."));
}

DBConnectionInfo sqliteInfo(const TDBParams &params, const QString &progDir)
{
    requireDatabaseName(params);
    DBConnectionInfo info;
    info.ServerType = QStringLiteral("SQLITE");
    const QString name = params.DB_Database.trimmed();
    // A relative name is placed in the data folder. For example, "tav.db" with the program folder
    // "/opt/tav" gives "/opt/tav/Data/tav.db"; cleanPath also removes "." and ".." parts.
    info.Database = QDir::cleanPath(QFileInfo(name).isAbsolute() ? name : QDir(DataFolder(progDir)).filePath(name));
    return info;
}

void splitHostAndPort(const QString &text, DBConnectionInfo &info)
{
    const QString hostPort = text.trimmed();
    const qsizetype colon = hostPort.indexOf(u':');
    // Text with no colon, or with more than one colon, is used as the host whole, and the port
    // keeps its default.
    if (colon < 0 || colon != hostPort.lastIndexOf(u':')) {
        info.Host = hostPort;
        return;
    }
    bool ok = false;
    const int port = hostPort.mid(colon + 1).toInt(&ok);
    // "db:5432" gives host "db" and port 5432. "db:", "db:abc" and "db:0" are refused.
    if (!ok || port <= 0 || port > 65535)
        throw VemoError(QStringLiteral("Bağlantı ayarlarındaki sunucu adresinin port numarası geçersiz: \"%1\".")
                            .arg(hostPort));
    info.Host = hostPort.left(colon);
    info.Port = port;
}

DBConnectionInfo pgsqlInfo(const TDBParams &params)
{
    requireDatabaseName(params);
    DBConnectionInfo info;
    info.ServerType = QStringLiteral("PGSQL");
    splitHostAndPort(params.DB_Host, info);
    info.Database = params.DB_Database.trimmed();
    // With the operating-system login, user name and password stay empty in the result.
    const bool osLogin = params.DB_AuthType == 0
                         || params.DB_Password.compare(QStringLiteral("WINDOWS"), Qt::CaseInsensitive) == 0;
    info.AuthType = osLogin ? 0 : 1;
    if (!osLogin) {
        info.User = params.DB_User;
        info.Password = params.DB_Password;
    }
    return info;
}

} // namespace

QString DataFolder(const QString &progDir)
{
    return QDir(progDir).filePath(QStringLiteral("Data")) + u'/';
}

DBConnectionInfo ConnectionInfoFromParams(const TDBParams &params, const QString &progDir)
{
    const QString type = normalisedServerType(params);
    if (type == u"SQLITE")
        return sqliteInfo(params, progDir);
    if (type == u"PGSQL")
        return pgsqlInfo(params);
    if (type == u"MSSQL")
        throw VemoError(QStringLiteral("\"MSSQL\" sunucu türü bu sistemde desteklenmiyor. Bağlantı ayarlarında "
                                       "sunucu türü olarak \"SQLITE\" ya da \"PGSQL\" seçin."));
    throw VemoError(QStringLiteral("\"%1\" sunucu türü bu sistemde desteklenmiyor. Bağlantı ayarlarında sunucu "
                                   "türü olarak \"SQLITE\" ya da \"PGSQL\" seçin.")
                        .arg(params.DB_DBServerType));
}

void EnsureDatabaseFolder(const DBConnectionInfo &info)
{
    if (info.ServerType != u"SQLITE")
        return;
    const QString folder = QFileInfo(info.Database).absolutePath();
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        throw VemoError(folder + QStringLiteral(" klasörü oluşturulamadı!"));
}
