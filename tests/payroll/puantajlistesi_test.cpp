/*
 * Tests the period payroll list and the monthly SGK declaration built from it, against a database
 * from PuantajDbTest. The fixture adds one workplace and a period running from 15 February to 14
 * March. Each employee it adds earns 1000 a day and has the given entry and exit dates. liste()
 * runs the list SQL for that date range with the period bound to DONEMREF. Its rows give
 * employment overlaps, per-period record columns and, through BildirgeHazirla, the insured people
 * of one workplace. The tests without a database cover SGK number parsing, XML escaping, encoding
 * and the exact file layout against a stored fixture.
 */
#include "puantajdb.h"

#include "core/verror.h"
#include "payroll/puantajlistesi.h"
#include "payroll/puantajservisi.h"
#include "payroll/sgkbildirge.h"

#include <QFile>
#include <QTemporaryDir>

// The period payroll list's query and the monthly SGK declaration built from it.

namespace {

class PuantajListesi : public PuantajDbTest
{
protected:
    void SetUp() override
    {
        PuantajDbTest::SetUp();
        if (IsSkipped())
            return;
        // The SGK number is the 23-digit form written with spaces, so the declaration tests can
        // reuse this workplace.
        isyeri = isyeriEkle("M", "1 5201 01 01 1234567 034 01 27 000");
        // A period from 15 February to 14 March.
        donem = donemEkle(2024, 3, katsayiRef, QDate(2024, 2, 15), QDate(2024, 3, 14));
    }

    std::unique_ptr<TQuery> liste()
    {
        // PuantajListesiSQL gets the period's first and last day; the period itself is supplied as
        // the DONEMREF parameter.
        auto q = std::make_unique<TQuery>(dm.get());
        q->SQL = PuantajListesiSQL(*dm, QDate(2024, 2, 15), QDate(2024, 3, 14));
        q->Params.insert(QStringLiteral("DONEMREF"), donem);
        q->Open();
        return q;
    }
    int calisan(const QString &ad, QVariant giris, QVariant cikis = QVariant(), int isyeriRef = -1)
    {
        // Null dates stay null instead of becoming an invalid date-time. A negative isyeriRef
        // means the fixture's workplace.
        auto tarih = [](const QVariant &d) { return d.isNull() ? QVariant() : QVariant(QDateTime(d.toDate(), QTime())); };
        return sicilEkle(ad, 1000, isyeriRef < 0 ? isyeri : isyeriRef, 1,
                         {{QStringLiteral("ISE_GIRIS_TARIHI"), tarih(giris)}, {QStringLiteral("ISTEN_CIKIS_TARIHI"), tarih(cikis)}});
    }

    int isyeri = 0;
    int donem = 0;
};

TEST_P(PuantajListesi, EmploymentOverlappingThePeriod)
{
    struct Case
    {
        const char *ad;
        QDate giris;
        QDate cikis;
        bool listede;
    };
    // Both ends of the period count. An entry on 14 March and an exit on 15 February are listed,
    // while a day beyond either end is not. An employee with no entry date is never listed.
    const Case cases[] = {
        {"Son gün giren", QDate(2024, 3, 14), QDate(), true},
        {"İlk gün çıkan", QDate(2020, 1, 1), QDate(2024, 2, 15), true},
        {"Ertesi gün giren", QDate(2024, 3, 15), QDate(), false},
        {"Önceki gün çıkan", QDate(2020, 1, 1), QDate(2024, 2, 14), false},
        {"Giriş tarihsiz", QDate(), QDate(), false},
        {"İçeride çıkan", QDate(2024, 2, 20), QDate(2024, 3, 1), true},
        {"Sonra çıkan", QDate(2023, 5, 5), QDate(2025, 1, 1), true},
    };
    QList<int> beklenen;
    for (const Case &c : cases) {
        const int ref = calisan(QString::fromUtf8(c.ad), c.giris.isValid() ? QVariant(c.giris) : QVariant(),
                                c.cikis.isValid() ? QVariant(c.cikis) : QVariant());
        if (c.listede)
            beklenen << ref;
    }
    auto q = liste();
    QList<int> listed;
    for (int i = 0; i < q->RecordCount(); ++i)
        listed << q->Row(i)[q->FieldIndex(QStringLiteral("REF"))].toInt();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, beklenen);
    // PuantajListesiSicilleri must give the same employees as the list query, so both paths agree
    // on who overlaps the period.
    QList<int> sicilleri = PuantajListesiSicilleri(*dm, donem, QDate(2024, 2, 15), QDate(2024, 3, 14));
    std::sort(sicilleri.begin(), sicilleri.end());
    EXPECT_EQ(sicilleri, beklenen);
}

TEST_P(PuantajListesi, StartConditionText)
{
    const QString c = PuantajListesiBaslangicSarti(*dm, QDate(2024, 2, 15), QDate(2024, 3, 14));
    // Both ends are made inclusive with strict comparisons against shifted days: entry before 15
    // March, and exit null or after 14 February.
    EXPECT_EQ(c, QStringLiteral("TBL_SICIL.ISE_GIRIS_TARIHI < ") + dm->QuotedSQLDate(QDate(2024, 3, 15))
                     + QStringLiteral(" AND (TBL_SICIL.ISTEN_CIKIS_TARIHI IS NULL OR TBL_SICIL.ISTEN_CIKIS_TARIHI > ")
                     + dm->QuotedSQLDate(QDate(2024, 2, 14)) + QLatin1Char(')'));
    EXPECT_TRUE(PuantajListesiSorgusu().contains(QStringLiteral("PT.DONEM_REF = :DONEMREF")));
    // The query has no WHERE and filters the record by DONEMREF in its join. Employees with no
    // record in the period still appear, with empty record columns.
    EXPECT_FALSE(PuantajListesiSorgusu().contains(QStringLiteral("WHERE"), Qt::CaseInsensitive));
}

TEST_P(PuantajListesi, RowsShowTheRecordOfThePeriodOnly)
{
    const int kayitli = calisan(QStringLiteral("Kayıtlı"), QDate(2020, 1, 1));
    const int kayitsiz = calisan(QStringLiteral("Kayıtsız"), QDate(2020, 1, 1));
    const int baskaDonem = donemEkle(2024, 4, katsayiRef);
    TPuantajServisi servis(*dm);
    TPuantajAcilis a = servis.Ac(donem, kayitli);
    servis.Kaydet(a);
    // An employee whose only record is in another period is still listed for this period, but with
    // no record values.
    TPuantajAcilis b = servis.Ac(baskaDonem, kayitsiz); // a record of another period does not show
    servis.Kaydet(b);
    auto q = liste();
    ASSERT_EQ(q->RecordCount(), 2);
    ASSERT_TRUE(q->Locate(QStringLiteral("REF"), kayitli));
    EXPECT_EQ(q->Value(QStringLiteral("PUANTAJ_REF")).toInt(), a.Kayit.REF.toInt());
    EXPECT_EQ(q->Value(QStringLiteral("SICIL_REF")).toInt(), kayitli);
    EXPECT_EQ(q->AsString(QStringLiteral("DONEM_KOD")), QStringLiteral("2024/03"));
    // The period runs 30 days, from 15 February to 14 March, and the saved record has 30 working
    // days.
    EXPECT_EQ(q->AsFloat(QStringLiteral("CALISMA_GUN")), 30);
    EXPECT_EQ(q->AsFloat(QStringLiteral("NET_ODEME")), a.Kayit.NET_ODEME);
    EXPECT_EQ(q->AsString(QStringLiteral("ADSOY")), QStringLiteral("Kayıtlı Soyadı"));
    EXPECT_EQ(q->AsString(QStringLiteral("ISYERI_ADI")), QStringLiteral("İşyeri M"));
    EXPECT_EQ(q->AsString(QStringLiteral("EKLEYEN_ID")), QStringLiteral("MANAGER"));
    EXPECT_EQ(q->AsInteger(QStringLiteral("PUANTAJ_ISYERI_REF")), isyeri);
    ASSERT_TRUE(q->Locate(QStringLiteral("REF"), kayitsiz));
    // These columns come only from the record of this period, so the employee without one gets
    // nulls.
    for (const char *empty : {"PUANTAJ_REF", "SICIL_REF", "DONEM_KOD", "CALISMA_GUN", "NET_ODEME", "SSK_MATRAH"})
        EXPECT_TRUE(q->IsNull(QString::fromLatin1(empty))) << empty;
}

// ---------------------------------------------------------------- declaration

TEST(SgkBildirge, WorkplaceAttributes)
{
    struct Case
    {
        const char *sskNo;
        const char *alt;
        const char *sicil;
        const char *kontrol;
        const char *araci;
        // hata holds only the beginning of the expected message; a null means the call must
        // succeed.
        const char *hata; // start of the message, or nullptr
    };
    // Spaces and dashes are dropped before the digits are split. A 23-digit number takes its
    // intermediary number from the subcontractor number, padded to three digits. For example,
    // "15201010112345670340127" with "12" gives sicil 152010101123456703401, control 27 and
    // intermediary 012. A 26-digit number must agree with the subcontractor number: 004 with "4"
    // passes, and 004 with "5" throws.
    const Case cases[] = {
        {"1 5201 01 01 1234567 034 01 27 000", "", "152010101123456703401", "27", "000", nullptr},
        {"1-5201-01-01-1234567-034-01-27-004", "4", "152010101123456703401", "27", "004", nullptr},
        {"15201010112345670340127", "", "152010101123456703401", "27", "000", nullptr},
        {"15201010112345670340127", "12", "152010101123456703401", "27", "012", nullptr},
        {"15201010112345670340127004", "5", nullptr, nullptr, nullptr, "İşyerinin SGK sicil numarasındaki aracı numarası (004)"},
        {"1520101011234567034012", "", nullptr, nullptr, nullptr, "İşyerinin SGK sicil numarası 23 ya da 26 haneli"},
        {"", "", nullptr, nullptr, nullptr, "İşyerinin SGK sicil numarası 23 ya da 26 haneli"},
        {"15201010112345670340127", "1234", nullptr, nullptr, nullptr, "İşyerinin alt işveren numarası en çok 3 haneli"},
    };
    for (const Case &c : cases) {
        try {
            const TBildirgeIsyeri i = BildirgeIsyeri(QStringLiteral("M"), QString::fromLatin1(c.sskNo),
                                                     QString::fromLatin1(c.alt), QStringLiteral("Ü"), QStringLiteral("A"),
                                                     QStringLiteral(" 123 "));
            ASSERT_EQ(c.hata, nullptr) << c.sskNo;
            EXPECT_EQ(i.IsyeriSicil, QLatin1String(c.sicil)) << c.sskNo;
            EXPECT_EQ(i.KontrolNo, QLatin1String(c.kontrol)) << c.sskNo;
            EXPECT_EQ(i.AraciNo, QLatin1String(c.araci)) << c.sskNo;
            // The tax number is trimmed of surrounding spaces.
            EXPECT_EQ(i.VergiNo, QStringLiteral("123"));
        } catch (const VemoError &e) {
            ASSERT_NE(c.hata, nullptr) << c.sskNo << ": " << e.what();
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.hata))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("işyeri M"))) << e.what();
        }
    }
    // The title is cut to 50 characters. In the address, line breaks and runs of spaces become
    // single spaces before it is cut to 50.
    const TBildirgeIsyeri uzun = BildirgeIsyeri(QStringLiteral("M"), QStringLiteral("15201010112345670340127"), QString(),
                                                QString(60, u'Ş'), QStringLiteral("Satır 1\r\nSatır   2") + QString(60, u'x'),
                                                QString());
    EXPECT_EQ(uzun.Unvan, QString(50, u'Ş'));
    EXPECT_EQ(uzun.Adres.size(), 50);
    EXPECT_TRUE(uzun.Adres.startsWith(QStringLiteral("Satır 1 Satır 2xxx")));
}

TEST(SgkBildirge, AttributeEscaping)
{
    struct Case
    {
        const char *in;
        const char *out;
    };
    // XML special characters become entities, and tab, newline and carriage return become numeric
    // references. Other control characters are dropped and Turkish letters stay as they are.
    // Characters outside the declaration's character set become decimal references.
    const Case cases[] = {
        {"A & B", "A &amp; B"},
        {"<x>", "&lt;x&gt;"},
        {"\"O'Neil\"", "&quot;O&apos;Neil&quot;"},
        {"a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
        {"a\x01\x1f" "b", "ab"},
        {"ĞÜŞİÖÇ ğüşıöç", "ĞÜŞİÖÇ ğüşıöç"},
        {"ș Ł € ð Ý þ", "&#537; &#321; &#8364; &#240; &#221; &#254;"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BildirgeXmlKacis(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(Iso88599(QStringLiteral("ĞİŞğış Aé")), QByteArray("\xD0\xDD\xDE\xF0\xFD\xFE\x20\x41\xE9"));
    // Iso88599 throws for a character that ISO-8859-9 cannot hold instead of replacing it.
    EXPECT_THROW(Iso88599(QStringLiteral("€")), VemoError);
}

TBildirge ornekBildirge()
{
    TBildirge b;
    b.Ay = 3;
    b.Yil = 2024;
    b.Isyeri = BildirgeIsyeri(QStringLiteral("M"), QStringLiteral("1 5201 01 01 1234567 034 01 27 000"), QString(),
                              QStringLiteral("Örnek Gıda & Tic. A.Ş. \"Merkez\""),
                              QStringLiteral("Atatürk Cad. No:5 <Kat 2>\nÇankaya / ANKARA"), QStringLiteral("1234567890"));
    // The three insured people cover escaping in names, an empty SGK number, fractional pay and
    // days, and a near-zero amount.
    const QList<TBildirgeSigortali> sigortalilar = {
        {QStringLiteral("SGK-1"), QStringLiteral("12345678901"), QStringLiteral("Ayşe"), QStringLiteral("Işık"), 30000, 30},
        {QStringLiteral(""), QStringLiteral("23456789012"), QStringLiteral("Ömer"), QStringLiteral("O'Neil"), 1234.565, 25.5},
        {QStringLiteral("SGK-3"), QStringLiteral("34567890123"), QStringLiteral("Ștefan"), QStringLiteral("Łukasz"), 0.004, 0},
    };
    b.Belgeler = {{QStringLiteral("01"), QStringLiteral("00000"), sigortalilar}};
    return b;
}

TEST(SgkBildirge, DocumentMatchesTheFixtureByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bildirge.xml"));
    QStringList progress;
    // The callback is called once per insured person, in declaration order, with first name and
    // surname.
    SgkBildirgeDosyasiYaz(path, ornekBildirge(), [&](const QString &t) { progress << t; });
    EXPECT_EQ(progress, QStringList({QStringLiteral("Aktarılan: Ayşe Işık"), QStringLiteral("Aktarılan: Ömer O'Neil"),
                                     QStringLiteral("Aktarılan: Ștefan Łukasz")}));
    QFile written(path), fixture(QStringLiteral(VEMO_FIXTURES_DIR "/sgk/aylikbildirge.xml"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly)) << "fixture missing";
    // The written bytes must equal the stored fixture exactly, so any change to layout, escaping
    // or encoding fails here.
    EXPECT_EQ(written.readAll(), fixture.readAll());
}

TEST(SgkBildirge, AnUnwritableFileIsReported)
{
    try {
        SgkBildirgeDosyasiYaz(QStringLiteral("/nonexistent-folder/x.xml"), ornekBildirge());
        ADD_FAILURE();
    } catch (const VemoError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Bildirge dosyası yazılamadı: /nonexistent-folder/x.xml")));
    }
}

TEST_P(PuantajListesi, DeclarationOfOneWorkplaceFromTheList)
{
    // A 23-digit number with subcontractor "3" gives intermediary number 003.
    const int sube = isyeriEkle("S", "15201010112345670340127", "3");
    // The title, address and tax number in the parameter row replace the workplace's own values in
    // the declaration.
    dm->RunSQL(QStringLiteral("update TBL_PARAM set UNVAN = 'Vemo A.Ş.', ADRES = 'Ankara', VERGINO = '999'"));
    const int a = calisan(QStringLiteral("Ayla"), QDate(2020, 1, 1));
    const int b = calisan(QStringLiteral("Bora"), QDate(2020, 1, 1));
    calisan(QStringLiteral("Cansu"), QDate(2020, 1, 1)); // no record: left out
    const int d = calisan(QStringLiteral("Deniz"), QDate(2020, 1, 1), QVariant(), sube);
    TPuantajServisi servis(*dm);
    EXPECT_EQ(servis.TopluPuantaj(donem, {a, b, d}).Kaydedilen, 3);
    auto q = liste();
    // Cansu has no record but still appears in the list, so there are four rows.
    ASSERT_EQ(q->RecordCount(), 4);
    EXPECT_EQ(BildirgeIsyerleri(*dm, donem), QList<int>({isyeri, sube}));

    // The list shows Bora before Ayla: that is the declaration's order.
    const TBildirge m = BildirgeHazirla(*dm, donem, isyeri, {b, a, d});
    ASSERT_EQ(m.Belgeler.size(), 1);
    const QList<TBildirgeSigortali> &ms = m.Belgeler[0].Sigortalilar;
    ASSERT_EQ(ms.size(), 2);
    EXPECT_EQ(ms[0].Ad, QStringLiteral("Bora"));
    EXPECT_EQ(ms[1].Ad, QStringLiteral("Ayla"));
    EXPECT_EQ(ms[0].Gun, 30);
    EXPECT_EQ(ms[0].Pek, 30000);
    EXPECT_EQ(m.Isyeri.IsyeriSicil, QStringLiteral("152010101123456703401"));
    EXPECT_EQ(m.Isyeri.Unvan, QStringLiteral("Vemo A.Ş."));
    EXPECT_EQ(m.Isyeri.VergiNo, QStringLiteral("999"));
    // Without a list, every person of the workplace with a record in the period is taken.
    const TBildirge s = BildirgeHazirla(*dm, donem, sube);
    ASSERT_EQ(s.SigortaliSayisi(), 1);
    EXPECT_EQ(s.Isyeri.AraciNo, QStringLiteral("003"));
    const QString xml = SgkBildirgeXml(s);
    // The month is written with two digits, and PEK is written with two decimals.
    EXPECT_TRUE(xml.contains(QStringLiteral("<BORDRO DONEMAY=\"03\" DONEMYIL=\"2024\"/>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("SIRA=\"1\" SIGORTALISICIL=\"SGK")));
    EXPECT_TRUE(xml.contains(QStringLiteral("PEK=\"30000.00\" GUN=\"30\"/>")));

    const int bos = isyeriEkle("B");
    try {
        // A workplace with no records in the period throws instead of producing an empty
        // declaration.
        BildirgeHazirla(*dm, donem, bos);
        ADD_FAILURE();
    } catch (const VemoError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Hiç kayıt yok!"));
    }
}

} // namespace

VEMO_DB_SUITE(PuantajListesi);
