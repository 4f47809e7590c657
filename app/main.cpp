/*
 * Starts the desktop application. It sets up the application object, the settings names and the
 * program directory. It then shows the login form in splash mode while the data and report modules
 * are created, and keeps it on screen until it closes or SplashRemainingMs reports no time left.
 * Finally it hands the data module, the arguments without the program name, the program directory
 * and three callbacks (settings dialog, login, main window) to RunStartup, whose result becomes
 * the exit code.
 */
#include "data/currentparam.h"
#include "data/currentuser.h"
#include "data/dm.h"
#include "forms/vemouygulama.h"
#include "reports/rm.h"
#include "shell/formanamenutav.h"
#include "startup_ui/formcnnset_ado.h"
#include "startup_ui/startupsequence.h"
#include "users_ui/formloginf.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QThread>

namespace {

QString progDir()
{
    // Native separators are turned into '/' so the path can be passed straight to QDir and form
    // dialogs.
    return QDir::fromNativeSeparators(CurrentParam.ProgDir);
}

void runSettings(const QString &iniFile)
{
    TFormCnnSet_ADO form(nullptr, progDir());
    // With an empty name the dialog opens as it is; otherwise the file name is put in the edit box
    // before LoadSettings runs.
    if (!iniFile.isEmpty()) {
        form.EditUDLFile->setText(iniFile);
        form.LoadSettings();
    }
    form.exec();
}

bool runLogin()
{
    TFormLoginF login(false);
    // When Hazir is false the dialog is never shown and the login counts as failed.
    if (!login.Hazir())
        return false;
    return login.exec() == TFormLoginF::GirisBasarili;
}

void runMainWindow()
{
    TFormAnaMenuTav w;
    w.show();
    QApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    const QDateTime start = QDateTime::currentDateTime();
    TVemoUygulama app(argc, argv);
    SetupApplication(app);
    // Per-user settings and the connection file live under Qonvera/tav, as the settings store does.
    QApplication::setOrganizationName(QStringLiteral("Qonvera"));
    QApplication::setApplicationName(QStringLiteral("tav"));
    CurrentParam.UygulamaBaslangici();
    // Relative paths opened from here on resolve against the program directory.
    QDir::setCurrent(progDir());

    auto splash = std::make_unique<TFormLoginF>(true);
    splash->show();
    QApplication::processEvents();

    int rc = 0;
    {
        // The data and report modules live in this block, so both are destroyed after RunStartup
        // returns and before main returns.
        TDM dm;
        PrepareConnection(progDir());
        TRM rm(dm);
        // Events are handled in 20 ms slices with 10 ms sleeps, so the splash keeps painting and
        // can be closed early.
        while (splash->isVisible() && SplashRemainingMs(start, QDateTime::currentDateTime()) > 0) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        // The splash is destroyed before RunStartup, so it is gone before any settings or login
        // dialog appears.
        splash.reset();
        rc = RunStartup(dm, QApplication::arguments().mid(1), progDir(), {runSettings, runLogin, runMainWindow});
    }
    return rc;
}
