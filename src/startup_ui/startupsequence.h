#pragma once
#include "startup/connectionfiles.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

class TDM;
class QApplication;

// The decisions of the program's start, kept apart from the windows so that they can be tested.

// The settings switch: "C" introduced by "-" or "/", in either letter case, among the arguments
// (without the program name).
bool HasSettingsSwitch(const QStringList &args);

enum class TStartupScreen { Settings, Connect };
// The settings screen with the switch or without a connection file; otherwise a normal start.
TStartupScreen StartupScreen(const QStringList &args, const TConnectionFile &file);

// The splash stays at least this long counted from the program's start, not from its showing.
inline constexpr qint64 SplashMinimumMs = 1500;
// How much longer the splash must stay; 0 when the start-up already took longer.
qint64 SplashRemainingMs(const QDateTime &start, const QDateTime &now, qint64 minimumMs = SplashMinimumMs);

// The application's own settings: title, Turkish locale and Qt's Turkish texts (Yes/No buttons,
// dialogs). Returns false when Qt's Turkish translation is not installed.
bool SetupApplication(QApplication &app);

// Step 5's connection preparation: fills the current parameters from the connection file in use.
// An error is shown and start-up goes on (the connection then fails with it). Returns the file read.
TConnectionFile PrepareConnection(const QString &progDir, const QString &userDir = UserConfigDir());

// Opens the application connection with a 60 s time-out from the current parameters. An SQLite
// database file that does not exist yet is not created here: returns false and leaves the
// connection closed, so that the first run creates it with the user's confirmation.
bool OpenAppConnection(TDM &dm, const QString &progDir);

// What the program does after the splash (steps 9 to 12); the windows are given as functions.
struct TStartupWindows
{
    // Runs the settings screen until it closes; `iniFile` is the TAV.ini to load, or empty.
    std::function<void(const QString &iniFile)> settings;
    // Runs the login dialog; true when a user logged in.
    std::function<bool()> login;
    // Runs the main window until it closes.
    std::function<void()> mainWindow;
};

// Steps 9 to 12. A connection that cannot be opened shows the client's error; the program then ends.
// Returns the program's exit code: 0 after a normal end, 1 after a failed connection.
int RunStartup(TDM &dm, const QStringList &args, const QString &progDir, const TStartupWindows &windows,
               const QString &userDir = UserConfigDir());
