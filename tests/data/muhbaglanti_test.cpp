// The data module's connection to the accounting database, on the throwaway MariaDB.
#include "testdb.h"
#include "testmuhdb.h"

#include "core/verror.h"
#include "data/paramsifre.h"

#include <QSqlQuery>
#include <functional>

using namespace vemotest;

namespace {

// Connection tests against the accounting database; each one writes the MUH_DB_ parameter values
// first and then opens, or fails to open, the connection.
class MuhConnection : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip inside the base SetUp only returns from that function, so this check stops the
        // fixture from touching a database that was never prepared.
        if (IsSkipped())
            return;
        if (!mysqlAvailable())
            GTEST_SKIP() << "MariaDB test sunucusu yok (VEMO_TEST_MYSQL boş)";
        dm->ParametreKaydiRef();
    }

    // Value list and column list are in matching order: server, database, user and stored password
    // go into the four MUH_DB_ columns of the parameter row.
    void parametreYaz(const TMuhBaglantiAyari &a, const QString &saklananSifre)
    {
        dm->KayitGuncelle2(*dm->Param, QString(), {a.Server, a.Database, a.User, saklananSifre},
                           {QStringLiteral("MUH_DB_SERVER"), QStringLiteral("MUH_DB_NAME"), QStringLiteral("MUH_DB_USER"),
                            QStringLiteral("MUH_DB_PASSWORD")});
    }
    // The usual path stores the password in the form ParamSifreSakla produces. The two-argument
    // overload lets tests store any other form, such as clear text or a foreign cipher text.
    void parametreYaz(const TMuhBaglantiAyari &a) { parametreYaz(a, ParamSifreSakla(a.Password)); }

    // Returns the message of the VemoError thrown while opening, or an empty string when opening
    // succeeds. Exceptions of other types propagate and fail the test.
    QString acmaHatasi()
    {
        try {
            dm->MuhConnection.Baglanti();
        } catch (const VemoError &e) {
            return e.message();
        }
        return QString();
    }

    // Opens the connection if needed and asks the server for its current database. An empty string
    // means the query gave no row.
    QString acikVeritabani()
    {
        QSqlQuery q(dm->MuhConnection.Baglanti());
        EXPECT_TRUE(q.exec(QStringLiteral("select database()")));
        return q.next() ? q.value(0).toString() : QString();
    }
};

TEST_P(MuhConnection, OpensWithTheParameterRowAndItsEncipheredPassword)
{
    const TMuhBaglantiAyari a = mysqlAyari();
    parametreYaz(a);
    // Writing the parameters does not open the connection; it is still closed until the first use
    // below.
    EXPECT_FALSE(dm->MuhConnection.Acik());
    EXPECT_EQ(acikVeritabani(), a.Database);
    EXPECT_TRUE(dm->MuhConnection.Acik());
}

// A password left in clear by an earlier installation still opens the connection.
TEST_P(MuhConnection, ReadsAPasswordStoredInClear)
{
    const TMuhBaglantiAyari a = mysqlAyari();
    parametreYaz(a, a.Password);
    EXPECT_EQ(acikVeritabani(), a.Database);
}

// The values are read at every opening: a correction counts from the next one, not before.
TEST_P(MuhConnection, ReadsTheParametersEachTimeItOpens)
{
    TMuhBaglantiAyari a = mysqlAyari();
    const QString dogru = a.Database;
    a.Database = dogru + QStringLiteral("_yok");
    parametreYaz(a);
    EXPECT_FALSE(acmaHatasi().isEmpty());
    a.Database = dogru;
    parametreYaz(a);
    EXPECT_EQ(acikVeritabani(), dogru);
    // While open, the connection stays on what it opened with.
    a.Database = dogru + QStringLiteral("_yok");
    parametreYaz(a);
    EXPECT_EQ(acikVeritabani(), dogru);
    // Only after an explicit close does the next opening read the wrong name, which then fails
    // with the missing-database message.
    dm->MuhConnection.Kapat();
    EXPECT_TRUE(acmaHatasi().contains(QStringLiteral("sunucuda bulunamadı")));
}

struct AcmaHatasiDurumu
{
    const char *ad;
    std::function<void(TMuhBaglantiAyari &)> degistir;
    const char *beklenen; // part of the message
};

TEST_P(MuhConnection, SaysWhatIsMissing)
{
    // Each case spoils one setting of a working configuration and expects part of the message. The
    // port is written after a colon in the server field, and a database name of a single space
    // counts as undefined.
    const AcmaHatasiDurumu durumlar[] = {
        {"sunucu boş", [](TMuhBaglantiAyari &a) { a.Server.clear(); }, "Muhasebe veritabanı sunucusu tanımlı değil."},
        {"veritabanı adı boş", [](TMuhBaglantiAyari &a) { a.Database = QStringLiteral(" "); },
         "Muhasebe veritabanı adı tanımlı değil."},
        {"sunucu dinlemiyor", [](TMuhBaglantiAyari &a) { a.Server = QStringLiteral("127.0.0.1:1"); },
         "Muhasebe veritabanı sunucusuna (127.0.0.1:1) bağlanılamadı."},
        {"veritabanı yok", [](TMuhBaglantiAyari &a) { a.Database += QStringLiteral("_yok"); },
         "sunucuda bulunamadı. Parametrelerdeki veritabanı adını kontrol edin."},
        {"şifre yanlış", [](TMuhBaglantiAyari &a) { a.Password = QStringLiteral("yanlis"); },
         "Muhasebe veritabanına giriş reddedildi"},
    };
    for (const AcmaHatasiDurumu &d : durumlar) {
        SCOPED_TRACE(d.ad);
        TMuhBaglantiAyari a = mysqlAyari();
        d.degistir(a);
        parametreYaz(a);
        const QString hata = acmaHatasi();
        EXPECT_TRUE(hata.contains(QString::fromUtf8(d.beklenen))) << hata.toStdString();
        // Every failed attempt must leave the connection closed, so the next case starts from a
        // clean state.
        EXPECT_FALSE(dm->MuhConnection.Acik());
    }
}

// A password enciphered under another installation's pass phrase is not sent as garbage.
TEST_P(MuhConnection, AForeignCipherTextIsNamed)
{
    // The stored value carries the ENC: prefix, so it is handled as cipher text and must be
    // refused with its own message.
    parametreYaz(mysqlAyari(), QStringLiteral("ENC:bm90LWEtY2lwaGVyLXRleHQ="));
    EXPECT_TRUE(acmaHatasi().contains(QStringLiteral("şifresi bu kurulumun anahtarıyla çözülemedi")));
}

} // namespace

VEMO_DB_SUITE(MuhConnection);
