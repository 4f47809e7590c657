/*
 * Tests the two connection file formats and the choice between them. TAV.ini keeps DBServerType,
 * AuthType and UseStdCnnString in plain text, and keeps host, user, password and database
 * enciphered with a pass phrase. The TAV.UDL data link is written as UTF-16LE with a byte-order
 * mark and read back field by field. Further tests check the server and database names taken from
 * a connection string, which folder and file ReadConnectionParams and FindConnectionFile pick,
 * where ConnectionFileSaveDir saves, how SaveConnectionFile chooses a format by extension and how
 * ADO connect strings are built. Each test works in its own QTemporaryDir.
 */
#include "core/settingscipher.h"
#include "core/verror.h"
#include "startup/connectionfiles.h"
#include "startup/datalink.h"
#include "startup/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Fixed pass phrase for the tests that call EncryptStr, WriteTavIni and ReadTavIni directly. The
// folder-based tests use CipherPassPhrase instead.
const QString kPhrase = QStringLiteral("xq");

QString pathIn(const QTemporaryDir &dir, const QString &name)
{
    return QDir(dir.path()).filePath(name);
}

// ASSERT_TRUE in a void helper returns only from the helper, so after a failed open the calling
// test still goes on. QIODevice::WriteOnly truncates, so each call replaces the file, and the
// QFile destructor closes it before the code under test opens the path.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives an empty QByteArray, which then fails the startsWith and
// equality checks that use it.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The WriteBom flag makes the first two bytes FF FE, followed by two bytes per UTF-16 unit, low
// byte first.
QByteArray utf16leWithBom(const QString &text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// The three CRLF-ended lines of a data link: the [oledb] section, the fixed comment line and the
// connection string. WritesBothFormsAsUtf16WithByteOrderMark compares files against this text byte
// for byte.
QString dataLink(const QString &connectionString)
{
    return QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n") + connectionString
           + QStringLiteral("\r\n");
}

// Values chosen to test the round trips: a non-ASCII host with a port, a password holding ';', '='
// and a non-ASCII letter, and UseStdCnnString set to 1 rather than its default of 0.
TDBParams sampleParams()
{
    TDBParams p;
    p.DB_DBServerType = QStringLiteral("PGSQL");
    p.DB_Host = QStringLiteral("sunucu.örnek:5433");
    p.DB_AuthType = 1;
    p.DB_User = QStringLiteral("bordro");
    p.DB_Password = QStringLiteral("Gizli;Şifre=1");
    p.DB_Database = QStringLiteral("Bordro");
    p.DB_UseStdCnnString = 1;
    return p;
}

// Compares the seven fields that both formats deal with; no other fields are compared.
void expectSameParams(const TDBParams &a, const TDBParams &b)
{
    EXPECT_EQ(a.DB_DBServerType, b.DB_DBServerType);
    EXPECT_EQ(a.DB_Host, b.DB_Host);
    EXPECT_EQ(a.DB_AuthType, b.DB_AuthType);
    EXPECT_EQ(a.DB_User, b.DB_User);
    EXPECT_EQ(a.DB_Password, b.DB_Password);
    EXPECT_EQ(a.DB_Database, b.DB_Database);
    EXPECT_EQ(a.DB_UseStdCnnString, b.DB_UseStdCnnString);
}

// A TAV.ini with the four enciphered values and the given plain lines.
QByteArray tavIni(const QString &plainLines)
{
    // The plain lines come right after the section header, followed by the four enciphered keys.
    // Every value is enciphered with kPhrase, and the text is stored as UTF-8 without a byte-order
    // mark.
    const QString text = QStringLiteral("[Connection]\r\n") + plainLines
                         + QStringLiteral("Host=%1\r\nUser=%2\r\nPassword=%3\r\nDatabase=%4\r\n")
                               .arg(EncryptStr(QStringLiteral("srv"), kPhrase), EncryptStr(QStringLiteral("sa"), kPhrase),
                                    EncryptStr(QStringLiteral("pw"), kPhrase), EncryptStr(QStringLiteral("TAV"), kPhrase));
    return text.toUtf8();
}

} // namespace

TEST(TavIni, WritesAndReadsEveryKey)
{
    QTemporaryDir dir;
    const QString path = pathIn(dir, QStringLiteral("TAV.ini"));
    WriteTavIni(path, sampleParams(), kPhrase);

    const QString text = QString::fromUtf8(readBytes(path));
    // The section comes first and DBServerType is its first key, ahead of the enciphered Host.
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Connection]\r\nDBServerType=PGSQL\r\nHost=")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nAuthType=1\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nUseStdCnnString=1\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("bordro"))); // user, password, names only enciphered
    EXPECT_FALSE(text.contains(QStringLiteral("Gizli")));

    // Reading with the same phrase must restore all seven fields of sampleParams.
    TDBParams read;
    ReadTavIni(path, read, kPhrase);
    expectSameParams(read, sampleParams());
}

TEST(TavIni, DefaultsOfThePlainKeys)
{
    struct Case { const char *plainLines; const char *serverType; int authType; int useStd; };
    // Traced defaults: without DBServerType the type is "MSSQL". AuthType missing or not a number
    // gives 1. UseStdCnnString missing or not a number gives 0. " 0 " is trimmed and read as 0.
    // The enciphered Host and Database are read in every case.
    const Case cases[] = {
        {"", "MSSQL", 1, 0},
        {"AuthType=0\r\n", "MSSQL", 0, 0},
        {"AuthType=abc\r\nUseStdCnnString=x\r\n", "MSSQL", 1, 0},
        {"DBServerType=SQLITE\r\nAuthType= 0 \r\nUseStdCnnString=1\r\n", "SQLITE", 0, 1},
    };
    QTemporaryDir dir;
    const QString path = pathIn(dir, QStringLiteral("TAV.ini"));
    // One path is rewritten for each case. writeBytes truncates, so nothing from an earlier case
    // leaks into the next.
    for (const Case &c : cases) {
        writeBytes(path, tavIni(QString::fromLatin1(c.plainLines)));
        TDBParams p;
        ReadTavIni(path, p, kPhrase);
        EXPECT_EQ(p.DB_DBServerType, QString::fromLatin1(c.serverType)) << c.plainLines;
        EXPECT_EQ(p.DB_AuthType, c.authType) << c.plainLines;
        EXPECT_EQ(p.DB_UseStdCnnString, c.useStd) << c.plainLines;
        EXPECT_EQ(p.DB_Host, QStringLiteral("srv"));
        EXPECT_EQ(p.DB_Database, QStringLiteral("TAV"));
    }
}

TEST(TavIni, SectionAndKeyNamesIgnoreLetterCase)
{
    QTemporaryDir dir;
    const QString path = pathIn(dir, QStringLiteral("TAV.ini"));
    // Lower-case section and keys, LF line endings, a leading comment line and a UTF-16LE
    // byte-order mark, all in one file. User and Password are present with empty values; unlike a
    // missing key (next test), an empty value reads as an empty string without error.
    const QString text = QStringLiteral("; kurulum\n[connection]\nauthtype=0\nHOST=%1\nuser=\npassword=\ndatabase=%2\n")
                             .arg(EncryptStr(QStringLiteral("srv"), kPhrase), EncryptStr(QStringLiteral("db"), kPhrase));
    writeBytes(path, utf16leWithBom(text));
    TDBParams p;
    ReadTavIni(path, p, kPhrase);
    EXPECT_EQ(p.DB_Host, QStringLiteral("srv"));
    EXPECT_EQ(p.DB_Database, QStringLiteral("db"));
    EXPECT_TRUE(p.DB_User.isEmpty());
    EXPECT_EQ(p.DB_AuthType, 0);
}

TEST(TavIni, MissingOrDamagedEncipheredValueIsAnErrorAndChangesNothing)
{
    struct Case { const char *removedLine; const char *replacement; const char *key; };
    // Password is removed outright, Host is replaced by text that does not decipher, and Database
    // is replaced by a plain unenciphered word. Each case must raise a VemoError that names the
    // key and TAV.ini.
    const Case cases[] = {
        {"Password=", nullptr, "Password"},
        {"Host=", "Host=00GG\r\n", "Host"},
        {"Database=", "Database=sa\r\n", "Database"},
    };
    QTemporaryDir dir;
    const QString path = pathIn(dir, QStringLiteral("TAV.ini"));
    for (const Case &c : cases) {
        QStringList lines = QString::fromUtf8(tavIni(QString())).split(QStringLiteral("\r\n"));
        for (QString &line : lines)
            if (line.startsWith(QLatin1String(c.removedLine)))
                line = c.replacement ? QString::fromLatin1(c.replacement).trimmed() : QString();
        writeBytes(path, lines.join(QStringLiteral("\r\n")).toUtf8());
        // p starts as sampleParams and must still equal it after the failed read, so in these
        // cases ReadTavIni changes no field.
        TDBParams p = sampleParams();
        try {
            ReadTavIni(path, p, kPhrase);
            ADD_FAILURE() << "no error without a good " << c.key;
        } catch (const VemoError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.key))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("TAV.ini"))) << e.what();
        }
        expectSameParams(p, sampleParams());
    }
}

TEST(TavIni, WritingKeepsTheRestOfTheFile)
{
    QTemporaryDir dir;
    const QString path = pathIn(dir, QStringLiteral("TAV.ini"));
    // A hand-written file: a comment, another section with a non-ASCII name, and an unknown key
    // Eski in [Connection]. After the write all of these remain readable, and the bytes before
    // [Connection] are unchanged.
    writeBytes(path, "; elle yazıldı\r\n[Diğer]\r\nAnahtar=Değer\r\n\r\n[Connection]\r\nEski=1\r\n");
    WriteTavIni(path, sampleParams(), kPhrase);
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Diğer"), QStringLiteral("Anahtar"), QString()), QStringLiteral("Değer"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Connection"), QStringLiteral("Eski"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Connection"), QStringLiteral("DBServerType"), QString()), QStringLiteral("PGSQL"));
    EXPECT_TRUE(QString::fromUtf8(readBytes(path)).startsWith(QStringLiteral("; elle yazıldı\r\n[Diğer]\r\nAnahtar=Değer\r\n\r\n")));
}

TEST(TavIni, SavingOverAnyFileReadsBackWhatWasSaved)
{
    // Files as editors leave them; the settings saved over each must read back whole.
    const QString damaged = QStringLiteral("[Connection]\r\nHost=x\r\n");
    // The four starting files: a doubled UTF-8 byte-order mark; UTF-16LE with a second mark inside
    // the text; [Connection] appearing twice with another section in between; and a stray CR
    // before a section header with no closing bracket, followed by a key with spaces around it.
    const QByteArray cases[] = {
        QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") + damaged.toUtf8(), // the byte-order mark written twice
        utf16leWithBom(QChar(QChar::ByteOrderMark) + damaged),
        damaged.toUtf8() + "[Diğer]\r\n[Connection]\r\nHost=y\r\n",
        QByteArray("\r\r\n[Connection\r\n Host = x \r\n"),
    };
    QTemporaryDir dir;
    const QString path = pathIn(dir, QStringLiteral("TAV.ini"));
    // WriteTavIni writes over each file, and ReadTavIni must then return sampleParams exactly,
    // whatever the file held before.
    for (const QByteArray &bytes : cases) {
        writeBytes(path, bytes);
        WriteTavIni(path, sampleParams(), kPhrase);
        TDBParams p;
        ReadTavIni(path, p, kPhrase);
        expectSameParams(p, sampleParams());
    }
}

TEST(DataLinkFile, ValuesReadBackWholeWhateverTheyHold)
{
    // A value may hold another key's text, separators, quotes and line breaks: each is its own.
    struct Case { const char *host; const char *user; const char *password; const char *database; };
    // The rows put other keys' text, separators, line breaks, quotes, spaces around the host and a
    // comment-like value into single fields. The last row leaves all four fields empty. Every
    // field must come back unchanged.
    const Case cases[] = {
        {"SRV", "sa", "x;Data Source=Sahte", "TAV"},
        {"SRV", "Initial Catalog=Sahte", "Data Source=Sahte", "Password=x"},
        {"SRV", "sa", "satır\r\nData Source=Sahte", "iki\nsatır"},
        {" SRV ", "\"sa\"", "a'b\"c", "; [oledb]"},
        {"", "", "", ""},
    };
    QTemporaryDir dir;
    const QString path = pathIn(dir, QStringLiteral("TAV.UDL"));
    for (const Case &c : cases) {
        TDBParams p;
        // AuthType is 1 so that user and password are written, and it must read back as 1.
        p.DB_AuthType = 1;
        p.DB_Host = QString::fromUtf8(c.host);
        p.DB_User = QString::fromUtf8(c.user);
        p.DB_Password = QString::fromUtf8(c.password);
        p.DB_Database = QString::fromUtf8(c.database);
        WriteDataLinkFile(path, p);
        TDBParams back;
        ReadDataLinkFile(path, back);
        EXPECT_EQ(back.DB_Host, p.DB_Host) << c.password;
        EXPECT_EQ(back.DB_User, p.DB_User) << c.password;
        EXPECT_EQ(back.DB_Password, p.DB_Password);
        EXPECT_EQ(back.DB_Database, p.DB_Database) << c.password;
        EXPECT_EQ(back.DB_AuthType, 1);
    }
}

TEST(DataLinkFile, WritesBothFormsAsUtf16WithByteOrderMark)
{
    struct Case { int authType; const char *password; const char *line3; };
    // AuthType 0 writes Integrated Security=SSPI and no user or password. AuthType 1 writes the
    // password, in double quotes because it holds ';', together with Persist Security Info=True
    // and User ID. The backslash in the host is kept as it is.
    const Case cases[] = {
        {0, "", "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=TAV;"
                "Data Source=SRV\\SQLEXPRESS"},
        {1, "p;w", "Provider=SQLOLEDB.1;Password=\"p;w\";Persist Security Info=True;User ID=sa;Initial Catalog=TAV;"
                   "Data Source=SRV\\SQLEXPRESS"},
    };
    QTemporaryDir dir;
    const QString path = pathIn(dir, QStringLiteral("TAV.UDL"));
    for (const Case &c : cases) {
        TDBParams p;
        p.DB_AuthType = c.authType;
        p.DB_Host = QStringLiteral("SRV\\SQLEXPRESS");
        p.DB_Database = QStringLiteral("TAV");
        p.DB_User = QStringLiteral("sa");
        p.DB_Password = QString::fromLatin1(c.password);
        WriteDataLinkFile(path, p);
        // The whole file must equal the data link text in UTF-16LE with a byte-order mark, byte
        // for byte.
        EXPECT_EQ(readBytes(path), utf16leWithBom(dataLink(QString::fromLatin1(c.line3))));

        TDBParams back;
        ReadDataLinkFile(path, back);
        // The type is reported as MSSQL although it was never set before writing.
        EXPECT_EQ(back.DB_DBServerType, QStringLiteral("MSSQL"));
        EXPECT_EQ(back.DB_Host, p.DB_Host);
        EXPECT_EQ(back.DB_Database, p.DB_Database);
        EXPECT_EQ(back.DB_AuthType, c.authType);
        EXPECT_EQ(back.DB_Password, p.DB_Password);
    }
    // The file with a password in it is for its owner only.
    EXPECT_EQ(QFile(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST(DataLinkFile, NamesFromTheConnectionString)
{
    struct Case { QByteArray bytes; const char *database; const char *server; const char *unknownDatabase; };
    // Traced rows: values are trimmed (" Bordro "), and spaces around a key and its '=' are
    // allowed, as in the last row. Server= and Database= are read like Data Source= and Initial
    // Catalog=, and plain UTF-8 without a byte-order mark is read too. A missing name falls back
    // to "TAV" in TavUdlParametreBul, and a missing database to "<Bilinmiyor>" in
    // AdoCnnParametreBul, as in the row with Data Source only. Lower-case key names are not
    // matched.
    const Case cases[] = {
        {utf16leWithBom(dataLink(QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Initial Catalog= Bordro ;Data Source=SRV"))),
         "Bordro", "SRV", "Bordro"},
        {utf16leWithBom(dataLink(QStringLiteral("Provider=SQLNCLI11;Server=10.0.0.5\\SQL;Database=Maaş;Trusted_Connection=yes;"))),
         "Maaş", "10.0.0.5\\SQL", "Maaş"},
        {QStringLiteral("[oledb]\nProvider=SQLOLEDB.1;Data Source=Son\r\n").toUtf8(), "TAV", "Son", "<Bilinmiyor>"},
        {utf16leWithBom(dataLink(QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI"))), "TAV", "TAV", "<Bilinmiyor>"},
        {utf16leWithBom(dataLink(QStringLiteral("initial catalog=küçük;data source=harf"))), "TAV", "TAV", "<Bilinmiyor>"},
        // A key counts only where a key begins: not inside another value, not in a comment line.
        {utf16leWithBom(dataLink(QStringLiteral("Password=\"x;Data Source=Sahte\";Initial Catalog=Bordro;Data Source=SRV"))),
         "Bordro", "SRV", "Bordro"},
        {utf16leWithBom(dataLink(QStringLiteral("Password=Data Source=Sahte;User ID=Initial Catalog=Sahte"))), "TAV", "TAV",
         "<Bilinmiyor>"},
        {QStringLiteral("[oledb]\r\n; Data Source=Yorum\r\nProvider=SQLOLEDB.1; Data Source = SRV ;Database=Db\r\n").toUtf8(),
         "Db", "SRV", "Db"},
    };
    QTemporaryDir dir;
    const QString path = pathIn(dir, QStringLiteral("TAV.UDL"));
    for (const Case &c : cases) {
        writeBytes(path, c.bytes);
        QString db, server;
        TavUdlParametreBul(path, db, server);
        EXPECT_EQ(db, QString::fromUtf8(c.database)) << c.bytes.toStdString();
        EXPECT_EQ(server, QString::fromUtf8(c.server));
        // AdoCnnParametreBul reuses db and server from the previous call, and only its database
        // result is checked inside the loop.
        AdoCnnParametreBul(path, db, server);
        EXPECT_EQ(db, QString::fromUtf8(c.unknownDatabase));
    }
    QString db, server;
    // A file that does not exist gives "<Bilinmiyor>" for both names.
    AdoCnnParametreBul(pathIn(dir, QStringLiteral("yok.udl")), db, server);
    EXPECT_EQ(db, QStringLiteral("<Bilinmiyor>"));
    EXPECT_EQ(server, QStringLiteral("<Bilinmiyor>"));
}

// With only the data link in the program folder, Udl is reported and its Initial Catalog is read.
// Once a TAV.ini is added under the name "tav.INI", FindConnectionFile prefers it. It matches the
// name without regard to letter case and returns the path with the letters as written, and the
// parameters read back equal those written with the folder's pass phrase.
TEST(ConnectionFiles, IniWinsOverDataLinkInTheSameFolder)
{
    QTemporaryDir prog, user;
    writeBytes(pathIn(prog, QStringLiteral("TAV.UDL")),
               utf16leWithBom(dataLink(QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=UdlDb;Data Source=UdlSrv"))));
    TDBParams p;
    EXPECT_EQ(ReadConnectionParams(prog.path(), p, user.path()), TConnectionFileKind::Udl);
    EXPECT_EQ(p.DB_Database, QStringLiteral("UdlDb"));

    TDBParams ini = sampleParams();
    WriteTavIni(pathIn(prog, QStringLiteral("tav.INI")), ini, CipherPassPhrase(prog.path()));
    const TConnectionFile found = FindConnectionFile(prog.path(), user.path());
    EXPECT_EQ(found.Kind, TConnectionFileKind::Ini);
    EXPECT_TRUE(found.Path.endsWith(QStringLiteral("/tav.INI")));
    EXPECT_EQ(ReadConnectionParams(prog.path(), p, user.path()), TConnectionFileKind::Ini);
    expectSameParams(p, ini);
}

TEST(ConnectionFiles, UserFolderInUseWhenItHoldsAFile)
{
    QTemporaryDir prog, user;
    const QString progDir = prog.path() + u'/';
    const QString userDir = user.path() + u'/';
    // With both folders empty, the kind is None and saving goes to the program folder.
    EXPECT_EQ(FindConnectionFile(progDir, userDir).Kind, TConnectionFileKind::None);
    EXPECT_EQ(ConnectionFileSaveDir(progDir, userDir), progDir);

    TDBParams p;
    p.DB_Database = QStringLiteral("unchanged");
    // With no file found, ReadConnectionParams returns None and leaves p as it was.
    EXPECT_EQ(ReadConnectionParams(progDir, p, userDir), TConnectionFileKind::None);
    EXPECT_EQ(p.DB_Database, QStringLiteral("unchanged"));

    // An Ini would win over a Udl within one folder, yet here the data link in the user folder is
    // chosen over the TAV.ini in the program folder, and saving moves to the user folder as well.
    WriteTavIni(progDir + QStringLiteral("TAV.ini"), sampleParams(), CipherPassPhrase(progDir));
    WriteDataLinkFile(userDir + QStringLiteral("TAV.UDL"), TDBParams());
    const TConnectionFile found = FindConnectionFile(progDir, userDir);
    EXPECT_EQ(found.Kind, TConnectionFileKind::Udl); // the user's folder as a whole wins
    EXPECT_EQ(found.Path, userDir + QStringLiteral("TAV.UDL"));
    EXPECT_EQ(ConnectionFileSaveDir(progDir, userDir), userDir);
}

TEST(ConnectionFiles, SaveGoesToTheUserFolderWhenTheProgramFolderIsReadOnly)
{
    QTemporaryDir prog, user;
    const QString progDir = prog.path() + u'/';
    const QString userDir = user.path() + u'/';
    // Drops the owner's write permission on the program folder.
    QFile::setPermissions(prog.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool readOnly = !QFileInfo(prog.path()).isWritable(); // root writes anyway
    EXPECT_EQ(ConnectionFileSaveDir(progDir, userDir), readOnly ? userDir : progDir);
    // Restores the owner's read, write and execute permissions before QTemporaryDir removes the
    // folder.
    QFile::setPermissions(prog.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(ConnectionFiles, SaveChoosesTheFormatByExtension)
{
    QTemporaryDir dir;
    // The extension alone chooses the format, in either letter case: .INI gives the ini text
    // starting with [Connection], and .udl gives the data link in UTF-16LE.
    SaveConnectionFile(pathIn(dir, QStringLiteral("TAV.INI")), sampleParams(), kPhrase);
    SaveConnectionFile(pathIn(dir, QStringLiteral("Başka.udl")), sampleParams(), kPhrase);
    EXPECT_TRUE(readBytes(pathIn(dir, QStringLiteral("TAV.INI"))).startsWith("[Connection]"));
    // The QByteArray is built with an explicit length of 4 because "[\0" holds a NUL: FF FE is the
    // byte-order mark, followed by '[' as one UTF-16LE unit.
    EXPECT_TRUE(readBytes(pathIn(dir, QStringLiteral("Başka.udl"))).startsWith(QByteArray("\xFF\xFE[\0", 4)));
}

TEST(AdoConnectString, StandardAndNativeClientForms)
{
    struct Case
    {
        const char *provider;
        bool winAuth;
        const char *host;
        int useStd;
        const char *password;
        const char *user;
        const char *expected;
    };
    // Traced rows: an empty provider gives the SQLOLEDB form. winAuth, or the password "Windows",
    // gives Integrated Security=SSPI with no user or password. An empty host drops Data Source,
    // and an empty user and password drop User ID and Password. Values holding ';' or a quote are
    // wrapped in double quotes. SQLNCLI providers use Server, Database, Uid and Pwd, or
    // Trusted_Connection=yes, which "WINDOWS" in capitals also triggers. useStd 1 forces the
    // SQLOLEDB form even for them.
    const Case cases[] = {
        {"", false, "SRV", 0, "pw", "sa",
         "Provider=SQLOLEDB;Initial Catalog=TAV;Data Source=SRV;Persist Security Info=True;User ID=sa;Password=pw;"},
        {"", true, "SRV", 0, "pw", "sa",
         "Provider=SQLOLEDB;Initial Catalog=TAV;Data Source=SRV;Integrated Security=SSPI;Persist Security Info=False;"},
        {"", false, "SRV", 0, "Windows", "sa",
         "Provider=SQLOLEDB;Initial Catalog=TAV;Data Source=SRV;Integrated Security=SSPI;Persist Security Info=False;"},
        {"", false, "", 1, "pw", "sa", "Provider=SQLOLEDB;Initial Catalog=TAV;Persist Security Info=True;User ID=sa;Password=pw;"},
        {"", false, "SRV", 1, "", "", "Provider=SQLOLEDB;Initial Catalog=TAV;Data Source=SRV;Persist Security Info=True;"},
        {"", false, "SRV", 0, "a;b", "x'y", "Provider=SQLOLEDB;Initial Catalog=TAV;Data Source=SRV;Persist Security Info=True;"
                                            "User ID=\"x'y\";Password=\"a;b\";"},
        {"SQLNCLI11", false, "SRV", 0, "pw", "sa",
         "Provider=SQLNCLI11;Server=SRV;Database=TAV;Uid=sa;Pwd=pw;Persist Security Info=True;"},
        {"SQLNCLI10", true, "SRV", 0, "pw", "sa", "Provider=SQLNCLI10;Server=SRV;Database=TAV;Trusted_Connection=yes;"},
        {"SQLNCLI", false, "SRV", 0, "WINDOWS", "sa", "Provider=SQLNCLI;Server=SRV;Database=TAV;Trusted_Connection=yes;"},
        {"SQLNCLI11", false, "SRV", 1, "pw", "sa",
         "Provider=SQLOLEDB;Initial Catalog=TAV;Data Source=SRV;Persist Security Info=True;User ID=sa;Password=pw;"},
    };
    // Provider and password label failures, since they are what mostly separates the rows.
    for (const Case &c : cases)
        EXPECT_EQ(AdoConnectStringFor(QString::fromLatin1(c.provider), c.winAuth, QString::fromLatin1(c.host), c.useStd,
                                      QString::fromLatin1(c.password), QString::fromLatin1(c.user), QStringLiteral("TAV")),
                  QString::fromLatin1(c.expected))
            << c.provider << " " << c.password;
    // No native client on this system: the standard form.
    EXPECT_TRUE(SqlNativeClientProvider().isEmpty());
    // With no native client found, AdoConnectString with winAuth true gives the same standard form
    // that AdoConnectStringFor builds for an empty provider.
    EXPECT_EQ(AdoConnectString(true, QStringLiteral("SRV"), 0, QString(), QString(), QStringLiteral("TAV")),
              QStringLiteral("Provider=SQLOLEDB;Initial Catalog=TAV;Data Source=SRV;Integrated Security=SSPI;"
                             "Persist Security Info=False;"));
}
