/*
 * Drives the database structure update screen against a database laid out as an earlier build.
 * SetUp builds that layout with YapiDb, adds a MANAGER user and one employee with a column the
 * current layout lacks, and opens the screen through its registered action. The tests click
 * Compare and then Apply, run selected SQL as batches, load the reference script from a file
 * through a hooked chooser, and work the drop-all tools from the settings box's context menu. The
 * MessageLog member collects every message and supplies the answers to questions, so each test
 * sets its answers before the action that asks.
 */
#include "ekranyardimi.h"
#include "messagelog.h"
#include "scopedhook.h"
#include "yapidb.h"

#include "data/dm.h"
#include "forms/ekrankayitlari.h"
#include "maintenance_ui/formdbguncellef.h"
#include "maintenance_ui/maintenanceekranlari.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTemporaryDir>
#include <QToolButton>

#include "maintenance/yapikontrolu.h"

using namespace vemotest;

namespace {

// The structure check as an administrator uses it on a database of an earlier build.
class FormDBGuncelleF : public DbTest
{
protected:
    // The schema is laid down by YapiDb::Kur in SetUp, in the earlier build's layout, so Compare
    // has real differences to find, such as the LOGIN_PASSWORD length checked later.
    bool withSchema() const override { return false; }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp stops here, so no schema is built and no form is created.
        if (IsSkipped())
            return;
        YapiDb::Kur(*dm, YapiDb::OncekiSurum());
        dm->RunSQL(QStringLiteral("insert into TBL_PERSONEL (TIP, ADI, LOGIN_ID, LOGIN_PASSWORD) values (0, 'Y', 'MANAGER', 'p')"));
        // ESKI_ALAN exists only in the earlier layout; its value 'x' is read again after Apply to
        // show that the column and its data are kept.
        dm->RunSQL(QStringLiteral("insert into TBL_SICIL (KOD, BORDRO_TURU, ADI, SOYADI, EMEKLI_MI, ESKI_ALAN) "
                                  "values ('1', 1, 'Işıl', 'Çağ', 0, 'x')"));
        // The maintenance screens must be registered before ekrankayitlari::Bul can find
        // "ActionDBUpgrade"; qobject_cast yields null if the created screen has another type,
        // which the ASSERT catches.
        MaintenanceEkranlariniKaydet();
        form.reset(qobject_cast<TFormDBGuncelleF *>(ekrankayitlari::Bul(QStringLiteral("ActionDBUpgrade"))->Olustur(nullptr)));
        ASSERT_TRUE(form);
        form->show();
        // The window must be exposed before mouse clicks and mapToGlobal positions on its widgets
        // mean anything.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override
    {
        // The form is destroyed before the base TearDown, while the database it works on is still
        // open.
        form.reset();
        DbTest::TearDown();
    }
    // Looks the button up by object name; null when no button has that name.
    QPushButton *dugme(const char *ad) { return form->findChild<QPushButton *>(QString::fromLatin1(ad)); }
    // A drop-all tool chosen from the settings' context menu by keyboard.
    void aracSec(QAction *arac)
    {
        // The list must follow the order of the actions in the settings' context menu. The first
        // Down only highlights the first entry, so index i takes i + 1 presses: ActionSPSil at
        // index 2 gets three Downs, then Return.
        const QList<QAction *> menu = {form->ActionFKSil, form->ActionIndexSil, form->ActionSPSil,
                                       form->ActionStatSil, form->ActionUDFSil, form->ActionVWSil};
        const int sira = int(menu.indexOf(arac));
        // The key presses are registered before the event is sent, and the handler is given the
        // opened menu as m.
        acilincaYap([sira](QWidget *m) {
            for (int i = 0; i <= sira; ++i)
                QTest::keyClick(m, Qt::Key_Down);
            QTest::keyClick(m, Qt::Key_Return);
        });
        // The same point is given in local and global coordinates, inside GroupAyarlar.
        const QPoint yer(20, 10);
        QContextMenuEvent sag(QContextMenuEvent::Mouse, yer, form->GroupAyarlar->mapToGlobal(yer));
        QApplication::sendEvent(form->GroupAyarlar, &sag);
    }
    // The result memo split into lines, so a tool's heading, count, statements and closing line
    // can be compared one by one.
    QStringList sonucSatirlari() const { return form->MemoResult->toPlainText().split(u'\n'); }
    void resim(const char *ad)
    {
        ResimKaydet(*form, QString::fromLatin1(ad));
    }

    // Declared before form, so C++ destroys it after the form; the lists mesajlar, bilgi, hata and
    // soru gather what was shown, and answer and answers decide the replies to questions.
    MessageLog log;
    std::unique_ptr<TFormDBGuncelleF> form;
};

// Initial state first: the internal script is chosen, so the file name and master host are
// disabled, and Apply stays disabled until a comparison has produced something to apply.
TEST_P(FormDBGuncelleF, CompareShowsTheScriptThenApplyUpgrades)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Veritabanı Yapısı Güncelleme"));
    EXPECT_EQ(form->EditMasterDBName->text(), QStringLiteral("TAV"));
    EXPECT_TRUE(form->rbScriptInternal->isChecked());
    EXPECT_FALSE(form->EditScriptFileName->isEnabled());
    EXPECT_FALSE(form->EditMasterHost->isEnabled());
    EXPECT_EQ(form->EditMasterPassword->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(form->MemoMasterScript->isVisible());
    EXPECT_TRUE(form->MemoMasterScript->toPlainText().contains(QStringLiteral("CREATE TABLE TBL_SICIL")));
    EXPECT_EQ(form->GroupDikkat->title(), QStringLiteral("  *** DİKKAT ***"));
    QPushButton *oku = dugme("ButtonExtract");
    QPushButton *uygula = dugme("ButtonApply");
    ASSERT_TRUE(oku && uygula);
    EXPECT_EQ(oku->text(), QStringLiteral("1. Karşılaştır"));
    EXPECT_EQ(uygula->text(), QStringLiteral("2. Uygula"));
    EXPECT_FALSE(uygula->isEnabled());

    // Compare opens the target, reads it and compares, writing three lines to the log memo and the
    // differences to the result memo.
    QTest::mouseClick(oku, Qt::LeftButton);
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'\n').toStdString();
    EXPECT_EQ(form->MemoLog->toPlainText(), QStringLiteral("Database: Target opened.\n< Okuma tamamlandı. >\n"
                                                           "< Karşılaştırma tamamlandı. >"));
    const QString betik = form->MemoResult->toPlainText();
    // The earlier layout has LOGIN_PASSWORD at length 50; the reference has 200, and the result
    // shows the change with an arrow.
    EXPECT_TRUE(betik.contains(QStringLiteral("TBL_PERSONEL.LOGIN_PASSWORD: uzunluk 50 → 200"))) << betik.toStdString();
    EXPECT_TRUE(uygula->isEnabled());
    resim("yapi_kontrol.png");

    // Shift + double-click on the settings shows the reference script, and again hides it.
    QTest::mouseDClick(form->GroupAyarlar, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 10));
    EXPECT_TRUE(form->MemoMasterScript->isVisible());
    QTest::mouseDClick(form->GroupAyarlar, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 10));
    EXPECT_FALSE(form->MemoMasterScript->isVisible());

    // After Apply the column has the reference length, and KZ_SABIT11 holds '0' for the existing
    // row. The screen reads again, leaving only the comment about ESKI_ALAN, so Apply is disabled
    // once more while the old value 'x' survives.
    QTest::mouseClick(uygula, Qt::LeftButton);
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'\n').toStdString();
    EXPECT_EQ(YapiDb::Uzunluk(*dm, QStringLiteral("TBL_PERSONEL"), QStringLiteral("LOGIN_PASSWORD")), 200);
    // the statements for older data ran after the upgrade
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select KZ_SABIT11 from TBL_SICIL")).toString(), QStringLiteral("0"));
    // read again: only what is kept remains, nothing to apply
    EXPECT_EQ(form->MemoResult->toPlainText(),
              QStringLiteral("-- TBL_SICIL.ESKI_ALAN sütunu ana yapıda yok; değerleriyle korunuyor."));
    EXPECT_FALSE(uygula->isEnabled());
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select ESKI_ALAN from TBL_SICIL")).toString(), QStringLiteral("x"));
}

TEST_P(FormDBGuncelleF, SelectedLinesRunAsBatches)
{
    // With nothing selected the action only asks for a selection; the information text ends in a
    // carriage return.
    form->ActionRunSQL->trigger();
    EXPECT_EQ(log.bilgi, QStringList{QStringLiteral("Bu işlem için çalıştırılacak SQL kodunu seçmelisiniz.\r")});
    log.bilgi.clear();

    // Three batches split on "go" lines: a select, an update of the one employee, and an update of
    // a table that does not exist.
    form->MemoResult->setPlainText(QStringLiteral("select count(*) from TBL_SICIL\ngo\nupdate TBL_SICIL set TEL1 = '1'\n"
                                                  "go\nupdate TBL_YOK set A = 1"));
    form->MemoResult->selectAll();
    form->ActionRunSQL->trigger();
    // Only the update's row count is reported as information; the select does not add one.
    EXPECT_EQ(log.bilgi, QStringList{QStringLiteral("1 kayıt işlem gördü!\r")});
    // The failing third batch gives one error, and the update before it still takes effect, as the
    // TEL1 check shows.
    ASSERT_EQ(log.hata.size(), 1); // the third batch fails, and is said
    const QString logMetni = form->MemoLog->toPlainText();
    EXPECT_TRUE(logMetni.contains(QStringLiteral("\"select count(*) from TBL_SICIL\" çalıştırıyor. "))) << logMetni.toStdString();
    EXPECT_TRUE(logMetni.contains(QStringLiteral("1 kayıt işlem gördü! ")));
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select TEL1 from TBL_SICIL")).toString(), QStringLiteral("1"));
}

TEST_P(FormDBGuncelleF, ScriptFileChosenThroughTheEllipsis)
{
    // The internal script is written to a temporary file, so file mode compares against the same
    // reference as the first test.
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("sema.sql"));
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(TYapiKontrolu::IcBetik(*dm).toUtf8());
    f.close();
    // For the lifetime of secici the chooser hook returns yol, so the ellipsis button fills the
    // field without a dialog.
    ScopedHook secici(TFormDBGuncelleF::DosyaSecici(), [&](QWidget *) { return yol; });

    // Choosing the file option enables the file name field and its button.
    QTest::mouseClick(form->rbScript, Qt::LeftButton);
    ASSERT_TRUE(form->EditScriptFileName->isEnabled());
    QTest::mouseClick(form->ButtonScriptFileName, Qt::LeftButton);
    EXPECT_EQ(form->EditScriptFileName->text(), yol);
    QTest::mouseClick(dugme("ButtonExtract"), Qt::LeftButton);
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'\n').toStdString();
    EXPECT_TRUE(form->MemoResult->toPlainText().contains(QStringLiteral("TBL_SICIL.BANKA_IBAN: uzunluk 26 → 50")));
    EXPECT_TRUE(dugme("ButtonApply")->isEnabled());

    // an unreadable file is said and logged
    form->EditScriptFileName->setText(dir.filePath(QStringLiteral("yok.sql")));
    QTest::mouseClick(dugme("ButtonExtract"), Qt::LeftButton);
    ASSERT_EQ(log.hata.size(), 1);
    EXPECT_TRUE(form->MemoLog->toPlainText().endsWith(QStringLiteral("Hata: ") + log.hata.first()));
    EXPECT_FALSE(dugme("ButtonApply")->isEnabled());
    EXPECT_TRUE(dugme("ButtonExtract")->isEnabled());
}

// The drop-all tools of the settings' context menu ask first, and say what the backend has not.
TEST_P(FormDBGuncelleF, DropToolsAskFirstAndSayWhatTheBackendLacks)
{
    // The captions of all six tools, in menu order.
    const QList<std::pair<QAction *, const char *>> basliklar = {
        {form->ActionFKSil, "Tüm Yabancı Anahtarları Sil"}, {form->ActionIndexSil, "Tüm Indexleri Sil"},
        {form->ActionSPSil, "Tüm Prosedürleri Sil"},        {form->ActionStatSil, "Tüm İstatistikleri Sil"},
        {form->ActionUDFSil, "Tüm UDF'leri Sil"},           {form->ActionVWSil, "Tüm Görünümleri Sil"}};
    for (const auto &[eylem, baslik] : basliklar)
        EXPECT_EQ(eylem->text(), QString::fromUtf8(baslik));

    // "İptal": nothing is done.
    form->MemoResult->setPlainText(QStringLiteral("önceki sonuç"));
    // A false answer stands for "İptal": the view tool asks once, then leaves the result memo and
    // the view untouched.
    log.answer = false;
    aracSec(form->ActionVWSil);
    EXPECT_EQ(log.soru, QStringList{QStringLiteral("Görünümler silinecektir. Devam edilsin mi?")});
    EXPECT_EQ(form->MemoResult->toPlainText(), QStringLiteral("önceki sonuç"));
    EXPECT_TRUE(CatalogReader(*dm).viewExists(QStringLiteral("VW_PUANTAJ")));

    // What the backend has no objects of is said, without a question; otherwise none of them is there.
    log.soru.clear();
    log.answer = true;
    aracSec(form->ActionSPSil);
    // On PostgreSQL the procedure tool asks, finds 0 procedures and ends normally, and the test
    // stops there.
    if (isPg()) {
        EXPECT_EQ(log.soru, QStringList{QStringLiteral("Prosedürler (SP) silinecektir. Devam edilsin mi?")});
        EXPECT_EQ(sonucSatirlari(), (QStringList{QStringLiteral("Prosedürler siliniyor..."),
                                                 QStringLiteral("0 adet prosedür okundu."), QStringLiteral("İşlem sona erdi.")}));
        EXPECT_EQ(log.bilgi, QStringList{QStringLiteral("İşlem sona erdi.")});
        return;
    }
    // Otherwise the expected messages are SQLite's: the procedure, foreign key and function tools
    // each give a notice without asking, in the order they were chosen (procedures at the earlier
    // call, then foreign keys, then functions), and nothing is dropped.
    for (QAction *eylem : {form->ActionFKSil, form->ActionUDFSil})
        aracSec(eylem);
    EXPECT_TRUE(log.soru.isEmpty()) << log.soru.join(u'\n').toStdString();
    ASSERT_EQ(log.bilgi.size(), 3);
    EXPECT_TRUE(log.bilgi[0].startsWith(QStringLiteral("SQLite'ta saklı prosedür yoktur"))) << log.bilgi[0].toStdString();
    EXPECT_TRUE(log.bilgi[1].startsWith(QStringLiteral("SQLite'ta yabancı anahtarlar tablonun tanımının parçasıdır")));
    EXPECT_TRUE(log.bilgi[2].startsWith(QStringLiteral("SQLite veritabanında fonksiyon saklanmaz")));
    EXPECT_EQ(form->MemoResult->toPlainText(), QStringLiteral("önceki sonuç"));
    EXPECT_FALSE(CatalogReader(*dm).foreignKeys().isEmpty());
}

// Each tool writes its heading, the number read and each statement before it runs; an error is
// written and asked about ("Durdur" stops, "Evet" goes on); at the end "İşlem sona erdi.".
TEST_P(FormDBGuncelleF, DropToolsDropEveryObjectOneByOne)
{
    // The same reader is queried after each drop, and the expectations show it sees the catalog as
    // it stands at that moment.
    const CatalogReader katalog(*dm);
    log.answer = true;
    // With log.answer true the confirmation passes; the memo gets the heading, the count read,
    // each DROP before it runs, and the closing line, which is also shown as information.
    aracSec(form->ActionVWSil);
    EXPECT_EQ(sonucSatirlari(), (QStringList{QStringLiteral("Görünümler siliniyor..."), QStringLiteral("1 adet görünüm okundu."),
                                             QStringLiteral("DROP VIEW VW_PUANTAJ"), QStringLiteral("İşlem sona erdi.")}));
    EXPECT_EQ(log.bilgi, QStringList{QStringLiteral("İşlem sona erdi.")});
    EXPECT_FALSE(katalog.viewExists(QStringLiteral("VW_PUANTAJ")));

    // Statistics: what ANALYZE gathered on SQLite, the statistics objects on PostgreSQL.
    dm->RunSQL(isPg() ? QStringLiteral("CREATE STATISTICS ST_SICIL ON KOD, ADI FROM TBL_SICIL") : QStringLiteral("ANALYZE"));
    const QString istatistik = isPg() ? QStringLiteral("select count(*) from pg_statistic_ext")
                                      : QStringLiteral("select count(*) from sqlite_stat1");
    // The count must be above zero so the tool has something to drop; the number read must equal
    // it, and afterwards no statistics remain.
    const int istatistikler = dm->ScalarSQL(istatistik).toInt();
    ASSERT_GT(istatistikler, 0);
    aracSec(form->ActionStatSil);
    EXPECT_EQ(sonucSatirlari().mid(0, 2), (QStringList{QStringLiteral("İstatistikler siliniyor..."),
                                                       QStringLiteral("%1 adet istatistik okundu.").arg(istatistikler)}));
    EXPECT_EQ(sonucSatirlari().last(), QStringLiteral("İşlem sona erdi."));
    EXPECT_EQ(dm->ScalarSQL(istatistik).toInt(), 0);

    // Indexes, the primary keys among them where the backend can drop them.
    const int indeksler = int(katalog.indexes().size());
    log.bilgi.clear();
    // On SQLite the third line is a notice about primary keys; plain indexes all go and the
    // primary keys remain.
    if (!isPg()) {
        aracSec(form->ActionIndexSil);
        const QStringList satirlar = sonucSatirlari();
        EXPECT_EQ(satirlar.mid(0, 2), (QStringList{QStringLiteral("İndeksler siliniyor..."),
                                                   QStringLiteral("%1 adet indeks okundu.").arg(indeksler)}));
        EXPECT_TRUE(satirlar[2].startsWith(QStringLiteral("SQLite'ta birincil anahtarlar"))) << satirlar[2].toStdString();
        EXPECT_TRUE(satirlar.contains(QStringLiteral("DROP INDEX IDX_BELGE__KOD")));
        EXPECT_EQ(satirlar.last(), QStringLiteral("İşlem sona erdi."));
        EXPECT_TRUE(katalog.indexes().isEmpty());
        EXPECT_FALSE(katalog.primaryKeys().isEmpty());
        resim("yapi_indeks_silme.png");
        return;
    }
    // PostgreSQL: a primary key that foreign keys point at cannot go before them. "Durdur" at the first.
    const int birincil = int(dm->ScalarSQL(QStringLiteral("select count(*) from pg_constraint c join pg_namespace n "
                                                           "on n.oid = c.connamespace where c.contype = 'p' and "
                                                           "n.nspname = current_schema()")).toInt());
    log.soru.clear();
    // The first answer confirms the tool; the second answers the first error with false
    // ("Durdur"), so the run stops with no closing line, no information message and indexes left
    // over.
    log.answers = {true, false};
    aracSec(form->ActionIndexSil);
    ASSERT_EQ(log.soru.size(), 2);
    EXPECT_TRUE(log.soru[1].startsWith(QStringLiteral("HATA OLUŞTU: "))) << log.soru[1].toStdString();
    EXPECT_TRUE(log.soru[1].endsWith(QStringLiteral("\n\nDiğer işlemlere devam edilsin mi?"))) << log.soru[1].toStdString();
    EXPECT_EQ(sonucSatirlari()[1], QStringLiteral("%1 adet indeks okundu.").arg(indeksler + birincil));
    const QString soruSonu = QStringLiteral("\n\nDiğer işlemlere devam edilsin mi?");
    // The memo ends with the error question's text minus its closing question; chopped removes the
    // length of that suffix.
    EXPECT_TRUE(form->MemoResult->toPlainText().endsWith(log.soru[1].chopped(soruSonu.size())));
    EXPECT_FALSE(sonucSatirlari().contains(QStringLiteral("İşlem sona erdi.")));
    EXPECT_TRUE(log.bilgi.isEmpty());
    EXPECT_FALSE(katalog.indexes().isEmpty());

    // Going on past every error drops all but those keys; without the foreign keys they go too.
    log.answers.clear();
    aracSec(form->ActionIndexSil);
    EXPECT_EQ(sonucSatirlari().last(), QStringLiteral("İşlem sona erdi."));
    EXPECT_TRUE(katalog.indexes().isEmpty());
    EXPECT_FALSE(katalog.primaryKeys().isEmpty());
    // Once the foreign keys are dropped, nothing refers to the primary keys any more, and a
    // further index run drops them without an error.
    aracSec(form->ActionFKSil);
    EXPECT_TRUE(sonucSatirlari().contains(QStringLiteral("ALTER TABLE TBL_SICIL DROP CONSTRAINT FK_SICIL__ISYERI_REF")))
        << form->MemoResult->toPlainText().toStdString();
    EXPECT_TRUE(katalog.foreignKeys().isEmpty());
    aracSec(form->ActionIndexSil);
    EXPECT_FALSE(sonucSatirlari().join(u'\n').contains(QStringLiteral("HATA OLUŞTU")));
    EXPECT_TRUE(katalog.primaryKeys().isEmpty());
}

// Instantiates the parameterised tests; isPg() tells each run which backend it has.
VEMO_DB_SUITE(FormDBGuncelleF);

} // namespace
