/*
 * Tests the session layer on the test database: loading the parameter row into the process-wide
 * CurrentParam, the audit log written through TAppLogger and record visits, and rights for menus,
 * screens and numbered positions. Every fixture shares the global CurrentUser, so tests set it
 * with logIn and TearDown resets it. Parameter changes written with setParam take effect only
 * after ParametreYukle reloads them. Audit entries are read from TBL_APPLOG and compared with
 * their time stamps stripped, because the stamps come from the server clock. The RightRules tests
 * need no database and call the rule functions directly.
 */
#include "testdb.h"

#include "data/applogger.h"
#include "data/currentparam.h"
#include "data/currentuser.h"
#include "data/kayitziyareti.h"
#include "data/yetkikontrol.h"

#include "core/verror.h"
#include "vemo_version.h"

#include <QRegularExpression>

using namespace vemotest;

namespace {

// Line separator of audit texts and menu lines; every audit entry line ends with it.
const QString Crlf = QStringLiteral("\r\n");

// The fixtures leave the process-wide session as they found it: nobody logged in.
class SessionTest : public DbTest
{
protected:
    void TearDown() override
    {
        CurrentUser = TCurrentUser();
        DbTest::TearDown();
    }
    // Adds a TBL_PERSONEL row and returns its key as an int. A null loginMenu and a zero rolRef
    // are stored as SQL NULL, not as an empty string or 0, so "no menu" and "no role" stay
    // distinct from empty values.
    int addUser(int tip, const QString &login, const QString &loginMenu = QString(), int rolRef = 0)
    {
        return dm->KayitEkle(*dm->Personel,
                             {QStringLiteral("TIP"), QStringLiteral("LOGIN_ID"), QStringLiteral("LOGIN_MENU"),
                              QStringLiteral("ROL_REF")},
                             {tip, login, loginMenu.isNull() ? QVariant() : QVariant(loginMenu),
                              rolRef ? QVariant(rolRef) : QVariant()})
            .toInt();
    }
    // Only sets fields on the global user; nothing is checked against the database. A ref with no
    // TBL_PERSONEL row, such as 9999 below, is accepted here and is only refused when it is
    // written as a reference.
    void logIn(int ref, quint8 userType = TCurrentUser::NormalKullanici, int rolRef = 0)
    {
        CurrentUser.Ref = ref;
        CurrentUser.UserType = userType;
        CurrentUser.RolRef = rolRef;
    }
    // Updates one column of the parameter row with key 1. The loaded values change only after the
    // next ParametreYukle.
    void setParam(const QString &field, const QVariant &value)
    {
        dm->KayitGuncelle2(*dm->Param, QStringLiteral("REF = 1"), {value}, {field});
    }
};

// ---------------------------------------------------------------- current parameters

class SessionParams : public SessionTest
{
};

// The parameter row must already exist when the body starts, created by the fixture's connection,
// with the default values checked below.
TEST_P(SessionParams, FirstConnectionCreatesTheParameterRow)
{
    ASSERT_EQ(dm->RecordCountBySql(*dm->Param, QString()), 1);
    auto q = dm->CreateQuery(*dm->Param);
    EXPECT_EQ(q->AsInteger(QStringLiteral("REF")), 1);
    EXPECT_EQ(q->AsString(QStringLiteral("UNVAN")), QStringLiteral("Vemo"));
    EXPECT_EQ(q->AsString(QStringLiteral("EPOSTA")), TDM::VarsayilanKurumEPosta);
    EXPECT_EQ(q->AsInteger(QStringLiteral("SMS_OPERATOR")), 1);
    EXPECT_EQ(q->AsInteger(QStringLiteral("ISIM_DUZELT")), 1);
    EXPECT_EQ(CurrentParam.KurumAdi, QStringLiteral("Vemo"));
    EXPECT_EQ(CurrentParam.KurumEPosta, TDM::VarsayilanKurumEPosta);
    EXPECT_EQ(CurrentParam.SMS_Operator, 1);
    EXPECT_EQ(CurrentParam.IsimDuzelt, 1);
    EXPECT_EQ(CurrentParam.Mh_HesapAyraci, QStringLiteral("."));
    EXPECT_FALSE(CurrentParam.IslemKilitTrh.isValid());
    // The build that opened the database is recorded.
    EXPECT_EQ(q->AsInteger(QStringLiteral("SON_BUILD_NO")), CurrentParam.Surum_Build);

    // Opening again finds the row and does not add another.
    dm->Connect(db->info());
    EXPECT_EQ(dm->RecordCountBySql(*dm->Param, QString()), 1);
}

TEST_P(SessionParams, EarningsAndDeductionsFromTheParameterRow)
{
    setParam(QStringLiteral("KZ_ADI1"), QStringLiteral("Mesai"));
    // Each KZ_PARAM value holds three flag characters, read in order as SSK, Vergi and DVergi. '0'
    // excludes; any other character, or a missing one, includes. For example, "01" gives SSK
    // false, Vergi true and DVergi true.
    setParam(QStringLiteral("KZ_PARAM1"), QStringLiteral("000"));
    setParam(QStringLiteral("KZ_ADI2"), QStringLiteral("Pazar"));
    setParam(QStringLiteral("KZ_PARAM3"), QStringLiteral("100"));
    // An empty string, like a column never set, includes all three.
    setParam(QStringLiteral("KZ_PARAM4"), QStringLiteral(""));
    setParam(QStringLiteral("KZ_ADI5"), QStringLiteral("Yemek Yardımı"));
    setParam(QStringLiteral("KZ_CARPAN5"), 2.5);
    setParam(QStringLiteral("KZ_PARAM5"), QStringLiteral("01"));
    setParam(QStringLiteral("KZ_CARPAN6"), 3.0); // no name: the multiplier is not taken
    setParam(QStringLiteral("KZ_PARAM7"), QStringLiteral("1x0"));
    setParam(QStringLiteral("KS_ADI1"), QStringLiteral("Avans"));
    setParam(QStringLiteral("KS_PARAM1"), QStringLiteral("010"));
    setParam(QStringLiteral("KS_CARPAN1"), 0.5);
    dm->ParametreYukle();

    struct Case
    {
        bool kesinti;
        int sira;
        const char *adi;
        bool ssk, vergi, dvergi;
        double carpan;
    };
    // Earnings 1 and 2 keep fixed names whatever KZ_ADI holds. Unnamed entries fall back to
    // "Kazanç N" or "Kesinti N" with multiplier 1, and a multiplier is read only for a named
    // entry, which is why earning 6 stores 3.0 yet reads 1. Sequence numbers run up to at least
    // 15.
    const Case cases[] = {
        {false, 1, "Hafta İçi", false, false, false, 1},      // renamed, still "Hafta İçi"
        {false, 2, "Hafta Sonu", true, true, true, 1},
        {false, 3, "Kazanç 3", true, false, false, 1},        // "100"
        {false, 4, "Kazanç 4", true, true, true, 1},          // "": all three
        {false, 5, "Yemek Yardımı", false, true, true, 2.5},  // a missing third character counts as included
        {false, 6, "Kazanç 6", true, true, true, 1},
        {false, 7, "Kazanç 7", true, true, false, 1},         // anything but "0" includes
        {false, 15, "Kazanç 15", true, true, true, 1},
        {true, 1, "Avans", false, true, false, 0.5},
        {true, 5, "Kesinti 5", true, true, true, 1},
    };
    for (const Case &c : cases) {
        // Kazanc and Kesinti take the 1-based sequence number, which each entry also carries as
        // Sira.
        const TKazanc &k = c.kesinti ? CurrentParam.Kesinti(c.sira) : CurrentParam.Kazanc(c.sira);
        SCOPED_TRACE(c.adi);
        EXPECT_EQ(k.Sira, c.sira);
        EXPECT_EQ(k.Adi, QString::fromUtf8(c.adi));
        EXPECT_EQ(k.SSK, c.ssk);
        EXPECT_EQ(k.Vergi, c.vergi);
        EXPECT_EQ(k.DVergi, c.dvergi);
        EXPECT_DOUBLE_EQ(k.Carpan, c.carpan);
    }

    // A deduction that loses its name also loses its multiplier on the next loading.
    setParam(QStringLiteral("KS_ADI1"), QVariant());
    dm->ParametreYukle();
    EXPECT_EQ(CurrentParam.Kesinti(1).Adi, QStringLiteral("Kesinti 1"));
    EXPECT_DOUBLE_EQ(CurrentParam.Kesinti(1).Carpan, 1);
}

TEST_P(SessionParams, GeneralSettingsReplaceTheDefaults)
{
    // The defaults before any registry row exists; 10485760 is 10 × 1024 × 1024.
    EXPECT_EQ(CurrentParam.MaxFileSize, 10485760);
    EXPECT_EQ(CurrentParam.AramaBeklemesi, 500);
    EXPECT_EQ(CurrentParam.Agent_Interval, 60);
    const QStringList f = {QStringLiteral("TIP"), QStringLiteral("KOD"), QStringLiteral("DEGER_INT")};
    // Only rows whose TIP is regtipGenelAyar are read, each matched by its KOD.
    dm->KayitEkle(*dm->Registry, f, {regtipGenelAyar, QStringLiteral("GENEL_ATTACH_MAX_FILE_SIZE"), 2048});
    dm->KayitEkle(*dm->Registry, f, {regtipGenelAyar, QStringLiteral("ARAMA_BEKLEME"), 750});
    dm->KayitEkle(*dm->Registry, f, {regtipGenelAyar, QStringLiteral("AGENT_TALEP_KONTROL_INTERVAL"), 30});
    dm->KayitEkle(*dm->Registry, f, {regtipGridAyar, QStringLiteral("ARAMA_BEKLEME"), 9}); // not a setting
    dm->ParametreYukle();
    // The stored file size is multiplied by 1024 on loading: 2048 × 1024 = 2097152. The other two
    // settings are taken as stored.
    EXPECT_EQ(CurrentParam.MaxFileSize, 2097152);
    EXPECT_EQ(CurrentParam.AramaBeklemesi, 750);
    EXPECT_EQ(CurrentParam.Agent_Interval, 30);
    // An empty value leaves the current one.
    dm->RunSQL(QStringLiteral("update TBL_REGISTRY set DEGER_INT = NULL where KOD = 'ARAMA_BEKLEME'"));
    dm->ParametreYukle();
    EXPECT_EQ(CurrentParam.AramaBeklemesi, 750);
}

TEST_P(SessionParams, CompanyBackupAndLockDate)
{
    const QDateTime backup(QDate(2024, 2, 29), QTime(18, 30));
    setParam(QStringLiteral("UNVAN"), QStringLiteral("Örnek Belediyesi"));
    setParam(QStringLiteral("ILCE"), QStringLiteral("Çankaya"));
    setParam(QStringLiteral("SEHIR"), QStringLiteral("Ankara"));
    setParam(QStringLiteral("ULKE"), QStringLiteral("TURKEY"));
    setParam(QStringLiteral("SMS_USER"), QStringLiteral("kurum"));
    setParam(QStringLiteral("SMS_ORIGINATOR"), QStringLiteral("KURUM"));
    setParam(QStringLiteral("YEDEK_KLASOR"), QStringLiteral("/yedek"));
    setParam(QStringLiteral("YEDEK_SON_ALMA"), backup);
    setParam(QStringLiteral("ISLEM_KILIT_TRH"), QDateTime(QDate(2024, 1, 31), QTime()));
    dm->ParametreYukle();
    EXPECT_EQ(CurrentParam.KurumAdi, QStringLiteral("Örnek Belediyesi"));
    EXPECT_EQ(CurrentParam.KurumIlce, QStringLiteral("Çankaya"));
    EXPECT_EQ(CurrentParam.KurumSehir, QStringLiteral("Ankara"));
    EXPECT_EQ(CurrentParam.KurumUlke, QStringLiteral("TURKEY"));
    EXPECT_EQ(CurrentParam.SMS_User, QStringLiteral("kurum"));
    EXPECT_EQ(CurrentParam.SMS_Originator, QStringLiteral("KURUM"));
    EXPECT_EQ(CurrentParam.Yedek_Klasor, QStringLiteral("/yedek"));
    EXPECT_EQ(CurrentParam.Yedek_Son_Alma, backup);
    // IslemKilitTrh compares with a QDate, so only the date part of the stored midnight value
    // counts.
    EXPECT_EQ(CurrentParam.IslemKilitTrh, QDate(2024, 1, 31));
}

TEST_P(SessionParams, LoadingStopsSilentlyAndKeepsWhatItCopied)
{
    setParam(QStringLiteral("UNVAN"), QStringLiteral("Yeni Unvan"));
    setParam(QStringLiteral("KZ_ADI5"), QStringLiteral("Prim"));
    // A row of an older structure: the lock date column is missing, so the earnings after it are not read.
    dm->RunSQL(QStringLiteral("ALTER TABLE TBL_PARAM DROP COLUMN ISLEM_KILIT_TRH"));
    EXPECT_NO_THROW(dm->ParametreYukle());
    // The title was read before the missing column and is kept. Earning 5 comes after it and keeps
    // its default name, and no exception reaches the caller.
    EXPECT_EQ(CurrentParam.KurumAdi, QStringLiteral("Yeni Unvan"));
    EXPECT_EQ(CurrentParam.Kazanc(5).Adi, QStringLiteral("Kazanç 5"));
}

TEST_P(SessionParams, BuildNumberIsOnlyRaised)
{
    const quint16 running = CurrentParam.Surum_Build;
    // The running build is saved and forced to 500 so that the cases work with fixed numbers; it
    // is restored at the end.
    CurrentParam.Surum_Build = 500;
    struct Case
    {
        QVariant stored;
        int expectedStored;
    };
    // Stored value and the value expected after loading: NULL becomes 500, 499 is raised to 500,
    // 500 stays, and 777 is never lowered to 500.
    const Case cases[] = {{QVariant(), 500}, {499, 500}, {500, 500}, {777, 777}};
    CurrentUser = TCurrentUser(); // the build number is raised before anybody logs in
    for (const Case &c : cases) {
        setParam(QStringLiteral("SON_BUILD_NO"), c.stored);
        // The log is cleared in each round, so the count below sees only this loading's entry.
        dm->RunSQL(QStringLiteral("delete from TBL_APPLOG"));
        dm->ParametreYukle();
        // Surum_Son_Build reports the stored number as found before any raise, with NULL read as
        // 0.
        EXPECT_EQ(CurrentParam.Surum_Son_Build, c.stored.toInt());
        EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select SON_BUILD_NO from TBL_PARAM")).toInt(), c.expectedStored);
        // A raise is audited as the program's own: no user, and its first line says so. A new
        // database's first build is no raise.
        const bool raised = c.stored.toInt() > 0 && c.expectedStored != c.stored.toInt();
        auto log = dm->OpenSQL(QStringLiteral("select PERSONEL_REF, AYRINTI from TBL_APPLOG where ENT_TABLE_NAME = 'TBL_PARAM'"));
        // Only the 499 case is a raise. NULL reads as 0, which is a new database's first build,
        // and 500 and 777 leave the stored value unchanged.
        ASSERT_EQ(log->RecordCount(), raised ? 1 : 0) << c.stored.toInt();
        if (raised) {
            EXPECT_TRUE(log->Value(QStringLiteral("PERSONEL_REF")).isNull());
            const QString ayrinti = log->AsString(QStringLiteral("AYRINTI"));
            EXPECT_TRUE(ayrinti.contains(QStringLiteral("Oturum açılmadan, program tarafından yapıldı.")));
            EXPECT_TRUE(ayrinti.contains(QStringLiteral("SON_BUILD_NO"))) << ayrinti.toStdString();
        }
    }
    CurrentParam.Surum_Build = running;
}

// A parameter row that cannot be written (a lock, a read-only role): the definitions load all the same
// and the failed write is told.
TEST_P(SessionParams, RefusedBuildNumberWriteKeepsTheDefinitions)
{
    const quint16 running = CurrentParam.Surum_Build;
    // A stored build of 1, below the forced 500, makes sure loading attempts a raise.
    setParam(QStringLiteral("SON_BUILD_NO"), 1);
    setParam(QStringLiteral("KZ_ADI5"), QStringLiteral("Yemek Yardımı"));
    setParam(QStringLiteral("KZ_PARAM5"), QStringLiteral("011"));
    // A BEFORE UPDATE trigger that always raises an error makes every update of TBL_PARAM fail. On
    // PostgreSQL this goes through a plpgsql function; on SQLite it uses RAISE(ABORT).
    if (isPg()) {
        dm->RunSQL(QStringLiteral("CREATE FUNCTION tmp_salt_okunur() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                  "'salt okunur'; END $$ LANGUAGE plpgsql"));
        dm->RunSQL(QStringLiteral("CREATE TRIGGER TMP_SALT_OKUNUR BEFORE UPDATE ON TBL_PARAM FOR EACH ROW EXECUTE "
                                  "FUNCTION tmp_salt_okunur()"));
    } else {
        dm->RunSQL(QStringLiteral("CREATE TRIGGER TMP_SALT_OKUNUR BEFORE UPDATE ON TBL_PARAM BEGIN "
                                  "SELECT RAISE(ABORT, 'salt okunur'); END"));
    }
    CurrentParam.Surum_Build = 500;
    // Earning 5 is cleared in memory, so the checks prove it was reloaded from the row despite the
    // failed write.
    CurrentParam.Kazanc(5) = TKazanc();
    dm->ParametreYukle();
    CurrentParam.Surum_Build = running;
    EXPECT_EQ(CurrentParam.Kazanc(5).Adi, QStringLiteral("Yemek Yardımı"));
    // "011" starts with 0, so SSK is false.
    EXPECT_FALSE(CurrentParam.Kazanc(5).SSK);
    // The failure is stored in SonBuildHatasi with a fixed prefix rather than thrown, and the
    // stored number stays 1.
    EXPECT_TRUE(dm->SonBuildHatasi.startsWith(QStringLiteral("Program sürümü veritabanına yazılamadı: ")))
        << dm->SonBuildHatasi.toStdString();
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select SON_BUILD_NO from TBL_PARAM")).toInt(), 1);
}

TEST_P(SessionParams, VersionOfTheBuild)
{
    // Surum_Str must be major.minor.build, and the build-time version string must share the same
    // major and minor parts.
    const QString expected = QStringLiteral("%1.%2.%3")
                                 .arg(CurrentParam.Surum_Major)
                                 .arg(CurrentParam.Surum_Minor)
                                 .arg(CurrentParam.Surum_Build);
    EXPECT_EQ(CurrentParam.Surum_Str, expected);
    EXPECT_TRUE(QStringLiteral(VEMO_VERSION_STR).startsWith(QStringLiteral("%1.%2.").arg(CurrentParam.Surum_Major).arg(CurrentParam.Surum_Minor)));
}

// A database without tables connects all the same (the login builds the schema).
class SessionWithoutSchema : public SessionTest
{
protected:
    bool withSchema() const override { return false; }
};

// Connecting to a database without tables loads no parameters. After CreateSchema the parameter
// row is still absent until ParametreYukle creates it.
TEST_P(SessionWithoutSchema, ConnectsWithoutLoadingParameters)
{
    EXPECT_TRUE(dm->Connected());
    dm->CreateSchema();
    EXPECT_EQ(dm->RecordCountBySql(*dm->Param, QString()), 0);
    dm->ParametreYukle();
    EXPECT_EQ(dm->RecordCountBySql(*dm->Param, QString()), 1);
}

// ---------------------------------------------------------------- audit log

class AuditLog : public SessionTest
{
protected:
    // Every audit test starts with one user added and logged in; its key is kept in user for
    // comparing the audit columns. IsSkipped stops the set-up when the base set-up skipped.
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        user = addUser(1, QStringLiteral("ALI"));
        logIn(user);
    }
    // Adds a workplace row with the given code and the name Merkez, and returns its key. Codes
    // must be unique, as the failed-update test relies on.
    int addIsyeri(const QString &kod)
    {
        return dm->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                             {kod, QStringLiteral("Merkez"), 15.5})
            .toInt();
    }
    int entries() { return dm->RecordCountBySql(*dm->Applog, QString()); }
    // AYRINTI without the time stamps that begin its lines.
    static QString withoutTimes(const QString &ayrinti)
    {
        // Matches a dd.MM.yyyy HH:mm:ss stamp and the space after it, at the start of the text or
        // right after a CRLF. The replacement keeps the captured CRLF, so only the stamps go:
        // "05.03.2024 14:07:09 A\r\n05.03.2024 14:07:10 B" becomes "A\r\nB".
        static const QRegularExpression stamp(QStringLiteral(R"((^|\r\n)\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d )"));
        QString s = ayrinti;
        return s.replace(stamp, QStringLiteral("\\1"));
    }
    int user = 0;
};

TEST_P(AuditLog, ProtocolLinesCarryTheServerTime)
{
    // The stamp is the date and time in dd.MM.yyyy HH:mm:ss form followed by exactly one space.
    EXPECT_EQ(TAppLogger::ZamanDamgasi(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
              QStringLiteral("05.03.2024 14:07:09 "));
    TAppLogger logger(*dm);
    const QDateTime before = dm->ServerNow();
    logger.LogEkle(QStringLiteral("Kayıt görüntüleme açıldı."));
    logger.LogEkle(QStringLiteral("iki\r\nsatır"));
    ASSERT_EQ(logger.Ayrinti.size(), 2);
    // The first 19 characters of an entry are its stamp. It must lie within 2 seconds of the
    // server time read just before logging.
    const QDateTime stamped =
        QDateTime::fromString(logger.Ayrinti[0].left(19), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    EXPECT_LE(std::abs(stamped.secsTo(before)), 2);
    EXPECT_TRUE(logger.Ayrinti[0].endsWith(QStringLiteral(" Kayıt görüntüleme açıldı.")));
    // A message with its own CRLF stays one entry, which is why Ayrinti has 2 entries, yet it
    // prints as two lines. AyrintiText ends every entry with a CRLF.
    EXPECT_EQ(withoutTimes(logger.AyrintiText()), QStringLiteral("Kayıt görüntüleme açıldı.\r\niki\r\nsatır\r\n"));
}

TEST_P(AuditLog, SaveWritesTheEntryAndClears)
{
    const QDateTime start(QDate(2024, 3, 5), QTime(9, 0));
    TAppLogger logger(*dm);
    // An explicit StartTime becomes TARIH, BASLAMA and KAYIT_ATRH of the saved row.
    logger.StartTime = start;
    logger.Aciklama = QStringLiteral("Personel Kartı - TBL_SICIL - Değişiklik");
    logger.LogEkle(QStringLiteral("Kayıt değiştirme açıldı."));
    logger.EntTableName = QStringLiteral("TBL_SICIL");
    logger.EntTip = TAppLogger::EntTipEkran;
    logger.EntRef = 42;
    // The text is taken before Save, because Save clears the entries.
    const QString ayrinti = logger.AyrintiText();
    logger.Save();

    auto q = dm->CreateQuery(*dm->Applog);
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->AsInteger(QStringLiteral("TIP")), 1);
    // EntTipEkran is stored as -1.
    EXPECT_EQ(q->AsInteger(QStringLiteral("ENT_TIP")), -1);
    EXPECT_EQ(q->AsInteger(QStringLiteral("ENT_REF")), 42);
    EXPECT_EQ(q->AsString(QStringLiteral("ENT_TABLE_NAME")), QStringLiteral("TBL_SICIL"));
    EXPECT_EQ(q->AsString(QStringLiteral("ACIKLAMA")), QStringLiteral("Personel Kartı - TBL_SICIL - Değişiklik"));
    EXPECT_EQ(q->AsString(QStringLiteral("AYRINTI")), ayrinti);
    EXPECT_EQ(q->AsInteger(QStringLiteral("KAYIT_DURUM")), 0);
    EXPECT_TRUE(q->IsNull(QStringLiteral("KAYIT_GECMIS")));
    for (const char *col : {"PERSONEL_REF", "KAYIT_APERSONEL_REF", "KAYIT_UPERSONEL_REF"})
        EXPECT_EQ(q->AsInteger(QString::fromLatin1(col)), user) << col;
    for (const char *col : {"TARIH", "BASLAMA", "KAYIT_ATRH"})
        EXPECT_EQ(q->Value(QString::fromLatin1(col)).toDateTime(), start) << col;
    const QDateTime end = q->Value(QStringLiteral("BITIS")).toDateTime();
    EXPECT_LE(std::abs(end.secsTo(dm->ServerNow())), 2); // an unset end time becomes the server's time
    EXPECT_EQ(q->Value(QStringLiteral("KAYIT_UTRH")).toDateTime(), end);

    // Cleared for the next entry; kind and description stay.
    EXPECT_TRUE(logger.Ayrinti.isEmpty());
    EXPECT_TRUE(logger.EntTableName.isEmpty());
    EXPECT_EQ(logger.EntRef, 0);
    EXPECT_EQ(logger.EntTip, 0);
    EXPECT_TRUE(logger.StartTime.isNull());
    EXPECT_TRUE(logger.EndTime.isNull());
    EXPECT_EQ(logger.Tip, 1);
    EXPECT_FALSE(logger.Aciklama.isEmpty());
}

TEST_P(AuditLog, NothingIsWrittenWithoutAUser)
{
    CurrentUser = TCurrentUser();
    TAppLogger logger(*dm);
    logger.EntTableName = QStringLiteral("TBL_SICIL");
    logger.LogEkle(QStringLiteral("Yeni kayıt açıldı."));
    logger.Save();
    EXPECT_TRUE(logger.Ayrinti.isEmpty());
    EXPECT_TRUE(logger.EntTableName.isEmpty());
    for (const char *kod : {"A", "B"})
        addIsyeri(QString::fromLatin1(kod));
    // With nobody logged in, updates and deletes still act on both rows; they only write no
    // entries.
    EXPECT_EQ(dm->KayitGuncelle(*dm->Isyeri, QString(), {QStringLiteral("Şube")}, {QStringLiteral("ADI")}), 2);
    EXPECT_EQ(dm->KayitSil(*dm->Isyeri, QString()), 2);
    EXPECT_EQ(entries(), 0);
}

TEST_P(AuditLog, FailedSaveKeepsTheEntry)
{
    logIn(9999); // no such user: the reference is refused
    TAppLogger logger(*dm);
    logger.LogEkle(QStringLiteral("Kayıt gerçekleştirildi."));
    // The save throws because the reference to user 9999 is refused. The entry is kept, so the
    // same logger can try again.
    EXPECT_THROW(logger.Save(), VemoError);
    EXPECT_EQ(logger.Ayrinti.size(), 1);
    EXPECT_EQ(entries(), 0);
}

TEST_P(AuditLog, AuditColumnsOfASaveByKind)
{
    const int other = addUser(1, QStringLiteral("VELI"));
    const QDateTime old(QDate(2020, 1, 2), QTime(3, 4, 5));
    const QDateTime now(QDate(2024, 3, 5), QTime(9, 0));
    // A stored row with another user's audit values, and one whose audit columns are empty.
    const int stored = addIsyeri(QStringLiteral("A"));
    // The first row gets audit values of KAYIT_DURUM 1, the other user and an old time, in the
    // order of schema::auditColumns, which each case's expected list also follows.
    dm->KayitGuncelle2(*dm->Isyeri, AnahtarKosulu(stored), {1, other, old, other, old},
                       schema::auditColumns);
    const int bare = addIsyeri(QStringLiteral("B"));
    struct Case
    {
        const char *name;
        TDenetimKipi kip;
        int row;          // 0: a new row (a copy of `stored` when copy is set)
        bool copy;
        int kullanici;
        QVariantList expected; // KAYIT_DURUM, APERSONEL, ATRH, UPERSONEL, UTRH
    };
    const QVariant none;
    // BosOlanlar fills only empty audit columns, so a copied or changed row keeps the other user's
    // values. SonDegisiklik resets a copied row like a new one, and for a changed row rewrites
    // only the updating user and time, keeping the creator. With nobody logged in (0) the user
    // columns stay NULL while the times are set.
    const Case cases[] = {
        {"new row, only where empty", TDenetimKipi::BosOlanlar, 0, false, user, {0, user, now, user, now}},
        {"copy, only where empty", TDenetimKipi::BosOlanlar, 0, true, user, {1, other, old, other, old}},
        {"change, only where empty", TDenetimKipi::BosOlanlar, stored, false, user, {1, other, old, other, old}},
        {"copy, last change", TDenetimKipi::SonDegisiklik, 0, true, user, {0, user, now, user, now}},
        {"change, last change", TDenetimKipi::SonDegisiklik, stored, false, user, {1, other, old, user, now}},
        {"empty row, last change", TDenetimKipi::SonDegisiklik, bare, false, user, {0, user, now, user, now}},
        {"nobody logged in", TDenetimKipi::SonDegisiklik, bare, false, 0, {0, none, now, none, now}},
    };
    for (const Case &c : cases) {
        TQuery q(dm.get());
        dm->QueryEsitle(*dm->Isyeri, q);
        // Each round opens a fresh query on one row: the row itself for an edit, or stored as the
        // source of a new row's copied values.
        q.SQL = QStringLiteral("select * from TBL_ISYERI where ") + AnahtarKosulu(c.row ? c.row : stored);
        q.Open();
        if (c.row) {
            q.Edit();
        } else {
            const QVector<QVariant> source = q.Row(0);
            q.Append();
            if (c.copy)
                for (const QString &col : schema::auditColumns)
                    q.SetValue(col, source[q.FieldIndex(col)]);
        }
        DenetimSutunlariniDoldur(q, c.kip, c.kullanici, now);
        for (int i = 0; i < schema::auditColumns.size(); ++i) {
            const QVariant v = q.Value(schema::auditColumns[i]);
            const QVariant e = c.expected[i];
            // A null expectation requires NULL; date-times are compared as date-times, and
            // everything else as int.
            if (e.isNull())
                EXPECT_TRUE(v.isNull()) << c.name << " " << schema::auditColumns[i].toStdString();
            else if (e.typeId() == QMetaType::QDateTime)
                EXPECT_EQ(v.toDateTime(), e.toDateTime()) << c.name << " " << schema::auditColumns[i].toStdString();
            else
                EXPECT_EQ(v.toInt(), e.toInt()) << c.name << " " << schema::auditColumns[i].toStdString();
        }
    }
}

TEST_P(AuditLog, AVisitSavesItsRowAndEntryTogether)
{
    // Code A is taken first, so the first save below collides with the lower-case "a". Code
    // uniqueness therefore ignores letter case.
    addIsyeri(QStringLiteral("A"));
    TQuery q(dm.get());
    dm->QueryEsitle(*dm->Isyeri, q);
    q.OpenEmpty();
    q.Append();
    for (auto [col, v] : {std::pair{"KOD", QVariant(QStringLiteral("a"))}, {"ADI", QStringLiteral("Şube")},
                          {"SSK_ISVEREN_ORAN", 15.5}})
        q.SetValue(QString::fromLatin1(col), v);
    TKayitZiyareti ziyaret(*dm);
    ziyaret.Ac(TKayitZiyareti::TTur::YeniKayit, QStringLiteral("İşyeri Kartı"), QStringLiteral("TBL_ISYERI"));

    // The code is taken: nothing is stored and the row stays as typed, ready for another try.
    EXPECT_THROW(ziyaret.Kaydet(q, TDenetimKipi::BosOlanlar, 7), VemoError);
    EXPECT_EQ(q.State(), TDataSetState::Insert);
    EXPECT_EQ(q.AsString(QStringLiteral("KOD")), QStringLiteral("a"));
    EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, QString()), 1);
    EXPECT_EQ(entries(), 0);

    q.SetValue(QStringLiteral("KOD"), QStringLiteral("B"));
    const QVariant key = ziyaret.Kaydet(q, TDenetimKipi::BosOlanlar, 7);
    // A successful save closes the visit.
    EXPECT_FALSE(ziyaret.Acik());
    EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, AnahtarKosulu(key) + QStringLiteral(" and KOD = 'B'")), 1);
    auto log = dm->CreateQuery(*dm->Applog);
    ASSERT_EQ(log->RecordCount(), 1);
    EXPECT_EQ(log->AsString(QStringLiteral("ACIKLAMA")), QStringLiteral("İşyeri Kartı - TBL_ISYERI - Yeni kayıt"));
    EXPECT_EQ(log->AsInteger(QStringLiteral("ENT_TIP")), 7);
    EXPECT_EQ(log->AsInteger(QStringLiteral("ENT_REF")), key.toInt());
    // Three lines: the opening, the failed first try and the success. A failed save is therefore
    // recorded in the still-open visit's entry.
    const QStringList lines = withoutTimes(log->AsString(QStringLiteral("AYRINTI"))).split(Crlf, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Yeni kayıt açıldı."));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("KAYDEDİLİRKEN HATA OLUŞTU: "))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("Kayıt gerçekleştirildi."));

    // A change lists the changed columns, never the audit columns.
    q.Edit();
    q.SetValue(QStringLiteral("ADI"), QStringLiteral("Merkez Şube"));
    // A new visit is opened for the change, because the successful save closed the previous one.
    ziyaret.Ac(TKayitZiyareti::TTur::Degisiklik, QStringLiteral("İşyeri Kartı"), QStringLiteral("TBL_ISYERI"));
    ziyaret.Kaydet(q, TDenetimKipi::SonDegisiklik, 7);
    log = dm->OpenSQL(QStringLiteral("select AYRINTI, ACIKLAMA from TBL_APPLOG order by REF desc"));
    const QString ayrinti = withoutTimes(log->AsString(QStringLiteral("AYRINTI")));
    // The changed columns follow a header line that ends with a lone CR, the same layout as the
    // update entries below.
    EXPECT_TRUE(ayrinti.startsWith(QStringLiteral("Kayıt değiştirme açıldı.\r\nDeğişen veri alanları.\r"))) << ayrinti.toStdString();
    EXPECT_TRUE(ayrinti.contains(QStringLiteral("Merkez Şube"))) << ayrinti.toStdString();
    EXPECT_FALSE(ayrinti.contains(QStringLiteral("KAYIT_UTRH"))) << ayrinti.toStdString();
    EXPECT_EQ(log->AsString(QStringLiteral("ACIKLAMA")), QStringLiteral("İşyeri Kartı - TBL_ISYERI - Değişiklik"));
}

TEST_P(AuditLog, AFailingEntryLeavesTheRowUnsaved)
{
    // TBL_PERSONEL has no audit columns, so the row itself is accepted and only the entry fails.
    TQuery q(dm.get());
    dm->QueryEsitle(*dm->Personel, q);
    q.OpenEmpty();
    q.Append();
    q.SetValue(QStringLiteral("LOGIN_ID"), QStringLiteral("VELI"));
    TKayitZiyareti ziyaret(*dm);
    ziyaret.Ac(TKayitZiyareti::TTur::YeniKayit, QStringLiteral("Personel Bilgileri"), QStringLiteral("TBL_PERSONEL"));
    logIn(9999); // no such user: the entry's reference is refused
    // The row is not stored when its entry fails: the save throws and the query stays in Insert
    // state.
    EXPECT_THROW(ziyaret.Kaydet(q, TDenetimKipi::BosOlanlar, -1), VemoError);
    EXPECT_EQ(q.State(), TDataSetState::Insert);
    EXPECT_EQ(dm->RecordCountBySql(*dm->Personel, QStringLiteral("LOGIN_ID = 'VELI'")), 0);
    EXPECT_EQ(entries(), 0);
}

TEST_P(AuditLog, AVisitGivenUp)
{
    TKayitZiyareti ziyaret(*dm);
    ziyaret.Ac(TKayitZiyareti::TTur::YeniKayit, QStringLiteral("İşyeri Kartı"), QStringLiteral("TBL_ISYERI"));
    ziyaret.Birak();
    ziyaret.Vazgec(-1, 5); // nothing open: nothing written
    EXPECT_EQ(entries(), 0);
    ziyaret.Ac(TKayitZiyareti::TTur::Degisiklik, QStringLiteral("İşyeri Kartı"), QStringLiteral("TBL_ISYERI"));
    ziyaret.Vazgec(-1, 5);
    auto log = dm->CreateQuery(*dm->Applog);
    ASSERT_EQ(log->RecordCount(), 1);
    // Giving up a change visit is logged as "Kayda bakma", and the second argument to Vazgec, 5,
    // becomes ENT_REF.
    EXPECT_EQ(log->AsString(QStringLiteral("ACIKLAMA")), QStringLiteral("İşyeri Kartı - TBL_ISYERI - Kayda bakma"));
    EXPECT_EQ(withoutTimes(log->AsString(QStringLiteral("AYRINTI"))),
              QStringLiteral("Kayıt değiştirme açıldı.\r\nKayıttan vazgeçildi.\r\n"));
    EXPECT_EQ(log->AsInteger(QStringLiteral("ENT_REF")), 5);
}

TEST_P(AuditLog, KayitGuncelleWritesOneEntryPerRow)
{
    QList<int> keys;
    for (const char *kod : {"A", "B", "C"})
        keys << addIsyeri(QString::fromLatin1(kod));
    EXPECT_EQ(dm->KayitGuncelle(*dm->Isyeri, QString(), {QStringLiteral("Şube")}, {QStringLiteral("ADI")}), 3);
    // Entries are sorted by ENT_REF so they can be walked together with keys.
    auto q = dm->CreateQuery(*dm->Applog, QString(), QStringLiteral("ENT_REF"));
    ASSERT_EQ(q->RecordCount(), 3);
    for (int key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(q->AsInteger(QStringLiteral("ENT_REF")), key);
        EXPECT_EQ(q->AsInteger(QStringLiteral("ENT_TIP")), 0);
        EXPECT_EQ(q->AsString(QStringLiteral("ENT_TABLE_NAME")), QStringLiteral("TBL_ISYERI"));
        EXPECT_EQ(q->AsString(QStringLiteral("ACIKLAMA")), QStringLiteral("TBL_ISYERI - Güncelleme"));
        // Each row gets its own entry holding the ADI change from Merkez to Şube between a call
        // line and a done line. ACIKLAMA has no screen name before the table name.
        EXPECT_EQ(withoutTimes(q->AsString(QStringLiteral("AYRINTI"))),
                  QStringLiteral("Kayıt güncelleme çağrıldı.\r\n"
                                 "Değişen veri alanları.\r"
                                 "Veri Alanı: \"ADI\"      \"Merkez\"   -->   \"Şube\"\r\n\r\n"
                                 "Kayıt güncelleme gerçekleştirildi.\r\n"));
        EXPECT_LE(q->Value(QStringLiteral("BASLAMA")).toDateTime(), q->Value(QStringLiteral("BITIS")).toDateTime());
        q->Next();
    }
}

TEST_P(AuditLog, FailedUpdateLeavesNoEntry)
{
    for (const char *kod : {"A", "B", "C"})
        addIsyeri(QString::fromLatin1(kod));
    // The second row cannot take the code the first one took: the whole update rolls back.
    EXPECT_THROW(dm->KayitGuncelle(*dm->Isyeri, QString(), {QStringLiteral("Z")}, {QStringLiteral("KOD")}), VemoError);
    EXPECT_EQ(entries(), 0);
    EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, QStringLiteral("KOD = 'Z'")), 0);
    // TransactionCount back at 0 shows the failed update left no transaction open.
    EXPECT_EQ(dm->TransactionCount, 0);
}

TEST_P(AuditLog, KayitSilWritesOneEntryForTheFirstRow)
{
    QHash<int, QString> codes;
    for (const char *kod : {"A", "B", "C"})
        codes.insert(addIsyeri(QString::fromLatin1(kod)), QString::fromLatin1(kod));
    // Deleting three rows writes one entry, for whichever row came first. The test accepts any of
    // the three keys.
    EXPECT_EQ(dm->KayitSil(*dm->Isyeri, QString()), 3);
    auto q = dm->CreateQuery(*dm->Applog);
    ASSERT_EQ(q->RecordCount(), 1);
    const int key = q->AsInteger(QStringLiteral("ENT_REF"));
    ASSERT_TRUE(codes.contains(key));
    EXPECT_EQ(q->AsInteger(QStringLiteral("ENT_TIP")), 0);
    EXPECT_EQ(q->AsString(QStringLiteral("ACIKLAMA")), QStringLiteral("Data Module - TBL_ISYERI - Kayıt silme"));
    const QString ayrinti = withoutTimes(q->AsString(QStringLiteral("AYRINTI")));
    // The entry lists the deleted row's fields with REF first, each as Veri Alanı: "NAME" =
    // "value" plus a CRLF, and ends with an empty line.
    EXPECT_TRUE(ayrinti.startsWith(QStringLiteral("Veri Alanı: \"REF\"    =   \"%1\"\r\n").arg(key))) << ayrinti.toStdString();
    EXPECT_TRUE(ayrinti.contains(QStringLiteral("Veri Alanı: \"KOD\"    =   \"%1\"\r\n").arg(codes[key])));
    EXPECT_TRUE(ayrinti.endsWith(Crlf + Crlf));
}

TEST_P(AuditLog, FailedDeleteLeavesNoEntry)
{
    const int other = addUser(1, QStringLiteral("VELI"));
    dm->KayitEkle(*dm->Isyeri,
                  {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN"),
                   QStringLiteral("KAYIT_APERSONEL_REF")},
                  {QStringLiteral("M"), QStringLiteral("Merkez"), 20.5, other});
    // The workplace row names the user as its creator, so deleting that user is refused and
    // nothing is logged.
    EXPECT_THROW(dm->KayitSil(*dm->Personel, QStringLiteral("REF = 0") + QString::number(other)), VemoError);
    EXPECT_EQ(entries(), 0);
}

TEST_P(AuditLog, KayitDegerLogOfTheCurrentRow)
{
    const int key = addIsyeri(QStringLiteral("A"));
    auto row = dm->CreateQuery(*dm->Isyeri);
    KayitDegerLog(*dm, *row, TAppLogger::EntTipEkran, QStringLiteral("TBL_ISYERI"),
                  QStringLiteral("İşyerleri - TBL_ISYERI - Kayıt silme"));
    auto q = dm->CreateQuery(*dm->Applog);
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->AsInteger(QStringLiteral("ENT_REF")), key);
    EXPECT_EQ(q->AsInteger(QStringLiteral("ENT_TIP")), -1);
    EXPECT_EQ(q->AsString(QStringLiteral("ACIKLAMA")), QStringLiteral("İşyerleri - TBL_ISYERI - Kayıt silme"));
    // The entry text is FieldDegerList of the row plus one CRLF, and its ENT_REF is the current
    // row's key.
    EXPECT_EQ(withoutTimes(q->AsString(QStringLiteral("AYRINTI"))), TQonDM::FieldDegerList(*row) + Crlf);
}

TEST_P(AuditLog, RaisingTheBuildNumberIsAudited)
{
    const quint16 running = CurrentParam.Surum_Build;
    CurrentParam.Surum_Build = 500;
    // A stored 12 below the forced 500 is raised on loading, and the change from 12 to 500 is
    // logged against TBL_PARAM.
    setParam(QStringLiteral("SON_BUILD_NO"), 12);
    dm->ParametreYukle();
    CurrentParam.Surum_Build = running;
    auto q = dm->CreateQuery(*dm->Applog);
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->AsString(QStringLiteral("ENT_TABLE_NAME")), QStringLiteral("TBL_PARAM"));
    EXPECT_TRUE(q->AsString(QStringLiteral("AYRINTI")).contains(
        QStringLiteral("Veri Alanı: \"SON_BUILD_NO\"      \"12\"   -->   \"500\"")));
}

// ---------------------------------------------------------------- rights

TEST(RightRules, PositionalRights)
{
    struct Case
    {
        quint8 userType;
        const char *yetki1;
        const char *yetki2;
        int code;
        bool ignoreManager;
        bool granted;
    };
    // A code's thousands digit picks the string and the rest picks the 1-based position: 1004 is
    // position 4 of YETKI1, and 2002 is position 2 of YETKI2. Only a '1' at that position grants.
    // A string that is too short, position 0, or a third string denies. User type 0 passes unless
    // ignoreManager is set.
    const Case cases[] = {
        {0, "", "", 1004, false, true},       // a manager passes
        {0, "000", "", 1004, true, false},    // unless managers are not exempt
        {0, "0001", "", 1004, true, true},
        {1, "0001", "", 1004, false, true},
        {1, "111", "", 1004, false, false},   // YETKI1 shorter than 4 characters
        {1, "1110", "", 1004, false, false},
        {1, "111x", "", 1004, false, false},  // only "1" grants
        {1, "", "01", 2002, false, true},     // YETKI2
        {1, "11", "0", 2002, false, false},
        {1, "1", "1", 1000, false, false},    // no position 0
        {1, "1", "1", 3001, false, false},    // no third string
        {1, "1", "1", 1, false, false},
    };
    for (const Case &c : cases) {
        TCurrentUser u;
        u.UserType = c.userType;
        u.Yetki = {QString::fromLatin1(c.yetki1), QString::fromLatin1(c.yetki2)};
        EXPECT_EQ(PozisyonYetkili(u, c.code, c.ignoreManager), c.granted)
            << c.userType << " " << c.yetki1 << " " << c.yetki2 << " " << c.code;
    }
}

TEST(RightRules, MenuLinesAreParsed)
{
    struct Case
    {
        const char *line;
        const char *name;
        int state;
    };
    // Each line is name~state. No ~ means 1. A state that is not exactly one integer means -1. A
    // state longer than ten characters is cut to its first ten, so "00000000011" reads as
    // "0000000001", which gives 1.
    const Case cases[] = {
        {"ActionSicil~1", "ActionSicil", 1},
        {"ActionSicil~-1", "ActionSicil", -1},
        {"ActionSicil", "ActionSicil", 1},            // no "~": shown
        {"ActionSicil~evet", "ActionSicil", -1},      // not a number: hidden
        {"ActionSicil~", "ActionSicil", -1},
        {"ActionSicil~1~2", "ActionSicil", -1},
        {"ActionSicil~00000000011", "ActionSicil", 1}, // at most ten characters are read
        {"~1", "", 1},
        {"ActionSicil~0", "ActionSicil", 0},
    };
    for (const Case &c : cases) {
        const QList<TMenuYetkiSatiri> lines = MenuYetkiSatirlari(QString::fromLatin1(c.line) + Crlf);
        ASSERT_EQ(lines.size(), 1) << c.line;
        EXPECT_EQ(lines[0].Name, QString::fromLatin1(c.name)) << c.line;
        EXPECT_EQ(lines[0].Durum, c.state) << c.line;
    }
    // Lines are split on CRLF with empty pieces skipped, and a last line without CRLF still
    // counts: four pieces give three lines.
    EXPECT_EQ(MenuYetkiSatirlari(QStringLiteral("A~1\r\nB~-1\r\n\r\nC")).size(), 3);
}

class Rights : public SessionTest
{
protected:
    // A window's actions; the tag -1 on ActionCikis keeps it visible when no rights lines exist.
    static QList<TYetkiEylem> mainWindowActions()
    {
        return {{QStringLiteral("ActionCikis"), -1},  {QStringLiteral("ActionSicil"), 0},
                {QStringLiteral("ActionPuantaj"), 0}, {QStringLiteral("ActionRapor"), 0},
                {QStringLiteral("ActionYedek"), 0},   {QStringLiteral("ActionSQL"), 0}};
    }
    static QStringList visible(const QList<TYetkiEylem> &actions)
    {
        QStringList names;
        for (const TYetkiEylem &a : actions) {
            // Menu rights set Visible and Enabled together, so every action is checked for that as
            // it is collected.
            EXPECT_EQ(a.Visible, a.Enabled) << a.Name.toStdString();
            if (a.Visible)
                names << a.Name;
        }
        return names;
    }
};

TEST_P(Rights, MenuRightsLayers)
{
    // The everybody lines name an action the window lacks and an empty name, and both must be
    // ignored. The user line is in lower case to show that names match regardless of case.
    const QString everybody = QStringLiteral("ActionSicil~1\r\nActionRapor~1\r\nActionYedek~-1\r\nActionYok~1\r\n~1\r\n");
    const QString role = QStringLiteral("ActionRapor~-1\r\nActionPuantaj~1\r\nActionSicil~0\r\n");
    const QString userLines = QStringLiteral("actionrapor~1\r\n");
    struct Case
    {
        const char *name;
        bool withEverybody;
        bool withRole;
        quint8 userType;
        QStringList visible;
    };
    const QString cikis = QStringLiteral("ActionCikis"), sicil = QStringLiteral("ActionSicil"),
                  puantaj = QStringLiteral("ActionPuantaj"), rapor = QStringLiteral("ActionRapor"),
                  yedek = QStringLiteral("ActionYedek"), sql = QStringLiteral("ActionSQL");
    // Layers apply everybody, then role, then user: 1 shows, -1 hides, and 0 keeps what the layer
    // below gave. ActionSicil stays shown by everybody's 1 despite the role's 0, and ActionRapor,
    // hidden by the role, is shown again by the user. A manager sees everything except what
    // everybody hides with -1.
    const Case cases[] = {
        {"no lines: only the actions tagged -1", false, false, 1, {cikis}},
        {"a manager sees everything", false, false, 0, {cikis, sicil, puantaj, rapor, yedek, sql}},
        {"user beats role beats everybody", true, true, 1, {cikis, sicil, puantaj, rapor}},
        {"everybody hides from managers too", true, false, 0, {cikis, sicil, puantaj, rapor, sql}},
        {"everybody layer alone", true, false, 1, {cikis, sicil, rapor}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Users are wiped in each round, so layers from an earlier case do not count.
        dm->RunSQL(QStringLiteral("delete from TBL_PERSONEL"));
        if (c.withEverybody)
            addUser(ykHerkes, QStringLiteral("HERKES"), everybody);
        const int rol = c.withRole ? addUser(ykRol, QStringLiteral("ROL"), role) : 0;
        const int user = addUser(ykKullanici, QStringLiteral("ALI"), c.withRole ? userLines : QString(), rol);
        logIn(user, c.userType, rol);
        QList<TYetkiEylem> actions = mainWindowActions();
        dm->MenuYetkiYukle(actions);
        EXPECT_EQ(visible(actions), c.visible);
    }
}

TEST_P(Rights, ScreenRightsLayers)
{
    const int rol = addUser(ykRol, QStringLiteral("ROL"));
    const int user = addUser(ykKullanici, QStringLiteral("ALI"), QString(), rol);
    const int other = addUser(ykKullanici, QStringLiteral("VELI"));
    // A zero personel is stored as NULL, because everybody rows belong to no person.
    auto addRight = [&](int tip, int personel, const char *form, const char *action, const QVariant &state) {
        dm->KayitEkle(*dm->Yetki,
                      {QStringLiteral("TIP"), QStringLiteral("PERSONEL_REF"), QStringLiteral("FORM_ADI"),
                       QStringLiteral("YETKI_ADI"), QStringLiteral("YETKI_DURUM_INT")},
                      {tip, personel ? QVariant(personel) : QVariant(), QString::fromLatin1(form),
                       QString::fromLatin1(action), state});
    };
    addRight(ykHerkes, 0, "TFormSicilG", "ActionSil", -1);
    addRight(ykHerkes, 0, "TFormSicilG", "ActionYeni", -1);
    addRight(ykHerkes, 0, "TFormSicilG", "ActionBul", 0);
    addRight(ykHerkes, 0, "TFormSicilG", "ActionGizli", 1);
    addRight(ykHerkes, 0, "TFormIsyeriG", "ActionDuzelt", -1); // another screen
    addRight(ykRol, rol, "TFormSicilG", "ActionYeni", 1);
    addRight(ykKullanici, user, "TFormSicilG", "actionsil", 1);   // letter case does not matter
    addRight(ykKullanici, user, "TFormSicilG", "ActionYazdir", 0); // leaves it as it was

    struct Case
    {
        const char *name;
        int ref;
        int rolRef;
        QStringList enabled;
    };
    // Screen rows change only Enabled: 1 enables, -1 disables, and 0 keeps the starting state.
    // ActionSil, disabled by everybody, is enabled by the user row; ActionYeni is enabled by the
    // role row; ActionGizli starts disabled and everybody's 1 enables it. ActionYazdir starts
    // disabled and the user's 0 leaves it so, while ActionDuzelt's -1 belongs to another screen.
    const Case cases[] = {
        {"user and role rows", user, rol,
         {QStringLiteral("ActionSil"), QStringLiteral("ActionYeni"), QStringLiteral("ActionBul"),
          QStringLiteral("ActionDuzelt"), QStringLiteral("ActionGizli")}},
        {"everybody rows only", other, 0,
         {QStringLiteral("ActionBul"), QStringLiteral("ActionDuzelt"), QStringLiteral("ActionGizli")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logIn(c.ref, TCurrentUser::NormalKullanici, c.rolRef);
        QList<TYetkiEylem> actions = {{QStringLiteral("ActionSil")},    {QStringLiteral("ActionYeni")},
                                      {QStringLiteral("ActionBul")},    {QStringLiteral("ActionDuzelt")},
                                      {QStringLiteral("ActionGizli"), 0, false, false},
                                      {QStringLiteral("ActionYazdir"), 0, true, false}};
        dm->FormYetkiYukle(QStringLiteral("TFormSicilG"), actions);
        QStringList enabled;
        for (const TYetkiEylem &a : actions)
            if (a.Enabled)
                enabled << a.Name;
        EXPECT_EQ(enabled, c.enabled);
        // Screen rights never change visibility.
        EXPECT_FALSE(actions[4].Visible);
        EXPECT_TRUE(actions[0].Visible);
    }
}

// Yetkili applies the positional rule to the global user: 1004 reads position 4 of "0001" and 1003
// reads position 3. A manager passes 1003 until the second argument removes the manager exemption.
TEST_P(Rights, YetkiliUsesTheCurrentUser)
{
    logIn(1, TCurrentUser::NormalKullanici);
    CurrentUser.Yetki = {QStringLiteral("0001"), QString()};
    EXPECT_TRUE(dm->Yetkili(1004));
    EXPECT_FALSE(dm->Yetkili(1003));
    CurrentUser.UserType = TCurrentUser::Yonetici;
    EXPECT_TRUE(dm->Yetkili(1003));
    EXPECT_FALSE(dm->Yetkili(1003, true));
}

} // namespace

VEMO_DB_SUITE(SessionParams);
VEMO_DB_SUITE(SessionWithoutSchema);
VEMO_DB_SUITE(AuditLog);
VEMO_DB_SUITE(Rights);
