#include "data/sunucuhatasi.h"

#include <gtest/gtest.h>

namespace {

struct TSunucuHatasiOrnegi
{
    const char *sqlState;
    const char *serverText; // as libpq or the server gives it
    const char *turkish;    // the text before the server's own; empty: not one of these errors
};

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
        const QString got = SunucuHatasiTurkce(QString::fromLatin1(o.sqlState), server);
        const QString turkish = QString::fromUtf8(o.turkish);
        if (turkish.isEmpty()) {
            EXPECT_TRUE(got.isEmpty()) << o.serverText;
            continue;
        }
        EXPECT_EQ(got, turkish + QStringLiteral("\n\nSunucunun iletisi: ") + server.trimmed()) << o.serverText;
    }
}

} // namespace
