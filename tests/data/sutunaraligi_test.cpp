/*
 * Checks the minimum and maximum that SutunAraligi returns for a table and column name. The cases
 * show that numbered variants of a column share one range: KZ_CARPAN4, KS_CARPAN2 and CARPAN all
 * give ±99999. A table absent from the list still gets a range by column name, as TBL_YOK.TUTAR
 * gets kTutarAraligi. Some columns get the named constants kTutarAraligi or kTamSayiAraligi
 * instead of literals.
 */
#include "data/sutunaraligi.h"

#include <QString>
#include <gtest/gtest.h>

// The range a number box of a column takes, by what the column means.
TEST(SutunAraligi, ByWhatTheColumnMeans)
{
    struct Case
    {
        const char *tablo, *sutun;
        double enAz, enCok;
    };
    // Each row gives the table, the column and the exact bounds expected for that pair.
    const Case cases[] = {
        {"TBL_ISYERI", "SSK_ISVEREN_ORAN", 0, 100},
        {"TBL_KATSAYI", "GELIR_V_ORAN5", 0, 100},
        {"TBL_DONEM", "DONEM_KAC_GUN", 0, 31},
        {"TBL_PUANTAJ", "EKSIK_GUN_SAYISI", 0, 31},
        {"TBL_DONEM", "AY", 1, 12},
        {"TBL_DONEM", "YIL", 1900, 2100},
        {"TBL_SICIL", "DEVIR_VMATRAH_YIL", 1900, 2100},
        {"TBL_SICIL", "COCUK_SAYISI", 0, 99},
        {"TBL_KATSAYI", "COCUK_BUYUK_V_MUAFIYET_MAX", 0, 99},
        {"TBL_PUANTAJ", "KZ_CARPAN4", -99999, 99999},
        {"TBL_PARAM", "KS_CARPAN2", -99999, 99999},
        {"TBL_KAZANC_TANIM", "CARPAN", -99999, 99999},
        {"TBL_SICIL", "KZ_SABIT4", kTutarAraligi.EnAz, kTutarAraligi.EnCok},
        {"TBL_PUANTAJ", "KZ_KATSAYI4", kTutarAraligi.EnAz, kTutarAraligi.EnCok},
        {"TBL_KATSAYI", "GELIR_V_MATRAH5", kTutarAraligi.EnAz, kTutarAraligi.EnCok},
        {"TBL_RPTDSGN", "SIRA", kTamSayiAraligi.EnAz, kTamSayiAraligi.EnCok},
        {"TBL_YOK", "TUTAR", kTutarAraligi.EnAz, kTutarAraligi.EnCok},
    };
    for (const Case &c : cases) {
        const TSayiAraligi a = SutunAraligi(QString::fromLatin1(c.tablo), QString::fromLatin1(c.sutun));
        // Exact double equality holds because both sides come from the same literals or constants,
        // with no arithmetic between them.
        EXPECT_EQ(a.EnAz, c.enAz) << c.sutun;
        EXPECT_EQ(a.EnCok, c.enCok) << c.sutun;
    }
    // The open top bracket of the income tax is inside the range of an amount.
    EXPECT_GE(kTutarAraligi.EnCok, 999999999999.0);
}
