// vemo-cli muhasebe over the fixture month: the printed voucher, the save and the refusals.
#include "muhasebetest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// Outcome of one CLI run: the exit code, standard output parsed as a JSON object, and standard
// error as text. If the output is not a JSON object, json stays empty, so its lookups read as 0,
// "" or false.
struct CliSonuc
{
    int kod = -1;
    QJsonObject json;
    QString err;
};

class MuhasebeCli : public MuhasebeTest
{
protected:
    // Runs the CLI's "muhasebe" command against the same application database the test fixture
    // filled, waiting up to two minutes, then collects the exit code and both output streams.
    CliSonuc cli(const QStringList &args)
    {
        // The database option follows the backend under test: a PostgreSQL connection string built
        // from the database name, or the SQLite file path itself.
        const QStringList veritabani = isPg() ? QStringList{QStringLiteral("--pg"), vemotest::pgConnString(db->info().Database)}
                                              : QStringList{QStringLiteral("--sqlite"), db->info().Database};
        QProcess p;
        p.start(QStringLiteral(VEMO_CLI_PATH), QStringList{QStringLiteral("muhasebe")} + veritabani + args);
        p.waitForFinished(120000);
        return {p.exitCode(), QJsonDocument::fromJson(p.readAllStandardOutput()).object(),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // The options every case shares, period 2024/03 and unit 02, with any extra arguments appended
    // after them.
    static QStringList secenekler(const QStringList &ek = {})
    {
        return QStringList{QStringLiteral("--donem"), QStringLiteral("2024/03"), QStringLiteral("--birim"), QStringLiteral("02")}
               + ek;
    }
    // Counts the voucher headers in the accounting database; 0 shows that nothing was written.
    int fisSayisi() { return muh->scalar(QStringLiteral("select count(*) from ofishd")).toInt(); }
};

TEST_P(MuhasebeCli, DryRunPrintsTheVoucherAndWritesNothing)
{
    ornekAy();
    const CliSonuc r = cli(secenekler({QStringLiteral("--dry-run")}));
    ASSERT_EQ(r.kod, 0) << r.err.toStdString();
    EXPECT_EQ(r.json.value(QStringLiteral("fisNo")).toInt(), 1);
    EXPECT_EQ(r.json.value(QStringLiteral("birim")).toString(), QStringLiteral("02"));
    EXPECT_EQ(r.json.value(QStringLiteral("aciklama")).toString(), QStringLiteral("2024/03 Dönem 3 tahakkuku."));
    // Fifteen lines, as in the in-process voucher. The debits are 55000+2000+18000+6000+12375+1500
    // = 94875, and the credits sum to the same.
    EXPECT_EQ(r.json.value(QStringLiteral("satirlar")).toArray().size(), 15);
    EXPECT_DOUBLE_EQ(r.json.value(QStringLiteral("borcToplami")).toDouble(), 94875);
    EXPECT_DOUBLE_EQ(r.json.value(QStringLiteral("alacakToplami")).toDouble(), 94875);
    EXPECT_FALSE(r.json.value(QStringLiteral("kaydedildi")).toBool());
    EXPECT_EQ(fisSayisi(), 0);
}

TEST_P(MuhasebeCli, WritesTheVoucherOfTheChosenTypes)
{
    ornekAy();
    // Only payroll type 5 (the attendance-fee holder) is selected. That record has just an
    // earning, income tax, stamp tax and net pay, so four lines result.
    const CliSonuc r = cli(secenekler({QStringLiteral("--turler"), QStringLiteral("5")}));
    ASSERT_EQ(r.kod, 0) << r.err.toStdString();
    EXPECT_TRUE(r.json.value(QStringLiteral("kaydedildi")).toBool());
    QStringList kodlar;
    for (const QJsonValue &s : r.json.value(QStringLiteral("satirlar")).toArray())
        kodlar << s.toObject().value(QStringLiteral("hesapKodu")).toString();
    EXPECT_EQ(kodlar, QStringList({QStringLiteral("630.01.05"), QStringLiteral("360.01.01"), QStringLiteral("360.01.02"),
                                   QStringLiteral("333.01.01")}));
    EXPECT_EQ(fisSayisi(), 1);
    // Each of the four lines carries the chosen unit 02 and that unit's corporate code.
    EXPECT_EQ(muh->scalar(QStringLiteral("select count(*) from ofishr where FisNo = 1 and birimi = '02' "
                                         "and KurumsalKod = '46.01.00.02'"))
                  .toInt(),
              4);
}

TEST_P(MuhasebeCli, Refusals)
{
    ornekAy();
    // The net-pay account points outside the chart for every case below. Only the first case gets
    // far enough for that to be the reason it is refused.
    parametre({{QStringLiteral("MUH_HP_KOD12"), QStringLiteral("999.99")}});
    struct Durum
    {
        const char *ad;
        QStringList args;
        int kod;
        const char *err; // part of the error output, or of the printed "hata"
    };
    // Exit code 1 marks a refusal by the accounting step (unknown unit or period, account not in
    // the chart). Code 2 marks a malformed or missing argument.
    const Durum durumlar[] = {
        {"planda olmayan hesap", secenekler(), 1, "Planda bulunmayan hesaplar var; fiş kaydedilemez."},
        {"birim yok",
         {QStringLiteral("--donem"), QStringLiteral("2024/03"), QStringLiteral("--birim"), QStringLiteral("99")},
         1,
         "Birim bulunamadı!"},
        {"dönem yok",
         {QStringLiteral("--donem"), QStringLiteral("2023/01"), QStringLiteral("--birim"), QStringLiteral("01")},
         1,
         "Dönem bulunamadı: 2023/01"},
        {"tür listesi bozuk", secenekler({QStringLiteral("--turler"), QStringLiteral("1,x")}), 2, "--turler"},
        {"birim verilmedi", {QStringLiteral("--donem"), QStringLiteral("2024/03")}, 2, "--birim"},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        const CliSonuc r = cli(d.args);
        EXPECT_EQ(r.kod, d.kod);
        // A refusal may be reported on standard error or in the "hata" field of the printed JSON,
        // so the two are joined before searching.
        const QString metin = r.err + r.json.value(QStringLiteral("hata")).toString();
        EXPECT_TRUE(metin.contains(QString::fromUtf8(d.err))) << metin.toStdString();
    }
    // None of the refusals wrote a voucher header.
    EXPECT_EQ(fisSayisi(), 0);
}

} // namespace

VEMO_DB_SUITE(MuhasebeCli);
