/*
 * Returns a new INI-format, user-scope settings object on each call; the caller owns it.
 */
#include "ayardeposu.h"

std::unique_ptr<QSettings> AyarDeposu()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Qonvera"),
                                       QStringLiteral("tav"));
}
