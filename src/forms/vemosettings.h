#pragma once
#include <QSettings>
#include <QString>
#include <memory>

// The per-user settings store. Keys keep the registry paths of the program
// ("Software/Qonvera/tav/FormLayout/<form>", "Software/Qonvera/tav/GridSettings/<form>").
namespace vemosettings {

QString FormLayoutKey(const QString &formName);
QString GridSettingsKey(const QString &formName);

// Organisation "Qonvera", application "tav"; tests point QSettings at a temporary folder.
std::unique_ptr<QSettings> Store();

} // namespace vemosettings
