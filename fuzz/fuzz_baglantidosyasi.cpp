// The connection files over any bytes: the input is read as TAV.ini and as TAV.UDL (reading may refuse
// it, never crash), then settings made of the input are saved over it in each format and must read
// back as they were saved.
#include "core/settingscipher.h"
#include "core/verror.h"
#include "startup/connectionfiles.h"
#include "startup/datalink.h"
#include "startup/inifile.h"

#include <QDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kIni = QStringLiteral("TAV.ini");

// Control characters written as \uXXXX, so that the message shows where two texts differ.
QByteArray gorunur(const QString &s)
{
    QString out;
    for (const QChar c : s)
        out += c.isPrint() ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return out.toUtf8();
}

[[noreturn]] void hata(const char *what, const QString &expected, const QString &actual)
{
    std::fprintf(stderr, "%s: beklenen \"%s\", okunan \"%s\"\n", what, gorunur(expected).constData(),
                 gorunur(actual).constData());
    std::abort();
}

void ayni(const char *what, const QString &expected, const QString &actual)
{
    if (expected != actual)
        hata(what, expected, actual);
}

void ayni(const char *what, int expected, int actual)
{
    if (expected != actual)
        hata(what, QString::number(expected), QString::number(actual));
}

// Settings as the screen may save them: the input's text cut at U+001F into host, user, password and
// database (any characters), the numbers and the server type from its length.
TDBParams ayarlar(const QByteArray &input)
{
    const QStringList parts = QString::fromUtf8(input).split(QChar(0x1f));
    auto part = [&](int i) { return i < parts.size() ? parts[i] : QString(); };
    static const char *const types[] = {"SQLITE", "PGSQL", "MSSQL"};
    TDBParams p;
    p.DB_DBServerType = QString::fromLatin1(types[input.size() % 3]);
    p.DB_Host = part(0);
    p.DB_User = part(1);
    p.DB_Password = part(2);
    p.DB_Database = part(3);
    p.DB_AuthType = int(input.size() / 3 % 2);
    p.DB_UseStdCnnString = int(input.size() / 6 % 2);
    return p;
}

void tavIni(const QByteArray &input, const QString &passPhrase)
{
    TIniFile ini(kIni, input);
    TDBParams read;
    try {
        ReadTavIni(ini, read, passPhrase);
    } catch (const VemoError &) {
        // a damaged file is refused with a message
    }
    // Saving over whatever the file held keeps its other lines and reads back what was saved.
    const TDBParams saved = ayarlar(input);
    WriteTavIni(ini, saved, passPhrase);
    TDBParams back;
    try {
        ReadTavIni(TIniFile(kIni, ini.Contents()), back, passPhrase);
    } catch (const VemoError &e) {
        hata("TAV.ini okunamadı", QString(), e.message());
    }
    ayni("DBServerType", saved.DB_DBServerType, back.DB_DBServerType);
    ayni("Host", saved.DB_Host, back.DB_Host);
    ayni("User", saved.DB_User, back.DB_User);
    ayni("Password", saved.DB_Password, back.DB_Password);
    ayni("Database", saved.DB_Database, back.DB_Database);
    ayni("AuthType", saved.DB_AuthType, back.DB_AuthType);
    ayni("UseStdCnnString", saved.DB_UseStdCnnString, back.DB_UseStdCnnString);
}

void tavUdl(const QByteArray &input)
{
    TDBParams read;
    DataLinkParams(DataLinkText(input), read);
    // A data link describes an SQL Server connection: the names always, user and password only for
    // the server's own authentication.
    const TDBParams saved = ayarlar(input);
    TDBParams back;
    DataLinkParams(DataLinkText(DataLinkFileContents(saved)), back);
    ayni("Data Source", saved.DB_Host, back.DB_Host);
    ayni("Initial Catalog", saved.DB_Database, back.DB_Database);
    ayni("Integrated Security", saved.DB_AuthType, back.DB_AuthType);
    if (saved.DB_AuthType != 0) {
        ayni("User ID", saved.DB_User, back.DB_User);
        ayni("Password", saved.DB_Password, back.DB_Password);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // scripts/fuzz sets the pass phrase in the environment, so the seed vemo-cli writes deciphers.
    static const QString passPhrase = CipherPassPhrase(QDir::currentPath());
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    tavIni(input, passPhrase);
    tavUdl(input);
    return 0;
}
