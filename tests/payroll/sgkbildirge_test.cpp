/*
 * Tests the monthly SGK declaration (TBildirge). First come its single-row checks
 * (SigortaliSorunlari), the document-wide problem list (BildirgeSorunlari) and the value
 * formatters the declaration writes. Then it checks the XML row and the declaration of a month
 * read from the database. The database tests use BildirgeAyiTest's fixture month. BildirgeHazirla
 * builds the declaration, BildirgeSorunlari must find nothing, and SgkBildirgeDosyasiYaz must
 * write bytes equal to the golden file. Other tests cover ordering, records left out with a
 * reason, refusals and a missing law number.
 */
#include "bildirgeayi.h"

#include "core/verror.h"
#include "payroll/sgkbildirge.h"

#include <QTemporaryDir>

// The monthly SGK declaration: its row checks and the document of a month against the golden file.

namespace {

// A row that passes every check. Each case below changes only the field it tests.
TBildirgeSigortali gecerliSatir()
{
    TBildirgeSigortali s;
    s.SigortaliSicil = QStringLiteral("1234567890123");
    s.TcKimlik = QStringLiteral("12345678950");
    s.Ad = QStringLiteral("Ayşe");
    s.Soyad = QStringLiteral("Işık");
    s.Pek = 25000;
    s.Gun = 30;
    s.MeslekKod = QStringLiteral("7212.06");
    return s;
}

TEST(SgkBildirge, RowChecks)
{
    struct Case
    {
        const char *name;
        std::function<void(TBildirgeSigortali &)> change;
        QStringList expected;
    };
    // Problems come back in a fixed order (identity, days, base; see the last case). A valid row
    // yields an empty list.
    const Case cases[] = {
        {"a valid row", [](TBildirgeSigortali &) {}, {}},
        {"identity number missing", [](TBildirgeSigortali &s) { s.TcKimlik = QStringLiteral("  "); },
         {QStringLiteral("TC kimlik numarası yok")}},
        {"identity number invalid", [](TBildirgeSigortali &s) { s.TcKimlik = QStringLiteral("12345678901"); },
         {QStringLiteral("TC kimlik numarası geçersiz (12345678901)")}},
        {"SGK number missing", [](TBildirgeSigortali &s) { s.SigortaliSicil.clear(); },
         {QStringLiteral("SGK sicil numarası yok")}},
        {"no days", [](TBildirgeSigortali &s) { s.Gun = 0; }, {QStringLiteral("gün sayısı 0, 1 ile 30 arasında olmalı")}},
        {"less than half a day", [](TBildirgeSigortali &s) { s.Gun = 0.4; },
         {QStringLiteral("gün sayısı 0, 1 ile 30 arasında olmalı")}},
        {"one day", [](TBildirgeSigortali &s) { s.Gun = 1; }, {}},
        {"30.4 days are 30", [](TBildirgeSigortali &s) { s.Gun = 30.4; }, {}},
        {"31 days", [](TBildirgeSigortali &s) { s.Gun = 26 + 5; },
         {QStringLiteral("gün sayısı 31, 1 ile 30 arasında olmalı")}},
        {"no base", [](TBildirgeSigortali &s) { s.Pek = 0; }, {QStringLiteral("prime esas kazanç yok")}},
        {"a base that rounds to nothing", [](TBildirgeSigortali &s) { s.Pek = 0.004; },
         {QStringLiteral("prime esas kazanç yok")}},
        {"missing days with their reason",
         [](TBildirgeSigortali &s) {
             s.EksikGunSayisi = 4;
             s.EksikGunNedeni = QStringLiteral("01- İstirahat");
         },
         {}},
        {"missing days without a reason", [](TBildirgeSigortali &s) { s.EksikGunSayisi = 4; },
         {QStringLiteral("eksik gün nedeni yok")}},
        {"a reason that is no code",
         [](TBildirgeSigortali &s) {
             s.EksikGunSayisi = 2;
             // A missing-day reason must begin with a two-digit code such as "01"; "hasta" counts
             // as no reason.
             s.EksikGunNedeni = QStringLiteral("hasta");
         },
         {QStringLiteral("eksik gün nedeni yok")}},
        {"an exit with its reason",
         [](TBildirgeSigortali &s) {
             s.CikisTarihi = QDate(2024, 3, 20);
             s.IstenCikisNedeni = QStringLiteral("03");
         },
         {}},
        {"an exit without a reason", [](TBildirgeSigortali &s) { s.CikisTarihi = QDate(2024, 3, 20); },
         {QStringLiteral("işten çıkış nedeni yok")}},
        {"no occupation code", [](TBildirgeSigortali &s) { s.MeslekKod = QStringLiteral(" "); },
         {QStringLiteral("meslek kodu yok")}},
        {"several at once",
         [](TBildirgeSigortali &s) {
             s.TcKimlik.clear();
             s.Gun = 0;
             s.Pek = 0;
         },
         {QStringLiteral("TC kimlik numarası yok"), QStringLiteral("gün sayısı 0, 1 ile 30 arasında olmalı"),
          QStringLiteral("prime esas kazanç yok")}},
    };
    for (const Case &c : cases) {
        TBildirgeSigortali s = gecerliSatir();
        c.change(s);
        EXPECT_EQ(SigortaliSorunlari(s), c.expected) << c.name;
    }
}

TEST(SgkBildirge, DocumentProblemsNameTheInsured)
{
    TBildirge b;
    b.Isyeri.Adres.clear();
    TBildirgeSigortali iyi = gecerliSatir();
    TBildirgeSigortali eksik = gecerliSatir();
    eksik.Ad = QStringLiteral("Ali");
    eksik.Soyad = QStringLiteral("Veli");
    eksik.TcKimlik = QStringLiteral("123");
    eksik.MeslekKod.clear();
    TBildirgeSigortali emekli = gecerliSatir();
    emekli.Ad = QStringLiteral("Bayram");
    emekli.Soyad = QStringLiteral("Emekli");
    emekli.Pek = 0;
    b.Belgeler = {{QStringLiteral("01"), QStringLiteral("00000"), {iyi, eksik}},
                  {QStringLiteral("02"), QStringLiteral("00000"), {emekli}}};
    // The workplace address problem comes first. Each insured with problems then gets one line,
    // named "Ad Soyad", with their problems joined by "; ", across all documents. Rows without
    // problems add nothing.
    EXPECT_EQ(BildirgeSorunlari(b),
              QStringList({QStringLiteral("İşyeri adresi yok: Program Ayarları'nda kurumun adresini giriniz."),
                           QStringLiteral("Ali Veli: TC kimlik numarası geçersiz (123); meslek kodu yok"),
                           QStringLiteral("Bayram Emekli: prime esas kazanç yok")}));
    b.Isyeri.Adres = QStringLiteral("Ankara");
    b.Belgeler = {{QStringLiteral("01"), QStringLiteral("00000"), {iyi}}};
    // With the address set and only the valid row, nothing is reported.
    EXPECT_TRUE(BildirgeSorunlari(b).isEmpty());
}

TEST(SgkBildirge, DocumentForms)
{
    // Law numbers are trimmed. Blank becomes "00000" and up to five digits are padded with leading
    // zeros: " 6111 " becomes "06111". More than five characters, a letter or a dash yields an
    // empty string.
    const std::pair<const char *, const char *> kanunlar[] = {
        {"", "00000"}, {"  ", "00000"}, {"5510", "05510"}, {"05510", "05510"}, {" 6111 ", "06111"},
        {"123456", ""}, {"55l0", ""}, {"05-10", ""}};
    for (const auto &[girilen, beklenen] : kanunlar)
        EXPECT_EQ(BildirgeKanunNo(QString::fromLatin1(girilen)), QLatin1String(beklenen)) << girilen;

    // The reason code is the two leading digits of the stored text. "3", "123", "hasta" and ""
    // yield none; " 22 " is trimmed to "22".
    const std::pair<const char *, const char *> nedenler[] = {
        {"01- İstirahat", "01"}, {"29- Pandemi Ücretsiz İzin ve Diğer Nedenler", "29"}, {"03", "03"}, {" 22 ", "22"},
        {"3", ""}, {"hasta", ""}, {"", ""}, {"123", ""}};
    for (const auto &[saklanan, beklenen] : nedenler)
        EXPECT_EQ(BildirgeNedenKodu(QString::fromUtf8(saklanan)), QLatin1String(beklenen)) << saklanan;

    // Days round half up and are clamped to 0 through 30: 25.5 becomes 26, 25.49 becomes 25, 31
    // becomes 30 and −2 becomes 0.
    const std::pair<double, int> gunler[] = {{30, 30}, {25.5, 26}, {25.49, 25}, {30.4, 30}, {31, 30}, {-2, 0}, {0, 0}};
    for (const auto &[gun, beklenen] : gunler)
        EXPECT_EQ(BildirgeGunu(gun), beklenen) << gun;

    // Dates are written as day then month, two digits each: 1 March is "0103".
    EXPECT_EQ(BildirgeGunAy(QDate(2024, 3, 1)), QStringLiteral("0103"));
    EXPECT_EQ(BildirgeGunAy(QDate(2024, 12, 31)), QStringLiteral("3112"));

    // A workplace whose law number is longer than five digits is refused. The message names the
    // workplace code and the number given.
    try {
        BildirgeIsyeri(QStringLiteral("M"), QStringLiteral("15201010112345670340127"), QString(), QString(), QString(),
                       QString(), QStringLiteral("551000"));
        ADD_FAILURE();
    } catch (const VemoError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("İşyerinin teşvik kanun numarası en çok 5 rakam olmalıdır (işyeri M: 551000)."));
    }
}

// Optional attributes of a row: written only with a value, in the order of the document.
TEST(SgkBildirge, AttributesOfARow)
{
    TBildirge b;
    b.Ay = 2;
    b.Yil = 2024;
    TBildirgeSigortali s = gecerliSatir();
    s.Ad = QStringLiteral("  Ayşe   Nur  ");
    s.Gun = 31;
    s.EksikGunSayisi = 2.4;
    s.GirisTarihi = QDate(2024, 2, 5);
    s.CikisTarihi = QDate(2024, 2, 29);
    s.IstenCikisNedeni = QStringLiteral("Emeklilik"); // no code: the attribute is left out
    s.MeslekKod.clear();
    b.Belgeler = {{QStringLiteral("01"), QStringLiteral("00000"), {s}}, {QStringLiteral("02"), QStringLiteral("00000"), {}}};
    const QString xml = SgkBildirgeXml(b);
    // The row shows each formatting rule. The name's spaces collapse to "Ayşe Nur" and 31 days are
    // written as 30. 2.4 missing days become 2 and the base has two decimals. Dates are day-month:
    // "0502" and "2902". The reason with no code and the empty occupation are left out, and the
    // line ends in CRLF.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<SIGORTALI SIRA=\"1\" SIGORTALISICIL=\"1234567890123\" TCKNO=\"12345678950\" AD=\"Ayşe Nur\" SOYAD=\"Işık\" "
        "PEK=\"25000.00\" GUN=\"30\" EKSIKGUNSAYISI=\"2\" GIRISGUN=\"0502\" CIKISGUN=\"2902\"/>\r\n")))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("BELGETURU=\"02\""))); // a document without insured is not written
}

// ---------------------------------------------------------------- a month from the database

class SgkBildirgeAyi : public BildirgeAyiTest
{};

TEST_P(SgkBildirgeAyi, TheMonthMatchesTheGoldenFileByteForByte)
{
    // The fixture month gives five declared insured. Two records are named as not declared by law,
    // in this order: the attendance fee and the SGK-exempt employee. None is left out for dates.
    const TBildirge b = BildirgeHazirla(*dm, donem, isyeri);
    EXPECT_EQ(b.SigortaliSayisi(), 5);
    ASSERT_EQ(b.KanunGeregi.size(), 2); // the attendance fee and the SGK-exempt employee, by name
    EXPECT_EQ(b.KanunGeregi[0].AdSoyad, QStringLiteral("Cemile Huzur"));
    EXPECT_EQ(b.KanunGeregi[0].Neden, QStringLiteral("huzur hakkı bordrosu"));
    EXPECT_EQ(b.KanunGeregi[1].AdSoyad, QStringLiteral("Gül Muaf"));
    EXPECT_EQ(b.KanunGeregi[1].Neden, QStringLiteral("SGK'dan muaf"));
    EXPECT_TRUE(b.Birakilan.isEmpty());
    EXPECT_TRUE(BildirgeSorunlari(b).isEmpty()) << BildirgeSorunlari(b).join(u'\n').toStdString();
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("bildirge.xml"));
    QStringList ilerleme;
    // The progress callback gets one "Aktarılan:" line per declared insured, in the order they are
    // written.
    SgkBildirgeDosyasiYaz(dosya, b, [&](const QString &t) { ilerleme << t; });
    EXPECT_EQ(oku(dosya), altin());
    EXPECT_EQ(ilerleme, QStringList({QStringLiteral("Aktarılan: Abdurrahman Mehmet Ali Karadenizlioğulları"),
                                     QStringLiteral("Aktarılan: Derya Yeni"), QStringLiteral("Aktarılan: Emre Ayrılan"),
                                     QStringLiteral("Aktarılan: Fatma Eksik"), QStringLiteral("Aktarılan: Bayram Emekli")}));
}

TEST_P(SgkBildirgeAyi, TheGivenOrderFirstThenByName)
{
    // The list's order names some employees (one of another workplace, one attendance fee among them);
    // every record of the workplace is declared all the same.
    const TBildirge b = BildirgeHazirla(*dm, donem, isyeri, {fatma, cemile, hakan, bayram, derya});
    ASSERT_EQ(b.Belgeler.size(), 2);
    QStringList olagan;
    for (const TBildirgeSigortali &s : b.Belgeler[0].Sigortalilar)
        olagan << s.Ad;
    // Fatma and Derya come first in the order given. Cemile's attendance fee and Hakan, who is not
    // at this workplace, are passed over. The remaining insured follow by first name. Bayram goes
    // into the second document, type "02".
    EXPECT_EQ(olagan, QStringList({QStringLiteral("Fatma"), QStringLiteral("Derya"), QStringLiteral("Abdurrahman Mehmet Ali"),
                                   QStringLiteral("Emre")}));
    EXPECT_EQ(b.Belgeler[1].BelgeTuru, QStringLiteral("02"));
    EXPECT_EQ(b.Belgeler[1].Sigortalilar.size(), 1);
    EXPECT_EQ(b.KanunGeregi.size(), 2);
}

// Every stored record is declared or named: a record whose employee's dates no longer overlap the
// period (corrected afterwards, or made in a period of other dates) is named with its reason; those
// of a 15th-to-14th period whose employees work in it are declared; the declared bases are the stored ones.
TEST_P(SgkBildirgeAyi, EveryRecordIsDeclaredOrNamed)
{
    const auto toplam = [](const TBildirge &b) {
        double pek = 0;
        for (const TBildirgeBelgesi &belge : b.Belgeler)
            for (const TBildirgeSigortali &s : belge.Sigortalilar)
                pek += s.Pek;
        return pek;
    };
    // The stored bases of the workplace's records but the attendance fee's and the SGK-exempt employee's.
    const double saklanan = deger(QStringLiteral("select sum(P.SSK_MATRAH) from TBL_PUANTAJ P join TBL_SICIL S on S.REF = P.SICIL_REF "
                                                 "where P.ISYERI_REF = %1 and P.BORDRO_TURU not in (5, 7) and coalesce(S.SGK_MUAF, 0) = 0")
                                      .arg(isyeri))
                                .toDouble();
    EXPECT_DOUBLE_EQ(toplam(BildirgeHazirla(*dm, donem, isyeri)), saklanan);

    // Emre now leaves on 20 February and Derya joins on 2 April, so neither works in March. Both
    // are left out with their dates, Derya first, and three insured remain.
    dm->RunSQL(QStringLiteral("update TBL_SICIL set ISTEN_CIKIS_TARIHI = %1 where REF = %2")
                   .arg(dm->QuotedSQLDate(QDate(2024, 2, 20)))
                   .arg(emre));
    dm->RunSQL(QStringLiteral("update TBL_SICIL set ISE_GIRIS_TARIHI = %1 where REF = %2")
                   .arg(dm->QuotedSQLDate(QDate(2024, 4, 2)))
                   .arg(derya));
    const TBildirge b = BildirgeHazirla(*dm, donem, isyeri);
    EXPECT_EQ(b.SigortaliSayisi(), 3);
    ASSERT_EQ(b.Birakilan.size(), 2);
    EXPECT_EQ(b.Birakilan[0].AdSoyad, QStringLiteral("Derya Yeni"));
    EXPECT_EQ(b.Birakilan[0].Neden, QStringLiteral("dönemin aralığında (01.03.2024–31.03.2024) çalışmıyor: işe giriş 02.04.2024"));
    // Emre's reason appears in the problem list at index 1, naming the employee and both dates.
    EXPECT_EQ(BildirgeSorunlari(b).value(1),
              QStringLiteral("Emre Ayrılan: bildirgeye alınmadı, dönemin aralığında (01.03.2024–31.03.2024) çalışmıyor: "
                             "işe giriş 01.05.2019, işten çıkış 20.02.2024"));

    // A 15th-to-14th period: the joiner of 11 March and the leaver of 20 March work in it and are declared.
    dm->RunSQL(QStringLiteral("update TBL_SICIL set ISTEN_CIKIS_TARIHI = %1 where REF = %2")
                   .arg(dm->QuotedSQLDate(QDate(2024, 3, 20)))
                   .arg(emre));
    dm->RunSQL(QStringLiteral("update TBL_SICIL set ISE_GIRIS_TARIHI = %1 where REF = %2")
                   .arg(dm->QuotedSQLDate(QDate(2024, 3, 11)))
                   .arg(derya));
    // The period becomes 15 February to 14 March. Derya joins on 11 March and Emre leaves after it
    // ends, so both work in the interval and all five are declared with the same total base.
    dm->RunSQL(QStringLiteral("update TBL_DONEM set BASLANGIC_TRH = %1, BITIS_TRH = %2 where REF = %3")
                   .arg(dm->QuotedSQLDate(QDate(2024, 2, 15)), dm->QuotedSQLDate(QDate(2024, 3, 14)))
                   .arg(donem));
    const TBildirge onbes = BildirgeHazirla(*dm, donem, isyeri);
    EXPECT_TRUE(onbes.Birakilan.isEmpty());
    EXPECT_EQ(onbes.SigortaliSayisi(), 5);
    EXPECT_DOUBLE_EQ(toplam(onbes), saklanan);
}

TEST_P(SgkBildirgeAyi, ADocumentWithNobodyToDeclareIsRefused)
{
    struct Case
    {
        const char *name;
        int isyeri;
        const char *hata;
    };
    // The new workplace has no records. The delete leaves the main workplace only Cemile's
    // attendance fee and Gül's SGK-exempt record, which the declaration does not take.
    const int bos = isyeriEkle("B");
    dm->RunSQL(QStringLiteral("delete from TBL_PUANTAJ where ISYERI_REF = %1 and SICIL_REF not in (%2, %3)")
                   .arg(isyeri)
                   .arg(cemile)
                   .arg(gul));
    const Case cases[] = {
        {"no record at the workplace", bos, "Hiç kayıt yok!"},
        {"only attendance fees and SGK exemption", isyeri,
         "Bu işyerinin puantajlarının hiçbiri bildirgeye girmiyor: huzur hakkı bordroları ve SGK'dan muaf olanlar "
         "bildirilmez."},
    };
    for (const Case &c : cases) {
        try {
            BildirgeHazirla(*dm, donem, c.isyeri);
            ADD_FAILURE() << c.name;
        } catch (const VemoError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.hata)) << c.name;
        }
    }
}

TEST_P(SgkBildirgeAyi, AWorkplaceWithoutLawNumberDeclaresNone)
{
    // The column's default is "00000". Even after it is set to NULL the document is written with
    // "00000", and its one insured is Hakan.
    EXPECT_EQ(deger(QStringLiteral("select KANUN_NO from TBL_ISYERI where REF = %1").arg(sube)).toString(),
              QStringLiteral("00000")); // the column's default
    dm->RunSQL(QStringLiteral("update TBL_ISYERI set KANUN_NO = NULL where REF = %1").arg(sube));
    const TBildirge b = BildirgeHazirla(*dm, donem, sube);
    ASSERT_EQ(b.Belgeler.size(), 1);
    EXPECT_EQ(b.Belgeler[0].Kanun, QStringLiteral("00000"));
    EXPECT_EQ(b.Belgeler[0].Sigortalilar[0].Ad, QStringLiteral("Hakan"));
}

} // namespace

// Runs the database tests once per backend.
VEMO_DB_SUITE(SgkBildirgeAyi);
