#include "vemosettings.h"

namespace vemosettings {

QString FormLayoutKey(const QString &formName)
{
    return QStringLiteral("Software/Qonvera/tav/FormLayout/") + formName;
}

QString GridSettingsKey(const QString &formName)
{
    return QStringLiteral("Software/Qonvera/tav/GridSettings/") + formName;
}

std::unique_ptr<QSettings> Store()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Qonvera"),
                                       QStringLiteral("tav"));
}

} // namespace vemosettings
