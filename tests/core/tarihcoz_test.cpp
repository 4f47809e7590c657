/*
 * Checks the day-first date parser and its date-and-time form. TarihCoz returns an empty optional
 * rather than an invalid date for text it cannot read. TarihSaatCoz reads the same date, then an
 * optional time after blanks, and defaults to the start of the day.
 */
#include "core/tarihcoz.h"

#include <QString>
#include <gtest/gtest.h>

// Eight or six bare digits are read as day, month, year. Marks may be dots, slashes or dashes, but
// only one kind in a value. A two-digit year below 50 lands in the 2000s and from 50 in the 1900s.
// Days that do not exist in the calendar are rejected.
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
    // The ASSERT stops the test at the first row whose presence differs, so the value is compared
    // only when both sides have one.
    for (const Case &c : cases) {
        const std::optional<QDate> d = TarihCoz(QString::fromUtf8(c.text));
        ASSERT_EQ(d.has_value(), c.date.isValid()) << c.text;
        if (d)
            EXPECT_EQ(*d, c.date) << c.text;
    }
}

// The time may use a colon, a dot or three or four bare digits, with optional seconds. An hour
// alone, hour 24, minute 60, a word after the date or an impossible date each give no value.
TEST(TarihSaatCoz, DateThenTheTimeOfDayAfterABlank)
{
    struct Case
    {
        const char *text;
        QDateTime value; // invalid: no date and time
    };
    const QDate d(2026, 1, 31);
    const Case cases[] = {
        {"31.01.2026 14:30", QDateTime(d, QTime(14, 30))},
        {"31012026 1430", QDateTime(d, QTime(14, 30))},
        {"31.01.2026 14.30", QDateTime(d, QTime(14, 30))},
        {"31.01.2026 9:05", QDateTime(d, QTime(9, 5))},
        {"31.01.2026 930", QDateTime(d, QTime(9, 30))},
        {"31.01.2026 14:30:15", QDateTime(d, QTime(14, 30, 15))},
        {" 31.01.2026   14:30 ", QDateTime(d, QTime(14, 30))},
        {"31.01.2026", QDateTime(d, QTime(0, 0))}, // no time: the day begins
        {"31012026", QDateTime(d, QTime(0, 0))},
        {"31.01.2026 24:00", QDateTime()},
        {"31.01.2026 14:60", QDateTime()},
        {"31.01.2026 14", QDateTime()},
        {"31.01.2026 saat", QDateTime()},
        {"31.02.2026 10:00", QDateTime()},
        {"", QDateTime()},
    };
    for (const Case &c : cases) {
        const std::optional<QDateTime> v = TarihSaatCoz(QString::fromUtf8(c.text));
        ASSERT_EQ(v.has_value(), c.value.isValid()) << c.text;
        if (v)
            EXPECT_EQ(*v, c.value) << c.text;
    }
}
