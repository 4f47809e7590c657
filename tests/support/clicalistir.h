#pragma once
// Runs vemo-cli as an office's scheduled job would, for the tests of its commands.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vemotest {

struct CliSonuc
{
    int kod = -1;
    QString out;
    QString err;
};

// `vemo-cli <komut> <args>`, waited for up to two minutes; started in `klasor` when one is given.
inline CliSonuc cliCalistir(const QString &komut, const QStringList &args, const QString &klasor = QString())
{
    QProcess p;
    if (!klasor.isEmpty())
        p.setWorkingDirectory(klasor);
    p.start(QStringLiteral(VEMO_CLI_PATH), QStringList{komut} + args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace vemotest
