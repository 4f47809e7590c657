// Pictures of the main window and the master-data screens filled with a small company's data, for a
// look by eye: scripts/screenshots runs this program. It checks nothing; the screens' tests do.
#include "ekrantest.h"

#include "data/currentparam.h"
#include "data/currentuser.h"
#include "forms/formprintcxgridf.h"
#include "reports_ui/formonizleme.h"
#include "reports_ui/formraportasarimci.h"
#include "forms/datagrid.h"
#include "forms/dbeditors.h"
#include "payroll_ui/formdonemf.h"
#include "payroll_ui/formisyerig.h"
#include "payroll_ui/formdonemg.h"
#include "payroll_ui/formkatsayif.h"
#include "payroll_ui/formkatsayig.h"
#include "payroll_ui/formparamf.h"
#include "payroll_ui/formsicilf.h"
#include "payroll_ui/formsicilg.h"
#include "payroll_ui/genelayargrid.h"
#include "payroll/resmikatsayilar.h"
#include "payroll_ui/formpuantajf.h"
#include "shell/formanamenutav.h"
#include "forms/temalar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>

using namespace vemotest;

namespace {

// Fixture for the pictures. SetUp picks the output folder and skips PostgreSQL runs. sirketKur
// fills the database with one company's parameters, workplaces and staff. shot writes a widget's
// rendering into that folder as a PNG. The single test below drives every screen in one go, so
// each block relies on the data and the global settings that the earlier blocks leave behind.
class EkranGoruntuleri : public EkranTest
{
protected:
    // The folder is VEMO_SHOTS_DIR when that is set, else "ekranlar" relative to the working
    // directory. The skip comes before EkranTest::SetUp, so on PostgreSQL the base setup does not
    // run and no folder is made. mkpath also succeeds when the folder already exists.
    void SetUp() override
    {
        dir = qEnvironmentVariable("VEMO_SHOTS_DIR", QStringLiteral("ekranlar"));
        if (isPg())
            GTEST_SKIP() << "resimler SQLite üzerinde çekilir";
        EkranTest::SetUp();
        QDir().mkpath(dir);
    }
    // Writes dir/name.png. The name carries no extension and, for the main-window pictures,
    // includes the theme name with its non-ASCII letters.
    void shot(QWidget &w, const QString &name)
    {
        QApplication::processEvents(); // pending layouts of pages just turned to
        w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // Turns the empty test database into one company: one update per TBL_PARAM column, three
    // Registry rows, a reload of the parameters, the official coefficients, two workplaces and
    // five staff records on the first workplace. Hepsi calls it before opening any window, so
    // every list and form shows these rows.
    void sirketKur()
    {
        // The column name is pasted into the SQL text and only the value is bound as :V, so f must
        // name an existing TBL_PARAM column. The update has no where clause, so it writes the
        // value into every row of the table.
        const auto set = [this](const char *f, const QVariant &v) {
            dm->RunSQL(QStringLiteral("update TBL_PARAM set %1 = :V").arg(QLatin1String(f)), {{QStringLiteral("V"), v}});
        };
        set("UNVAN", QStringLiteral("Anadolu Tekstil San. ve Tic. A.Ş."));
        set("VERGIDAIRE", QStringLiteral("Uludağ"));
        set("VERGINO", QStringLiteral("0680123456"));
        set("EPOSTA", QStringLiteral("bordro@anadolutekstil.com.tr"));
        set("ILCE", QStringLiteral("Nilüfer"));
        set("SEHIR", QStringLiteral("Bursa"));
        set("ULKE", QStringLiteral("TURKEY"));
        set("IL_KODU", QStringLiteral("16"));
        set("MUH_DB_SERVER", QStringLiteral("muhasebe.local:3306"));
        set("MUH_DB_NAME", QStringLiteral("muhasebe2024"));
        set("MUH_DB_USER", QStringLiteral("bordro"));
        set("MUH_FIS_KAYIT_YERI", 2);
        set("SMS_USER", QStringLiteral("anadolu"));
        set("SMS_ORIGINATOR", QStringLiteral("ANADOLU"));
        // Entries 0 and 1 are null and never read. The loop below runs i from 3 to 11 and reads
        // kazanclar[i - 1], so KZ_ADI3 gets entry 2 ("Fazla Mesai") and KZ_ADI11 gets entry 10,
        // the last one.
        const char *kazanclar[] = {nullptr, nullptr, "Fazla Mesai", "Yemek Yardımı", "Aile Yardımı", "Küçük Çocuk Yardımı",
                                   "Büyük Çocuk Yardımı", "İkramiye", "Yol Yardımı", "Prim", "Huzur Hakkı"};
        // The QByteArray from toLatin1 is a temporary that lives to the end of the full
        // expression, and that expression includes the call to set, so the const char * stays
        // valid while the column name is pasted in.
        for (int i = 3; i <= 11; ++i)
            set(QStringLiteral("KZ_ADI%1").arg(i).toLatin1().constData(), QString::fromUtf8(kazanclar[i - 1]));
        set("KZ_PARAM4", QStringLiteral("100"));
        set("KZ_PARAM9", QStringLiteral("101"));
        set("KZ_HP_KOD3", QStringLiteral("770.01.003"));
        set("MUH_HP_KOD1", QStringLiteral("770.01.001"));
        set("MUH_HP_KOD12", QStringLiteral("335.01.001"));
        set("MUH_HP_KOD6", QStringLiteral("360.01.001"));
        const char *kesintiler[] = {"Avans", "İcra", "Sendika Aidatı", "BES Kesintisi"};
        // Same scheme as the earnings: j runs from 1 to 4, so KS_ADI1 to KS_ADI4 get array entries
        // 0 to 3.
        for (int j = 1; j <= 4; ++j)
            set(QStringLiteral("KS_ADI%1").arg(j).toLatin1().constData(), QString::fromUtf8(kesintiler[j - 1]));
        set("YETKILI1_ADI", QStringLiteral("Elif Şahin"));
        set("YETKILI1_UNVAN", QStringLiteral("Bordro Uzmanı"));
        set("YETKILI2_ADI", QStringLiteral("Murat Öztürk"));
        set("YETKILI2_UNVAN", QStringLiteral("Muhasebe Müdürü"));
        set("YETKILI3_ADI", QStringLiteral("Gülşen Çelik"));
        set("YETKILI3_UNVAN", QStringLiteral("Genel Müdür"));
        // The three Registry rows share TIP 0 and are told apart by KOD, with SIRA 1, 2 and 3 in
        // the order they are added.
        dm->KayitEkle(*dm->Registry, {QStringLiteral("TIP"), QStringLiteral("KOD"), QStringLiteral("SIRA"), QStringLiteral("DEGER_INT")},
                      {0, QStringLiteral("ARAMA_BEKLEME"), 1, 600});
        dm->KayitEkle(*dm->Registry, {QStringLiteral("TIP"), QStringLiteral("KOD"), QStringLiteral("SIRA"), QStringLiteral("DEGER_INT")},
                      {0, QStringLiteral("DIGER_FIS_GORME"), 2, 1});
        dm->KayitEkle(*dm->Registry, {QStringLiteral("TIP"), QStringLiteral("KOD"), QStringLiteral("SIRA"), QStringLiteral("DEGER_INT")},
                      {0, QStringLiteral("TEKLIF_RENK_IPTAL_SATIR"), 3, 0x8080FF});
        // Runs after every TBL_PARAM update and Registry row above, so what it reads includes all
        // of them.
        dm->ParametreYukle();
        ResmiKatsayilariYukle(*dm);
        // One field list serves both workplaces, and each value list follows its order: KOD, ADI,
        // SSK_ISVEREN_ORAN, SSK_NO.
        const QStringList isyeriFields{QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN"),
                                       QStringLiteral("SSK_NO")};
        // The value KayitEkle returns, taken as an int, becomes merkez and is written as
        // ISYERI_REF on every staff record below.
        merkez = dm->KayitEkle(*dm->Isyeri, isyeriFields,
                               {QStringLiteral("01"), QStringLiteral("Merkez Fabrika"), 15.5, QStringLiteral("2.1234.01.01.1234567.016.01-22")})
                     .toInt();
        dm->KayitEkle(*dm->Isyeri, isyeriFields,
                      {QStringLiteral("02"), QStringLiteral("İstanbul Satış Ofisi"), 15.5, QStringLiteral("2.1234.01.01.7654321.034.01-11")});
        // One staff row in plain C strings. An empty tc stands for a missing ID number, and giris
        // is an ISO date text.
        struct Kisi
        {
            const char *adi, *soyadi, *tc;
            int tur;
            double ucret;
            const char *giris;
        };
        const Kisi kisiler[] = {{"Ayşe", "Yıldız", "10000000146", 1, 850.5, "2019-04-01"},
                                {"Mehmet", "Çelik", "", 1, 666.75, "2021-09-13"},
                                {"İbrahim", "Güneş", "", 3, 700, "2024-02-01"},
                                {"Şule", "Doğan", "", 5, 1200, "2022-06-15"},
                                {"Oğuz", "Kılıç", "", 1, 920.25, "2018-01-08"}};
        // KOD is the GetREF value of Sicil written with at least five digits and zero-padded on
        // the left; for example, 1 gives "00001", the code the last block of Hepsi locates. An
        // empty tc (its first char is the terminator) becomes a null QVariant rather than an empty
        // string, and only the first person has an ID. The ISO text is parsed into a QDate and
        // wrapped in a QDateTime with a default QTime. EMEKLI_MI is 0 for all five people.
        for (const Kisi &k : kisiler)
            dm->KayitEkle(*dm->Sicil,
                          {QStringLiteral("KOD"), QStringLiteral("BORDRO_TURU"), QStringLiteral("ADI"), QStringLiteral("SOYADI"),
                           QStringLiteral("TC_KIMLIK"), QStringLiteral("UCRET"), QStringLiteral("ISE_GIRIS_TARIHI"),
                           QStringLiteral("ISYERI_REF"), QStringLiteral("EMEKLI_MI")},
                          {QStringLiteral("%1").arg(dm->GetREF(*dm->Sicil), 5, 10, QLatin1Char('0')), k.tur,
                           QString::fromUtf8(k.adi), QString::fromUtf8(k.soyadi),
                           *k.tc ? QVariant(QString::fromLatin1(k.tc)) : QVariant(), k.ucret,
                           QDateTime(QDate::fromString(QString::fromLatin1(k.giris), Qt::ISODate), QTime()), merkez, 0});
    }
    // Output folder, chosen in SetUp and joined with each picture's name in shot.
    QString dir;
    // Reference of the first workplace, set in sirketKur.
    int merkez = 0;
};

// One test body takes every picture in a fixed order. The blocks share the company data from
// sirketKur and the globals CurrentUser.SonTemaAdi and CurrentParam.SekmeliGosterim, which are set
// back after the blocks that change them.
TEST_P(EkranGoruntuleri, Hepsi)
{
    sirketKur();
    // Two passes, light then dark. The window is built inside the loop, so each pass gets a
    // freshly shown window that applies that pass's theme and is destroyed before the next pass.
    for (const QString &tema : {QStringLiteral("Açık"), QStringLiteral("Koyu")}) {
        CurrentUser.SonTemaAdi = tema; // the main window applies the user's theme when it first shows
        TFormAnaMenuTav w;
        w.resize(1280, 720);
        w.show();
        shot(w, QStringLiteral("anapencere-bos-") + tema);
        // Opens the staff list inside the main window before the second picture of the same pass.
        w.ActionSicilG->trigger();
        shot(w, QStringLiteral("anapencere-sicil-") + tema);
    }
    // The last pass left the dark theme applied through the main window. Clearing the user's theme
    // and applying the light one directly makes every later picture light.
    CurrentUser.SonTemaAdi.clear();
    temalar::Uygula(QStringLiteral("Açık"));
    {
        // Tabbed display: two workplaces open as record tabs beside the list.
        CurrentParam.SekmeliGosterim = true;
        TFormIsyeriG g;
        g.resize(900, 500);
        g.show();
        // For each workplace code, Locate moves the grid to that row and the change action opens
        // the record, as a tab because of the setting above.
        for (const char *kod : {"01", "02"}) {
            g.Grid->Locate(QStringLiteral("KOD"), QString::fromLatin1(kod));
            g.ActionKayitDegistir->trigger();
        }
        QApplication::processEvents(); // the list's first show brings its own page forward
        // Selects the last page of the tab control, after the list's first show has brought the
        // list page forward.
        g.PageControl->setCurrentIndex(g.PageControl->count() - 1);
        shot(g, QStringLiteral("isyeri-sekmeli"));
        // Set back before the next blocks, which open their record forms through modal handlers.
        CurrentParam.SekmeliGosterim = false;
    }
    {
        TFormParamF f;
        // The ASSERT ends the test if the form fails to open, in which case none of the parameter
        // pictures are written.
        ASSERT_TRUE(f.Ac());
        // A made-up logo drawn in memory: a filled 600x300 image with a centred word in 72-pixel
        // bold white text.
        QImage logo(600, 300, QImage::Format_RGB32);
        logo.fill(QColor(20, 70, 140));
        QPainter p(&logo);
        p.setPen(Qt::white);
        QFont font = p.font();
        font.setPixelSize(72);
        font.setBold(true);
        p.setFont(font);
        p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("ANADOLU"));
        // The painter is ended before the image goes to LogoAta, because a QImage must not be used
        // elsewhere while a QPainter is still active on it.
        p.end();
        f.LogoAta(0, logo);
        // Both password editors get text so that those fields are not empty in the pictures.
        f.EditSmsSifre->setText(QStringLiteral("gizli"));
        f.EditMuhSifre->setText(QStringLiteral("gizli"));
        f.show();
        const char *names[] = {"param1-anabilgi", "param2-sms", "param3-muhasebe", "param4-kazanc-kesinti",
                               "param5-ondeger", "param6-yetkililer", "param7-diger"};
        // SayfaSec(i) selects page i and names[i] labels its picture. The bound of 7 matches the
        // seven names.
        for (int i = 0; i < 7; ++i) {
            f.SayfaSec(i);
            shot(f, QString::fromLatin1(names[i]));
        }
    }
    {
        TFormKatsayiG g;
        g.resize(700, 420);
        g.show();
        shot(g, QStringLiteral("katsayi-liste"));
        // The handler is set up before the change action below opens the detail form. It takes the
        // picture, cancels with Vazgec so nothing is written, and returns the form's result.
        modal([&](TFormQueryF &f) {
            shot(f, QStringLiteral("katsayi-ayrinti"));
            f.ActionVazgecExecute();
            return f.result();
        });
        // Row 1 is the second row of the coefficient list.
        g.Grid->SetCurrentRow(1);
        g.ActionKayitDegistir->trigger();
    }
    {
        TFormDonemG g;
        // Each detail form the list creates comes from this factory, which gives it a fixed Bugun,
        // so the dates it shows do not depend on the day the pictures are taken.
        g.FormFClass = [](QWidget *p) {
            auto *f = new TFormDonemF(p);
            f->Bugun = [] { return QDate(2024, 3, 3); };
            return f;
        };
        g.resize(900, 400);
        g.show();
        // First handler: takes a picture of the new period and saves it with Kaydet. It serves the
        // add action triggered after it.
        modal([&](TFormQueryF &f) {
            shot(f, QStringLiteral("donem-ayrinti"));
            f.ActionKaydetExecute();
            return f.result();
        });
        g.ActionKayitEkle->trigger();
        // g.FormF is taken to be the TFormDonemF the factory made. Its Bugun is moved to a later
        // day before the copy action runs.
        static_cast<TFormDonemF *>(g.FormF)->Bugun = [] { return QDate(2024, 4, 2); };
        // Second handler: only saves, for the copy action that follows it.
        modal([&](TFormQueryF &f) {
            f.ActionKaydetExecute();
            return f.result();
        });
        g.ActionKayitKopyala->trigger();
        shot(g, QStringLiteral("donem-liste"));
    }
    {
        TFormSicilG g;
        g.resize(900, 420);
        g.show();
        shot(g, QStringLiteral("sicil-liste"));
        {
            // Print form on the staff list. It is pointed at g and its grid, and
            // cxViewToFastReport builds a report design from the grid's view. The inner block ends
            // before the detail handler below, so the print form, the preview and the designer are
            // all destroyed first.
            TFormPrintcxGridF p(&g);
            p.FQueryG1 = &g;
            p.DBGridDBTableView = g.Grid;
            p.cxViewToFastReport();
            p.show();
            shot(p, QStringLiteral("liste-yazdirma"));
            // kaynak is declared before the preview and the designer, which get only its raw
            // pointer. Objects in a block are destroyed in reverse order, so kaynak outlives both.
            const auto kaynak = IzgaraVeriKaynagi(*g.Grid);
            TFormOnizleme o;
            // A copy of the print form's design whose title object takes the text shown in the
            // print form's title combo.
            TRaporTasarimi t = p.Tasarim();
            t.MetinAta(kIzgaraBaslikNesnesi, p.EditBaslik->currentText());
            o.RaporAta(t, {kaynak.get()});
            o.resize(1000, 720);
            o.show();
            // Called after show and before the picture.
            o.SayfaGenisligi();
            shot(o, QStringLiteral("liste-onizleme"));
            // Ctrl+T of the print form: the designer on the generated list, a column selected.
            TFormRaporTasarimci d(t, QStringLiteral("Kayıt Listesi"), {kaynak.get()});
            d.resize(1280, 800);
            d.show();
            d.Duzenleyici().NesneSec(QStringLiteral("Veri2"), false);
            d.Yenile();
            shot(d, QStringLiteral("rapor-tasarimcisi"));
            d.Sekmeler->setCurrentIndex(1);
            shot(d, QStringLiteral("rapor-tasarimcisi-onizleme"));
            d.Sekmeler->setCurrentIndex(2);
            shot(d, QStringLiteral("rapor-tasarimcisi-xml"));
        }
        // Handler for the staff detail form that the change action at the end of the block opens.
        // The form arrives as TFormQueryF and is cast to TFormSicilF, and each Fields.Editor
        // result is cast to the editor type that field is expected to use. The amount text uses a
        // dot for thousands and a comma for decimals. The five pages are pictured in order, then
        // Vazgec cancels, so none of these entries is saved.
        modal([&](TFormQueryF &rf) {
            auto &f = static_cast<TFormSicilF &>(rf);
            static_cast<TChoiceBox *>(f.Fields.Editor(QStringLiteral("MEDENI_DURUM")))->SetValue(3);
            static_cast<TChoiceBox *>(f.Fields.Editor(QStringLiteral("ES_CALISMA_DURUMU")))->SetValue(1);
            static_cast<TChoiceBox *>(f.Fields.Editor(QStringLiteral("CINSIYET")))->SetValue(QStringLiteral("K"));
            static_cast<QLineEdit *>(f.Fields.Editor(QStringLiteral("GOREV")))->setText(QStringLiteral("Dokuma Operatörü"));
            static_cast<QLineEdit *>(f.Fields.Editor(QStringLiteral("BANKA_IBAN")))->setText(QStringLiteral("TR33 0006 1005 1978 6457 8413 26"));
            static_cast<QLineEdit *>(f.Fields.Editor(QStringLiteral("BANKA_ADI")))->setText(QStringLiteral("Türkiye İş Bankası"));
            static_cast<QLineEdit *>(f.Fields.Editor(QStringLiteral("KZ_SABIT4")))->setText(QStringLiteral("2.500,00"));
            f.ComboIstenCikisNedeni->setEditText(QString());
            const char *names[] = {"sicil-ayrinti1-ana", "sicil-ayrinti2-iletisim", "sicil-ayrinti3-banka",
                                   "sicil-ayrinti4-sabit-kazanc", "sicil-ayrinti5-sabit-kesinti"};
            for (int i = 0; i < 5; ++i) {
                f.Sayfalar->setCurrentIndex(i);
                shot(f, QString::fromLatin1(names[i]));
            }
            f.ActionVazgecExecute();
            return f.result();
        });
        // Locates the staff row with KOD "00001", the zero-padded code from sirketKur, and opens
        // it for the handler above.
        g.Grid->Locate(QStringLiteral("KOD"), QStringLiteral("00001"));
        g.ActionKayitDegistir->trigger();
    }
}

// Instantiates the parameterised fixture. Any instance on which isPg() holds is skipped in SetUp.
VEMO_DB_SUITE(EkranGoruntuleri);

} // namespace
