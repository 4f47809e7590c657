/*
 * Tests the grid model over the sample rows, where a row's position is its REF minus one. Covered
 * here are sorting with Turkish letter order and typed values, stacked sort keys, nested grouping
 * with counts and sums, and footer summaries. Also covered are cell texts by column kind, prefix
 * search and reading typed cell texts. Fixture sets the design columns and then the sample data on
 * a fresh model. refsInOrder turns whatever order the model shows into a list of REF values, so
 * expectations are written as REFs, not row positions.
 */
#include "gridsample.h"

#include "core/verror.h"
#include "forms/gridmodel.h"
#include "forms/hucremetni.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace gridtest;

namespace {

// DisplayOrder holds source row numbers in shown order; each is mapped to its REF.
QList<int> refsInOrder(const TGridModel &m)
{
    QList<int> refs;
    for (int r : m.DisplayOrder())
        refs.append(m.GridData().Rows[r][REF].toInt());
    return refs;
}

struct Fixture
{
    TGridModel model;
    Fixture()
    {
        model.SetColumns(Columns());
        model.SetGridData(Sample());
    }
    // Looks a column up by field name; the tests pass every field name as a plain ASCII literal.
    int col(const char *field) const { return model.ColumnIndex(QString::fromLatin1(field)); }
};

} // namespace

TEST(GridModel, SortsTurkishTextNumbersAndDates)
{
    struct Case
    {
        const char *field;
        TGridSortOrder order;
        QList<int> refs;
    } cases[] = {
        // C < Ç, I (ı) < İ (i), O < Ö, S < Ş, U < Ü, whatever the letter case
        {"ADI", TGridSortOrder::Asc, {3, 2, 5, 12, 4, 9, 8, 7, 6, 11, 10, 1}},
        {"ADI", TGridSortOrder::Desc, {1, 10, 11, 6, 7, 8, 9, 4, 12, 5, 2, 3}},
        // by value, not by text ("12000" would come before "200"); the empty value first
        {"UCRET", TGridSortOrder::Asc, {5, 4, 12, 3, 10, 9, 2, 7, 6, 8, 1, 11}},
        // by date, not by the dd.MM.yyyy text; the empty date first
        {"TARIH", TGridSortOrder::Asc, {5, 12, 11, 10, 9, 8, 7, 6, 4, 2, 1, 3}},
        // a look-up column sorts by its captions: "7" < "Aktif" < "Kapalı"
        {"DURUM", TGridSortOrder::Asc, {8, 1, 3, 4, 6, 7, 9, 11, 12, 2, 5, 10}},
    };
    // A fresh Fixture per case, so one case's sort never carries into the next.
    for (const Case &c : cases) {
        Fixture f;
        f.model.SortBy(f.col(c.field), c.order);
        EXPECT_EQ(refsInOrder(f.model), c.refs) << c.field << int(c.order);
    }
}

TEST(GridModel, SecondSortColumnBreaksTiesAndSortCanBeCleared)
{
    Fixture f;
    f.model.SortBy(f.col("SEHIR"), TGridSortOrder::Asc);
    // The third argument adds UCRET as a second key under SEHIR instead of replacing it: within
    // one city, rows go by UCRET descending.
    f.model.SortBy(f.col("UCRET"), TGridSortOrder::Desc, true);
    EXPECT_EQ(refsInOrder(f.model), (QList<int>{2, 12, 5, 11, 3, 1, 6, 9, 8, 4, 7, 10}));
    EXPECT_EQ(f.model.SortColumns(), (QList<int>{f.col("SEHIR"), f.col("UCRET")}));
    f.model.SortBy(f.col("ADI"), TGridSortOrder::Asc); // a plain sort replaces the others
    EXPECT_EQ(f.model.SortColumns(), QList<int>{f.col("ADI")});
    // Clearing the sort returns source order, REF 1 through 12.
    f.model.ClearSorting();
    EXPECT_EQ(refsInOrder(f.model), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(GridModel, GroupsWithCountsAndSums)
{
    Fixture f;
    f.model.GroupBy(f.col("SEHIR"));
    // Five cities give five top-level rows; Iğdır before İstanbul follows the same Turkish I/İ
    // order used in sorting.
    ASSERT_EQ(f.model.rowCount(), 5);
    QStringList texts;
    for (int r = 0; r < 5; ++r)
        texts << f.model.GroupText(f.model.index(r, 0));
    EXPECT_EQ(texts, (QStringList{"Şehir : Ankara (3 Kayıt)", "Şehir : Iğdır (2 Kayıt)", "Şehir : İstanbul (3 Kayıt)",
                                  "Şehir : İzmir (2 Kayıt)", "Şehir : Ordu (2 Kayıt)"}));
    EXPECT_FALSE(f.model.Column(f.col("SEHIR")).Shown()); // the grouped column leaves the headers
    const QModelIndex ankara = f.model.index(0, 0);
    EXPECT_TRUE(f.model.IsGroupRow(ankara));
    EXPECT_EQ(f.model.rowCount(ankara), 3);
    // A group row maps to no source row, shown as -1.
    EXPECT_EQ(f.model.SourceRow(ankara), -1);
    EXPECT_FALSE(f.model.IsGroupRow(f.model.index(0, 0, ankara)));

    // Each summary carries its own format. With these, the group text lists the sum ("1.510,50"
    // with Turkish separators) and then the count, joined by ", ", in place of the plain record
    // count.
    f.model.SetGroupSummaries({{QStringLiteral("UCRET"), TSummaryKind::Sum, QStringLiteral(",0.00")},
                               {QStringLiteral("REF"), TSummaryKind::Count, QStringLiteral(",0 Kayıt")}});
    EXPECT_EQ(f.model.GroupText(ankara), QStringLiteral("Şehir : Ankara (1.510,50, 3 Kayıt)"));
    EXPECT_EQ(f.model.GroupText(f.model.index(1, 0)), QStringLiteral("Şehir : Iğdır (1.234.767,89, 2 Kayıt)"));

    // Two levels: city, then status by its caption.
    f.model.GroupBy(f.col("DURUM"));
    // After a second GroupBy, the first city's children are themselves groups, by the DURUM
    // caption; Ankara has one "Aktif" row.
    const QModelIndex ankaraStatus = f.model.index(0, 0, f.model.index(0, 0));
    EXPECT_TRUE(f.model.IsGroupRow(ankaraStatus));
    EXPECT_EQ(f.model.GroupValueText(ankaraStatus), QStringLiteral("Aktif"));
    EXPECT_EQ(f.model.rowCount(ankaraStatus), 1);
    f.model.ClearGrouping();
    // Clearing grouping returns all twelve rows as a flat list.
    EXPECT_EQ(f.model.rowCount(), 12);
}

TEST(GridModel, EverySourceRowIsFoundInTheGroupedTree)
{
    Fixture f;
    f.model.GroupBy(f.col("SEHIR"));
    f.model.GroupBy(f.col("AKTIF"));
    f.model.SortBy(f.col("ADI"), TGridSortOrder::Desc);
    for (int r = 0; r < f.model.SourceRowCount(); ++r) {
        // Even with two group levels and a sort, every source row must be reachable by its source
        // number.
        const QModelIndex idx = f.model.IndexOfSourceRow(r, 1);
        ASSERT_TRUE(idx.isValid()) << r;
        EXPECT_EQ(f.model.SourceRow(idx), r);
        // Two group levels put each data row three deep: the parent of its grandparent is the
        // root.
        EXPECT_EQ(f.model.parent(idx).parent().parent(), QModelIndex());
    }
}

TEST(GridModel, FooterSummaries)
{
    Fixture f;
    // Two summaries on UCRET share one footer cell, the sum and then the maximum joined by two
    // spaces; with an empty format the maximum still shows as "1.234.567,89".
    f.model.SetFooterSummaries({{QStringLiteral("ADI"), TSummaryKind::Count, QStringLiteral(",0 Kayıt")},
                                {QStringLiteral("UCRET"), TSummaryKind::Sum, QStringLiteral(",0.00")},
                                {QStringLiteral("UCRET"), TSummaryKind::Max, QString()}});
    EXPECT_EQ(f.model.FooterText(f.col("ADI")), QStringLiteral("12 Kayıt"));
    EXPECT_EQ(f.model.FooterText(f.col("UCRET")), QStringLiteral("1.259.623,63  1.234.567,89"));
    // A column with no summary has an empty footer.
    EXPECT_EQ(f.model.FooterText(f.col("SEHIR")), QString());

    TGridData many = Sample();
    many.Rows.clear();
    // 1234 rows, the twelve sample rows repeated, so the count shows with its thousands separator
    // as "1.234".
    for (int i = 0; i < 1234; ++i)
        many.Rows.append(Sample().Rows[i % 12]);
    f.model.SetGridData(many);
    EXPECT_EQ(f.model.FooterText(f.col("ADI")), QStringLiteral("1.234 Kayıt"));
    // With no rows the count is 0, and Sum and Max both show "0,00" under the ",0.00" format.
    f.model.SetGridData(TGridData{Sample().Fields, {}});
    EXPECT_EQ(f.model.FooterText(f.col("ADI")), QStringLiteral("0 Kayıt"));
    EXPECT_EQ(f.model.FooterText(f.col("UCRET")), QStringLiteral("0,00  0,00"));
}

TEST(GridModel, CellTextsByKind)
{
    Fixture f;
    struct Case
    {
        int ref;
        const char *field;
        const char *text;
    } cases[] = {
        {11, "UCRET", "1.234.567,89"}, {5, "UCRET", ""},       {4, "UCRET", "-5,00"},
        {3, "TARIH", "15.03.2024"},    {5, "TARIH", ""},       {11, "REF", "11"},
        {2, "DURUM", "Kapalı"},        {1, "DURUM", "Aktif"},  {8, "DURUM", "7"}, // an unknown code shows as it is
        {3, "AKTIF", "Hayır"},         {1, "AKTIF", "Evet"},
    };
    // CellText takes a source row number, here REF minus one.
    for (const Case &c : cases)
        EXPECT_EQ(f.model.CellText(c.ref - 1, f.col(c.field)), QString::fromUtf8(c.text)) << c.ref << c.field;

    const QModelIndex check = f.model.IndexOfSourceRow(2, f.col("AKTIF"));
    // A boolean column shows a check state and no display text.
    EXPECT_EQ(check.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(check.data(Qt::DisplayRole).isValid());
    EXPECT_TRUE(Qt::Alignment(f.model.IndexOfSourceRow(0, f.col("UCRET")).data(Qt::TextAlignmentRole).toInt())
                & Qt::AlignRight);

    TGridColumn dt = TGridColumn::DateTime(QStringLiteral("T"), QStringLiteral("T"));
    EXPECT_EQ(dt.Text(QDateTime(QDate(2024, 3, 15), QTime(14, 5)), schema::ColType::DateTime), QStringLiteral("15.03.2024 14:05"));
    TGridColumn lookUp = TGridColumn::LookUp(QStringLiteral("K"), QStringLiteral("K"), {{1, QStringLiteral("Bir")}});
    // A look-up column maps both the number 1.0 and the text "1" to the same caption.
    EXPECT_EQ(lookUp.Text(1.0, schema::ColType::Float), QStringLiteral("Bir"));
    EXPECT_EQ(lookUp.Text(QStringLiteral("1"), schema::ColType::Text), QStringLiteral("Bir"));
}

TEST(GridModel, IncrementalSearchIsTurkishCaseInsensitive)
{
    Fixture f;
    // Search walks the rows in the order shown, here sorted by ADI, so the first matching row in
    // that order is returned.
    f.model.SortBy(f.col("ADI"), TGridSortOrder::Asc);
    struct Case
    {
        const char *prefix;
        int ref; // 0: no match
    } cases[] = {
        {"ı", 5},   // ılgaz (first dotless in order), not İpek
        {"I", 5},
        {"IŞ", 12}, // ışık
        {"i", 4},   // İpek: i and İ are one letter, ı is another
        {"İP", 4},
        {"ç", 2},
        {"c", 3},
        {"ü", 10},
        {"x", 0},
        {"", 0},
    };
    for (const Case &c : cases) {
        // FindPrefix gives a source row, or a negative number when nothing matches; the empty
        // prefix matches nothing.
        const int row = f.model.FindPrefix(f.col("ADI"), QString::fromUtf8(c.prefix));
        EXPECT_EQ(row < 0 ? 0 : f.model.GridData().Rows[row][REF].toInt(), c.ref) << c.prefix;
    }
    // A look-up column searches its captions.
    EXPECT_EQ(f.model.FindPrefix(f.col("DURUM"), QStringLiteral("kap")), 1);
}

namespace {

TEST(GridModel, TypedCellTextsAreReadByTheFieldsType)
{
    using schema::ColType;
    // Each case pairs a text and a column type with the value it should read as; an invalid
    // expected value means HucreMetniOku must throw VemoError.
    const struct
    {
        const char *metin;
        ColType tur;
        QVariant beklenen; // invalid: refused
    } cases[] = {
        {"15,5", ColType::Float, 15.5},
        {"15.5", ColType::Float, 15.5},
        {"1.234,56", ColType::Float, 1234.56},
        {"-3", ColType::Integer, qlonglong(-3)},
        {"2,5", ColType::Integer, QVariant()},
        {"abc", ColType::Float, QVariant()},
        {"31.12.2026", ColType::DateTime, QDateTime(QDate(2026, 12, 31), QTime(0, 0))},
        {"31.12.2026 14:05", ColType::DateTime, QDateTime(QDate(2026, 12, 31), QTime(14, 5))},
        {"31.02.2026", ColType::DateTime, QVariant()},
        {" Işıl ", ColType::Text, QStringLiteral(" Işıl ")},
    };
    for (const auto &c : cases) {
        const QString metin = QString::fromUtf8(c.metin);
        if (!c.beklenen.isValid()) {
            EXPECT_THROW(HucreMetniOku(metin, c.tur), VemoError) << c.metin;
            continue;
        }
        EXPECT_EQ(HucreMetniOku(metin, c.tur), c.beklenen) << c.metin;
    }
    // A blank text reads as a null value, not an error, even for an Integer column.
    EXPECT_TRUE(HucreMetniOku(QStringLiteral("  "), ColType::Integer).isNull());
    // What the editor starts with reads back to the same value.
    for (const QVariant &v : {QVariant(1234.5), QVariant(qlonglong(7)), QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)))}) {
        // The column type is chosen from the variant's own type, so each value is written and read
        // back under its matching type.
        const ColType tur = v.typeId() == QMetaType::Double ? ColType::Float
                            : v.typeId() == QMetaType::LongLong ? ColType::Integer
                                                                : ColType::DateTime;
        EXPECT_EQ(HucreMetniOku(HucreDuzenlemeMetni(v, tur), tur), v) << HucreDuzenlemeMetni(v, tur).toStdString();
    }
}

} // namespace
