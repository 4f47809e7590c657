// The expression language, evaluated the way a report does: each case is the text of a text object in
// the summary band of a one-band design over a small table, so parsing, name lookup, aggregates, report
// functions and display formats are the real ones.
#include "ornekrapor.h"

#include "reports/rapormotoru.h"

#include "core/verror.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The result of one evaluation: the text printed for the object, the message of a thrown VemoError
// (empty on success), and the raw value.
struct Sonuc
{
    QString metin;
    QString hata;
    QVariant deger; // as the exports write it
};

// Builds a one-page design with a data band over table T and a summary band that holds one text
// object, "Deger", whose whole text is the expression. It runs the engine and returns that
// object's output from the first page.
Sonuc hesapla(const QString &ifade, const QString &bicim = QString(), bool sifirsaBos = false,
              const TRaporFonksiyonlari *fonksiyonlar = nullptr)
{
    TRaporTasarimi t;
    TTasarimSayfasi s;
    TRaporBandi veri;
    veri.Tur = TBantTuru::AnaVeri;
    veri.Adi = QStringLiteral("Veri");
    veri.VeriKaynagi = QStringLiteral("T");
    // A data band of height 0 still walks the four rows, and it takes no room on the page.
    veri.Yukseklik = 0;
    TRaporBandi ozet;
    ozet.Tur = TBantTuru::RaporOzeti;
    ozet.Adi = QStringLiteral("Ozet");
    TRaporNesnesi n;
    n.Adi = QStringLiteral("Deger");
    n.Genislik = 190;
    n.Yukseklik = 5;
    // The brackets make the whole text a single expression, which is why some error messages quote
    // it as "[...]".
    n.Metin = QStringLiteral("[") + ifade + QStringLiteral("]");
    n.Bicim = bicim;
    n.SifirsaBos = sifirsaBos;
    ozet.Nesneler.append(n);
    s.Bantlar = {veri, ozet};
    t.Sayfalar = {s};

    // Row 3 has a null TUTAR and row 4 a null TARIH; the null cases below depend on this.
    const TTabloVeriKaynagi tablo(QStringLiteral("T"), {QStringLiteral("AD"), QStringLiteral("TUTAR"), QStringLiteral("TARIH")},
                                  {{QStringLiteral("Ali"), 10.5, QDate(2024, 1, 31)},
                                   {QStringLiteral("Veli"), 20, QDate(2024, 2, 29)},
                                   {QStringLiteral("Ayşe"), QVariant(), QDate(2023, 12, 1)},
                                   {QStringLiteral("Can"), 4.25, QVariant()}});
    const TTabloVeriKaynagi kurum = ornekrapor::kurum();
    TRaporMotoru m(t);
    m.KaynakEkle(tablo);
    m.KaynakEkle(kurum);
    // SAYI, METIN and GUN are the variables the cases refer to by name.
    m.DegiskenAta(QStringLiteral("SAYI"), 12.5);
    m.DegiskenAta(QStringLiteral("METIN"), QStringLiteral("Ayşe"));
    m.DegiskenAta(QStringLiteral("GUN"), QDate(2024, 3, 15));
    if (fonksiyonlar)
        m.FonksiyonlariAta(*fonksiyonlar);
    try {
        const QList<TSayfa> sayfalar = m.Hazirla();
        // value(0) yields an empty page when none was made, so the loop does nothing and an empty
        // Sonuc is returned.
        for (const TSayfaOgesi &o : sayfalar.value(0).Ogeler)
            if (o.NesneAdi == u"Deger")
                return {o.Metin, {}, o.Deger};
        return {};
    } catch (const VemoError &e) {
        // Any VemoError from preparing the report becomes the message, with empty text and a null
        // value.
        return {{}, e.message()};
    }
}

struct Case
{
    const char *ifade;
    const char *beklenen;
};

// Each case has to run without error and print exactly the expected text; failures name the
// expression.
void dene(const Case *bas, const Case *son)
{
    for (const Case *c = bas; c != son; ++c) {
        const Sonuc r = hesapla(QString::fromUtf8(c->ifade));
        EXPECT_TRUE(r.hata.isEmpty()) << c->ifade << ": " << r.hata.toStdString();
        EXPECT_EQ(r.metin, QString::fromUtf8(c->beklenen)) << c->ifade;
    }
}

} // namespace

TEST(Ifade, ArithmeticTextAndLogic)
{
    // The expected texts show how values print: numbers with a decimal comma, booleans as
    // Evet/Hayır, dates as dd.mm.yyyy. '/' always divides fully (7 / 2 = 3,5), div truncates, and
    // mod keeps the dividend's sign (-7 mod 3 = -1). '+' joins when one side is text, and date
    // minus date counts days.
    const Case cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"7 / 2", "3,5"},
        {"7 div 2", "3"},
        {"-7 mod 3", "-1"},
        {"--2", "2"},
        {"2.5 * [SAYI]", "31,25"},
        {"'Ad: ' + [METIN]", "Ad: Ayşe"},
        {"[METIN] & 5", "Ayşe5"},
        {"'Sıra ' + 3", "Sıra 3"},
        {"'O''Neil'", "O'Neil"},
        {"[SAYI] > 10", "Evet"},
        {"[SAYI] <> 12.5", "Hayır"},
        {"'abc' < 'abd' and not (1 >= 2)", "Evet"},
        {"1 = 0 or 'x' = 'x'", "Evet"},
        {"'12,5' = [SAYI]", "Evet"},
        {"IIF([SAYI] > 10, 'büyük', 'küçük')", "büyük"},
        {"IIF(1 = 0, 1 / 0, 'yalnız seçilen kol hesaplanır')", "yalnız seçilen kol hesaplanır"},
        {"iif(true, 1, 2) + IIF(FALSE, 1, 2)", "3"},
        {"[GUN] + 1", "16.03.2024"},
        {"[GUN] - EncodeDate(2024, 1, 1)", "74"},
        {"[GUN] > '01.03.2024'", "Evet"},
        {"[AD]", "Can"}, // the summary stands on the last row
        {"[T.\"AD\"] + ' ' + T.\"AD\"", "Can Can"},
        {"[Kurum.\"UNVAN\"]", "Örnek Belediyesi"},
        {"Kurum.\"UNVAN\"", "Örnek Belediyesi"},
        {"[UNVAN]", "Örnek Belediyesi"},
        {"[TUTAR] + [TARIH]", "4,25"}, // a null date adds nothing
    };
    dene(std::begin(cases), std::end(cases));
}

// A total is the decimal of its amounts, as an export writes it: 10.60 + 20.10 + 0.10 (the empty amount
// adds nothing) + 4.35 is 35.15, not the 35.150000000000006 of the binary additions.
TEST(Ifade, ASumCarriesNoBinaryResidue)
{
    const Sonuc r = hesapla(QStringLiteral("SUM([TUTAR] + 0.1)"));
    ASSERT_TRUE(r.hata.isEmpty()) << r.hata.toStdString();
    // An exact comparison with 35.15 holds only because the total is kept as a decimal; `deger` is
    // the value the exports write.
    EXPECT_EQ(r.deger.toDouble(), 35.15);
}

TEST(Ifade, AggregatesAndSystemVariables)
{
    // AVG is 34,75 / 3 printed to ten decimals, and SUM([TUTAR] * 2) / COUNT() is 69,5 / 4 =
    // 17,375. COUNT() counts all four rows, and [Line#] is 4 because the summary comes after the
    // last row.
    const Case cases[] = {
        {"SUM([TUTAR])", "34,75"},
        {"COUNT()", "4"},
        {"COUNT([TUTAR])", "3"}, // rows where the value is not null
        {"AVG([TUTAR])", "11,5833333333"},
        {"MIN([TUTAR])", "4,25"},
        {"MAX([AD])", "Veli"},
        {"MAX([TARIH])", "29.02.2024"},
        {"SUM([TUTAR] * 2) / COUNT()", "17,375"},
        {"SUM(IIF([TUTAR] > 5, 1, 0))", "2"},
        {"[Page#]", "1"},
        {"[Page#] + ' / ' + [TotalPages#]", "1 / 1"},
        {"[Line#]", "4"},
    };
    dene(std::begin(cases), std::end(cases));
}

TEST(Ifade, ReportFunctions)
{
    // Worked values: SimpleRoundTo defaults to two decimals and rounds half away from zero (2.345
    // → 2,35), and with 2 it rounds to hundreds (1250 → 1300). Round(2.5) gives 3 and Int(-2.7)
    // gives -2, so 3 − 2 + 1 = 2. Copy gives "ord", then 4 and 3 are joined on as text.
    const Case cases[] = {
        {"Yaziyla(1234.99)", "binİkiyüzOtuzDört"},
        {"Yaziyla(0)", ""},
        {"YaziylaTL(12.50)", "Onİki TL Elli Kr"},
        {"YaziylaTL(12)", "Onİki TL"},
        {"YaziylaUSD(3.05)", "Üç USD Beş Cent"},
        {"YaziylaPara(21.1, 'Avro', 'Sent')", "YirmiBir Avro On Sent"},
        {"YaziylaEn(21)", "Twenty-One"},
        {"TarihFarkStr(EncodeDate(2020, 1, 15), EncodeDate(2024, 3, 20))", "4 Yıl 2 Ay 5 Gün"},
        {"TarihFarkStr('15.01.2024', [GUN])", "0 Yıl 1 Ay 29 Gün"}, // whole months stay before the day
        {"SabitAck(1, 3)", ""},                                     // the plain set has no captions
        {"DovizKuru('USD', [GUN])", "1"},
        {"BaglantiBilgi('MUHASEBE')", ""},
        {"SimpleRoundTo(2.345)", "2,35"},
        {"SimpleRoundTo(-2.345, -2)", "-2,35"},
        {"SimpleRoundTo(1250, 2)", "1300"},
        {"StrToFloatDef('1.234,56', 0)", "1234,56"},
        {"StrToFloatDef('1,234.56', 0)", "1234,56"},
        {"StrToFloatDef('-12a3', 0)", "-123"},
        {"StrToFloatDef('5-', 0)", "5"},
        {"StrToFloatDef('yok', -1)", "-1"},
        {"StringReplace('a-b-c', '-', '+', 0)", "a+b+c"},
        {"StringReplace('ABC', 'b', 'x', 1)", "AxC"},
        {"StringReplace('ABC', 'b', 'x', 0)", "ABC"},
        {"QuotedStr('O''Neil')", "'O''Neil'"},
        {"FileExists('/yok/boyle/bir/dosya')", "Hayır"},
        {"FileExists('" VEMO_FIXTURES_DIR "/reports/ornek.xml')", "Evet"},
        {"FormatFloat(',0.00', 1234567.891)", "1.234.567,89"},
        {"FormatDateTime('dd.mm.yyyy', [GUN])", "15.03.2024"},
        {"FormatDateTime('d mmmm yyyy, dddd', [GUN])", "15 Mart 2024, Cuma"},
        {"UpperCase('istanbul ılık') + LowerCase('İI')", "İSTANBUL ILIKiı"},
        {"Copy('Bordro', 2, 3) + Length('Ayşe') + Pos('r', 'Bordro')", "ord43"},
        {"Trim('  a  ') + IntToStr(7.9) + FloatToStr(0.5)", "a70,5"},
        {"Round(2.5) + Int(-2.7) + Abs(-1)", "2"},
    };
    dene(std::begin(cases), std::end(cases));
    // With the application's functions set, SabitAck finds captions, and an unknown pair gives a
    // message; without them it prints nothing.
    const ornekrapor::Fonksiyonlar uygulamaninkiler;
    EXPECT_EQ(hesapla(QStringLiteral("SabitAck(1, 3) + '/' + SabitAck(2, 3)"), {}, false, &uygulamaninkiler).metin,
              QStringLiteral("Geçici İşçi/Sabit türü bulunamadı"));
}

TEST(Ifade, DisplayFormats)
{
    // Each case sets a display format and the "blank if zero" flag. Formats apply to numbers and
    // dates, text passes through unchanged, '1.234,5' is read as a number before formatting, and a
    // null date prints blank.
    struct FCase
    {
        const char *ifade;
        const char *bicim;
        bool sifirsaBos;
        const char *beklenen;
    } cases[] = {
        {"1234.5", ",0.00", false, "1.234,50"},
        {"-1234.5", ",0.00", false, "-1.234,50"},
        {"0", ",0.00", true, ""},
        {"0", ",0.00", false, "0,00"},
        {"[TUTAR]", ",0.00", false, "4,25"},
        {"'1.234,5'", ",0.00", false, "1.234,50"},
        {"[GUN]", "dd.mm.yyyy", false, "15.03.2024"},
        {"[GUN]", "mmmm yyyy", false, "Mart 2024"},
        {"[TARIH]", "dd.mm.yyyy", false, ""},
        {"'metin'", ",0.00", false, "metin"},
        {"2.5", "", false, "2,5"},
    };
    for (const FCase &c : cases)
        EXPECT_EQ(hesapla(QString::fromUtf8(c.ifade), QString::fromUtf8(c.bicim), c.sifirsaBos).metin,
                  QString::fromUtf8(c.beklenen))
            << c.ifade << " " << c.bicim;
}

TEST(Ifade, ErrorsNameTheObjectAndTheExpression)
{
    const Case cases[] = {
        {"[YOK]", "\"Deger\" nesnesinin \"[YOK]\" ifadesinde bilinmeyen alan YOK."},
        {"YOK + 1", "\"Deger\" nesnesinin \"YOK + 1\" ifadesinde bilinmeyen alan YOK."},
        {"[Kurum.\"YOK\"]", "Kurum veri kaynağında bilinmeyen alan YOK"},
        {"[Baska.\"AD\"]", "bilinmeyen veri kaynağı Baska"},
        {"FOO(1)", "\"Deger\" nesnesi: \"FOO(1)\" ifadesi okunamadı: bilinmeyen fonksiyon FOO."},
        {"Yaziyla(1, 2)", "Yaziyla 1 değer alır, 2 verildi"},
        {"SimpleRoundTo()", "SimpleRoundTo 1-2 değer alır, 0 verildi"},
        {"IIF(1, 2)", "IIF üç değer alır"},
        {"SUM(SUM([TUTAR]))", "SUM içinde başka bir toplam kullanılamaz"},
        {"SUM()", "SUM tek değer alır"},
        {"1 +", "ifade yarıda bitti"},
        {"(1", "')' eksik"},
        {"'abc", "\"['abc]\" metnindeki köşeli parantez kapanmıyor"}, // the quote runs over the bracket
        {"[AD", "köşeli parantez kapanmıyor"},
        {"1 2", "beklenmeyen '2'"},
        {"T.AD", "'T.' sonrasında çift tırnaklı alan adı bekleniyordu"},
        {"1 / 0", "\"Deger\" nesnesinin \"[1 / 0]\" ifadesi: Sıfıra bölme"},
        {"5 mod 0", "Sıfıra bölme"},
        {"'abc' * 2", "Sayı bekleniyordu: 'abc'"},
        {"EncodeDate(2024, 2, 30)", "Geçersiz tarih: 30.2.2024"},
        {"TarihFarkStr('dün', [GUN])", "Tarih bekleniyordu: dün"},
        {"Yaziyla(-5)", "Negatif tutar"},
    };
    // Only part of each message has to appear, so the tests keep working when more context is
    // added around it.
    for (const Case &c : cases) {
        const Sonuc r = hesapla(QString::fromUtf8(c.ifade));
        EXPECT_TRUE(r.hata.contains(QString::fromUtf8(c.beklenen))) << c.ifade << " → " << r.hata.toStdString();
    }
    // Nesting beyond what any design needs is refused, not followed down the stack.
    EXPECT_TRUE(hesapla(QString(500, u'(') + u'1' + QString(500, u')')).hata.contains(QStringLiteral("çok derin")));
}
