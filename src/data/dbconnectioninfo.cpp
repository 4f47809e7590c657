/*
 * Parses a libpq-style keyword connection string into a PostgreSQL DBConnectionInfo, leaving the
 * struct's defaults for every key the string does not give.
 */
#include "dbconnectioninfo.h"

#include <QRegularExpression>

DBConnectionInfo DBConnectionInfo::fromPgConnString(const QString &s)
{
    DBConnectionInfo info;
    info.ServerType = QStringLiteral("PGSQL");
    // A word key, optional spaces around "=", then either a single-quoted value with backslash
    // escapes or a run of non-space characters, which may be empty.
    static const QRegularExpression re(QStringLiteral(R"((\w+)\s*=\s*('(?:[^'\\]|\\.)*'|\S*))"));
    auto it = re.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        // Keys match in any case; unknown keys are ignored.
        const QString key = m.captured(1).toLower();
        QString value = m.captured(2);
        // For example "password='a b\'c'" gives a b'c. Only \' is unescaped, and other backslash
        // pairs stay as written.
        if (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')) && value.size() >= 2)
            value = value.mid(1, value.size() - 2).replace(QLatin1String("\\'"), QLatin1String("'"));
        if (key == u"host" || key == u"hostaddr")
            info.Host = value;
        else if (key == u"port")
            info.Port = value.toInt();
        else if (key == u"dbname")
            info.Database = value;
        else if (key == u"user")
            info.User = value;
        else if (key == u"password")
            info.Password = value;
        else if (key == u"connect_timeout")
            info.ConnectTimeoutSec = value.toInt();
    }
    return info;
}
