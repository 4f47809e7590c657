#include "data/currentparam.h"
#include "data/currentuser.h"
#include "data/dm.h"
#include "startup/formcnnset_ado.h"
#include "startup/startupsequence.h"
#include "users/formloginf.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QThread>

namespace {

QString progDir()
{
    return QDir::fromNativeSeparators(CurrentParam.ProgDir);
}

void runSettings(const QString &iniFile)
{
    TFormCnnSet_ADO form(nullptr, progDir());
    if (!iniFile.isEmpty()) {
        form.EditUDLFile->setText(iniFile);
        form.LoadSettings();
    }
    form.exec();
}

bool runLogin()
{
    TFormLoginF login(false);
    if (!login.Hazir())
        return false;
    return login.exec() == TFormLoginF::GirisBasarili;
}

// Stands in for the main window until it is built: who logged in, and to which database.
void runMainWindow()
{
    QMainWindow w;
    w.setWindowTitle(QApplication::applicationName() + QStringLiteral(" ") + CurrentParam.Surum_Str + QStringLiteral(" - ")
                     + CurrentUser.Name);
    const DBConnectionInfo &info = DM->ConnectionInfo();
    auto *label = new QLabel(QStringLiteral("Kullanıcı: %1 (%2)\nVeritabanı: %3 %4")
                                 .arg(CurrentUser.Name, CurrentUser.ID, info.ServerType,
                                      info.ServerType == u"SQLITE" ? QDir::toNativeSeparators(info.Database)
                                                                   : info.Host + u'/' + info.Database));
    label->setMargin(24);
    w.setCentralWidget(label);
    w.resize(720, 360);
    w.show();
    QApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    const QDateTime start = QDateTime::currentDateTime();
    QApplication app(argc, argv);
    SetupApplication(app);
    CurrentParam.UygulamaBaslangici();
    QDir::setCurrent(progDir());

    auto splash = std::make_unique<TFormLoginF>(true);
    splash->show();
    QApplication::processEvents();

    int rc = 0;
    {
        TDM dm;
        PrepareConnection(progDir());
        // The report module comes with the report engine.
        while (splash->isVisible() && SplashRemainingMs(start, QDateTime::currentDateTime()) > 0) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        splash.reset();
        rc = RunStartup(dm, QApplication::arguments().mid(1), progDir(), {runSettings, runLogin, runMainWindow});
    }
    return rc;
}
