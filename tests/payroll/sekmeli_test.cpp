// Tabbed display ("Sekmeli Çalışma"): record forms open as tabs beside the list's "Liste" page. Driven
// as a clerk drives it: tool buttons, F2, the tabs' close buttons and typing.
#include "ekrantest.h"

#include "data/currentparam.h"
#include "forms/datagrid.h"
#include "payroll_ui/formisyerig.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

using namespace vemotest;

namespace {

// The exact question a record tab asks when it is closed with typed changes; tests compare the
// captured questions against it.
const QString kSoru = QStringLiteral("İşyeri Ayrıntısı: kaydedilmemiş değişiklikler var.\n\nKaydedilsin mi?");

class SekmeliGosterim : public EkranTest
{
protected:
    // Turns on tabbed display and inserts K01 to K03 before the list form is built, so the list
    // opens with three rows. The waits ensure keystrokes reach the list: its window must be active
    // and its search box focused.
    void SetUp() override
    {
        EkranTest::SetUp();
        if (IsSkipped())
            return;
        CurrentParam.SekmeliGosterim = true;
        for (const char *kod : {"K01", "K02", "K03"})
            dm->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                          {QString::fromLatin1(kod), QStringLiteral("Şube ") + QString::fromLatin1(kod), 20.5});
        list = std::make_unique<TFormIsyeriG>();
        list->show();
        QApplication::setActiveWindow(list.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->EditArama->hasFocus(); }));
    }
    void TearDown() override
    {
        // Destroys the list form before the base fixture's own teardown runs.
        list.reset();
        EkranTest::TearDown();
    }

    QWidget *focus() const { return QApplication::focusWidget(); }
    QTabBar *tabs() const { return list->PageControl->tabBar(); }
    // The record form shown on the current page, as found by TFormQueryG_V11::KayitFormu.
    TFormQueryF *current() const { return TFormQueryG_V11::KayitFormu(list->PageControl->currentWidget()); }
    QLineEdit *edit(TFormQueryF *f, const char *field) const
    {
        return f->findChild<QLineEdit *>(QStringLiteral("Edit") + QLatin1String(field));
    }
    QString stored(const char *kod, const char *field = "ADI")
    {
        // Reads the stored value straight from the table, bypassing the form, so it shows what was
        // actually saved.
        return scalar(QStringLiteral("select %1 from TBL_ISYERI where KOD = '%2'").arg(QLatin1String(field), QLatin1String(kod)))
            .toString();
    }
    QStringList logDescriptions()
    {
        QStringList r;
        auto q = dm->OpenSQL(QStringLiteral("select ACIKLAMA from TBL_APPLOG order by REF"));
        // The IsEmpty check stops the loop on an empty log. Rows come in REF order, the order they
        // were written.
        for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
            r << q->AsString(QStringLiteral("ACIKLAMA"));
        return r;
    }
    // Clicks the tool button that shows the action, so the click goes through the toolbar the way
    // a clerk's does.
    void clickTool(QAction *a) { QTest::mouseClick(list->ToolBar->widgetForAction(a), Qt::LeftButton); }
    // The grid takes the focus on the row of `kod`, and F2 is pressed there.
    void changeFromGrid(const char *kod)
    {
        // Goes to the Liste tab first, so the grid is visible and can take focus before F2.
        clickTab(list->TabSheetListe);
        list->Grid->Locate(QStringLiteral("KOD"), QString::fromLatin1(kod));
        list->Grid->View()->setFocus();
        QTest::keyClick(list->Grid->View(), Qt::Key_F2);
    }
    void clickTab(QWidget *page)
    {
        // Clicks the centre of the page's tab in the tab bar.
        QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(list->PageControl->indexOf(page)).center());
    }
    void clickClose(QWidget *page)
    {
        // Selects the tab first, then clicks its right-side close button. processEvents lets the
        // close handling finish before the caller checks the tabs.
        clickTab(page);
        QWidget *b = tabs()->tabButton(list->PageControl->indexOf(page), QTabBar::RightSide);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Clears the focused box and types `text` into it.
    void type(const char *text)
    {
        // Ctrl+A selects the box's text and Delete clears it, so the typed text replaces the old
        // value. The text is read as Latin-1, so callers type only ASCII.
        QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focus(), Qt::Key_Delete);
        QTest::keyClicks(focus(), QString::fromLatin1(text));
    }

    std::unique_ptr<TFormIsyeriG> list;
};

TEST_P(SekmeliGosterim, AddTypesIntoTheFirstFieldAndF2SavesIntoTheList)
{
    // Adding a record opens a second tab. No message may appear, and the focus must start in the
    // KOD field.
    clickTool(list->ActionKayitEkle);
    ASSERT_EQ(list->PageControl->count(), 2);
    TFormQueryF *f = current();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'|').toStdString();
    EXPECT_EQ(tabs()->tabText(1), QStringLiteral("İşyeri Ayrıntısı"));
    ASSERT_EQ(focus(), edit(f, "KOD"));
    type("K04");
    // Two Tabs lead from KOD to ADI and one more to the employer rate. The rate is typed with a
    // decimal comma.
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_EQ(focus(), edit(f, "ADI"));
    type("Yeni Sube");
    QTest::keyClick(focus(), Qt::Key_Tab);
    type("20,5");
    QTest::keyClick(focus(), Qt::Key_F2); // the record's "Kaydet", not the list's "Değiştir"
    QApplication::processEvents();
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'|').toStdString();
    EXPECT_EQ(stored("K04"), QStringLiteral("Yeni Sube"));
    // Saving closes the record tab and returns to the Liste page. The new record is logged once as
    // "Yeni kayıt".
    EXPECT_EQ(list->PageControl->count(), 1);
    EXPECT_EQ(list->PageControl->currentWidget(), list->TabSheetListe);
    // The list shows the new record at once, as the current row.
    EXPECT_EQ(list->QueryG->RecordCount(), 4);
    EXPECT_EQ(list->QueryG->AsString(QStringLiteral("KOD")), QStringLiteral("K04"));
    EXPECT_EQ(logDescriptions(), QStringList{QStringLiteral("İşyeri Ayrıntısı - TBL_ISYERI - Yeni kayıt")});
}

TEST_P(SekmeliGosterim, ChangeFromTheGridAndSave)
{
    changeFromGrid("K02");
    ASSERT_EQ(list->PageControl->count(), 2);
    TFormQueryF *f = current();
    EXPECT_EQ(edit(f, "KOD")->text(), QStringLiteral("K02"));
    QTest::mouseClick(edit(f, "ADI"), Qt::LeftButton);
    type("Degisti");
    QTest::keyClick(focus(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(stored("K02"), QStringLiteral("Degisti"));
    EXPECT_EQ(list->PageControl->count(), 1);
    // After saving, the list's current key is 2, the record just changed.
    EXPECT_EQ(list->CurrentKey(), 2);
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'|').toStdString();
}

TEST_P(SekmeliGosterim, ClosingAnUntouchedTabEndsTheVisitAsVazgec)
{
    changeFromGrid("K01");
    ASSERT_EQ(list->PageControl->count(), 2);
    clickClose(list->PageControl->currentWidget());
    // An untouched tab closes without a question. The visit is logged as "Kayda bakma", with
    // "Kayıttan vazgeçildi." in its detail.
    EXPECT_TRUE(log.soru.isEmpty());
    EXPECT_EQ(list->PageControl->count(), 1);
    EXPECT_EQ(logDescriptions(), QStringList{QStringLiteral("İşyeri Ayrıntısı - TBL_ISYERI - Kayda bakma")});
    EXPECT_TRUE(
        scalar(QStringLiteral("select AYRINTI from TBL_APPLOG")).toString().contains(QStringLiteral("Kayıttan vazgeçildi.")));
    // A new record given up leaves no entry.
    clickTool(list->ActionKayitEkle);
    // Closing an untouched new record adds no log entry, so the count stays 1.
    clickClose(list->PageControl->currentWidget());
    EXPECT_EQ(list->PageControl->count(), 1);
    EXPECT_EQ(logDescriptions().size(), 1);
}

TEST_P(SekmeliGosterim, ClosingATabWithTypedInputAsksFirst)
{
    using C = mesaj::TKaydetCevabi;
    enum class Kapat {
        TabButonu,
        Escape,
        VazgecDugmesi
    };
    // Each case pairs a way of closing the tab (tab button, Escape or the Vazgeç button) with the
    // answer to the save question. It also gives whether the tab stays, the expected stored name
    // and the single log entry (none when the tab stays).
    const struct
    {
        const char *name;
        Kapat kapat;
        C cevap;
        bool tabStays;
        const char *storedName;
        const char *entry;
    } cases[] = {
        {"tab button, save", Kapat::TabButonu, C::Kaydet, false, "Yeni Ad", "İşyeri Ayrıntısı - TBL_ISYERI - Değişiklik"},
        {"tab button, let go", Kapat::TabButonu, C::Birak, false, "Şube K01", "İşyeri Ayrıntısı - TBL_ISYERI - Kayda bakma"},
        {"tab button, stay", Kapat::TabButonu, C::Iptal, true, "Şube K01", nullptr},
        {"Escape, stay", Kapat::Escape, C::Iptal, true, "Şube K01", nullptr},
        {"Escape, let go", Kapat::Escape, C::Birak, false, "Şube K01", "İşyeri Ayrıntısı - TBL_ISYERI - Kayda bakma"},
        {"Vazgeç button, save", Kapat::VazgecDugmesi, C::Kaydet, false, "Yeni Ad", "İşyeri Ayrıntısı - TBL_ISYERI - Değişiklik"},
    };
    for (const auto &c : cases) {
        // Every case starts from an empty log, K01's original name and no captured questions, so
        // earlier cases cannot affect it.
        dm->RunSQL(QStringLiteral("delete from TBL_APPLOG"));
        dm->RunSQL(QStringLiteral("update TBL_ISYERI set ADI = 'Şube K01' where KOD = 'K01'"));
        log.soru.clear();
        changeFromGrid("K01");
        TFormQueryF *f = current();
        ASSERT_NE(f, nullptr) << c.name;
        QWidget *page = list->PageControl->currentWidget();
        QTest::mouseClick(edit(f, "ADI"), Qt::LeftButton);
        type("Yeni Ad");
        // The answer the save question will get. Kaydet saves and closes. Birak closes without
        // saving and logs a plain visit. Iptal keeps the tab, its typed text and logs nothing.
        log.kaydetCevaplari = {c.cevap};
        switch (c.kapat) {
        case Kapat::TabButonu: clickClose(page); break;
        case Kapat::Escape: QTest::keyClick(focus(), Qt::Key_Escape); break;
        case Kapat::VazgecDugmesi: QTest::mouseClick(f->ButtonVazgec, Qt::LeftButton); break;
        }
        QApplication::processEvents();
        // Each path asks the save question exactly once.
        EXPECT_EQ(log.soru, QStringList{kSoru}) << c.name;
        EXPECT_EQ(list->PageControl->indexOf(page) >= 0, c.tabStays) << c.name;
        EXPECT_EQ(stored("K01"), QString::fromUtf8(c.storedName)) << c.name;
        EXPECT_EQ(logDescriptions(), c.entry ? QStringList{QString::fromUtf8(c.entry)} : QStringList()) << c.name;
        if (c.tabStays) {
            EXPECT_EQ(edit(f, "ADI")->text(), QStringLiteral("Yeni Ad")) << c.name;
            // A tab kept by Iptal is closed with Birak, so the next case starts with only the
            // Liste tab.
            log.kaydetCevaplari = {C::Birak};
            clickClose(page);
            EXPECT_EQ(list->PageControl->count(), 1) << c.name;
        }
    }
}

TEST_P(SekmeliGosterim, ASecondChangeOpensItsOwnTabAndLeavesTheFirstAlone)
{
    changeFromGrid("K01");
    TFormQueryF *first = current();
    QWidget *firstPage = list->PageControl->currentWidget();
    QTest::mouseClick(edit(first, "ADI"), Qt::LeftButton);
    type("Yazilan");
    changeFromGrid("K02");
    // A second change opens a third tab. The first tab's typed name is left as it was.
    ASSERT_EQ(list->PageControl->count(), 3);
    EXPECT_EQ(edit(current(), "KOD")->text(), QStringLiteral("K02"));
    EXPECT_EQ(edit(first, "ADI")->text(), QStringLiteral("Yazilan"));
    // The record already open in a tab is brought forward, not opened twice.
    changeFromGrid("K01");
    EXPECT_EQ(list->PageControl->count(), 3);
    EXPECT_EQ(list->PageControl->currentWidget(), firstPage);
    EXPECT_EQ(edit(first, "ADI")->text(), QStringLiteral("Yazilan"));

    // "Değiştir/Kaydet" re-saves the list through a record form of its own.
    clickTab(list->TabSheetListe);
    list->Grid->View()->setFocus();
    // Ctrl+Shift+U on the grid re-saves all three records. It reports one information message and
    // leaves both open tabs and their typed values alone.
    QTest::keyClick(list->Grid->View(), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(log.bilgi, QStringList{QStringLiteral("İşlem sona erdi. 3 kayıt güncellendi!")});
    EXPECT_EQ(list->PageControl->count(), 3);
    EXPECT_EQ(edit(first, "ADI")->text(), QStringLiteral("Yazilan"));
    EXPECT_EQ(edit(first, "KOD")->text(), QStringLiteral("K01"));
    QApplication::setActiveWindow(list.get()); // back from the progress box, as a click on the window does
    clickTab(firstPage);
    QTest::mouseClick(edit(first, "ADI"), Qt::LeftButton);
    // The re-save changed the stored row after the tab opened it: the clerk is asked and overwrites.
    log.cakismaCevabi = mesaj::TCakismaCevabi::UzerineYaz;
    QTest::keyClick(focus(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(log.cakisma.size(), 1);
    EXPECT_EQ(stored("K01"), QStringLiteral("Yazilan")) << log.mesajlar.join(u'|').toStdString();
    EXPECT_EQ(list->PageControl->count(), 2);
}

TEST_P(SekmeliGosterim, TheListeTabMayBeDraggedAndStillNeverCloses)
{
    changeFromGrid("K03");
    QWidget *page = list->PageControl->currentWidget();
    // moveTab shifts the Liste page to index 1, as a drag would.
    tabs()->moveTab(0, 1); // as a drag does
    ASSERT_EQ(list->PageControl->indexOf(list->TabSheetListe), 1);
    // A close request for the Liste page's new index must leave it in place.
    Q_EMIT list->PageControl->tabCloseRequested(1);
    EXPECT_EQ(list->PageControl->indexOf(list->TabSheetListe), 1);
    clickClose(page);
    EXPECT_EQ(list->PageControl->count(), 1);
    EXPECT_EQ(list->PageControl->currentWidget(), list->TabSheetListe);
    // After a record tab closes, F2 on the grid still opens a record tab.
    changeFromGrid("K02");
    EXPECT_EQ(edit(current(), "KOD")->text(), QStringLiteral("K02"));
}

TEST_P(SekmeliGosterim, ARecordThatCannotOpenLeavesNoTab)
{
    // The row is deleted after the list was read, so the list still shows K02.
    dm->RunSQL(QStringLiteral("delete from TBL_ISYERI where KOD = 'K02'")); // gone since the list was read
    changeFromGrid("K02");
    // The failed open reports one error, adds no tab and stays on the Liste page.
    ASSERT_EQ(log.hata.size(), 1);
    EXPECT_TRUE(log.hata[0].startsWith(QStringLiteral("Kayıt değiştirilemiyor!\n\nKayıt bulunamadı!")));
    EXPECT_EQ(list->PageControl->count(), 1);
    EXPECT_EQ(list->PageControl->currentWidget(), list->TabSheetListe);
}

VEMO_DB_SUITE(SekmeliGosterim);

} // namespace
