/*
 * Tests password hashing, the login check (GirisKontrol), login preparation (LoginHazirla), the
 * login form and the first run on an empty or half-built database, on both backends, plus the
 * SQLite default installation and the splash screen. The login code writes the process-wide
 * CurrentUser and CurrentParam, so each test resets what it checks before acting. MessageLog
 * collects the error and question messages and supplies the answer to questions. Where the code
 * under test opens a modal window, a zero-time QTimer::singleShot is queued before the blocking
 * call, so its lambda runs inside that window's event loop and can fill it in or close it.
 */
#include "messagelog.h"
#include "testdb.h"
#include "yapidb.h"

#include "core/passwordhash.h"
#include "data/currentparam.h"
#include "data/currentuser.h"
#include "data/dm.h"
#include "startup/connectionfiles.h"
#include "startup/defaultconnection.h"
#include "startup_ui/startupsequence.h"
#include "users_ui/formloginf.h"
#include "maintenance_ui/formdbguncellef.h"
#include "users_ui/formsifredegis.h"
#include "users/login.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(PasswordHash, HashAndCheck)
{
    const QString hash = HashPassword(QStringLiteral("Şifre 1"));
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    // Two hashes of the same text differ, so a random salt is part of each hash.
    EXPECT_NE(hash, HashPassword(QStringLiteral("Şifre 1"))); // salted
    // A stored clear-text password matches only exactly, including case, and reports
    // RightClearText. An empty stored password accepts any typed text, including empty text.
    const struct
    {
        QString typed;
        QString stored;
        TPasswordCheck expected;
    } cases[] = {
        {QStringLiteral("Şifre 1"), hash, TPasswordCheck::Right},
        {QStringLiteral("şifre 1"), hash, TPasswordCheck::Wrong},
        {QString(), hash, TPasswordCheck::Wrong},
        {QStringLiteral("eski"), QStringLiteral("eski"), TPasswordCheck::RightClearText},
        {QStringLiteral("Eski"), QStringLiteral("eski"), TPasswordCheck::Wrong},
        {QString(), QStringLiteral("eski"), TPasswordCheck::Wrong},
        {QStringLiteral("ne olursa"), QString(), TPasswordCheck::Right},
        {QString(), QString(), TPasswordCheck::Right},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckPassword(c.typed, c.stored), c.expected) << c.typed.toStdString() << " / " << c.stored.toStdString();
}

class LoginTest : public vemotest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // GirisKontrol fills this global, and tests share the process, so it starts empty.
        CurrentUser = TCurrentUser();
        // Starts off so tests can see the login turn tabbed display on.
        CurrentParam.SekmeliGosterim = false;
    }
    // Inserts a person with TIP 1 and the name id + " Kişi", and returns the new row's reference.
    // An empty yetki1 is stored as null.
    int addUser(const QString &id, int state, const QVariant &password, const QString &yetki1 = QString())
    {
        return dm->KayitEkle(*dm->Personel,
                             {QStringLiteral("TIP"), QStringLiteral("ADI"), QStringLiteral("LOGIN_ID"), QStringLiteral("LOGIN_STATE"),
                              QStringLiteral("LOGIN_PASSWORD"), QStringLiteral("YETKI1")},
                             {1, id + QStringLiteral(" Kişi"), id, state, password, yetki1.isEmpty() ? QVariant() : QVariant(yetki1)})
            .toInt();
    }
    QString storedPassword(const QString &id)
    {
        return dm->ScalarSQL(QStringLiteral("select LOGIN_PASSWORD from TBL_PERSONEL where LOGIN_ID = ") + TQonDM::QuotedStr(id))
            .toString();
    }
    int count(const QString &condition) { return dm->RecordCountBySql(*dm->Personel, condition); }
};

TEST_P(LoginTest, EdgeCases)
{
    // States 2 and 5 behave as not found even with the right password, as the cases below show;
    // state 0 is MANAGER without a password.
    addUser(QStringLiteral("MANAGER"), 0, QVariant());
    addUser(QStringLiteral("ALİ"), 1, HashPassword(QStringLiteral("gizli")));
    addUser(QStringLiteral("VELİ"), 1, QStringLiteral("eski")); // clear text of an earlier installation
    addUser(QStringLiteral("AYŞE"), 2, QVariant());
    addUser(QStringLiteral("FATMA"), 5, HashPassword(QStringLiteral("f")));
    // "ali" finds ALİ, so codes are compared with the Turkish dotted capital İ. VELİ's clear text
    // logs in once and is then stored hashed, so the last case checks the hash.
    const struct
    {
        QString code;
        QString password;
        TGirisSonucu expected;
        QString userId;
    } cases[] = {
        {QStringLiteral("ali"), QStringLiteral("gizli"), TGirisSonucu::Basarili, QStringLiteral("ALİ")},
        {QStringLiteral("ALİ"), QStringLiteral("Gizli"), TGirisSonucu::HataliSifre, {}},
        {QStringLiteral("ALİ"), QString(), TGirisSonucu::HataliSifre, {}},
        {QStringLiteral("ayşe"), QString(), TGirisSonucu::KullaniciBulunamadi, {}},
        {QStringLiteral("FATMA"), QStringLiteral("f"), TGirisSonucu::KullaniciBulunamadi, {}},
        {QStringLiteral("YOK"), QString(), TGirisSonucu::KullaniciBulunamadi, {}},
        {QStringLiteral("manager"), QStringLiteral("ne olursa"), TGirisSonucu::Basarili, QStringLiteral("MANAGER")},
        {QStringLiteral("VELİ"), QStringLiteral("Eski"), TGirisSonucu::HataliSifre, {}},
        {QStringLiteral("veli"), QStringLiteral("eski"), TGirisSonucu::Basarili, QStringLiteral("VELİ")},
        // stored hashed by the previous line; the same password still logs in
        {QStringLiteral("VELİ"), QStringLiteral("eski"), TGirisSonucu::Basarili, QStringLiteral("VELİ")},
    };
    for (const auto &c : cases) {
        // Each case starts logged out, so userId shows only this call's result; it stays empty on
        // failure.
        CurrentUser = TCurrentUser();
        EXPECT_EQ(GirisKontrol(*dm, c.code, c.password), c.expected) << c.code.toStdString();
        EXPECT_EQ(CurrentUser.ID, c.userId) << c.code.toStdString();
    }
    EXPECT_TRUE(IsPasswordHash(storedPassword(QStringLiteral("VELİ"))));
    EXPECT_EQ(GirisMesaji(TGirisSonucu::KullaniciBulunamadi), QStringLiteral("Kullanıcı bulunamadı!"));
    EXPECT_EQ(GirisMesaji(TGirisSonucu::HataliSifre), QStringLiteral("Hatalı şifre!"));
}

TEST_P(LoginTest, CurrentUserAndTabbedWork)
{
    const struct
    {
        QString yetki1;
        bool sekmeli;
    } cases[] = {{QStringLiteral("0001"), true}, {QStringLiteral("1000"), false}, {QStringLiteral("111"), false},
                 {QStringLiteral("00010000"), true}};
    int i = 0;
    for (const auto &c : cases) {
        const QString id = QStringLiteral("K%1").arg(++i);
        const int ref = addUser(id, 1, QVariant(), c.yetki1);
        // Preset to the opposite value so each case proves that the login set it.
        CurrentParam.SekmeliGosterim = !c.sekmeli;
        // From the cases: a "1" as the fourth character of YETKI1 turns tabbed display on ("0001",
        // "00010000"). "111" is too short, and "1000" has a 0 there.
        ASSERT_EQ(GirisKontrol(*dm, id, QString()), TGirisSonucu::Basarili);
        EXPECT_EQ(CurrentParam.SekmeliGosterim, c.sekmeli) << c.yetki1.toStdString();
        EXPECT_EQ(CurrentUser.Ref, ref);
        EXPECT_EQ(CurrentUser.Name, id + QStringLiteral(" Kişi"));
        EXPECT_EQ(CurrentUser.UserType, 1);
        EXPECT_EQ(CurrentUser.Yetki[0], c.yetki1);
        // 0 because addUser stores no role.
        EXPECT_EQ(CurrentUser.RolRef, 0);
    }
}

TEST_P(LoginTest, ManagerAppendedWhenNobodyMayLogIn)
{
    addUser(QStringLiteral("AYŞE"), 2, QVariant());
    // AYŞE's state 2 leaves nobody able to log in, so MANAGER is appended in state 0 without a
    // password, and its code is returned for pre-filling.
    EXPECT_EQ(LoginHazirla(*dm), QStringLiteral("MANAGER"));
    EXPECT_EQ(count(QStringLiteral("LOGIN_ID = 'MANAGER' and LOGIN_STATE = 0 and LOGIN_PASSWORD is null")), 1);
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select ADI from TBL_PERSONEL where LOGIN_ID = 'MANAGER'")).toString(),
              QStringLiteral("Sistem Yöneticisi"));
    // Once is enough.
    LoginHazirla(*dm);
    // The second call finds MANAGER and adds no second row.
    EXPECT_EQ(count(QStringLiteral("LOGIN_ID = 'MANAGER'")), 1);
}

TEST_P(LoginTest, ManagerInitialPasswordSetting)
{
    // Read while MANAGER is created; unset at once so later tests in the process create MANAGER
    // without a password.
    qputenv("VEMO_MANAGER_INITIAL_PASSWORD", "İlk şifre");
    LoginHazirla(*dm);
    qunsetenv("VEMO_MANAGER_INITIAL_PASSWORD");
    EXPECT_TRUE(IsPasswordHash(storedPassword(QStringLiteral("MANAGER"))));
    EXPECT_EQ(GirisKontrol(*dm, QStringLiteral("MANAGER"), QString()), TGirisSonucu::HataliSifre);
    EXPECT_EQ(GirisKontrol(*dm, QStringLiteral("MANAGER"), QStringLiteral("İlk şifre")), TGirisSonucu::Basarili);
}

TEST_P(LoginTest, ManagerSetBackToZero)
{
    addUser(QStringLiteral("MANAGER"), 2, QVariant());
    addUser(QStringLiteral("ALİ"), 1, QVariant());
    CurrentUser = TCurrentUser(); // before anybody logs in
    // MANAGER is put back to state 0. With two users able to log in, no code is pre-filled.
    EXPECT_EQ(LoginHazirla(*dm), QString()); // two may log in: nothing pre-filled
    EXPECT_EQ(count(QStringLiteral("LOGIN_ID = 'MANAGER' and LOGIN_STATE = 0")), 1);
    // The unlock is audited as the program's own; an account already unlocked gives no entry.
    const auto girisler = [&] {
        // Personnel log rows with no person reference, meaning changes made before anybody logged
        // in.
        auto q = dm->OpenSQL(QStringLiteral("select AYRINTI from TBL_APPLOG where ENT_TABLE_NAME = 'TBL_PERSONEL' and "
                                            "PERSONEL_REF is null"));
        QStringList r;
        // The IsEmpty test covers a query with no rows.
        for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
            r << q->Value(0).toString();
        return r;
    };
    ASSERT_EQ(girisler().size(), 1);
    EXPECT_TRUE(girisler()[0].contains(QStringLiteral("Oturum açılmadan, program tarafından yapıldı."))) << girisler()[0].toStdString();
    EXPECT_TRUE(girisler()[0].contains(QStringLiteral("LOGIN_STATE"))) << girisler()[0].toStdString();
    LoginHazirla(*dm);
    // MANAGER is already in state 0, so the second call writes no further entry.
    EXPECT_EQ(girisler().size(), 1);
}

TEST_P(LoginTest, FormPrefillsTheOnlyUserCodeButNoPassword)
{
    addUser(QStringLiteral("ALİ"), 1, HashPassword(QStringLiteral("gizli")));
    vemotest::MessageLog log;
    TFormLoginF form(false);
    // Hazir tells whether the form got the database ready for logging in.
    ASSERT_TRUE(form.Hazir());
    EXPECT_EQ(form.EditUserCode->text(), QStringLiteral("ALİ"));
    EXPECT_TRUE(form.EditPassword->text().isEmpty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vemo İnsan Kaynakları ve Bordro (") + CurrentParam.Surum_Str + u')');
    EXPECT_EQ(form.LabelSurum->text(), QStringLiteral("Sürüm: ") + CurrentParam.Surum_Str);
    EXPECT_EQ(form.EditPassword->echoMode(), QLineEdit::Password);

    form.show();
    // Enter with an empty password against a hashed one shows the error, and the form stays open.
    QTest::keyClick(form.EditPassword, Qt::Key_Return);
    EXPECT_EQ(log.hata, QStringList{QStringLiteral("Hatalı şifre!")});
    EXPECT_TRUE(form.isVisible());

    form.EditUserCode->clear();
    QTest::keyClicks(form.EditUserCode, QStringLiteral("ali"));
    // Typed lower case appears upper case, with i becoming İ.
    EXPECT_EQ(form.EditUserCode->text(), QStringLiteral("ALİ"));
    QTest::keyClicks(form.EditPassword, QStringLiteral("gizli"));
    QTest::keyClick(form.EditPassword, Qt::Key_Return);
    EXPECT_EQ(form.result(), TFormLoginF::GirisBasarili);
    EXPECT_EQ(CurrentUser.ID, QStringLiteral("ALİ"));
}

// The box takes as many characters as a stored user code may have.
TEST_P(LoginTest, LongestUserCodeLogsIn)
{
    // Twenty characters is the longest stored code the test comment speaks of; the extra "FAZLA"
    // must be cut off by the box.
    const QString kod(20, u'K');
    addUser(kod, 1, HashPassword(QStringLiteral("gizli")));
    // A second user keeps the form from pre-filling the code.
    addUser(QStringLiteral("VELİ"), 1, QVariant());
    vemotest::MessageLog log;
    TFormLoginF form(false);
    form.show();
    QTest::keyClicks(form.EditUserCode, kod + QStringLiteral("FAZLA"));
    EXPECT_EQ(form.EditUserCode->text(), kod);
    QTest::keyClicks(form.EditPassword, QStringLiteral("gizli"));
    QTest::keyClick(form.EditPassword, Qt::Key_Return);
    EXPECT_EQ(form.result(), TFormLoginF::GirisBasarili);
    EXPECT_EQ(CurrentUser.ID, kod);
}

// MANAGER without a password is asked to set one: refusing is allowed and audited, accepting opens the
// password change.
TEST_P(LoginTest, PasswordlessManagerIsAskedToSetOne)
{
    addUser(QStringLiteral("MANAGER"), 0, QVariant());
    addUser(QStringLiteral("ALİ"), 1, QVariant());
    const QString soru = QStringLiteral("Yönetici şifresi belirlenmemiş. Şimdi belirlemek ister misiniz?");
    const QString sifresiz = QStringLiteral("ACIKLAMA = 'TBL_PERSONEL - Şifresiz yönetici'");
    vemotest::MessageLog log;
    {
        // Declining still logs in, keeps MANAGER without a password, and writes one audit row.
        log.answer = false;
        TFormLoginF form(false);
        form.show();
        form.EditUserCode->setText(QStringLiteral("MANAGER"));
        QTest::keyClick(form.EditPassword, Qt::Key_Return);
        EXPECT_EQ(form.result(), TFormLoginF::GirisBasarili);
        EXPECT_EQ(log.soru, QStringList{soru});
        EXPECT_TRUE(SifresizYonetici());
        EXPECT_EQ(dm->RecordCountBySql(*dm->Applog, sifresiz), 1);
    }
    {
        log.answer = true;
        CurrentUser = TCurrentUser();
        TFormLoginF form(false);
        form.show();
        form.EditUserCode->setText(QStringLiteral("MANAGER"));
        // Queued before Enter, so it runs inside the password change box's modal loop. If another
        // window is modal instead, closing it keeps the test from hanging.
        QTimer::singleShot(0, [] {
            auto *d = qobject_cast<TFormSifreDegis *>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no password change box";
                if (QWidget *w = QApplication::activeModalWidget())
                    w->close();
                return;
            }
            d->EditYeniSifre->setText(QStringLiteral("yeni"));
            d->EditYeniSifreTekrar->setText(QStringLiteral("yeni"));
            d->Kaydet();
        });
        QTest::keyClick(form.EditPassword, Qt::Key_Return);
        EXPECT_EQ(form.result(), TFormLoginF::GirisBasarili);
        EXPECT_FALSE(SifresizYonetici());
        // Still one: setting the password adds no "Şifresiz yönetici" row.
        EXPECT_EQ(dm->RecordCountBySql(*dm->Applog, sifresiz), 1);
        EXPECT_EQ(CheckPassword(QStringLiteral("yeni"), storedPassword(QStringLiteral("MANAGER"))), TPasswordCheck::Right);
    }
}

TEST_P(LoginTest, CancelGivesResultTwo)
{
    // Two users, so the code box stays empty; Vazgec then leaves nobody logged in.
    addUser(QStringLiteral("ALİ"), 1, QVariant());
    addUser(QStringLiteral("VELİ"), 1, QVariant());
    TFormLoginF form(false);
    EXPECT_TRUE(form.EditUserCode->text().isEmpty());
    form.show();
    QTest::mouseClick(form.ButtonVazgec, Qt::LeftButton);
    EXPECT_EQ(form.result(), TFormLoginF::Vazgecildi);
    EXPECT_EQ(CurrentUser.Ref, 0);
}

VEMO_DB_SUITE(LoginTest);

// The first run on an empty database: the login creates every table and MANAGER, and Enter logs in.
class FirstRunTest : public vemotest::DbTest
{
protected:
    // TestDb creates an empty database, so the form builds everything.
    bool withSchema() const override { return false; }
};

TEST_P(FirstRunTest, EmptyDatabaseLeadsToManagerWithEnter)
{
    ASSERT_FALSE(dm->TableExists(QStringLiteral("TBL_PERSONEL")));
    vemotest::MessageLog log;
    CurrentUser = TCurrentUser();
    TFormLoginF form(false);
    ASSERT_TRUE(form.Hazir()) << log.hata.join(u'\n').toStdString();
    EXPECT_TRUE(log.soru.isEmpty()); // the database was there: nothing to confirm
    for (const schema::Table &t : schema::definition().tables)
        EXPECT_TRUE(dm->TableExists(t.name)) << t.name.toStdString();
    // Completing the schema leaves exactly one parameter row.
    EXPECT_EQ(dm->RecordCountBySql(QStringLiteral("TBL_PARAM"), QString()), 1);
    EXPECT_EQ(form.EditUserCode->text(), QStringLiteral("MANAGER"));
    form.show();
    // Declines the question about setting MANAGER's password.
    log.answer = false; // no password set now
    QTest::keyClick(form.EditPassword, Qt::Key_Return);
    EXPECT_EQ(form.result(), TFormLoginF::GirisBasarili);
    EXPECT_EQ(CurrentUser.ID, QStringLiteral("MANAGER"));
    EXPECT_TRUE(CurrentUser.IsManager());
    EXPECT_TRUE(log.hata.isEmpty());
}

// A set-up interrupted half way left some tables: the first run completes the schema instead of refusing it.
TEST_P(FirstRunTest, HalfBuiltDatabaseIsCompleted)
{
    // Only two tables are built; the inserted workplace row must survive the completion.
    vemotest::YapiDb::Kur(*dm, vemotest::YapiDb::Parca({QStringLiteral("TBL_ISYERI"), QStringLiteral("TBL_KATSAYI")}));
    dm->RunSQL(QStringLiteral("insert into TBL_ISYERI (KOD, ADI, SSK_ISVEREN_ORAN) values ('M', 'Merkez', 20.5)"));
    vemotest::MessageLog log;
    CurrentUser = TCurrentUser();
    TFormLoginF form(false);
    ASSERT_TRUE(form.Hazir()) << log.hata.join(u'\n').toStdString();
    for (const schema::Table &t : schema::definition().tables)
        EXPECT_TRUE(dm->TableExists(t.name)) << t.name.toStdString();
    EXPECT_TRUE(dm->dialect().viewExists(dm->AppConnection(), schema::definition().viewName));
    EXPECT_EQ(dm->RecordCountBySql(QStringLiteral("TBL_ISYERI"), QString()), 1);
    EXPECT_EQ(form.EditUserCode->text(), QStringLiteral("MANAGER"));
}

// A half-built database the check cannot complete (two workplaces share the code the unique index
// wants): the structure check's screen shows why, nothing is changed, and nobody logs in.
TEST_P(FirstRunTest, FailedCompletionShowsTheStructureCheck)
{
    schema::Schema yarim = vemotest::YapiDb::Parca({QStringLiteral("TBL_ISYERI"), QStringLiteral("TBL_KATSAYI")});
    // Without the unique index, two rows can share KOD 'M'; creating the index during completion
    // then fails.
    yarim.indexes.removeIf([](const schema::Index &ix) { return ix.name == u"IDX_ISYERI__KOD"; });
    vemotest::YapiDb::Kur(*dm, yarim);
    for (const char *ad : {"Merkez", "Şube"})
        dm->RunSQL(QStringLiteral("insert into TBL_ISYERI (KOD, ADI, SSK_ISVEREN_ORAN) values ('M', '%1', 20.5)")
                       .arg(QString::fromUtf8(ad)));
    vemotest::MessageLog log;
    CurrentUser = TCurrentUser();
    QString gunluk, baslik;
    // Queued before the constructor, because the constructor itself shows the structure check's
    // screen modally; the lambda reads its title and log, then closes it.
    QTimer::singleShot(0, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (auto *f = qobject_cast<TFormDBGuncelleF *>(w)) {
            baslik = f->windowTitle();
            gunluk = f->MemoLog->toPlainText();
            f->reject();
        }
    });
    TFormLoginF form(false);
    EXPECT_FALSE(form.Hazir());
    EXPECT_EQ(baslik, QStringLiteral("Veritabanı Yapısı Güncelleme"));
    EXPECT_TRUE(gunluk.startsWith(QStringLiteral("Database: Target opened.\n< Okuma tamamlandı. >"))) << gunluk.toStdString();
    EXPECT_TRUE(gunluk.contains(QStringLiteral("\nHata: "))) << gunluk.toStdString();
    // No personnel table and both rows still there: the failed completion left the database as it
    // was.
    EXPECT_FALSE(dm->TableExists(QStringLiteral("TBL_PERSONEL")));
    EXPECT_EQ(dm->RecordCountBySql(QStringLiteral("TBL_ISYERI"), QString()), 2);
}

VEMO_DB_SUITE(FirstRunTest);

// The shipped default on a fresh installation: no database file yet; the user confirms its creation,
// the saving of the settings and the tables, and logs in as MANAGER.
TEST(FirstRunSqlite, DefaultInstallationCreatesTheDatabaseWithConfirmations)
{
    QTemporaryDir prog, user;
    const QString progDir = prog.path() + u'/';
    ASSERT_TRUE(WriteDefaultTavIni(progDir));
    TDM dm; // sets the program folder: ours comes after it
    // ProgDir is process-wide and restored at the end for later tests.
    const QString savedProgDir = CurrentParam.ProgDir;
    CurrentParam.ProgDir = progDir;
    // User-level connection settings go to a second temporary folder.
    ReadConnectionParams(progDir, CurrentParam, user.path() + u'/');
    // Fails because the database file does not exist yet.
    EXPECT_FALSE(OpenAppConnection(dm, progDir));
    vemotest::MessageLog log;
    CurrentUser = TCurrentUser();
    {
        TFormLoginF form(false);
        ASSERT_TRUE(form.Hazir()) << log.hata.join(u'\n').toStdString();
        // All three confirmations are answered with the log's default answer, and creation goes
        // ahead.
        EXPECT_EQ(log.soru.size(), 3);
        EXPECT_TRUE(QFile::exists(progDir + QStringLiteral("Data/TAV.db")));
        EXPECT_TRUE(dm.Connected());
        form.show();
        log.answer = false; // no password set now
        QTest::keyClick(form.EditPassword, Qt::Key_Return);
        EXPECT_EQ(form.result(), TFormLoginF::GirisBasarili);
        EXPECT_EQ(CurrentUser.ID, QStringLiteral("MANAGER"));
    }
    // Disconnects before the temporary folders holding the database are removed.
    dm.Disconnect();
    CurrentParam.ProgDir = savedProgDir;
}

TEST(FirstRunSqlite, DeclinedCreationEndsWithoutLogin)
{
    QTemporaryDir prog, user;
    const QString progDir = prog.path() + u'/';
    ASSERT_TRUE(WriteDefaultTavIni(progDir));
    TDM dm; // sets the program folder: ours comes after it
    const QString savedProgDir = CurrentParam.ProgDir;
    CurrentParam.ProgDir = progDir;
    ReadConnectionParams(progDir, CurrentParam, user.path() + u'/');
    vemotest::MessageLog log;
    // Declining the first confirmation stops the set-up with no file and no error message.
    log.answer = false;
    {
        TFormLoginF form(false);
        EXPECT_FALSE(form.Hazir());
    }
    EXPECT_FALSE(QFile::exists(progDir + QStringLiteral("Data/TAV.db")));
    EXPECT_TRUE(log.hata.isEmpty());
    CurrentParam.ProgDir = savedProgDir;
}

TEST(LoginSplash, HidesTheBoxesAndClosesOnAClick)
{
    // true builds the splash mode, in which only the version label shows.
    TFormLoginF splash(true);
    splash.show();
    EXPECT_FALSE(splash.EditUserCode->isVisible());
    EXPECT_FALSE(splash.EditPassword->isVisible());
    EXPECT_FALSE(splash.ButtonGiris->isVisible());
    EXPECT_FALSE(splash.ButtonVazgec->isVisible());
    EXPECT_TRUE(splash.LabelSurum->isVisible());
    // A click anywhere on the splash closes it.
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(splash.isVisible());
}

} // namespace
