#pragma once
#include <QSettings>
#include <memory>

// The program's settings store: organisation "Qonvera", application "tav", keys under the registry
// paths of the program ("Software/Qonvera/tav/..."). A user's own file is read first, the
// installation's (system scope) behind it; tests point QSettings at a temporary folder.
std::unique_ptr<QSettings> AyarDeposu();
