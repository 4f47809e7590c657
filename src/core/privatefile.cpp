/*
 * Gives new data files and folders owner-only permissions, widened to the group when their folder
 * is group-writable. CreatePrivateFile makes the file itself with the chosen mode.
 * WithPrivateFileMask narrows the process umask around code that creates files by other means.
 * CreatePrivateFolder makes an owner-only folder.
 */
#include "privatefile.h"

#include "verror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isGroupShared(const QString &folder)
{
    // Only the folder's group-write bit decides whether a folder is shared.
    return QFileInfo(folder).permissions().testFlag(QFileDevice::WriteGroup);
}

// The mask that leaves exactly the permissions above to a new file.
mode_t privateMask(const QString &folder)
{
    // The others' bits are always masked; the group's too unless the folder is shared.
    return isGroupShared(folder) ? S_IRWXO : (S_IRWXG | S_IRWXO);
}

QString folderOf(const QString &fileName)
{
    return QFileInfo(fileName).absolutePath();
}

} // namespace

QFileDevice::Permissions PrivateFilePermissions(const QString &folder)
{
    QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (isGroupShared(folder))
        p |= QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    return p;
}

void CreatePrivateFile(const QString &fileName)
{
    const QString folder = folderOf(fileName);
    const mode_t mode = isGroupShared(folder) ? 0660 : 0600;
    const QByteArray path = QFile::encodeName(fileName);
    // O_EXCL makes the call fail with EEXIST on an existing file, which returns without touching
    // its permissions.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        if (errno == EEXIST)
            return;
        throw VemoError(QStringLiteral("\"%1\" dosyası oluşturulamadı: %2").arg(fileName, QString::fromLocal8Bit(strerror(errno))));
    }
    // The mask of the process may have taken the group's bits away.
    const bool ok = ::fchmod(fd, mode) == 0;
    ::close(fd);
    if (!ok)
        throw VemoError(QStringLiteral("\"%1\" dosyasının izinleri ayarlanamadı.").arg(fileName));
}

void WithPrivateFileMask(const QString &folder, const std::function<void()> &create)
{
    const mode_t closed = privateMask(folder);
    // umask returns the old mask, and the second call ORs it in: an old 0022 with a shared
    // folder's 0007 becomes 0027, and an old 0027 with 0077 becomes 0077.
    const mode_t previous = ::umask(closed);
    // Never wider than it was: an administrator's stricter mask stays.
    ::umask(previous | closed);
    // The old mask is restored on both the normal and the throwing path, so a failed create does
    // not leave the process mask narrowed.
    try {
        create();
    } catch (...) {
        ::umask(previous);
        throw;
    }
    ::umask(previous);
}

void CreatePrivateFolder(const QString &folder)
{
    const QDir dir(folder);
    if (dir.exists())
        return;
    const QString path = QDir::cleanPath(dir.absolutePath());
    // Parent folders are made with the process's usual mask; only the last folder gets owner read,
    // write and enter.
    const bool made = QDir().mkpath(QFileInfo(path).absolutePath())
                      && QDir().mkdir(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!made)
        throw VemoError(QStringLiteral("\"%1\" klasörü oluşturulamadı.").arg(QDir::toNativeSeparators(path)));
}
