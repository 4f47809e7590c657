/*
 * Builds per-form settings key paths by appending the form name to fixed prefixes, and hands out
 * the settings store from AyarDeposu.
 */
#include "vemosettings.h"
#include "core/ayardeposu.h"

namespace vemosettings {

QString FormLayoutKey(const QString &formName)
{
    return QStringLiteral("Software/Qonvera/tav/FormLayout/") + formName;
}

QString GridSettingsKey(const QString &formName)
{
    return QStringLiteral("Software/Qonvera/tav/GridSettings/") + formName;
}

// Each call returns a new store object that the caller owns.
std::unique_ptr<QSettings> Store()
{
    return AyarDeposu();
}

} // namespace vemosettings
