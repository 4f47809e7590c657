// "Rapor Tasarımları" as the design button of a report form opens it: the original row made on first
// use, choosing, the default and active flags, new rows and copies, and designing a stored row.
#include "ornekrapor.h"
#include "oturumtest.h"
#include "scopedhook.h"

#include "data/currentuser.h"
#include "data/query.h"
#include "forms/datagrid.h"
#include "forms/formqueryf.h"
#include "reports/rapor.h"
#include "reports/rm.h"
#include "reports/tasarimlistesi.h"
#include "reports_ui/formrptdsgnf.h"
#include "reports_ui/formrptdsgng.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

using namespace vemotest;

namespace {

// Every test gets a TRM over the session's dm and a TRapor named ReportOrnek built from
// ornekrapor::tasarim(), and works on the design rows of report 101.
class FormRptDsgn : public OturumTest
{
protected:
    void SetUp() override
    {
        OturumTest::SetUp();
        // When the base setup skips the test, rm and rapor stay empty, so TearDown only resets
        // null pointers.
        if (IsSkipped())
            return;
        rm = std::make_unique<TRM>(*dm);
        // Fixes ProgramZamani to one moment so that anything the manager stamps with it does not
        // follow the clock.
        rm->ProgramZamani = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
        rapor = std::make_unique<TRapor>(QStringLiteral("ReportOrnek"), nullptr, ornekrapor::tasarim());
    }
    void TearDown() override
    {
        // rm was built over *dm, so both objects are released before the base TearDown ends the
        // session.
        rapor.reset();
        rm.reset();
        OturumTest::TearDown();
    }
    // Inserts a design row for report 101 with the given ADI, SIRA and DESIGN (null unless given),
    // with VARSAYILAN, ORIJINAL and KAYIT_DURUM all 0, and returns the new key that KayitEkle
    // gives back as an int.
    int tasarimEkle(const QString &adi, int sira, const QVariant &design = QVariant())
    {
        return dm
            ->KayitEkle(*dm->RptDsgn,
                        {QStringLiteral("RAPOR_ID"), QStringLiteral("ADI"), QStringLiteral("SIRA"), QStringLiteral("DESIGN"),
                         QStringLiteral("VARSAYILAN"), QStringLiteral("ORIJINAL"), QStringLiteral("KAYIT_DURUM")},
                        {101, adi, sira, design, 0, 0, 0})
            .toInt();
    }
    // Reads one column of the TBL_RPTDSGN row with this REF; `alan` is pasted into the SQL text,
    // so callers pass only plain column names.
    QVariant deger(int ref, const char *alan)
    {
        return dm->ScalarSQL(QStringLiteral("select %1 from TBL_RPTDSGN where REF = %2").arg(QLatin1String(alan)).arg(ref));
    }
    // Opens the chooser of report 101 and hands it to `drive`, which returns its result.
    int sec(std::function<int(TFormRptDsgnG &)> drive)
    {
        // While `h` lives, which is until TasarimSec returns, the chooser is not run modally: the
        // hook shows it and lets `drive` act on it, and the value `drive` returns stands as the
        // dialog result.
        ScopedHook h(TFormRptDsgnG::SeciciGosterici(), [&](TFormRptDsgnG &f) {
            f.show();
            return drive(f);
        });
        // The tests show what TasarimSec returns: the chosen row's REF, also stored in rapor->Tag,
        // or 0 when nothing is chosen.
        return TasarimSec(nullptr, 101, *rapor);
    }
    static bool satiraGit(TFormRptDsgnG &f, const QString &adi)
    {
        // Moves the grid's current row to the row whose ADI matches; the tests ignore whether it
        // was found.
        return f.Grid->Locate(QStringLiteral("ADI"), adi);
    }

    std::unique_ptr<TRM> rm;
    std::unique_ptr<TRapor> rapor;
};

// With no stored rows for report 101, opening the chooser makes one row, the original, and that
// row is what gets listed and chosen.
TEST_P(FormRptDsgn, FirstChoiceMakesTheOriginalAndChoosingLoadsTheRow)
{
    QStringList adlar;
    const int secilen = sec([&](TFormRptDsgnG &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Rapor Tasarımları"));
        EXPECT_TRUE(f.ActionKayitSec->isVisible());
        EXPECT_EQ(f.Grid->FooterText(QStringLiteral("ADI")), QStringLiteral("1 Kayıt"));
        adlar << f.Grid->CellText(0, QStringLiteral("ADI"));
        // The size column is the XML size divided by 1024 and truncated, so a 3000-byte design
        // shows 2.
        EXPECT_EQ(f.Grid->CellText(0, QStringLiteral("RAPOR_BUYUKLUGU_KB")).toInt(),
                  int(ornekrapor::tasarim().XmlYaz().size() / 1024));
        f.Grid->setFocus();
        // Return on the grid view chooses the current row; result() is read only after the key has
        // been handled.
        QTest::keyClick(f.Grid->View(), Qt::Key_Return);
        return f.result();
    });
    EXPECT_EQ(adlar, QStringList{QStringLiteral("Orijinal Tasarım (#101)")});
    ASSERT_GT(secilen, 0);
    EXPECT_EQ(rapor->Tag, secilen);
    EXPECT_EQ(deger(secilen, "ORIJINAL").toInt(), 1);

    // Esc: nothing chosen, the report as it was.
    rapor->Tag = 0;
    // Tag is cleared first, so the check after Esc shows that an empty choice leaves the report
    // untouched.
    EXPECT_EQ(sec([](TFormRptDsgnG &f) {
                  QTest::keyClick(&f, Qt::Key_Escape);
                  return f.result();
              }),
              0);
    EXPECT_EQ(rapor->Tag, 0);
}

TEST_P(FormRptDsgn, DefaultAndActiveFlagsToggleFromTheToolBar)
{
    const int a = tasarimEkle(QStringLiteral("Kısa liste"), 10, ornekrapor::fixture("ornek.xml"));
    const int b = tasarimEkle(QStringLiteral("Uzun liste"), 20, ornekrapor::fixture("ornek.xml"));
    sec([&](TFormRptDsgnG &f) {
        EXPECT_TRUE(f.ActionVarsayilanYap->isVisible() && f.ActionVarsayilanYap->isEnabled());
        satiraGit(f, QStringLiteral("Kısa liste"));
        f.ActionVarsayilanYap->trigger();
        satiraGit(f, QStringLiteral("Uzun liste"));
        f.ActionVarsayilanYap->trigger(); // the other row loses its flag
        // After the second trigger only b keeps the flag: one default row at a time.
        EXPECT_EQ(deger(a, "VARSAYILAN").toInt(), 0);
        EXPECT_EQ(deger(b, "VARSAYILAN").toInt(), 1);
        satiraGit(f, QStringLiteral("Uzun liste"));
        f.ActionVarsayilanYap->trigger(); // the default loses it: the built-in design prints again
        EXPECT_EQ(deger(b, "VARSAYILAN").toInt(), 0);

        satiraGit(f, QStringLiteral("Kısa liste"));
        // Each trigger flips KAYIT_DURUM between 0 and 1, and the grid shows 1 as "Kapali".
        f.ActionAktifPasifYap->trigger();
        EXPECT_EQ(deger(a, "KAYIT_DURUM").toInt(), 1);
        EXPECT_EQ(f.Grid->CellText(f.Grid->CurrentRow(), QStringLiteral("KAYIT_DURUM")), QStringLiteral("Kapali"));
        f.ActionAktifPasifYap->trigger();
        EXPECT_EQ(deger(a, "KAYIT_DURUM").toInt(), 0);
        // Every action has already written its change to the table, so rejecting the chooser
        // undoes nothing.
        return int(QDialog::Rejected);
    });
}

TEST_P(FormRptDsgn, NewRowsTakeTheNextTenAndCopiesAreNamedAsCopies)
{
    tasarimEkle(QStringLiteral("Kısa liste"), 30, ornekrapor::fixture("ornek.xml"));
    QStringList basliklar;
    // Catches each edit form that Add and Copy open modally, records its ADI field, checks that it
    // starts in use with the ORIJINAL box locked, and saves it.
    ScopedHook modal(TFormQueryG_V11::ModalGosterici(), [&](TFormQueryF &f) {
        f.show();
        // Assumes that every form shown modally in this test is a TFormRptDsgnF.
        auto &r = static_cast<TFormRptDsgnF &>(f);
        basliklar << f.findChild<QLineEdit *>(QStringLiteral("EditADI"))->text();
        EXPECT_TRUE(r.CheckKullanimda->isChecked());
        EXPECT_FALSE(f.findChild<QCheckBox *>(QStringLiteral("CheckORIJINAL"))->isEnabled());
        return f.ActionKaydetExecute() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    sec([&](TFormRptDsgnG &f) {
        f.ActionKayitEkle->trigger();
        satiraGit(f, QStringLiteral("Kısa liste"));
        f.ActionKayitKopyala->trigger();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(basliklar, (QStringList{QStringLiteral("Yeni 101 Numaralı Rapor Tasarımı"), QStringLiteral("Kısa liste kopyası")}));
    // The only other row has SIRA 30, so the new row gets the next ten, 40, while the copy keeps
    // its source's 30 and all of its DESIGN bytes.
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select SIRA from TBL_RPTDSGN where ADI = 'Yeni 101 Numaralı Rapor Tasarımı'")).toInt(), 40);
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select SIRA from TBL_RPTDSGN where ADI = 'Kısa liste kopyası'")).toInt(), 30);
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select length(DESIGN) from TBL_RPTDSGN where ADI = 'Kısa liste kopyası'")).toInt(),
              ornekrapor::fixture("ornek.xml").size());
    // A report with no rows starts at 10.
    EXPECT_EQ(YeniTasarimSirasi(*dm, 999), 10);
}

TEST_P(FormRptDsgn, DesigningAStoredRowAndTheOriginal)
{
    const int kopya = tasarimEkle(QStringLiteral("Kısa liste"), 10, ornekrapor::fixture("ornek.xml"));
    QStringList tasarlanan;
    // Stands in for the designer: it records the name the chooser gives the design ("<report id> -
    // <ADI>"), sets the first page's left margin to 25 and reports the design as saved.
    ScopedHook tasarimci(TFormRptDsgnG::Tasarimci(), [&](QWidget *, TRapor &r) {
        tasarlanan << r.Tasarim.Adi;
        r.Tasarim.Sayfalar[0].SolKenar = 25;
        return true;
    });
    // Queues a yes for the next question the code asks.
    log.answers = {true};
    sec([&](TFormRptDsgnG &f) {
        satiraGit(f, QStringLiteral("Kısa liste"));
        f.ActionTasarla->trigger();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(tasarlanan, QStringList{QStringLiteral("101 - Kısa liste")});
    EXPECT_EQ(log.soru, QStringList{QStringLiteral("Rapor kaydedilsin mi?")});
    // Parses the stored DESIGN back, which proves the changed margin was written to the row, and
    // stamps the current user.
    const TRaporTasarimi kayitli = TRaporTasarimi::XmldenOku(deger(kopya, "DESIGN").toByteArray());
    EXPECT_EQ(kayitli.Sayfalar[0].SolKenar, 25);
    EXPECT_EQ(deger(kopya, "KAYIT_UPERSONEL_REF").toInt(), CurrentUser.Ref);

    // The original: asked first, designed, never asked to save nor written.
    rm->LoadDefaultDesign(101, *rapor, true);
    // A snapshot of the original's DESIGN, used below to prove that designing the original writes
    // nothing.
    const QByteArray orijinal = dm->ScalarSQL(QStringLiteral("select DESIGN from TBL_RPTDSGN where ORIJINAL = 1")).toByteArray();
    log.soru.clear();
    log.answers = {true};
    sec([&](TFormRptDsgnG &f) {
        satiraGit(f, QStringLiteral("Orijinal Tasarım (#101)"));
        f.ActionTasarla->trigger();
        return int(QDialog::Rejected);
    });
    // Only the warning is asked; the queued yes lets the designer open, and no save question
    // follows.
    ASSERT_EQ(log.soru.size(), 1);
    EXPECT_TRUE(log.soru[0].startsWith(QStringLiteral("Orijinal tasarımı değiştiremezsiniz.")));
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select DESIGN from TBL_RPTDSGN where ORIJINAL = 1")).toByteArray(), orijinal);

    // The row deleted while the designer was open.
    ScopedHook silen(TFormRptDsgnG::Tasarimci(), [&](QWidget *, TRapor &) {
        dm->RunSQL(QStringLiteral("delete from TBL_RPTDSGN where REF = %1").arg(kopya));
        return true;
    });
    log.answers = {true};
    sec([&](TFormRptDsgnG &f) {
        satiraGit(f, QStringLiteral("Kısa liste"));
        f.ActionTasarla->trigger();
        return int(QDialog::Rejected);
    });
    // The save failure goes to the error log and is not thrown out of the chooser.
    EXPECT_EQ(log.hata.last(), QStringLiteral("Kayda konumlanılamadı. Rapor kaydedilemedi!"));
}

} // namespace

VEMO_DB_SUITE(FormRptDsgn);
