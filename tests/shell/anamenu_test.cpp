/*
 * Tests the theme helpers and the main ribbon window against a test database with MANAGER logged
 * in. The fixture adds TBL_PERSONEL rows for users, roles and the everybody layer, and sets
 * CurrentUser directly. Each test builds a window and drives it through its actions and pages. The
 * shared log records questions and messages and supplies their answers, so every closing, saving
 * or stopping path can be chosen per case. Screens are registered through ekrankayitlari, and
 * modal dialogs go through ModalGosterici, which a test can hook.
 */
#include "ornekveri.h"
#include "oturumtest.h"
#include "scopedhook.h"

#include "core/turkishcase.h"
#include "data/currentparam.h"
#include "data/currentuser.h"
#include "forms/ekrankayitlari.h"
#include "forms/datagrid.h"
#include "forms/formqueryf.h"
#include "forms/formqueryg.h"
#include "accounting_ui/formmuhent.h"
#include "payroll_ui/formisyerig.h"
#include "payroll_ui/formparamf.h"
#include "payroll_ui/formpuantajr.h"
#include "shell/formanamenutav.h"
#include "forms/temalar.h"
#include "maintenance_ui/formdbguncellef.h"
#include "users_ui/formmenuyetkif.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

using namespace vemotest;

namespace {

TEST(Temalar, StartIndexAndCycle)
{
    // Three theme names. BaslangicIndex returns the index just before the stored theme, so the
    // first SonrakiIndex lands on it.
    const QStringList names = {QStringLiteral("Açık"), QStringLiteral("Koyu"), QStringLiteral("Lacivert")};
    const struct
    {
        const char *stored;
        int expected;
    } cases[] = {{"", -1}, {"Açık", -1}, {"koyu", 0}, {"LACİVERT", 1}, {"Yok", -1}, {"AÇIK", -1}};
    // Worked: "koyu" matches Koyu at index 1 whatever its case and gives 0, and SonrakiIndex(0, 3)
    // is 1. "LACİVERT" needs Turkish casing to match Lacivert. An empty or unknown name gives -1,
    // and so does the first theme.
    for (const auto &c : cases)
        EXPECT_EQ(temalar::BaslangicIndex(names, QString::fromUtf8(c.stored)), c.expected) << c.stored;
    // SonrakiIndex steps forward and wraps from the last index to 0, and with no themes it stays
    // at -1.
    EXPECT_EQ(temalar::SonrakiIndex(-1, 3), 0);
    EXPECT_EQ(temalar::SonrakiIndex(1, 3), 2);
    EXPECT_EQ(temalar::SonrakiIndex(2, 3), 0);
    EXPECT_EQ(temalar::SonrakiIndex(-1, 0), -1);
    const QStringList offered = temalar::TemaAdlari();
    EXPECT_TRUE(offered.contains(QStringLiteral("Açık")));
    EXPECT_TRUE(offered.contains(QStringLiteral("Koyu")));
    // An unknown theme name is not applied, and Uygula reports false.
    EXPECT_FALSE(temalar::Uygula(QStringLiteral("Yok")));
}

// MANAGER is logged in; a test that needs another user logs him in with `logIn`.
class AnaMenuTest : public OturumTest
{
protected:
    // Inserts a TBL_PERSONEL row and returns its new key. An empty login or menu and a role of 0
    // are stored as NULL, and ADI is the login followed by " Adı".
    int addRow(int tip, const QString &loginId, int state, const QString &loginMenu = QString(), int rolRef = 0)
    {
        return dm->KayitEkle(*dm->Personel,
                             {QStringLiteral("TIP"), QStringLiteral("LOGIN_ID"), QStringLiteral("ADI"), QStringLiteral("LOGIN_STATE"),
                              QStringLiteral("LOGIN_MENU"), QStringLiteral("ROL_REF")},
                             {tip, loginId.isEmpty() ? QVariant() : QVariant(loginId), loginId + QStringLiteral(" Adı"), state,
                              loginMenu.isEmpty() ? QVariant() : QVariant(loginMenu), rolRef ? QVariant(rolRef) : QVariant()})
            .toInt();
    }
    // Resets CurrentUser and fills in only what the tests need. The database is not touched, so
    // the row and these fields must agree by hand.
    void logIn(int ref, int state, int rolRef = 0, const QString &theme = QString())
    {
        CurrentUser = TCurrentUser();
        CurrentUser.Ref = ref;
        CurrentUser.UserType = quint8(state);
        CurrentUser.RolRef = rolRef;
        CurrentUser.ID = QStringLiteral("KULLANICI");
        CurrentUser.Name = QStringLiteral("Kullanıcı Adı");
        CurrentUser.SonTemaAdi = theme;
    }
    // An action counts as available only when it is both visible and enabled.
    static bool available(QAction *a) { return a->isVisible() && a->isEnabled(); }
};

TEST_P(AnaMenuTest, NormalUserWithoutLinesSeesOnlyTheFreeActions)
{
    // TIP 1 with state 1 is a normal user who has no menu lines.
    logIn(addRow(1, QStringLiteral("ALİ"), 1), 1);
    TFormAnaMenuTav w;
    const TRibbon &r = *w.Ribbon;
    EXPECT_EQ(r.SekmeBasliklari(), (QStringList{QStringLiteral("Dosya"), QStringLiteral("Yardım")}));
    EXPECT_EQ(r.GrupBasliklari(0), QStringList{QStringLiteral("Dosya")});
    EXPECT_EQ(r.Dugmeler(0, 0), (QStringList{QStringLiteral("Çıkış"), QStringLiteral("Şifre Değiştir")}));
    EXPECT_EQ(r.GrupBasliklari(1), QStringList{QStringLiteral("Yardım")});
    EXPECT_EQ(r.Dugmeler(1, 0), (QStringList{QStringLiteral("Vemo Web Sitesi"), QStringLiteral("Program Hakkında")}));
    // Actions tagged -1 are the ones everyone gets; every other action stays hidden for this user.
    for (QAction *a : w.Eylemler())
        if (a->property("tag").toInt() != -1)
            EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
}

TEST_P(AnaMenuTest, ManagerGetsEveryTabAndTheAdministrationGroups)
{
    TFormAnaMenuTav w;
    EXPECT_EQ(w.Ribbon->SekmeBasliklari(),
              (QStringList{QStringLiteral("Dosya"), QStringLiteral("İşlemler"), QStringLiteral("Raporlar"),
                           QStringLiteral("Tanımlar"), QStringLiteral("Araçlar"), QStringLiteral("Yardım"), QStringLiteral("Yönetim")}));
    // The window starts on the second tab, not on "Dosya".
    EXPECT_EQ(w.Ribbon->AktifSekme(), 1); // "İşlemler"
    EXPECT_EQ(w.Ribbon->GrupBasliklari(6), (QStringList{QStringLiteral("Yönetim"), QStringLiteral("Veritabanı İşlemleri"),
                                                         QStringLiteral("Veri Transferi")}));
    EXPECT_EQ(w.Ribbon->Dugmeler(0, 0), (QStringList{QStringLiteral("Program Ayarları"), QStringLiteral("Çıkış"),
                                                      QStringLiteral("Şifre Değiştir")}));
    // Registered screens are enabled; the screens other parts bring stay visible but disabled.
    EXPECT_TRUE(available(w.ActionIsyeriG));
    EXPECT_TRUE(available(w.ActionPersonelG));
    EXPECT_TRUE(w.ActionSicilG->isVisible());
    // ActionSicilG is enabled only when a screen is registered for it, so disabled is checked only
    // when none is.
    if (!ekrankayitlari::Bul(QStringLiteral("ActionSicilG")))
        EXPECT_FALSE(w.ActionSicilG->isEnabled());
    EXPECT_FALSE(w.ActionPencereMenu->isVisible());
    EXPECT_EQ(w.ActionYardim->shortcut(), QKeySequence(Qt::Key_F1));
    // The window records itself as the application's main menu form when it is built.
    EXPECT_EQ(CurrentParam.AnaMenuFormu.data(), &w);
    EXPECT_TRUE(CurrentUser.EnterAsTab);
}

TEST_P(AnaMenuTest, EverybodyRoleAndUserLayers)
{
    // The TIP 5 row carries the everybody lines, the TIP 3 row the role lines and the user row the
    // user's own lines. "Name~1" shows an action and "Name~-1" hides it. The cases show that a
    // user line beats a role line, a role line beats an everybody line, and everybody lines reach
    // managers too.
    struct Case
    {
        const char *name;
        int userType;
        const char *herkes;
        const char *rol;
        const char *kullanici;
        bool isyeriAvailable;
    };
    const Case cases[] = {
        {"manager, nothing", 0, "", "", "", true},
        {"everybody hides from managers too", 0, "ActionIsyeriG~-1", "", "", false},
        {"user line shows it again", 0, "ActionIsyeriG~-1", "", "ActionIsyeriG~1", true},
        {"normal user, role shows", 1, "", "ActionIsyeriG~1", "", true},
        {"user line beats role line", 1, "", "ActionIsyeriG~1", "ActionIsyeriG~-1", false},
        {"everybody shows, role hides", 1, "ActionIsyeriG~1", "ActionIsyeriG~-1", "", false},
        {"unknown names are skipped", 1, "ActionYok~1\r\nActionIsyeriG", "", "", true},
    };
    for (const Case &c : cases) {
        // Emptying the table each round keeps the last case's layers from applying.
        dm->RunSQL(QStringLiteral("delete from TBL_PERSONEL"));
        addRow(5, QString(), 2, QString::fromUtf8(c.herkes));
        const int rol = addRow(3, QString(), 2, QString::fromUtf8(c.rol));
        // The user row holds its role's key, and logIn gets the same key.
        logIn(addRow(1, QStringLiteral("ALİ"), c.userType, QString::fromUtf8(c.kullanici), rol), c.userType, rol);
        TFormAnaMenuTav w;
        EXPECT_EQ(available(w.ActionIsyeriG), c.isyeriAvailable) << c.name;
        // A normal user's tab needs a line of its own for the top-level entry.
        EXPECT_EQ(w.Ribbon->SekmeBasliklari().contains(QStringLiteral("İşlemler")), c.userType == 0) << c.name;
    }
}

TEST_P(AnaMenuTest, NonManagerNeverGetsTheAdministration)
{
    // Lines that grant the administration actions and the user list to a normal user.
    const QString lines = QStringLiteral("ActionYonetimMenu~1\r\nActionSqlPenceresi~1\r\nActionDBUpgrade~1\r\nActionPersonelG~1");
    logIn(addRow(1, QStringLiteral("ALİ"), 1, lines), 1);
    TFormAnaMenuTav w;
    // Administration stays hidden for non-managers whatever their lines say.
    for (QAction *a : {w.ActionYonetimMenu, w.ActionSqlPenceresi, w.ActionDBUpgrade})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_FALSE(w.Ribbon->SekmeBasliklari().contains(QStringLiteral("Yönetim")));
    // A menu line may show the user list, but only managers get in.
    EXPECT_TRUE(w.ActionPersonelG->isVisible());
    // The action can be shown, but triggering it only gives an info message and opens no page.
    w.ActionPersonelG->trigger();
    EXPECT_EQ(log.bilgi, QStringList{QStringLiteral("Bu bölüme sadece yöneticiler girebilir!")});
    EXPECT_EQ(w.PageControl->count(), 0);
}

TEST_P(AnaMenuTest, ScreensOpenOnceAsPages)
{
    TFormAnaMenuTav w;
    // Merkez shows the background page until a screen opens.
    EXPECT_EQ(w.Merkez->currentWidget(), static_cast<QWidget *>(w.ArkaPlan));
    w.ActionIsyeriG->trigger();
    ASSERT_EQ(w.PageControl->count(), 1);
    auto *isyeri = qobject_cast<TFormIsyeriG *>(w.AcikEkran(QStringLiteral("ActionIsyeriG")));
    ASSERT_NE(isyeri, nullptr);
    EXPECT_EQ(w.PageControl->tabText(0), QStringLiteral("İşyeri Bilgileri"));
    w.ActionPersonelG->trigger();
    ASSERT_EQ(w.PageControl->count(), 2);
    EXPECT_EQ(w.PageControl->currentIndex(), 1);
    // Puts the screen's inner page control on a second page, to check what opening it again brings
    // to front.
    isyeri->PageControl->addTab(new QWidget, QStringLiteral("Kayıt"));
    isyeri->PageControl->setCurrentIndex(1);

    // Triggering an open screen again adds no page. It switches to that page and turns the screen
    // back to its first inner page.
    w.ActionIsyeriG->trigger();
    EXPECT_EQ(w.PageControl->count(), 2);
    EXPECT_EQ(w.PageControl->currentIndex(), 0);
    EXPECT_EQ(w.AcikEkran(QStringLiteral("ActionIsyeriG")), isyeri);
    EXPECT_EQ(isyeri->PageControl->currentIndex(), 0); // its own list page in front

    // Closing: the last page leaves the background page in front.
    w.SayfaKapat(0);
    EXPECT_EQ(w.PageControl->count(), 1);
    EXPECT_EQ(w.Merkez->currentWidget(), static_cast<QWidget *>(w.PageControl));
    // Closing the last page returns the stack to the background page.
    w.ActionPencereyiKapat->trigger();
    EXPECT_EQ(w.PageControl->count(), 0);
    EXPECT_EQ(w.Merkez->currentWidget(), static_cast<QWidget *>(w.ArkaPlan));
}

TEST_P(AnaMenuTest, AccountingScreenAndTheParametersAccountPickers)
{
    TFormAnaMenuTav w;
    ASSERT_TRUE(w.ActionMuhasebeF->isEnabled());
    w.ActionMuhasebeF->trigger();
    // With no period defined, the accounting screen reports an error and opens nothing.
    EXPECT_EQ(log.hata, QStringList{QStringLiteral("Hiç dönem yok!")});
    EXPECT_EQ(w.PageControl->count(), 0);

    // Adds a period for 2024/3 so the screen can open.
    ornekveri::Donem(*dm, 2024, 3);
    w.ActionMuhasebeF->trigger();
    ASSERT_EQ(w.PageControl->count(), 1);
    EXPECT_TRUE(qobject_cast<TFormMuhEnt *>(w.AcikEkran(QStringLiteral("ActionMuhasebeF"))));
    EXPECT_EQ(w.PageControl->tabText(0), QStringLiteral("Muhasebeleştirme"));

    TFormParamF param;
    // The parameters form's account-picker button is found by its object name.
    auto *sec = param.findChild<QToolButton *>(QStringLiteral("SecMUH_HP_KOD1"));
    ASSERT_TRUE(sec);
    EXPECT_TRUE(sec->isEnabled());
}

TEST_P(AnaMenuTest, ScreensOpenOthersThroughTheMainWindow)
{
    // Without a main window Ac has nowhere to open and returns nullptr. Once one exists, it opens
    // the screen as a page there and returns the existing screen on later calls.
    EXPECT_EQ(ekrankayitlari::Ac(QStringLiteral("ActionPuantajR")), nullptr); // no main window yet
    TFormAnaMenuTav w;
    auto *rapor = qobject_cast<TFormPuantajR *>(ekrankayitlari::Ac(QStringLiteral("ActionPuantajR")));
    ASSERT_TRUE(rapor);
    EXPECT_EQ(w.PageControl->tabText(0), QStringLiteral("Puantaj Raporu"));
    EXPECT_EQ(ekrankayitlari::Ac(QStringLiteral("ActionPuantajR")), rapor); // its page again, not a second one
    EXPECT_EQ(w.PageControl->count(), 1);
}

TEST_P(AnaMenuTest, OneIconThemeForEveryActionAndTheCompanyOnTheEmptyPage)
{
    // The icon checks need the breeze theme files, so the test is skipped without them.
    if (!QDir(QStringLiteral("/usr/share/icons/breeze")).exists())
        GTEST_SKIP() << "breeze-icon-theme is not installed";
    // Sets the title that the empty background page shows.
    dm->RunSQL(QStringLiteral("update TBL_PARAM set UNVAN = 'Örnek Tekstil A.Ş.'"));
    TFormAnaMenuTav w;
    EXPECT_TRUE(QIcon::themeName().startsWith(QLatin1String("breeze")));
    // Every screen and command of the ribbon draws from the theme (a theme icon knows its name).
    for (QAction *a : w.Eylemler())
        if (a->isVisible() && !a->objectName().endsWith(QLatin1String("Menu")))
            EXPECT_FALSE(a->icon().name().isEmpty()) << a->objectName().toStdString();
    // The list screens' tool bars and menus too.
    w.ActionIsyeriG->trigger();
    auto *isyeri = qobject_cast<TFormIsyeriG *>(w.AcikEkran(QStringLiteral("ActionIsyeriG")));
    ASSERT_NE(isyeri, nullptr);
    for (QAction *a : {isyeri->ActionKayitEkle, isyeri->ActionKayitDegistir, isyeri->ActionKayitSil, isyeri->ActionYenile,
                       isyeri->ActionKayitGecmis})
        EXPECT_FALSE(a->icon().name().isEmpty()) << a->objectName().toStdString();
    // Closing the only page brings back the background, whose text holds the program name and the
    // title set above.
    w.ActionPencereyiKapat->trigger();
    EXPECT_EQ(w.Merkez->currentWidget(), static_cast<QWidget *>(w.ArkaPlan));
    EXPECT_TRUE(w.ArkaPlanYazi->text().contains(QStringLiteral("Vemo İnsan Kaynakları ve Bordro")));
    EXPECT_TRUE(w.ArkaPlanYazi->text().contains(QStringLiteral("Örnek Tekstil A.Ş.")));
}

TEST_P(AnaMenuTest, ThemeCyclesFromTheLastToTheFirstAndIsStored)
{
    const QStringList themes = temalar::TemaAdlari();
    // At least two themes are needed, so the wrap from last to first differs from staying put.
    ASSERT_GE(themes.size(), 2);
    const int ref = addRow(1, QStringLiteral("ALİ"), 0);
    // The stored name is uppercased, so applying it relies on case-insensitive matching.
    logIn(ref, 0, 0, AnsiUpperCaseTr(themes.last()));
    TFormAnaMenuTav w;
    w.show();
    // After the first show, TemaIndex is the last index and the name is written back to
    // SON_TEMA_ADI in its listed case.
    QApplication::processEvents(); // the first show applies the stored theme
    EXPECT_EQ(w.TemaIndex, themes.size() - 1);
    auto stored = [&] {
        return dm->ScalarSQL(QStringLiteral("select SON_TEMA_ADI from TBL_PERSONEL where REF = ") + QString::number(ref)).toString();
    };
    EXPECT_EQ(stored(), themes.last());
    // Cycling from the last theme wraps to 0 and stores the first theme in both the database and
    // CurrentUser.
    w.ActionGorunumDegistir->trigger();
    EXPECT_EQ(w.TemaIndex, 0);
    EXPECT_EQ(stored(), themes.first());
    EXPECT_EQ(CurrentUser.SonTemaAdi, themes.first());
    // Answering yes lets close pass the exit question.
    log.answer = true;
    w.close();
}

TEST_P(AnaMenuTest, NoToTheClosingQuestionKeepsEveryPage)
{
    TFormAnaMenuTav w;
    w.show();
    w.ActionIsyeriG->trigger();
    w.ActionPersonelG->trigger();
    ASSERT_EQ(w.PageControl->count(), 2);
    // A no to the exit question keeps the window and both pages. A yes makes close() succeed and
    // closes every page.
    log.answer = false;
    w.ActionCikis->trigger();
    EXPECT_EQ(log.soru, QStringList{QStringLiteral("Programdan çıkmak istediğinize emin misiniz?")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.PageControl->count(), 2);
    log.answer = true;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(w.PageControl->count(), 0);
}

TEST_P(AnaMenuTest, CaptionModalScreensAndUpdateNotice)
{
    CurrentParam.Surum_Str = QStringLiteral("1.0.42");
    CurrentParam.DB_Host = QStringLiteral("sunucu");
    CurrentParam.DB_Database = QStringLiteral("bordro");
    TFormAnaMenuTav w;
    // The caption is built from the version, the user's name and ID, the host and the database.
    const QString baslik = QApplication::applicationDisplayName()
                           + QStringLiteral("  [Sürüm: 1.0.42]  [Kullanıcı: Sistem Yöneticisi (MANAGER)]  [Sunucu: sunucu]  [VT: bordro]");
    CurrentUser.SifreYok = false;
    EXPECT_EQ(w.Baslik(), baslik);
    // MANAGER who went on without a password is reminded of it in the caption.
    CurrentUser.SifreYok = true;
    EXPECT_EQ(w.Baslik(), baslik + QStringLiteral("  [Şifresiz yönetici]"));
    QStringList shown;
    // For this scope the hook replaces how modal dialogs are shown. It records the title and
    // rejects, so no dialog waits for input.
    ScopedHook sifre(TFormAnaMenuTav::ModalGosterici(), [&](QDialog &d) {
        shown << d.windowTitle();
        return int(QDialog::Rejected);
    });
    // Password change runs as a modal dialog, not as a page.
    w.ActionSifreDegistir->trigger();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Şifre Değiştirme")});
    EXPECT_EQ(w.PageControl->count(), 0);

    // "Program Ayarları": a registered modal screen; OK reloads the parameters.
    int reloaded = 0;
    // Registered as Modal before w2 is built, so w2's action is enabled. w was built before the
    // registration.
    ekrankayitlari::Kaydet(QStringLiteral("ActionProgramAyarlari"), [&](QWidget *p) {
        auto *d = new QDialog(p);
        d->setWindowTitle(QStringLiteral("Parametreler"));
        return d;
    }, ekrankayitlari::TAcilis::Modal);
    // Accepting sets KurumAdi by hand. Because the window reloads the parameters after OK, the
    // value must not survive.
    ScopedHook ayarlar(TFormAnaMenuTav::ModalGosterici(), [&](QDialog &) {
        ++reloaded;
        CurrentParam.KurumAdi = QStringLiteral("değişti");
        return int(QDialog::Accepted);
    });
    TFormAnaMenuTav w2;
    ASSERT_TRUE(w2.ActionProgramAyarlari->isEnabled());
    w2.ActionProgramAyarlari->trigger();
    EXPECT_EQ(reloaded, 1);
    EXPECT_NE(CurrentParam.KurumAdi, QStringLiteral("değişti")); // read again from TBL_PARAM
    // Removing the registration keeps later tests from seeing this dialog.
    ekrankayitlari::Sil(QStringLiteral("ActionProgramAyarlari"));

    // The version check reports the current version together with WebUpdateHtml.
    w.ActionYeniSurumKontrolu->trigger();
    ASSERT_EQ(log.bilgi.size(), 1);
    EXPECT_TRUE(log.bilgi[0].contains(QStringLiteral("1.0.42")));
    EXPECT_TRUE(log.bilgi[0].contains(CurrentParam.WebUpdateHtml));
}

TEST_P(AnaMenuTest, RightsFormListsTheMainWindowsActions)
{
    // The rights form lists the actions of the main window, so a window must exist first.
    TFormAnaMenuTav w;
    TFormMenuYetkiF f;
    QStringList names;
    for (const TMenuYetkiSatiri &line : f.Satirlar())
        names << line.Name;
    EXPECT_EQ(names.first(), QStringLiteral("ActionProgramAyarlari"));
    EXPECT_TRUE(names.contains(QStringLiteral("ActionSqlPenceresi")));
    EXPECT_FALSE(names.contains(QStringLiteral("ActionCikis")));         // always available
    EXPECT_FALSE(names.contains(QStringLiteral("ActionPencereMenu")));   // hidden
    // ActionSicilG comes right after ActionIsyeriG in the list.
    EXPECT_EQ(names.indexOf(QStringLiteral("ActionIsyeriG")) + 1, names.indexOf(QStringLiteral("ActionSicilG")));
}

TEST_P(AnaMenuTest, OpeningScreenOfTheUserRecord)
{
    // The opening screen is opened when its action is available; an unavailable one opens nothing.
    CurrentUser.AcilisEkrani = 2;
    ekrankayitlari::Kaydet(QStringLiteral("ActionSicilG"), [](QWidget *p) {
        auto *d = new QDialog(p);
        d->setWindowTitle(QStringLiteral("Sicil Bilgileri"));
        return d;
    });
    {
        TFormAnaMenuTav w;
        w.show();
        // The opening screen is opened on the first show, once events are processed.
        QApplication::processEvents();
        EXPECT_NE(w.AcikEkran(QStringLiteral("ActionSicilG")), nullptr);
        log.answer = true;
        w.close();
    }
    TFormAnaMenuTav w;
    // With the action disabled, the first show opens no page.
    w.findChild<QAction *>(QStringLiteral("ActionSicilG"))->setEnabled(false); // as if the rights took it
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.PageControl->count(), 0);
    w.close();
}

// A record tab with typed input on the workplace page, as a clerk leaves it: what happens to the input
// when the page, all pages or the program close.
TEST_P(AnaMenuTest, ClosingWithUnsavedInputAsksForTheRecord)
{
    using C = mesaj::TKaydetCevabi;
    // With tabbed display, a record form opens as a tab inside its list screen's page control.
    CurrentParam.SekmeliGosterim = true;
    dm->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                  {QStringLiteral("K01"), QStringLiteral("Merkez"), 20.5});
    // The three ways to close the page: the program, the page's tab button, or "close all".
    enum class Kapat { Program, SayfaDugmesi, TumunuKapat };
    const struct
    {
        const char *name;
        Kapat kapat;
        C cevap;
        bool closed;
        const char *stored;
    } cases[] = {
        {"program, save", Kapat::Program, C::Kaydet, true, "Yeni Ad"},
        {"program, let go", Kapat::Program, C::Birak, true, "Merkez"},
        {"program, stay", Kapat::Program, C::Iptal, false, "Merkez"},
        {"page button, stay", Kapat::SayfaDugmesi, C::Iptal, false, "Merkez"},
        {"page button, save", Kapat::SayfaDugmesi, C::Kaydet, true, "Yeni Ad"},
        {"close all, let go", Kapat::TumunuKapat, C::Birak, true, "Merkez"},
    };
    // The record question names the form's caption first.
    const QString soru = QStringLiteral("İşyeri Ayrıntısı: kaydedilmemiş değişiklikler var.\n\nKaydedilsin mi?");
    for (const auto &c : cases) {
        // Resets the stored name so each case starts from "Merkez".
        dm->RunSQL(QStringLiteral("update TBL_ISYERI set ADI = 'Merkez'"));
        log.soru.clear();
        TFormAnaMenuTav w;
        w.show();
        QApplication::setActiveWindow(&w);
        // The window must be active for focus and simulated keys to reach the widgets.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.ActionIsyeriG->trigger();
        QApplication::processEvents(); // the page's first show settles: the search box has the focus
        auto *list = qobject_cast<TFormQueryG_V11 *>(w.AcikEkran(QStringLiteral("ActionIsyeriG")));
        ASSERT_NE(list, nullptr) << c.name;
        list->Grid->View()->setFocus();
        // F2 on the grid opens the current row's record form in a tab of the list's page control.
        QTest::keyClick(list->Grid->View(), Qt::Key_F2);
        TFormQueryF *f = TFormQueryG_V11::KayitFormu(list->PageControl->currentWidget());
        ASSERT_NE(f, nullptr) << c.name;
        auto *adi = f->findChild<QLineEdit *>(QStringLiteral("EditADI"));
        QTest::mouseClick(adi, Qt::LeftButton);
        adi->selectAll();
        QTest::keyClicks(adi, QStringLiteral("Yeni Ad"));
        // The list tab is brought to front, so the changed record is hidden in its tab.
        list->PageControl->setCurrentWidget(list->TabSheetListe); // the record waits in its tab
        // The first answer accepts the exit question, and kaydetCevaplari answers the save
        // question: Kaydet stores the name, Birak drops it, Iptal keeps everything open.
        log.answers = {true};
        log.kaydetCevaplari = {c.cevap};
        switch (c.kapat) {
        case Kapat::Program: w.close(); break;
        case Kapat::SayfaDugmesi:
            QTest::mouseClick(w.PageControl->tabBar()->tabButton(0, QTabBar::RightSide), Qt::LeftButton);
            break;
        case Kapat::TumunuKapat: w.ActionTumunuKapat->trigger(); break;
        }
        QApplication::processEvents();
        // Closing the program asks the exit question before the record question; the other two ask
        // only about the record.
        const QStringList expected = c.kapat == Kapat::Program
                                         ? QStringList{QStringLiteral("Programdan çıkmak istediğinize emin misiniz?"), soru}
                                         : QStringList{soru};
        EXPECT_EQ(log.soru, expected) << c.name;
        EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select ADI from TBL_ISYERI")).toString(), QString::fromUtf8(c.stored)) << c.name;
        if (c.kapat == Kapat::Program)
            EXPECT_EQ(w.isVisible(), !c.closed) << c.name;
        EXPECT_EQ(w.PageControl->count(), c.closed ? 0 : 1) << c.name;
        if (!c.closed) {
            // The record is in front with what was typed.
            EXPECT_EQ(TFormQueryG_V11::KayitFormu(list->PageControl->currentWidget()), f) << c.name;
            EXPECT_EQ(adi->text(), QStringLiteral("Yeni Ad")) << c.name;
        }
        // These answers let the final close pass and throw away any input left over.
        log.answer = true;
        log.kaydetCevabi = C::Birak;
        w.close();
    }
}

// A report page is not a list: Escape asks about changed criteria as a record screen asks about typed
// input, and closes the page at once when nothing changed.
TEST_P(AnaMenuTest, EscapeOnTheReportPageAsksAboutChangedCriteriaOnly)
{
    using C = mesaj::TKaydetCevabi;
    TFormAnaMenuTav w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Opens the report page and returns its screen.
    const auto raporAc = [&] {
        w.ActionPuantajR->trigger();
        QApplication::processEvents();
        return qobject_cast<TFormPuantajR *>(w.AcikEkran(QStringLiteral("ActionPuantajR")));
    };
    TFormPuantajR *rapor = raporAc();
    ASSERT_TRUE(rapor);
    // Escape with untouched criteria closes the page without a question.
    QTest::keyClick(rapor->EditIlkSicilKodu, Qt::Key_Escape);
    EXPECT_TRUE(log.soru.isEmpty()) << log.soru.join(u'|').toStdString();
    EXPECT_EQ(w.PageControl->count(), 0);

    rapor = raporAc();
    ASSERT_TRUE(rapor);
    // Typed criteria make Escape ask. Iptal keeps the page and the text, and Birak closes the
    // page.
    QTest::keyClicks(rapor->EditIlkSicilKodu, QStringLiteral("A01"));
    const QString soru = QStringLiteral("Puantaj Raporu: kaydedilmemiş değişiklikler var.\n\nKaydedilsin mi?");
    log.kaydetCevaplari = {C::Iptal};
    QTest::keyClick(rapor->EditIlkSicilKodu, Qt::Key_Escape);
    EXPECT_EQ(log.soru, QStringList{soru});
    ASSERT_EQ(w.PageControl->count(), 1);
    EXPECT_EQ(rapor->EditIlkSicilKodu->text(), QStringLiteral("A01"));

    log.kaydetCevaplari = {C::Birak};
    QTest::keyClick(rapor->EditIlkSicilKodu, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(log.soru, (QStringList{soru, soru}));
    EXPECT_EQ(w.PageControl->count(), 0);
    w.close();
}

// The period payroll list closed while "Toplu Puantaj" runs below the event loop: asked, the batch
// stops between employees, and then the page (and the program) go, not before.
TEST_P(AnaMenuTest, ClosingWhileABatchRunsStopsItFirst)
{
    // A workplace, a period and four employees, so the batch has several steps that can be stopped
    // between.
    const int isyeri = dm->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                                     {QStringLiteral("M"), QStringLiteral("Merkez"), 15.5})
                           .toInt();
    dm->KayitEkle(*dm->Donem,
                  {QStringLiteral("YIL"), QStringLiteral("AY"), QStringLiteral("KOD"), QStringLiteral("ACIKLAMA"),
                   QStringLiteral("BASLANGIC_TRH"), QStringLiteral("BITIS_TRH"), QStringLiteral("BORDRO_TRH")},
                  {2024, 3, QStringLiteral("2024/03"), QStringLiteral("Mart"), QDateTime(QDate(2024, 3, 1), QTime()),
                   QDateTime(QDate(2024, 3, 31), QTime()), QDateTime(QDate(2024, 3, 31), QTime())});
    for (int i = 1; i <= 4; ++i)
        dm->KayitEkle(*dm->Sicil,
                      {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SOYADI"), QStringLiteral("BORDRO_TURU"),
                       QStringLiteral("UCRET"), QStringLiteral("ISYERI_REF"), QStringLiteral("ISE_GIRIS_TARIHI")},
                      {QString::number(i), QStringLiteral("Kişi %1").arg(i), QStringLiteral("Soyadı"), 1, 0.0, isyeri,
                       QDateTime(QDate(2020, 1, 1), QTime())});
    const QString durdur = QStringLiteral("Toplu işlem sürüyor. İşlem durdurulup ekran kapatılsın mı?");
    const QString cikis = QStringLiteral("Programdan çıkmak istediğinize emin misiniz?");
    enum class Kapat { Program, SayfaDugmesi };
    for (const Kapat kapat : {Kapat::SayfaDugmesi, Kapat::Program}) {
        dm->RunSQL(QStringLiteral("delete from TBL_PUANTAJ"));
        log.soru.clear();
        TFormAnaMenuTav w;
        w.show();
        w.ActionPuantajG->trigger();
        auto *liste = qobject_cast<TFormQueryG_V11 *>(w.AcikEkran(QStringLiteral("ActionPuantajG")));
        ASSERT_NE(liste, nullptr);
        // QPointer becomes null once the page is deleted.
        QPointer<QObject> sayfa = w.PageControl->widget(0);
        // The timer fires inside the batch's nested event loop, so the close request arrives while
        // the batch runs.
        QTimer::singleShot(0, &w, [&] {
            if (kapat == Kapat::Program)
                w.close();
            else
                QTest::mouseClick(w.PageControl->tabBar()->tabButton(0, QTabBar::RightSide), Qt::LeftButton);
            EXPECT_FALSE(sayfa.isNull()); // nothing goes while the batch is still below
        });
        // In order: start the batch, accept exiting (program case only), stop the batch.
        log.answers = {true, true, true}; // start the batch, [leave the program,] stop the batch
        liste->findChild<QAction *>(QStringLiteral("ActionTopluPuantaj"))->trigger();
        // Keeps the event loop running until the page is deleted, which happens only after the
        // batch stops.
        QTRY_VERIFY(sayfa.isNull());
        // The batch-start question is taken from the log as it was asked.
        const QStringList beklenen = kapat == Kapat::Program ? QStringList{log.soru.value(0), cikis, durdur}
                                                             : QStringList{log.soru.value(0), durdur};
        EXPECT_EQ(log.soru, beklenen);
        EXPECT_EQ(w.PageControl->count(), 0);
        if (kapat == Kapat::Program)
            QTRY_VERIFY(!w.isVisible());
        else
            EXPECT_TRUE(w.isVisible());
        // Fewer than four payroll rows: the batch stopped before reaching every employee.
        EXPECT_LT(dm->ScalarSQL(QStringLiteral("select count(*) from TBL_PUANTAJ")).toInt(), 4);
        log.answers.clear();
        log.answer = true;
        w.close();
    }
}

VEMO_DB_SUITE(AnaMenuTest);

} // namespace

namespace {

// The structure check is never started by itself: a manager is told once, at the first start of a newer
// build on the database; nobody else, and not a new database.
TEST_P(AnaMenuTest, OlderDatabaseBuildIsToldToAManager)
{
    // Worked: an earlier build of 90 told to a manager gives the notice. A non-manager gets
    // nothing, 0 (a new database) gets nothing, and the same build, 100, gets nothing.
    const struct
    {
        int oncekiBuild;
        bool yonetici;
        bool uyari;
    } cases[] = {{90, true, true}, {90, false, false}, {0, true, false}, {100, true, false}};
    for (const auto &c : cases) {
        CurrentParam.Surum_Build = 100;
        CurrentParam.Surum_Son_Build = quint16(c.oncekiBuild);
        CurrentUser.UserType = c.yonetici ? 0 : 1;
        log.bilgi.clear();
        TFormAnaMenuTav w;
        // The notice comes at the first show, after events are processed.
        w.show();
        QApplication::processEvents();
        const QString beklenen = QStringLiteral("Veritabanı bu programın daha eski bir sürümüyle kullanılmış (sürüm 90, bu "
                                                "program 100).\nVeritabanının yapısını \"Yönetim > Veritabanı İşlemleri > "
                                                "Veritabanı Yapısı Kontrol\" ile denetleyebilirsiniz.");
        EXPECT_EQ(log.bilgi, c.uyari ? QStringList{beklenen} : QStringList{}) << c.oncekiBuild << c.yonetici;
        log.answer = true;
        w.close();
    }
}

// "Veritabanı Yapısı Kontrol" opens the structure check as a page with the program's schema script.
TEST_P(AnaMenuTest, StructureCheckOpensAsAPage)
{
    TFormAnaMenuTav w;
    ASSERT_TRUE(w.ActionDBUpgrade->isEnabled());
    w.ActionDBUpgrade->trigger();
    // The structure check opens as a page, its master database name is filled, its script is not
    // empty and its after-update callback is set.
    auto *f = qobject_cast<TFormDBGuncelleF *>(w.AcikEkran(QStringLiteral("ActionDBUpgrade")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(w.PageControl->tabToolTip(0), QStringLiteral("Veritabanı Yapısı Güncelleme"));
    EXPECT_EQ(f->EditMasterDBName->text(), QStringLiteral("TAV"));
    EXPECT_FALSE(f->MemoMasterScript->toPlainText().isEmpty());
    EXPECT_TRUE(static_cast<bool>(f->GuncellemeSonrasi));
}

} // namespace
