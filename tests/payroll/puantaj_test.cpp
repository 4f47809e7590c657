/*
 * Checks the column table of the payroll record returned by PuantajKolonlari. Its names and
 * integer types must follow the TBL_PUANTAJ schema in order. PuantajKolonBul, PuantajDegerYaz and
 * PuantajDegerOku must read and write values by name and reject values of the wrong kind. Some
 * columns must be flagged as inputs that start a recalculation.
 */
#include "data/schema.h"
#include "payroll/puantaj.h"

#include "core/verror.h"

#include <gtest/gtest.h>

TEST(PuantajKolonlari, EveryColumnOfTheTableInItsOrder)
{
    const schema::Table *t = schema::definition().table(u"TBL_PUANTAJ");
    ASSERT_NE(t, nullptr);
    const QList<TPuantajKolon> &columns = PuantajKolonlari();
    ASSERT_EQ(columns.size(), t->columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].Ad, t->columns[i].name);
        const bool integer = t->columns[i].type == schema::ColType::Integer;
        // Serbest columns are not compared with the schema type; all other columns must be integer
        // exactly when the schema column is.
        if (columns[i].Tip != TPuantajKolon::Serbest)
            EXPECT_EQ(columns[i].Tip == TPuantajKolon::Tamsayi, integer) << columns[i].Ad.toStdString();
    }
}

TEST(PuantajKolonlari, ReadAndWriteByName)
{
    TPuantaj r;
    struct Row { const char *name; QVariant value; QVariant readBack; };
    // Writing null to a numeric column reads back 0.0, while EKSIK_GUN_SAYISI keeps the null. The
    // lowercase name shows that lookup ignores case.
    const Row rows[] = {
        {"KZ_CARPAN15", 2.5, 2.5},
        {"KS_TOPLAM3", 7.25, 7.25},
        {"V_ENG_IND_TUTAR", QVariant(), 0.0},
        {"BORDRO_TURU", 5, 5},
        {"EKSIK_GUN_NEDENI", QStringLiteral("08- Grev"), QStringLiteral("08- Grev")},
        {"EKSIK_GUN_SAYISI", QVariant(), QVariant()},
        {"kz_katsayi1", 10.0, 10.0},
    };
    for (const Row &row : rows) {
        const TPuantajKolon *k = PuantajKolonBul(QString::fromLatin1(row.name));
        ASSERT_NE(k, nullptr) << row.name;
        PuantajDegerYaz(r, *k, row.value);
        EXPECT_EQ(PuantajDegerOku(r, *k), row.readBack) << row.name;
    }
    EXPECT_EQ(r.KZ_CARPANi[15], 2.5);
    EXPECT_EQ(r.KS_TOPLAMi[3], 7.25);
    EXPECT_EQ(r.KZ_KATSAYIi[1], 10);
    // Earnings are numbered up to 15, so a 16th column name is not found.
    EXPECT_EQ(PuantajKolonBul(u"KZ_CARPAN16"), nullptr);

    struct Bad { const char *name; QVariant value; const char *message; };
    const Bad bad[] = {
        {"KZ_CARPAN1", QStringLiteral("on"), "KZ_CARPAN1 sütununun değeri sayı olmalı."},
        {"BORDRO_TURU", 1.5, "BORDRO_TURU sütununun değeri tamsayı olmalı."},
    };
    for (const Bad &b : bad) {
        try {
            PuantajDegerYaz(r, *PuantajKolonBul(QString::fromLatin1(b.name)), b.value);
            ADD_FAILURE() << b.name;
        } catch (const VemoError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(b.message));
        }
    }
    // Both bad writes throw before storing anything, so BORDRO_TURU keeps the 5 written earlier.
    EXPECT_EQ(r.BORDRO_TURU, 5);
}

TEST(PuantajKolonlari, InputsThatStartARecalculation)
{
    QStringList inputs;
    for (const TPuantajKolon &k : PuantajKolonlari())
        if (k.HesapGirdisi)
            inputs << k.Ad;
    // Earning and KS columns and AGI_TUTAR count as inputs, while the summary total KZ_TOPLAM and
    // SSK_ISS_ISVEREN do not.
    EXPECT_EQ(inputs.size(), 45 + 15 + 1);
    EXPECT_TRUE(inputs.contains(u"KZ_TOPLAM7"));
    EXPECT_TRUE(inputs.contains(u"KS_KATSAYI5"));
    EXPECT_TRUE(inputs.contains(u"AGI_TUTAR"));
    EXPECT_FALSE(inputs.contains(u"KZ_TOPLAM"));
    EXPECT_FALSE(inputs.contains(u"SSK_ISS_ISVEREN"));
}
