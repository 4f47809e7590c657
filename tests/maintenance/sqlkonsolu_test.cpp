/*
 * Tests the SQL console. Two free functions are checked on tables of inputs: SorguMu, which
 * decides from the first letters whether text is a query to open or a command to execute, and
 * KonsolOzetSutunu, which picks the column for the grid's record count. The SqlFormTest fixture
 * logs in through OturumTest, adds two employees and opens the console as the active window. Its
 * helpers type into the editor, press the form's shortcut keys, edit grid cells and find
 * ready-script entries. The tests cover Turkish error texts, F9 and Ctrl+F9 runs split on GO
 * lines, cell edits written back by REF, the objects menu, the password-guarded Empty All Tables
 * script, printing and the statement time limit.
 */
#include "ekranyardimi.h"
#include "oturumtest.h"

#include "core/verror.h"
#include "data/catalogreader.h"
#include "data/dm.h"
#include "data/komutsuresi.h"
#include "forms/datagrid.h"
#include "forms/ekrankayitlari.h"
#include "forms/gridmodel.h"
#include "maintenance/gobloklari.h"
#include "maintenance/sqlkonsolu.h"
#include "maintenance_ui/formsqlform.h"
#include "maintenance_ui/maintenanceekranlari.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

using namespace vemotest;

namespace {

TEST(SqlKonsolu, QueryOrCommandByTheFirstLetters)
{
    // Leading whitespace or a parenthesis still counts as a query; a leading comment, a WITH and
    // empty text do not.
    const struct
    {
        const char *metin;
        bool sorgu;
    } cases[] = {
        {"( SELECT 1 )", true},
        {"\n\tselect * from T", true},
        {"-- x\nSELECT 1", false},
        {"update T set A = 1", false},
        {"with x as (select 1) select * from x", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SorguMu(QString::fromUtf8(c.metin)), c.sorgu) << c.metin;
}

// A name column wins over a code column, and that over REF: {"REF", "KOD", "ADI"} gives 2 and
// {"REF", "kod"} gives 1, whatever the case. With none of them the first column is used, and with
// no columns the result is -1.
TEST(SqlKonsolu, FooterCountGoesUnderNameCodeKeyOrTheFirstColumn)
{
    using L = QStringList;
    EXPECT_EQ(KonsolOzetSutunu(L{"REF", "KOD", "ADI"}), 2);
    EXPECT_EQ(KonsolOzetSutunu(L{"REF", "kod"}), 1);
    EXPECT_EQ(KonsolOzetSutunu(L{"X", "REF"}), 1);
    EXPECT_EQ(KonsolOzetSutunu(L{"X", "Y"}), 0);
    EXPECT_EQ(KonsolOzetSutunu(L{}), -1);
}

// The console as an administrator uses it: MANAGER logged in, two employees to work on.
class SqlFormTest : public OturumTest
{
protected:
    void SetUp() override
    {
        OturumTest::SetUp();
        if (IsSkipped())
            return;
        // The code fills both %1 places, giving employees '1' and '2' named Işıl1 and Işıl2.
        for (const char *kod : {"1", "2"})
            dm->RunSQL(QStringLiteral("insert into TBL_SICIL (KOD, BORDRO_TURU, ADI, SOYADI, EMEKLI_MI) "
                                      "values ('%1', 1, 'Işıl%1', 'Çağ', 0)")
                           .arg(QLatin1String(kod)));
        MaintenanceEkranlariniKaydet();
        form.reset(qobject_cast<TFormSQLForm *>(ekrankayitlari::Bul(QStringLiteral("ActionSqlPenceresi"))->Olustur(nullptr)));
        ASSERT_TRUE(form);
        form->show();
        // The window must be active, because the tests reach the form's actions through key
        // shortcuts pressed in the editor.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override
    {
        form.reset();
        OturumTest::TearDown();
    }

    void yaz(const QString &metin)
    {
        // The script tab is made current first, since typing goes into MemoSQL and the run results
        // may switch the tab to the log.
        form->PageControl->setCurrentWidget(form->MemoSQL);
        form->MemoSQL->clear();
        form->MemoSQL->setFocus();
        Yaz(form->MemoSQL, metin);
    }
    // A key of the form's actions, pressed in the editor with the window active (a closed dialog
    // leaves no window active offscreen).
    void tus(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QApplication::setActiveWindow(form.get());
        form->MemoSQL->setFocus();
        QTest::keyClick(form->MemoSQL, key, mods);
    }
    void calistir(const QString &metin)
    {
        yaz(metin);
        tus(Qt::Key_F9);
    }
    // Read from the database itself, not from the grid, so it shows what was really written.
    QString ad(const char *kod)
    {
        return dm->ScalarSQL(QStringLiteral("select ADI from TBL_SICIL where KOD = '%1'").arg(QLatin1String(kod))).toString();
    }
    // Double click on a cell of the result, type over it and press Enter.
    void hucreyeYaz(int satir, const QString &alan, const QString &metin)
    {
        // The source row and field are turned into an index of the view, so the right cell is
        // clicked whatever order the view shows.
        TGridModel *m = form->GridSQL->Model();
        const QModelIndex i = m->IndexOfSourceRow(satir, m->ColumnIndex(alan));
        QTreeView *v = form->GridSQL->View();
        const QPoint p = v->visualRect(i).center();
        // A single click selects the cell and the double click opens its editor.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
        // The editor is found as the last visible line edit under the viewport; a hidden one left
        // from an earlier edit is passed over.
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : v->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        ASSERT_TRUE(editor) << alan.toStdString();
        editor->selectAll();
        Yaz(editor, metin);
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter queues the commit, and a refused commit queues its message: two rounds.
        QApplication::processEvents();
        QApplication::processEvents();
        // Editors closed with deleteLater are deleted here, so none of them is around when the
        // next edit looks for its editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList logSatirlari() const { return form->MemoLog->toPlainText().split(QLatin1Char('\n')); }
    // Looks up a ready-script entry by its text; nullptr when no entry has that text.
    QAction *hazir(const QString &baslik)
    {
        for (QAction *a : form->PopupHazirScript->actions())
            if (a->text() == baslik)
                return a;
        return nullptr;
    }

    std::unique_ptr<TFormSQLForm> form;
};

// A failed statement is read in Turkish first, the engine's own text below it.
TEST_P(SqlFormTest, ErrorsShowTheTurkishReadingAboveTheEnginesText)
{
    const struct
    {
        const char *sql;
        const char *turkce; // the first lines, the name as the engine quotes it
        const char *motor;  // a part of the engine's text that follows
    } cases[] = {
        {"select * from TBL_YOK", "Veritabanında \"TBL_YOK\" adlı tablo ya da görünüm yok.", "TBL_YOK"},
        {"selec KOD from TBL_SICIL", "SQL komutunun yazımı hatalı (\"selec\" yakınında).", "syntax error"},
        {"select YOK from TBL_SICIL", "Tabloda \"YOK\" adlı sütun yok.", "YOK"},
        {"insert into TBL_ISYERI (KOD, ADI, SSK_ISVEREN_ORAN) values (NULL, 'Şube', 0)", "\"KOD\" boş bırakılamaz.", "KOD"},
    };
    // The engine's text follows a heading that names the server on PostgreSQL and SQLite
    // otherwise.
    const QString baslik = isPg() ? QStringLiteral("Sunucunun iletisi: ") : QStringLiteral("SQLite'ın iletisi: ");
    for (const auto &c : cases) {
        log.hata.clear();
        calistir(QString::fromUtf8(c.sql));
        ASSERT_EQ(log.hata.size(), 1) << c.sql;
        // The message is split at the first blank line into the Turkish reading and the engine's
        // text. The comparison ignores case because PostgreSQL folds unquoted names to lower case,
        // so the name can come back as tbl_yok.
        const qsizetype ara = log.hata[0].indexOf(QStringLiteral("\n\n"));
        ASSERT_GT(ara, 0) << log.hata[0].toStdString();
        const QStringList parcalar = {log.hata[0].left(ara), log.hata[0].mid(ara + 2)};
        EXPECT_EQ(parcalar[0].compare(QString::fromUtf8(c.turkce), Qt::CaseInsensitive), 0) << parcalar[0].toStdString();
        EXPECT_TRUE(parcalar[1].startsWith(baslik)) << parcalar[1].toStdString();
        EXPECT_TRUE(parcalar[1].contains(QString::fromUtf8(c.motor), Qt::CaseInsensitive)) << parcalar[1].toStdString();
        // The log memo records the same Turkish reading after "HATA OLUŞTU: ".
        EXPECT_TRUE(logSatirlari().contains(QStringLiteral("HATA OLUŞTU: ") + parcalar[0])) << c.sql;
    }
}

TEST_P(SqlFormTest, F9OpensAQueryRunsACommandAndShowsAnError)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("SQL Destek Penceresi"));
    EXPECT_EQ(form->PageControl->tabText(0), QStringLiteral("SQL Script"));
    EXPECT_EQ(form->PageControl->tabText(1), QStringLiteral("Mesajlar"));
    EXPECT_EQ(form->MemoSQL->lineWrapMode(), QPlainTextEdit::NoWrap);

    // The leading newline and space still make it a query, so it opens in the grid. Of REF, KOD,
    // ADI and SOYADI the name column ADI carries the footer count.
    calistir(QStringLiteral("\n select REF, KOD, ADI, SOYADI from TBL_SICIL order by KOD"));
    ASSERT_EQ(form->GridSQL->RowCount(), 2) << log.hata.join(u'|').toStdString();
    EXPECT_EQ(form->GridSQL->CellText(1, QStringLiteral("ADI")), QStringLiteral("Işıl2"));
    EXPECT_EQ(form->GridSQL->FooterText(QStringLiteral("ADI")), QStringLiteral("2 Kayıt"));
    EXPECT_EQ(form->LabelDurum->text(), QStringLiteral("2 kayıt listelendi! "));
    for (const TGridColumn &c : form->GridSQL->Columns())
        EXPECT_LE(c.Width, 100) << c.FieldName.toStdString();
    EXPECT_TRUE(logSatirlari().contains(QStringLiteral("2 kayıt listelendi!")));
    ResimKaydet(*form, QStringLiteral("sql-konsolu.png"));

    // A comment first makes it a command, executed, not opened.
    calistir(QStringLiteral("-- x\nupdate TBL_SICIL set SOYADI = 'Ak'"));
    EXPECT_EQ(form->LabelDurum->text(), QStringLiteral("2 kayıt işlem gördü!"));
    EXPECT_EQ(form->GridSQL->RowCount(), 0);
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select count(*) from TBL_SICIL where SOYADI = 'Ak'")).toInt(), 2);
    EXPECT_TRUE(logSatirlari().contains(QStringLiteral("2 kayıt işlem gördü! ")));

    // One error message and one error line in the log, after the line that shows the statement
    // being run.
    calistir(QStringLiteral("select * from TBL_YOK"));
    ASSERT_EQ(log.hata.size(), 1);
    EXPECT_EQ(logSatirlari().filter(QRegularExpression(QStringLiteral("^HATA OLUŞTU: "))).size(), 1);
    EXPECT_TRUE(logSatirlari().contains(QStringLiteral("\"select * from TBL_YOK\" çalıştırılıyor. ")));

    // Only the selection runs when there is one.
    yaz(QStringLiteral("update TBL_SICIL set ADI = 'Seçili' where KOD = '1'\nupdate TBL_SICIL set ADI = 'Hepsi'"));
    // The selection is only the first line; the second update would otherwise run with it, and
    // employee '2' keeps its name.
    QTextCursor c = form->MemoSQL->textCursor();
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    form->MemoSQL->setTextCursor(c);
    tus(Qt::Key_F9);
    EXPECT_EQ(ad("1"), QStringLiteral("Seçili"));
    EXPECT_EQ(ad("2"), QStringLiteral("Işıl2"));
}

TEST_P(SqlFormTest, CellsEditedInTheResultAreWrittenByKey)
{
    calistir(QStringLiteral("select REF, KOD, ADI, BORDRO_TURU from TBL_SICIL order by KOD"));
    ASSERT_EQ(form->GridSQL->RowCount(), 2);
    // Row 1 is employee '2' by the order on KOD; the change is written to that row through its
    // REF.
    hucreyeYaz(1, QStringLiteral("ADI"), QStringLiteral("Ayşe"));
    EXPECT_TRUE(log.hata.isEmpty()) << log.hata.join(u'|').toStdString();
    EXPECT_EQ(ad("2"), QStringLiteral("Ayşe"));
    EXPECT_EQ(form->GridSQL->CellText(1, QStringLiteral("ADI")), QStringLiteral("Ayşe"));

    // A whole-number column refuses a fraction; nothing is written, the cell keeps its value.
    hucreyeYaz(0, QStringLiteral("BORDRO_TURU"), QStringLiteral("2,5"));
    ASSERT_EQ(log.hata.size(), 1);
    EXPECT_TRUE(log.hata[0].contains(QStringLiteral("tam sayı"))) << log.hata[0].toStdString();
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select BORDRO_TURU from TBL_SICIL where KOD = '1'")).toInt(), 1);
    EXPECT_EQ(form->GridSQL->CellText(0, QStringLiteral("BORDRO_TURU")), QStringLiteral("1"));

    // A result without the key cannot say which row to change.
    calistir(QStringLiteral("select KOD, ADI from TBL_SICIL order by KOD"));
    hucreyeYaz(0, QStringLiteral("ADI"), QStringLiteral("Yeni"));
    ASSERT_EQ(log.hata.size(), 2);
    EXPECT_TRUE(log.hata[1].contains(QStringLiteral("REF"))) << log.hata[1].toStdString();
    EXPECT_EQ(ad("1"), QStringLiteral("Işıl1"));
}

TEST_P(SqlFormTest, ScriptRunsEachGoBatchAndGoesOnAfterAnError)
{
    // Both "go" and "GO" lines split the batches, and the third batch spans two lines and still
    // runs as one statement.
    yaz(QStringLiteral("update TBL_SICIL set ADI = 'A' where KOD = '1'\ngo\nupdate TBL_YOK set X = 1\nGO\n"
                       "update TBL_SICIL\nset ADI = 'B' where KOD = '2'"));
    // Ctrl+F9 runs the whole script. The failing second batch is written to the log instead of
    // being shown as an error message, and the run goes on to the third.
    tus(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(ad("1"), QStringLiteral("A"));
    EXPECT_EQ(ad("2"), QStringLiteral("B"));
    EXPECT_EQ(form->PageControl->currentWidget(), form->MemoLog);
    EXPECT_EQ(form->LabelDurum->text(), QStringLiteral("Tüm komutlar çalıştırıldı. İşlem sona erdi. "));
    EXPECT_TRUE(!form->ProgressLabel() || !form->ProgressLabel()->isVisible()); // the progress text is gone
    const QStringList l = logSatirlari();
    EXPECT_TRUE(l.contains(QStringLiteral("\"update TBL_SICIL set ADI = 'A' where KOD = '1'\" çalıştırıldı. ")));
    EXPECT_EQ(l.filter(QStringLiteral("HATA OLUŞTU: (")).size(), 1);
    EXPECT_EQ(l.filter(QStringLiteral("1 kayıt işlem gördü!")).size(), 2);
    EXPECT_TRUE(log.hata.isEmpty());

    // Without the GO line the two updates are one statement, which the database refuses.
    yaz(QStringLiteral("update TBL_SICIL set ADI = 'C' where KOD = '1'\nupdate TBL_SICIL set ADI = 'D' where KOD = '2'"));
    // Without a GO line the two updates form one batch that the database refuses; the log keeps
    // the earlier lines, so its error count rises to 2.
    tus(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(ad("1"), QStringLiteral("A"));
    EXPECT_EQ(logSatirlari().filter(QStringLiteral("HATA OLUŞTU: (")).size(), 2);
}

TEST_P(SqlFormTest, ObjectsMenuInsertsAtTheCaret)
{
    QMenu *sicil = nullptr;
    for (QAction *a : form->PopupObjects->actions())
        if (a->menu() && a->text() == u"TBL_SICIL")
            sicil = a->menu();
    ASSERT_TRUE(sicil);
    QStringList metinler;
    for (QAction *a : sicil->actions())
        metinler << a->text();
    // Each table's submenu starts with the table name, the table with ".*" and its REF column,
    // followed by the other columns.
    EXPECT_EQ(metinler.mid(0, 3), (QStringList{"TBL_SICIL", "TBL_SICIL.*", "TBL_SICIL.REF"}));
    EXPECT_TRUE(metinler.contains(QStringLiteral("TBL_SICIL.ADI")));

    yaz(QStringLiteral("select  from T"));
    QTextCursor c = form->MemoSQL->textCursor();
    // Position 7 is between the two spaces; inserting "TBL_SICIL.ADI", 13 characters, leaves the
    // caret at 20.
    c.setPosition(7);
    form->MemoSQL->setTextCursor(c);
    // The editor's context menu: the table's submenu, then its column.
    const int tablo = int(form->PopupObjects->actions().indexOf(sicil->menuAction()));
    const int sutun = int(metinler.indexOf(QStringLiteral("TBL_SICIL.ADI")));
    // tablo + 1 Downs reach the table's entry and Right opens its submenu, which becomes the
    // active popup with its first item highlighted, so only sutun Downs are needed there.
    acilincaYap([tablo, sutun](QWidget *menu) {
        for (int i = 0; i <= tablo; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Right);
        QWidget *alt = QApplication::activePopupWidget();
        ASSERT_NE(alt, menu);
        for (int i = 0; i < sutun; ++i)
            QTest::keyClick(alt, Qt::Key_Down);
        QTest::keyClick(alt, Qt::Key_Return);
    });
    QContextMenuEvent sag(QContextMenuEvent::Mouse, QPoint(5, 5), form->MemoSQL->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form->MemoSQL->viewport(), &sag);
    EXPECT_EQ(form->MemoSQL->toPlainText(), QStringLiteral("select TBL_SICIL.ADI from T"));
    EXPECT_EQ(form->MemoSQL->textCursor().position(), 20);
}

TEST_P(SqlFormTest, EmptyAllTablesOnlyForTheDatabasePasswordChildrenFirst)
{
    const QString once = QStringLiteral("select 1");
    yaz(once);
    // The single shot fires once the modal input dialog runs its loop; it checks the dialog's
    // texts, enters the password and accepts.
    auto sifreGir = [](const QString &sifre) {
        QTimer::singleShot(0, [sifre] {
            auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Veritabanı Şifresi Girişi"));
            EXPECT_EQ(d->labelText(), QStringLiteral("Veritabanı (sa) şifresi"));
            d->setTextValue(sifre);
            d->accept();
        });
    };
    // A wrong password gives one error and leaves the editor text as it was.
    sifreGir(dm->ConnectionInfo().Password + QStringLiteral("x"));
    hazir(QStringLiteral("Empty All Tables"))->trigger();
    EXPECT_EQ(log.hata, QStringList{QStringLiteral("Yanlış şifre!")});
    EXPECT_EQ(form->MemoSQL->toPlainText(), once);

    sifreGir(dm->ConnectionInfo().Password);
    hazir(QStringLiteral("Empty All Tables"))->trigger();
    // The script starts with a guard line that is not SQL, comments out the TBL_PERSONEL line, and
    // puts each referring table's DELETE before the table it refers to; self-references are
    // skipped because they cannot be ordered.
    const QStringList satirlar = form->MemoSQL->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(satirlar.first(), QStringLiteral("*********** BURAYI SİLİN *************"));
    EXPECT_TRUE(satirlar.contains(QStringLiteral("-- DELETE FROM TBL_PERSONEL")));
    EXPECT_TRUE(satirlar.contains(QStringLiteral("DELETE FROM TBL_SICIL")));
    for (const schema::ForeignKey &fk : CatalogReader(*dm).foreignKeys())
        if (fk.table != fk.refTable) {
            EXPECT_LT(satirlar.indexOf(QRegularExpression(QStringLiteral("^(-- )?DELETE FROM ") + fk.table + u'$')),
                      satirlar.indexOf(QRegularExpression(QStringLiteral("^(-- )?DELETE FROM ") + fk.refTable + u'$')))
                << fk.name.toStdString();
        }

    // Run as it stands the guard line fails and the rest empties the tables.
    // An employee pointing at a workplace: the employees go first or the workplace cannot.
    dm->RunSQL(QStringLiteral("insert into TBL_ISYERI (KOD, ADI, SSK_ISVEREN_ORAN) values ('1', 'Merkez', 0)"));
    dm->RunSQL(QStringLiteral("update TBL_SICIL set ISYERI_REF = (select max(REF) from TBL_ISYERI)"));
    // The guard line fails as the single error, and the rest empties TBL_SICIL before TBL_ISYERI,
    // which its rows point at, while the users in TBL_PERSONEL stay.
    tus(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select count(*) from TBL_SICIL")).toInt(), 0);
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select count(*) from TBL_ISYERI")).toInt(), 0);
    EXPECT_GT(dm->ScalarSQL(QStringLiteral("select count(*) from TBL_PERSONEL")).toInt(), 0);
    EXPECT_EQ(logSatirlari().filter(QStringLiteral("HATA OLUŞTU: (")).size(), 1) << form->MemoLog->toPlainText().toStdString();
}

TEST_P(SqlFormTest, ReadyScriptsForThisBackend)
{
    // "Hazır Script" on the toolbar, the second entry by keyboard.
    acilincaYap([](QWidget *menu) {
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QWidget *dugme = form->findChild<QToolBar *>()->widgetForAction(form->ActionHazirScript);
    QTest::mouseClick(dugme, Qt::LeftButton);
    EXPECT_EQ(form->PageControl->currentWidget(), form->MemoSQL);
    EXPECT_GT(form->GridSQL->RowCount(), 5) << log.hata.join(u'|').toStdString();
    EXPECT_GE(form->GridSQL->ColumnIndex(QStringLiteral("TableName")), 0);

    // The generated text holds a TBL_APPLOG update followed by a GO line and leaves out TBL_STOK;
    // it runs with no error line.
    hazir(QStringLiteral("Update User Ref"))->trigger();
    const QString ref = form->MemoSQL->toPlainText();
    EXPECT_TRUE(ref.contains(QStringLiteral("update TBL_APPLOG set PERSONEL_REF = 1 where PERSONEL_REF IN (6, 7, 9) \nGO\n")));
    EXPECT_FALSE(ref.contains(QStringLiteral("TBL_STOK")));
    tus(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_TRUE(logSatirlari().filter(QStringLiteral("HATA OLUŞTU")).isEmpty()) << form->MemoLog->toPlainText().toStdString();

    hazir(QStringLiteral("Drop All Foreign Keys and Indexes"))->trigger();
    tus(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_TRUE(logSatirlari().filter(QStringLiteral("HATA OLUŞTU")).isEmpty()) << form->MemoLog->toPlainText().toStdString();
    const CatalogReader katalog(*dm);
    EXPECT_TRUE(katalog.indexes().isEmpty());
    // On PostgreSQL the foreign keys and primary keys go as well; other backends are checked for
    // indexes only.
    if (isPg()) {
        EXPECT_TRUE(katalog.foreignKeys().isEmpty());
        EXPECT_TRUE(katalog.primaryKeys().isEmpty());
    }

    // These three entries are only checked to put some text in the editor; they are not run.
    for (const char *baslik : {"Truncate LDF File", "Backup DB", "Create Backup SP"}) {
        hazir(QLatin1String(baslik))->trigger();
        EXPECT_FALSE(form->MemoSQL->toPlainText().isEmpty()) << baslik;
    }
}

TEST_P(SqlFormTest, PrintOpensOnlyOverRows)
{
    bool acildi = false;
    // The single shot records whether a modal dialog is up when it fires, and rejects it if one
    // is.
    auto kapat = [&acildi] {
        QTimer::singleShot(0, [&acildi] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                acildi = true;
                qobject_cast<QDialog *>(w)->reject();
            }
        });
    };
    calistir(QStringLiteral("select REF, ADI from TBL_SICIL where 1 = 0"));
    kapat();
    tus(Qt::Key_P, Qt::ControlModifier);
    // Nothing opens over an empty result, so the pending single shot runs here, finds no dialog,
    // and cannot fire later during the second part.
    QApplication::processEvents();
    EXPECT_FALSE(acildi);

    calistir(QStringLiteral("select REF, ADI from TBL_SICIL"));
    kapat();
    // Over rows the print dialog opens modally, and the queued single shot runs inside its loop
    // and closes it.
    tus(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(acildi);
}

// A statement that would run for ever is stopped at the limit with a Turkish message, and the limit
// is lifted again afterwards.
TEST_P(SqlFormTest, StatementsStopAtTheTimeLimit)
{
    // A statement that does not end: a 30-second sleep on PostgreSQL, a recursive count with no
    // end condition otherwise.
    const QString uzun = isPg() ? QStringLiteral("select pg_sleep(30)")
                                : QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n) "
                                                 "select count(*) from n");
    QString hata;
    {
        // The one-second limit holds only inside this block; leaving it lifts the limit again,
        // which the statement_timeout check on PostgreSQL confirms.
        TKomutSuresi sure(*dm, 1);
        try {
            dm->OpenSQL(uzun);
        } catch (const VemoError &e) {
            // The engine's message is turned into the Turkish text, which names the 1-second
            // limit.
            hata = sure.HataMetni(e.message());
        }
    }
    EXPECT_TRUE(hata.startsWith(QStringLiteral("Komut 1 saniye içinde bitmediği için kesildi."))) << hata.toStdString();
    if (isPg()) {
        EXPECT_EQ(dm->ScalarSQL(QStringLiteral("show statement_timeout")).toString(), QStringLiteral("0"));
    }
    // The connection still works after the cancelled statement and finds both employees.
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select count(*) from TBL_SICIL")).toInt(), 2);
}

// Instantiates the parameterised console tests; isPg() tells each run which backend it has.
VEMO_DB_SUITE(SqlFormTest);

} // namespace
