#include "core/fndatestr.h"
#include "core/turkishcase.h"

#include <gtest/gtest.h>

TEST(TurkishCase, UpperAndLowerFollowTheTurkishRule)
{
    EXPECT_EQ(AnsiUpperCaseTr(QStringLiteral("istanbul ılık çğöşü")), QStringLiteral("İSTANBUL ILIK ÇĞÖŞÜ"));
    EXPECT_EQ(AnsiLowerCaseTr(QStringLiteral("ISPARTA İZMİR ÇĞÖŞÜ")), QStringLiteral("ısparta izmir çğöşü"));
}

TEST(TurkishCase, CollationOrdersTurkishLettersAfterTheirBase)
{
    // C < Ç < D, G < Ğ < H, I < İ < J, O < Ö < P, S < Ş < T, U < Ü < V; case does not count.
    const QStringList ordered = {QStringLiteral("Cadde"), QStringLiteral("çorum"), QStringLiteral("Ddd"),
                                 QStringLiteral("gb"),    QStringLiteral("Ğa"),    QStringLiteral("hh"),
                                 QStringLiteral("ılgaz"), QStringLiteral("İzmir"), QStringLiteral("jj"),
                                 QStringLiteral("ozan"),  QStringLiteral("Öz"),    QStringLiteral("pp"),
                                 QStringLiteral("sinop"), QStringLiteral("Şile"),  QStringLiteral("tt"),
                                 QStringLiteral("uşak"),  QStringLiteral("Ünye"),  QStringLiteral("vv")};
    // Each adjacent pair must compare below zero. Case is mixed across the list, so only the
    // letter order can decide.
    for (int i = 0; i + 1 < ordered.size(); ++i)
        EXPECT_LT(trtext::compareCI(ordered[i], ordered[i + 1]), 0) << ordered[i].toStdString();
    EXPECT_EQ(trtext::compareCI(u"2024/a", u"2024/A"), 0);
    EXPECT_NE(trtext::compareCI(u"ISTANBUL", u"istanbul"), 0); // I is ı, not i
    EXPECT_EQ(trtext::compareCI(u"İSTANBUL", u"istanbul"), 0);
}

// Each kind is accepted under several spellings. Weeks begin on Sunday, so the first week runs
// from day 1 to the first Saturday. An unknown kind returns an error text instead of throwing.
// With Y, zero parts of the age are left out, and the AGE row prints years only.
TEST(FnDateStr, KindsAndWeekOfMonth)
{
    // A fixed today keeps the age rows independent of the clock.
    const QDate today(2024, 6, 20);
    struct Case { QDate date; const char *kind; const char *expected; };
    const Case cases[] = {
        {QDate(2024, 3, 1), "M", "2024 / 03"},
        {QDate(2024, 3, 1), "month", "2024 / 03"},
        {QDate(2024, 3, 1), "DG", "03 / 01"},
        {QDate(2024, 3, 1), "BIRTH DAY", "03 / 01"},
        {QDate(2024, 3, 1), "W", "2024 / 03 / 01"},   // Friday, first week
        {QDate(2024, 3, 2), "HAFTA", "2024 / 03 / 01"}, // Saturday, still the first week
        {QDate(2024, 3, 3), "H", "2024 / 03 / 02"},   // Sunday starts the second week
        {QDate(2024, 3, 31), "WEEK", "2024 / 03 / 06"},
        {QDate(2024, 3, 1), "X", "(FN_DATE_STR) YANLIŞ ARGÜMAN"},
        {QDate(2022, 3, 16), "Y", "2 yaş 3 ay 4 gün"},
        {QDate(2024, 1, 25), "YAS", "4 ay 26 gün"},
        {QDate(2000, 7, 1), "AGE", "23 yaş"},
        {QDate(2018, 6, 20), "Y", "6 yaş"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FnDateStr(c.date, QString::fromUtf8(c.kind), today), QString::fromUtf8(c.expected))
            << c.kind << " " << c.date.toString(Qt::ISODate).toStdString();
    // An invalid date gives a null string, not merely an empty one.
    EXPECT_TRUE(FnDateStr(QDate(), QStringLiteral("M"), today).isNull());
}
