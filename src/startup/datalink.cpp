#include "datalink.h"

#include "core/verror.h"

#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>

namespace {

const QString kUnknown = QStringLiteral("<Bilinmiyor>");
const QString kProductName = QStringLiteral("TAV");

// The value that starts at `from`: quoted (a doubled quote stands for one) or up to the next ";".
QString valueAt(const QString &text, qsizetype from)
{
    qsizetype start = from;
    while (start < text.size() && text[start] == u' ')
        ++start;
    if (start < text.size() && (text[start] == u'"' || text[start] == u'\'')) {
        const QChar quote = text[start];
        QString value;
        for (qsizetype i = start + 1; i < text.size(); ++i) {
            if (text[i] != quote) {
                value += text[i];
            } else if (i + 1 < text.size() && text[i + 1] == quote) {
                value += quote;
                ++i;
            } else {
                return value;
            }
        }
        return value;
    }
    const qsizetype end = text.indexOf(u';', from);
    QString value = text.mid(from, end < 0 ? -1 : end - from).trimmed();
    value.remove(u'\r');
    value.remove(u'\n');
    return value;
}

bool needsQuotes(const QString &value)
{
    return value.contains(u';') || value.contains(u'"') || value.contains(u'\'')
           || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
}

bool isWindowsPassword(const QString &password)
{
    return password.compare(QStringLiteral("WINDOWS"), Qt::CaseInsensitive) == 0;
}

void dataLinkNames(const QString &udlFile, const QString &initial, QString &DBName, QString &ServerName)
{
    DBName = initial;
    ServerName = initial;
    const QString text = ReadDataLinkText(udlFile);
    if (text.isNull())
        return;
    DBName = DataLinkValue(text, QStringLiteral("Initial Catalog="), QStringLiteral("Database="), initial);
    ServerName = DataLinkValue(text, QStringLiteral("Data Source="), QStringLiteral("Server="), initial);
}

} // namespace

QString ReadDataLinkText(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    QString text = decoder.decode(bytes);
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

QString DataLinkValue(const QString &text, const QString &key, const QString &alternativeKey,
                      const QString &initial)
{
    qsizetype at = text.indexOf(key);
    qsizetype length = key.size();
    if (at < 0) {
        at = text.indexOf(alternativeKey);
        length = alternativeKey.size();
    }
    return at < 0 ? initial : valueAt(text, at + length);
}

void AdoCnnParametreBul(const QString &udlFile, QString &DBName, QString &ServerName)
{
    dataLinkNames(udlFile, kUnknown, DBName, ServerName);
}

void TavUdlParametreBul(const QString &udlFile, QString &DBName, QString &ServerName)
{
    dataLinkNames(udlFile, kProductName, DBName, ServerName);
}

QString ConnectionStringValue(const QString &value)
{
    if (!needsQuotes(value))
        return value;
    if (!value.contains(u'"'))
        return u'"' + value + u'"';
    if (!value.contains(u'\''))
        return u'\'' + value + u'\'';
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString DataLinkConnectionString(bool WinAuth, const QString &HostName, const QString &Password,
                                 const QString &UserName, const QString &DbName)
{
    if (WinAuth)
        return QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;"
                              "Initial Catalog=%1;Data Source=%2")
            .arg(ConnectionStringValue(DbName), ConnectionStringValue(HostName));
    return QStringLiteral("Provider=SQLOLEDB.1;Password=%1;Persist Security Info=True;User ID=%2;"
                          "Initial Catalog=%3;Data Source=%4")
        .arg(ConnectionStringValue(Password), ConnectionStringValue(UserName), ConnectionStringValue(DbName),
             ConnectionStringValue(HostName));
}

void WriteDataLinkFile(const QString &fileName, const TDBParams &params)
{
    const bool winAuth = params.DB_AuthType == 0;
    const QString text = QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n")
                         + DataLinkConnectionString(winAuth, params.DB_Host, params.DB_Password,
                                                    params.DB_User, params.DB_Database)
                         + QStringLiteral("\r\n");
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(text);
    QSaveFile file(fileName);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
                    && (winAuth || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                    && file.commit();
    if (!ok)
        throw VemoError(QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(fileName, file.errorString()));
}

void ReadDataLinkFile(const QString &fileName, TDBParams &params)
{
    params.DB_DBServerType = QStringLiteral("MSSQL");
    TavUdlParametreBul(fileName, params.DB_Database, params.DB_Host);
    const QString text = ReadDataLinkText(fileName);
    const QString security = DataLinkValue(text, QStringLiteral("Integrated Security="),
                                           QStringLiteral("Trusted_Connection="), QString());
    const bool winAuth = security.compare(QStringLiteral("SSPI"), Qt::CaseInsensitive) == 0
                         || security.compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0
                         || security.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    params.DB_AuthType = winAuth ? 0 : 1;
    params.DB_User = DataLinkValue(text, QStringLiteral("User ID="), QStringLiteral("Uid="), QString());
    params.DB_Password = DataLinkValue(text, QStringLiteral("Password="), QStringLiteral("Pwd="), QString());
}

QString SqlNativeClientProvider()
{
#ifdef Q_OS_WIN
    static const struct { const char *key; const char *provider; } clients[] = {
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Microsoft SQL Server\\SQLNCLI11", "SQLNCLI11"},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Microsoft SQL Server\\SQLNCLI10", "SQLNCLI10"},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Microsoft SQL Native Client", "SQLNCLI"},
    };
    for (const auto &client : clients) {
        QSettings registry(QString::fromLatin1(client.key), QSettings::NativeFormat);
        if (registry.childGroups().contains(QStringLiteral("CurrentVersion")))
            return QString::fromLatin1(client.provider);
    }
#endif
    return QString();
}

QString AdoConnectString(bool WinAuth, const QString &HostName, int UseStdCnnString, const QString &Password,
                         const QString &UserName, const QString &DbName)
{
    return AdoConnectStringFor(SqlNativeClientProvider(), WinAuth, HostName, UseStdCnnString, Password,
                               UserName, DbName);
}

QString AdoConnectStringFor(const QString &nativeProvider, bool WinAuth, const QString &HostName,
                            int UseStdCnnString, const QString &Password, const QString &UserName,
                            const QString &DbName)
{
    const bool windows = WinAuth || isWindowsPassword(Password);
    const QString host = ConnectionStringValue(HostName);
    const QString db = ConnectionStringValue(DbName);
    const QString user = ConnectionStringValue(UserName);
    const QString password = ConnectionStringValue(Password);
    if (!nativeProvider.isEmpty() && UseStdCnnString != 1) {
        QString s = QStringLiteral("Provider=") + nativeProvider + QStringLiteral(";Server=") + host
                    + QStringLiteral(";Database=") + db;
        if (windows)
            return s + QStringLiteral(";Trusted_Connection=yes;");
        return s + QStringLiteral(";Uid=") + user + QStringLiteral(";Pwd=") + password
               + QStringLiteral(";Persist Security Info=True;");
    }
    QString s = QStringLiteral("Provider=SQLOLEDB;Initial Catalog=") + db + u';';
    if (!HostName.isEmpty())
        s += QStringLiteral("Data Source=") + host + u';';
    if (windows)
        return s + QStringLiteral("Integrated Security=SSPI;Persist Security Info=False;");
    s += QStringLiteral("Persist Security Info=True;");
    if (!UserName.isEmpty())
        s += QStringLiteral("User ID=") + user + u';';
    if (!Password.isEmpty())
        s += QStringLiteral("Password=") + password + u';';
    return s;
}
