/*
 * Locates PostgreSQL's client programs and runs them against a connection, with the password
 * passed only through the environment.
 */
#include "pgaraci.h"

#include "core/verror.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

QString PgAraci(const QString &ad)
{
    QString path = QStandardPaths::findExecutable(ad);
    if (!path.isEmpty())
        return path;
    QDir lib(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Folders sort by number, highest first, so 16 is tried before 9; a name that is not a number
    // counts as 0 and comes last.
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &v : versions) {
        path = QStandardPaths::findExecutable(ad, {lib.filePath(v + QStringLiteral("/bin"))});
        if (!path.isEmpty())
            return path;
    }
    throw VemoError(QStringLiteral("\"%1\" programı bulunamadı. PostgreSQL istemci programlarını kurun "
                                   "(Debian: postgresql-client).")
                        .arg(ad));
}

QStringList PgBaglantiSecenekleri(const DBConnectionInfo &info)
{
    QStringList args;
    if (!info.Host.isEmpty())
        args << QStringLiteral("--host=") + info.Host;
    if (info.Port > 0)
        args << QStringLiteral("--port=") + QString::number(info.Port);
    if (!info.User.isEmpty())
        args << QStringLiteral("--username=") + info.User;
    // Without a password prompt, a missing or rejected PGPASSWORD makes the program fail instead
    // of waiting for input.
    args << QStringLiteral("--no-password");
    return args;
}

QByteArray PgAraciCalistir(const QString &program, const QStringList &args, const DBConnectionInfo &info)
{
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!info.Password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), info.Password); // never on the command line
    proc.setProcessEnvironment(env);
    proc.start(program, args);
    // There is no time limit. A program that never starts makes this return false.
    const bool finished = proc.waitForFinished(-1);
    if (!finished || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
        const QString err = QString::fromLocal8Bit(proc.readAllStandardError()).trimmed();
        // The program's own standard error is preferred; when it wrote none, for example because
        // it could not start, QProcess's error text is used.
        throw VemoError(err.isEmpty() ? proc.errorString() : err);
    }
    return proc.readAllStandardOutput();
}
