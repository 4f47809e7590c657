// The report designer as a clerk uses it: clicks, drags and keys on its real widgets, offscreen.
#include "ekranyardimi.h"
#include "ornekrapor.h"
#include "scopedhook.h"

#include "data/currentparam.h"
#include "forms/mesaj.h"
#include "forms/raporonizleyici.h"
#include "forms/raportasarimcisi.h"
#include "reports/rapor.h"
#include "reports/sayfadokumu.h"
#include "reports_ui/alanlistesi.h"
#include "reports_ui/formraportasarimci.h"
#include "reports_ui/formrptdsgng.h"
#include "reports_ui/ozellikpaneli.h"
#include "reports_ui/raportasarla.h"
#include "reports_ui/reportsekranlari.h"
#include "reports_ui/sayfatuvali.h"
#include "reports_ui/tasarimtuvali.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The pages of a design over the sample's sources, one primitive a line.
QStringList dokum(const TRaporTasarimi &t)
{
    // A fresh engine over the sample's two sources and its functions is built on each call, so a
    // design laid out before and after editing gets the same inputs and only the design can
    // differ. The dump is split into lines so single lines can be compared and filtered.
    const TTabloVeriKaynagi liste = ornekrapor::liste();
    const TTabloVeriKaynagi kurum = ornekrapor::kurum();
    const ornekrapor::Fonksiyonlar f;
    TRaporMotoru m(t);
    m.KaynakEkle(liste);
    m.KaynakEkle(kurum);
    m.FonksiyonlariAta(f);
    return SayfaDokumu(m.Hazirla()).split(u'\n');
}

// The lines of a dump that do not come from the object.
QStringList disinda(const QStringList &satirlar, const QString &nesne)
{
    // Matches the name with its quotes, so lines of an object called, say, "Tutar2" are kept when
    // "Tutar" is filtered out.
    QStringList out;
    for (const QString &s : satirlar)
        if (!s.contains(QStringLiteral("\"%1\"").arg(nesne)))
            out << s;
    return out;
}

// Where the middle of an object is on the canvas.
QPoint ortasi(TFormRaporTasarimci &f, const QString &ad) { return f.Tuval->Nokta(f.Duzenleyici().NesneAlani(ad).center()); }

// Converts a millimetre offset into canvas pixels with the canvas's own scale, rounding each axis
// to the nearest pixel; for example at 4 points per mm, 20 mm gives 80 px.
QPoint mmKadar(TFormRaporTasarimci &f, double dx, double dy)
{
    const double k = f.Tuval->MmBasinaNokta();
    return QPoint(int(std::lround(dx * k)), int(std::lround(dy * k)));
}

// The move to the halfway point gives the canvas motion between press and release, so the gesture
// is handled as a drag and not as a click at the target.
void surukle(TFormRaporTasarimci &f, const QPoint &nereden, const QPoint &nereye)
{
    QTest::mousePress(f.Tuval, Qt::LeftButton, {}, nereden);
    QTest::mouseMove(f.Tuval, (nereden + nereye) / 2);
    QTest::mouseMove(f.Tuval, nereye);
    QTest::mouseRelease(f.Tuval, Qt::LeftButton, {}, nereye);
}

// Looks through every toolbar of the form for the button that shows the action, so a test clicks
// the real widget instead of triggering the action. Returns nullptr when no toolbar shows it.
QToolButton *dugme(TFormRaporTasarimci &f, QAction *a)
{
    for (QToolBar *t : f.findChildren<QToolBar *>())
        if (auto *b = qobject_cast<QToolButton *>(t->widgetForAction(a)))
            return b;
    return nullptr;
}

// Clicks the middle of the tab on the tab bar, so whatever the form does when a tab is left or
// entered runs as it does for a user.
void sekmeyeGec(TFormRaporTasarimci &f, int sekme)
{
    QTest::mouseClick(f.Sekmeler->tabBar(), Qt::LeftButton, {}, f.Sekmeler->tabBar()->tabRect(sekme).center());
}

// Selecting all before typing makes the new text replace the old one, and Return confirms it,
// which is when these panel fields take effect.
void yazVeOnayla(QLineEdit *e, const QString &metin)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, metin);
    QTest::keyClick(e, Qt::Key_Return);
}

// Each test gets the designer opened over the sample design, with both sample sources and the
// sample functions, shown at a fixed size.
class RaporTasarimci : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Error messages go into hatalar instead of dialogs, so a test can count and read them.
        // The handlers in place before are kept and put back in TearDown.
        eskiMesajlar = mesaj::SetHandlers({{}, [this](const QString &m) { hatalar << m; }, {}, {}, {}});
        f.resize(1280, 820);
        f.show();
        // The tests work from on-screen geometry, so the window must be exposed before any event
        // is sent; an ASSERT in SetUp stops the test when it is not.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        // Key clicks sent to the canvas reach it only while it has the focus.
        f.Tuval->setFocus();
    }
    void TearDown() override { mesaj::SetHandlers(eskiMesajlar); }

    // Reads the working copy in the editor, not the design passed in. The pointer is not checked,
    // so the object must exist.
    double x(const QString &ad) { return f.Duzenleyici().Nesne(ad)->X; }
    const TRaporBandi &bant(const QString &ad)
    {
        // Searches only the first page, which is the only page in the sample; an unknown name
        // throws, so a test cannot go on with a missing band.
        for (const TRaporBandi &b : f.Tasarim().Sayfalar.first().Bantlar)
            if (b.Adi == ad)
                return b;
        throw std::runtime_error("bant yok");
    }
    int bantIndeksi(const QString &ad)
    {
        // Gives the band's position on the first page, or -1 when no band has that name; the
        // editor addresses bands by this index.
        const QList<TRaporBandi> &bantlar = f.Tasarim().Sayfalar.first().Bantlar;
        for (int i = 0; i < bantlar.size(); ++i)
            if (bantlar[i].Adi == ad)
                return i;
        return -1;
    }

    // These members are declared before f, so they are built before the form that is given their
    // addresses, and they are destroyed after it.
    TTabloVeriKaynagi liste = ornekrapor::liste();
    TTabloVeriKaynagi kurum = ornekrapor::kurum();
    ornekrapor::Fonksiyonlar fonksiyonlar;
    TFormRaporTasarimci f{ornekrapor::tasarim(), QStringLiteral("Personel Listesi"), {&liste, &kurum}, &fonksiyonlar};
    QStringList hatalar;
    mesaj::Handlers eskiMesajlar;
};

} // namespace

TEST(RaporTasarla, AMovedObjectComesBackAndPrintsMovedTheRestAsBefore)
{
    const ornekrapor::Fonksiyonlar fonksiyonlar;
    const TTabloVeriKaynagi liste = ornekrapor::liste();
    const TTabloVeriKaynagi kurum = ornekrapor::kurum();
    // The report object holds the design that RaporTasarla edits in place; the functions are set
    // on it so the designer can use them.
    TRapor rapor(QStringLiteral("ReportPersonel"), nullptr, ornekrapor::tasarim());
    rapor.Fonksiyonlar = &fonksiyonlar;
    // The layout before editing is kept, to show afterwards that only the moved object prints
    // differently.
    const QStringList once = dokum(rapor.Tasarim);
    QString baslik;
    // The callback is set before RaporTasarla, which opens the designer, and it drives that
    // window; the cast checks that the designer form is the window opened.
    vemotest::acilincaYap([&](QWidget *w) {
        auto *f = qobject_cast<TFormRaporTasarimci *>(w);
        ASSERT_NE(f, nullptr);
        baslik = f->windowTitle();
        QTest::mouseClick(f->Tuval, Qt::LeftButton, {}, ortasi(*f, QStringLiteral("Tutar")));
        ASSERT_EQ(f->Duzenleyici().SeciliNesneler(), QStringList{QStringLiteral("Tutar")});
        // 20 mm to the left with the mouse, then two grid steps back with the keys.
        const QPoint nereden = ortasi(*f, QStringLiteral("Tutar"));
        // Tutar starts at X 155. The drag gives 135, and each Right key then moves one step of 0.5
        // mm, so it ends at 136.
        surukle(*f, nereden, nereden - mmKadar(*f, 20, 0));
        QTest::keyClick(f->Tuval, Qt::Key_Right);
        QTest::keyClick(f->Tuval, Qt::Key_Right);
        // Escape closes the designer here with the changes kept, which is why RaporTasarla returns
        // true and the design carries X 136.
        QTest::keyClick(f->Tuval, Qt::Key_Escape);
    });
    ASSERT_TRUE(RaporTasarla(nullptr, rapor, {&liste, &kurum}));
    EXPECT_EQ(baslik, QStringLiteral("Rapor Tasarımcısı - Testlerin örnek tasarımı"));
    EXPECT_DOUBLE_EQ(rapor.Tasarim.NesneBul(QStringLiteral("Tutar"))->X, 136);
    const QStringList sonra = dokum(rapor.Tasarim);
    EXPECT_EQ(disinda(sonra, QStringLiteral("Tutar")), disinda(once, QStringLiteral("Tutar")));
    EXPECT_NE(sonra, once);
    // Back in the designer and out again with nothing changed: the report is left as it is.
    const QByteArray xml = rapor.Tasarim.XmlYaz();
    vemotest::acilincaYap([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    // With no change, the second session returns false and the design's XML stays byte for byte
    // the same.
    EXPECT_FALSE(RaporTasarla(nullptr, rapor, {&liste, &kurum}));
    EXPECT_EQ(rapor.Tasarim.XmlYaz(), xml);
}

TEST(RaporTasarla, IsTheDesignerOfTheFormFrameworkAndTheDesignList)
{
    vemotest::ScopedHook onizleyici(RaporOnizleyici(), RaporOnizleyici());
    vemotest::ScopedHook tasarimcisi(RaporTasarimcisi(), RaporTasarimcisi());
    vemotest::ScopedHook listeninki(TFormRptDsgnG::Tasarimci(), TFormRptDsgnG::Tasarimci());
    // The registration fills the hooks called below; the casts in the callbacks check that each
    // hook opens this designer.
    ReportsEkranlariniKaydet();
    // List printing hands a design and gets it back changed.
    TRaporTasarimi t = ornekrapor::tasarim();
    vemotest::acilincaYap([](QWidget *w) {
        auto *f = qobject_cast<TFormRaporTasarimci *>(w);
        ASSERT_NE(f, nullptr);
        QTest::mouseClick(f->Tuval, Qt::LeftButton, {}, ortasi(*f, QStringLiteral("Sira")));
        // Shift with the Down key changes the height instead of the position: Sira goes from 5 to
        // 5.5 mm.
        QTest::keyClick(f->Tuval, Qt::Key_Down, Qt::ShiftModifier); // half a millimetre taller
        // Closing with the Kapat button keeps the change, so the hook returns true.
        QTest::mouseClick(dugme(*f, f->ActionKapat), Qt::LeftButton);
    });
    EXPECT_TRUE(RaporTasarimcisi()(nullptr, t, {}));
    EXPECT_DOUBLE_EQ(t.NesneBul(QStringLiteral("Sira"))->Yukseklik, 5.5);
    // The design list's "Tasarla" opens it on the module's working report, titled as the row.
    TRapor genel(QStringLiteral("GenelRapor"), nullptr, ornekrapor::tasarim());
    genel.Tasarim.Aciklama = QStringLiteral("101 - Kısa liste");
    QString baslik;
    vemotest::acilincaYap([&](QWidget *w) {
        baslik = w->windowTitle();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    // Leaving with Escape and no change returns false.
    EXPECT_FALSE(TFormRptDsgnG::Tasarimci()(nullptr, genel));
    EXPECT_EQ(baslik, QStringLiteral("Rapor Tasarımcısı - 101 - Kısa liste"));
}

TEST_F(RaporTasarimci, UndoAndRedoWalkEveryChange)
{
    const QPoint nereden = ortasi(f, QStringLiteral("AdSoyad"));
    // AdSoyad starts at X 12 and the 5 mm drag takes it to 17; the two Left keys of 0.5 mm each
    // then take it to 16.
    surukle(f, nereden, nereden + mmKadar(f, 5, 0));
    EXPECT_DOUBLE_EQ(x(QStringLiteral("AdSoyad")), 17);
    QTest::keyClick(f.Tuval, Qt::Key_Left);
    QTest::keyClick(f.Tuval, Qt::Key_Left);
    EXPECT_DOUBLE_EQ(x(QStringLiteral("AdSoyad")), 16);
    // Both key presses are undone together, back to 17. The second undo takes back the drag, to
    // 12.
    QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier); // the key presses in a row are one step
    EXPECT_DOUBLE_EQ(x(QStringLiteral("AdSoyad")), 17);
    QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(x(QStringLiteral("AdSoyad")), 12);
    // After the last undo nothing is left to undo, and the design counts as unchanged.
    EXPECT_FALSE(f.ActionGeriAl->isEnabled());
    EXPECT_FALSE(f.Duzenleyici().Degisti());
    // Redo puts back the drag, the oldest change undone.
    QTest::keyClick(&f, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(x(QStringLiteral("AdSoyad")), 17);
}

TEST_F(RaporTasarimci, SelectsWithTheMouseAndSizesWithAHandle)
{
    QTest::mouseClick(f.Tuval, Qt::LeftButton, {}, ortasi(f, QStringLiteral("AdSoyad")));
    // Ctrl-click adds to the selection, and the panel's title then gives the count.
    QTest::mouseClick(f.Tuval, Qt::LeftButton, Qt::ControlModifier, ortasi(f, QStringLiteral("Tutar")));
    EXPECT_EQ(f.Duzenleyici().SeciliNesneler(), (QStringList{QStringLiteral("AdSoyad"), QStringLiteral("Tutar")}));
    EXPECT_EQ(f.Ozellikler->Baslik->text(), QStringLiteral("2 nesne seçili"));
    // Shift-click on an object that is already selected takes it out of the selection, leaving
    // only Tutar.
    QTest::mouseClick(f.Tuval, Qt::LeftButton, Qt::ShiftModifier, ortasi(f, QStringLiteral("AdSoyad")));
    EXPECT_EQ(f.Duzenleyici().SeciliNesneler(), QStringList{QStringLiteral("Tutar")});
    // The right handle of the one selected object widens it.
    const QRectF alan = f.Duzenleyici().NesneAlani(QStringLiteral("Tutar"));
    const QPoint tutamac = f.Tuval->Nokta(QPointF(alan.right(), alan.center().y()));
    // The handle on the right edge changes only the width: 35 + 3 = 38 mm, while X stays at 155.
    surukle(f, tutamac, tutamac + mmKadar(f, 3, 0));
    EXPECT_DOUBLE_EQ(f.Duzenleyici().Nesne(QStringLiteral("Tutar"))->Genislik, 38);
    EXPECT_DOUBLE_EQ(x(QStringLiteral("Tutar")), 155);
    // A click on a band's title selects the band, and its properties show.
    QTest::mouseClick(f.Tuval, Qt::LeftButton, {},
                      f.Tuval->Nokta(f.Duzenleyici().BaslikAlani(bantIndeksi(QStringLiteral("Satirlar"))).center()));
    // Selecting a band clears the object selection, and the panel then shows the band's name and
    // its data source.
    EXPECT_TRUE(f.Duzenleyici().SeciliNesneler().isEmpty());
    EXPECT_EQ(f.Ozellikler->BantAdi->text(), QStringLiteral("Satirlar"));
    EXPECT_EQ(f.Ozellikler->VeriKaynagi->currentText(), QStringLiteral("Liste"));
    // The right button selects what its menu (copy, paste, delete) will work on.
    QTest::mousePress(f.Tuval, Qt::RightButton, {}, ortasi(f, QStringLiteral("AdSoyad")));
    QTest::mouseRelease(f.Tuval, Qt::RightButton, {}, ortasi(f, QStringLiteral("AdSoyad")));
    EXPECT_EQ(f.Duzenleyici().SeciliNesneler(), QStringList{QStringLiteral("AdSoyad")});
}

TEST_F(RaporTasarimci, PropertiesTypedApplyAtOnceInMillimetres)
{
    QTest::mouseClick(f.Tuval, Qt::LeftButton, {}, ortasi(f, QStringLiteral("Tutar")));
    // The width field shows millimetres formatted without a unit or needless decimals.
    EXPECT_EQ(f.Ozellikler->Genislik->text(), QStringLiteral("35"));
    const struct
    {
        const char *yazilan;
        double genislik;
    } durumlar[] = {{"15,5", 15.5}, {"15.5", 15.5}, {"20 mm", 20}, {"yirmi", 20}, {"1.234,5", 1234.5}};
    for (const auto &d : durumlar) {
        yazVeOnayla(f.Ozellikler->Genislik, QString::fromUtf8(d.yazilan));
        EXPECT_DOUBLE_EQ(f.Duzenleyici().Nesne(QStringLiteral("Tutar"))->Genislik, d.genislik) << d.yazilan;
        // After each entry the field is written back from the stored value, so "15.5" is shown as
        // the panel formats 15.5 and "yirmi" is replaced by 20.
        EXPECT_EQ(f.Ozellikler->Genislik->text(), TOzellikPaneli::SayiYaz(d.genislik)); // what could not be read goes back
    }
    // A text typed letter by letter is one undo step; a check box another.
    f.Ozellikler->Metin->setFocus();
    f.Ozellikler->Metin->selectAll();
    // The text applies while it is being typed, with no Return, as the next check shows.
    QTest::keyClicks(f.Ozellikler->Metin, QStringLiteral("[TUTAR] TL"));
    EXPECT_EQ(f.Duzenleyici().Nesne(QStringLiteral("Tutar"))->Metin, QStringLiteral("[TUTAR] TL"));
    QTest::mouseClick(f.Ozellikler->Kalin, Qt::LeftButton);
    EXPECT_TRUE(f.Duzenleyici().Nesne(QStringLiteral("Tutar"))->YaziTipi.Kalin);
    // The first undo takes back the bold and the second takes back the whole typed text, because
    // the typing counts as one step.
    f.ActionGeriAl->trigger();
    f.ActionGeriAl->trigger();
    EXPECT_EQ(f.Duzenleyici().Nesne(QStringLiteral("Tutar"))->Metin, QStringLiteral("[TUTAR]"));
    EXPECT_FALSE(f.Duzenleyici().Nesne(QStringLiteral("Tutar"))->YaziTipi.Kalin);
    // Undo also brings the panel's text field back in line with the design.
    EXPECT_EQ(f.Ozellikler->Metin->toPlainText(), QStringLiteral("[TUTAR]"));
}

TEST_F(RaporTasarimci, CopiesPastesAndDeletesObjects)
{
    const int bantNo = bantIndeksi(QStringLiteral("Satirlar"));
    // The band's object count before copying, to check that the paste adds exactly one object and
    // the Delete removes exactly one.
    const qsizetype nesneler = bant(QStringLiteral("Satirlar")).Nesneler.size();
    QTest::mouseClick(f.Tuval, Qt::LeftButton, {}, ortasi(f, QStringLiteral("Tutar")));
    QTest::keyClick(f.Tuval, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(f.Tuval, Qt::Key_V, Qt::ControlModifier);
    // The paste adds the copy at the end of the same band, under a new name, keeping the text and
    // the number format.
    ASSERT_EQ(bant(QStringLiteral("Satirlar")).Nesneler.size(), nesneler + 1);
    const TRaporNesnesi kopya = bant(QStringLiteral("Satirlar")).Nesneler.last();
    EXPECT_NE(kopya.Adi, QStringLiteral("Tutar"));
    EXPECT_EQ(kopya.Metin, QStringLiteral("[TUTAR]"));
    EXPECT_EQ(kopya.Bicim, QStringLiteral(",0.00"));
    // The copy is placed 2 mm to the right of Tutar's 155, and it becomes the only selected
    // object.
    EXPECT_DOUBLE_EQ(kopya.X, 157); // a step aside from the original
    EXPECT_EQ(f.Duzenleyici().SeciliNesneler(), QStringList{kopya.Adi});
    EXPECT_EQ(f.Duzenleyici().NesneninBandi(kopya.Adi), bantNo);
    // Delete works on the selection, so only the copy goes and the original stays.
    QTest::keyClick(f.Tuval, Qt::Key_Delete);
    EXPECT_EQ(bant(QStringLiteral("Satirlar")).Nesneler.size(), nesneler);
    EXPECT_FALSE(f.Duzenleyici().Nesne(kopya.Adi));
}

TEST(RaporTasarimciBos, AddsABandAndAnObjectToAnEmptyDesign)
{
    const TTabloVeriKaynagi liste = ornekrapor::liste();
    // An empty design is opened with only the list source and no functions.
    TFormRaporTasarimci f(TRaporTasarimi(), QStringLiteral("Yeni"), {&liste});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // A new design has one A4 upright page with 10 mm margins.
    const TTasarimSayfasi &sayfa = f.Tasarim().Sayfalar.first();
    EXPECT_EQ(sayfa.Kagit, QStringLiteral("A4"));
    EXPECT_FALSE(sayfa.Yatay);
    EXPECT_DOUBLE_EQ(sayfa.SolKenar, 10);
    // Adding a text needs a band, so the action is off while the page has none.
    EXPECT_FALSE(f.ActionMetinEkle->isEnabled());

    // The new data band takes its source from the one source given.
    f.BantEkleEylemleri[int(TBantTuru::AnaVeri)]->trigger();
    ASSERT_EQ(f.Tasarim().Sayfalar.first().Bantlar.size(), 1);
    EXPECT_EQ(f.Tasarim().Sayfalar.first().Bantlar.first().VeriKaynagi, QStringLiteral("Liste"));
    EXPECT_FALSE(f.BantEkleEylemleri[int(TBantTuru::AnaVeri)]->isEnabled()); // one data band a page
    // A band's height is typed into the panel in millimetres like any other field.
    yazVeOnayla(f.Ozellikler->BantYuksekligi, QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(f.Tasarim().Sayfalar.first().Bantlar.first().Yukseklik, 8);

    // Clicking the tool button arms the text tool; the next click on the canvas places the text.
    QTest::mouseClick(dugme(f, f.ActionMetinEkle), Qt::LeftButton);
    const QRectF govde = f.Duzenleyici().BantAlani(0);
    // The band's area is in millimetres and Nokta converts it to pixels, so the offset is 20.2 mm
    // across and 1.1 mm down. It snaps to 20 and 1 on the grid.
    QTest::mouseClick(f.Tuval, Qt::LeftButton, {}, f.Tuval->Nokta(govde.topLeft() + QPointF(20.2, 1.1)));
    ASSERT_EQ(f.Tasarim().Sayfalar.first().Bantlar.first().Nesneler.size(), 1);
    const TRaporNesnesi n = f.Tasarim().Sayfalar.first().Bantlar.first().Nesneler.first();
    EXPECT_EQ(n.Tur, TNesneTuru::Metin);
    EXPECT_DOUBLE_EQ(n.X, 20); // on the grid
    EXPECT_DOUBLE_EQ(n.Y, 1);
    EXPECT_EQ(n.YaziTipi.Adi, QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(n.YaziTipi.Boyut, 10);
    // The tool is released after one text is placed.
    EXPECT_FALSE(f.ActionMetinEkle->isChecked());
    // Renaming through the panel keeps the object selected under its new name.
    yazVeOnayla(f.Ozellikler->Ad, QStringLiteral("AdSoyad"));
    EXPECT_EQ(f.Duzenleyici().SeciliNesneler(), QStringList{QStringLiteral("AdSoyad")});

    // The preview lays the new design out: one line per row of the list.
    sekmeyeGec(f, 1);
    // The status line gives the page count of the laid-out preview.
    EXPECT_EQ(f.OnizlemeDurumu->text(), QStringLiteral("%1 sayfa").arg(f.OnizlemeSayfalari().size()));
    int metinler = 0;
    for (const TSayfa &s : f.OnizlemeSayfalari())
        metinler += int(s.Ogeler.size());
    // One text in a data band gives one item per row, so the items over all pages add up to the
    // list's row count.
    EXPECT_EQ(metinler, liste.SatirSayisi());
}

TEST_F(RaporTasarimci, ADesignThatWouldNotReadAgainIsSaidBeforeClosing)
{
    // A new group header has no condition yet.
    f.BantEkleEylemleri[int(TBantTuru::GrupBasligi)]->trigger();
    QStringList sorular;
    bool cevap = false;
    // These handlers replace those set in SetUp; TearDown still puts back the ones saved there.
    // The question handler records each question and gives the scripted answer.
    mesaj::SetHandlers({{},
                        [this](const QString &m) { hatalar << m; },
                        [&](const QString &m) {
                            sorular << m;
                            // Answering false keeps the designer open, as the next checks show.
                            return cevap;
                        },
                        {},
                        {}});
    f.ActionKapat->trigger();
    ASSERT_EQ(sorular.size(), 1);
    EXPECT_TRUE(sorular[0].contains(QStringLiteral("grup koşulu boş"))) << sorular[0].toStdString();
    EXPECT_TRUE(f.isVisible());
    yazVeOnayla(f.Ozellikler->Kosul, QStringLiteral("[BORDRO_TURU]"));
    f.ActionKapat->trigger();
    // Once the condition is set the design reads again, so closing asks nothing and the window
    // goes.
    EXPECT_EQ(sorular.size(), 1);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(RaporTasarimci, ThePreviewSaysWhatIsWrongInsteadOfFailing)
{
    sekmeyeGec(f, 1);
    // The sample lays out to two pages, and the preview canvas is given a size.
    EXPECT_EQ(f.OnizlemeSayfalari().size(), 2);
    EXPECT_NE(f.OnizlemeTuvali->width(), 0);
    sekmeyeGec(f, 0);
    QTest::mouseClick(f.Tuval, Qt::LeftButton, {}, ortasi(f, QStringLiteral("Tutar")));
    f.Ozellikler->Metin->setFocus();
    f.Ozellikler->Metin->selectAll();
    // A field the sources do not have makes the layout fail.
    QTest::keyClicks(f.Ozellikler->Metin, QStringLiteral("[OLMAYAN_ALAN]"));
    sekmeyeGec(f, 1);
    // The failure empties the preview and is shown in its status line with the failing name; no
    // error message is raised.
    EXPECT_TRUE(f.OnizlemeSayfalari().isEmpty());
    EXPECT_TRUE(f.OnizlemeDurumu->text().startsWith(QStringLiteral("Rapor hazırlanamadı:")))
        << f.OnizlemeDurumu->text().toStdString();
    EXPECT_TRUE(f.OnizlemeDurumu->text().contains(QStringLiteral("OLMAYAN_ALAN")));
    EXPECT_TRUE(hatalar.isEmpty());
}

TEST_F(RaporTasarimci, TheXmlTabAppliesAValidEditAndRefusesAnInvalidOne)
{
    const struct
    {
        const char *eski;
        const char *yeni;
        bool uygulanir;
        const char *hata;
    } durumlar[] = {
        {"ad=\"Tutar\" x=\"155\"", "ad=\"Tutar\" x=\"100\"", true, nullptr},
        {"ad=\"Tutar\" x=\"100\"", "ad=\"Tutar\" renkli=\"1\" x=\"90\"", false, "bilinmeyen nitelik renkli"},
        {"<Metin ad=\"Tutar\"", "<Metin ad=\"AdSoyad\"", false, "bu adla başka bir nesne var"},
    };
    for (const auto &d : durumlar) {
        hatalar.clear();
        sekmeyeGec(f, 2);
        const QString xml = f.XmlMetni->toPlainText();
        ASSERT_TRUE(xml.contains(QString::fromUtf8(d.eski))) << d.eski;
        // Typed over: the editor's own cursor, so the text counts as edited.
        QTextCursor c(f.XmlMetni->document());
        c.select(QTextCursor::Document);
        // The text is copied because replace works in place and xml is const.
        c.insertText(QString(xml).replace(QString::fromUtf8(d.eski), QString::fromUtf8(d.yeni)));
        // Leaving the XML tab is when the edited text is applied.
        sekmeyeGec(f, 0);
        if (d.uygulanir) {
            EXPECT_EQ(f.Sekmeler->currentIndex(), 0);
            EXPECT_TRUE(hatalar.isEmpty());
            EXPECT_DOUBLE_EQ(x(QStringLiteral("Tutar")), 100);
            continue;
        }
        // The design stays, the text with its error stays before the eyes until let go.
        EXPECT_EQ(f.Sekmeler->currentIndex(), 2) << d.yeni;
        ASSERT_EQ(hatalar.size(), 1);
        EXPECT_TRUE(hatalar[0].contains(QString::fromUtf8(d.hata))) << hatalar[0].toStdString();
        EXPECT_EQ(f.XmlDurumu->text(), hatalar[0]);
        EXPECT_DOUBLE_EQ(x(QStringLiteral("Tutar")), 100);
        // Reloading the text from the design lets the tab be left again.
        QTest::mouseClick(f.findChild<QWidget *>(QStringLiteral("XmlYenidenYukle")), Qt::LeftButton);
        sekmeyeGec(f, 0);
        EXPECT_EQ(f.Sekmeler->currentIndex(), 0);
    }
    // The XML applied is one undo step.
    f.ActionGeriAl->trigger();
    EXPECT_DOUBLE_EQ(x(QStringLiteral("Tutar")), 155);
}

TEST_F(RaporTasarimci, FieldsOfTheSourcesBecomeTextsOfABand)
{
    const struct
    {
        const char *kaynak;
        const char *alan;
        const char *bant;
        const char *metin;
    } durumlar[] = {
        {"Liste", "ADSOY", "Satirlar", "[ADSOY]"},               // the band's own source
        {"Liste", "BORDRO_TURU", "GrupBordro", "[BORDRO_TURU]"}, // a group walks the data band's rows
        {"Kurum", "UNVAN", "Satirlar", "[Kurum.\"UNVAN\"]"},     // another source
        {"Kurum", "UNVAN", "Baslik", "[Kurum.\"UNVAN\"]"},
    };
    for (const auto &d : durumlar) {
        QTreeWidgetItem *oge = f.AlanListesi->AlanOgesi(QString::fromUtf8(d.kaynak), QString::fromUtf8(d.alan));
        ASSERT_NE(oge, nullptr);
        // Dropped onto the band, 30 mm in and 1 mm down.
        std::unique_ptr<QMimeData> veri(f.AlanListesi->model()->mimeData({f.AlanListesi->indexFromItem(oge)}));
        ASSERT_TRUE(veri);
        const int b = bantIndeksi(QString::fromUtf8(d.bant));
        const QPointF nokta = f.Tuval->Nokta(f.Duzenleyici().BantAlani(b).topLeft() + QPointF(30, 1));
        // Enter, then move, then drop, as a real drag does; the move must be accepted, or the
        // canvas would not take the drop.
        QDragEnterEvent giris(nokta.toPoint(), Qt::CopyAction, veri.get(), Qt::LeftButton, {});
        QApplication::sendEvent(f.Tuval, &giris);
        QDragMoveEvent hareket(nokta.toPoint(), Qt::CopyAction, veri.get(), Qt::LeftButton, {});
        QApplication::sendEvent(f.Tuval, &hareket);
        ASSERT_TRUE(hareket.isAccepted());
        QDropEvent birak(nokta, Qt::CopyAction, veri.get(), Qt::LeftButton, {});
        QApplication::sendEvent(f.Tuval, &birak);
        const TRaporNesnesi &yeni = bant(QString::fromUtf8(d.bant)).Nesneler.last();
        EXPECT_EQ(yeni.Metin, QString::fromUtf8(d.metin)) << d.alan;
        // The text is placed where it was dropped: 30 mm in and 1 mm down in the band.
        EXPECT_DOUBLE_EQ(yeni.X, 30);
        EXPECT_DOUBLE_EQ(yeni.Y, 1);
    }
    // Without dragging: the list's action puts the field into the selected band.
    QTest::mouseClick(f.Tuval, Qt::LeftButton, {},
                      f.Tuval->Nokta(f.Duzenleyici().BaslikAlani(bantIndeksi(QStringLiteral("Ozet"))).center()));
    f.AlanListesi->setCurrentItem(f.AlanListesi->AlanOgesi(QStringLiteral("Liste"), QStringLiteral("TUTAR")));
    // The summary band is selected by its title first, and the field is put there in its qualified
    // form.
    f.AlanListesi->ActionBandaEkle->trigger();
    EXPECT_EQ(bant(QStringLiteral("Ozet")).Nesneler.last().Metin, QStringLiteral("[Liste.\"TUTAR\"]"));
    // The designed report still lays out.
    sekmeyeGec(f, 1);
    // The preview lays the edited design out, or its status line tells why it could not.
    EXPECT_FALSE(f.OnizlemeSayfalari().isEmpty()) << f.OnizlemeDurumu->text().toStdString();
}

TEST_F(RaporTasarimci, SavesAndOpensDesignFilesInTheReportFolder)
{
    QTemporaryDir program;
    const QString eskiProgDir = CurrentParam.ProgDir;
    // The program folder is pointed at a temporary folder, so the report folder "Rapor" under it
    // is empty and is removed afterwards.
    CurrentParam.ProgDir = QDir::toNativeSeparators(program.path() + u'/');
    const auto eskiSorucu = TFormRaporTasarimci::DosyaSorucu;
    QStringList sorulan;
    QString cevap;
    // The file dialog is replaced: each suggestion is recorded and the scripted answer is
    // returned.
    TFormRaporTasarimci::DosyaSorucu = [&](QWidget *, bool, const QString &, const QString &oneri) {
        sorulan << oneri;
        return cevap;
    };
    const QString klasor = program.filePath(QStringLiteral("Rapor"));
    cevap = klasor + QStringLiteral("/kopya"); // the extension is added
    f.ActionTasarimKaydet->trigger();
    // Saving suggests the report folder and the design's title with ".xml".
    EXPECT_EQ(sorulan.value(0), klasor + QStringLiteral("/Personel Listesi.xml"));
    ASSERT_TRUE(QFile::exists(cevap + QStringLiteral(".xml")));

    QTest::mouseClick(f.Tuval, Qt::LeftButton, {}, ortasi(f, QStringLiteral("Tutar")));
    QTest::keyClick(f.Tuval, Qt::Key_Delete);
    ASSERT_FALSE(f.Duzenleyici().Nesne(QStringLiteral("Tutar")));
    // Opening is given the full file name, with the extension that saving added.
    cevap += QStringLiteral(".xml");
    f.ActionTasarimAc->trigger();
    // Opening suggests only the folder, and the saved design brings Tutar back.
    EXPECT_EQ(sorulan.value(1), klasor);
    EXPECT_TRUE(f.Duzenleyici().Nesne(QStringLiteral("Tutar")));

    // A file that is no design is said, and the design stays.
    QFile bozuk(klasor + QStringLiteral("/bozuk.xml"));
    ASSERT_TRUE(bozuk.open(QIODevice::WriteOnly));
    bozuk.write("<?xml version=\"1.0\"?><Baska/>");
    bozuk.close();
    cevap = bozuk.fileName();
    f.ActionTasarimAc->trigger();
    ASSERT_EQ(hatalar.size(), 1);
    // A file that is no design is refused with the reader's message, and the open design is kept.
    EXPECT_TRUE(hatalar[0].startsWith(QStringLiteral("Rapor tasarımı okunamadı"))) << hatalar[0].toStdString();
    EXPECT_TRUE(f.Duzenleyici().Nesne(QStringLiteral("Tutar")));

    TFormRaporTasarimci::DosyaSorucu = eskiSorucu;
    CurrentParam.ProgDir = eskiProgDir;
}

TEST_F(RaporTasarimci, LooksLikeThePageItPrints)
{
    QTest::mouseClick(f.Tuval, Qt::LeftButton, {}, ortasi(f, QStringLiteral("Tutar")));
    // Pending paints run before the grab, so the image shows the selection.
    QApplication::processEvents();
    const QImage tuval = f.Tuval->grab().toImage();
    // The paper is white inside its grey surround; the bands' titles and the texts are drawn on it.
    EXPECT_EQ(tuval.pixelColor(TTasarimTuvali::Kenar + 3, TTasarimTuvali::Kenar + 3), QColor(Qt::white));
    EXPECT_NE(tuval.pixelColor(2, 2), QColor(Qt::white));
    int koyu = 0;
    // Every second pixel on both axes is sampled; more than 300 dark samples show that titles and
    // texts are drawn on the paper.
    for (int y = 0; y < tuval.height(); y += 2)
        for (int x = 0; x < tuval.width(); x += 2)
            koyu += qGray(tuval.pixel(x, y)) < 100;
    EXPECT_GT(koyu, 300);
    // Pictures are saved only when the environment variable names a folder; otherwise the test
    // ends here.
    const QString klasor = qEnvironmentVariable("VEMO_RAPOR_PNG_KLASORU");
    if (klasor.isEmpty())
        return;
    f.grab().save(klasor + QStringLiteral("/tasarimci.png"));
    QTest::mouseClick(f.Tuval, Qt::LeftButton, {},
                      f.Tuval->Nokta(f.Duzenleyici().BaslikAlani(bantIndeksi(QStringLiteral("GrupBordro"))).center()));
    QApplication::processEvents(); // the panel's layout for the band
    f.grab().save(klasor + QStringLiteral("/tasarimci-bant.png"));
}
