// The preview as a clerk uses it: keys and clicks on its real widgets, offscreen.
// VEMO_RAPOR_PNG_KLASORU=DIR keeps a picture of the preview and of the PDF's first page there.
#include "ekranyardimi.h"
#include "isyerilistesi.h"
#include "ornekrapor.h"

#include "forms/mesaj.h"
#include "reports/rapormotoru.h"
#include "reports_ui/formonizleme.h"
#include "reports_ui/formsayfayapisi.h"
#include "reports_ui/raporonizleme.h"
#include "reports_ui/reportsekranlari.h"
#include "forms/raporonizleyici.h"
#include "reports_ui/sayfatuvali.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Receives what the preview hands to the desktop's mail program.
class PostaYakalayici : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to ac, in order of arrival; the mail test expects exactly one.
    QList<QUrl> adresler;
public Q_SLOTS:
    // Named by string in QDesktopServices::setUrlHandler, so it must stay a slot with this name
    // taking a const QUrl reference.
    void ac(const QUrl &u) { adresler << u; }
};

// The tool button that shows an action.
QToolButton *dugme(TFormOnizleme &f, QAction *a)
{
    // Searches every toolbar of the form and returns the first tool button showing the action.
    for (QToolBar *t : f.findChildren<QToolBar *>())
        if (auto *b = qobject_cast<QToolButton *>(t->widgetForAction(a)))
            return b;
    // Reached only when the action is on no toolbar.
    return nullptr;
}

// Each test gets a fresh preview of the workplace list design, shown at 1100 × 800 so that page
// sizes and fit-to-window zoom work on a real viewport.
class Onizleme : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The single source is the personel list; the map supplies the Donem value the design
        // prints.
        f.RaporAta(isyerilistesi::tasarim(), {&personel}, nullptr, {{QStringLiteral("Donem"), QStringLiteral("Aralık 2026")}});
        f.resize(1100, 800);
        f.show();
        // Widths, viewport sizes and grabs in the tests are read only after the window is exposed
        // and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    }

    // Declared before f, so it is built first and destroyed after the form that was given its
    // address.
    TTabloVeriKaynagi personel = isyerilistesi::liste();
    TFormOnizleme f;
};

} // namespace

TEST_F(Onizleme, PagesAreTurnedWithKeysAndButtons)
{
    // The list lays out to three pages; Sayfa() counts from zero, while the SayfaNo box and the "/
    // 3" label count from one.
    ASSERT_EQ(f.Sayfalar().size(), 3);
    EXPECT_EQ(f.SayfaSayisi->text(), QStringLiteral("/ 3"));
    // On the first page the previous-page action is disabled.
    EXPECT_FALSE(f.ActionOncekiSayfa->isEnabled());
    // Keys go to the scroll area Kaydirma, which turns the page on PageDown.
    QTest::keyClick(f.Kaydirma, Qt::Key_PageDown);
    EXPECT_EQ(f.Sayfa(), 1);
    EXPECT_EQ(f.SayfaNo->value(), 2);
    QTest::mouseClick(dugme(f, f.ActionSonSayfa), Qt::LeftButton);
    EXPECT_EQ(f.Sayfa(), 2);
    EXPECT_FALSE(f.ActionSonrakiSayfa->isEnabled());
    QTest::keyClick(f.Kaydirma, Qt::Key_PageDown); // stays on the last
    EXPECT_EQ(f.Sayfa(), 2);
    // Ctrl+Home jumps back to the first page, index 0.
    QTest::keyClick(f.Kaydirma, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(f.Sayfa(), 0);
    // A page number typed into the box.
    f.SayfaNo->setFocus();
    // Selecting everything first makes the typed 3 replace the current number; Return then lands
    // on index 2.
    f.SayfaNo->selectAll();
    QTest::keyClicks(f.SayfaNo, QStringLiteral("3"));
    QTest::keyClick(f.SayfaNo, Qt::Key_Return);
    EXPECT_EQ(f.Sayfa(), 2);
}

TEST_F(Onizleme, ZoomsInStepsAndFitsTheWindow)
{
    // Starting from 100% makes the steps predictable: one Ctrl++ gives 1.25, and two zoom-outs
    // from there give 0.75.
    f.YakinlikAta(1);
    const int genislik = f.Tuval->width();
    QTest::keyClick(f.Kaydirma, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(f.Yakinlik(), 1.25);
    // The box shows the factor as a percent with the sign first.
    EXPECT_EQ(f.YakinlikKutusu->currentText(), QStringLiteral("%125"));
    EXPECT_GT(f.Tuval->width(), genislik);
    QTest::mouseClick(dugme(f, f.ActionUzaklastir), Qt::LeftButton);
    QTest::mouseClick(dugme(f, f.ActionUzaklastir), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(f.Yakinlik(), 0.75);
    QTest::mouseClick(dugme(f, f.ActionSayfaGenisligi), Qt::LeftButton);
    // The paper fills the width of the view, its scroll bar aside.
    const int bos = f.Kaydirma->viewport()->width() - f.Tuval->KagitBoyutu(f.Yakinlik()).width();
    // The leftover width is at least Kenar on both sides; the 40 extra pixels allow for the
    // vertical scroll bar.
    EXPECT_GE(bos, 2 * TSayfaTuvali::Kenar);
    EXPECT_LE(bos, 2 * TSayfaTuvali::Kenar + 40);
    QTest::mouseClick(dugme(f, f.ActionTumSayfa), Qt::LeftButton);
    // Whole-page mode makes the paper plus both margins fit within the viewport height.
    EXPECT_LE(f.Tuval->KagitBoyutu(f.Yakinlik()).height() + 2 * TSayfaTuvali::Kenar, f.Kaydirma->viewport()->height());
    // Fit modes still show a percent, whatever factor they computed.
    EXPECT_TRUE(f.YakinlikKutusu->currentText().startsWith(u'%'));
    // Ctrl and the wheel over the page.
    const double once = f.Yakinlik();
    // A positive vertical delta of 120 is one wheel notch; with Ctrl held it must zoom in rather
    // than scroll.
    QWheelEvent teker(QPointF(50, 50), f.Kaydirma->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    // Sent to the viewport, the widget under the pointer, rather than to the form.
    QApplication::sendEvent(f.Kaydirma->viewport(), &teker);
    EXPECT_GT(f.Yakinlik(), once);
}

TEST_F(Onizleme, FindsTextPageAfterPageAndMarksIt)
{
    // Typed in lower case by the Turkish rule: "ığdır" finds "Iğdır" (and "iğdır" would not).
    QTest::keyClick(&f, Qt::Key_F, Qt::ControlModifier);
    // Ctrl+F on the form puts focus in the find box.
    EXPECT_TRUE(f.BulKutusu->hasFocus());
    // Two words: the phrase must be matched as a whole inside "Iğdır Saha Ofisi", whatever the
    // case.
    vemotest::Yaz(f.BulKutusu, QStringLiteral("ığdır saha"));
    QTest::keyClick(f.BulKutusu, Qt::Key_Return);
    // On failure, prints the box text and the status line to show what was searched and what the
    // preview reported.
    ASSERT_GE(f.BulunanSayfa(), 0) << f.BulKutusu->text().toStdString() << " " << f.Durum->text().toStdString();
    const int ilkSayfa = f.BulunanSayfa();
    EXPECT_EQ(f.Sayfa(), ilkSayfa);
    // BulunanOge indexes Ogeler of the found page, so the match lies in that item's own text.
    EXPECT_TRUE(f.Sayfalar()[ilkSayfa].Ogeler[f.BulunanOge()].Metin.contains(QStringLiteral("Iğdır Saha Ofisi")));
    // F3: the next one, further on.
    QTest::keyClick(&f, Qt::Key_F3);
    // F3 must move on; the check accepts either a later page or any item past the first.
    EXPECT_TRUE(f.BulunanSayfa() > ilkSayfa || f.BulunanOge() > 0);
    EXPECT_TRUE(f.Durum->text().contains(QStringLiteral("sayfa")));

    f.BulKutusu->clear();
    vemotest::Yaz(f.BulKutusu, QStringLiteral("Olmayan Kişi"));
    QTest::keyClick(f.BulKutusu, Qt::Key_Return);
    EXPECT_EQ(f.BulunanSayfa(), -1);
    // With no match, BulunanSayfa is -1 and the status line quotes the search text.
    EXPECT_EQ(f.Durum->text(), QStringLiteral("\"Olmayan Kişi\" bulunamadı."));

    // The only match is found again after going round.
    f.BulKutusu->clear();
    QTest::keyClicks(f.BulKutusu, QStringLiteral("Genel toplam"));
    QTest::keyClick(f.BulKutusu, Qt::Key_Return);
    // "Genel toplam" appears only on the last page, index 2; a second Return comes back to the
    // same match.
    EXPECT_EQ(f.BulunanSayfa(), 2);
    QTest::keyClick(f.BulKutusu, Qt::Key_Return);
    EXPECT_EQ(f.BulunanSayfa(), 2);
}

TEST_F(Onizleme, OutlineListsTheWorkplacesAndOpensTheirPage)
{
    // The outline pane is shown by default.
    EXPECT_TRUE(f.AnaHat->isVisible());
    // Four workplaces give four top-level entries: column 0 holds the caption with the headcount,
    // column 1 the one-based page number.
    ASSERT_EQ(f.AnaHat->topLevelItemCount(), 4);
    EXPECT_EQ(f.AnaHat->topLevelItem(0)->text(0), QStringLiteral("İşyeri: Ankara Merkez (31 kişi)"));
    QTreeWidgetItem *son = f.AnaHat->topLevelItem(3);
    EXPECT_EQ(son->text(0), QStringLiteral("İşyeri: Iğdır Saha Ofisi (31 kişi)"));
    const QRect r = f.AnaHat->visualItemRect(son);
    // Clicking the centre of the item's rectangle selects it as a user would, which opens its
    // page.
    QTest::mouseClick(f.AnaHat->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(f.Sayfa(), son->text(1).toInt() - 1);
    // The last workplace starts after the first page, so the jump is a real move.
    EXPECT_GT(f.Sayfa(), 0);
    // The outline action toggles the pane off.
    QTest::mouseClick(dugme(f, f.ActionAnaHat), Qt::LeftButton);
    EXPECT_FALSE(f.AnaHat->isVisible());
}

TEST_F(Onizleme, PageSetupLaysTheReportOutAgain)
{
    // The lambda acts on the widget that opens next, the page setup dialog: it sets landscape and
    // a top margin of 20, then presses OK.
    vemotest::acilincaYap([](QWidget *w) {
        auto *d = qobject_cast<TFormSayfaYapisi *>(w);
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->Yatay, Qt::LeftButton);
        d->Ust->setValue(20);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Tamam")), Qt::LeftButton);
    });
    QTest::mouseClick(dugme(f, f.ActionSayfaYapisi), Qt::LeftButton);
    ASSERT_FALSE(f.Sayfalar().isEmpty());
    // Landscape A4 swaps the sides to 297 × 210 mm, and the shorter pages make the list run to
    // five pages instead of three.
    EXPECT_EQ(f.Sayfalar()[0].Genislik, 297);
    EXPECT_EQ(f.Sayfalar()[0].Yukseklik, 210);
    EXPECT_EQ(f.Sayfalar().size(), 5);
    EXPECT_EQ(f.SayfaSayisi->text(), QStringLiteral("/ 5"));
    // The new top margin stays in the form's page setup.
    EXPECT_EQ(f.SayfaYapisi().UstKenar, 20);

    // Pages given without their design keep their paper.
    f.SayfalariAta(f.Sayfalar(), QStringLiteral("Liste"));
    EXPECT_FALSE(f.ActionSayfaYapisi->isEnabled());
    EXPECT_FALSE(f.SayfaYapisiUygula(TTasarimSayfasi()));
    EXPECT_EQ(f.AnaHat->topLevelItemCount(), 0);
}

TEST_F(Onizleme, ExportsToTheFileTheClerkNames)
{
    QTemporaryDir dir;
    QString sorulan;
    // DosyaAdiSorucu is a static hook; the old value is kept so it can be put back after each
    // replacement.
    const auto eski = TFormOnizleme::DosyaAdiSorucu;
    // Replaces the file dialog: it records the title it is asked with and answers a path without
    // an extension, which the export must complete with .xlsx.
    TFormOnizleme::DosyaAdiSorucu = [&](QWidget *, const QString &baslik, const QString &oneri, const QString &) {
        sorulan = baslik;
        EXPECT_TRUE(oneri.endsWith(QStringLiteral("Personel Listesi.xlsx"))) << oneri.toStdString();
        return dir.filePath(QStringLiteral("personel")); // no extension typed
    };
    vemotest::acilincaYap([](QWidget *w) {
        auto *menu = qobject_cast<QMenu *>(w);
        ASSERT_NE(menu, nullptr);
        QAction *a = menu->findChild<QAction *>(QStringLiteral("ActionDisaAktarXlsx"));
        ASSERT_NE(a, nullptr);
        // Clicks the XLSX action at its place in the menu, as a mouse would.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    });
    // The export button opens the menu that the lambda above handles.
    QTest::mouseClick(f.DisaAktarDugmesi, Qt::LeftButton);
    TFormOnizleme::DosyaAdiSorucu = eski;
    EXPECT_EQ(sorulan, QStringLiteral("Dışa Aktar: Excel Tablosu (XLSX)"));
    const QString dosya = dir.filePath(QStringLiteral("personel.xlsx"));
    EXPECT_TRUE(QFileInfo::exists(dosya));
    EXPECT_TRUE(f.Durum->text().contains(QStringLiteral("personel.xlsx")));

    // A cancelled question writes nothing.
    TFormOnizleme::DosyaAdiSorucu = [](QWidget *, const QString &, const QString &, const QString &) { return QString(); };
    // Triggering the PDF action directly skips the menu, and the empty answer counts as a cancel.
    f.findChild<QAction *>(QStringLiteral("ActionDisaAktarPdf"))->trigger();
    TFormOnizleme::DosyaAdiSorucu = eski;
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("personel.pdf"))));
}

TEST_F(Onizleme, SendsThePdfToTheMailProgram)
{
    PostaYakalayici yakalayici;
    // Routes mailto URLs to the ac slot of yakalayici, so no real mail program starts; the handler
    // is unset right after the click.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &yakalayici, "ac");
    QTest::mouseClick(dugme(f, f.ActionEpostaGonder), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(yakalayici.adresler.size(), 1);
    const QUrlQuery q(yakalayici.adresler[0]);
    // The query carries the report title as the subject and, as a file URL, the PDF written for
    // the mail.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Personel Listesi"));
    const QString dosya = QUrl(q.queryItemValue(QStringLiteral("attachment"), QUrl::FullyDecoded)).toLocalFile();
    QPdfDocument doc;
    ASSERT_EQ(doc.load(dosya), QPdfDocument::Error::None) << dosya.toStdString();
    EXPECT_EQ(doc.pageCount(), 3);
    // Removes the attachment after it has been checked.
    QFile::remove(dosya);
}

TEST_F(Onizleme, PrintsEveryPageOrTheRangeChosen)
{
    QTemporaryDir dir;
    // Prints into one PDF in the temporary directory and loads it back; a first page of 0 prints
    // everything, otherwise the one-based range from ilk to son.
    const auto yazdir = [&](int ilk, int son) {
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(dir.filePath(QStringLiteral("baski.pdf")));
        if (ilk > 0) {
            p.setPrintRange(QPrinter::PageRange);
            p.setFromTo(ilk, son);
        }
        f.Yazdir(p);
        // Returned through a unique_ptr because QPdfDocument is a QObject and cannot be copied;
        // each call overwrites baski.pdf.
        auto doc = std::make_unique<QPdfDocument>();
        doc->load(p.outputFileName());
        return doc;
    };
    auto hepsi = yazdir(0, 0);
    ASSERT_EQ(hepsi->pageCount(), 3);
    // A4 portrait width: 210 mm is 210 / 25.4 × 72, about 595.3 points.
    EXPECT_NEAR(hepsi->pagePointSize(0).width(), 210 / 25.4 * 72, 0.5);
    EXPECT_TRUE(hepsi->getAllText(0).text().contains(QStringLiteral("PERSONEL LİSTESİ")));
    EXPECT_TRUE(hepsi->getAllText(2).text().contains(QStringLiteral("Sayfa 3 / 3")));
    // The range 2–2 prints only the second page, whose footer still counts all three.
    auto ikinci = yazdir(2, 2);
    ASSERT_EQ(ikinci->pageCount(), 1);
    EXPECT_TRUE(ikinci->getAllText(0).text().contains(QStringLiteral("Sayfa 2 / 3")));
}

TEST_F(Onizleme, LooksLikeThePrintedList)
{
    // What the clerk sees first: the whole width of page 1, title, captions, the first workplace.
    f.SayfaGenisligi();
    QApplication::processEvents();
    const QImage ekran = f.grab().toImage();
    const QImage tuval = f.Tuval->grab().toImage();
    // The paper is white inside its grey surround, and text is drawn on it.
    EXPECT_EQ(tuval.pixelColor(TSayfaTuvali::Kenar + 5, TSayfaTuvali::Kenar + 5), QColor(Qt::white));
    EXPECT_NE(tuval.pixelColor(2, 2), QColor(Qt::white));
    // Counts pixels with gray below 100 on every second row and column; more than 1000 means text
    // was drawn, not just blank paper.
    int koyu = 0;
    for (int y = 0; y < tuval.height(); y += 2)
        for (int x = 0; x < tuval.width(); x += 2)
            koyu += qGray(tuval.pixel(x, y)) < 100;
    EXPECT_GT(koyu, 1000);

    const QString klasor = qEnvironmentVariable("VEMO_RAPOR_PNG_KLASORU");
    if (klasor.isEmpty())
        return;
    ekran.save(klasor + QStringLiteral("/onizleme.png"));
    // The page setup dialog is built on the current setup only to take its picture; it is never
    // shown.
    TFormSayfaYapisi yapi(f.SayfaYapisi(), &f);
    yapi.adjustSize();
    yapi.grab().save(klasor + QStringLiteral("/sayfa-yapisi.png"));
    f.DisaAktarMenusu->adjustSize();
    f.DisaAktarMenusu->grab().save(klasor + QStringLiteral("/disa-aktar.png"));
    const QString pdf = klasor + QStringLiteral("/personel.pdf");
    // Written through DisaAktar directly, so no file-name question is asked.
    f.DisaAktar(TDisaBicim::Pdf, pdf);
    f.DisaAktar(TDisaBicim::Xlsx, klasor + QStringLiteral("/personel.xlsx"));
    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    // Point size × 150 / 72 gives the pixel size at 150 dpi.
    const QSizeF boyut = doc.pagePointSize(0) * 150 / 72;
    QImage sayfa(boyut.toSize(), QImage::Format_ARGB32);
    sayfa.fill(Qt::white);
    QPainter p(&sayfa);
    p.drawImage(0, 0, doc.render(0, boyut.toSize())); // Qt PDF renders on a transparent ground
    p.end();
    sayfa.save(klasor + QStringLiteral("/personel-pdf-1.png"));
}

TEST(RaporuOnizle, ADesignErrorIsShownAndNothingPreviewed)
{
    QStringList hatalar;
    // Installs handlers whose second one collects the message texts; the old pair is restored
    // after the call.
    const mesaj::Handlers eski = mesaj::SetHandlers({{}, [&](const QString &m) { hatalar << m; }});
    TRaporTasarimi t = isyerilistesi::tasarim();
    // The list has no such field, so laying out fails: RaporuOnizle shows one error naming the
    // object and the field, and returns false.
    t.MetinAta(QStringLiteral("ADSOY"), QStringLiteral("[OLMAYAN_ALAN]"));
    const TTabloVeriKaynagi personel = isyerilistesi::liste(5);
    EXPECT_FALSE(RaporuOnizle(nullptr, t, {&personel}, nullptr, {{QStringLiteral("Donem"), QStringLiteral("Aralık 2026")}}));
    mesaj::SetHandlers(eski);
    ASSERT_EQ(hatalar.size(), 1);
    EXPECT_TRUE(hatalar[0].startsWith(QStringLiteral("Rapor hazırlanamadı:"))) << hatalar[0].toStdString();
    EXPECT_TRUE(hatalar[0].contains(QStringLiteral("ADSOY"))) << hatalar[0].toStdString();
    EXPECT_TRUE(hatalar[0].contains(QStringLiteral("OLMAYAN_ALAN")));
}

TEST(RaporuOnizle, ShowsTheReportModally)
{
    const TTabloVeriKaynagi liste = ornekrapor::liste();
    const TTabloVeriKaynagi kurum = ornekrapor::kurum();
    const ornekrapor::Fonksiyonlar fonksiyonlar;
    int sayfa = 0;
    // The lambda reads the page count of the modal preview and closes it with Escape, which lets
    // RaporuOnizle return.
    vemotest::acilincaYap([&](QWidget *w) {
        auto *f = qobject_cast<TFormOnizleme *>(w);
        ASSERT_NE(f, nullptr);
        sayfa = int(f->Sayfalar().size());
        QTest::keyClick(f, Qt::Key_Escape);
    });
    // Two sources, the list and the company row, plus the sample functions; the sample lays out to
    // two pages.
    EXPECT_TRUE(RaporuOnizle(nullptr, ornekrapor::tasarim(), {&liste, &kurum}, &fonksiyonlar));
    EXPECT_EQ(sayfa, 2);
}

TEST(RaporuOnizle, IsThePreviewOfTheFormFramework)
{
    // List printing reaches the preview through the framework's hook, set when the screens register.
    const TRaporOnizleyici eski = RaporOnizleyici();
    ReportsEkranlariniKaydet();
    ASSERT_TRUE(bool(RaporOnizleyici()));
    const TTabloVeriKaynagi personel = isyerilistesi::liste(40);
    int sayfa = 0;
    vemotest::acilincaYap([&](QWidget *w) {
        auto *f = qobject_cast<TFormOnizleme *>(w);
        ASSERT_NE(f, nullptr);
        sayfa = int(f->Sayfalar().size());
        // Closing through the toolbar's close action ends the preview so the call below returns.
        QTest::mouseClick(dugme(*f, f->ActionKapat), Qt::LeftButton);
    });
    TRaporTasarimi t = isyerilistesi::tasarim();
    t.MetinAta(QStringLiteral("RaporAltBaslik"), QStringLiteral("İşyerlerine göre")); // no variables from a list
    RaporOnizleyici()(nullptr, t, {&personel});
    // RaporOnizleyici() returns an assignable hook, so this puts the previous one back.
    RaporOnizleyici() = eski;
    EXPECT_EQ(sayfa, 2);
}

#include "onizleme_test.moc"
