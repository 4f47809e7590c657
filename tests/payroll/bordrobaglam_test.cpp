/*
 * Tests KatsayiOku, SicilOku and DonemOku, which fill the coefficient, employee and period structs
 * through a KolonOku callback that returns a column's value by name. reader builds that callback
 * over a QHash, so a missing column reads as an invalid QVariant. The tests show four rules.
 * Numeric text is accepted. Members whose column is absent stay 0. DONEM_KAC_GUN falls back to 30
 * when missing or empty but keeps an explicit 0. A non-numeric value, or a fraction in an integer
 * column, throws VemoError naming the column.
 */
#include "payroll/bordrobaglam.h"

#include "core/verror.h"

#include <QHash>
#include <gtest/gtest.h>

#include <functional>

// The readers of the recalculation's context from a row: every member from its column, empty values,
// and the refusal of values that are not numbers.
namespace {

using Row = QHash<QString, QVariant>;

KolonOku reader(const Row &row)
{
    // The lambda captures the row by value, so the reader stays valid after the caller's hash is
    // gone.
    return [row](const QString &column) { return row.value(column); };
}

TEST(BaglamOkuyucular, EveryMemberFromItsColumn)
{
    Row katsayi;
    katsayi.insert(QStringLiteral("ASGARI_UCRET"), 600.5);
    katsayi.insert(QStringLiteral("DAMGA_V_ORAN"), QStringLiteral("0.759"));
    katsayi.insert(QStringLiteral("GELIR_V_MATRAH5"), 999999999);
    katsayi.insert(QStringLiteral("GELIR_V_ORAN1"), 15);
    katsayi.insert(QStringLiteral("SSK_YEMEK_HESAPLAMA_TURU"), 2);
    katsayi.insert(QStringLiteral("EMK_KVSK_ORAN"), 2.25);
    const TKatsayi k = KatsayiOku(reader(katsayi));
    EXPECT_EQ(k.ASGARI_UCRET, 600.5);
    EXPECT_EQ(k.DAMGA_V_ORAN, 0.759);
    // Numbered columns land in the array member of the same index, so GELIR_V_MATRAH5 fills index
    // 5 while index 0, having no column, stays 0.
    EXPECT_EQ(k.GELIR_V_MATRAHk[5], 999999999);
    EXPECT_EQ(k.GELIR_V_ORANk[1], 15);
    EXPECT_EQ(k.SSK_YEMEK_HESAPLAMA_TURU, 2);
    EXPECT_EQ(k.EMK_KVSK_ORAN, 2.25);
    EXPECT_EQ(k.GELIR_V_MATRAHk[0], 0);
    EXPECT_EQ(k.MM_KATSAYISI, 0);

    Row sicil;
    sicil.insert(QStringLiteral("REF"), 7);
    sicil.insert(QStringLiteral("ISYERI_REF"), QStringLiteral("2"));
    sicil.insert(QStringLiteral("UCRET"), 1234.5);
    sicil.insert(QStringLiteral("KZ_SABIT15"), 15.5);
    sicil.insert(QStringLiteral("KS_SABIT5"), 5.5);
    sicil.insert(QStringLiteral("ENGELLI_DERECESI"), 3.0);
    sicil.insert(QStringLiteral("DEVIR_VMATRAH_TOPLAM"), 100.25);
    sicil.insert(QStringLiteral("KUMULATIF_VMATRAH"), 51000);
    sicil.insert(QStringLiteral("V_IND_KUMUL_MATRAH"), 30600);
    // ADI is not a member SicilOku reads, and BORDRO_TURU, absent here, stays 0.
    sicil.insert(QStringLiteral("ADI"), QStringLiteral("not read"));
    const TSicilBilgi s = SicilOku(reader(sicil));
    EXPECT_EQ(s.REF, 7);
    EXPECT_EQ(s.ISYERI_REF, 2);
    EXPECT_EQ(s.UCRET, 1234.5);
    EXPECT_EQ(s.KZ_SABITi[15], 15.5);
    EXPECT_EQ(s.KS_SABITi[5], 5.5);
    EXPECT_EQ(s.ENGELLI_DERECESI, 3);
    EXPECT_EQ(s.DEVIR_VMATRAH_TOPLAM, 100.25);
    EXPECT_EQ(s.KUMULATIF_VMATRAH, 51000);
    EXPECT_EQ(s.V_IND_KUMUL_MATRAH, 30600);
    EXPECT_EQ(s.BORDRO_TURU, 0);

    Row donem;
    donem.insert(QStringLiteral("REF"), 3);
    donem.insert(QStringLiteral("YIL"), 2024);
    donem.insert(QStringLiteral("AY"), 12);
    donem.insert(QStringLiteral("AGI_HESAPLA"), 1);
    donem.insert(QStringLiteral("DONEM_KAC_GUN"), 28);
    const TDonemBilgi d = DonemOku(reader(donem));
    EXPECT_EQ(d.REF, 3);
    EXPECT_EQ(d.YIL, 2024);
    EXPECT_EQ(d.AY, 12);
    EXPECT_EQ(d.AGI_HESAPLA, 1);
    EXPECT_EQ(d.DONEM_KAC_GUN, 28);
}

TEST(BaglamOkuyucular, DayCountOfThePeriod)
{
    struct Case { const char *name; QVariant value; int days; };
    const Case cases[] = {
        {"no column", QVariant(), 30},
        {"empty text", QStringLiteral(""), 30},
        {"zero is kept", 0, 0},
        {"text number", QStringLiteral("31"), 31},
    };
    for (const Case &c : cases) {
        Row donem;
        // An invalid value stands for a missing column, so nothing is inserted.
        if (c.value.isValid())
            donem.insert(QStringLiteral("DONEM_KAC_GUN"), c.value);
        EXPECT_EQ(DonemOku(reader(donem)).DONEM_KAC_GUN, c.days) << c.name;
    }
}

TEST(BaglamOkuyucular, ValuesThatAreNotNumbersNameTheColumn)
{
    using Okuyucu = std::function<void(const KolonOku &)>;
    const Okuyucu katsayi = [](const KolonOku &k) { KatsayiOku(k); };
    const Okuyucu sicil = [](const KolonOku &k) { SicilOku(k); };
    const Okuyucu donem = [](const KolonOku &k) { DonemOku(k); };
    struct Case { const char *column; QVariant value; Okuyucu read; const char *message; };
    const Case cases[] = {
        {"GELIR_V_ORAN3", QStringLiteral("yüzde"), katsayi, "GELIR_V_ORAN3 sütununun değeri sayı olmalı."},
        {"EMK_KVSK_ORAN", QStringLiteral("x"), katsayi, "EMK_KVSK_ORAN sütununun değeri sayı olmalı."},
        {"UCRET", QStringLiteral("bin"), sicil, "UCRET sütununun değeri sayı olmalı."},
        {"KS_SABIT2", QStringLiteral("-"), sicil, "KS_SABIT2 sütununun değeri sayı olmalı."},
        {"EMEKLI_MI", 0.5, sicil, "EMEKLI_MI sütununun değeri tamsayı olmalı."},
        {"AY", QStringLiteral("Mart"), donem, "AY sütununun değeri sayı olmalı."},
        {"DONEM_KAC_GUN", 30.5, donem, "DONEM_KAC_GUN sütununun değeri tamsayı olmalı."},
        {"DONEM_KAC_GUN", QStringLiteral("otuz"), donem, "DONEM_KAC_GUN sütununun değeri sayı olmalı."},
    };
    for (const Case &c : cases) {
        Row row;
        row.insert(QString::fromLatin1(c.column), c.value);
        try {
            c.read(reader(row));
            // ADD_FAILURE, unlike FAIL, lets the loop go on to the remaining cases.
            ADD_FAILURE() << c.column << ": no error";
        } catch (const VemoError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.column;
        }
    }
}

} // namespace
