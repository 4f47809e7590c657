/*
 * Tests the workplace register TFormIsyeriG with its record form, after a plain test of the
 * condition composer listesorgusu::Kosul. The fixture fills TBL_ISYERI with rows keyed K01, K02
 * and so on, and reads back the keys the list loaded. The tests drive the list through its default
 * SQL and order, Turkish-aware search, the row limit with find-all, adding and changing with the
 * list positioned on the saved row, and single and multi deletes. The deletes cover confirmation
 * questions, TBL_APPLOG entries and refusals caused by linked employee rows. Permissions, stored
 * grid layouts, picker mode and the incentive-law field are tested too, and the screen's messages
 * and questions are read back from `log`.
 */
#include "ekrantest.h"

#include "data/currentuser.h"
#include "data/yetkikontrol.h"
#include "forms/datagrid.h"
#include "data/listesorgusu.h"
#include "payroll_ui/formisyerif.h"
#include "payroll_ui/formisyerig.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

using namespace vemotest;

namespace {

TEST(ListQuery, ConditionComposition)
{
    struct Case
    {
        const char *baslangic;
        const char *ekSartlar;
        const char *ekKosullar2;
        const char *expected;
    };
    // A bare "(1 = 1)" base gives an empty condition. A connector at either end of the extra
    // conditions goes between the parts as "(1=1) OR KOD = 'A'", while an extra condition with no
    // connector replaces the base. A real base is parenthesised. With ekKosullar2, "and" is
    // upper-cased and the parts are joined as "(ETKIN = 1) AND  (X like 'a') AND KOD = 'A'".
    const Case cases[] = {
        {"(1 = 1)", "", "", ""},
        {"(1 = 1)", "KOD = 'A' OR", "", "(1=1) OR KOD = 'A'"},
        {"(1 = 1)", "OR KOD = 'A'", "", "(1=1) OR KOD = 'A'"},
        {"(1 = 1)", "KOD = 'A'", "", "KOD = 'A'"},
        {"ETKIN = 1", "", "", "(ETKIN = 1)"},
        {"ETKIN = 1", "KOD = 'A' and", "X like 'a'", "(ETKIN = 1) AND  (X like 'a') AND KOD = 'A'"},
    };
    for (const Case &c : cases) {
        listesorgusu::Parcalar p{QString::fromUtf8(c.baslangic), QString::fromUtf8(c.ekSartlar),
                                 QString::fromUtf8(c.ekKosullar2)};
        // Both sides are trimmed before they are compared.
        EXPECT_EQ(listesorgusu::Kosul(p).trimmed(), QString::fromUtf8(c.expected).trimmed()) << c.ekSartlar;
    }
}

class IsyeriRegister : public EkranTest
{
protected:
    void addIsyeri(int n)
    {
        const char *names[] = {"Merkez", "İstanbul Şube", "ISPARTA", "ıslahiye", "Çorum", "O'Neil"};
        for (int i = 1; i <= n; ++i)
            dm->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                          {QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')),
                           QString::fromUtf8(names[(i - 1) % std::size(names)]), 20.5});
    }
    // Returns the KOD column of each loaded row, in query order.
    QStringList shownKeys(TFormIsyeriG &f)
    {
        QStringList r;
        for (int i = 0; i < f.QueryG->RecordCount(); ++i)
            r << f.QueryG->Row(i)[f.QueryG->FieldIndex(QStringLiteral("KOD"))].toString();
        return r;
    }
};

// With no search text the SQL has no WHERE and orders by REF descending, so K03 comes first.
TEST_P(IsyeriRegister, DefaultQueryHasNoWhereAndNewestFirst)
{
    addIsyeri(3);
    TFormIsyeriG f;
    f.show();
    EXPECT_FALSE(f.QueryG->SQL.contains(QStringLiteral("WHERE")));
    EXPECT_TRUE(f.QueryG->SQL.endsWith(QStringLiteral("ORDER BY TBL_ISYERI.REF DESC"))) << f.QueryG->SQL.toStdString();
    EXPECT_EQ(shownKeys(f), QStringList({QStringLiteral("K03"), QStringLiteral("K02"), QStringLiteral("K01")}));
    EXPECT_EQ(f.Grid->RowCount(), 3);
    // A trailing OR in EkSartlar gives the same composition as the composer table above.
    f.EkSartlar = QStringLiteral("TBL_ISYERI.KOD = 'K01' OR");
    f.Bul();
    EXPECT_TRUE(f.QueryG->SQL.contains(QStringLiteral("WHERE (1=1) OR TBL_ISYERI.KOD = 'K01'")));
}

TEST_P(IsyeriRegister, SearchIsTurkishAndSafe)
{
    addIsyeri(6);
    TFormIsyeriG f;
    f.AramaBeklemesi = 0;
    f.show();
    auto search = [&](const QString &text) {
        f.EditArama->setText(text);
        f.Bul();
        QStringList names;
        for (int i = 0; i < f.QueryG->RecordCount(); ++i)
            names << f.QueryG->Row(i)[f.QueryG->FieldIndex(QStringLiteral("ADI"))].toString();
        return names;
    };
    // Search matches the Turkish way: "ISLAH" finds "ıslahiye" and "O'NEİL" finds "O'Neil", so the
    // apostrophe does not break the query.
    EXPECT_EQ(search(QStringLiteral("İSTANBUL")), QStringList({QStringLiteral("İstanbul Şube")}));
    EXPECT_EQ(search(QStringLiteral("ISLAH")), QStringList({QStringLiteral("ıslahiye")}));
    EXPECT_EQ(search(QStringLiteral("O'NEİL")), QStringList({QStringLiteral("O'Neil")}));
    // Text with quotes and semicolons finds no row and logs no message.
    EXPECT_TRUE(search(QStringLiteral("'; DROP TABLE TBL_ISYERI; --")).isEmpty());
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'|').toStdString();
    // Typed text is upper-cased the Turkish way.
    f.EditArama->clear();
    // insert() passes through the validator, so "ıi" becomes "Iİ" (dotless i to I, dotted i to İ).
    f.EditArama->insert(QStringLiteral("ıi")); // as typed: through the validator
    EXPECT_EQ(f.EditArama->text(), QStringLiteral("Iİ"));
}

TEST_P(IsyeriRegister, RowLimitAndFindAll)
{
    addIsyeri(12);
    TFormIsyeriG f;
    // With a limit of 5 out of 12 rows, the five newest are loaded and the notice names the limit
    // and the Shift+Enter shortcut.
    f.DB_MaxRecords = 5;
    f.show();
    EXPECT_EQ(f.QueryG->RecordCount(), 5);
    EXPECT_EQ(shownKeys(f).first(), QStringLiteral("K12")); // the newest rows survive the limit
    EXPECT_TRUE(f.LimitUyari->isVisible());
    EXPECT_EQ(f.LimitUyari->text(), QStringLiteral("İlk 5 kayıt gösteriliyor; tümü için Tümünü Bul (Shift+Enter)"));
    f.ActionBulTamami->trigger();
    EXPECT_EQ(f.QueryG->RecordCount(), 12);
    EXPECT_FALSE(f.LimitUyari->isVisible());
    // Bul(false) goes back to the limited load. Shift+Enter in the search box loads every row, as
    // ActionBulTamami did.
    f.Bul(false);
    EXPECT_EQ(f.QueryG->RecordCount(), 5);
    QTest::keyClick(f.EditArama, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(f.QueryG->RecordCount(), 12);
    EXPECT_FALSE(f.LimitUyari->isVisible());
    // Exactly as many rows as the limit: nothing was left out, so no notice.
    f.DB_MaxRecords = 12;
    QTest::keyClick(f.EditArama, Qt::Key_Return);
    EXPECT_EQ(f.QueryG->RecordCount(), 12);
    EXPECT_FALSE(f.LimitUyari->isVisible());
}

TEST_P(IsyeriRegister, AddChangeAndPositionOnTheSavedRow)
{
    addIsyeri(2);
    TFormIsyeriG f;
    f.show();
    // The rate uses a comma as the decimal separator.
    modal([](TFormQueryF &rf) {
        rf.findChild<QLineEdit *>(QStringLiteral("EditKOD"))->setText(QStringLiteral("YENİ"));
        rf.findChild<QLineEdit *>(QStringLiteral("EditADI"))->setText(QStringLiteral("Yeni Şube"));
        rf.findChild<QLineEdit *>(QStringLiteral("EditSSK_ISVEREN_ORAN"))->setText(QStringLiteral("15,5"));
        rf.ActionKaydetExecute();
        return rf.result();
    });
    f.ActionKayitEkle->trigger();
    // After the add, the list stands on the new row, REF 3 after the two seeded ones.
    EXPECT_EQ(f.CurrentKey(), 3);
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select ADI from TBL_ISYERI where REF = 3")).toString(), QStringLiteral("Yeni Şube"));
    modal([](TFormQueryF &rf) {
        rf.findChild<QLineEdit *>(QStringLiteral("EditADI"))->setText(QStringLiteral("Değişti"));
        rf.ActionKaydetExecute();
        return rf.result();
    });
    f.Grid->Locate(QStringLiteral("REF"), 1);
    f.ActionKayitDegistir->trigger();
    // After the change, the list stands again on the edited row.
    EXPECT_EQ(f.CurrentKey(), 1);
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select ADI from TBL_ISYERI where REF = 1")).toString(), QStringLiteral("Değişti"));
}

TEST_P(IsyeriRegister, DeletingTheLastRowLeavesThePreviousCurrent)
{
    addIsyeri(3);
    TFormIsyeriG f;
    f.show();
    // Rows are newest first, so row 2 holds REF 1.
    f.Grid->SetCurrentRow(2); // K01, the last row
    f.KayitSil();
    ASSERT_EQ(log.soru.size(), 1);
    EXPECT_EQ(log.soru[0], QStringLiteral("Bu kayıt ve ona bağlı tüm bilgiler silinecektir! Onaylıyor musunuz?"));
    EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, QString()), 2);
    // Deleting the last row leaves the row above it, REF 2, as current.
    EXPECT_EQ(f.CurrentKey(), 2);
    EXPECT_EQ(dm->RecordCountBySql(*dm->Applog, QStringLiteral("ACIKLAMA = 'İşyeri Bilgileri - TBL_ISYERI - Kayıt silme'")), 1);
}

// Rows run newest first, so row r holds key 5 - r, and {3, 0, 2} selects keys 2, 5, 3.
TEST_P(IsyeriRegister, ThreeSelectedRowsDeletedInSelectionOrderWithThreeEntries)
{
    addIsyeri(5);
    TFormIsyeriG f;
    f.show();
    // rows are newest first: row 0 = key 5
    f.Grid->SelectRows({3, 0, 2}); // keys 2, 5, 3
    // SelectedRefList keeps the order of selection, not grid order.
    EXPECT_EQ(f.SelectedRefList(), QList<int>({2, 5, 3}));
    f.KayitSil();
    ASSERT_FALSE(log.soru.isEmpty());
    // A multi delete asks with the count of rows.
    EXPECT_EQ(log.soru.last(), QStringLiteral("3 adet kaydı silmek istediğinize emin misiniz?"));
    auto q = dm->OpenSQL(QStringLiteral("select ENT_REF from TBL_APPLOG order by REF"));
    QList<int> deleted;
    // IsEmpty is checked before Eof so that an empty result stops the loop at once.
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
        deleted << q->Value(0).toInt();
    // One log entry per row, in the order the rows were selected.
    EXPECT_EQ(deleted, QList<int>({2, 5, 3}));
    EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, QString()), 2);
}

TEST_P(IsyeriRegister, EmptyListAndRefusedDelete)
{
    TFormIsyeriG f;
    f.show();
    // On an empty list the delete only shows "Hiç kayıt yok!".
    f.KayitSil();
    EXPECT_EQ(log.mesajlar, QStringList({QStringLiteral("Hiç kayıt yok!")}));
    // A workplace used by an employee cannot go.
    addIsyeri(1);
    // An employee linked to workplace 1 makes the database refuse the delete.
    dm->KayitEkle(*dm->Sicil, {QStringLiteral("KOD"), QStringLiteral("BORDRO_TURU"), QStringLiteral("ADI"),
                               QStringLiteral("SOYADI"), QStringLiteral("ISYERI_REF")},
                  {QStringLiteral("1"), 1, QStringLiteral("A"), QStringLiteral("B"), 1});
    f.Bul();
    f.KayitSil();
    EXPECT_TRUE(log.mesajlar.last().startsWith(QStringLiteral("Kayıt silinemedi!\n\nBu kayıt veya bu kayıtla bağlantılı")));
    EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, QString()), 1);
    // The entry was committed before the delete and stays after the refusal.
    EXPECT_EQ(dm->RecordCountBySql(*dm->Applog, QString()), 1);
}

// Workplaces 2 and 4 have employees. Of the selected keys 4, 3 and 2, only key 3 can be deleted.
TEST_P(IsyeriRegister, RefusedRowsOfAMultiDeleteAreToldOnceWithCounts)
{
    addIsyeri(4);
    for (int isyeri : {2, 4})
        dm->KayitEkle(*dm->Sicil, {QStringLiteral("KOD"), QStringLiteral("BORDRO_TURU"), QStringLiteral("ADI"),
                                   QStringLiteral("SOYADI"), QStringLiteral("ISYERI_REF")},
                      {QString::number(isyeri), 1, QStringLiteral("A"), QStringLiteral("B"), isyeri});
    TFormIsyeriG f;
    f.show();
    f.Grid->SelectRows({0, 1, 2}); // keys 4, 3, 2
    f.KayitSil();
    ASSERT_EQ(log.mesajlar.size(), 1);
    const QString &ozet = log.mesajlar[0];
    // A single summary message gives the counts and one line per refused key. The deleted key 3
    // has no line.
    EXPECT_TRUE(ozet.startsWith(QStringLiteral("3 kayıttan 1 tanesi silindi, 2 tanesi silinemedi!\n\nBu kayıt veya")))
        << ozet.toStdString();
    EXPECT_TRUE(ozet.contains(QStringLiteral("\nKayıt 4: "))) << ozet.toStdString();
    EXPECT_TRUE(ozet.contains(QStringLiteral("\nKayıt 2: "))) << ozet.toStdString();
    EXPECT_FALSE(ozet.contains(QStringLiteral("Kayıt 3: ")));
    EXPECT_EQ(shownKeys(f), QStringList({QStringLiteral("K04"), QStringLiteral("K02"), QStringLiteral("K01")}));
}

TEST_P(IsyeriRegister, ViewOnlyUserSeesGoster)
{
    addIsyeri(1);
    // A normal user is given YETKI_DURUM_INT -1 on ActionKayitDegistir. The action then reads
    // "Göster", stays enabled, and opens a form whose save action is disabled.
    CurrentUser.UserType = TCurrentUser::NormalKullanici;
    dm->KayitEkle(*dm->Yetki,
                  {QStringLiteral("TIP"), QStringLiteral("PERSONEL_REF"), QStringLiteral("FORM_ADI"),
                   QStringLiteral("YETKI_ADI"), QStringLiteral("YETKI_DURUM_INT")},
                  {1, CurrentUser.Ref, QStringLiteral("TFormIsyeriG"), QStringLiteral("ActionKayitDegistir"), -1});
    TFormIsyeriG f;
    EXPECT_EQ(f.ActionKayitDegistir->text(), QStringLiteral("Göster"));
    EXPECT_TRUE(f.ActionKayitDegistir->isEnabled());
    f.show();
    bool readOnly = false;
    modal([&](TFormQueryF &rf) {
        readOnly = !rf.ActionKaydet->isEnabled();
        rf.ActionVazgecExecute();
        // The callback closes the form with Vazgec and reports Rejected.
        return int(QDialog::Rejected);
    });
    f.ActionKayitDegistir->trigger();
    EXPECT_TRUE(readOnly);
}

TEST_P(IsyeriRegister, LayoutResetBringsTheDesignColumnsBack)
{
    addIsyeri(2);
    {
        TFormIsyeriG f;
        f.show();
        f.Grid->SetColumnVisible(QStringLiteral("SSK_NO"), false);
    } // the user's layout is stored on close
    TFormIsyeriG g;
    g.show();
    // The second screen restores the hidden SSK_NO column from the stored layout.
    EXPECT_FALSE(g.Grid->Columns()[g.Grid->ColumnIndex(QStringLiteral("SSK_NO"))].Visible);
    // The forced restore brings back the design columns, SSK_NO visible again.
    g.Grid->ActionRestoreGridForce()->trigger();
    EXPECT_TRUE(g.Grid->Columns()[g.Grid->ColumnIndex(QStringLiteral("SSK_NO"))].Visible);
}

TEST_P(IsyeriRegister, PickerReturnsTheChosenRow)
{
    addIsyeri(3);
    TFormIsyeriG f;
    // The select action is made visible to use the list as a picker. KayitSec accepts the dialog
    // and leaves the query on the chosen row.
    f.ActionKayitSec->setVisible(true);
    f.show();
    f.Grid->Locate(QStringLiteral("KOD"), QStringLiteral("K02"));
    f.KayitSec();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.QueryG->AsString(QStringLiteral("KOD")), QStringLiteral("K02"));
}

// The incentive law of the SGK declaration: 00000 for a new workplace, a shorter number typed is
// stored padded, letters are not taken.
TEST_P(IsyeriRegister, IncentiveLawNumber)
{
    TFormIsyeriG f;
    f.show();
    modal([](TFormQueryF &rf) {
        auto *kanun = rf.findChild<QLineEdit *>(QStringLiteral("EditKANUN_NO"));
        // A new workplace proposes "00000".
        EXPECT_EQ(kanun->text(), QStringLiteral("00000"));
        rf.findChild<QLineEdit *>(QStringLiteral("EditKOD"))->setText(QStringLiteral("M"));
        rf.findChild<QLineEdit *>(QStringLiteral("EditADI"))->setText(QStringLiteral("Merkez"));
        rf.findChild<QLineEdit *>(QStringLiteral("EditSSK_ISVEREN_ORAN"))->setText(QStringLiteral("15,5"));
        rf.ActionKaydetExecute();
        return rf.result();
    });
    f.ActionKayitEkle->trigger();
    const QString kanunSorgusu = QStringLiteral("select KANUN_NO from TBL_ISYERI where KOD = 'M'");
    EXPECT_EQ(scalar(kanunSorgusu).toString(), QStringLiteral("00000"));
    struct Case
    {
        const char *typed;
        const char *shown;
        const char *stored;
    };
    // "5510" is shown as typed and stored padded to "05510". In "6a1b11" the letters are not
    // taken, giving "6111" and "06111". An empty field is stored as "00000".
    for (const Case &c : {Case{"5510", "5510", "05510"}, Case{"6a1b11", "6111", "06111"}, Case{"", "", "00000"}}) {
        modal([&](TFormQueryF &rf) {
            auto *kanun = rf.findChild<QLineEdit *>(QStringLiteral("EditKANUN_NO"));
            kanun->selectAll();
            // Delete after select-all empties the field before typing.
            QTest::keyClick(kanun, Qt::Key_Delete);
            QTest::keyClicks(kanun, QString::fromLatin1(c.typed));
            EXPECT_EQ(kanun->text(), QLatin1String(c.shown));
            rf.ActionKaydetExecute();
            return rf.result();
        });
        // Each round reopens workplace M through the change action, with its callback already
        // registered.
        f.Grid->Locate(QStringLiteral("KOD"), QStringLiteral("M"));
        f.ActionKayitDegistir->trigger();
        EXPECT_EQ(scalar(kanunSorgusu).toString(), QLatin1String(c.stored)) << c.typed;
    }
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'|').toStdString();
}

VEMO_DB_SUITE(IsyeriRegister);

} // namespace
