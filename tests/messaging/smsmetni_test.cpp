// The message folding and the number forms of the SMS providers.
#include "messaging/smsmetni.h"

#include <gtest/gtest.h>

namespace {

// The folding turns Turkish letters into plain Latin ones, an apostrophe into a space and square
// brackets into round ones. Digits, the comma, the full stop and the colon stay as typed, and an
// empty string gives an empty string.
TEST(SmsMetni, MessageFolding)
{
    EXPECT_EQ(MesajDuzenle(QStringLiteral("Çağrı'nın [Şubat] ÖĞÜŞİ maaşı: 1.234,50 TL")),
              QStringLiteral("Cagri nin (Subat) OGUSI maasi: 1.234,50 TL"));
    EXPECT_EQ(MesajDuzenle(QString()), QString());
}

// Every ten-digit national number, typed with a leading 0, 90 or 0090 or with spaces, brackets and
// dashes, yields the same four forms. Those forms are 0090 plus ten digits, 90 plus ten digits,
// the bare ten digits, and a 3-3-2-2 grouped display. Other lengths keep their digits, though a 00
// international number loses its 00 in the mobildev form only.
TEST(SmsMetni, NumberFormsOfEachFamily)
{
    struct Durum
    {
        const char *girilen;
        const char *temel;   // Artinet, Avrupa SMS
        const char *mobildev;
        const char *onHaneli; // MobilSms, Dershane
        const char *gorunen;
    };
    const Durum durumlar[] = {
        {"0532 123 45 67", "00905321234567", "905321234567", "5321234567", "532 123 45 67"},
        {"5321234567", "00905321234567", "905321234567", "5321234567", "532 123 45 67"},
        {"+90 (532) 123-45-67", "00905321234567", "905321234567", "5321234567", "532 123 45 67"},
        {"905321234567", "00905321234567", "905321234567", "5321234567", "532 123 45 67"},
        {"00905321234567", "00905321234567", "905321234567", "5321234567", "532 123 45 67"},
        {"123", "123", "123", "123", "123"},                       // other lengths pass unchanged
        {"0212 444 0 444", "00902124440444", "902124440444", "2124440444", "212 444 04 44"},
        {"", "", "", "", ""},
        {"0049 151 2345 6789", "004915123456789", "4915123456789", "004915123456789", "004915123456789"},
    };
    // The typed number is streamed into every failure, so a failing row names itself.
    for (const Durum &d : durumlar) {
        const QString n = QString::fromUtf8(d.girilen);
        EXPECT_EQ(GsmNoTemel(n), QString::fromUtf8(d.temel)) << d.girilen;
        EXPECT_EQ(GsmNoMobildev(n), QString::fromUtf8(d.mobildev)) << d.girilen;
        EXPECT_EQ(GsmNoOnHaneli(n), QString::fromUtf8(d.onHaneli)) << d.girilen;
        EXPECT_EQ(GsmNoFormatla(n), QString::fromUtf8(d.gorunen)) << d.girilen;
    }
}

} // namespace
