/*
 * Runs the vemo-cli program's calc command as a child process and checks the JSON it prints. Each
 * test loads the olagan.json fixture, changes members with set, serializes the object with json
 * and pipes it through runCalc, then reads fields of the "puantaj" object back with column. Exit
 * code 0 means a computed record. Exit code 1 means a calculation or input error, reported in
 * "hata" next to the record as far as it got. Exit code 2 means input that is not a JSON object,
 * with nothing on standard output. VEMO_CLI_PATH and VEMO_FIXTURES_DIR are string-literal macros.
 */
#include "ornekbaglam.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

// vemo-cli calc over the JSON fixtures: the mapping of every member and the exit codes.
namespace {

// One finished run of calc: the raw text of both output streams, plus standard output parsed as a
// JSON object, which is empty when that text is not an object.
struct CliResult
{
    int exitCode = -1;
    QJsonObject output;
    QByteArray stdoutText;
    QByteArray stderrText;
};

// Feeds input on standard input, waits up to 60 seconds and collects everything into a CliResult.
CliResult runCalc(const QByteArray &input)
{
    QProcess p;
    p.start(QStringLiteral(VEMO_CLI_PATH), {QStringLiteral("calc")});
    p.write(input);
    // Closing the write channel gives the program end of file, so a reader that consumes all of
    // standard input can finish.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    CliResult r;
    r.exitCode = p.exitCode();
    r.stdoutText = p.readAllStandardOutput();
    r.stderrText = p.readAllStandardError();
    // Text that does not parse gives a null document whose object() is empty, so every column
    // lookup on it returns -1.
    r.output = QJsonDocument::fromJson(r.stdoutText).object();
    return r;
}

// EXPECT rather than ASSERT: a missing fixture records a failure and returns an empty object
// instead of aborting the calling test.
QJsonObject fixture(const char *name)
{
    // Adjacent string literals join at compile time into the fixtures directory plus "/calc/".
    QFile f(QStringLiteral(VEMO_FIXTURES_DIR "/calc/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QJsonDocument::fromJson(f.readAll()).object();
}

QByteArray json(const QJsonObject &o) { return QJsonDocument(o).toJson(); }

// Returns -1 when the "puantaj" member or the named field is missing or not a number, so an absent
// column does not read as 0.
double column(const CliResult &r, const char *name)
{
    return r.output.value(QLatin1String("puantaj")).toObject().value(QLatin1String(name)).toDouble(-1);
}

// Sets member.column = value in the input object.
void set(QJsonObject &input, const char *member, const char *name, const QJsonValue &value)
{
    // QJsonObject::value returns a copy, so the member is modified and inserted back; a missing
    // member becomes a new object holding only this field.
    QJsonObject m = input.value(QLatin1String(member)).toObject();
    m.insert(QLatin1String(name), value);
    input.insert(QLatin1String(member), m);
}

// Giving the fixture path as an argument must print the same bytes as piping the same fixture on
// standard input.
TEST(CalcCli, FileArgumentAndStandardInputGiveTheOrdinaryExample)
{
    QProcess p;
    p.start(QStringLiteral(VEMO_CLI_PATH),
            {QStringLiteral("calc"), QStringLiteral(VEMO_FIXTURES_DIR "/calc/olagan.json")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray fromFile = p.readAllStandardOutput();
    const CliResult fromStdin = runCalc(json(fixture("olagan.json")));
    EXPECT_EQ(fromFile, fromStdin.stdoutText);
    ASSERT_EQ(fromStdin.exitCode, 0);

    const QJsonObject rec = fromStdin.output.value(QLatin1String("puantaj")).toObject();
    // The record carries one key per column in PuantajKolonlari, so no column is dropped or added
    // by the mapping.
    EXPECT_EQ(rec.size(), PuantajKolonlari().size());
    EXPECT_EQ(rec.value(QLatin1String("NET_ODEME")).toDouble(), 23878.92);
    EXPECT_EQ(rec.value(QLatin1String("ISV_MALIYET")).toDouble(), 35250);
    // Fits the stamp-duty formula noted in the last row of WorkedExamplesThroughTheJsonMapping
    // with 30 days: 0.759 % of 30,000 − 30 × 600 = 12,000 gives 91.08.
    EXPECT_EQ(rec.value(QLatin1String("DV_TUTAR")).toDouble(), 91.08);
    EXPECT_EQ(rec.value(QLatin1String("EKSIK_GUN_NEDENI")).toString(), QStringLiteral("01- İstirahat"));
    EXPECT_TRUE(rec.value(QLatin1String("REF")).isNull());
    EXPECT_EQ(rec.value(QLatin1String("BORDRO_TURU")).toInt(), 1);
}

// Numbers read back to the very doubles the calculation produced.
TEST(CalcCli, NumbersReadBackToTheSameDoubles)
{
    // Exact EXPECT_EQ on doubles: the CLI's JSON must print enough digits that 1/3 and its derived
    // totals parse back bit for bit.
    QJsonObject input = fixture("olagan.json");
    set(input, "puantaj", "KZ_CARPAN5", 1.0 / 3);
    set(input, "puantaj", "KZ_KATSAYI5", 1234.5678);
    const CliResult r = runCalc(json(input));
    ASSERT_EQ(r.exitCode, 0);

    // The same change is applied in-process to the ornek record and calculated with Hesapla, so
    // the expected values need no hand-written numbers.
    TBordroHesap h = ornek::hesap();
    TPuantaj rec = ornek::puantaj();
    // Index 5 corresponds to the KZ_CARPAN5 and KZ_KATSAYI5 keys set in the JSON above.
    rec.KZ_CARPANi[5] = 1.0 / 3;
    rec.KZ_KATSAYIi[5] = 1234.5678;
    h.Hesapla(rec);
    for (const char *name : {"KZ_TOPLAM5", "SSK_MATRAH", "V_MATRAH", "KV_MATRAH", "DV_TUTAR_INDIRIM", "NET_ODEME"})
        EXPECT_EQ(column(r, name), ornek::deger(rec, name)) << name;
}

TEST(CalcCli, WorkedExamplesThroughTheJsonMapping)
{
    // One worked example: a label for messages, the edit to the fixture, and the columns with
    // their expected values.
    struct Row
    {
        const char *name;
        std::function<void(QJsonObject &)> change;
        std::vector<std::pair<const char *, double>> expected;
    };
    const Row rows[] = {
        {"retiree", [](QJsonObject &in) { set(in, "sicil", "EMEKLI_MI", 1); },
         {{"SSK_KVSK_TUTAR", 675}, {"NET_ODEME", 25791.42}, {"ISV_MALIYET", 38100}}},
        {"2021 allowance",
         [](QJsonObject &in) {
             set(in, "donem", "YIL", 2021);
             set(in, "katsayi", "ASGARI_UCRET", 119.55);
             set(in, "sicil", "MEDENI_DURUM", 3);
             set(in, "sicil", "ES_CALISMA_DURUMU", 1);
             set(in, "sicil", "AGI_COCUK_SAYISI", 3);
         },
         {{"AGI_TUTAR", 457.28}, {"NET_ODEME", 21904.58}}},
        {"meal earning from the param member",
         [](QJsonObject &in) {
             set(in, "puantaj", "KZ_CARPAN4", 22);
             set(in, "puantaj", "KZ_KATSAYI4", 300);
         },
         {{"SSK_MATRAH", 33124}, {"V_MATRAH", 26351.40}, {"DV_TUTAR", 101.10}}},
        {"excluded earning from the param member",
         [](QJsonObject &in) {
             set(in, "param", "KZ_PARAM5", QStringLiteral("010"));
             set(in, "puantaj", "KZ_CARPAN5", 1);
             set(in, "puantaj", "KZ_KATSAYI5", 1000);
         },
         {{"SSK_MATRAH", 30000}, {"V_MATRAH", 26500}}},
        {"carried-over base of the same year",
         [](QJsonObject &in) {
             set(in, "sicil", "DEVIR_VMATRAH_YIL", 2024);
             set(in, "sicil", "DEVIR_VMATRAH_TOPLAM", 40000);
         },
         {{"KV_MATRAH", 116500}, {"V_TUTAR", 2355}}},
        {"allowance by hand",
         [](QJsonObject &in) {
             // With agiElle the given AGI_TUTAR of 10 is kept, and net pay rises by exactly 10,
             // from 23,878.92 to 23,888.92.
             in.insert(QLatin1String("agiElle"), true);
             set(in, "puantaj", "AGI_TUTAR", 10);
         },
         {{"AGI_TUTAR", 10}, {"NET_ODEME", 23888.92}}},
        {"defaults of a new record",
         [](QJsonObject &in) {
             // varsayilan with an empty "puantaj" fills a new record's defaults, which reproduce
             // the ordinary example's net pay.
             in.insert(QLatin1String("varsayilan"), true);
             in.insert(QLatin1String("puantaj"), QJsonObject());
         },
         {{"KZ_CARPAN1", 26}, {"KZ_KATSAYI3", 125}, {"SICIL_REF", 7}, {"NET_ODEME", 23878.92}}},
        {"net-to-gross from the net-pay box",
         [](QJsonObject &in) {
             set(in, "puantaj", "KZ_KATSAYI3", 125);
             // Asks for the multiplier of earning 3, whose unit amount is 125, that makes
             // NET_ODEME 25,000; the search lands on 12.5451.
             in.insert(QLatin1String("netHesapla"),
                       QJsonObject{{QLatin1String("alan"), QStringLiteral("NET_ODEME")}, {QLatin1String("deger"), 25000}});
         },
         {{"KZ_CARPAN3", 12.5451}, {"NET_ODEME", 25000}}},
        {"day count given", [](QJsonObject &in) { set(in, "donem", "DONEM_KAC_GUN", 31); },
         {{"DV_TUTAR", 86.53}}}, // 0.759 % of 30,000 − 31 × 600 = 11,400
    };
    // Each row starts from a fresh copy of the fixture, so no row's edits leak into the next.
    for (const Row &row : rows) {
        QJsonObject input = fixture("olagan.json");
        row.change(input);
        const CliResult r = runCalc(json(input));
        EXPECT_EQ(r.exitCode, 0) << row.name << r.stdoutText.toStdString();
        for (const auto &[name, value] : row.expected)
            EXPECT_NEAR(column(r, name), value, 1e-6) << row.name << " " << name;
    }
}

// Errors still print the record under "puantaj", along with the message in "hata".
TEST(CalcCli, CalculationAndInputErrorsExitWithOne)
{
    struct Row
    {
        const char *name;
        std::function<void(QJsonObject &)> change;
        const char *message;
    };
    const Row rows[] = {
        {"period without coefficient set", [](QJsonObject &in) { in.insert(QLatin1String("katsayi"), QJsonValue()); },
         "Katsayılardaki gelir vergisi matrahlarında hata var."},
        {"attendance fee without huzur earning",
         [](QJsonObject &in) {
             in.insert(QLatin1String("varsayilan"), true);
             set(in, "sicil", "BORDRO_TURU", 5);
         },
         "Huzur hakkı hesaplanabilmesi için en az bir kazanç adının içinde \"Huzur\" kelimesi geçmelidir."},
        {"unknown record column", [](QJsonObject &in) { set(in, "puantaj", "KZ_CARPAN16", 1); },
         "\"puantaj\" içinde bilinmeyen sütun: KZ_CARPAN16"},
        {"text for a number", [](QJsonObject &in) { set(in, "sicil", "UCRET", QStringLiteral("bin")); },
         "UCRET sütununun değeri sayı olmalı."},
        {"net search from an unknown box",
         [](QJsonObject &in) {
             in.insert(QLatin1String("netHesapla"),
                       QJsonObject{{QLatin1String("alan"), QStringLiteral("KZ_TOPLAM1")}, {QLatin1String("deger"), 5}});
         },
         "Kazanç numarası bulunamadı!"},
        {"net search without unit amount",
         [](QJsonObject &in) {
             // The fixture leaves the unit amount of earning 3 at zero, so the net search has
             // nothing to scale. The next row sets it to 125 to reach the check on the target.
             in.insert(QLatin1String("netHesapla"),
                       QJsonObject{{QLatin1String("alan"), QStringLiteral("NET_ODEME")}, {QLatin1String("deger"), 5}});
         },
         "3 numaralı kazancın katsayısı sıfırdan büyük olmalı!"},
        {"net target of 0 and below",
         [](QJsonObject &in) {
             set(in, "puantaj", "KZ_KATSAYI3", 125);
             in.insert(QLatin1String("netHesapla"),
                       QJsonObject{{QLatin1String("alan"), QStringLiteral("NET_ODEME")}, {QLatin1String("deger"), -5}});
         },
         "Net Hesapla için girilen değer sıfırdan büyük olmalı."},
    };
    for (const Row &row : rows) {
        QJsonObject input = fixture("olagan.json");
        row.change(input);
        const CliResult r = runCalc(json(input));
        EXPECT_EQ(r.exitCode, 1) << row.name;
        // The literals are UTF-8, so they are decoded with fromUtf8 before the exact comparison.
        EXPECT_EQ(r.output.value(QLatin1String("hata")).toString(), QString::fromUtf8(row.message)) << row.name;
        EXPECT_TRUE(r.output.value(QLatin1String("puantaj")).isObject()) << row.name;
    }
}

// Finite inputs whose results overflow, and amounts beyond any payroll (an allowance typed as ±1e308),
// are a calculation error, not a record to print.
TEST(CalcCli, OverflowingResultIsACalculationError)
{
    // Each row names the column whose overflow must appear in the error message.
    struct Row
    {
        const char *name;
        std::function<void(QJsonObject &)> change;
        const char *column;
    };
    const Row rows[] = {
        {"stamp duty rate of 1e308", [](QJsonObject &in) { set(in, "katsayi", "DAMGA_V_ORAN", 1e308); }, "DV_TUTAR"},
        {"allowance by hand of 1e308",
         [](QJsonObject &in) {
             in.insert(QLatin1String("agiElle"), true);
             set(in, "puantaj", "AGI_TUTAR", 1e308);
         },
         "AGI_TUTAR"},
        {"allowance by hand of -1e308",
         [](QJsonObject &in) {
             // A negative allowance of −1e308 overflows net pay, not the allowance column itself.
             in.insert(QLatin1String("agiElle"), true);
             set(in, "puantaj", "AGI_TUTAR", -1e308);
         },
         "NET_ODEME"},
    };
    for (const Row &row : rows) {
        QJsonObject input = fixture("olagan.json");
        row.change(input);
        const CliResult r = runCalc(json(input));
        EXPECT_EQ(r.exitCode, 1) << row.name;
        const QString hata = r.output.value(QLatin1String("hata")).toString();
        // The message starts with a fixed prefix and names the offending column inside the
        // parentheses.
        EXPECT_TRUE(hata.startsWith(QStringLiteral("Hesaplama sonucu sayı sınırlarını aşıyor ("))) << row.name << ": " << hata.toStdString();
        EXPECT_TRUE(hata.contains(QString::fromLatin1(row.column))) << row.name << ": " << hata.toStdString();
    }
}

TEST(CalcCli, LawfulRulesOnRequest)
{
    QJsonObject input = fixture("olagan.json");
    set(input, "katsayi", "SSK_TAVAN_MATRAH", 20000);
    // The input is reused, so false must run first: the flag inserted on the true pass is never
    // removed.
    for (const bool yasal : {false, true}) {
        if (yasal)
            input.insert(QLatin1String("yasalKurallar"), true);
        const CliResult r = runCalc(json(input));
        ASSERT_EQ(r.exitCode, 0) << r.stdoutText.toStdString();
        // The SGK base is capped at SSK_TAVAN_MATRAH of 20,000 only when yasalKurallar is set;
        // otherwise the full 30,000 stays.
        EXPECT_EQ(column(r, "SSK_MATRAH"), yasal ? 20000 : 30000);
    }
}

// The record as far as the calculation got: SGK and stamp duty written, income tax and net pay as given.
TEST(CalcCli, BracketErrorReportsThePartialRecord)
{
    QJsonObject input = fixture("olagan.json");
    // A null coefficient set makes the calculation stop at the income-tax brackets. The values 1.5
    // and 2.5 given below come back unchanged, showing that the later steps were not reached.
    input.insert(QLatin1String("katsayi"), QJsonValue());
    set(input, "puantaj", "NET_ODEME", 1.5);
    set(input, "puantaj", "V_TUTAR", 2.5);
    const CliResult r = runCalc(json(input));
    ASSERT_EQ(r.exitCode, 1);
    EXPECT_EQ(column(r, "KZ_TOPLAM"), 30000);
    EXPECT_EQ(column(r, "SSK_ISCI"), 0);
    EXPECT_EQ(column(r, "V_MATRAH"), 30000);
    EXPECT_EQ(column(r, "V_TUTAR"), 2.5);
    EXPECT_EQ(column(r, "NET_ODEME"), 1.5);
}

TEST(CalcCli, MalformedJsonExitsWithTwo)
{
    // Truncated JSON, a top-level array and empty input: none of them is a JSON object.
    for (const QByteArray &text : {QByteArray("{\"donem\": "), QByteArray("[1, 2]"), QByteArray("")}) {
        const CliResult r = runCalc(text);
        EXPECT_EQ(r.exitCode, 2) << text.toStdString();
        // On exit code 2 standard output stays empty and the explanation goes to standard error
        // only.
        EXPECT_TRUE(r.stdoutText.isEmpty());
        EXPECT_FALSE(r.stderrText.isEmpty());
    }
}

} // namespace
