/*
 * Checks how earning and deduction definitions are read from one parameter row, and how roles are
 * recognised from earning names. KazancTanimlariOku pulls each column through a callback, so the
 * tests feed it from a QHash. KazancRolleriBul takes sixteen names indexed by earning number and
 * returns, for each role, the matching number, with zero meaning none.
 */
#include "core/kazancrolleri.h"
#include "core/kazanctanimlari.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// A column missing from the hash reaches the reader as a default-constructed QVariant, because
// QHash::value returns one for absent keys.
TKazancTanimlari load(const QHash<QString, QVariant> &row)
{
    return KazancTanimlariOku([&](const QString &column) { return row.value(column); });
}

} // namespace

// Slots 1 and 2 keep their fixed names even though the row names slot 1, and unnamed slots get a
// numbered default. A multiplier is taken only for a named slot; otherwise it stays 1.
TEST(KazancTanimlari, NamesFlagsAndMultipliersFromTheParameterRow)
{
    const TKazancTanimlari t = load({
        {QStringLiteral("KZ_ADI1"), QStringLiteral("Mesai")},
        {QStringLiteral("KZ_ADI3"), QStringLiteral("Fazla Mesai")},
        {QStringLiteral("KZ_PARAM3"), QStringLiteral("100")},
        {QStringLiteral("KZ_CARPAN3"), 1.5},
        {QStringLiteral("KZ_PARAM4"), QString()},
        {QStringLiteral("KZ_PARAM5"), QStringLiteral("0")},
        {QStringLiteral("KZ_CARPAN6"), 2.0}, // no name: the multiplier is not taken
        {QStringLiteral("KS_ADI1"), QStringLiteral("Avans")},
        {QStringLiteral("KS_PARAM1"), QStringLiteral("011")},
        {QStringLiteral("KS_CARPAN1"), QStringLiteral("3")},
    });
    EXPECT_EQ(t.Kazanclar[1].Adi, QStringLiteral("Hafta İçi"));
    EXPECT_EQ(t.Kazanclar[2].Adi, QStringLiteral("Hafta Sonu"));
    EXPECT_EQ(t.Kazanclar[3].Adi, QStringLiteral("Fazla Mesai"));
    EXPECT_EQ(t.Kazanclar[15].Adi, QStringLiteral("Kazanç 15"));
    EXPECT_EQ(t.Kesintiler[5].Adi, QStringLiteral("Kesinti 5"));
    EXPECT_EQ(t.Kesintiler[1].Adi, QStringLiteral("Avans"));

    // Per-slot flag results: "100" sets SSK only, "0" clears SSK but keeps both tax flags, and an
    // empty or missing PARAM sets all three (slots 4 and 9). For deductions, "011" clears SSK and
    // sets DVergi.
    struct Flags { int no; bool ssk, vergi, dvergi; };
    const Flags flags[] = {{3, true, false, false}, {4, true, true, true}, {5, false, true, true}, {9, true, true, true}};
    for (const Flags &f : flags) {
        EXPECT_EQ(t.Kazanclar[f.no].SSK, f.ssk) << f.no;
        EXPECT_EQ(t.Kazanclar[f.no].Vergi, f.vergi) << f.no;
        EXPECT_EQ(t.Kazanclar[f.no].DVergi, f.dvergi) << f.no;
    }
    EXPECT_FALSE(t.Kesintiler[1].SSK);
    EXPECT_TRUE(t.Kesintiler[1].DVergi);
    EXPECT_EQ(t.Kazanclar[3].Carpan, 1.5);
    EXPECT_EQ(t.Kazanclar[6].Carpan, 1);
    EXPECT_EQ(t.Kesintiler[1].Carpan, 3);
    EXPECT_EQ(t.Kazanclar[7].Sira, 7);
}

TEST(KazancRolleri, RecognisedFromTheNames)
{
    // Expected roles are given in the order Huzur, Yemek, Aile, KucukCocuk, BuyukCocuk.
    struct Row { std::initializer_list<std::pair<int, const char *>> names; TKazancRolleri expected; };
    // Matching is case-insensitive only by ASCII rules, and names spelled without Turkish letters
    // are not recognised. One name can fill two roles. A later slot matching a role replaces an
    // earlier one, as the two Huzur names and the two small-child names show.
    const Row rows[] = {
        {{{4, "Yemek Yardımı"}}, {0, 4, 0, 0, 0}},
        {{{4, "YEMEK"}}, {0, 4, 0, 0, 0}},
        {{{5, "AİLE YARDIMI"}}, {0, 0, 0, 0, 0}}, // the dotted capital İ is not lowered by ASCII rules
        {{{5, "Aile Yardımı"}}, {0, 0, 5, 0, 0}},
        {{{4, "Küçük Çocuk Yardımı"}, {9, "Çocuk K"}}, {0, 0, 0, 9, 0}},
        {{{6, "küçük çocuk"}, {7, "b. çocuk"}}, {0, 0, 0, 6, 7}},
        {{{6, "kucuk cocuk"}}, {0, 0, 0, 0, 0}},
        {{{6, "Çocuk 1"}, {7, "çocuk 2"}, {8, "B.Çocuk"}}, {0, 0, 0, 6, 8}},
        {{{3, "HUZUR HAKKI"}}, {3, 0, 0, 0, 0}},
        {{{10, "Yemek ve Aile Yardımı"}}, {0, 10, 10, 0, 0}},
        {{{11, "Huzur"}, {12, "Huzur 2"}}, {12, 0, 0, 0, 0}},
    };
    for (const Row &row : rows) {
        // Sixteen slots let an earning number index the array directly; slots not listed stay
        // empty.
        QString names[16];
        for (const auto &[no, text] : row.names)
            names[no] = QString::fromUtf8(text);
        const TKazancRolleri r = KazancRolleriBul(names);
        // The first listed name labels a failing row.
        const std::string label = QString::fromUtf8(row.names.begin()->second).toStdString();
        EXPECT_EQ(r.Huzur, row.expected.Huzur) << label;
        EXPECT_EQ(r.Yemek, row.expected.Yemek) << label;
        EXPECT_EQ(r.Aile, row.expected.Aile) << label;
        EXPECT_EQ(r.KucukCocuk, row.expected.KucukCocuk) << label;
        EXPECT_EQ(r.BuyukCocuk, row.expected.BuyukCocuk) << label;
    }
}
