/*
 * Checks the two Turkish error-text builders against tables of real engine messages. Each case
 * pairs a code and the engine's text with the Turkish sentence expected in front of it. The result
 * must be that sentence, a blank line, a heading and the engine's own text. In the server-error
 * test, an empty expected sentence means the function must return an empty string, which is how it
 * reports an error it does not recognise. In the statement test, the heading is picked by the
 * length of the code.
 */
#include "data/sunucuhatasi.h"

#include <gtest/gtest.h>

namespace {

// One server error case: the SQLSTATE, the text as received, and the expected Turkish lead.
struct TSunucuHatasiOrnegi
{
    // Empty for connection failures, which arrive from libpq without an SQLSTATE, so those cases
    // are recognised by their text alone.
    const char *sqlState;
    const char *serverText; // as libpq or the server gives it
    const char *turkish;    // the text before the server's own; empty: not one of these errors
};

// Names are copied from the English text, quotes included: role "Katip "Bir"" keeps its inner
// quotes. The same 42P04 with a localised server text gets a sentence without a name, since the
// name cannot be read from it. The final two codes and the all-empty entry must yield an empty
// result.
const TSunucuHatasiOrnegi kOrnekler[] = {
    {"", "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password authentication failed for user \"katip\"",
     "Sunucu kullanıcı adını ya da şifreyi kabul etmedi: kimlik doğrulanamadı."},
    {"", "connection to server at \"10.0.0.5\", port 5432 failed: FATAL:  no pg_hba.conf entry for host \"10.0.0.9\", user \"katip\", database \"bordro\", no encryption",
     "Sunucu kullanıcı adını ya da şifreyi kabul etmedi: kimlik doğrulanamadı."},
    {"", "connection to server at \"127.0.0.1\", port 5432 failed: fe_sendauth: no password supplied",
     "Sunucu kullanıcı adını ya da şifreyi kabul etmedi: kimlik doğrulanamadı."},
    {"", "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  role \"ayşe\" does not exist",
     "Sunucuda \"ayşe\" adlı rol (kullanıcı) yok."},
    {"42704", "ERROR:  role \"Katip \"Bir\"\" does not exist\n(42704)", "Sunucuda \"Katip \"Bir\"\" adlı rol (kullanıcı) yok."},
    {"42P04", "ERROR:  database \"Bordro 2024\" already exists\n(42P04)", "Sunucuda \"Bordro 2024\" adlı veritabanı zaten var."},
    {"42P04", "HATA:  \"Bordro\" veritabanı zaten mevcut", "Sunucuda bu adda bir veritabanı zaten var."},
    {"", "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  database \"bordro\" does not exist",
     "Sunucuda \"bordro\" adlı veritabanı yok."},
    {"42501", "ERROR:  permission denied to create database\n(42501)",
     "Sunucu bu işleme izin vermedi: bağlanılan rolün bunun için yetkisi yok."},
    {"42501", "ERROR:  permission denied for schema public\n(42501)",
     "Sunucu bu işleme izin vermedi: bağlanılan rolün bunun için yetkisi yok."},
    {"", "connection to server at \"127.0.0.1\", port 1 failed: Connection refused\n\tIs the server running on that host and accepting TCP/IP connections?",
     "Veritabanı sunucusuna ulaşılamadı. Sunucu adresini ve port numarasını, sunucunun çalıştığını ve ağ bağlantısını denetleyin."},
    {"", "could not translate host name \"sunucu.yok\" to address: Name or service not known",
     "Veritabanı sunucusuna ulaşılamadı. Sunucu adresini ve port numarasını, sunucunun çalıştığını ve ağ bağlantısını denetleyin."},
    {"", "connection to server at \"10.1.1.1\", port 5432 failed: timeout expired",
     "Veritabanı sunucusuna ulaşılamadı. Sunucu adresini ve port numarasını, sunucunun çalıştığını ve ağ bağlantısını denetleyin."},
    {"42P01", "ERROR:  relation \"tbl_yok\" does not exist\n(42P01)", ""},
    {"23505", "ERROR:  duplicate key value violates unique constraint \"pk_tbl_personel\"", ""},
    {"", "", ""},
};

TEST(SunucuHatasi, TurkishTextWithTheServersOwnAsDetail)
{
    for (const TSunucuHatasiOrnegi &o : kOrnekler) {
        const QString server = QString::fromUtf8(o.serverText);
        // SQLSTATE codes are plain ASCII, so Latin-1 conversion is enough.
        const QString got = SunucuHatasiTurkce(QString::fromLatin1(o.sqlState), server);
        const QString turkish = QString::fromUtf8(o.turkish);
        // No Turkish sentence is expected, so only emptiness is checked and the format check is
        // skipped.
        if (turkish.isEmpty()) {
            EXPECT_TRUE(got.isEmpty()) << o.serverText;
            continue;
        }
        // The server text is trimmed in the result, so outer whitespace or newlines from libpq are
        // dropped. Inner newlines, as in the "Connection refused" hint, stay.
        EXPECT_EQ(got, turkish + QStringLiteral("\n\nSunucunun iletisi: ") + server.trimmed()) << o.serverText;
    }
}

// The errors of a typed statement on either engine, read in Turkish before the engine's own text.
TEST(SunucuHatasi, StatementErrorsOfBothEnginesReadInTurkish)
{
    // One statement error case: the engine's code, its text and the expected Turkish sentence.
    struct Ornek
    {
        const char *kod;
        const char *motor;
        const char *turkce;
    };
    // SQLite cases carry short numeric result codes, while PostgreSQL cases carry five-character
    // SQLSTATEs. The object name is taken from the engine text, whether quoted ("selec"), bare
    // ("s.yok") or before a parenthesis ("topla(integer)"). A localised server text or an unseen
    // SQLite message falls back to a general sentence.
    const Ornek ornekler[] = {
        {"1", "no such table: TBL_YOK", "Veritabanında \"TBL_YOK\" adlı tablo ya da görünüm yok."},
        {"42P01", "ERROR:  relation \"tbl_yok\" does not exist\nLINE 1: select * from TBL_YOK\n(42P01)",
         "Veritabanında \"tbl_yok\" adlı tablo ya da görünüm yok."},
        {"42P01", "HATA:  \"tbl_yok\" nesnesi mevcut değil", "Komutun andığı tablo ya da görünüm veritabanında yok."},
        {"1", "near \"selec\": syntax error", "SQL komutunun yazımı hatalı (\"selec\" yakınında)."},
        {"42601", "ERROR:  syntax error at or near \"selec\"\n(42601)", "SQL komutunun yazımı hatalı (\"selec\" yakınında)."},
        {"42601", "ERROR:  syntax error at end of input", "SQL komutunun yazımı hatalı."},
        {"1", "no such column: YOK", "Tabloda \"YOK\" adlı sütun yok."},
        {"42703", "ERROR:  column \"yok\" does not exist", "Tabloda \"yok\" adlı sütun yok."},
        {"42703", "ERROR:  column s.yok does not exist", "Tabloda \"s.yok\" adlı sütun yok."},
        {"1", "no such function: TOPLA", "\"TOPLA\" adlı fonksiyon veritabanında yok ya da bu değerlerle çağrılamaz."},
        {"42883", "ERROR:  function topla(integer) does not exist", "\"topla\" adlı fonksiyon veritabanında yok ya da bu değerlerle çağrılamaz."},
        {"1", "table TBL_SICIL already exists", "Veritabanında \"TBL_SICIL\" adlı nesne zaten var."},
        {"42P07", "ERROR:  relation \"tbl_sicil\" already exists", "Veritabanında \"tbl_sicil\" adlı nesne zaten var."},
        {"1", "ambiguous column name: REF", "\"REF\" sütunu birden çok tabloda var; tablo adıyla birlikte yazın."},
        {"2BP01", "ERROR:  cannot drop constraint pk_tbl_isyeri on table tbl_isyeri because other objects depend on it",
         "Başka nesneler buna bağlı olduğu için silinemez; önce onlar silinmeli."},
        {"22012", "ERROR:  division by zero", "Komutta sıfıra bölme var."},
        {"22P02", "ERROR:  invalid input syntax for type integer: \"abc\"", "Bir değer, sütunun ya da işlemin veri türüne uymuyor."},
        {"5", "database is locked", "Veritabanı başka bir işlemin kilidinde; biraz sonra yeniden deneyin."},
        {"8", "attempt to write a readonly database", "Veritabanı salt okunur açık; bu komutla değiştirilemez."},
        {"25P02", "ERROR:  current transaction is aborted, commands ignored until end of transaction block",
         "Açık işlem (transaction) önceki bir hata yüzünden durdu; ROLLBACK ile bitirilmeli."},
        {"42501", "ERROR:  permission denied for table tbl_param",
         "Sunucu bu işleme izin vermedi: bağlanılan rolün bunun için yetkisi yok."},
        {"1", "something the program has never seen", "Veritabanı bu komutu çalıştıramadı."},
    };
    for (const Ornek &o : ornekler) {
        const QString kod = QString::fromLatin1(o.kod);
        const QString motor = QString::fromUtf8(o.motor);
        // A code shorter than 5 characters is taken as SQLite's and gets the SQLite heading: "1"
        // takes the SQLite one, "42P01" the server one.
        const QString baslik = kod.size() < 5 ? QStringLiteral("SQLite'ın iletisi: ") : QStringLiteral("Sunucunun iletisi: ");
        // Unlike the server-error test, the engine text is appended here exactly as given, not
        // trimmed.
        EXPECT_EQ(VeritabaniHatasiTurkce(kod, motor), QString::fromUtf8(o.turkce) + QStringLiteral("\n\n") + baslik + motor)
            << o.motor;
    }
}

} // namespace
