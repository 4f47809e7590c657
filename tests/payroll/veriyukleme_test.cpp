/*
 * Tests TVeriYukleme, which loads workplaces, periods, employees, payroll records, company data
 * and general settings from one JSON object. The tests call it either directly through Yukle or
 * through the vemo-cli program via cli(). A refused load throws TVeriYuklemeHatasi, whose
 * Sorunlar() lists every problem as "member[index]: text". Each such test then checks that the
 * tables it touches are unchanged. kBelge is the shared baseline document: later tests load it
 * first and then add periods, employees or records on top of it. The batch command-line commands
 * (toplu-puantaj, yeniden-hesapla) are exercised against what it stored.
 */
#include "puantajdb.h"
#include "testdb.h"

#include "payroll/genelayarkodlari.h"
#include "payroll/puantajservisi.h"
#include "payroll/veriyukleme.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

// Loading master data and payroll records from one JSON document: all or nothing, through the screens'
// checks, the records calculated as the record screen calculates them.

namespace {

// Invalid JSON or a non-object top level gives a null document, whose object() is empty, so a
// malformed literal loads as an empty document rather than failing here.
QJsonObject belge(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// A workplace, two periods (one on a set already there, one on an official set loaded with it), two
// employees and a record for each.
const char *const kBelge = R"({
  "resmiKatsayilar": true,
  "yasalKurallar": true,
  "isyerleri": [{"KOD": "IST", "ADI": "İstanbul", "SSK_ISVEREN_ORAN": 15.5, "KANUN_NO": "5510"}],
  "donemler": [{"KOD": "2024/05", "YIL": 2024, "AY": 5, "AGI_HESAPLA": 1, "BASLANGIC_TRH": "2024-05-01",
                "BITIS_TRH": "2024-05-31", "KATSAYI_TARIH": "2024-01-01"},
               {"KOD": "2025/01", "YIL": 2025, "AY": 1, "AGI_HESAPLA": 1, "KATSAYI_TARIH": "2025-01-01"}],
  "siciller": [{"KOD": "S1", "ADI": "ali", "SOYADI": "yılmaz", "TC_KIMLIK": "10000000146", "UCRET": 1000,
                "BORDRO_TURU": 1, "ISE_GIRIS_TARIHI": "2020-01-01", "ISYERI_KOD": "IST",
                "BANKA_IBAN": "TR33 0006 1005 1978 6457 8413 26"},
               {"KOD": "S2", "ADI": "Ece", "SOYADI": "Kaya", "UCRET": 2000, "BORDRO_TURU": 1, "ISYERI_KOD": "IST",
                "ISE_GIRIS_TARIHI": "2024-06-01"}],
  "puantajlar": [{"DONEM_KOD": "2024/05", "SICIL_KOD": "S1", "KZ_CARPAN3": 10, "KS_CARPAN1": 1, "KS_KATSAYI1": 250},
                 {"DONEM_KOD": "2025/01", "SICIL_KOD": "S2"}]
})";

// Extends the database fixture with a row counter and with a way to run the command-line program
// against the same database the test itself reads.
class VeriYukleme : public PuantajDbTest
{
protected:
    // The table name is pasted into the SQL text as given, so callers pass only literal table
    // names.
    int tablodaki(const char *tablo) { return sayi(QStringLiteral("select count(*) from %1").arg(QLatin1String(tablo))); }
    // vemo-cli <komut> on the suite's database: exit code and the JSON it printed.
    std::pair<int, QJsonObject> cli(const QString &komut, const QStringList &args)
    {
        QProcess p;
        // For PostgreSQL the program gets a connection string built from the database name; for
        // SQLite it gets the database file itself, so both processes see the same data.
        const QStringList db = isPg() ? QStringList{QStringLiteral("--pg"), vemotest::pgConnString(this->db->info().Database)}
                                      : QStringList{QStringLiteral("--sqlite"), this->db->info().Database};
        // The command comes first, then the database options, then the command's own arguments.
        p.start(QStringLiteral(VEMO_CLI_PATH), QStringList{komut} + db + args);
        p.waitForFinished(120000);
        // Only standard output is parsed; output that is not a JSON object yields an empty object,
        // so the member checks fail instead of crashing.
        return {p.exitCode(), QJsonDocument::fromJson(p.readAllStandardOutput()).object()};
    }
};

TEST_P(VeriYukleme, ADocumentLoadsWithTheScreensRules)
{
    // Counted before the load, so that the official set loaded because of "resmiKatsayilar" shows
    // up as an increase.
    const int katsayiOnce = tablodaki("TBL_KATSAYI");
    // Yukle returns one (table, inserted count) pair per table in load order; here the workplaces
    // come second and the records fifth.
    const auto sayilar = TVeriYukleme(*dm).Yukle(belge(kBelge));
    EXPECT_EQ(sayilar.size(), 5);
    EXPECT_EQ(sayilar.value(1), qMakePair(QStringLiteral("TBL_ISYERI"), 1));
    EXPECT_EQ(sayilar.value(4), qMakePair(QStringLiteral("TBL_PUANTAJ"), 2));
    EXPECT_GT(tablodaki("TBL_KATSAYI"), katsayiOnce);
    // Switched on by the document's "yasalKurallar": true.
    EXPECT_TRUE(YasalKurallarAcik(*dm));
    // The given "5510" is stored left-padded to five digits.
    EXPECT_EQ(deger(QStringLiteral("select KANUN_NO from TBL_ISYERI where KOD = 'IST'")).toString(), QStringLiteral("05510"));
    // The lower-case "ali" is stored with its first letter capitalised, as the employee screen
    // would store it.
    EXPECT_EQ(deger(QStringLiteral("select ADI from TBL_SICIL where KOD = 'S1'")).toString(), QStringLiteral("Ali"));
    // KATSAYI_TARIH 2024-01-01 resolves to the fixture's existing coefficient set rather than to
    // the official set loaded with the document.
    EXPECT_EQ(deger(QStringLiteral("select KATSAYI_REF from TBL_DONEM where KOD = '2024/05'")).toInt(), katsayiRef);
    // What the document leaves out of a period is the period screen's proposal for its month.
    EXPECT_EQ(deger(QStringLiteral("select BORDRO_TRH from TBL_DONEM where KOD = '2025/01'")).toDate(), QDate(2025, 1, 15));
    // Dates the document does give are kept as given; only the missing ones are proposed.
    EXPECT_EQ(deger(QStringLiteral("select BASLANGIC_TRH from TBL_DONEM where KOD = '2024/05'")).toDate(), QDate(2024, 5, 1));

    // Each record is the record screen's: defaults of a new record, the given inputs, calculated.
    const int s1 = deger(QStringLiteral("select REF from TBL_SICIL where KOD = 'S1'")).toInt();
    // The stored record is opened through the same service the record screen uses, so the checks
    // below see what a user would see.
    const int mayis = deger(QStringLiteral("select REF from TBL_DONEM where KOD = '2024/05'")).toInt();
    TPuantajServisi servis(*dm);
    TPuantajAcilis a = servis.Ac(mayis, s1);
    // Not new: the load stored a record for this period and employee.
    EXPECT_FALSE(a.Yeni);
    EXPECT_EQ(a.Kayit.KZ_KATSAYIi[1], 1000); // the daily wage proposed
    EXPECT_EQ(a.Kayit.KZ_CARPANi[3], 10);
    // 1 × 250 from KS_CARPAN1 and KS_KATSAYI1 gives 250.
    EXPECT_EQ(a.Kayit.KS_TOPLAM, 250);
    // Recalculating a copy and comparing it with the stored record shows that the load stored
    // calculated values, not just the raw inputs.
    TPuantaj yeniden = a.Kayit;
    a.Hesap.Hesapla(yeniden);
    EXPECT_TRUE(yeniden == a.Kayit);
    // One audit entry per inserted record and per inserted employee: two of each.
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_APPLOG where ENT_TABLE_NAME = 'TBL_PUANTAJ'")), 2);
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_APPLOG where ENT_TABLE_NAME = 'TBL_SICIL'")), 2);
}

TEST_P(VeriYukleme, EveryProblemIsListedAndNothingIsWritten)
{
    // A workplace already in the database, so the document's "VAR" collides with it.
    isyeriEkle("VAR");
    const char *const bozuk = R"({
      "fazla": 1,
      "isyerleri": [{"KOD": "VAR"}, {"KOD": "YENI", "KANUN_NO": "123456"}, {"ADI": "kodsuz"}],
      "donemler": [{"KOD": "D1", "YIL": "2024", "KATSAYI_TARIH": "2031-01-01"}],
      "siciller": [{"KOD": "S1", "TC_KIMLIK": "12345678901", "BANKA_IBAN": "TR00", "ISYERI_KOD": "YOK", "RENK": 1},
                   {"KOD": "s1"}],
      "puantajlar": [{"DONEM_KOD": "D9", "SICIL_KOD": "S1", "KZ_CARPAN1": "on"}, {"SICIL_KOD": "S1"}]
    })";
    // The order shows the passes: unknown members and wrong types first, then missing, existing
    // and duplicate codes, then each screen's field checks, then references to other codes. "s1"
    // collides with "S1" because codes are compared regardless of case.
    const QStringList beklenen = {
        QStringLiteral("Bilinmeyen üye: \"fazla\"."),
        QStringLiteral("donemler[0]: YIL için tam sayı bekleniyor."),
        QStringLiteral("siciller[0]: TBL_SICIL tablosunda yüklenebilecek bir \"RENK\" sütunu yok."),
        QStringLiteral("isyerleri[0]: \"VAR\" kodlu kayıt zaten var (isyerleri)."),
        QStringLiteral("isyerleri[2]: KOD verilmemiş."),
        QStringLiteral("siciller[1]: \"s1\" kodu belgede birden çok kez var."),
        QStringLiteral("isyerleri[1]: Teşvik kanun numarası en çok 5 rakam olmalıdır (123456)."),
        QStringLiteral("donemler[0]: 01.01.2031 tarihli katsayı seti yok."),
        QStringLiteral("siciller[0]: Geçersiz TC kimlik numarası (12345678901)"),
        QStringLiteral("siciller[0]: Geçersiz IBAn numarası (TR00)"),
        QStringLiteral("siciller[0]: \"YOK\" kodlu işyeri yok."),
        QStringLiteral("puantajlar[0]: KZ_CARPAN1 için sayı bekleniyor."),
        QStringLiteral("puantajlar[0]: \"D9\" kodlu dönem yok."),
        QStringLiteral("puantajlar[1]: DONEM_KOD ve SICIL_KOD verilmeli."),
    };
    // Counted after "VAR" was added, so the equality below means the refused load added no
    // workplace.
    const int isyerleri = tablodaki("TBL_ISYERI");
    try {
        TVeriYukleme(*dm).Yukle(belge(bozuk));
        // Reached only if Yukle returned normally.
        ADD_FAILURE() << "no error";
    } catch (const TVeriYuklemeHatasi &e) {
        // On a mismatch, the whole message is printed to show every problem the load reported.
        EXPECT_EQ(e.Sorunlar(), beklenen) << e.message().toStdString();
    }
    EXPECT_EQ(tablodaki("TBL_ISYERI"), isyerleri);
    EXPECT_EQ(tablodaki("TBL_SICIL"), 0);
    EXPECT_EQ(tablodaki("TBL_DONEM"), 0);
}

// A failure while writing (here a record whose calculation fails) rolls back what was written before it.
TEST_P(VeriYukleme, AFailureWhileWritingLeavesNothing)
{
    // Makes the income-tax brackets of every coefficient set ones the record calculation rejects,
    // so the document passes every check and fails only while its record is being calculated and
    // written.
    dm->RunSQL(QStringLiteral("update TBL_KATSAYI set GELIR_V_MATRAH1 = 1, GELIR_V_MATRAH2 = 2, GELIR_V_MATRAH3 = 3, GELIR_V_MATRAH4 = 4, GELIR_V_MATRAH5 = 5"));
    try {
        TVeriYukleme(*dm).Yukle(belge(R"({"isyerleri": [{"KOD": "IST", "ADI": "İstanbul", "SSK_ISVEREN_ORAN": 15.5}],
          "donemler": [{"KOD": "D", "YIL": 2024, "AY": 5, "KATSAYI_TARIH": "2024-01-01"}],
          "siciller": [{"KOD": "S", "ADI": "Ali", "SOYADI": "Kaya", "UCRET": 1000, "BORDRO_TURU": 1, "ISYERI_KOD": "IST",
                        "ISE_GIRIS_TARIHI": "2020-01-01"}],
          "puantajlar": [{"DONEM_KOD": "D", "SICIL_KOD": "S"}]})"));
        ADD_FAILURE() << "no error";
    } catch (const TVeriYuklemeHatasi &e) {
        EXPECT_EQ(e.Sorunlar(), QStringList{QStringLiteral("puantajlar[0]: Katsayılardaki gelir vergisi matrahlarında hata var.")});
    }
    // TBL_APPLOG is included so that audit entries written for the workplace, period and employee
    // are shown to be rolled back too.
    for (const char *t : {"TBL_ISYERI", "TBL_DONEM", "TBL_SICIL", "TBL_PUANTAJ", "TBL_APPLOG"})
        EXPECT_EQ(tablodaki(t), 0) << t;
}

// A record is loaded only for an employee the period's list shows: one who works in its interval. A
// joiner's record without days gets the calendar days worked.
TEST_P(VeriYukleme, RecordsOnlyForEmployeesWorkingInThePeriod)
{
    const int isyeri = isyeriEkle("IST");
    // ESKI left on 20.12.2025, before the 2026/01 period begins.
    sicilEkle(QStringLiteral("Eski"), 1000, isyeri, 1, {{QStringLiteral("KOD"), QStringLiteral("ESKI")},
                                                       {QStringLiteral("ISTEN_CIKIS_TARIHI"), QDateTime(QDate(2025, 12, 20), QTime())}});
    const char *const json = R"({
      "donemler": [{"KOD": "2026/01", "YIL": 2026, "AY": 1, "AGI_HESAPLA": 1, "BASLANGIC_TRH": "2026-01-01",
                    "BITIS_TRH": "2026-01-31", "KATSAYI_TARIH": "2024-01-01"}],
      "siciller": [{"KOD": "YENI", "ADI": "Yeni", "SOYADI": "Gelen", "UCRET": 1000, "BORDRO_TURU": 1,
                    "ISE_GIRIS_TARIHI": "2026-01-15", "ISYERI_KOD": "IST"},
                   {"KOD": "SUBAT", "ADI": "Şubat", "SOYADI": "Gelen", "UCRET": 1000, "BORDRO_TURU": 1,
                    "ISE_GIRIS_TARIHI": "2026-02-01", "ISYERI_KOD": "IST"},
                   {"KOD": "TARIHSIZ", "ADI": "Tarih", "SOYADI": "Yok", "UCRET": 1000, "BORDRO_TURU": 1, "ISYERI_KOD": "IST"}],
      "puantajlar": [{"DONEM_KOD": "2026/01", "SICIL_KOD": "YENI"}, {"DONEM_KOD": "2026/01", "SICIL_KOD": "SUBAT"},
                     {"DONEM_KOD": "2026/01", "SICIL_KOD": "ESKI"}, {"DONEM_KOD": "2026/01", "SICIL_KOD": "TARIHSIZ"}]
    })";
    // YENI's record is valid, but the three others make the whole load fail.
    try {
        TVeriYukleme(*dm).Yukle(belge(json));
        ADD_FAILURE() << "no error";
    } catch (const TVeriYuklemeHatasi &e) {
        EXPECT_EQ(e.Sorunlar(),
                  QStringList({QStringLiteral("puantajlar[1]: SUBAT kodlu sicil (işe giriş 01.02.2026) 2026/01 dönemi "
                                              "(01.01.2026–31.01.2026) bu dönemde çalışmıyor."),
                               QStringLiteral("puantajlar[2]: ESKI kodlu sicil (işe giriş 01.01.2020, işten çıkış 20.12.2025) "
                                              "2026/01 dönemi (01.01.2026–31.01.2026) bu dönemde çalışmıyor."),
                               QStringLiteral("puantajlar[3]: TARIHSIZ kodlu sicil (işe giriş tarihi yok) 2026/01 dönemi "
                                              "(01.01.2026–31.01.2026) bu dönemde çalışmıyor.")}))
            << e.message().toStdString();
    }
    EXPECT_EQ(tablodaki("TBL_DONEM"), 0);
    EXPECT_EQ(tablodaki("TBL_PUANTAJ"), 0);

    // The same document is loaded again with only YENI's record, removing the last three records;
    // the employees SUBAT and TARIHSIZ still load, because only their records were refused.
    QJsonObject b = belge(json);
    QJsonArray puantajlar = b.value(QStringLiteral("puantajlar")).toArray();
    puantajlar.removeLast();
    puantajlar.removeLast();
    puantajlar.removeLast();
    b.insert(QStringLiteral("puantajlar"), puantajlar);
    TVeriYukleme(*dm).Yukle(b);
    // Hired on the 15th: 17 of the month's days, not 30.
    EXPECT_EQ(deger(QStringLiteral("select KZ_CARPAN1 + KZ_CARPAN2 from TBL_PUANTAJ")).toDouble(), 17);
    // The 15th to the 31st inclusive is 17 days; at the daily 1000 proposed from UCRET, that gives
    // 17 × 1000 = 17,000.
    EXPECT_EQ(deger(QStringLiteral("select KZ_TOPLAM from TBL_PUANTAJ")).toDouble(), 17000);
}

// The company's data and the general settings come with the document, so a month end runs headless to
// its declaration; they are checked like everything else and written with their audit entries.
TEST_P(VeriYukleme, CompanyDataAndGeneralSettings)
{
    // "yetkili1_adi" lands in YETKILI1_ADI, so company member names are matched regardless of
    // case.
    const char *const json = R"({
      "kurum": {"UNVAN": "Vemo Gıda A.Ş.", "ADRES": "Kızılay, Ankara", "VERGIDAIRE": "Kavaklıdere",
                "VERGINO": "9876543210", "EPOSTA": "bordro@vemo.com.tr", "yetkili1_adi": "Ayşe Kaya"},
      "genelAyarlar": {"YASAL_HESAPLAMA_KURALLARI": true, "ARAMA_BEKLEME": 750}
    })";
    TVeriYukleme(*dm).Yukle(belge(json));
    // The company data is a single TBL_PARAM row.
    auto q = dm->OpenSQL(QStringLiteral("select UNVAN, ADRES, VERGIDAIRE, VERGINO, EPOSTA, YETKILI1_ADI from TBL_PARAM"));
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->AsString(QStringLiteral("UNVAN")), QStringLiteral("Vemo Gıda A.Ş."));
    EXPECT_EQ(q->AsString(QStringLiteral("ADRES")), QStringLiteral("Kızılay, Ankara"));
    EXPECT_EQ(q->AsString(QStringLiteral("VERGINO")), QStringLiteral("9876543210"));
    EXPECT_EQ(q->AsString(QStringLiteral("YETKILI1_ADI")), QStringLiteral("Ayşe Kaya"));
    // One audit entry for the company row.
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_APPLOG where ENT_TABLE_NAME = 'TBL_PARAM'")), 1);
    // Cleared so the settings are read back from the table and not from a value cached before the
    // load.
    dm->GenelAyarCacheTemizle();
    EXPECT_TRUE(YasalKurallarAcik(*dm));
    EXPECT_EQ(dm->GenelAyarOku(QStringLiteral("ARAMA_BEKLEME"), gaTamsayi).toInt(), 750);
    // A second load changes the settings in place.
    TVeriYukleme(*dm).Yukle(belge(R"({"genelAyarlar": {"YASAL_HESAPLAMA_KURALLARI": false}})"));
    EXPECT_FALSE(YasalKurallarAcik(*dm));
    // One row: the second load updated the setting's row instead of adding another.
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_REGISTRY where KOD = 'YASAL_HESAPLAMA_KURALLARI'")), 1);

    const char *const bozuk = R"({
      "kurum": {"UNVAN": "Bu unvan elli karakterden uzun olduğu için tabloya sığmayan bir unvandır",
                "SMS_PASSWORD": "x", "VERGINO": 123},
      "genelAyarlar": {"YOK_BOYLE": 1, "YASAL_HESAPLAMA_KURALLARI": "evet", "ARAMA_BEKLEME": 1.5}
    })";
    try {
        TVeriYukleme(*dm).Yukle(belge(bozuk));
        ADD_FAILURE() << "no error";
    } catch (const TVeriYuklemeHatasi &e) {
        const QStringList &s = e.Sorunlar();
        // Six problems: the unknown company member, the over-long title (72 characters), the
        // numeric VERGINO, the non-integer ARAMA_BEKLEME, the text "evet" for a boolean, and the
        // unknown setting, in that order.
        ASSERT_EQ(s.size(), 6) << e.message().toStdString();
        EXPECT_TRUE(s[0].startsWith(QStringLiteral("kurum: yüklenebilecek bir \"SMS_PASSWORD\" kurum bilgisi yok (UNVAN, ADRES,")));
        EXPECT_EQ(s[1], QStringLiteral("kurum: UNVAN en çok 50 karakter olabilir (72)."));
        EXPECT_EQ(s[2], QStringLiteral("kurum: VERGINO için metin bekleniyor."));
        EXPECT_EQ(s[3], QStringLiteral("genelAyarlar: ARAMA_BEKLEME (Arama bekleme (MSaniye)) için tam sayı bekleniyor."));
        EXPECT_EQ(s[4], QStringLiteral("genelAyarlar: YASAL_HESAPLAMA_KURALLARI (Yasal hesaplama kuralları) için true ya da false bekleniyor."));
        EXPECT_EQ(s[5], QStringLiteral("genelAyarlar: \"YOK_BOYLE\" adlı bir genel ayar yok."));
    }
    // The title from the first load survives: the refused document wrote nothing.
    EXPECT_EQ(deger(QStringLiteral("select UNVAN from TBL_PARAM")).toString(), QStringLiteral("Vemo Gıda A.Ş."));
}

TEST_P(VeriYukleme, FromTheCommandLine)
{
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("veri.json"));
    // Each run truncates and rewrites the same file, then runs veri-yukle on it.
    const auto calistir = [&](const QByteArray &json) {
        QFile f(dosya);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
        f.close();
        return cli(QStringLiteral("veri-yukle"), {dosya});
    };
    const auto [kod, cikti] = calistir(kBelge);
    ASSERT_EQ(kod, 0) << QJsonDocument(cikti).toJson().toStdString();
    // "eklenen" maps each table name to the number of rows inserted.
    EXPECT_EQ(cikti.value(QStringLiteral("eklenen")).toObject().value(QStringLiteral("TBL_SICIL")).toInt(), 2);
    // Nobody logged in: the entries are the program's own.
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_APPLOG where ENT_TABLE_NAME = 'TBL_PUANTAJ' and PERSONEL_REF is null")), 2);
    const auto [kod2, cikti2] = calistir(kBelge); // the same codes again
    // A refused document gives exit code 1, and its problems appear in the "hata" array.
    EXPECT_EQ(kod2, 1);
    EXPECT_TRUE(cikti2.value(QStringLiteral("hata")).toArray().contains(QStringLiteral("isyerleri[0]: \"IST\" kodlu kayıt zaten var (isyerleri).")))
        << QJsonDocument(cikti2).toJson().toStdString();
    // Still the two employees of the first run.
    EXPECT_EQ(tablodaki("TBL_SICIL"), 2);
}

// The period list's batch actions headless: employees of the list without a record get one, every record
// of the period is recalculated, a failing employee is named by code and makes the exit code 1.
TEST_P(VeriYukleme, BatchActionsFromTheCommandLine)
{
    TVeriYukleme(*dm).Yukle(belge(kBelge));
    // S4 has no ISYERI_KOD; the load accepts it, but the batch record creation then fails for it.
    TVeriYukleme(*dm).Yukle(belge(R"({"siciller": [
        {"KOD": "S3", "ADI": "Can", "SOYADI": "Er", "UCRET": 900, "BORDRO_TURU": 1, "ISE_GIRIS_TARIHI": "2024-01-01",
         "ISYERI_KOD": "IST"},
        {"KOD": "S4", "ADI": "Nur", "SOYADI": "Ak", "UCRET": 900, "BORDRO_TURU": 1, "ISE_GIRIS_TARIHI": "2024-01-01"}]})"));
    // For 2024/05: S1 already has a record and is skipped; S2 joins in June 2024 and is not in the
    // list; S3 gets a record; S4 fails. The single failure makes the exit code 1.
    const auto [kod, cikti] = cli(QStringLiteral("toplu-puantaj"), {QStringLiteral("--donem"), QStringLiteral("2024/05")});
    EXPECT_EQ(kod, 1);
    EXPECT_EQ(cikti.value(QStringLiteral("kaydedilen")).toInt(), 1); // S3
    EXPECT_EQ(cikti.value(QStringLiteral("atlanan")).toInt(), 1);    // S1 had one
    const QJsonArray hatalar = cikti.value(QStringLiteral("hatalar")).toArray();
    ASSERT_EQ(hatalar.size(), 1) << QJsonDocument(cikti).toJson().toStdString();
    EXPECT_EQ(hatalar[0].toObject().value(QStringLiteral("sicil")).toString(), QStringLiteral("S4"));
    EXPECT_TRUE(hatalar[0].toObject().value(QStringLiteral("mesaj")).toString().startsWith(QStringLiteral("Personelin işyeri seçilmemiş")));

    // Zeroes every record's net pay, so a recalculated record is told apart by a positive one.
    dm->RunSQL(QStringLiteral("update TBL_PUANTAJ set NET_ODEME = 0"));
    const auto [kod2, cikti2] = cli(QStringLiteral("yeniden-hesapla"), {QStringLiteral("--donem"), QStringLiteral("2024/05")});
    EXPECT_EQ(kod2, 0) << QJsonDocument(cikti2).toJson().toStdString();
    // S1's and S3's records of 2024/05.
    EXPECT_EQ(cikti2.value(QStringLiteral("kaydedilen")).toInt(), 2);
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_PUANTAJ where NET_ODEME > 0")), 2); // 2025/01 not touched
    // An unknown period gives exit code 1; no --donem at all gives exit code 2.
    EXPECT_EQ(cli(QStringLiteral("yeniden-hesapla"), {QStringLiteral("--donem"), QStringLiteral("1999/01")}).first, 1);
    EXPECT_EQ(cli(QStringLiteral("yeniden-hesapla"), {}).first, 2);
}

// --sonraki-aylar: the recalculated employees' later months of the year follow; other years do not.
TEST_P(VeriYukleme, RecalculationCarriesOnIntoTheLaterMonths)
{
    TVeriYukleme(*dm).Yukle(belge(kBelge));
    TVeriYukleme(*dm).Yukle(belge(R"({
      "donemler": [{"KOD": "2024/06", "YIL": 2024, "AY": 6, "AGI_HESAPLA": 1, "KATSAYI_TARIH": "2024-01-01"}],
      "puantajlar": [{"DONEM_KOD": "2024/06", "SICIL_KOD": "S1"}]})"));
    // Zeroes all three records, S1's May and June and S2's 2025/01 record, before recalculating
    // May onward.
    dm->RunSQL(QStringLiteral("update TBL_PUANTAJ set NET_ODEME = 0"));
    const QStringList donem{QStringLiteral("--donem"), QStringLiteral("2024/05")};
    const auto [kod, cikti] = cli(QStringLiteral("yeniden-hesapla"), donem + QStringList{QStringLiteral("--sonraki-aylar")});
    EXPECT_EQ(kod, 0) << QJsonDocument(cikti).toJson().toStdString();
    EXPECT_EQ(cikti.value(QStringLiteral("kaydedilen")).toInt(), 2); // May and June of S1
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_PUANTAJ where NET_ODEME > 0")), 2);
    // S2's 2025/01 record, in another year, stays at zero.
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from TBL_PUANTAJ P join TBL_DONEM D on D.REF = P.DONEM_REF "
                                  "where D.KOD = '2025/01' and P.NET_ODEME = 0")),
              1);
}

// Two loads of the same codes at once: the second's checks run after the first has written, so one
// load is stored whole and the other refused whole; codes equal under the Turkish case rule are one code.
TEST_P(VeriYukleme, TwoLoadsOfTheSameCodesAtOnce)
{
    // The fixture's workplace and period, so the document carries only employees and records.
    isyeriEkle("IST");
    donemEkle(2024, 5, katsayiRef);
    QJsonArray siciller, puantajlar;
    for (int i = 1; i <= 60; ++i) {
        const QString kod = QStringLiteral("K%1").arg(i);
        siciller << QJsonObject{{QStringLiteral("KOD"), kod}, {QStringLiteral("ADI"), QStringLiteral("Ad")},
                                {QStringLiteral("SOYADI"), QStringLiteral("Soyad")}, {QStringLiteral("UCRET"), 1000},
                                {QStringLiteral("BORDRO_TURU"), 1}, {QStringLiteral("ISE_GIRIS_TARIHI"), QStringLiteral("2020-01-01")},
                                {QStringLiteral("ISYERI_KOD"), QStringLiteral("IST")}};
        puantajlar << QJsonObject{{QStringLiteral("DONEM_KOD"), QStringLiteral("2024/05")}, {QStringLiteral("SICIL_KOD"), kod}};
    }
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("veri.json"));
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("siciller"), siciller}, {QStringLiteral("puantajlar"), puantajlar}}).toJson());
    f.close();
    const QStringList db = isPg() ? QStringList{QStringLiteral("--pg"), vemotest::pgConnString(this->db->info().Database)}
                                  : QStringList{QStringLiteral("--sqlite"), this->db->info().Database};
    // Both processes are started before either is waited on, so the two loads run at the same
    // time.
    QProcess a, b;
    for (QProcess *p : {&a, &b})
        p->start(QStringLiteral(VEMO_CLI_PATH), QStringList{QStringLiteral("veri-yukle")} + db + QStringList{dosya});
    for (QProcess *p : {&a, &b})
        ASSERT_TRUE(p->waitForFinished(120000));
    // Exactly one process exits with 0; the other's output is printed if this fails.
    EXPECT_EQ(QList<int>({a.exitCode(), b.exitCode()}).count(0), 1)
        << a.readAllStandardOutput().toStdString() << b.readAllStandardOutput().toStdString();
    // 60 rows each, not 120: the refused load left nothing behind.
    EXPECT_EQ(tablodaki("TBL_SICIL"), 60);
    EXPECT_EQ(tablodaki("TBL_PUANTAJ"), 60);

    try {
        // Under the Turkish case rule, "i" upper-cases to "İ", so "İ1" repeats "i1" and is
        // reported at the second occurrence.
        TVeriYukleme(*dm).Yukle(belge(R"({"siciller": [{"KOD": "i1", "ADI": "A", "SOYADI": "B"}, {"KOD": "İ1", "ADI": "C", "SOYADI": "D"}]})"));
        ADD_FAILURE() << "no error";
    } catch (const TVeriYuklemeHatasi &e) {
        EXPECT_EQ(e.Sorunlar(), QStringList{QStringLiteral("siciller[1]: \"İ1\" kodu belgede birden çok kez var.")});
    }
}

// "Toplu Puantaj" of a month before a stored one leaves the later month's cumulative bases stale: counted
// without --sonraki-aylar, recalculated with it.
TEST_P(VeriYukleme, TopluPuantajCarriesOnIntoTheLaterMonths)
{
    TVeriYukleme(*dm).Yukle(belge(kBelge));
    // An April period before May, with no records yet.
    TVeriYukleme(*dm).Yukle(belge(R"({"donemler": [{"KOD": "2024/04", "YIL": 2024, "AY": 4, "AGI_HESAPLA": 1,
        "BASLANGIC_TRH": "2024-04-01", "BITIS_TRH": "2024-04-30", "KATSAYI_TARIH": "2024-01-01"}]})"));
    const QString mayisKv = QStringLiteral("select P.KV_MATRAH from TBL_PUANTAJ P join TBL_DONEM D on D.REF = P.DONEM_REF "
                                           "where D.KOD = '2024/05'");
    // May's cumulative income-tax base before April gets a record.
    const double once = deger(mayisKv).toDouble();
    const QStringList nisan{QStringLiteral("--donem"), QStringLiteral("2024/04")};
    const auto [kod, cikti] = cli(QStringLiteral("toplu-puantaj"), nisan);
    EXPECT_EQ(kod, 0) << QJsonDocument(cikti).toJson().toStdString();
    // Without --sonraki-aylar, May is only counted as stale and left unchanged.
    EXPECT_EQ(cikti.value(QStringLiteral("kaydedilen")).toInt(), 1); // S1; S2 joins in June
    EXPECT_EQ(cikti.value(QStringLiteral("eskiyenSonrakiKayit")).toInt(), 1);
    EXPECT_EQ(deger(mayisKv).toDouble(), once);

    // Removes April's record so the second run creates it again.
    dm->RunSQL(QStringLiteral("delete from TBL_PUANTAJ where DONEM_REF = (select REF from TBL_DONEM where KOD = '2024/04')"));
    const auto [kod2, cikti2] = cli(QStringLiteral("toplu-puantaj"), nisan + QStringList{QStringLiteral("--sonraki-aylar")});
    EXPECT_EQ(kod2, 0) << QJsonDocument(cikti2).toJson().toStdString();
    // Creating April's record makes May's cumulative base wrong, so May is recalculated and
    // nothing stays stale.
    EXPECT_EQ(cikti2.value(QStringLiteral("kaydedilen")).toInt(), 2); // April, then May again
    EXPECT_EQ(cikti2.value(QStringLiteral("eskiyenSonrakiKayit")).toInt(), 0);
    const double nisanV = deger(QStringLiteral("select P.V_MATRAH from TBL_PUANTAJ P join TBL_DONEM D on D.REF = P.DONEM_REF "
                                               "where D.KOD = '2024/04'")).toDouble();
    EXPECT_GT(nisanV, 0);
    EXPECT_DOUBLE_EQ(deger(mayisKv).toDouble(), once + nisanV); // May's cumulative base now holds April
}

// Instantiates the TEST_P cases above for each database the suite runs on.
VEMO_DB_SUITE(VeriYukleme);

} // namespace
