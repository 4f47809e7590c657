#pragma once
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

// Settings of a test go to an INI file in a temporary folder, never to the user's own.
namespace gridtest {

class TempSettings
{
public:
    TempSettings()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Qonvera"));
        QCoreApplication::setApplicationName(QStringLiteral("tav-test"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace gridtest
