/*
 * Reads and writes SQL Server data link files and OLE DB connection strings. For reading, the text
 * is decoded by its byte-order mark, keyValue finds a key at a line start or after an unquoted
 * ";", and valueFrom takes its quoted or plain value; DataLinkValue, dataLinkNames and
 * DataLinkParams build on that pair. For writing, ConnectionStringValue quotes each value so that
 * valueFrom reads it back whole, DataLinkConnectionString and AdoConnectStringFor assemble the
 * strings, and WriteDataLinkFile stores the file through a QSaveFile.
 */
#include "datalink.h"

#include "core/verror.h"

#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>

#include <optional>

namespace {

// These are the fallback names when a file names no database or server: kUnknown for
// AdoCnnParametreBul, kProductName for TavUdlParametreBul and DataLinkParams.
const QString kUnknown = QStringLiteral("<Bilinmiyor>");
const QString kProductName = QStringLiteral("TAV");

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The value that starts at `at` (blanks before it skipped): in quotes (a doubled quote stands for one;
// what follows the closing quote up to the next ";" is passed over) or up to the next ";" or line
// break, trimmed. `at` is left on the character that ends it.
QString valueFrom(const QString &text, qsizetype &at)
{
    while (at < text.size() && text[at] == u' ')
        ++at;
    // Either quote may open a value, and only the same quote closes it. For example,
    // Password="a;""b" gives a;"b. A quote that never closes takes the rest of the text.
    if (at < text.size() && (text[at] == u'"' || text[at] == u'\'')) {
        const QChar quote = text[at++];
        QString value;
        for (; at < text.size(); ++at) {
            if (text[at] != quote) {
                value += text[at];
            } else if (at + 1 < text.size() && text[at + 1] == quote) {
                value += quote;
                ++at;
            } else {
                ++at;
                break;
            }
        }
        while (at < text.size() && text[at] != u';' && !isLineBreak(text[at]))
            ++at;
        return value;
    }
    const qsizetype start = at;
    while (at < text.size() && text[at] != u';' && !isLineBreak(text[at]))
        ++at;
    // For example, in "Data Source= srv ;Initial Catalog=TAV" the value of Data Source is "srv",
    // and `at` is left on the ";".
    return text.mid(start, at - start).trimmed();
}

// The value of the first `key` of a connection string or data link text. A key begins a line or follows
// a ";" that is not inside a quoted value, so that a value can never be taken for a key; a line that
// begins with ";" (a comment) or "[" (the section) holds none.
std::optional<QString> keyValue(const QString &text, const QString &key)
{
    qsizetype at = 0;
    // lineStart stays true only until the first non-blank character of a line. A ";" or "[" there
    // marks a comment or section line, while a later ";" only separates pairs.
    bool lineStart = true;
    while (at < text.size()) {
        const QChar c = text[at];
        if (isLineBreak(c)) {
            lineStart = true;
            ++at;
        } else if (c == u' ' || c == u'\t') {
            ++at;
        } else if (lineStart && (c == u';' || c == u'[')) {
            // The whole line is passed over, so "[oledb]" and the comment line of a written file
            // are never taken for keys.
            while (at < text.size() && !isLineBreak(text[at]))
                ++at;
        } else if (c == u';') {
            lineStart = false;
            ++at;
        } else {
            lineStart = false;
            const qsizetype start = at;
            while (at < text.size() && text[at] != u'=' && text[at] != u';' && !isLineBreak(text[at]))
                ++at;
            // The loop goes on from the ";" or line break that stopped the scan, so
            // "Foo;Password=x" still finds Password.
            if (at == text.size() || text[at] != u'=')
                continue; // a piece without "=" names nothing
            const QString name = text.mid(start, at - start).trimmed();
            ++at;
            // The value is consumed even when the name does not match, so a ";" or "=" inside a
            // quoted value is never read as the start of a key.
            const QString value = valueFrom(text, at);
            if (name == key)
                return value;
        }
    }
    return std::nullopt;
}

bool needsQuotes(const QString &value)
{
    // A leading or trailing blank needs quotes because valueFrom trims unquoted values.
    return value.contains(u';') || value.contains(u'"') || value.contains(u'\'') || value.contains(u'\r')
           || value.contains(u'\n') || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
}

bool isWindowsPassword(const QString &password)
{
    return password.compare(QStringLiteral("WINDOWS"), Qt::CaseInsensitive) == 0;
}

void dataLinkNames(const QString &text, const QString &initial, QString &DBName, QString &ServerName)
{
    // Each name tries the data link key first and its connection-string synonym second, so both
    // styles of text are read.
    DBName = DataLinkValue(text, QStringLiteral("Initial Catalog"), QStringLiteral("Database"), initial);
    ServerName = DataLinkValue(text, QStringLiteral("Data Source"), QStringLiteral("Server"), initial);
}

} // namespace

QString ReadDataLinkText(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return DataLinkText(file.readAll());
}

QString DataLinkText(const QByteArray &contents)
{
    QStringDecoder decoder(QStringConverter::encodingForData(contents).value_or(QStringConverter::Utf8));
    QString text = decoder.decode(contents);
    // Empty contents decode to a null string. Replacing it with an empty one keeps null for
    // ReadDataLinkText's unreadable file only.
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

QString DataLinkValue(const QString &text, const QString &key, const QString &alternativeKey,
                      const QString &initial)
{
    // A key that is present with nothing after "=" returns "" and does not fall back to
    // `alternativeKey`.
    if (const auto value = keyValue(text, key))
        return *value;
    return keyValue(text, alternativeKey).value_or(initial);
}

void AdoCnnParametreBul(const QString &udlFile, QString &DBName, QString &ServerName)
{
    dataLinkNames(ReadDataLinkText(udlFile), kUnknown, DBName, ServerName);
}

void TavUdlParametreBul(const QString &udlFile, QString &DBName, QString &ServerName)
{
    dataLinkNames(ReadDataLinkText(udlFile), kProductName, DBName, ServerName);
}

QString ConnectionStringValue(const QString &value)
{
    // Double quotes are preferred, then single ones; only a value holding both gets its double
    // quotes doubled. For example, a;b gives "a;b", a"b gives 'a"b', and a"b'c gives "a""b'c".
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

QByteArray DataLinkFileContents(const TDBParams &params)
{
    const QString text = QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n")
                         + DataLinkConnectionString(params.DB_AuthType == 0, params.DB_Host, params.DB_Password,
                                                    params.DB_User, params.DB_Database)
                         + QStringLiteral("\r\n");
    // The byte-order mark lets DataLinkText pick the encoding when the file is read back.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

void WriteDataLinkFile(const QString &fileName, const TDBParams &params)
{
    // DB_AuthType 0 means Windows authentication, here and in DataLinkParams; any other value
    // writes the password form.
    const bool winAuth = params.DB_AuthType == 0;
    const QByteArray bytes = DataLinkFileContents(params);
    QSaveFile file(fileName);
    // The steps run in order and stop at the first failure. Permissions are narrowed before
    // commit, and only for a file that holds a password. Without commit, QSaveFile leaves any
    // existing file untouched.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
                    && (winAuth || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                    && file.commit();
    if (!ok)
        throw VemoError(QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(fileName, file.errorString()));
}

void ReadDataLinkFile(const QString &fileName, TDBParams &params)
{
    DataLinkParams(ReadDataLinkText(fileName), params);
}

void DataLinkParams(const QString &text, TDBParams &params)
{
    // With a null text every lookup misses, so the result is database and server "TAV", AuthType
    // 1, and an empty user and password.
    params.DB_DBServerType = QStringLiteral("MSSQL");
    dataLinkNames(text, kProductName, params.DB_Database, params.DB_Host);
    const QString security = DataLinkValue(text, QStringLiteral("Integrated Security"),
                                           QStringLiteral("Trusted_Connection"), QString());
    // Windows authentication is recognised in both spellings: "Integrated Security=SSPI" as
    // DataLinkConnectionString writes it, or "Trusted_Connection=yes" or "true". Any other value,
    // or none, gives AuthType 1.
    const bool winAuth = security.compare(QStringLiteral("SSPI"), Qt::CaseInsensitive) == 0
                         || security.compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0
                         || security.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    params.DB_AuthType = winAuth ? 0 : 1;
    params.DB_User = DataLinkValue(text, QStringLiteral("User ID"), QStringLiteral("Uid"), QString());
    params.DB_Password = DataLinkValue(text, QStringLiteral("Password"), QStringLiteral("Pwd"), QString());
}

QString SqlNativeClientProvider()
{
#ifdef Q_OS_WIN
    // The clients are tried newest first; the first whose key has a CurrentVersion subkey is used.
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
    // When this is true, user and password are left out of either form.
    const bool windows = WinAuth || isWindowsPassword(Password);
    const QString host = ConnectionStringValue(HostName);
    const QString db = ConnectionStringValue(DbName);
    const QString user = ConnectionStringValue(UserName);
    const QString password = ConnectionStringValue(Password);
    // For example, provider SQLNCLI11, host srv, database TAV and WinAuth true give
    // "Provider=SQLNCLI11;Server=srv;Database=TAV;Trusted_Connection=yes;". No provider, or
    // UseStdCnnString 1, falls through to the SQLOLEDB form.
    if (!nativeProvider.isEmpty() && UseStdCnnString != 1) {
        QString s = QStringLiteral("Provider=") + nativeProvider + QStringLiteral(";Server=") + host
                    + QStringLiteral(";Database=") + db;
        if (windows)
            return s + QStringLiteral(";Trusted_Connection=yes;");
        return s + QStringLiteral(";Uid=") + user + QStringLiteral(";Pwd=") + password
               + QStringLiteral(";Persist Security Info=True;");
    }
    QString s = QStringLiteral("Provider=SQLOLEDB;Initial Catalog=") + db + u';';
    // The emptiness checks use the raw arguments: an empty host, user or password leaves its key
    // out of the string altogether.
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
