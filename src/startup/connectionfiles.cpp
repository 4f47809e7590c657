/*
 * Finds, reads and writes the connection file, which is either TAV.ini or TAV.UDL. File names are
 * matched without regard to letter case. The user's config folder is searched before the program
 * folder, and in each folder the INI file wins over the UDL file. In the INI file, the host,
 * database, user and password are stored enciphered with a pass phrase; the server type and the
 * two integers are stored as plain text. ReadConnectionParams ties the search and the matching
 * reader together.
 */
#include "connectionfiles.h"

#include "core/settingscipher.h"
#include "core/verror.h"
#include "datalink.h"
#include "inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kSection = QStringLiteral("Connection");
const QString kIniName = QStringLiteral("TAV.ini");
const QString kUdlName = QStringLiteral("TAV.UDL");

QString withSeparator(const QString &dir)
{
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

TConnectionFile connectionFileIn(const QString &dir)
{
    // An empty folder name would make QDir search the current directory, so it counts as no file
    // instead.
    if (dir.isEmpty())
        return {};
    if (const QString ini = FindFileNoCase(dir, kIniName); !ini.isEmpty())
        return {TConnectionFileKind::Ini, ini};
    if (const QString udl = FindFileNoCase(dir, kUdlName); !udl.isEmpty())
        return {TConnectionFileKind::Udl, udl};
    return {};
}

QString decipheredValue(const TIniFile &ini, const QString &key, const QString &passPhrase)
{
    // A missing key is an error, not an empty value. A failed decryption is reported again with
    // the file name and the key.
    if (!ini.ValueExists(kSection, key))
        throw VemoError(QStringLiteral("\"%1\" dosyasında \"%2\" değeri yok.").arg(ini.FileName(), key));
    try {
        return DecryptStr(ini.ReadString(kSection, key, QString()), passPhrase);
    } catch (const VemoError &e) {
        throw VemoError(QStringLiteral("\"%1\" dosyasındaki \"%2\" değeri okunamadı. %3")
                            .arg(ini.FileName(), key, e.message()));
    }
}

// A file that is there but may not be read says so, rather than looking empty.
void requireReadable(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return;
    // The file is opened with open() only to get errno, so that a missing right can be told apart
    // from other errors. The descriptor is closed at once, and O_CLOEXEC keeps it out of child
    // processes.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    const int error = errno;
    if (error == EACCES || error == EPERM)
        throw VemoError(QStringLiteral("\"%1\" dosyası okunamıyor: erişim izni yok").arg(fileName));
    throw VemoError(QStringLiteral("\"%1\" dosyası okunamıyor: %2").arg(fileName, QString::fromLocal8Bit(strerror(error))));
}

bool isWritableDir(const QString &dir)
{
    const QFileInfo info(dir);
    return info.isDir() && info.isWritable();
}

} // namespace

QString UserConfigDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return dir.isEmpty() ? QString() : withSeparator(dir);
}

QString FindFileNoCase(const QString &dir, const QString &name)
{
    // Name filters of QDir compare without letter case unless told otherwise.
    const QStringList found = QDir(dir).entryList({name}, QDir::Files | QDir::Hidden, QDir::Name);
    // When several case variants exist, the first in name order is used. Hidden files are
    // included.
    return found.isEmpty() ? QString() : QDir(dir).filePath(found.first());
}

TConnectionFile FindConnectionFile(const QString &progDir, const QString &userDir)
{
    const TConnectionFile own = connectionFileIn(userDir);
    return own.Kind != TConnectionFileKind::None ? own : connectionFileIn(progDir);
}

QString ConnectionFileSaveDir(const QString &progDir, const QString &userDir)
{
    // A user folder that already holds a connection file keeps it. Otherwise the program folder is
    // used when it is writable or when there is no user folder, and the user folder is the last
    // choice.
    if (!userDir.isEmpty() && connectionFileIn(userDir).Kind != TConnectionFileKind::None)
        return withSeparator(userDir);
    if (isWritableDir(progDir) || userDir.isEmpty())
        return withSeparator(progDir);
    return withSeparator(userDir);
}

void ReadTavIni(const QString &fileName, TDBParams &params, const QString &passPhrase)
{
    requireReadable(fileName);
    ReadTavIni(TIniFile(fileName), params, passPhrase);
}

void ReadTavIni(const TIniFile &ini, TDBParams &params, const QString &passPhrase)
{
    // Into a copy, so that a damaged file leaves the parameters as they were.
    TDBParams read = params;
    // Missing plain keys fall back to MSSQL and AuthType 1.
    read.DB_DBServerType = ini.ReadString(kSection, QStringLiteral("DBServerType"), QStringLiteral("MSSQL"));
    read.DB_AuthType = ini.ReadInteger(kSection, QStringLiteral("AuthType"), 1);
    read.DB_Host = decipheredValue(ini, QStringLiteral("Host"), passPhrase);
    read.DB_Database = decipheredValue(ini, QStringLiteral("Database"), passPhrase);
    read.DB_User = decipheredValue(ini, QStringLiteral("User"), passPhrase);
    read.DB_Password = decipheredValue(ini, QStringLiteral("Password"), passPhrase);
    read.DB_UseStdCnnString = ini.ReadInteger(kSection, QStringLiteral("UseStdCnnString"), 0);
    // Only when all four enciphered values were read are the parameters replaced.
    params = read;
}

void WriteTavIni(const QString &fileName, const TDBParams &params, const QString &passPhrase)
{
    TIniFile ini(fileName);
    WriteTavIni(ini, params, passPhrase);
    // Writes only set values in memory; UpdateFile puts them on disk.
    ini.UpdateFile();
}

void WriteTavIni(TIniFile &ini, const TDBParams &params, const QString &passPhrase)
{
    // An empty server type is written as MSSQL, which is also what reading assumes when the key is
    // missing.
    const QString type = params.DB_DBServerType.isEmpty() ? QStringLiteral("MSSQL") : params.DB_DBServerType;
    ini.WriteString(kSection, QStringLiteral("DBServerType"), type);
    ini.WriteString(kSection, QStringLiteral("Host"), EncryptStr(params.DB_Host, passPhrase));
    ini.WriteInteger(kSection, QStringLiteral("AuthType"), params.DB_AuthType);
    ini.WriteString(kSection, QStringLiteral("User"), EncryptStr(params.DB_User, passPhrase));
    ini.WriteString(kSection, QStringLiteral("Password"), EncryptStr(params.DB_Password, passPhrase));
    ini.WriteString(kSection, QStringLiteral("Database"), EncryptStr(params.DB_Database, passPhrase));
    ini.WriteInteger(kSection, QStringLiteral("UseStdCnnString"), params.DB_UseStdCnnString);
}

void SaveConnectionFile(const QString &fileName, const TDBParams &params, const QString &passPhrase)
{
    // Only a name ending in ".ini", in any case, is written as INI; every other name is written as
    // a data link file, without enciphering.
    if (QFileInfo(fileName).suffix().compare(QStringLiteral("INI"), Qt::CaseInsensitive) == 0)
        WriteTavIni(fileName, params, passPhrase);
    else
        WriteDataLinkFile(fileName, params);
}

TConnectionFileKind ReadConnectionParams(const QString &progDir, TDBParams &params, const QString &userDir)
{
    const TConnectionFile file = FindConnectionFile(progDir, userDir);
    // When no file is found, the parameters are left unchanged and None is returned.
    if (file.Kind == TConnectionFileKind::Ini)
        ReadTavIni(file.Path, params, CipherPassPhrase(progDir));
    else if (file.Kind == TConnectionFileKind::Udl) {
        requireReadable(file.Path);
        ReadDataLinkFile(file.Path, params);
    }
    return file.Kind;
}
