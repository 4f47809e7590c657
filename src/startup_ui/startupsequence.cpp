/*
 * Decides and runs the program's start without holding any window itself. The settings switch and
 * whether a connection file exists choose the first screen, and the splash time is counted from
 * the program's start. The connection parameters are read into CurrentParam before the application
 * connection opens. RunStartup finds the connection file and hands the settings screen the .ini
 * path when there is one; otherwise it reads the parameters again, opens the connection, and calls
 * the login and then, once a user has logged in, the main window.
 */
#include "startupsequence.h"

#include "startup/backendconnection.h"

#include "core/verror.h"
#include "data/currentparam.h"
#include "data/dm.h"
#include "forms/mesaj.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool HasSettingsSwitch(const QStringList &args)
{
    // Only a two-character argument counts, so "-c" and "/C" match while "-config" or a bare "c"
    // do not.
    for (const QString &a : args)
        if (a.size() == 2 && (a[0] == u'-' || a[0] == u'/') && (a[1] == u'c' || a[1] == u'C'))
            return true;
    return false;
}

TStartupScreen StartupScreen(const QStringList &args, const TConnectionFile &file)
{
    // The switch wins even when a connection file exists, and with no file at all there is nothing
    // to connect with, so the settings screen opens in either case.
    if (HasSettingsSwitch(args) || file.Kind == TConnectionFileKind::None)
        return TStartupScreen::Settings;
    return TStartupScreen::Connect;
}

qint64 SplashRemainingMs(const QDateTime &start, const QDateTime &now, qint64 minimumMs)
{
    // Example: a start 400 ms ago with the 1500 ms minimum leaves 1100 ms, while a start 2000 ms
    // ago gives -500, which is clamped to 0.
    return std::max<qint64>(0, minimumMs - start.msecsTo(now));
}

bool SetupApplication(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Vemo İnsan Kaynakları ve Bordro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vemo İnsan Kaynakları ve Bordro"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    auto *qtTr = new QTranslator(&app);
    // The translator is parented to the application so that it lives as long as the application
    // does; on a failed load it is deleted at once and nothing is installed.
    if (!qtTr->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtTr;
        return false;
    }
    QApplication::installTranslator(qtTr);
    return true;
}

TConnectionFile PrepareConnection(const QString &progDir, const QString &userDir)
{
    const TConnectionFile file = FindConnectionFile(progDir, userDir);
    // A read error is only shown here, not rethrown, so start-up goes on with whatever
    // CurrentParam holds, and the file found is returned either way.
    try {
        ReadConnectionParams(progDir, CurrentParam, userDir);
    } catch (const VemoError &e) {
        mesaj::Hata(nullptr, e.message());
    }
    return file;
}

bool OpenAppConnection(TDM &dm, const QString &progDir)
{
    DBConnectionInfo info = ConnectionInfoFromParams(CurrentParam, progDir);
    info.ConnectTimeoutSec = 60;
    // Checked before Connect so that no SQLite database file comes into being here.
    if (info.ServerType == u"SQLITE" && !QFileInfo::exists(info.Database))
        return false;
    dm.Connect(info);
    return true;
}

int RunStartup(TDM &dm, const QStringList &args, const QString &progDir, const TStartupWindows &windows,
               const QString &userDir)
{
    const TConnectionFile file = FindConnectionFile(progDir, userDir);
    if (StartupScreen(args, file) == TStartupScreen::Settings) {
        // Only an .ini kind passes its path; any other kind, none included, opens the settings
        // screen empty.
        windows.settings(file.Kind == TConnectionFileKind::Ini ? file.Path : QString());
        return 0;
    }
    try {
        // Reading the file again: a damaged TAV.ini ends the program here with its error.
        ReadConnectionParams(progDir, CurrentParam, userDir);
        OpenAppConnection(dm, progDir);
    } catch (const VemoError &e) {
        // The connection is closed before the error is shown and exit code 1 is returned, so
        // nothing half-opened stays behind.
        dm.Disconnect();
        mesaj::Hata(nullptr, e.message());
        return 1;
    }
    // A cancelled login ends with 0, the same as a closed main window.
    if (!windows.login())
        return 0;
    windows.mainWindow();
    return 0;
}
