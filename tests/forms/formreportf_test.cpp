// The report form base: the kind chooser, the settings text of the criteria, and filter settings
// saved and loaded through the form's menus as a clerk does it.
#include "oturumtest.h"

#include "data/currentuser.h"
#include "forms/checklistbox.h"
#include "forms/dbeditors.h"
#include "forms/formreportf.h"
#include "forms/imagecombobox.h"
#include "reports/rapor.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QPushButton>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace vemotest;

namespace {

// A report form with one criterion of each kind the settings know (and a spin box, whose inner
// line edit must not be written on its own).
class OrnekRaporF : public TFormReportF
{
public:
    OrnekRaporF()
    {
        setObjectName(QStringLiteral("FormOrnekR"));
        QList<TRaporTuru> turler;
        for (int i = 1; i <= 7; ++i)
            turler.append({QStringLiteral("Tür %1").arg(i), 100 + i, i});
        RaporTurleriniTanimla(turler);
        ilk = new TDateEdit(this);
        ilk->setObjectName(QStringLiteral("EditIlkTrh"));
        KriterLayout->addRow(QStringLiteral("Puantaj Tarihi"), ilk);
        donem = new TCheckListBox(this);
        donem->setObjectName(QStringLiteral("EditDonem"));
        donem->Doldur({{QStringLiteral("Tamamı"), QVariant(), -1, false},
                       {QStringLiteral("A"), 1, 1, false},
                       {QStringLiteral("B"), 3, 3, false},
                       {QStringLiteral("C"), 5, 5, false}});
        KriterLayout->addRow(QStringLiteral("Dönemler"), donem);
        kod = new QLineEdit(this);
        kod->setObjectName(QStringLiteral("EditIlkSicilKodu"));
        KriterLayout->addRow(QStringLiteral("Sicil Kodu"), kod);
        adet = new QSpinBox(this);
        adet->setObjectName(QStringLiteral("EditAdet"));
        KriterLayout->addRow(QStringLiteral("Adet"), adet);
        rapor = new TRapor(QStringLiteral("ReportOrnek"), this);
    }
    void Goster() override
    {
        TFormReportF::Goster();
        ++gosterildi;
    }
    TDateEdit *ilk;
    TCheckListBox *donem;
    QLineEdit *kod;
    QSpinBox *adet;
    TRapor *rapor;
    int gosterildi = 0;
};

class FormReportF : public OturumTest
{
protected:
    void SetUp() override
    {
        OturumTest::SetUp();
        if (IsSkipped())
            return;
        form = std::make_unique<OrnekRaporF>();
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override
    {
        form.reset();
        OturumTest::TearDown();
    }
    // Answers the next "Filtre Adı" box by typing the name and pressing Enter, or Esc for none.
    static void filtreAdiYaz(const std::optional<QString> &ad)
    {
        QTimer::singleShot(0, [ad] {
            auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Filtre Adı"));
            auto *e = d->findChild<QLineEdit *>();
            if (!ad) {
                QTest::keyClick(e, Qt::Key_Escape);
                return;
            }
            e->selectAll();
            QTest::keyClicks(e, *ad);
            QTest::keyClick(e, Qt::Key_Return);
        });
    }
    // The entry of a sub-menu as the context menu builds it.
    QAction *menuOgesi(QMenu *menu, const QString &metin)
    {
        form->FiltreMenuleriniKur();
        for (QAction *a : menu->actions())
            if (a->text() == metin)
                return a;
        return nullptr;
    }
    int filtreSayisi() { return dm->ScalarSQL(QStringLiteral("select count(*) from TBL_REGISTRY where TIP = 103")).toInt(); }

    std::unique_ptr<OrnekRaporF> form;
};

TEST_P(FormReportF, KindsLabelAndActions)
{
    EXPECT_EQ(form->LabelRaporTur->text(), QStringLiteral("Rapor Türü (7)"));
    EXPECT_EQ(form->EditRaporTur->count(), 7);
    EXPECT_EQ(form->EditRaporTur->Deger(), 101);
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(form->gosterildi, 1);
    EXPECT_TRUE(form->ButtonGoster->hasFocus()); // the criterion being typed is committed first
    QTest::keyClick(form.get(), Qt::Key_F3);
    EXPECT_FALSE(form->isVisible());
}

// Enter walks the criteria and lands on "Göster", the form's default; Enter presses whichever button
// has the focus.
TEST_P(FormReportF, EnterWalksTheCriteriaToGosterAndPressesTheFocusedButton)
{
    form->EnterAsTab = true;
    form->kod->setFocus();
    QTest::keyClick(form->kod, Qt::Key_Return);
    ASSERT_TRUE(form->adet->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == form->adet);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->ButtonGoster);
    EXPECT_EQ(form->gosterildi, 0);
    QTest::keyClick(form->ButtonGoster, Qt::Key_Return);
    EXPECT_EQ(form->gosterildi, 1);

    // Without Enter as the next-field key, Enter in a criterion shows the report.
    form->EnterAsTab = false;
    form->kod->setFocus();
    QTest::keyClick(form->kod, Qt::Key_Return);
    EXPECT_EQ(form->gosterildi, 2);

    // "Kapat" with the focus: Enter closes, it does not show the report.
    form->EnterAsTab = true;
    form->ButtonKapat->setFocus();
    QTest::keyClick(form->ButtonKapat, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form->gosterildi, 2);
    EXPECT_FALSE(form->isVisible());
}

TEST_P(FormReportF, SettingsTextWrittenAndAppliedByComponentName)
{
    form->EditRaporTur->setCurrentIndex(2);
    form->ilk->SetValue(QDate(2024, 3, 15));
    form->donem->SetCheckedTags({1, 5});
    form->kod->setText(QStringLiteral("10"));
    form->adet->setValue(4);
    form->rapor->Tag = 12;
    EXPECT_EQ(form->AyarMetni(), QStringLiteral("EditRaporTur = 2\r\nEditIlkTrh = 20240315\r\nEditDonem = 1~5\r\n"
                                                "EditIlkSicilKodu = 10\r\nEditAdet = 4\r\nReportOrnek = 12"));

    struct Durum
    {
        const char *satir;
        QDate tarih;     // the date box afterwards
        QList<int> tags; // the ticked periods afterwards
        int tur;         // the report kind afterwards
    };
    const QDate once(2024, 3, 15);
    const Durum durumlar[] = {
        {"EditDonem = 1~x~5", once, {1, 5}, 2},
        {"EditDonem = 3", once, {3}, 2},
        {"EditDonem =", once, {}, 2},
        {"EditIlkTrh = 00000000", QDate(), {1, 5}, 2},
        {"EditIlkTrh = ", QDate(), {1, 5}, 2},
        {"EditIlkTrh = 2024xx31", QDate(2024, 1, 31), {1, 5}, 2},
        {"EditIlkTrh = 20240231", once, {1, 5}, 2}, // not a date: left as it was
        {"EditRaporTur = x", once, {1, 5}, 0},
        {"EditRaporTur = 5", once, {1, 5}, 5},
        {"EditYok = 3", once, {1, 5}, 2},
        {"EditDonem 3", once, {1, 5}, 2},
    };
    for (const Durum &d : durumlar) {
        form->EditRaporTur->setCurrentIndex(2);
        form->ilk->SetValue(once);
        form->donem->SetCheckedTags({1, 5});
        form->AyarMetniUygula(QString::fromLatin1(d.satir));
        EXPECT_EQ(form->ilk->date(), d.tarih) << d.satir;
        EXPECT_EQ(form->donem->CheckedTags(), d.tags) << d.satir;
        EXPECT_EQ(form->EditRaporTur->currentIndex(), d.tur) << d.satir;
    }
    form->AyarMetniUygula(QStringLiteral(" EditIlkSicilKodu =  9 \r\nEditAdet = 7"));
    EXPECT_EQ(form->kod->text(), QStringLiteral("9"));
    EXPECT_EQ(form->adet->value(), 7);
}

TEST_P(FormReportF, FilterSavedUnderACleanedNameOverwrittenAndLoaded)
{
    form->donem->SetCheckedTags({3});
    QTest::keyClicks(form->kod, QStringLiteral("100"));
    filtreAdiYaz(QStringLiteral("Mart & Nisan -- ay OR yil LIKE son"));
    menuOgesi(form->MenuAyarKaydet, QStringLiteral("Yeni Adla Kaydet"))->trigger();
    const QString ad = QStringLiteral("Mart  Nisan - ayyilson");
    EXPECT_EQ(log.bilgi, QStringList{QStringLiteral("Filtreler \"%1\" adıyla kaydedildi.").arg(ad)});
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select KOD from TBL_REGISTRY where TIP = 103")).toString(),
              QStringLiteral("FORMORNEKR~") + ad);
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select PERSONEL_REF from TBL_REGISTRY where TIP = 103")).toInt(), CurrentUser.Ref);

    // The same name again, typed in other letter case: the setting is overwritten, not doubled.
    form->donem->SetCheckedTags({1, 3});
    filtreAdiYaz(QStringLiteral("mart  nisan - ayyilson"));
    menuOgesi(form->MenuAyarKaydet, QStringLiteral("Yeni Adla Kaydet"))->trigger();
    EXPECT_EQ(filtreSayisi(), 1);

    // A cancelled box or a name that cleans to nothing saves nothing and says nothing.
    log.bilgi.clear();
    filtreAdiYaz(std::nullopt);
    menuOgesi(form->MenuAyarKaydet, QStringLiteral("Yeni Adla Kaydet"))->trigger();
    filtreAdiYaz(QStringLiteral("&&"));
    menuOgesi(form->MenuAyarKaydet, QStringLiteral("Yeni Adla Kaydet"))->trigger();
    EXPECT_EQ(filtreSayisi(), 1);
    EXPECT_TRUE(log.bilgi.isEmpty());

    // Another form's settings are not offered here.
    dm->RunSQL(QStringLiteral("insert into TBL_REGISTRY (REF, TIP, KOD, DEGER_STR, SIRA) "
                              "values (900, 103, 'FORMBASKA~Mart', 'EditDonem = 5', 0)"));
    form->FiltreMenuleriniKur();
    ASSERT_EQ(form->MenuAyarYukle->actions().size(), 1);

    form->donem->SetCheckedTags({});
    form->kod->clear();
    menuOgesi(form->MenuAyarYukle, QStringLiteral("mart  nisan - ayyilson"))->trigger();
    EXPECT_EQ(form->donem->CheckedTags(), (QList<int>{1, 3}));
    EXPECT_EQ(form->kod->text(), QStringLiteral("100"));
    EXPECT_EQ(log.bilgi.last(), QStringLiteral("Filtre yüklendi."));
}

TEST_P(FormReportF, LoadMenuDisabledWithoutSettings)
{
    form->FiltreMenuleriniKur();
    EXPECT_FALSE(form->ActionAyarYukle->isEnabled());
    ASSERT_EQ(form->MenuAyarKaydet->actions().size(), 2); // "Yeni Adla Kaydet" and the separator
    EXPECT_TRUE(form->MenuAyarKaydet->actions()[1]->isSeparator());
}

} // namespace

VEMO_DB_SUITE(FormReportF);
