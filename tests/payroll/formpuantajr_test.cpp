// "Puantaj Raporu" as a clerk uses it: the criteria as the form opens, a report shown with Ctrl+P,
// criteria changed with the keyboard, the wage sheet of one record, and the design button.
#include "ekranyardimi.h"
#include "messagelog.h"
#include "puantajraporu.h"
#include "scopedhook.h"

#include "data/currentparam.h"
#include "data/currentuser.h"
#include "forms/checklistbox.h"
#include "forms/imagecombobox.h"
#include "payroll_ui/formpuantajr.h"
#include "reports/sayfadokumu.h"
#include "reports_ui/formonizleme.h"
#include "reports_ui/formrptdsgng.h"
#include "users/login.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// Logs in before each test and puts CurrentUser and CurrentParam back afterwards, so the login and
// any parameter a test changes do not reach later tests.
class FormPuantajR : public PuantajRaporuTest
{
protected:
    void SetUp() override
    {
        PuantajRaporuTest::SetUp();
        // A skipped base setup has no database to log in to, so the login is left out.
        if (IsSkipped())
            return;
        // The login has to succeed before any form is built; if it does not, the ASSERT ends the
        // test here.
        ASSERT_EQ(GirisKontrol(*dm, LoginHazirla(*dm), YoneticiIlkSifresi()), TGirisSonucu::Basarili);
    }
    void TearDown() override
    {
        PuantajRaporuTest::TearDown();
        // m_kullanici and m_parametreler were taken when the fixture was constructed, before SetUp
        // logged in, so this restores the state from before the test.
        CurrentUser = m_kullanici;
        CurrentParam = m_parametreler;
    }
    // Shows and activates the form, then waits until it is the active window so that shortcut keys
    // such as Ctrl+P and Ctrl+T reach it.
    void ac(TFormPuantajR &f)
    {
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // Runs `islem`, which opens the preview, and returns the text of the pages it showed.
    QString onizlenen(const std::function<void()> &islem)
    {
        QString dokum;
        // Queued before islem runs, so it fires inside the modal loop the preview starts. It reads
        // the pages and then rejects the preview, which lets islem return. If no preview is the
        // active modal widget, the ASSERT leaves the lambda without rejecting anything.
        QTimer::singleShot(0, [&] {
            auto *p = qobject_cast<TFormOnizleme *>(QApplication::activeModalWidget());
            ASSERT_TRUE(p);
            dokum = SayfaDokumu(p->Sayfalar());
            p->reject();
        });
        islem();
        return dokum;
    }

    // Collects the messages the forms show. The tests read hata, the errors, and for the record
    // form also soru, the questions, with answers queued for them.
    vemotest::MessageLog log;

private:
    // Initialized at construction, which is before SetUp logs in.
    TCurrentUser m_kullanici = CurrentUser;
    TCurrentParam m_parametreler = CurrentParam;
};

TEST_P(FormPuantajR, OpensWithTheNewestPeriodAndMakesTheOriginals)
{
    TFormPuantajR f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Puantaj Raporu"));
    EXPECT_EQ(f.LabelRaporTur->text(), QStringLiteral("Rapor Türü (7)"));
    EXPECT_EQ(f.EditRaporTur->currentText(), QStringLiteral("Puantaj Listesi 1"));
    ASSERT_EQ(f.EditDonem->count(), 3);
    EXPECT_FALSE(f.EditDonem->IsChecked(0));
    EXPECT_EQ(f.EditDonem->CheckedValues(1), QList<int>{mart});
    EXPECT_TRUE(f.EditBordroTuru->IsChecked(0));
    EXPECT_EQ(f.EditGruplama->currentText(), QStringLiteral("Bordro Türü"));
    EXPECT_EQ(f.EditSiralama->currentText(), QStringLiteral("Personel Kodu"));
    // One original design per report type, matching the "(7)" in the label.
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select count(*) from TBL_RPTDSGN where ORIJINAL = 1")).toInt(), 7);
}

TEST_P(FormPuantajR, CtrlPShowsTheChosenReportForTheCriteria)
{
    TFormPuantajR f;
    ac(f);
    f.EditRaporTur->setFocus();
    // Four Down presses move from the first entry, "Puantaj Listesi 1", to the fifth, "Banka
    // Listesi".
    QTest::keyClick(f.EditRaporTur, Qt::Key_Down); // "Puantaj Listesi 2"
    QTest::keyClick(f.EditRaporTur, Qt::Key_Down);
    QTest::keyClick(f.EditRaporTur, Qt::Key_Down);
    QTest::keyClick(f.EditRaporTur, Qt::Key_Down); // "Banka Listesi"
    ASSERT_EQ(f.EditRaporTur->currentText(), QStringLiteral("Banka Listesi"));
    // A first employee code of S0006 has to leave Ayşe Yılmaz out of the list while keeping the
    // two names checked below.
    QTest::keyClicks(f.EditIlkSicilKodu, QStringLiteral("S0006"));
    vemotest::ResimKaydet(f, QStringLiteral("puantaj-raporu.png"));
    const QString dokum = onizlenen([&] { QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier); });
    // On failure the start of the dump is printed to show which report was produced instead.
    EXPECT_TRUE(dokum.contains(QStringLiteral("BANKA ÖDEME LİSTESİ"))) << dokum.left(400).toStdString();
    EXPECT_TRUE(dokum.contains(QStringLiteral("Gülşen Işık")));
    EXPECT_TRUE(dokum.contains(QStringLiteral("İsmail Güneş")));
    EXPECT_FALSE(dokum.contains(QStringLiteral("Ayşe Yılmaz")));
    EXPECT_TRUE(log.hata.isEmpty()) << log.hata.join(u'\n').toStdString();
}

TEST_P(FormPuantajR, TheWageSheetOfOneRecordIgnoresTheListCriteria)
{
    // The one puantaj row of bayram in the subat period.
    const int kayit = dm->ScalarSQL(QStringLiteral("select REF from TBL_PUANTAJ where SICIL_REF = %1 and DONEM_REF = %2")
                                        .arg(bayram)
                                        .arg(subat))
                          .toInt();
    // Called statically with no parent form. Only the record and its period are given, so no
    // criteria of a list form can apply.
    const QString dokum = onizlenen([&] { TFormPuantajR::UcretFoyuGoster(nullptr, kayit, subat); });
    EXPECT_TRUE(dokum.contains(QStringLiteral("Bayram Çelik")));
    EXPECT_FALSE(dokum.contains(QStringLiteral("Ayşe Yılmaz")));
    EXPECT_TRUE(dokum.contains(QStringLiteral("HAKEDİŞLER")));
}

TEST_P(FormPuantajR, TheDesignButtonOpensTheChoiceOfTheChosenReport)
{
    TFormPuantajR f;
    ac(f);
    QList<int> raporlar;
    // Replaces showing the design picker for the lifetime of secici. It records the report type it
    // was asked for and rejects at once, so no dialog waits for input.
    vemotest::ScopedHook secici(TFormRptDsgnG::SeciciGosterici(), [&](TFormRptDsgnG &l) {
        raporlar << l.RaporTuru;
        return int(QDialog::Rejected);
    });
    // Index 3 is expected to map to report type 103, the type the Ctrl+T design shortcut passes to
    // the picker.
    f.EditRaporTur->setCurrentIndex(3);
    QTest::keyClick(&f, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(raporlar, QList<int>{103});
}

} // namespace

VEMO_DB_SUITE(FormPuantajR);
