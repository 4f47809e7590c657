/*
 * Tests how the program starts: which arguments ask for the settings screen, which connection file
 * in the program folder is found and which screen follows it, and how long the splash has left. It
 * also tests how RunStartup drives the callbacks of TStartupWindows and the data module. Each case
 * builds fresh temporary program and user folders through Folders, so files from one case never
 * reach the next. MessageLog captures the message boxes so that errors can be counted and read.
 */
#include "messagelog.h"

#include "core/settingscipher.h"
#include "data/currentparam.h"
#include "data/dm.h"
#include "startup/connectionfiles.h"
#include "startup/defaultconnection.h"
#include "startup_ui/formcnnset_ado.h"
#include "startup_ui/startupsequence.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void touch(const QString &path, const QByteArray &bytes = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Parameters for a PostgreSQL server at `host`, which may carry a port after a colon, as in
// "db.ofis:5433". The user, password and database are fixed so that a test can compare every field
// after a round trip.
TDBParams pgParams(const QString &host)
{
    TDBParams p;
    p.DB_DBServerType = QStringLiteral("PGSQL");
    p.DB_Host = host;
    p.DB_AuthType = 1;
    p.DB_User = QStringLiteral("bordro");
    p.DB_Password = QStringLiteral("gizli");
    p.DB_Database = QStringLiteral("Bordro");
    return p;
}

// A program folder and an empty user configuration folder.
struct Folders
{
    // Both folders are removed with the struct, so each case starts with no connection file at
    // all.
    QTemporaryDir prog, user;
    QString progDir() const { return prog.path() + u'/'; }
    QString userDir() const { return user.path() + u'/'; }
    QString iniPath() const { return progDir() + QStringLiteral("TAV.ini"); }
    // The passphrase is computed from the same program folder path that the tests pass to the code
    // under test.
    void writeIni(const TDBParams &p) const { WriteTavIni(iniPath(), p, CipherPassPhrase(progDir())); }
};

// The settings switch is the letter c in either case, behind a single / or -, and it counts in any
// position. A bare c, a doubled dash or extra letters do not count.
TEST(StartupDecision, SettingsSwitch)
{
    const struct
    {
        QStringList args;
        bool expected;
    } cases[] = {
        {{}, false},
        {{QStringLiteral("/c")}, true},
        {{QStringLiteral("/C")}, true},
        {{QStringLiteral("-C")}, true},
        {{QStringLiteral("-c")}, true},
        {{QStringLiteral("x"), QStringLiteral("-c")}, true},
        {{QStringLiteral("c")}, false},
        {{QStringLiteral("--c")}, false},
        {{QStringLiteral("/cc")}, false},
        {{QStringLiteral("-x")}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HasSettingsSwitch(c.args), c.expected) << c.args.join(u' ').toStdString();
}

// A connection file leads to the Connect screen and no file leads to Settings. The switch forces
// Settings while the found file is still reported. File names match in any case, and TAV.ini wins
// over TAV.UDL.
TEST(StartupDecision, ScreenByFilesAndSwitch)
{
    const struct
    {
        const char *name;
        QStringList files;
        QStringList args;
        TStartupScreen screen;
        TConnectionFileKind kind;
    } cases[] = {
        {"no file", {}, {}, TStartupScreen::Settings, TConnectionFileKind::None},
        {"TAV.ini", {QStringLiteral("TAV.ini")}, {}, TStartupScreen::Connect, TConnectionFileKind::Ini},
        {"tav.INI any case", {QStringLiteral("tav.INI")}, {}, TStartupScreen::Connect, TConnectionFileKind::Ini},
        {"TAV.UDL", {QStringLiteral("TAV.UDL")}, {}, TStartupScreen::Connect, TConnectionFileKind::Udl},
        {"both: TAV.ini wins", {QStringLiteral("TAV.UDL"), QStringLiteral("TAV.ini")}, {}, TStartupScreen::Connect,
         TConnectionFileKind::Ini},
        {"/c with TAV.ini", {QStringLiteral("TAV.ini")}, {QStringLiteral("/c")}, TStartupScreen::Settings,
         TConnectionFileKind::Ini},
        {"-C without file", {}, {QStringLiteral("-C")}, TStartupScreen::Settings, TConnectionFileKind::None},
    };
    for (const auto &c : cases) {
        Folders f;
        for (const QString &name : c.files)
            touch(f.progDir() + name);
        const TConnectionFile file = FindConnectionFile(f.progDir(), f.userDir());
        EXPECT_EQ(file.Kind, c.kind) << c.name;
        EXPECT_EQ(StartupScreen(c.args, file), c.screen) << c.name;
    }
}

// SplashRemainingMs counts from the start time, and the splash lasts 1500 ms in all. So 400 ms
// already gone leaves 1100, and from 1500 ms on the result stays 0 instead of going negative.
TEST(StartupDecision, SplashTimeCountsFromTheStart)
{
    const QDateTime start(QDate(2024, 3, 15), QTime(9, 0));
    const struct
    {
        qint64 elapsedMs;
        qint64 remainingMs;
    } cases[] = {{0, 1500}, {400, 1100}, {1499, 1}, {1500, 0}, {2300, 0}, {60000, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(SplashRemainingMs(start, start.addMSecs(c.elapsedMs)), c.remainingMs) << c.elapsedMs;
}

// With /c and a TAV.ini present, only the settings callback runs, given the file's path as found
// on disk. The start returns 0 without logging in or connecting. The callback builds the real
// settings form, so the test also proves that the form loads every field written.
TEST(StartupSequence, SwitchOpensTheSettingsScreenFilledFromTavIni)
{
    Folders f;
    f.writeIni(pgParams(QStringLiteral("db.ofis:5433")));
    TDM dm;
    QString shownFile;
    TDBParams shown;
    bool loggedIn = false;
    // The second callback records through the assignment that it was called, and returns true.
    const TStartupWindows windows{[&](const QString &iniFile) {
                                      shownFile = iniFile;
                                      TFormCnnSet_ADO form(nullptr, f.progDir(), f.userDir());
                                      form.EditUDLFile->setText(iniFile);
                                      form.LoadSettings();
                                      shown = form.Params();
                                  },
                                  [&] { return loggedIn = true; }, [] {}};
    EXPECT_EQ(RunStartup(dm, {QStringLiteral("/c")}, f.progDir(), windows, f.userDir()), 0);
    EXPECT_EQ(shownFile, FindFileNoCase(f.progDir(), QStringLiteral("TAV.ini")));
    EXPECT_FALSE(loggedIn);
    EXPECT_FALSE(dm.Connected());
    EXPECT_EQ(shown.DB_DBServerType, QStringLiteral("PGSQL"));
    EXPECT_EQ(shown.DB_Host, QStringLiteral("db.ofis:5433"));
    EXPECT_EQ(shown.DB_User, QStringLiteral("bordro"));
    EXPECT_EQ(shown.DB_Password, QStringLiteral("gizli"));
    EXPECT_EQ(shown.DB_Database, QStringLiteral("Bordro"));
}

// With no connection file, the settings screen is opened with an empty file name and the start
// still ends with 0.
TEST(StartupSequence, NoConnectionFileOpensAnEmptySettingsScreen)
{
    Folders f;
    TDM dm;
    bool settings = false;
    // Starts non-empty so that the check below proves the callback replaced it.
    QString shownFile = QStringLiteral("?");
    const TStartupWindows windows{[&](const QString &iniFile) { settings = true; shownFile = iniFile; },
                                  [] { return true; }, [] {}};
    EXPECT_EQ(RunStartup(dm, {}, f.progDir(), windows, f.userDir()), 0);
    EXPECT_TRUE(settings);
    EXPECT_TRUE(shownFile.isEmpty());
}

// Each failure ends RunStartup with 1 and exactly one error that names the cause, with no login
// and no open connection. The causes are an unreachable server on port 1, the MSSQL server type,
// and a hand-written TAV.ini.
TEST(StartupSequence, FailedConnectionShowsTheErrorAndEnds)
{
    const struct
    {
        const char *name;
        std::function<void(const Folders &)> prepare;
        QString expected; // part of the error shown
    } cases[] = {
        {"server not there", [](const Folders &f) { f.writeIni(pgParams(QStringLiteral("127.0.0.1:1"))); },
         QStringLiteral("127.0.0.1")},
        {"MSSQL", [](const Folders &f) {
             TDBParams p = pgParams(QStringLiteral("SRV"));
             p.DB_DBServerType = QStringLiteral("MSSQL");
             f.writeIni(p);
         },
         QStringLiteral("desteklenmiyor")},
        {"damaged TAV.ini", [](const Folders &f) {
             // Written as plain text instead of through WriteTavIni.
             touch(f.iniPath(), "[Connection]\r\nDBServerType=SQLITE\r\nHost=\r\nUser=\r\nPassword=\r\nDatabase=ZZ\r\n");
         },
         QStringLiteral("Database")},
    };
    for (const auto &c : cases) {
        Folders f;
        c.prepare(f);
        // Created before RunStartup so that the error box is recorded instead of shown, and each
        // case gets its own log.
        vemotest::MessageLog log;
        TDM dm;
        bool loggedIn = false;
        const TStartupWindows windows{[](const QString &) {}, [&] { return loggedIn = true; }, [] {}};
        EXPECT_EQ(RunStartup(dm, {}, f.progDir(), windows, f.userDir()), 1) << c.name;
        ASSERT_EQ(log.hata.size(), 1) << c.name;
        EXPECT_TRUE(log.hata[0].contains(c.expected)) << c.name << ": " << log.hata[0].toStdString();
        EXPECT_FALSE(loggedIn) << c.name;
        EXPECT_FALSE(dm.Connected()) << c.name;
    }
}

// The default SQLite connection, whose database file is not yet in Data, is not an error. The
// login callback is still asked, and its false result ends the start with 0. Nothing connects, no
// file is created and no error is shown.
TEST(StartupSequence, MissingSqliteFileIsLeftToTheFirstRun)
{
    Folders f;
    f.writeIni(DefaultConnectionParams());
    TDM dm;
    bool loginAsked = false;
    const TStartupWindows windows{[](const QString &) {}, [&] { loginAsked = true; return false; }, [] {}};
    vemotest::MessageLog log;
    EXPECT_EQ(RunStartup(dm, {}, f.progDir(), windows, f.userDir()), 0);
    EXPECT_TRUE(loginAsked);
    EXPECT_FALSE(dm.Connected());
    EXPECT_FALSE(QFile::exists(f.progDir() + QStringLiteral("Data/TAV.db"))); // not created behind the user's back
    EXPECT_TRUE(log.hata.isEmpty());
}

// WriteDefaultTavIni writes only when no TAV.ini exists. The first call returns true and gives
// SQLite with TAV.db. The second returns false, and the PostgreSQL settings written meanwhile read
// back unchanged.
TEST(DefaultConnection, WrittenOnceAndReadBack)
{
    Folders f;
    ASSERT_TRUE(WriteDefaultTavIni(f.progDir()));
    TDBParams p;
    ASSERT_EQ(ReadConnectionParams(f.progDir(), p, f.userDir()), TConnectionFileKind::Ini);
    EXPECT_EQ(p.DB_DBServerType, QStringLiteral("SQLITE"));
    EXPECT_EQ(p.DB_Database, QStringLiteral("TAV.db"));

    // Settings saved by the user are kept.
    f.writeIni(pgParams(QStringLiteral("db")));
    EXPECT_FALSE(WriteDefaultTavIni(f.progDir()));
    ReadConnectionParams(f.progDir(), p, f.userDir());
    EXPECT_EQ(p.DB_DBServerType, QStringLiteral("PGSQL"));
}

} // namespace

namespace {

// SetupApplication must load Qt's Turkish translations and set the tr_TR locale, so that standard
// buttons show Turkish labels. Mnemonic ampersands are stripped before comparing.
TEST(SetupApplication, QtsOwnDialogsSpeakTurkish)
{
    ASSERT_TRUE(SetupApplication(*qApp)) << "qt6-translations-l10n is missing";
    EXPECT_EQ(QLocale().name(), QStringLiteral("tr_TR"));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("İptal"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text().remove(u'&'), QStringLiteral("Evet"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text().remove(u'&'), QStringLiteral("Hayır"));
}

} // namespace
