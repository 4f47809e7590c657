/*
 * Exercises the database settings screen TFormCnnSet_ADO through its public methods: once per
 * backend through the CnnSetTest parameter, and again in SQLite-only tests. Each test creates a
 * vemotest::MessageLog before acting. The log's answer or answers fields decide how the form's
 * confirmation questions are answered. The test then checks the soru, bilgi and hata lists the
 * form filled, together with the files and databases left behind. The fixture gives every test
 * fresh temporary program and user folders. For PostgreSQL it also picks a unique database name,
 * which TearDown drops together with its "_r" restore twin.
 */
#include "messagelog.h"
#include "testdb.h"

#include "core/settingscipher.h"
#include "data/dm.h"
#include "startup/backendconnection.h"
#include "startup/connectionfiles.h"
#include "startup_ui/formcnnset_ado.h"

#include <QAtomicInt>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Shared by every test in the process and paired with the process id, so each PostgreSQL test gets
// a database name of its own. fetchAndAddRelaxed returns the old value: in process 4321 the first
// name is vemo_cnn4321_0, the next vemo_cnn4321_1.
QAtomicInt dbCounter;

// The settings screen on one backend: SQLite in a temporary program folder, PostgreSQL on the test
// server with a database name of its own (dropped again at the end).
class CnnSetTest : public ::testing::TestWithParam<QString>
{
protected:
    void SetUp() override
    {
        // When the test is skipped here, pgName stays empty, so TearDown has nothing to drop.
        if (isPg() && !vemotest::pgAvailable())
            GTEST_SKIP() << "PostgreSQL test sunucusu yok (VEMO_TEST_PG boş)";
        // The trailing slash matters: paths are built by plain concatenation, as in progDir +
        // "TAV.ini" in the expected question text.
        progDir = prog.path() + u'/';
        userDir = user.path() + u'/';
        // SQLite leaves pgName empty, and TearDown uses that to skip its cleanup.
        if (isPg())
            pgName = QStringLiteral("vemo_cnn%1_%2").arg(QCoreApplication::applicationPid()).arg(dbCounter.fetchAndAddRelaxed(1));
    }
    void TearDown() override
    {
        if (pgName.isEmpty())
            return;
        // Covers both the test's own database and the "_r" one that RestoreFromBackup restores
        // into. IF EXISTS makes a name the test never created harmless.
        for (const QString &name : {pgName, pgName + QStringLiteral("_r")}) {
            try {
                // A new admin connection to the "postgres" database is made for each name, because
                // a database cannot be dropped from a connection to itself. WITH (FORCE) ends
                // other sessions still open on it, such as the form's.
                TQonDM admin;
                admin.Connect(DBConnectionInfo::fromPgConnString(vemotest::pgConnString(QStringLiteral("postgres"))));
                admin.RunSQL(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
            } catch (...) {
            }
        }
    }
    bool isPg() const { return GetParam() == u"pgsql"; }

    // For PostgreSQL, every field is filled from the test server's connection string. A given port
    // is folded into the host, so host db with port 5433 becomes "db:5433". For SQLite, only the
    // type and name are set, so the data folder stays the form's default under progDir.
    std::unique_ptr<TFormCnnSet_ADO> makeForm(const QString &dbName)
    {
        auto form = std::make_unique<TFormCnnSet_ADO>(nullptr, progDir, userDir);
        if (isPg()) {
            const DBConnectionInfo info = DBConnectionInfo::fromPgConnString(vemotest::pgConnString(QStringLiteral("postgres")));
            TDBParams p;
            p.DB_DBServerType = QStringLiteral("PGSQL");
            p.DB_Host = info.Port > 0 ? info.Host + u':' + QString::number(info.Port) : info.Host;
            p.DB_AuthType = 1;
            p.DB_User = info.User;
            p.DB_Password = info.Password;
            p.DB_Database = dbName;
            form->SetParams(p);
        } else {
            form->SetServerType(QStringLiteral("SQLITE"));
            form->EditDBName->setCurrentText(dbName);
        }
        return form;
    }
    // SQLite can use a fixed file name because every test has its own temporary program folder.
    QString dbName() const { return isPg() ? pgName : QStringLiteral("Bordro.db"); }

    // Both folders and their contents are removed when the fixture is destroyed.
    QTemporaryDir prog, user;
    QString progDir, userDir, pgName;
};

TEST_P(CnnSetTest, CreateSaveLoadAndTest)
{
    vemotest::MessageLog log;
    auto form = makeForm(dbName());
    // On failure, every collected error message is printed to explain why.
    ASSERT_TRUE(form->CreateDB()) << log.hata.join(u'\n').toStdString();
    EXPECT_TRUE(log.hata.isEmpty());
    EXPECT_EQ(log.bilgi, QStringList({QStringLiteral("Veritabanı başarıyla oluşturuldu!"),
                                      QStringLiteral("Veritabanı tabloları oluşturuldu. İşlem sona erdi.")}));
    // The three confirmations arrive in this order, and all three must be answered for the tables
    // to exist.
    ASSERT_EQ(log.soru.size(), 3); // create, save the settings, create the tables
    EXPECT_TRUE(log.soru[0].endsWith(QStringLiteral("Yukarıda ayarları belirtilen veritabanı sunucuda oluşturulacaktır! Onaylıyor musunuz?")));
    EXPECT_TRUE(log.soru[0].startsWith(QStringLiteral("Veritabanı adı: ") + dbName()));
    EXPECT_EQ(log.soru[1], QStringLiteral("Yanda belirtilen ayarlar \"") + progDir
                               + QStringLiteral("TAV.ini\" dosyasına kalıcı olarak kaydedilecektir! Onaylıyor musunuz?"));
    EXPECT_EQ(log.soru[2], QStringLiteral("Veritabanı tabloları oluşturulacaktır! Onaylıyor musunuz?"));

    // The saved file: the password is not in it in clear, and a new screen loads what was saved.
    const QString ini = FindFileNoCase(progDir, QStringLiteral("TAV.ini"));
    // An empty result means no file of that name, in any letter case, was written.
    ASSERT_FALSE(ini.isEmpty());
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    // Skipped for an empty password, since an empty byte array is found in any content.
    if (!form->EditPassword->text().isEmpty()) {
        EXPECT_FALSE(content.contains(form->EditPassword->text().toUtf8()));
    }
    // The database name must not appear in clear either, so the saved fields are not stored as
    // plain text.
    EXPECT_FALSE(content.contains(dbName().toUtf8()));

    // A second, fresh form pointed at the saved file shows that the settings survive a round trip
    // through LoadSettings.
    TFormCnnSet_ADO loaded(nullptr, progDir, userDir);
    loaded.EditUDLFile->setText(ini);
    loaded.LoadSettings();
    const TDBParams a = form->Params(), b = loaded.Params();
    EXPECT_EQ(b.DB_DBServerType, a.DB_DBServerType);
    EXPECT_EQ(b.DB_Host, a.DB_Host);
    EXPECT_EQ(b.DB_AuthType, a.DB_AuthType);
    EXPECT_EQ(b.DB_User, a.DB_User);
    EXPECT_EQ(b.DB_Password, a.DB_Password);
    EXPECT_EQ(b.DB_Database, a.DB_Database);
    if (!isPg()) {
        // A SQLite file in the default data folder is saved by bare name. Compare the full path
        // expected for a folder elsewhere in InitialValuesAndTypeSwitch.
        EXPECT_EQ(b.DB_Database, QStringLiteral("Bordro.db")); // in the program's data folder: by name
    }

    // Cleared so that only the two test messages are compared.
    log.bilgi.clear();
    EXPECT_TRUE(loaded.CnnTest());
    EXPECT_TRUE(loaded.DBTest());
    EXPECT_EQ(log.bilgi, QStringList({QStringLiteral("Sunucuya başarıyla bağlanıldı!"),
                                      QStringLiteral("Veritabanına başarıyla bağlanıldı!")}));
    EXPECT_TRUE(loaded.DatabaseNames().contains(dbName()));

    // The database is there with every table.
    TDBParams p;
    // Reads the connection the way the program does at start, without the form, to check the
    // tables on their own connection.
    ReadConnectionParams(progDir, p, userDir);
    TQonDM dm;
    dm.Connect(ConnectionInfoFromParams(p, progDir));
    for (const char *t : {"TBL_PERSONEL", "TBL_PARAM", "TBL_PUANTAJ", "TBL_REGISTRY"})
        EXPECT_TRUE(dm.TableExists(QLatin1String(t))) << t;
    dm.Disconnect();

    // Creating it a second time fails with the error shown and changes nothing.
    log.hata.clear();
    // The same form again, with the database already present: exactly one error is shown and the
    // form's error flag is raised.
    EXPECT_FALSE(form->CreateDB());
    EXPECT_TRUE(form->HataOlustu());
    EXPECT_EQ(log.hata.size(), 1);
}

TEST_P(CnnSetTest, NoAnswersNothing)
{
    vemotest::MessageLog log;
    // The first question is declined, so CreateDB stops after it: no database, no settings file,
    // no error flag and no bilgi entry.
    log.answer = false;
    auto form = makeForm(dbName());
    EXPECT_FALSE(form->CreateDB());
    EXPECT_FALSE(form->HataOlustu());
    EXPECT_EQ(log.soru.size(), 1);
    EXPECT_TRUE(log.bilgi.isEmpty());
    EXPECT_FALSE(form->DatabaseNames().contains(dbName()));
    EXPECT_TRUE(FindFileNoCase(progDir, QStringLiteral("TAV.ini")).isEmpty());
}

TEST_P(CnnSetTest, UnreachableServerShowsTheClientError)
{
    if (!isPg())
        GTEST_SKIP() << "SQLite has no server";
    vemotest::MessageLog log;
    auto form = makeForm(dbName());
    form->EditServer->setCurrentText(QStringLiteral("127.0.0.1:1"));
    EXPECT_FALSE(form->CnnTest());
    ASSERT_EQ(log.hata.size(), 1);
    EXPECT_TRUE(log.hata[0].startsWith(QStringLiteral("Veritabanı sunucusuna ulaşılamadı."))) << log.hata[0].toStdString();
    EXPECT_TRUE(log.hata[0].contains(QStringLiteral("Sunucunun iletisi: "))) << log.hata[0].toStdString();
    EXPECT_TRUE(log.hata[0].contains(QStringLiteral("127.0.0.1"))) << log.hata[0].toStdString();
    EXPECT_TRUE(log.bilgi.isEmpty());
}

// Three failures follow one another, so each adds one entry to hata and is checked by its index.
TEST_P(CnnSetTest, ServerErrorsInTurkish)
{
    if (!isPg())
        GTEST_SKIP() << "SQLite has no server";
    vemotest::MessageLog log;
    auto form = makeForm(dbName());
    ASSERT_TRUE(form->CreateDB()) << log.hata.join(u'\n').toStdString();
    log.hata.clear();

    // The database is there already.
    EXPECT_FALSE(form->CreateDB());
    ASSERT_EQ(log.hata.size(), 1);
    EXPECT_TRUE(log.hata[0].startsWith(QStringLiteral("Sunucuda \"%1\" adlı veritabanı zaten var.\n\nSunucunun iletisi: ").arg(dbName())))
        << log.hata[0].toStdString();

    // A role the server does not have, for the program's user group.
    EXPECT_FALSE(form->RolGrubaEkle(QStringLiteral("yok_rol_%1").arg(QCoreApplication::applicationPid())));
    ASSERT_EQ(log.hata.size(), 2);
    EXPECT_TRUE(log.hata[1].startsWith(QStringLiteral("Sunucuda \"yok_rol_%1\" adlı rol (kullanıcı) yok.").arg(QCoreApplication::applicationPid())))
        << log.hata[1].toStdString();

    // A database the server does not have.
    form->EditDBName->setCurrentText(dbName() + QStringLiteral("_yok"));
    EXPECT_FALSE(form->DBTest());
    ASSERT_EQ(log.hata.size(), 3);
    EXPECT_TRUE(log.hata[2].startsWith(QStringLiteral("Sunucuda \"%1_yok\" adlı veritabanı yok.").arg(dbName())))
        << log.hata[2].toStdString();
}

TEST_P(CnnSetTest, RestoreFromBackup)
{
    vemotest::MessageLog log;
    auto source = makeForm(dbName());
    // The answers are taken in the order the questions come. The declined save keeps TAV.ini from
    // being written by this step.
    log.answers = {true, false, true}; // create, do not save, tables
    ASSERT_TRUE(source->CreateDB());

    // A backup as the backup screen makes it: a copy of the file, or pg_dump's archive.
    const QString backup = prog.path() + QStringLiteral("/yedek.bak");
    if (isPg()) {
        // Connects to the source database itself. The password goes through PGPASSWORD because
        // pg_dump takes none on its command line. -Fc writes pg_dump's custom archive format.
        const DBConnectionInfo info = DBConnectionInfo::fromPgConnString(vemotest::pgConnString(dbName()));
        QProcess dump;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), info.Password);
        dump.setProcessEnvironment(env);
        QString pgDump = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
        ASSERT_FALSE(pgDump.isEmpty());
        QStringList args{QStringLiteral("-Fc"), QStringLiteral("--host=") + info.Host, QStringLiteral("--dbname=") + dbName(),
                         QStringLiteral("--file=") + backup};
        if (info.Port > 0)
            args << QStringLiteral("--port=") + QString::number(info.Port);
        if (!info.User.isEmpty())
            args << QStringLiteral("--username=") + info.User;
        dump.start(pgDump, args);
        // Gives pg_dump at most 60 seconds.
        ASSERT_TRUE(dump.waitForFinished(60000));
        ASSERT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
    } else {
        // For SQLite, the backup is a plain copy of the database file.
        ASSERT_TRUE(QFile::copy(source->DatabaseFile(), backup));
    }

    // The restore target must differ from the source. The PostgreSQL name ends in "_r", which
    // TearDown drops.
    const QString restored = isPg() ? dbName() + QStringLiteral("_r") : QStringLiteral("Geri.db");
    auto form = makeForm(restored);
    form->EditBackupFile->setText(backup);
    log.bilgi.clear();
    log.hata.clear();
    log.answer = true;
    ASSERT_TRUE(form->Restore()) << log.hata.join(u'\n').toStdString();
    EXPECT_EQ(log.bilgi, QStringList{QStringLiteral("Veritabanı yedekten oluşturuldu!")});
    EXPECT_TRUE(FindFileNoCase(progDir, QStringLiteral("TAV.ini")).isEmpty()); // a restore does not save

    TQonDM dm;
    dm.Connect(ConnectionInfoFromParams(form->Params(), progDir));
    EXPECT_TRUE(dm.TableExists(QStringLiteral("TBL_PERSONEL")));
    dm.Disconnect();

    // Never over an existing database.
    log.hata.clear();
    // A second restore under the same name must fail with exactly one error.
    EXPECT_FALSE(form->Restore());
    EXPECT_EQ(log.hata.size(), 1);
}

VEMO_DB_SUITE(CnnSetTest);

TEST(CnnSetSqlite, DataFolderCreatedOneLevelOnly)
{
    // Each case builds a new data folder under a fresh program folder. One missing level is
    // created, but two missing levels ("Bir/Iki/") are not, and CreateDB fails with the folder
    // message.
    const struct
    {
        const char *folder; // under the program folder
        bool created;
    } cases[] = {{"Data/", true}, {"Yeni/", true}, {"Bir/Iki/", false}};
    for (const auto &c : cases) {
        QTemporaryDir prog, user;
        vemotest::MessageLog log;
        // Same order as elsewhere: create, do not save, tables.
        log.answers = {true, false, true};
        TFormCnnSet_ADO form(nullptr, prog.path() + u'/', user.path() + u'/');
        const QString folder = prog.path() + u'/' + QLatin1String(c.folder);
        form.EditDataFolder->setText(folder);
        form.EditDBName->setCurrentText(QStringLiteral("TAV.db"));
        EXPECT_EQ(form.CreateDB(), c.created) << c.folder;
        EXPECT_EQ(QFile::exists(folder + QStringLiteral("TAV.db")), c.created) << c.folder;
        if (c.created) {
            EXPECT_TRUE(log.hata.isEmpty()) << c.folder;
        } else {
            ASSERT_EQ(log.hata.size(), 1) << c.folder;
            EXPECT_EQ(log.hata[0], folder + QStringLiteral(" klasörü oluşturulamadı!"));
            EXPECT_TRUE(form.HataOlustu());
        }
    }
}

TEST(CnnSetSqlite, InitialValuesAndTypeSwitch)
{
    QTemporaryDir prog, user;
    TFormCnnSet_ADO form(nullptr, prog.path() + u'/', user.path() + u'/');
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Veritabanı Ayarları"));
    // A new form starts on SQLite with its files under the program folder: TAV.db in Data/, and
    // TAV.ini beside the program.
    EXPECT_EQ(form.ServerType(), QStringLiteral("SQLITE"));
    EXPECT_EQ(form.EditDBName->currentText(), QStringLiteral("TAV.db"));
    EXPECT_EQ(QDir::fromNativeSeparators(form.EditDataFolder->text()), prog.path() + QStringLiteral("/Data/"));
    EXPECT_EQ(form.EditBackupFile->text(), QStringLiteral("TAV.bak"));
    EXPECT_EQ(form.EditUDLFile->text(), prog.path() + QStringLiteral("/TAV.ini"));
    EXPECT_EQ(form.EditPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.ActionCnnTest->text(), QStringLiteral("Sunucu Bağlantısı Test"));
    EXPECT_EQ(form.ActionLoadSettings->toolTip(), QStringLiteral("Var olan ayar dosyasından önceki ayarları yükle"));

    // Switching to PGSQL replaces the file name with a bare database name and fills in a default
    // server.
    form.SetServerType(QStringLiteral("PGSQL"));
    EXPECT_EQ(form.EditDBName->currentText(), QStringLiteral("TAV"));
    EXPECT_EQ(form.EditServer->currentText(), QStringLiteral("localhost"));
    EXPECT_EQ(form.Params().DB_DBServerType, QStringLiteral("PGSQL"));

    // A database outside the program's data folder is saved with its folder.
    form.SetServerType(QStringLiteral("SQLITE"));
    form.EditDataFolder->setText(QStringLiteral("/srv/bordro/"));
    // Outside the program's data folder, the saved name carries the folder in front of the file
    // name.
    EXPECT_EQ(form.Params().DB_Database, QStringLiteral("/srv/bordro/TAV.db"));
}

TEST(CnnSetSqlite, DefaultPassPhraseNoticeAndServerRoles)
{
    // The variable is saved and unset so the form falls back to its default pass phrase. It is put
    // back at the end only if it was set before; isNull tells unset apart from empty.
    const QByteArray onceki = qgetenv("VEMO_CIPHER_PASSPHRASE");
    qunsetenv("VEMO_CIPHER_PASSPHRASE");
    QTemporaryDir prog, user;
    {
        TFormCnnSet_ADO form(nullptr, prog.path() + u'/', user.path() + u'/');
        // isVisible is only true for a widget on a shown window, hence show() before each check.
        form.show();
        EXPECT_TRUE(form.LabelAnahtarUyarisi->isVisible());
        EXPECT_TRUE(form.LabelAnahtarUyarisi->text().contains(QStringLiteral("\"TAV.passphrase\"")));
        // Server roles are PostgreSQL's.
        EXPECT_FALSE(form.ActionRolEkle->isVisible());
        form.SetServerType(QStringLiteral("PGSQL"));
        EXPECT_TRUE(form.ActionRolEkle->isVisible());
    }
    // The installation's own pass phrase beside the program.
    {
        // Writing TAV.passphrase into the program folder is enough for a new form to hide the
        // notice.
        QFile f(prog.filePath(QStringLiteral("TAV.passphrase")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kurumun kendi sözcüğü\n");
    }
    {
        TFormCnnSet_ADO form(nullptr, prog.path() + u'/', user.path() + u'/');
        form.show();
        EXPECT_FALSE(form.LabelAnahtarUyarisi->isVisible());
    }
    if (!onceki.isNull())
        qputenv("VEMO_CIPHER_PASSPHRASE", onceki);
}

TEST(CnnSetSqlite, ExistingFileIsNeverReplaced)
{
    QTemporaryDir prog, user;
    // A file with known content already sits where a new form puts its database by default.
    QDir(prog.path()).mkdir(QStringLiteral("Data"));
    const QString file = prog.path() + QStringLiteral("/Data/TAV.db");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("önemli");
    }
    vemotest::MessageLog log;
    TFormCnnSet_ADO form(nullptr, prog.path() + u'/', user.path() + u'/');
    // No answers are configured: CreateDB must refuse before touching the file, and the bytes read
    // back must be unchanged.
    EXPECT_FALSE(form.CreateDB());
    ASSERT_EQ(log.hata.size(), 1);
    EXPECT_TRUE(log.hata[0].contains(QStringLiteral("zaten var")));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("önemli"));
}

TEST(CnnSetSqlite, TestOfAMissingDatabaseCreatesNoFile)
{
    QTemporaryDir prog, user;
    vemotest::MessageLog log;
    TFormCnnSet_ADO form(nullptr, prog.path() + u'/', user.path() + u'/');
    // DBTest on a database that was never created must fail without leaving an empty file behind.
    EXPECT_FALSE(form.DBTest());
    EXPECT_EQ(log.hata.size(), 1);
    EXPECT_FALSE(QFile::exists(form.DatabaseFile()));
}

} // namespace
