/*
 * Tests how grid column layouts are stored. A backslash registry-style key is mapped to a
 * slash-separated QSettings group. A captured layout is saved and loaded back onto fresh design
 * columns, and a layout naming unknown columns is applied and rebuilt. A damaged stored layout
 * yields no layout at all. Each test that touches QSettings holds a TempSettings for its whole
 * run.
 */
#include "gridsample.h"
#include "gridsettings.h"

#include "forms/gridlayout.h"

#include <gtest/gtest.h>

using namespace gridtest;

namespace {
const QString kKey = QStringLiteral("Software\\Qonvera\\tav\\GridSettings\\TFormSicilG");
}

TEST(GridLayout, RegistryKeyBecomesSettingsGroup)
{
    EXPECT_EQ(RegistryKeyToSettingsGroup(kKey), QStringLiteral("Software/Qonvera/tav/GridSettings/TFormSicilG"));
    // A trailing backslash is dropped along with the conversion, so "TFormSicilG_orj\" ends as
    // "TFormSicilG_orj".
    EXPECT_EQ(RegistryKeyToSettingsGroup(kKey + QStringLiteral("_orj\\")),
              QStringLiteral("Software/Qonvera/tav/GridSettings/TFormSicilG_orj"));
}

TEST(GridLayout, SavedAndLoadedUnderTheKey)
{
    TempSettings temp;
    // Each change touches a different stored field: width, visibility, sort order and sort index,
    // grouping, and position; columns 0 and 6 swap Index so the order itself must survive.
    QList<TGridColumn> cols = Columns();
    cols[1].Width = 222;
    cols[2].Visible = false;
    cols[3].SortOrder = TGridSortOrder::Desc;
    cols[3].SortIndex = 0;
    cols[5].GroupIndex = 0;
    cols[0].Index = 6;
    cols[6].Index = 0;
    {
        // This QSettings lives only inside the block; the value is read back through a second
        // QSettings object.
        QSettings s;
        TGridLayout::Capture(cols, true).Save(s, kKey);
        // The group's first segment shows up as a top-level child group, so the slash path is
        // stored as nested groups.
        EXPECT_TRUE(s.childGroups().contains(QStringLiteral("Software")));
    }
    QSettings s;
    const std::optional<TGridLayout> loaded = TGridLayout::Load(s, kKey);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->GroupBandVisible);
    QList<TGridColumn> fresh = Columns();
    // Applying the loaded layout to untouched design columns must reproduce every changed field,
    // checked column by column below.
    loaded->ApplyTo(fresh);
    for (int i = 0; i < cols.size(); ++i) {
        EXPECT_EQ(fresh[i].Width, cols[i].Width) << i;
        EXPECT_EQ(fresh[i].Visible, cols[i].Visible) << i;
        EXPECT_EQ(fresh[i].SortOrder, cols[i].SortOrder) << i;
        EXPECT_EQ(fresh[i].GroupIndex, cols[i].GroupIndex) << i;
        EXPECT_EQ(fresh[i].Index, cols[i].Index) << i;
    }
    EXPECT_FALSE(TGridLayout::Load(s, kKey + QStringLiteral("_orj"))); // nothing stored there
}

TEST(GridLayout, UnknownColumnsAreSkippedAndNewOnesComeLast)
{
    TGridLayout l;
    // "YOK" matches no design column, so ApplyTo skips it instead of failing.
    l.Columns.append({QStringLiteral("YOK"), QStringLiteral("Yok"), 0, 50, true});
    l.Columns.append({QStringLiteral("adi"), QStringLiteral("Adı"), 1, 150, true}); // field names ignore case
    QList<TGridColumn> cols = Columns();
    l.ApplyTo(cols);
    EXPECT_EQ(cols[1].Width, 150);
    EXPECT_EQ(cols[1].Index, 1);
    // Design columns the layout does not name are placed after those it does.
    for (int i : {0, 2, 3})
        EXPECT_GT(cols[i].Index, cols[1].Index) << i;

    // Rebuilt from the layout alone: definitions come from the design columns, the unknown one is plain text.
    const QList<TGridColumn> built = l.BuildColumns(Columns());
    // Only the layout's two columns are built, in layout order; design columns it does not name
    // are left out.
    ASSERT_EQ(built.size(), 2);
    EXPECT_EQ(built[0].Kind, TGridColumnKind::Text);
    EXPECT_EQ(built[0].Caption, QStringLiteral("Yok"));
    EXPECT_EQ(built[1].Caption, QStringLiteral("Adı"));
    EXPECT_EQ(built[1].Width, 150);
}

TEST(GridLayout, DamagedLayoutIsIgnored)
{
    TempSettings temp;
    QSettings s;
    s.setValue(RegistryKeyToSettingsGroup(kKey) + QStringLiteral("/Version"), QStringLiteral("bozuk"));
    // A Version that is not what Load expects makes it return nothing, not a partial layout.
    EXPECT_FALSE(TGridLayout::Load(s, kKey));
}
