/*
 * Drives a TDataGrid through the events a user would make (header clicks, row clicks with
 * modifiers, typed keys, drops and menu actions) and checks the grid's model, selection, footer,
 * saved layout and theme colours afterwards. The fixture builds one grid from gridsample.h's
 * Columns() and Sample() with a record count under ADI, then shows it so header geometry and
 * visualRect are real. Rows are named by their REF value, and the helpers rely on the sample's REF
 * being the source row plus one. Layout tests save under kKey inside TempSettings, and the theme
 * test restores the application style and palette when done.
 */
#include "gridsample.h"
#include "gridsettings.h"
#include "ekranyardimi.h"

#include "core/verror.h"
#include "data/qondm.h"
#include "forms/datagrid.h"
#include "forms/gridcolumnchooser.h"
#include "forms/gridfooter.h"
#include "forms/gridgroupband.h"
#include "forms/gridheader.h"
#include "forms/gorunum.h"
#include "forms/gridmodel.h"
#include "forms/temalar.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace gridtest;
using namespace vemotest;

namespace {

// Settings path the layout test saves under. Both grids there use it, so the second reads what the
// first wrote.
const QString kKey = QStringLiteral("Software\\Qonvera\\tav\\GridSettings\\TFormDeneme");

class DataGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Columns are set before the footer summary and the data, because both refer to columns by
        // field name.
        grid.SetColumns(Columns());
        grid.AddFooterSummary(QStringLiteral("ADI"), TSummaryKind::Count, QStringLiteral(",0 Kayıt"));
        grid.SetGridData(Sample());
        grid.resize(900, 420);
        grid.show();
        // Mouse positions are only meaningful once the window is exposed and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    QTreeView *view() { return grid.View(); }
    int col(const char *field) { return grid.ColumnIndex(QString::fromLatin1(field)); }
    // Maps a source row to its REF cell; -1, the value for no current row, becomes 0 so the
    // comparisons fail without an out-of-range read.
    int ref(int sourceRow) { return sourceRow < 0 ? 0 : grid.Model()->GridData().Rows[sourceRow][REF].toInt(); }
    int currentRef() { return ref(grid.CurrentRow()); }
    // DisplayOrder lists source rows in shown order, so its front is the top row after a sort.
    int firstShownRef() { return ref(grid.Model()->DisplayOrder().front()); }

    void clickHeader(const char *field, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QHeaderView *h = view()->header();
        const int c = col(field);
        // Clicks the centre of the column's section in viewport coordinates, so moved or scrolled
        // sections are still hit.
        const QPoint p(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, mods, p);
    }
    void clickRow(int refValue, Qt::KeyboardModifiers mods = Qt::NoModifier, const char *field = "ADI")
    {
        // refValue - 1 is the source row, following the sample's numbering.
        const QModelIndex idx = grid.Model()->IndexOfSourceRow(refValue - 1, col(field));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, mods, view()->visualRect(idx).center());
    }
    // Characters such as "ı" have no key code of their own; the grid reads the event's text.
    void type(const QString &text)
    {
        for (QChar ch : text) {
            // One event per character, so the search text grows a letter at a time as it would
            // with real typing.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(view(), &press);
        }
    }

    TDataGrid grid;
};

} // namespace

TEST_F(DataGridTest, HeaderClicksSortAscendingThenDescendingShiftAddsCtrlRemoves)
{
    // A plain click sorts ascending and a second click on the same column descending. A plain
    // click elsewhere replaces the sort, Shift adds a column or flips its order, and Ctrl removes
    // it.
    clickHeader("ADI");
    EXPECT_EQ(firstShownRef(), 3); // Cemil
    EXPECT_EQ(grid.Columns()[col("ADI")].SortOrder, TGridSortOrder::Asc);
    clickHeader("ADI");
    EXPECT_EQ(firstShownRef(), 1); // Zeynep
    clickHeader("SEHIR");
    EXPECT_EQ(grid.Model()->SortColumns(), QList<int>{col("SEHIR")});
    clickHeader("UCRET", Qt::ShiftModifier);
    EXPECT_EQ(grid.Model()->SortColumns(), (QList<int>{col("SEHIR"), col("UCRET")}));
    EXPECT_EQ(firstShownRef(), 5); // Ankara, no wage
    clickHeader("UCRET", Qt::ShiftModifier);
    EXPECT_EQ(grid.Columns()[col("UCRET")].SortOrder, TGridSortOrder::Desc);
    EXPECT_EQ(firstShownRef(), 2); // Ankara, highest wage
    clickHeader("SEHIR", Qt::ControlModifier);
    EXPECT_EQ(grid.Model()->SortColumns(), QList<int>{col("UCRET")});
}

TEST_F(DataGridTest, SortingKeepsTheCurrentRowAndSelection)
{
    clickRow(7);
    EXPECT_EQ(currentRef(), 7);
    clickRow(9, Qt::ControlModifier);
    // Sorting reorders the rows, but the current row and the Ctrl-built selection follow their REF
    // values, not their positions.
    clickHeader("TARIH");
    EXPECT_EQ(currentRef(), 9);
    EXPECT_EQ(grid.SelectedRefList(), (QList<int>{7, 9}));
}

TEST_F(DataGridTest, MultiSelectionKeepsSelectionOrder)
{
    // The selection starts with source row 0, so the first Ctrl-click adds to REF 1 rather than
    // starting fresh.
    EXPECT_EQ(grid.SelectedRows(), QList<int>{0}); // loading selects the first row
    clickRow(3, Qt::ControlModifier);
    EXPECT_EQ(grid.SelectedRefList(), (QList<int>{1, 3}));
    clickRow(9);
    clickRow(2, Qt::ControlModifier);
    clickRow(5, Qt::ControlModifier);
    EXPECT_EQ(grid.SelectedRefList(), (QList<int>{9, 2, 5}));
    EXPECT_EQ(grid.SelectedRefListStr(), QStringLiteral("9, 2, 5"));
    clickRow(2, Qt::ControlModifier); // off again
    EXPECT_EQ(grid.SelectedRefList(), (QList<int>{9, 5}));
    // The anchor is the last Ctrl-clicked row even though that click deselected it. Rows 2 to 11
    // in display order make 10.
    clickRow(11, Qt::ShiftModifier); // the range from the anchor (2) down to 11
    EXPECT_EQ(grid.SelectedCount(), 10);

    // Several rows need a column showing the key; one row does not.
    QList<TGridColumn> noKey = grid.Columns();
    // Drops the first column, REF, so no column shows the key.
    noKey.removeFirst();
    grid.SetColumns(noKey);
    // SelectRows takes source rows. Two rows need the key column and throw, while the single row
    // after clickRow(4) does not.
    grid.SelectRows({3, 0});
    try {
        grid.SelectedRefList();
        FAIL() << "no error";
    } catch (const VemoError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Anahtar sahaya (REF) ait sütun bulunamadı!"));
    }
    clickRow(4);
    EXPECT_EQ(grid.SelectedRefList(), QList<int>{4});
}

TEST_F(DataGridTest, EnterAndDoubleClickOpenTheRow)
{
    QSignalSpy activated(&grid, &TDataGrid::rowActivated);
    clickRow(6);
    QTest::keyClick(view(), Qt::Key_Return);
    ASSERT_EQ(activated.count(), 1);
    // rowActivated carries the source row: REF 6 is row 5, and after the double click REF 3 is row
    // 2.
    EXPECT_EQ(activated.at(0).at(0).toInt(), 5);
    clickRow(3);
    const QModelIndex idx = grid.Model()->IndexOfSourceRow(2, col("ADI"));
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, view()->visualRect(idx).center());
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(1).at(0).toInt(), 2);
}

TEST_F(DataGridTest, IncrementalSearchWithDottedAndDotlessI)
{
    // Sorting first makes the search find names in alphabetical order.
    grid.SortBy(QStringLiteral("ADI"), TGridSortOrder::Asc);
    clickRow(1); // focus in the name column
    // Matching follows Turkish case pairs: ı matches only a dotless name here, while i below finds
    // "İpek".
    type(QStringLiteral("ı"));
    EXPECT_EQ(currentRef(), 5); // ılgaz
    type(QStringLiteral("Ş"));
    EXPECT_EQ(currentRef(), 12); // ışık
    EXPECT_EQ(grid.IncrementalSearchText(), QStringLiteral("ıŞ"));
    // A letter that matches no row is dropped, so the search text and the current row stay as they
    // were.
    type(QStringLiteral("x")); // no row: the letter is not taken
    EXPECT_EQ(grid.IncrementalSearchText(), QStringLiteral("ıŞ"));
    QTest::keyClick(view(), Qt::Key_Backspace);
    EXPECT_EQ(grid.IncrementalSearchText(), QStringLiteral("ı"));
    EXPECT_EQ(currentRef(), 5);
    QTest::keyClick(view(), Qt::Key_Escape);
    EXPECT_TRUE(grid.IncrementalSearchText().isEmpty());
    type(QStringLiteral("i"));
    EXPECT_EQ(currentRef(), 4); // İpek
    QTest::keyClick(view(), Qt::Key_Escape);
    type(QStringLiteral("İP"));
    EXPECT_EQ(currentRef(), 4);
    QTest::keyClick(view(), Qt::Key_Down); // moving by other means ends the search
    EXPECT_TRUE(grid.IncrementalSearchText().isEmpty());
}

TEST_F(DataGridTest, IncrementalSearchOpensTheGroupOfTheFoundRow)
{
    // Grouping by city and collapsing everything hides every data row. The search must still find
    // REF 8 (source row 7) and expand its group.
    grid.GroupBy(QStringLiteral("SEHIR"));
    grid.CollapseAll();
    // Makes a group row current before the search starts.
    view()->setCurrentIndex(grid.Model()->index(0, col("ADI")));
    EXPECT_TRUE(grid.IncrementalSearch(QStringLiteral("ömer")));
    EXPECT_EQ(currentRef(), 8);
    EXPECT_TRUE(view()->isExpanded(grid.Model()->IndexOfSourceRow(7).parent()));
}

TEST_F(DataGridTest, GroupingFromTheHeaderMenuShowsTheBandAndGroupRows)
{
    EXPECT_FALSE(grid.GroupBandVisible());
    // The caller owns the menu that CreateHeaderMenu returns; unique_ptr deletes it at the end of
    // the test.
    std::unique_ptr<QMenu> menu(grid.CreateHeaderMenu(col("SEHIR")));
    QAction *group = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == QStringLiteral("Bu Sütuna Göre Grupla"))
            group = a;
    ASSERT_TRUE(group);
    group->trigger();
    EXPECT_TRUE(grid.GroupBandVisible());
    EXPECT_EQ(grid.Model()->GroupLevelCount(), 1);
    // A grouped column's section is hidden; the Ungroup call at the end brings it back.
    EXPECT_TRUE(view()->header()->isSectionHidden(col("SEHIR")));
    EXPECT_EQ(grid.GroupBand()->ChipRects().size(), 1);
    // The count summary covers all 12 rows, not only the rows in open groups.
    EXPECT_EQ(grid.FooterText(QStringLiteral("ADI")), QStringLiteral("12 Kayıt"));

    // Enter on a group row opens and closes it.
    const QModelIndex first = grid.Model()->index(0, 0);
    view()->setCurrentIndex(first);
    const bool wasExpanded = view()->isExpanded(first);
    QTest::keyClick(view(), Qt::Key_Return);
    EXPECT_NE(view()->isExpanded(first), wasExpanded);
    // A group row has no source row, so CurrentRow reports -1 while it is current.
    EXPECT_EQ(grid.CurrentRow(), -1);

    // The band's chip: a click reverses the group order, the menu removes the grouping.
    const QRect chip = grid.GroupBand()->ChipRects().front();
    // Clicking the chip flips SEHIR to descending, so the first group becomes "Ordu".
    QTest::mouseClick(grid.GroupBand(), Qt::LeftButton, Qt::NoModifier, chip.center());
    EXPECT_EQ(grid.Columns()[col("SEHIR")].SortOrder, TGridSortOrder::Desc);
    EXPECT_EQ(grid.Model()->GroupValueText(grid.Model()->index(0, 0)), QStringLiteral("Ordu"));
    grid.Ungroup(QStringLiteral("SEHIR"));
    EXPECT_FALSE(view()->header()->isSectionHidden(col("SEHIR")));
}

TEST_F(DataGridTest, CurrentRowFollowsTheQuery)
{
    // A temporary SQLite database gives a real query whose position the grid must follow.
    vemotest::TestDb db(QStringLiteral("sqlite"), false);
    TQonDM dm;
    dm.Connect(db.info());
    dm.RunSQL(QStringLiteral("create table T_LISTE (REF integer primary key, ADI varchar(40), UCRET float)"));
    dm.RunSQL(QStringLiteral("insert into T_LISTE values (1, 'Zeynep', 10.5), (2, 'Çağla', 3), (3, 'Ilgaz', 200), "
                             "(4, 'İpek', 20)"));
    std::unique_ptr<TQuery> q = dm.OpenSQL(QStringLiteral("select REF, ADI, UCRET from T_LISTE order by REF"));
    // RecNo counts from zero in these checks: 2 is Ilgaz, the third row by REF, and 3 is İpek.
    q->SetRecNo(2);
    TDataGrid g;
    g.SetColumns({TGridColumn::Integer(QStringLiteral("REF"), QStringLiteral("Ref")),
                  TGridColumn::Text(QStringLiteral("ADI"), QStringLiteral("Adı")),
                  TGridColumn::Number(QStringLiteral("UCRET"), QStringLiteral("Ücret"))});
    QSignalSpy changed(&g, &TDataGrid::currentRowChanged);
    g.LoadFromQuery(q.get());
    // Loading takes the query's position as the grid's current row.
    EXPECT_EQ(g.CurrentRow(), 2);
    g.SortBy(QStringLiteral("ADI"), TGridSortOrder::Asc);
    // Ç sorts before the other initials here, so the Turkish alphabet is used rather than byte
    // order.
    EXPECT_EQ(g.CellText(g.Model()->DisplayOrder().front(), QStringLiteral("ADI")), QStringLiteral("Çağla"));
    // Setting the current row moves the query to the same record and emits currentRowChanged with
    // the row.
    g.SetCurrentRow(3);
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(q->AsString(QStringLiteral("ADI")), QStringLiteral("İpek"));
    EXPECT_EQ(changed.last().at(0).toInt(), 3);
    // Locate finds the row by field value and moves the query with it.
    EXPECT_TRUE(g.Locate(QStringLiteral("REF"), 1));
    EXPECT_EQ(q->AsString(QStringLiteral("ADI")), QStringLiteral("Zeynep"));
    // Number columns print with a decimal comma and two decimals: 10.5 shows as "10,50".
    EXPECT_EQ(g.CellText(0, QStringLiteral("UCRET")), QStringLiteral("10,50"));
    // Reloaded rows: the grid takes the query's current row again.
    q->Refresh();
    g.LoadFromQuery(q.get());
    EXPECT_EQ(g.CurrentRow(), q->RecNo());
}

TEST_F(DataGridTest, LayoutIsSavedRestoredAndReset)
{
    TempSettings temp;
    QList<TGridColumn> design = Columns();
    // A column with no caption is part of the design but is dropped when the layout is reset.
    design.append(TGridColumn::Text(QStringLiteral("GIZLI"), QString())); // no caption: dropped on reset
    auto makeGrid = [&design](TDataGrid &g) {
        g.SetSettingsRegistryPath(kKey);
        g.SetColumns(design);
        // The design layout is stored before any user change, so reset returns to it and not to
        // the saved layout.
        g.StoreDesignLayout();
        g.SetGridData(Sample());
    };
    TDataGrid first;
    makeGrid(first);
    first.SetColumnWidth(QStringLiteral("ADI"), 250);
    first.SetColumnVisible(QStringLiteral("UCRET"), false);
    first.SortBy(QStringLiteral("TARIH"), TGridSortOrder::Desc);
    first.GroupBy(QStringLiteral("SEHIR"));
    first.SetGroupBandVisible(true);
    // Moves REF from its visual position to position 5, so the saved order differs from the
    // design.
    first.View()->header()->moveSection(first.View()->header()->visualIndex(first.ColumnIndex(QStringLiteral("REF"))), 5);
    const TGridLayout userLayout = first.Layout();
    // Saved under kKey inside TempSettings.
    first.SaveLayout();

    TDataGrid second;
    makeGrid(second);
    EXPECT_TRUE(second.LoadLayout());
    const QList<TGridColumn> &cols = second.Columns();
    auto c = [&second, &cols](const char *f) { return cols[second.ColumnIndex(QString::fromLatin1(f))]; };
    EXPECT_EQ(c("ADI").Width, 250);
    EXPECT_FALSE(c("UCRET").Visible);
    EXPECT_EQ(c("TARIH").SortOrder, TGridSortOrder::Desc);
    EXPECT_EQ(c("SEHIR").GroupIndex, 0);
    // REF's restored position matches its entry in the layout taken before saving.
    EXPECT_EQ(c("REF").Index, userLayout.Columns[0].Index);
    EXPECT_TRUE(second.GroupBandVisible());
    EXPECT_EQ(second.Model()->GroupLevelCount(), 1);

    // "Liste Ayarlarını Sıfırla" asks first.
    QStringList asked;
    bool answer = false;
    // Confirm replaces the question dialog; it records the question and returns the prepared
    // answer.
    second.Confirm = [&](const QString &q) {
        asked << q;
        return answer;
    };
    second.ActionRestoreGrid()->trigger();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("Liste ayarları orijinal durumuna ayarlanacaktır. Kabul ediyor musunuz?"));
    // Declined: nothing changes, so the width stays 250.
    EXPECT_EQ(c("ADI").Width, 250);
    answer = true;
    second.AddColumn(TGridColumn::Text(QStringLiteral("EK"), QStringLiteral("Ek")));
    second.ActionRestoreGrid()->trigger();
    auto d = [&second](const char *f) { return second.Columns()[second.ColumnIndex(QString::fromLatin1(f))]; };
    // Accepted: width, visibility, sort and grouping return to the design values.
    EXPECT_EQ(d("ADI").Width, 110);
    EXPECT_TRUE(d("UCRET").Visible);
    EXPECT_EQ(d("TARIH").SortOrder, TGridSortOrder::None);
    EXPECT_EQ(d("SEHIR").GroupIndex, -1);
    EXPECT_FALSE(second.GroupBandVisible());
    EXPECT_EQ(second.ColumnIndex(QStringLiteral("GIZLI")), -1);
    EXPECT_GE(second.ColumnIndex(QStringLiteral("EK")), 0); // kept: it is not part of the design layout
    EXPECT_EQ(second.VisibleColumns().front().FieldName, QStringLiteral("REF"));

    // The forced variant (Ctrl+Shift+R in the grid) drops every column and takes the design layout
    // without asking.
    asked.clear();
    // The shortcut reaches the view only in an active window with focus in it.
    second.show();
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    second.View()->setFocus();
    QTest::keyClick(second.View(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(second.ColumnIndex(QStringLiteral("EK")), -1);
    // The forced reset also drops EK and the caption-less GIZLI, leaving exactly the design
    // columns of Columns().
    EXPECT_EQ(second.Columns().size(), Columns().size());
    EXPECT_EQ(d("DURUM").Kind, TGridColumnKind::LookUp); // definitions survive
    // The lookup column still maps its stored value, so source row 1 shows "Kapalı".
    EXPECT_EQ(second.CellText(1, QStringLiteral("DURUM")), QStringLiteral("Kapalı"));
}

TEST_F(DataGridTest, HeaderDroppedOnTheBandGroupsAndChipDroppedOnTheHeadersUngroups)
{
    grid.SetGroupBandVisible(true);
    // Sends a drag-enter before the drop, as a real drag would. The MIME data names the field
    // under the header's or the band's type.
    auto drop = [](QWidget *target, const char *mimeType, const QString &field) {
        QMimeData mime;
        mime.setData(QString::fromLatin1(mimeType), field.toUtf8());
        const QPointF at(target->width() / 2, target->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    };
    drop(grid.GroupBand(), TGridHeader::ColumnMimeType, QStringLiteral("SEHIR"));
    EXPECT_EQ(grid.Columns()[col("SEHIR")].GroupIndex, 0);
    // Dropped at the band's middle, which lies right of the first chip, so DURUM becomes the
    // second group level.
    drop(grid.GroupBand(), TGridHeader::ColumnMimeType, QStringLiteral("DURUM")); // right of the first chip
    EXPECT_EQ(grid.Model()->GroupColumns(), (QList<int>{col("SEHIR"), col("DURUM")}));
    // A chip's type dropped on the headers removes only that grouping.
    drop(view()->header()->viewport(), TGridHeader::GroupMimeType, QStringLiteral("SEHIR"));
    EXPECT_EQ(grid.Model()->GroupColumns(), QList<int>{col("DURUM")});
}

TEST_F(DataGridTest, ColumnChooserShowsAndHidesColumns)
{
    TGridColumnChooser *chooser = grid.ColumnChooser();
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Özelleştirme"));
    QListWidget *list = chooser->List();
    // The chooser lists every column, hidden ones included.
    ASSERT_EQ(list->count(), grid.Columns().size());
    QListWidgetItem *wage = list->findItems(QStringLiteral("Ücret"), Qt::MatchExactly).value(0);
    ASSERT_TRUE(wage);
    // Unchecking hides the section at once, with no apply step.
    wage->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(view()->header()->isSectionHidden(col("UCRET")));
    EXPECT_EQ(grid.VisibleColumns().size(), grid.Columns().size() - 1);
    wage->setCheckState(Qt::Checked);
    EXPECT_FALSE(view()->header()->isSectionHidden(col("UCRET")));
}

TEST_F(DataGridTest, EmptyGridSaysSo)
{
    // Finds the notice by its text among the viewport's labels; a null pointer means it does not
    // exist.
    auto notice = [this] {
        for (QLabel *l : view()->viewport()->findChildren<QLabel *>())
            if (l->text() == QStringLiteral("<Gösterilecek kayıt yok>"))
                return l;
        return static_cast<QLabel *>(nullptr);
    };
    ASSERT_TRUE(notice());
    // The notice exists while rows are shown but stays hidden until the grid is empty.
    EXPECT_FALSE(notice()->isVisible());
    grid.Clear();
    EXPECT_TRUE(notice()->isVisible());
    EXPECT_EQ(grid.FooterText(QStringLiteral("ADI")), QStringLiteral("0 Kayıt"));
    EXPECT_EQ(grid.CurrentRow(), -1);
    EXPECT_TRUE(grid.SelectedRefList().isEmpty());
}

// VEMO_GRID_SNAPSHOT=file.png saves a picture of a grouped grid to look at.
TEST_F(DataGridTest, Snapshot)
{
    // A sum on UCRET, a visible band, grouping, a sort, one collapsed group and a current row put
    // every kind of painted row into one picture.
    grid.AddFooterSummary(QStringLiteral("UCRET"), TSummaryKind::Sum, QStringLiteral(",0.00"));
    grid.SetGroupBandVisible(true);
    grid.GroupBy(QStringLiteral("SEHIR"));
    grid.SortBy(QStringLiteral("ADI"), TGridSortOrder::Asc);
    grid.ExpandAll();
    grid.Model()->index(0, 0);
    // Collapses the fourth group so the picture shows open and closed groups together.
    view()->collapse(grid.Model()->index(3, 0));
    grid.SetCurrentRow(11);
    const QImage image = grid.grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString path = qEnvironmentVariable("VEMO_GRID_SNAPSHOT");
    if (!path.isEmpty())
        EXPECT_TRUE(image.save(path));
}

namespace {

TEST_F(DataGridTest, FooterTextRunsOnOverEmptyCellsUntilItFits)
{
    grid.AddFooterSummary(QStringLiteral("UCRET"), TSummaryKind::Sum, QStringLiteral(",0.00"));
    // 20 pixels cannot hold the count text, so the footer must spread it into the neighbouring
    // empty cells.
    view()->header()->resizeSection(col("ADI"), 20); // far too narrow for "12 Kayıt"
    const TGridFooter *footer = grid.Footer();
    const auto cells = footer->Hucreler();
    auto cellOf = [&](const char *field) {
        for (const TGridFooter::Hucre &c : cells)
            if (c.column == col(field))
                return c;
        return TGridFooter::Hucre{-1, {}, {}};
    };
    const TGridFooter::Hucre count = cellOf("ADI");
    ASSERT_EQ(count.text, QStringLiteral("12 Kayıt"));
    // 12 pixels on top of the text width leave room for the cell's padding.
    EXPECT_GE(count.rect.width(), footer->fontMetrics().horizontalAdvance(count.text) + 12);
    // A cell that has a text of its own is never covered.
    const TGridFooter::Hucre sum = cellOf("UCRET");
    ASSERT_FALSE(sum.text.isEmpty());
    // The +1 lets the two cells share a border pixel.
    EXPECT_LE(count.rect.right(), sum.rect.left() + 1);
}

} // namespace

namespace {

// Every colour the grid paints comes from the theme: the text and the background of each kind of row,
// as painted, keep the contrast body text needs under every theme, and so do the tinted boxes and the
// warning text of the screens.
TEST_F(DataGridTest, EveryKindOfRowReadsInEveryTheme)
{
    QFont buyuk = grid.font();
    buyuk.setPointSize(16); // strokes wide enough to show the text colour itself
    grid.setFont(buyuk);
    grid.resize(900, 700);
    grid.AddFooterSummary(QStringLiteral("UCRET"), TSummaryKind::Sum, QStringLiteral(",0.00"));
    grid.SortBy(QStringLiteral("ADI"), TGridSortOrder::Asc);
    grid.GroupBy(QStringLiteral("SEHIR"));
    grid.ExpandAll();
    // The second group row; its text is measured below.
    const QModelIndex kapali = grid.Model()->index(1, 0); // "Iğdır", closed
    view()->collapse(kapali);
    const QModelIndex acik = grid.Model()->index(0, 0);    // "Ankara": three rows, open
    ASSERT_EQ(grid.Model()->rowCount(acik), 3);
    // A second grid whose band is visible but has nothing grouped, so it paints its hint text.
    TDataGrid bosBant; // the group band's hint, nothing grouped
    bosBant.setFont(buyuk);
    bosBant.SetColumns(Columns());
    bosBant.SetGridData(Sample());
    bosBant.SetGroupBandVisible(true);
    bosBant.resize(900, 200);
    bosBant.show();
    QWidget kutular;
    kutular.setFont(buyuk);
    auto *duzen = new QVBoxLayout(&kutular);
    QList<QPair<const char *, QLineEdit *>> tinted;
    // One line edit per tinted background kind, each checked like a grid row.
    for (auto [ad, zemin] : {std::pair{"salt okunur", gorunum::Zemin::SaltOkunur}, std::pair{"hesaplanan", gorunum::Zemin::Hesaplanan},
                             std::pair{"uyarı", gorunum::Zemin::Uyari}}) {
        auto *e = new QLineEdit(QStringLiteral("MMMM 1.234,56"), &kutular);
        duzen->addWidget(e);
        gorunum::ZeminAyarla(e, zemin);
        tinted.append({ad, e});
    }
    auto *uyari = new QLabel(QStringLiteral("MMMM fark 150,00 TL"), &kutular);
    duzen->addWidget(uyari);
    gorunum::HataMetniAyarla(uyari);
    kutular.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kutular));

    // Saves the application palette and style, because each theme replaces them for the whole
    // application.
    const QPalette oncekiPalet = QApplication::palette();
    const QString oncekiStil = QApplication::style()->name();
    for (const QString &tema : temalar::TemaAdlari()) {
        // processEvents lets the new palette reach the widgets before they are grabbed.
        ASSERT_TRUE(temalar::Uygula(tema));
        QApplication::processEvents();
        view()->setFocus();
        const QModelIndex ilk = grid.Model()->index(0, col("ADI"), acik);
        const QModelIndex ikinci = grid.Model()->index(1, col("ADI"), acik);
        const QModelIndex secili = grid.Model()->index(2, col("ADI"), acik);
        view()->setCurrentIndex(secili);
        // The third row of the open group is both current and selected, so it is painted in the
        // selection colours.
        view()->selectionModel()->select(secili, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QApplication::processEvents();
        const QImage satirlar = view()->viewport()->grab().toImage();
        // The insets keep the sampled area off grid lines and cell borders.
        const auto hucre = [&](const QModelIndex &i) { return view()->visualRect(i).adjusted(4, 3, -4, -3); };
        const QRect grupSatiri = view()->visualRect(kapali);
        // The group text starts after the tree indentation plus 4 pixels and is as wide as the
        // measured group text, so only the text and its background are sampled.
        const QRect grupYazisi(grupSatiri.left() + view()->indentation() + 4, grupSatiri.top() + 3,
                               view()->fontMetrics().horizontalAdvance(grid.Model()->GroupText(kapali)), grupSatiri.height() - 6);
        const TBoyaliRenkler satir1 = BoyaliRenkler(satirlar, hucre(ilk));
        const TBoyaliRenkler satir2 = BoyaliRenkler(satirlar, hucre(ikinci));
        const TBoyaliRenkler grup = BoyaliRenkler(satirlar, grupYazisi);
        QList<std::pair<QString, TBoyaliRenkler>> turler = {
            {QStringLiteral("satır"), satir1},
            {QStringLiteral("ikinci satır"), satir2},
            {QStringLiteral("seçili satır"), BoyaliRenkler(satirlar, hucre(secili))},
            {QStringLiteral("grup satırı"), grup},
        };
        const QImage alt = grid.Footer()->grab().toImage();
        for (const TGridFooter::Hucre &h : grid.Footer()->Hucreler())
            turler.append({QStringLiteral("alt toplam ") + h.text, BoyaliRenkler(alt, h.rect.adjusted(4, 2, -5, -2))});
        const QImage bant = bosBant.GroupBand()->grab().toImage();
        // The left two thirds of the band, where the hint text is painted.
        turler.append({QStringLiteral("grup bandı"), BoyaliRenkler(bant, bant.rect().adjusted(6, 4, -bant.width() / 3, -4))});
        for (const auto &[ad, kutu] : tinted)
            turler.append({QString::fromUtf8(ad), BoyaliRenkler(kutu->grab().toImage(), kutu->rect().adjusted(6, 5, -6, -5))});
        turler.append({QStringLiteral("uyarı yazısı"), BoyaliRenkler(uyari->grab().toImage(), uyari->rect())});
        for (const auto &[ad, r] : turler)
            EXPECT_GE(Kontrast(r.Zemin, r.Yazi), 4.5) << tema.toStdString() << ", " << ad.toStdString() << ": "
                                                      << r.Yazi.name().toStdString() << " on " << r.Zemin.name().toStdString();
        // The group row stands apart from the rows.
        EXPECT_NE(grup.Zemin, satir1.Zemin) << tema.toStdString();
        EXPECT_NE(grup.Zemin, satir2.Zemin) << tema.toStdString();
        // Keeps one picture per theme to look at.
        ResimKaydet(grid, QStringLiteral("izgara-") + tema + QStringLiteral(".png"));
    }
    // Restores the style before the palette, since setting a style can reset the palette.
    QApplication::setStyle(oncekiStil);
    QApplication::setPalette(oncekiPalet);
}

} // namespace

