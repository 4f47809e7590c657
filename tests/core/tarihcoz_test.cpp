#include "core/tarihcoz.h"

#include <QString>
#include <gtest/gtest.h>

TEST(TarihCoz, DayFirstWithOrWithoutMarks)
{
    struct Case
    {
        const char *text;
        QDate date; // invalid: no date
    };
    const Case cases[] = {
        {"15032026", QDate(2026, 3, 15)},
        {"01012026", QDate(2026, 1, 1)},
        {"150326", QDate(2026, 3, 15)},
        {"15.03.2026", QDate(2026, 3, 15)},
        {"1.3.2026", QDate(2026, 3, 1)},
        {"15/03/26", QDate(2026, 3, 15)},
        {"15-03-2026", QDate(2026, 3, 15)},
        {" 29.02.2024 ", QDate(2024, 2, 29)},
        {"01.01.49", QDate(2049, 1, 1)},
        {"01.01.50", QDate(1950, 1, 1)},
        {"29.02.2025", QDate()}, // not a leap year
        {"31.04.2026", QDate()},
        {"15.13.2026", QDate()},
        {"00.01.2026", QDate()},
        {"30.12.1899", QDate()}, // the old placeholder of "no date" is no date
        {"15.03-2026", QDate()},
        {"1532026", QDate()},
        {"15.03.", QDate()},
        {"", QDate()},
        {"..", QDate()},
        {"bugün", QDate()},
    };
    for (const Case &c : cases) {
        const std::optional<QDate> d = TarihCoz(QString::fromUtf8(c.text));
        ASSERT_EQ(d.has_value(), c.date.isValid()) << c.text;
        if (d)
            EXPECT_EQ(*d, c.date) << c.text;
    }
}
