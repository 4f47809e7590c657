#include "data/dm.h"
#include "core/verror.h"
#include "vemo_version.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QVBoxLayout>

// The desktop program. Until the start-up screens exist it opens (and if needed builds) the embedded
// database in the data folder beside the program and shows what it connected to.
int main(int argc, char **argv)
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vemo İnsan Kaynakları ve Bordro"));

    const QString dataDir = QCoreApplication::applicationDirPath() + QStringLiteral("/Data");
    QDir().mkpath(dataDir);
    DBConnectionInfo info;
    info.ServerType = QStringLiteral("SQLITE");
    info.Database = dataDir + QStringLiteral("/TAV.db");

    TDM dm;
    QString status;
    try {
        dm.Connect(info);
        if (!dm.SchemaExists())
            dm.CreateSchema();
        status = QStringLiteral("Veritabanı: %1\nTablolar: %2")
                     .arg(info.Database)
                     .arg(dm.dialect().tableNames(dm.AppConnection()).size());
    } catch (const VemoError &e) {
        QMessageBox::critical(nullptr, QApplication::applicationName(), e.message());
        return 1;
    }

    QMainWindow w;
    w.setWindowTitle(QApplication::applicationName() + QStringLiteral(" ") + QStringLiteral(VEMO_VERSION_STR));
    auto *label = new QLabel(status);
    label->setMargin(24);
    w.setCentralWidget(label);
    w.resize(640, 360);
    w.show();
    return app.exec();
}
