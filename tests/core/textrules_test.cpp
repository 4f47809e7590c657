/*
 * Checks the text clean-up helpers through tables of input and expected output: name casing by
 * mode, e-mail address cleaning, reduction to plain Latin capitals, file-name cleaning and the IIf
 * chooser.
 */
#include "core/textrules.h"

#include <gtest/gtest.h>

namespace {

struct TextCase
{
    const char *input;
    const char *expected;
};

} // namespace

TEST(IsimDuzelt, Modes)
{
    struct Case { const char *name; int mode; const char *expected; };
    // Mode 1 capitalises each word by Turkish rules and keeps "ve" and "and" lower case. It writes
    // GmbH and S.p.A. in their usual form. Mode 4 upper-cases only the last word, 2 upper-cases
    // everything and 3 lower-cases everything. Mode 0 trims " a  b " to "a b".
    const Case cases[] = {
        {"ahmet  ve  MEHMET O'NEAL  gmbh", 1, "Ahmet ve Mehmet O'neal GmbH"},
        {"  KIRIKKALE   IRMAK ", 1, "Kırıkkale  Irmak"},   // three blanks become two; I inside a word is ı
        {"istanbul", 1, "İstanbul"},
        {"mehmet\tali", 1, "Mehmetali"},                   // control characters are removed
        {"ÇAĞLAR VE ŞÜKRÜ", 1, "Çağlar ve Şükrü"},
        {"black and white", 1, "Black and White"},
        {"x veya y", 1, "X Veya Y"},                        // only "ve" on its own stays lower case
        {"ferrari spa", 1, "Ferrari S.p.A."},
        {"ferrari s.p.a. roma", 1, "Ferrari S.p.A. Roma"},
        {"âli", 1, "âli"},                                  // letters outside the tables stay as they are
        {"kâzım hâkim", 1, "Kâzım Hâkim"},                  // ... and do not start a word
        {"3m türkiye", 1, "3M Türkiye"},
        {"ayşe nur yılmaz", 4, "Ayşe Nur YILMAZ"},
        {"yılmaz", 4, "YILMAZ"},
        {"istanbul", 2, "İSTANBUL"},
        {"ılgaz dağı", 2, "ILGAZ DAĞI"},
        {"ISPARTA", 3, "ısparta"},
        {"İZMİR", 3, "izmir"},
        {" a  b ", 0, "a b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsimDuzelt(QString::fromUtf8(c.name), c.mode), QString::fromUtf8(c.expected))
            << c.name << " / " << c.mode;
}

// Turkish letters fold to ASCII and everything is lower-cased. A comma followed by a blank gives
// two semicolons, while CR LF gives one. Blanks before a bracketed address split the name into
// parts, and characters such as parentheses and "!" are dropped.
TEST(EPostaDuzelt, CleansAndJoins)
{
    const TextCase cases[] = {
        {"Ali Veli <ALİ.VELİ@ŞİRKET.COM.TR>", "ali;veli;ali.veli@sirket.com.tr"},
        {"IŞIK.GÜRÖÇ@ÖRNEK.COM", "isik.guroc@ornek.com"},
        {"a@x.com, b@y.com", "a@x.com;;b@y.com"},
        {"a@x.com;b@y.com\r\nc@z.com", "a@x.com;b@y.com;c@z.com"},
        {"kisa<a@b>", "kisa"},                               // ">" fewer than 8 characters after "<"
        {"x>y<abc@def.org", "x>y"},                          // ">" before "<"
        {"mail(at)x.com!", "mailatx.com"},
        {"", ""},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(EPostaDuzelt(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

// Letters are upper-cased and folded to A–Z, with ß becoming SS and Æ becoming AE. Blanks,
// punctuation and hyphens vanish.
TEST(StrTemizle, KeepsPlainLatinLettersAndDigits)
{
    const TextCase cases[] = {
        {"Şişli-İstanbul 34", "SISLIISTANBUL34"},
        {"ılık çığ", "ILIKCIG"},
        {"Straße Æon Ñandu Ûber Ärger", "STRASSEAEONNANDUUBERARGER"},
        {"café", "CAF"},                                     // É is not in the list: dropped
        {"", ""},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(StrTemizle(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(DosyaAdiDuzelt, ReplacesCharactersFileNamesCannotHold)
{
    EXPECT_EQ(DosyaAdiDuzelt(QStringLiteral("a<b>c/d\\e:f*g?h|i.pdf")), QStringLiteral("a_b_c_d_e_f_g_h_i.pdf"));
    EXPECT_EQ(DosyaAdiDuzelt(QStringLiteral("Bordro Ocak 2024.xlsx")), QStringLiteral("Bordro Ocak 2024.xlsx"));
}

// IIf accepts both QString and int arguments and returns the second argument when the condition
// holds, otherwise the third.
TEST(IIf, ChoosesByCondition)
{
    EXPECT_EQ(IIf(true, QStringLiteral("Evet"), QStringLiteral("Hayır")), QStringLiteral("Evet"));
    EXPECT_EQ(IIf(false, 1, 2), 2);
}
