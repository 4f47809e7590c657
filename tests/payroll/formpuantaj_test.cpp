/*
 * Drives the period payroll list TFormPuantajG and the record screen TFormPuantajF it opens,
 * offscreen, against a March 2024 period and one workplace made in SetUp. degistir hooks the
 * modal-show function so that "Değiştir" runs a test's steps inside the open record screen, then
 * cancels the screen if it is still visible. yaz types into a TNumberEdit found as "Edit" plus the
 * field name, so recalculation runs as on key presses. Results are read back from the screen's
 * Kayit(), from the list's QueryG row, or from TBL_PUANTAJ by SQL. The log object gathers
 * messages, questions, errors and conflicts, and supplies scripted answers through answer,
 * answers, cakismaCevabi and kaydetCevaplari. TPuantajServisi prepares stored records before a
 * screen opens.
 */
#include "ekranyardimi.h"
#include "puantajdb.h"
#include "scopedhook.h"

#include "forms/datagrid.h"
#include "forms/dbeditors.h"
#include "forms/formkayitgecmisig.h"
#include "forms/gridmodel.h"
#include "forms/gorunum.h"
#include "forms/temalar.h"
#include "data/listesorgusu.h"
#include "payroll_ui/formpuantajf.h"
#include "payroll_ui/formpuantajg.h"
#include "reports/sayfadokumu.h"
#include "reports_ui/formonizleme.h"

#include <QAction>
#include <cmath>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTimer>

// The payroll record screen and the period payroll list driven as a clerk would, offscreen, on both
// backends.

namespace {

// Fixture giving every test one workplace "M" and the March 2024 period with a coefficient set.
class PuantajEkranlari : public PuantajDbTest
{
protected:
    void SetUp() override
    {
        // The base may skip the test for an unavailable backend. The workplace and period are only
        // made when it did not.
        PuantajDbTest::SetUp();
        if (IsSkipped())
            return;
        isyeri = isyeriEkle("M");
        mart = donemEkle(2024, 3, katsayiRef);
    }

    static TNumberEdit *kutu(QWidget &f, const QString &alan)
    {
        // A missing box is reported as a failure, but null is still returned to the caller.
        auto *e = f.findChild<TNumberEdit *>(QStringLiteral("Edit") + alan);
        EXPECT_NE(e, nullptr) << alan.toStdString();
        return e;
    }
    // Types into a box as the user does: the old text selected and replaced.
    static void yaz(QWidget &f, const QString &alan, const QString &metin)
    {
        TNumberEdit *e = kutu(f, alan);
        // Selecting all first makes the typed text replace the old value, not append to it.
        e->selectAll();
        QTest::keyClicks(e, metin);
    }
    static QString tl(double v, int decimals = 2)
    {
        // Formats like the boxes, with a dot for thousands and a comma for decimals: 1500 becomes
        // "1.500,00".
        return QLocale(QLocale::Turkish, QLocale::Turkey).toString(v, 'f', decimals);
    }
    // Runs `adim` inside the record screen opened by "Değiştir" on the employee's row.
    void degistir(TFormPuantajG &g, int sicil, const std::function<void(TFormPuantajF &)> &adim)
    {
        // An ASSERT in a void helper only returns from the helper, so the caller's lambda never
        // runs when the employee is not in the list.
        ASSERT_TRUE(g.Grid->Locate(QStringLiteral("REF"), sicil));
        // While the hook lives, the modal show is replaced: the form is shown non-modally, the
        // steps run, and the result is handed back as if the dialog had finished.
        vemotest::ScopedHook modal(TFormQueryG_V11::ModalGosterici(), [&](TFormQueryF &f) {
            f.show();
            adim(static_cast<TFormPuantajF &>(f));
            if (f.isVisible())
                static_cast<TFormPuantajF &>(f).ActionVazgecExecute();
            return f.result();
        });
        // trigger() runs the hooked show synchronously, so the steps have finished when degistir
        // returns.
        g.ActionKayitDegistir->trigger();
    }
    QVariant listeDegeri(TFormPuantajG &g, int sicil, const char *alan)
    {
        g.Grid->Locate(QStringLiteral("REF"), sicil);
        g.CurrentKey();
        return g.QueryG->Value(QString::fromLatin1(alan));
    }
    int puantajSayisi() { return sayi(QStringLiteral("select count(*) from TBL_PUANTAJ")); }
    // Reads one column of the employee's stored record for the March period only.
    double kayitDegeri(int sicil, const char *alan)
    {
        return deger(QStringLiteral("select %1 from TBL_PUANTAJ where SICIL_REF = %2 and DONEM_REF = %3")
                         .arg(QLatin1String(alan)).arg(sicil).arg(mart))
            .toDouble();
    }
    void fotograf(QWidget &w, const QString &ad)
    {
        // Screenshots are taken only when VEMO_SHOTS names a folder. The file name ends with the
        // backend parameter, so runs on both backends do not overwrite each other.
        const QString klasor = qEnvironmentVariable("VEMO_SHOTS");
        if (klasor.isEmpty())
            return;
        QDir().mkpath(klasor);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // as the event loop would
        w.grab().save(QDir(klasor).filePath(ad + QLatin1Char('-') + GetParam() + QStringLiteral(".png")));
    }

    // Filled by SetUp and used as the workplace of new employees and as the default period.
    int isyeri = 0;
    int mart = 0;
};

TEST_P(PuantajEkranlari, NewRecordShowsTheDefaultUnitAmountsOfTheDailyWage)
{
    // Worked through with a daily wage of 1000.123456: 26 days give 26003.209856 ("26.003,21"),
    // and 4 days give 4000.493824 ("4.000,49").
    const int s = sicilEkle(QStringLiteral("Ali"), 1000.123456, isyeri);
    TFormPuantajG g;
    g.show();
    degistir(g, s, [&](TFormPuantajF &f) {
        // Earning 3's unit amount is one eighth of the daily wage: 1000.123456 / 8 = 125.015432,
        // shown as "125,0154". The three totals add up to 30003.70.
        const std::pair<const char *, const char *> beklenen[] = {
            {"KZ_CARPAN1", "26,00000"},  {"KZ_KATSAYI1", "1.000,1235"}, {"KZ_TOPLAM1", "26.003,21"},
            {"KZ_CARPAN2", "4,00000"},   {"KZ_KATSAYI2", "1.000,1235"}, {"KZ_TOPLAM2", "4.000,49"},
            {"KZ_CARPAN3", "0,00000"},   {"KZ_KATSAYI3", "125,0154"},   {"KZ_TOPLAM3", "0,00"},
            {"KZ_TOPLAM", "30.003,70"}}; // the lines shown add up to the gross shown
        for (const auto &[alan, metin] : beklenen)
            EXPECT_EQ(kutu(f, QString::fromLatin1(alan))->text(), QString::fromUtf8(metin)) << alan;
        EXPECT_EQ(kutu(f, QStringLiteral("NET_ODEME"))->text(), tl(f.Kayit().NET_ODEME));
        EXPECT_GT(f.Kayit().NET_ODEME, 0);
        EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("EditADI"))->text(), QStringLiteral("Ali"));
        EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("EditDONEM_KOD"))->text(), QStringLiteral("2024/03"));
        EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("LabelKZ_ADI1"))->text(), QStringLiteral("Hafta İçi"));
        // Totals are computed and read-only, while quantities stay typeable.
        EXPECT_TRUE(kutu(f, QStringLiteral("KZ_TOPLAM1"))->isReadOnly());
        EXPECT_FALSE(kutu(f, QStringLiteral("KZ_CARPAN1"))->isReadOnly());
    });
    EXPECT_EQ(puantajSayisi(), 0); // cancelled: nothing stored
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'|').toStdString();
}

TEST_P(PuantajEkranlari, EveryBoxReadsInEveryThemeAndComputedBoxesLookReadOnly)
{
    // Each theme is applied in turn. The application palette saved here is put back after the
    // loop.
    const int s = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    TFormPuantajG g;
    g.show();
    const QPalette onceki = QApplication::palette();
    for (const QString &tema : temalar::TemaAdlari()) {
        ASSERT_TRUE(temalar::Uygula(tema));
        QApplication::processEvents(); // the open screens take the new palette
        degistir(g, s, [&](TFormPuantajF &f) {
            // Switching the manual mode on and off again after the theme change keeps the tint current.
            TNumberEdit *agi = kutu(f, QStringLiteral("AGI_TUTAR"));
            // The first Ctrl+double-click switches the allowance to manual entry and the second
            // switches it back, so it ends in the computed tint under the new theme.
            QTest::mouseDClick(agi, Qt::LeftButton, Qt::ControlModifier);
            QTest::mouseDClick(agi, Qt::LeftButton, Qt::ControlModifier);
            ASSERT_EQ(gorunum::ZeminOf(agi), gorunum::Zemin::Hesaplanan);
            for (QLineEdit *e : f.findChildren<QLineEdit *>()) {
                if (!e->isVisibleTo(&f))
                    continue;
                const QPalette &p = e->palette();
                // Every visible box must keep a text/base contrast of at least 4.5 in every theme.
                EXPECT_GE(vemotest::Kontrast(p.color(QPalette::Base), p.color(QPalette::Text)), 4.5)
                    << tema.toStdString() << " " << e->objectName().toStdString();
                // A read-only box must not share the application's base colour, or it would look
                // typeable.
                if (e->isReadOnly())
                    EXPECT_NE(p.color(QPalette::Base), QApplication::palette().color(QPalette::Base))
                        << tema.toStdString() << " " << e->objectName().toStdString() << " looks typeable";
            }
            // The computed allowance box and the net pay box must have different base colours.
            EXPECT_NE(agi->palette().color(QPalette::Base), kutu(f, QStringLiteral("NET_ODEME"))->palette().color(QPalette::Base));
            fotograf(f, QStringLiteral("puantaj-tema-") + tema);
        });
    }
    QApplication::setPalette(onceki);
}

TEST_P(PuantajEkranlari, TypingAnEarningRecalculatesAndTheSavedNetShowsInTheList)
{
    const int s = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    TFormPuantajG g;
    g.show();
    // Without a stored record, the list row's PUANTAJ_REF is null.
    EXPECT_TRUE(listeDegeri(g, s, "PUANTAJ_REF").isNull());
    double net = 0;
    degistir(g, s, [&](TFormPuantajF &f) {
        const double once = f.Kayit().NET_ODEME;
        // Worked through: 12 hours × 125 (1000 / 8) = 1500, shown as "1.500,00", and the net pay
        // rises.
        yaz(f, QStringLiteral("KZ_CARPAN3"), QStringLiteral("12"));
        EXPECT_EQ(f.Kayit().KZ_CARPANi[3], 12);
        EXPECT_EQ(f.Kayit().KZ_TOPLAMi[3], 1500);
        EXPECT_EQ(kutu(f, QStringLiteral("KZ_TOPLAM3"))->text(), QStringLiteral("1.500,00"));
        EXPECT_GT(f.Kayit().NET_ODEME, once);
        EXPECT_EQ(kutu(f, QStringLiteral("NET_ODEME"))->text(), tl(f.Kayit().NET_ODEME));
        // No more decimals than the box shows.
        yaz(f, QStringLiteral("KZ_CARPAN3"), QStringLiteral("1,1234567"));
        // The quantity box keeps five decimals, so "1,1234567" is cut to 1.12345 both on screen
        // and in the record.
        EXPECT_EQ(kutu(f, QStringLiteral("KZ_CARPAN3"))->text(), QStringLiteral("1,12345"));
        EXPECT_EQ(f.Kayit().KZ_CARPANi[3], 1.12345);
        yaz(f, QStringLiteral("KZ_CARPAN3"), QStringLiteral("12"));
        // Text that is no number yet leaves the record as it was.
        yaz(f, QStringLiteral("KZ_KATSAYI3"), QStringLiteral("-"));
        EXPECT_EQ(f.Kayit().KZ_KATSAYIi[3], 125);
        yaz(f, QStringLiteral("KZ_KATSAYI3"), QStringLiteral("125"));
        net = f.Kayit().NET_ODEME;
        // Saving closes the screen, so the stored values are checked after degistir returns.
        EXPECT_TRUE(f.ActionKaydetExecute());
    });
    EXPECT_EQ(puantajSayisi(), 1);
    EXPECT_DOUBLE_EQ(kayitDegeri(s, "NET_ODEME"), net);
    EXPECT_EQ(kayitDegeri(s, "KZ_CARPAN3"), 12);
    // A new record carries the current user and time both as creator and as last updater.
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_PUANTAJ where KAYIT_APERSONEL_REF = %1 and "
                                  "KAYIT_UPERSONEL_REF = %1 and KAYIT_ATRH is not null and KAYIT_UTRH is not null")
                       .arg(CurrentUser.Ref)),
              1);
    // One log row records the new record under this screen's name.
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_APPLOG where ACIKLAMA = 'Puantaj Girişi - TBL_PUANTAJ - Yeni kayıt'")), 1);
    // The list shows the saved record on the same row.
    EXPECT_EQ(g.CurrentKey(), s);
    EXPECT_DOUBLE_EQ(listeDegeri(g, s, "NET_ODEME").toDouble(), net);
    EXPECT_EQ(listeDegeri(g, s, "CALISMA_GUN").toDouble(), 30);
    EXPECT_EQ(g.Grid->CellText(g.Grid->CurrentRow(), QStringLiteral("NET_ODEME")), tl(net));
    EXPECT_EQ(g.Grid->CellText(g.Grid->CurrentRow(), QStringLiteral("DONEM_KOD")), QStringLiteral("2024/03"));
}

TEST_P(PuantajEkranlari, ASaveOverAnotherWorkstationsChangeAsksFirst)
{
    // The other workstation stores a deduction of 500 while this one changes the weekend days.
    const int s = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    TFormPuantajG g;
    g.show();
    // The first save creates the stored row that the other workstation then changes.
    degistir(g, s, [&](TFormPuantajF &f) { EXPECT_TRUE(f.ActionKaydetExecute()); });
    const QString digeri = QStringLiteral("update TBL_PUANTAJ set KS_TOPLAM1 = 500 where SICIL_REF = %1").arg(s);
    struct Case
    {
        mesaj::TCakismaCevabi cevap;
        double kesinti;  // KS_TOPLAM1 stored afterwards
        double hafta;    // KZ_CARPAN2 stored afterwards
        bool ekranAcik;  // the record screen stays open
    };
    // Cancel and reload both leave the other workstation's 500 and the old 8, with the screen
    // still open. Only overwrite stores 0 and 9 and closes the screen.
    const Case cases[] = {{mesaj::TCakismaCevabi::Vazgec, 500, 8, true},
                          {mesaj::TCakismaCevabi::YenidenYukle, 500, 8, true},
                          {mesaj::TCakismaCevabi::UzerineYaz, 0, 9, false}};
    for (const Case &c : cases) {
        // Each case starts from the same stored row, with no deduction and 8 weekend days.
        dm->RunSQL(QStringLiteral("update TBL_PUANTAJ set KS_TOPLAM1 = 0, KZ_CARPAN2 = 8 where SICIL_REF = %1").arg(s));
        log.cakisma.clear();
        degistir(g, s, [&](TFormPuantajF &f) {
            dm->RunSQL(digeri);
            yaz(f, QStringLiteral("KZ_CARPAN2"), QStringLiteral("9"));
            log.cakismaCevabi = c.cevap;
            QApplication::setActiveWindow(&f); // F2 is a shortcut of the active window
            // F2 saves. The changed stored row raises exactly one conflict question, answered from
            // log.cakismaCevabi.
            QTest::keyClick(kutu(f, QStringLiteral("KZ_CARPAN2")), Qt::Key_F2);
            QApplication::processEvents();
            EXPECT_EQ(log.cakisma.size(), 1) << int(c.cevap);
            EXPECT_EQ(f.isVisible(), c.ekranAcik) << int(c.cevap);
            if (c.cevap == mesaj::TCakismaCevabi::YenidenYukle) // the stored row is on the screen now
                EXPECT_EQ(f.Kayit().KS_TOPLAMi[1], 500);
            // Answers the save question asked when degistir cancels the still-open screen, so the
            // case ends without storing anything.
            log.kaydetCevaplari = {mesaj::TKaydetCevabi::Birak};
        });
        EXPECT_EQ(kayitDegeri(s, "KS_TOPLAM1"), c.kesinti) << int(c.cevap);
        EXPECT_EQ(kayitDegeri(s, "KZ_CARPAN2"), c.hafta) << int(c.cevap);
    }
    // Only the overwrite case writes the detailed log entry.
    EXPECT_EQ(ayrintiliGirisler(QStringLiteral("başka bir kullanıcının yaptığı değişikliğin üzerine yazıldı")), 1);
}

TEST_P(PuantajEkranlari, TekrarHesaplaResetsTypedHours)
{
    struct Case
    {
        double sabit3; // the employee's fixed amount of earning 3
        double saat;   // the hours proposed again
    };
    // Without a fixed earning-3 amount the recalculation proposes 0 hours, and with a fixed 200 it
    // proposes 1 hour.
    const Case cases[] = {{0, 0}, {200, 1}};
    for (const Case &c : cases) {
        const int s = sicilEkle(QStringLiteral("Ali"), 1000, isyeri, 1, {{QStringLiteral("KZ_SABIT3"), c.sabit3}});
        TFormPuantajG g;
        g.show();
        degistir(g, s, [&](TFormPuantajF &f) {
            const double net = f.Kayit().NET_ODEME;
            yaz(f, QStringLiteral("KZ_CARPAN3"), QStringLiteral("12"));
            ASSERT_EQ(f.Kayit().KZ_CARPANi[3], 12);
            // TekrarHesapla drops the typed 12 hours and proposes the defaults again. The quantity
            // box shows them with five decimals.
            f.ActionTekrarHesapla->trigger();
            EXPECT_EQ(f.Kayit().KZ_CARPANi[3], c.saat) << c.sabit3;
            EXPECT_EQ(kutu(f, QStringLiteral("KZ_CARPAN3"))->text(), tl(c.saat, 5));
            EXPECT_EQ(f.Kayit().KZ_KATSAYIi[3], 125); // the hourly rate overrides the fixed amount
            // The net pay returns to what the screen showed before anything was typed.
            EXPECT_DOUBLE_EQ(f.Kayit().NET_ODEME, net);
        });
    }
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'|').toStdString();
}

TEST_P(PuantajEkranlari, TekrarHesaplaAsksBeforeTypedQuantitiesGo)
{
    const QString soru = QStringLiteral("Girdiğiniz değerler varsayılanlarla değiştirilecek ve puantaj yeniden hesaplanacak. "
                                        "Devam edilsin mi?");
    const int s = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    TFormPuantajG g;
    g.show();
    degistir(g, s, [&](TFormPuantajF &f) {
        // With nothing typed there is nothing to lose, so the button recalculates without asking.
        QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("ButtonTekrarHesapla")), Qt::LeftButton);
        EXPECT_TRUE(log.soru.isEmpty()); // nothing typed: nothing to lose
        yaz(f, QStringLiteral("KZ_CARPAN3"), QStringLiteral("12"));
        // The first question is answered "no" and the typed 12 stays. The second is answered "yes"
        // and the quantity returns to 0.
        log.answers = {false, true};
        QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("ButtonTekrarHesapla")), Qt::LeftButton);
        EXPECT_EQ(log.soru, QStringList{soru});
        EXPECT_EQ(f.Kayit().KZ_CARPANi[3], 12);
        EXPECT_EQ(kutu(f, QStringLiteral("KZ_CARPAN3"))->text(), QStringLiteral("12"));
        QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("ButtonTekrarHesapla")), Qt::LeftButton);
        EXPECT_EQ(log.soru, (QStringList{soru, soru}));
        EXPECT_EQ(f.Kayit().KZ_CARPANi[3], 0);
        log.kaydetCevaplari = {mesaj::TKaydetCevabi::Birak};
    });
    EXPECT_EQ(puantajSayisi(), 0);
}

TEST_P(PuantajEkranlari, NextEmployeeSavesUnsavedChangesFirstAndStartsTheNextRecord)
{
    const int ali = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    const int can = sicilEkle(QStringLiteral("Can"), 900, isyeri);
    const int ece = sicilEkle(QStringLiteral("Ece"), 800, isyeri);
    TFormPuantajG g;
    g.show();
    degistir(g, ali, [&](TFormPuantajF &f) {
        yaz(f, QStringLiteral("KZ_CARPAN3"), QStringLiteral("7"));
        // Moving on with unsaved changes saves Ali's record first, then opens Can's with his own
        // wage as the day rate.
        QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("ButtonSonrakiKayit")), Qt::LeftButton);
        EXPECT_EQ(f.SicilRef, can);
        EXPECT_EQ(puantajSayisi(), 1); // Ali's changes were saved on the way
        EXPECT_EQ(kayitDegeri(ali, "KZ_CARPAN3"), 7);
        EXPECT_EQ(f.Kayit().KZ_KATSAYIi[1], 900); // Can's record started with his defaults
        EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("EditADI"))->text(), QStringLiteral("Can"));
        EXPECT_TRUE(f.ActionKaydet->isEnabled());
        // Unchanged: moving on stores nothing.
        f.ActionSonrakiKayit->trigger();
        EXPECT_EQ(f.SicilRef, ece);
        EXPECT_EQ(puantajSayisi(), 1);
        f.ActionSonrakiKayit->trigger(); // the end of the list
        EXPECT_EQ(f.SicilRef, ece);
        // Back to Ali: his stored record, as saved.
        QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("ButtonOncekiKayit")), Qt::LeftButton);
        f.ActionOncekiKayit->trigger();
        EXPECT_EQ(f.SicilRef, ali);
        EXPECT_EQ(kutu(f, QStringLiteral("KZ_CARPAN3"))->text(), QStringLiteral("7,00000"));
        EXPECT_FALSE(f.Degisti());
    });
    EXPECT_EQ(puantajSayisi(), 1);
    EXPECT_EQ(g.CurrentKey(), ali); // the list stands on the employee last open
}

TEST_P(PuantajEkranlari, AnEmployeeWithoutWorkplaceIsRefusedInTurkish)
{
    // Workplace 0 means the employee has none, so the save must refuse with his full name in the
    // error.
    const int s = sicilEkle(QStringLiteral("Yersiz"), 1000, 0);
    TFormPuantajG g;
    g.show();
    degistir(g, s, [&](TFormPuantajF &f) {
        yaz(f, QStringLiteral("KZ_CARPAN3"), QStringLiteral("2"));
        QApplication::setActiveWindow(&f); // F2 is a shortcut of the active window
        QTest::keyClick(kutu(f, QStringLiteral("KZ_CARPAN3")), Qt::Key_F2);
        EXPECT_TRUE(f.isVisible()); // the screen stays open with what was typed
        EXPECT_EQ(f.Kayit().KZ_CARPANi[3], 2);
        // The screen stays open after the refusal. Answering "Birak" lets it close without a
        // second try.
        log.kaydetCevaplari = {mesaj::TKaydetCevabi::Birak};
    });
    EXPECT_EQ(log.hata, QStringList({QStringLiteral("Personelin işyeri seçilmemiş, puantajı kaydedilemez: Yersiz Soyadı")}));
    EXPECT_EQ(puantajSayisi(), 0);
}

TEST_P(PuantajEkranlari, TheListMovesOnOnlyAfterASuccessfulSave)
{
    const int ali = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    const int can = sicilEkle(QStringLiteral("Can"), 900, isyeri);
    sicilEkle(QStringLiteral("Ece"), 800, isyeri);
    {
        // The record is stored beforehand, so the change made by another workstation inside the
        // screen is a conflict.
        TPuantajServisi servis(*dm);
        TPuantajAcilis a = servis.Ac(mart, ali);
        servis.Kaydet(a);
    }
    TFormPuantajG g;
    g.show();
    degistir(g, ali, [&](TFormPuantajF &f) {
        // Another workstation changes Ali's record; the save on the way to the next employee is refused.
        dm->RunSQL(QStringLiteral("update TBL_PUANTAJ set KS_TOPLAM1 = 500 where SICIL_REF = %1").arg(ali));
        yaz(f, QStringLiteral("KZ_CARPAN3"), QStringLiteral("4"));
        // A cancelled conflict refuses the save, and "next" stays on Ali in both the screen and
        // the list.
        log.cakismaCevabi = mesaj::TCakismaCevabi::Vazgec;
        QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("ButtonSonrakiKayit")), Qt::LeftButton);
        EXPECT_EQ(log.cakisma.size(), 1);
        EXPECT_EQ(f.SicilRef, ali);
        EXPECT_EQ(g.CurrentKey(), ali); // the list stands where the record is
        // Saved over the other change the second time: the next employee is Can, not one further.
        log.cakismaCevabi = mesaj::TCakismaCevabi::UzerineYaz;
        QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("ButtonSonrakiKayit")), Qt::LeftButton);
        EXPECT_EQ(f.SicilRef, can);
        EXPECT_EQ(g.CurrentKey(), can);
        EXPECT_EQ(kayitDegeri(ali, "KZ_CARPAN3"), 4);
    });
    EXPECT_EQ(g.CurrentKey(), can);
}

TEST_P(PuantajEkranlari, AZeroNetPayShowsBlank)
{
    // A wage of 0 stores a record with net pay 0, which the list shows blank, like Ece who has no
    // record at all.
    const int sifir = sicilEkle(QStringLiteral("Ali"), 0, isyeri);
    const int ucretli = sicilEkle(QStringLiteral("Can"), 1000, isyeri);
    sicilEkle(QStringLiteral("Ece"), 1000, isyeri); // no record
    {
        TPuantajServisi servis(*dm);
        for (int s : {sifir, ucretli}) {
            TPuantajAcilis a = servis.Ac(mart, s);
            servis.Kaydet(a);
        }
    }
    TFormPuantajG g;
    g.show();
    ASSERT_EQ(g.QueryG->RecordCount(), 3);
    const struct
    {
        const char *ad;
        bool bos;
    } satirlar[] = {{"Ali", true}, {"Can", false}, {"Ece", true}};
    for (const auto &r : satirlar) {
        ASSERT_TRUE(g.Grid->Locate(QStringLiteral("ADSOY"), QString::fromUtf8(r.ad) + QStringLiteral(" Soyadı"))) << r.ad;
        EXPECT_EQ(g.Grid->CellText(g.Grid->CurrentRow(), QStringLiteral("NET_ODEME")).isEmpty(), r.bos) << r.ad;
    }
    EXPECT_EQ(listeDegeri(g, sifir, "NET_ODEME").toDouble(), 0);
    EXPECT_EQ(g.Grid->CellText(g.Grid->CurrentRow(), QStringLiteral("NET_ODEME")), QString());
}

TEST_P(PuantajEkranlari, ManualAllowanceAndEmployerShareStayForTheListsLife)
{
    // The June 2021 period with a minimum wage set yields a positive computed allowance, so the
    // allowance box is in use.
    const int y2021 = donemEkle(2021, 6, katsayiRef);
    dm->RunSQL(QStringLiteral("update TBL_KATSAYI set ASGARI_UCRET = 119.55"));
    const int ali = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    const int can = sicilEkle(QStringLiteral("Can"), 1000, isyeri);
    TFormPuantajG g;
    g.show();
    g.DonemSec(y2021);
    ASSERT_EQ(g.DonemRef(), y2021);
    degistir(g, ali, [&](TFormPuantajF &f) {
        TNumberEdit *agi = kutu(f, QStringLiteral("AGI_TUTAR"));
        const double hesaplanan = f.Kayit().AGI_TUTAR;
        EXPECT_GT(hesaplanan, 0);
        EXPECT_TRUE(agi->isReadOnly());
        EXPECT_EQ(gorunum::ZeminOf(agi), gorunum::Zemin::Hesaplanan);
        // Ctrl+double-click makes the allowance typeable and removes the computed tint.
        QTest::mouseDClick(agi, Qt::LeftButton, Qt::ControlModifier);
        EXPECT_TRUE(f.AgiElle());
        EXPECT_FALSE(agi->isReadOnly());
        EXPECT_EQ(gorunum::ZeminOf(agi), gorunum::Zemin::Normal);
        const double net = f.Kayit().NET_ODEME;
        yaz(f, QStringLiteral("AGI_TUTAR"), QStringLiteral("500"));
        EXPECT_EQ(f.Kayit().AGI_TUTAR, 500);
        // Worked through: the net changes by the difference between the typed and the computed
        // allowance, net − computed + 500.
        EXPECT_NEAR(f.Kayit().NET_ODEME, net - hesaplanan + 500, 0.001);
        // An input change keeps the typed allowance.
        yaz(f, QStringLiteral("KZ_CARPAN3"), QStringLiteral("1"));
        EXPECT_EQ(f.Kayit().AGI_TUTAR, 500);
        // The employer unemployment share: editable, kept until the next recalculation.
        TNumberEdit *iss = kutu(f, QStringLiteral("SSK_ISS_ISVEREN"));
        // The employer unemployment share is switched to manual the same way. The next change of
        // an input computes it again, so it rises above the typed 1.
        QTest::mouseDClick(iss, Qt::LeftButton, Qt::ControlModifier);
        EXPECT_FALSE(iss->isReadOnly());
        yaz(f, QStringLiteral("SSK_ISS_ISVEREN"), QStringLiteral("1"));
        EXPECT_EQ(f.Kayit().SSK_ISS_ISVEREN, 1);
        yaz(f, QStringLiteral("KZ_CARPAN3"), QStringLiteral("2"));
        EXPECT_GT(f.Kayit().SSK_ISS_ISVEREN, 1);
        EXPECT_TRUE(f.ActionKaydetExecute());
    });
    EXPECT_EQ(deger(QStringLiteral("select AGI_TUTAR from TBL_PUANTAJ where SICIL_REF = %1").arg(ali)).toDouble(), 500);
    // The next record of the same list opens in the modes chosen; a plain double click changes nothing.
    degistir(g, can, [&](TFormPuantajF &f) {
        // Both manual modes chosen on Ali's record carry over to the next record of the same list.
        EXPECT_TRUE(f.AgiElle());
        EXPECT_TRUE(f.IssIsverenElle());
        EXPECT_FALSE(kutu(f, QStringLiteral("AGI_TUTAR"))->isReadOnly());
        // A double click without Ctrl leaves the mode as it is. With Ctrl it returns to computed
        // mode and the allowance is computed again.
        QTest::mouseDClick(kutu(f, QStringLiteral("AGI_TUTAR")), Qt::LeftButton);
        EXPECT_TRUE(f.AgiElle());
        QTest::mouseDClick(kutu(f, QStringLiteral("AGI_TUTAR")), Qt::LeftButton, Qt::ControlModifier);
        EXPECT_FALSE(f.AgiElle());
        EXPECT_GT(f.Kayit().AGI_TUTAR, 0); // computed again
    });
    // A new list starts in computed mode.
    TFormPuantajG g2;
    // A new list starts in computed mode.
    EXPECT_FALSE(g2.PuantajFormu()->AgiElle());
}

// What the clerk typed by hand is stored with the record: a reopened record shows it in its manual mode
// whatever the list's mode, and "Dönemi Yeniden Hesapla" keeps it without borrowing the screen's modes.
TEST_P(PuantajEkranlari, TypedValuesAreStoredWithTheRecordAndSurviveTheBatch)
{
    const int y2021 = donemEkle(2021, 6, katsayiRef);
    dm->RunSQL(QStringLiteral("update TBL_KATSAYI set ASGARI_UCRET = 119.55"));
    const int ali = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    const int can = sicilEkle(QStringLiteral("Can"), 1000, isyeri);
    // Ctrl+double-click switches a box between computed and manual mode.
    auto ctrlCift = [&](TFormPuantajF &f, const char *alan) {
        QTest::mouseDClick(kutu(f, QString::fromLatin1(alan)), Qt::LeftButton, Qt::ControlModifier);
    };
    // F2 is a shortcut of the active window, so the screen is activated before the key is sent.
    auto kaydet = [&](TFormPuantajF &f) {
        QApplication::setActiveWindow(&f);
        QTest::keyClick(kutu(f, QStringLiteral("KZ_CARPAN1")), Qt::Key_F2);
    };
    {
        // The first list lives only in this block, so the list below starts in computed mode.
        TFormPuantajG g;
        g.show();
        g.DonemSec(y2021);
        degistir(g, ali, [&](TFormPuantajF &f) {
            ctrlCift(f, "AGI_TUTAR");
            yaz(f, QStringLiteral("AGI_TUTAR"), QStringLiteral("500"));
            ctrlCift(f, "SSK_ISS_ISVEREN");
            yaz(f, QStringLiteral("SSK_ISS_ISVEREN"), QStringLiteral("7"));
            kaydet(f);
        });
        // Can opens in the modes left by Ali. Switching both back before saving stores his record
        // with no manual flag.
        degistir(g, can, [&](TFormPuantajF &f) {
            EXPECT_TRUE(f.AgiElle()); // a new record opens in the list's modes
            ctrlCift(f, "AGI_TUTAR");
            ctrlCift(f, "SSK_ISS_ISVEREN");
            kaydet(f);
        });
    }
    auto kayit = [&](int sicil, const char *alan) {
        return deger(QStringLiteral("select %1 from TBL_PUANTAJ where SICIL_REF = %2 and DONEM_REF = %3")
                         .arg(QLatin1String(alan)).arg(sicil).arg(y2021));
    };
    // ELLE_GIRILEN holds one bit for each manually typed value, here both.
    EXPECT_EQ(kayit(ali, "ELLE_GIRILEN").toInt(), TPuantaj::ElleAgi | TPuantaj::ElleIssIsveren);
    EXPECT_EQ(kayit(can, "ELLE_GIRILEN").toInt(), 0);

    TFormPuantajG g;
    g.show();
    g.DonemSec(y2021);
    const struct
    {
        int sicil;
        bool elle;
    } acilislar[] = {{ali, true}, {can, false}, {ali, true}};
    for (const auto &a : acilislar) {
        degistir(g, a.sicil, [&](TFormPuantajF &f) {
            for (const char *alan : {"AGI_TUTAR", "SSK_ISS_ISVEREN"}) {
                TNumberEdit *e = kutu(f, QString::fromLatin1(alan));
                EXPECT_EQ(gorunum::ZeminOf(e), a.elle ? gorunum::Zemin::Normal : gorunum::Zemin::Hesaplanan) << alan;
                EXPECT_EQ(e->isReadOnly(), !a.elle) << alan;
                EXPECT_EQ(e->toolTip().startsWith(QStringLiteral("Elle girilen değer")), a.elle) << alan;
            }
            EXPECT_EQ(f.AgiElle(), a.elle);
            EXPECT_EQ(f.IssIsverenElle(), a.elle);
            if (a.elle)
                EXPECT_EQ(kutu(f, QStringLiteral("AGI_TUTAR"))->text(), QStringLiteral("500,00"));
            else
                ctrlCift(f, "AGI_TUTAR"); // the list's mode turns manual; Can's record is let go unchanged
            log.kaydetCevaplari = {mesaj::TKaydetCevabi::Birak};
        });
    }
    // The batch keeps Ali's typed values over a new employer unemployment rate and computes Can's.
    dm->RunSQL(QStringLiteral("update TBL_KATSAYI set SSK_ISS_ISVEREN_ORAN = 3"));
    dm->RunSQL(QStringLiteral("update TBL_SICIL set AGI_COCUK_SAYISI = 2"));
    // The single answer confirms the batch. It recalculates both stored records.
    log.answers = {true};
    EXPECT_EQ(g.DonemiYenidenHesapla().Kaydedilen, 2);
    EXPECT_EQ(kayit(ali, "AGI_TUTAR").toDouble(), 500);
    EXPECT_EQ(kayit(ali, "SSK_ISS_ISVEREN").toDouble(), 7);
    // Ali's typed 7 is also used in the employer's cost: gross plus employer insurance plus 7.
    EXPECT_DOUBLE_EQ(kayit(ali, "ISV_MALIYET").toDouble(),
                     kayit(ali, "KZ_TOPLAM").toDouble() + kayit(ali, "SSK_ISVEREN").toDouble() + 7);
    EXPECT_EQ(kayit(can, "AGI_TUTAR").toDouble(), 349.68); // 30 × 119.55 × 15 % × 65 %: two children now
    // Worked through: 30 days × 1000 = 30000 gross, and at the new rate of 3 % the share is 900.
    EXPECT_EQ(kayit(can, "SSK_ISS_ISVEREN").toDouble(), 900);
    EXPECT_EQ(kayit(can, "ELLE_GIRILEN").toInt(), 0);
}

// A saved March leaves April and May stale: the screens offer to recalculate them, month by month.
TEST_P(PuantajEkranlari, ASavedMonthOffersToRecalculateTheLaterMonths)
{
    const int nisan = donemEkle(2024, 4, katsayiRef);
    const int mayis = donemEkle(2024, 5, katsayiRef);
    const QString soru = QStringLiteral("Sonraki aylar da yeniden hesaplansın mı?");
    // KV_MATRAH is the running tax base, and V_MATRAH is the month's own base.
    auto kv = [&](int donem, int sicil) {
        return deger(QStringLiteral("select KV_MATRAH from TBL_PUANTAJ where DONEM_REF = %1 and SICIL_REF = %2").arg(donem).arg(sicil))
            .toDouble();
    };
    auto vm = [&](int donem, int sicil) {
        return deger(QStringLiteral("select V_MATRAH from TBL_PUANTAJ where DONEM_REF = %1 and SICIL_REF = %2").arg(donem).arg(sicil))
            .toDouble();
    };
    const struct
    {
        bool cevap;
    } cases[] = {{false}, {true}};
    for (const auto &c : cases) {
        const int s = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
        {
            TPuantajServisi servis(*dm);
            // Records for March, April and May are stored first, so March's save has later months
            // to offer.
            for (int d : {mart, nisan, mayis})
                servis.TopluPuantaj(d, {s});
        }
        const double mayisOnce = kv(mayis, s);
        TFormPuantajG g;
        g.show();
        g.DonemSec(mart);
        log.soru.clear();
        log.answers = {c.cevap};
        degistir(g, s, [&](TFormPuantajF &f) {
            yaz(f, QStringLiteral("KZ_CARPAN3"), QStringLiteral("20"));
            QApplication::setActiveWindow(&f);
            QTest::keyClick(kutu(f, QStringLiteral("KZ_CARPAN3")), Qt::Key_F2);
        });
        // Saving March asks once. With "yes", April's running base becomes March + April and May's
        // becomes March + April + May. With "no", May's running base stays as it was.
        EXPECT_EQ(log.soru, QStringList{soru}) << c.cevap;
        EXPECT_EQ(kayitDegeri(s, "KZ_CARPAN3"), 20);
        if (c.cevap) {
            EXPECT_DOUBLE_EQ(kv(nisan, s), vm(mart, s) + vm(nisan, s));
            EXPECT_DOUBLE_EQ(kv(mayis, s), vm(mart, s) + vm(nisan, s) + vm(mayis, s));
        } else {
            EXPECT_EQ(kv(mayis, s), mayisOnce);
        }
    }
    // May has no later month: nothing to ask.
    const int s = sicilEkle(QStringLiteral("Can"), 1000, isyeri);
    TFormPuantajG g;
    g.show();
    g.DonemSec(mayis);
    log.soru.clear();
    // May is the last period, so its save asks nothing.
    degistir(g, s, [&](TFormPuantajF &f) { EXPECT_TRUE(f.ActionKaydetExecute()); });
    EXPECT_TRUE(log.soru.isEmpty());

    // "Dönemi Yeniden Hesapla" offers it once for everyone stored, after the batch.
    dm->RunSQL(QStringLiteral("update TBL_PUANTAJ set KZ_CARPAN3 = 0 where DONEM_REF = %1").arg(mart));
    g.DonemSec(mart);
    log.soru.clear();
    log.mesajlar.clear();
    // The first answer confirms the batch and the second the later months.
    log.answers = {true, true};
    const TTopluSonuc r = g.DonemiYenidenHesapla();
    EXPECT_EQ(r.Kaydedilen, 2);
    ASSERT_EQ(log.soru.size(), 2);
    // Worked through: two employees have March records and each also has April and May, so 2 × 2 =
    // 4 later records are recalculated.
    EXPECT_EQ(log.soru[1], QStringLiteral("Kaydedilen 2 kişinin yılın sonraki aylarında da puantajı var.\n\n") + soru);
    ASSERT_FALSE(log.mesajlar.isEmpty());
    EXPECT_TRUE(log.mesajlar.last().contains(QStringLiteral("Sonraki aylarda yeniden hesaplanan puantaj: 4")))
        << log.mesajlar.last().toStdString();
    for (int sicil : r.KaydedilenSiciller)
        EXPECT_DOUBLE_EQ(kv(mayis, sicil), vm(mart, sicil) + vm(nisan, sicil) + vm(mayis, sicil));
}

TEST_P(PuantajEkranlari, NetHesaplaFromTheNetPayBox)
{
    const int s = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    TFormPuantajG g;
    g.show();
    // The hook returns 25000 in place of asking the user for the wanted net.
    vemotest::ScopedHook netDeger(TFormPuantajF::NetDegerSorucu(), [](QWidget *) { return std::optional<double>(25000); });
    degistir(g, s, [&](TFormPuantajF &f) {
        // Offered on earnings 3 to 15 and the net pay only.
        for (const char *alan : {"NET_ODEME", "KZ_CARPAN3", "KZ_KATSAYI15", "KZ_TOPLAM3"})
            EXPECT_EQ(kutu(f, QString::fromLatin1(alan))->contextMenuPolicy(), Qt::CustomContextMenu) << alan;
        for (const char *alan : {"KZ_CARPAN2", "KZ_TOPLAM1", "KS_CARPAN1", "V_TUTAR"})
            EXPECT_NE(kutu(f, QString::fromLatin1(alan))->contextMenuPolicy(), Qt::CustomContextMenu) << alan;
        // NetHesapla searches earning 3's quantity until the net pay is within half a cent of
        // 25000, and marks the record changed.
        f.NetHesapla(QStringLiteral("NET_ODEME"));
        EXPECT_NEAR(f.Kayit().NET_ODEME, 25000, 0.005);
        EXPECT_GT(f.Kayit().KZ_CARPANi[3], 0);
        EXPECT_EQ(kutu(f, QStringLiteral("NET_ODEME"))->text(), QStringLiteral("25.000,00"));
        EXPECT_EQ(kutu(f, QStringLiteral("KZ_CARPAN3"))->text(), tl(f.Kayit().KZ_CARPANi[3], 5));
        EXPECT_TRUE(f.Degisti());
        // "Durdur" in the progress box: the record stays as it was before the search.
        const double saat = f.Kayit().KZ_CARPANi[3];
        QString ilerlemeMetni;
        // The timer fires inside the search's progress dialog event loop, reads its text and
        // presses "Durdur".
        QTimer::singleShot(0, &f, [&] {
            auto *kutu = f.findChild<QProgressDialog *>(QStringLiteral("NetHesaplaIlerleme"));
            ASSERT_NE(kutu, nullptr);
            ilerlemeMetni = kutu->labelText();
            auto *durdur = kutu->findChild<QPushButton *>();
            ASSERT_NE(durdur, nullptr);
            EXPECT_EQ(durdur->text(), QStringLiteral("Durdur"));
            QTest::mouseClick(durdur, Qt::LeftButton);
        });
        f.NetHesapla(QStringLiteral("NET_ODEME"));
        EXPECT_TRUE(ilerlemeMetni.startsWith(QStringLiteral("Hesaplanıyor: "))) << ilerlemeMetni.toStdString();
        // A stopped search puts back the quantity found before it.
        EXPECT_EQ(f.Kayit().KZ_CARPANi[3], saat);
        EXPECT_EQ(kutu(f, QStringLiteral("KZ_CARPAN3"))->text(), tl(saat, 5));
        // Earning 4 has no quantity: the search refuses before asking.
        f.NetHesapla(QStringLiteral("KZ_KATSAYI4"));
    });
    // Only the refusal for earning 4 adds a message. The two searches above added none.
    EXPECT_EQ(log.mesajlar, QStringList({QStringLiteral("4 numaralı kazancın çarpanı sıfırdan büyük olmalı!")}));
}

TEST_P(PuantajEkranlari, DeletingARecordFromTheList)
{
    const int ali = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    const int can = sicilEkle(QStringLiteral("Can"), 1000, isyeri);
    {
        TPuantajServisi servis(*dm);
        TPuantajAcilis a = servis.Ac(mart, ali);
        servis.Kaydet(a);
    }
    TFormPuantajG g;
    g.show();
    ASSERT_FALSE(listeDegeri(g, ali, "PUANTAJ_REF").isNull());
    struct Case
    {
        int sicil;
        bool cevap;
        int kalan;
    };
    // Refusing keeps Ali's record. Can has no record, yet the question is still asked and nothing
    // is removed. Confirming for Ali leaves no record.
    const Case cases[] = {{ali, false, 1}, {can, true, 1}, {ali, true, 0}};
    for (const Case &c : cases) {
        log.answer = c.cevap;
        log.soru.clear();
        g.Grid->Locate(QStringLiteral("REF"), c.sicil);
        g.ActionKayitSil->trigger();
        EXPECT_EQ(log.soru, QStringList({QStringLiteral("Bu sicile ait puantajı silmek istediğinize emin misiniz?")}));
        EXPECT_EQ(puantajSayisi(), c.kalan);
        // Deleting keeps the list on the same employee, whose row stays with empty record columns.
        EXPECT_EQ(g.CurrentKey(), c.sicil);
    }
    // The employee stays in the list with empty record columns.
    EXPECT_EQ(g.QueryG->RecordCount(), 2);
    EXPECT_TRUE(listeDegeri(g, ali, "PUANTAJ_REF").isNull());
    EXPECT_TRUE(listeDegeri(g, ali, "NET_ODEME").isNull());
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_APPLOG where ENT_TABLE_NAME = 'TBL_PUANTAJ'")), 2);
    // The wage sheet of a row without a record.
    g.ActionUcretFoyu->trigger();
    EXPECT_EQ(log.mesajlar.last(), QStringLiteral("Bu kişinin puantajı girilmemiş."));
}

// A group row stands for no employee: the row actions say "Bir kayıt seçiniz." or open the group, and
// neither look for an employee -1 nor ask to delete anything.
TEST_P(PuantajEkranlari, RowActionsOnAGroupRowActOnNoRecord)
{
    for (const char *ad : {"Ali", "Can"}) {
        TPuantajServisi servis(*dm);
        TPuantajAcilis a = servis.Ac(mart, sicilEkle(QString::fromLatin1(ad), 1000, isyeri));
        servis.Kaydet(a);
    }
    TFormPuantajG g;
    // Not saving the grid settings keeps the grouping out of later tests.
    g.SaveGridSettingsOnClose = false;
    g.show();
    QApplication::setActiveWindow(&g);
    // The window must be active for the key presses below to reach the view.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    g.Grid->GroupBy(QStringLiteral("ISYERI_ADI"));
    QTreeView *view = g.Grid->View();
    const QModelIndex grup = g.Grid->Model()->index(0, 0);
    ASSERT_TRUE(g.Grid->Model()->IsGroupRow(grup));
    // Collapsing the groups makes the group row, not an employee row, the current row.
    view->collapseAll();
    view->setCurrentIndex(grup);
    view->setFocus();
    ASSERT_TRUE(g.Grid->OnGroupRow());
    int acilan = 0;
    // The hook counts every record screen opened and rejects it.
    vemotest::ScopedHook modal(TFormQueryG_V11::ModalGosterici(), [&](TFormQueryF &) {
        ++acilan;
        return int(QDialog::Rejected);
    });

    QTest::keyClick(view, Qt::Key_F2); // opens the group
    EXPECT_EQ(acilan, 0);
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'|').toStdString();
    EXPECT_TRUE(view->isExpanded(grup));
    view->collapse(grup);

    // Ctrl+Delete, the wage sheet and the history each answer with "Bir kayıt seçiniz.", giving
    // three messages and no question.
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
    g.ActionUcretFoyu->trigger();
    g.ActionKayitGecmis->trigger();
    const QString sec = QStringLiteral("Bir kayıt seçiniz.");
    EXPECT_EQ(log.mesajlar, (QStringList{sec, sec, sec}));
    EXPECT_TRUE(log.soru.isEmpty()) << log.soru.join(u'|').toStdString();
    EXPECT_TRUE(g.findChildren<TFormKayitGecmisiG *>().isEmpty());
    EXPECT_EQ(puantajSayisi(), 2);
    EXPECT_EQ(acilan, 0);
}

TEST_P(PuantajEkranlari, HistoryOfTheRowIsThatOfItsPayrollRecord)
{
    const int ali = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    const int can = sicilEkle(QStringLiteral("Can"), 1000, isyeri);
    int puantaj = 0;
    {
        TPuantajServisi servis(*dm);
        TPuantajAcilis a = servis.Ac(mart, ali);
        servis.Kaydet(a);
        // REF of the stored record, which differs from the employee's REF used to locate the row.
        puantaj = deger(QStringLiteral("select REF from TBL_PUANTAJ where SICIL_REF = %1").arg(ali)).toInt();
    }
    TFormPuantajG g;
    g.show();
    ASSERT_TRUE(g.Grid->Locate(QStringLiteral("REF"), ali));
    g.ActionKayitGecmis->trigger();
    const QList<TFormKayitGecmisiG *> lists = g.findChildren<TFormKayitGecmisiG *>();
    ASSERT_EQ(lists.size(), 1);
    // The history list opened from a row is conditioned on the record's REF in TBL_PUANTAJ, not on
    // the employee.
    EXPECT_EQ(lists.first()->BaslangicSartlari, listesorgusu::KayitGecmisiKosulu(QStringLiteral("TBL_PUANTAJ"), puantaj));
    EXPECT_EQ(lists.first()->QueryG->RecordCount(), 1) << lists.first()->QueryG->SQL.toStdString();
    lists.first()->close();
    // A row without a record has no history of its own to show.
    ASSERT_TRUE(g.Grid->Locate(QStringLiteral("REF"), can));
    g.ActionKayitGecmis->trigger();
    EXPECT_EQ(log.mesajlar.last(), QStringLiteral("Bu kişinin puantajı girilmemiş."));
}

TEST_P(PuantajEkranlari, TopluPuantajFromTheListButton)
{
    const int ali = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    sicilEkle(QStringLiteral("Can"), 900, isyeri);
    sicilEkle(QStringLiteral("Ece"), 800, isyeri);
    // An employee who left in February is not in March's list.
    sicilEkle(QStringLiteral("Eski"), 800, isyeri, 1,
              {{QStringLiteral("ISTEN_CIKIS_TARIHI"), QDateTime(QDate(2024, 2, 28), QTime())}});
    double aliNet = 0;
    {
        TPuantajServisi servis(*dm);
        TPuantajAcilis a = servis.Ac(mart, ali);
        // Ten hours are computed and stored before the batch, so a net change would show in Ali's
        // stored record.
        a.Kayit.KZ_CARPANi[3] = 10;
        a.Hesap.Hesapla(a.Kayit);
        aliNet = a.Kayit.NET_ODEME;
        servis.Kaydet(a);
    }
    TFormPuantajG g;
    g.show();
    ASSERT_EQ(g.QueryG->RecordCount(), 3); // the one who left in February is not listed
    const TTopluSonuc s = g.TopluPuantaj();
    ASSERT_EQ(log.soru.size(), 1);
    // The question counts only the two employees without a record. The batch saves them and skips
    // Ali's existing one.
    EXPECT_TRUE(log.soru[0].contains(QStringLiteral("puantajı olmayan 2 kişi"))) << log.soru[0].toStdString();
    EXPECT_EQ(s.Kaydedilen, 2);
    EXPECT_EQ(s.Atlanan, 1);
    EXPECT_TRUE(s.Hatalar.isEmpty());
    EXPECT_EQ(puantajSayisi(), 3);
    EXPECT_DOUBLE_EQ(kayitDegeri(ali, "NET_ODEME"), aliNet); // untouched
    ASSERT_FALSE(log.mesajlar.isEmpty());
    EXPECT_TRUE(log.mesajlar.last().contains(QStringLiteral("Kaydedilen puantaj: 2"))) << log.mesajlar.last().toStdString();
    // After the batch every listed row has a record.
    for (int i = 0; i < g.QueryG->RecordCount(); ++i)
        EXPECT_FALSE(g.QueryG->Row(i)[g.QueryG->FieldIndex(QStringLiteral("PUANTAJ_REF"))].isNull());
    EXPECT_FALSE(g.IlerlemeCubugu->isVisible());
    EXPECT_TRUE(g.Grid->isEnabled());
    // Recalculating the period goes over the three records; a refusal changes nothing.
    log.answer = false;
    EXPECT_EQ(g.DonemiYenidenHesapla().Kaydedilen, 0);
    log.answer = true;
    const TTopluSonuc r = g.DonemiYenidenHesapla();
    EXPECT_EQ(r.Kaydedilen, 3);
    EXPECT_DOUBLE_EQ(kayitDegeri(ali, "NET_ODEME"), aliNet);
}

TEST_P(PuantajEkranlari, TheStopButtonEndsABatchEarly)
{
    for (const char *ad : {"Ali", "Can", "Ece", "Nur"})
        sicilEkle(QString::fromUtf8(ad), 1000, isyeri);
    TFormPuantajG g;
    g.show();
    bool gorunur = false;
    // Runs at the batch's first look at the event queue, as a click on the button would.
    QTimer::singleShot(0, &g, [&] {
        gorunur = g.IlerlemeCubugu->isVisible() && !g.Grid->isEnabled() && !g.ActionDonemRefresh->isEnabled()
                  && !g.ActionBul->isEnabled() && g.ActionDurdur->isEnabled();
        fotograf(g, QStringLiteral("toplu-puantaj"));
        g.findChild<QPushButton *>(QStringLiteral("ButtonDurdur"))->click();
    });
    const TTopluSonuc s = g.TopluPuantaj();
    EXPECT_TRUE(gorunur);
    EXPECT_TRUE(s.Durduruldu);
    // The stop leaves fewer than four saved, and exactly that many records exist.
    EXPECT_LT(s.Kaydedilen, 4);
    EXPECT_EQ(puantajSayisi(), s.Kaydedilen);
    EXPECT_TRUE(log.mesajlar.last().startsWith(QStringLiteral("Toplu Puantaj durduruldu."))) << log.mesajlar.last().toStdString();
    EXPECT_TRUE(g.Grid->isEnabled());
    EXPECT_TRUE(g.ActionBul->isEnabled());
    EXPECT_TRUE(g.ActionBankaListesi->isEnabled()); // enabled again, as it was
    // Run again to the end: the rest is made, nothing twice.
    const TTopluSonuc t = g.TopluPuantaj();
    EXPECT_FALSE(t.Durduruldu);
    EXPECT_EQ(t.Kaydedilen, 4 - s.Kaydedilen);
    EXPECT_EQ(puantajSayisi(), 4);
}

TEST_P(PuantajEkranlari, ClosingTheListWhileABatchRunsAsksStopsAndThenCloses)
{
    for (const char *ad : {"Ali", "Can", "Ece", "Nur"})
        sicilEkle(QString::fromUtf8(ad), 1000, isyeri);
    const QString soru = QStringLiteral("Toplu işlem sürüyor. İşlem durdurulup ekran kapatılsın mı?");
    struct Case
    {
        bool durdur;    // the answer to the question
        bool kapandi;   // the list closed after the batch
    };
    // Answering "no" lets the batch finish and keeps the list open with its summary. Answering
    // "yes" stops it and closes the list.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        dm->RunSQL(QStringLiteral("delete from TBL_PUANTAJ"));
        log.soru.clear();
        log.mesajlar.clear();
        TFormPuantajG g;
        g.show();
        bool bitti = false;
        // finished is only emitted when the list really closes.
        QObject::connect(&g, &QDialog::finished, &g, [&] { bitti = true; });
        // At the batch's first look at the event queue the user closes the list, as its window button would.
        QTimer::singleShot(0, &g, [&] { g.close(); });
        log.answers = {true, c.durdur}; // start the batch; then the closing question
        const TTopluSonuc s = g.TopluPuantaj();
        QApplication::processEvents();
        EXPECT_EQ(log.soru.size(), 2);
        EXPECT_EQ(log.soru.value(1), soru);
        EXPECT_EQ(s.Durduruldu, c.durdur) << c.durdur;
        EXPECT_EQ(puantajSayisi(), s.Kaydedilen) << c.durdur;
        // Only a stopped batch saves fewer than four.
        EXPECT_EQ(s.Kaydedilen < 4, c.durdur) << c.durdur;
        EXPECT_EQ(bitti, c.kapandi) << c.durdur;
        EXPECT_EQ(g.isVisible(), !c.kapandi) << c.durdur;
        EXPECT_EQ(log.mesajlar.isEmpty(), c.kapandi) << c.durdur; // a list that closes shows no summary
    }
}

TEST_P(PuantajEkranlari, PeriodChooserNewestFirstAndRefresh)
{
    donemEkle(2024, 1, katsayiRef);
    const int subat = donemEkle(2024, 2, katsayiRef);
    TFormPuantajG g;
    // Periods are listed newest first, and the newest one is chosen and loaded.
    ASSERT_EQ(g.ComboDonem->count(), 3);
    EXPECT_EQ(g.ComboDonem->itemText(0), QStringLiteral("2024/03 Dönem 3"));
    EXPECT_EQ(g.ComboDonem->itemText(2), QStringLiteral("2024/01 Dönem 1"));
    EXPECT_EQ(g.DonemRef(), mart); // the newest is chosen and loaded
    EXPECT_TRUE(g.QueryG->Active());
    g.DonemSec(subat);
    EXPECT_EQ(g.DonemRef(), subat);
    // DonemSec passes the chosen period to the list query as DONEMREF.
    EXPECT_EQ(g.QueryG->Params.value(QStringLiteral("DONEMREF")).toInt(), subat);
    const int nisan = donemEkle(2024, 4, katsayiRef);
    // Refresh adds April at the top but keeps February chosen.
    g.ActionDonemRefresh->trigger();
    EXPECT_EQ(g.ComboDonem->count(), 4);
    EXPECT_EQ(g.ComboDonem->itemData(0).toInt(), nisan);
    EXPECT_EQ(g.DonemRef(), subat); // the chosen period stays
    // The add action is hidden on this list, and the bank list action is enabled.
    EXPECT_FALSE(g.ActionKayitEkle->isVisible());
    EXPECT_TRUE(g.ActionBankaListesi->isEnabled());
}

TEST_P(PuantajEkranlari, OpeningMessagesLeaveTheRecordSavable)
{
    const QString huzur = QStringLiteral(
        "Huzur hakkı hesaplanabilmesi için en az bir kazanç adının içinde \"Huzur\" kelimesi geçmelidir.");
    const QString dilim = QStringLiteral("Katsayılardaki gelir vergisi matrahlarında hata var.");
    struct Case
    {
        int bordroTuru;
        bool katsayisiz; // a period without coefficient set
        QString mesaj;
        bool hesapHatasi;
    };
    // Payroll type 5 without a "Huzur" earning name gives one message. A period made without a
    // coefficient set gives another and shows the calculation error label.
    const Case cases[] = {{5, false, huzur, false}, {1, true, dilim, true}};
    for (const Case &c : cases) {
        log.mesajlar.clear();
        const int donem = c.katsayisiz ? donemEkle(2024, 5) : mart;
        const int s = sicilEkle(QStringLiteral("Ali"), 1000, isyeri, c.bordroTuru, {{QStringLiteral("KZ_SABIT6"), 300.0}});
        TFormPuantajG g;
        g.show();
        g.DonemSec(donem);
        degistir(g, s, [&](TFormPuantajF &f) {
            // The message appears once, when the record opens, and typing adds none.
            EXPECT_EQ(log.mesajlar, QStringList({c.mesaj}));
            auto *etiket = f.findChild<QLabel *>(QStringLiteral("LabelHesapHatasi"));
            EXPECT_EQ(etiket->isVisibleTo(&f), c.hesapHatasi);
            // The employee's fixed amount of 300 is proposed on earning 6.
            EXPECT_EQ(f.Kayit().KZ_TOPLAMi[6], 300); // the fixed amount is proposed
            // Typing reports a failing calculation beside the boxes, not in a message box.
            yaz(f, QStringLiteral("KZ_CARPAN6"), QStringLiteral("2"));
            EXPECT_EQ(log.mesajlar.size(), 1);
            EXPECT_EQ(etiket->isVisibleTo(&f), c.hesapHatasi);
            EXPECT_TRUE(f.ActionKaydetExecute());
        });
        // The record is saved despite the opening message, with the typed quantity 2.
        EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_PUANTAJ where SICIL_REF = %1 and KZ_CARPAN6 = 2").arg(s)), 1);
    }
}

TEST_P(PuantajEkranlari, FoySavesAndKeepsTheRecordOpen)
{
    const int s = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    TFormPuantajG g;
    g.show();
    degistir(g, s, [&](TFormPuantajF &f) {
        yaz(f, QStringLiteral("KZ_CARPAN3"), QStringLiteral("3"));
        QString foy; // the wage sheet shown in the preview
        // The timer runs inside the preview's modal loop. It dumps the pages as text, then rejects
        // the preview.
        QTimer::singleShot(0, [&] {
            auto *p = qobject_cast<TFormOnizleme *>(QApplication::activeModalWidget());
            ASSERT_TRUE(p);
            foy = SayfaDokumu(p->Sayfalar());
            p->reject();
        });
        // The wage sheet saves the record first and leaves the screen open and unchanged.
        f.ActionFoy->trigger();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(puantajSayisi(), 1);
        EXPECT_FALSE(f.Degisti());
        EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'\n').toStdString();
        EXPECT_TRUE(foy.contains(QStringLiteral("HAKEDİŞLER"))) << foy.left(300).toStdString();
        EXPECT_TRUE(foy.contains(QStringLiteral("Ali")));
        // Still open for editing: further changes are saved onto the same record.
        const QVariant eklenme = f.Kayit().KAYIT_ATRH;
        EXPECT_FALSE(f.Kayit().REF.isNull());
        yaz(f, QStringLiteral("KZ_CARPAN3"), QStringLiteral("5"));
        f.ActionUygula->trigger();
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.Degisti());
        EXPECT_EQ(kayitDegeri(s, "KZ_CARPAN3"), 5);
        EXPECT_EQ(f.Kayit().KAYIT_ATRH, eklenme);
        yaz(f, QStringLiteral("KZ_CARPAN3"), QStringLiteral("4"));
        EXPECT_TRUE(f.ActionKaydetExecute());
    });
    EXPECT_EQ(puantajSayisi(), 1);
    EXPECT_EQ(kayitDegeri(s, "KZ_CARPAN3"), 4);
}

TEST_P(PuantajEkranlari, ViewOnlyUserSeesTheRecordReadOnly)
{
    const int s = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    CurrentUser.UserType = TCurrentUser::NormalKullanici;
    // The stored permission row on ActionKayitDegistir turns the list's change action into
    // "Göster" for a normal user.
    dm->KayitEkle(*dm->Yetki,
                  {QStringLiteral("TIP"), QStringLiteral("PERSONEL_REF"), QStringLiteral("FORM_ADI"),
                   QStringLiteral("YETKI_ADI"), QStringLiteral("YETKI_DURUM_INT")},
                  {1, CurrentUser.Ref, QStringLiteral("TFormPuantajG"), QStringLiteral("ActionKayitDegistir"), -1});
    TFormPuantajG g;
    g.show();
    EXPECT_EQ(g.ActionKayitDegistir->text(), QStringLiteral("Göster"));
    degistir(g, s, [&](TFormPuantajF &f) {
        EXPECT_FALSE(f.ActionKaydet->isEnabled());
        EXPECT_FALSE(f.ActionTekrarHesapla->isEnabled());
        EXPECT_TRUE(kutu(f, QStringLiteral("KZ_CARPAN1"))->isReadOnly());
        // In view-only mode Ctrl+double-click does not unlock the allowance box.
        QTest::mouseDClick(kutu(f, QStringLiteral("AGI_TUTAR")), Qt::LeftButton, Qt::ControlModifier);
        EXPECT_TRUE(kutu(f, QStringLiteral("AGI_TUTAR"))->isReadOnly());
        EXPECT_EQ(kutu(f, QStringLiteral("KZ_KATSAYI1"))->text(), QStringLiteral("1.000,0000")); // proposed, not stored
    });
    EXPECT_EQ(puantajSayisi(), 0);
}

TEST_P(PuantajEkranlari, XmlForTheWorkplaceTheUserPicks)
{
    // The main workplace's number is stored with spaces, and the branch's without.
    dm->RunSQL(QStringLiteral("update TBL_ISYERI set SSK_NO = '1 5201 01 01 1234567 034 01 27 000' where REF = %1").arg(isyeri));
    const int sube = isyeriEkle("S", "15201010112345670340127", "3");
    const int ali = sicilEkle(QStringLiteral("Ali"), 1000, isyeri);
    const int can = sicilEkle(QStringLiteral("Can"), 1000, sube);
    sicilEkle(QStringLiteral("Ece"), 1000, sube); // no record: not declared
    TFormPuantajG g;
    g.show();
    // With no stored records the XML is refused before any question.
    g.XmlOlustur();
    EXPECT_EQ(log.mesajlar, QStringList({QStringLiteral("Hiç kayıt yok!")})); // nobody has a record yet
    {
        TPuantajServisi servis(*dm);
        for (int s : {ali, can}) {
            TPuantajAcilis a = servis.Ac(mart, s);
            servis.Kaydet(a);
        }
    }
    // Refreshing lets the list see the records just stored by the service.
    g.ActionYenile->trigger();
    QTemporaryDir klasor;
    const QString dosya = klasor.filePath(QStringLiteral("bildirge.xml"));
    QStringList sorulanAdlar;
    QString oneri;
    // Returning index 1 picks the second name, workplace S.
    vemotest::ScopedHook isyeriSorucu(TFormPuantajG::IsyeriSorucu(), [&](QWidget *, const QStringList &adlar) {
        sorulanAdlar = adlar;
        return 1;
    });
    vemotest::ScopedHook dosyaSorucu(TFormPuantajG::XmlDosyaSorucu(), [&](QWidget *, const QString &o) {
        oneri = o;
        return dosya;
    });
    log.mesajlar.clear();
    g.ActionXmlOlustur->trigger();
    EXPECT_EQ(sorulanAdlar, QStringList({QStringLiteral("M - İşyeri M"), QStringLiteral("S - İşyeri S")}));
    // The suggested file name holds the period's year, month and the chosen workplace's code.
    EXPECT_TRUE(oneri.endsWith(QStringLiteral("AylikBildirge_2024_03_S.xml"))) << oneri.toStdString();
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"iSO-8859-9\"?>")) << xml.left(60).toStdString();
    // Only Can is declared. Ali belongs to the other workplace and Ece has no record.
    EXPECT_EQ(xml.count("<SIGORTALI "), 1); // Can only: Ali is of the other workplace, Ece has no record
    EXPECT_TRUE(xml.contains("AD=\"Can\"")) << xml.toStdString();
    // The branch's "3" is written padded to three digits.
    EXPECT_TRUE(xml.contains("ISYERIARACINO=\"003\"")) << xml.toStdString();
    ASSERT_EQ(log.mesajlar.size(), 1);
    EXPECT_TRUE(log.mesajlar[0].startsWith(QStringLiteral("Bildirge dosyası oluşturuldu (1 sigortalı)")));
}

// A month's payroll through the screens, photographed mid-edit (VEMO_SHOTS=folder).
TEST_P(PuantajEkranlari, AMonthThroughTheScreens)
{
    // Earnings 4 to 7 are named first, so the screen and the screenshots show those names.
    kazancAdlari({{4, QStringLiteral("Yemek Yardımı")}, {5, QStringLiteral("Aile Yardımı")},
                  {6, QStringLiteral("Prim")}, {7, QStringLiteral("İkramiye")}});
    // Ali's fixed 2500 on earning 7 is proposed and stored as KZ_TOPLAM7.
    const int ali = sicilEkle(QStringLiteral("Ali"), 1250.5, isyeri, 1,
                              {{QStringLiteral("SOYADI"), QStringLiteral("Yılmaz")}, {QStringLiteral("KZ_SABIT7"), 2500.0}});
    sicilEkle(QStringLiteral("Ayşe"), 980, isyeri, 1, {{QStringLiteral("SOYADI"), QStringLiteral("Demir")}});
    sicilEkle(QStringLiteral("Mehmet"), 1500, isyeri, 3, {{QStringLiteral("SOYADI"), QStringLiteral("Kaya")}});
    TFormPuantajG g;
    g.show();
    degistir(g, ali, [&](TFormPuantajF &f) {
        yaz(f, QStringLiteral("KZ_CARPAN3"), QStringLiteral("8,5"));
        yaz(f, QStringLiteral("KZ_CARPAN4"), QStringLiteral("22"));
        yaz(f, QStringLiteral("KZ_KATSAYI4"), QStringLiteral("150"));
        yaz(f, QStringLiteral("KS_CARPAN1"), QStringLiteral("1"));
        yaz(f, QStringLiteral("KS_KATSAYI1"), QStringLiteral("750"));
        yaz(f, QStringLiteral("EKSIK_GUN_SAYISI"), QStringLiteral("1"));
        f.findChild<QComboBox *>(QStringLiteral("ComboEKSIK_GUN_NEDENI"))->setCurrentIndex(1);
        fotograf(f, QStringLiteral("puantaj-girisi"));
        f.ActionSonrakiKayit->trigger(); // Ali saved, Ayşe's record proposed
        // Ayşe's proposed record is saved as it stands, and the result is not checked.
        f.ActionKaydetExecute();
    });
    g.TopluPuantaj(); // Mehmet
    EXPECT_EQ(puantajSayisi(), 3);
    // One deduction unit at 750 stores 750.
    EXPECT_EQ(kayitDegeri(ali, "KS_TOPLAM1"), 750);
    EXPECT_EQ(kayitDegeri(ali, "KZ_TOPLAM7"), 2500);
    g.Grid->Locate(QStringLiteral("REF"), ali);
    fotograf(g, QStringLiteral("puantaj-bilgileri"));
}

VEMO_DB_SUITE(PuantajEkranlari);

} // namespace
