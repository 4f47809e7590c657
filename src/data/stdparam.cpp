/*
 * Fills the version fields from build-time constants and gives the program folder from Qt's
 * application path.
 */
#include "stdparam.h"

#include "vemo_version.h"

#include <QCoreApplication>
#include <QDir>

void TStdParam::SurumYukle()
{
    Surum_Major = VEMO_VERSION_MAJOR;
    Surum_Minor = VEMO_VERSION_MINOR;
    Surum_Release = VEMO_VERSION_RELEASE;
    Surum_Build = VEMO_VERSION_BUILD;
    // The release number is left out of the shown version.
    Surum_Str = QStringLiteral("%1.%2.%3").arg(Surum_Major).arg(Surum_Minor).arg(Surum_Build);
}

QString TStdParam::ProgramKlasoru()
{
    // Before a QCoreApplication exists the application path cannot be read, so an empty string is
    // returned.
    if (!QCoreApplication::instance())
        return QString();
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}
