// The seven providers against a local HTTP server: the requests they write, the answers they read,
// their error tables, and a provider that does not answer.
#include "yerelhttpsunucu.h"

#include "core/verror.h"
#include "messaging/ansikod.h"
#include "messaging/smsgateway.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString crlf = QStringLiteral("\r\n");

// Runs f and returns the message of the VemoError it throws; any other exception type propagates
// and fails the test. If nothing is thrown it returns the marker "<hata yok>" rather than an empty
// string, so a test expecting a real message fails with a readable difference instead of passing
// on a blank.
QString hataMetni(const std::function<void()> &f)
{
    try {
        f();
    } catch (const VemoError &e) {
        return e.message();
    }
    return QStringLiteral("<hata yok>");
}

class SmsGateway : public ::testing::Test
{
protected:
    // Points each provider code 1 to 7 at its own path on the local server, so code 3 talks to
    // Adres() + "/op3". Every check on Yol can then tell which provider made the request.
    SmsGateway()
    {
        for (int kod = 1; kod <= 7; ++kod)
            ayarlar.Sunucu[kod] = sunucu.Adres() + QStringLiteral("/op%1").arg(kod);
        ayarlar.SpecialApiUser = QStringLiteral("bayiapi");
        ayarlar.SpecialApiPass = QStringLiteral("apisifre");
        ayarlar.BayiEki = QStringLiteral("-AB1234");
        ayarlar.Firma = QStringLiteral("VEMO");
        // Five seconds is long enough for the local server. The transport test lowers it to 1
        // before building its gateways, to keep the timeout case short.
        ayarlar.ZamanAsimiSn = 5;
    }

    // Builds a fresh gateway from the current ayarlar on each call, so settings changed earlier in
    // a test apply to gateways made after the change. The logging test passes true together with a
    // log folder; every other test passes false.
    std::unique_ptr<TSMSGateway> gateway(int kod) { return CreateSMSGateway(kod, false, ayarlar); }

    // Plays the answers in order, one per request.
    void cevaplar(QList<QByteArray> sirali)
    {
        // The lambda keeps its own copy of the list and its own counter, and is mutable so the
        // counter advances. Once the list runs out, value() gives an empty QByteArray, so an extra
        // request gets an empty answer rather than failing. Setting a new responder does not clear
        // Istekler.
        sunucu.Cevap = [sirali, i = 0](const TYerelHttpSunucu::Istek &) mutable {
            // An engaged optional means the server answers. The transport test returns an empty
            // optional so that the server never replies.
            return std::optional<QByteArray>(sirali.value(i++));
        };
    }

    // Two messages, a quote and Turkish letters in the first, to two ways of writing a number.
    static void ikiMesaj(TSMSGateway &g, const QDateTime &zaman = {})
    {
        // The first number is in local form with spaces and the second in international form with
        // a plus sign and parentheses. The expected bodies show that both reduce to the same
        // digits for each provider: 00905321234567 for codes 1 and 5, 905321234567 for code 2, and
        // 5321234567 for codes 3, 4, 6 and 7. The text folds to "Guzel Sehir e (hos) geldiniz".
        g.AddSmsToList(7, QStringLiteral("0532 123 45 67"), QStringLiteral("Güzel Şehir'e [hoş] geldiniz"),
                       QStringLiteral("Ayşe"), zaman);
        g.AddSmsToList(8, QStringLiteral("+90 (505) 765 43 21"), QStringLiteral("İkinci"), QStringLiteral("Can"), zaman);
    }

    // Records every request it receives in Istekler, in arrival order, and answers through Cevap.
    TYerelHttpSunucu sunucu;
    TSmsAyarlari ayarlar;
};

TEST_F(SmsGateway, ArtinetLoginAndBatchAsTheProviderReadsThem)
{
    // The login answer is read line by line: "OK" accepts, the second line becomes PassGuid, the
    // third line is skipped, and the fourth gives Credits of 1500. The batch answer is kept whole
    // as the delivery id, without its line end.
    cevaplar({"OK\r\nGUID-42\r\nx\r\n1500\r\n", "ID:998877\r\n"});
    auto g = gateway(1);
    ASSERT_TRUE(g->Login(QStringLiteral("demo"), QStringLiteral("gizli"), QStringLiteral("VEMO")));
    EXPECT_EQ(g->PassGuid, QStringLiteral("GUID-42"));
    EXPECT_EQ(g->Credits, 1500);
    ikiMesaj(*g);
    ASSERT_TRUE(g->TopluGonder());
    EXPECT_EQ(g->LastDeliveryID, QStringLiteral("ID:998877"));
    // A successful batch leaves ErrorCode at -1.
    EXPECT_EQ(g->ErrorCode, -1);

    ASSERT_EQ(sunucu.Istekler.size(), 2);
    EXPECT_EQ(sunucu.Istekler[0].Yontem, "POST");
    EXPECT_EQ(sunucu.Istekler[0].Yol, "/op1/developer/bulksmsv2/authLogin.php");
    // The login body uses bare LF line ends and starts with a newline, while the batch body below
    // uses CRLF throughout.
    EXPECT_EQ(sunucu.Istekler[0].Govde,
              "\n<MainRoot>\n<UserName>demo</UserName>\n<PassWord>gizli</PassWord>\n</MainRoot>\n");
    EXPECT_EQ(sunucu.Istekler[1].Yol, "/op1/developer/bulksmsv2/sendprivatesms.php");
    // With no send time given, SDate and EDate are sent as empty elements.
    const QString blok1 = QStringLiteral("    <Message>\r\n      <Msgbody>Guzel Sehir e (hos) geldiniz</Msgbody>\r\n"
                                         "      <Number>00905321234567</Number>\r\n      <SDate></SDate>\r\n"
                                         "      <EDate></EDate>\r\n    </Message>");
    const QString blok2 = QStringLiteral("    <Message>\r\n      <Msgbody>Ikinci</Msgbody>\r\n"
                                         "      <Number>00905057654321</Number>\r\n      <SDate></SDate>\r\n"
                                         "      <EDate></EDate>\r\n    </Message>");
    // The body is decoded as Latin-1 because it is sent in a single-byte code page; after folding,
    // the text here is plain ASCII. The blocks follow each other and <Messages> with no separator.
    EXPECT_EQ(QString::fromLatin1(sunucu.Istekler[1].Govde),
              QStringLiteral("<MainmsgBody>\r\n  <UserName>demo</UserName>\r\n  <PassWord>GUID-42</PassWord>\r\n"
                             "  <IsFlash>0</IsFlash>\r\n  <Version>xVer.2.0</Version>\r\n"
                             "  <Originator>VEMO</Originator>\r\n  <Messages>") +
                  blok1 + blok2 + QStringLiteral("  </Messages>\r\n</MainmsgBody>"));
}

TEST_F(SmsGateway, MobildevLoginAndBatch)
{
    // The login answer's first line gives the credits (2750) and its second line gives the
    // originator.
    cevaplar({"2750\nFIRMA\n", "ID:55\n"});
    auto g = gateway(2);
    g->Login(QStringLiteral("demo"), QStringLiteral("gizli"), QString());
    // BayiEki is appended to the user name, and the extended name is the one sent in both bodies.
    EXPECT_EQ(g->User, QStringLiteral("demo-AB1234"));
    EXPECT_EQ(g->Credits, 2750);
    EXPECT_EQ(g->Originator, QStringLiteral("FIRMA"));
    EXPECT_EQ(g->Originators, QStringList{QStringLiteral("FIRMA")});
    ikiMesaj(*g);
    g->TopluGonder();
    EXPECT_EQ(g->LastDeliveryID, QStringLiteral("ID:55"));

    ASSERT_EQ(sunucu.Istekler.size(), 2);
    EXPECT_EQ(sunucu.Istekler[0].Yol, "/op2/com.mobilus");
    // Login and batch go to the same path and are told apart by Action: 4 for the login, 1 for the
    // batch.
    EXPECT_EQ(sunucu.Istekler[0].Govde, "<MainReportRoot>\r\n<UserName>demo-AB1234</UserName>\r\n"
                                        "<PassWord>gizli</PassWord>\r\n<Action>4</Action>\r\n</MainReportRoot>");
    EXPECT_EQ(sunucu.Istekler[1].Yol, "/op2/com.mobilus");
    // The Originator element stays empty even though login read FIRMA into g->Originator, because
    // Login was given an empty originator.
    EXPECT_EQ(sunucu.Istekler[1].Govde,
              "<MainmsgBody>\r\n<UserName>demo-AB1234</UserName>\r\n<PassWord>gizli</PassWord>\r\n<Action>1</Action>\r\n"
              "<Messages><Message>\r\n<Mesgbody>Guzel Sehir e (hos) geldiniz</Mesgbody>\r\n<Number>905321234567</Number>\r\n"
              "</Message><Message>\r\n<Mesgbody>Ikinci</Mesgbody>\r\n<Number>905057654321</Number>\r\n</Message></Messages>\r\n"
              "<Originator></Originator>\r\n<SDate></SDate>\r\n</MainmsgBody>");

    // A user name that already carries the dealer suffix is not extended again.
    auto g2 = gateway(2);
    // The responder belongs to the server, so it can be set after the gateway is built.
    cevaplar({"1\nX\n"});
    // "demo-AB1234" already ends with the suffix, so User stays as it is.
    g2->Login(QStringLiteral("demo-AB1234"), QStringLiteral("gizli"), QString());
    EXPECT_EQ(g2->User, QStringLiteral("demo-AB1234"));
}

TEST_F(SmsGateway, MobilSmsFamilyLoginBalanceAndTimedBatch)
{
    for (int kod : {3, 4}) {
        SCOPED_TRACE(kod);
        sunucu.Istekler.clear();
        // Credits is the sum of the two counts, 1200 + 300 = 1500. The balance and debt are read
        // as decimal amounts.
        cevaplar({"<result><userBalance><normalSms>1200</normalSms><orginatorSms>300</orginatorSms>"
                  "<balance>45.75</balance><debt>12.5</debt></userBalance></result>",
                  "01:ABC\r\n123"});
        auto g = gateway(kod);
        g->Login(QStringLiteral("demo"), QStringLiteral("gizli"), QStringLiteral("VEMO"));
        EXPECT_EQ(g->Credits1, 1200);
        EXPECT_EQ(g->Credits2, 300);
        EXPECT_EQ(g->Credits, 1500);
        EXPECT_DOUBLE_EQ(g->CreditsAlacakTL, 45.75);
        EXPECT_DOUBLE_EQ(g->CreditsBorcTL, 12.5);
        ikiMesaj(*g, QDateTime(QDate(2026, 12, 31), QTime(9, 5, 7)));
        g->TopluGonder();
        EXPECT_EQ(g->LastDeliveryID, QStringLiteral("ABC123"));

        ASSERT_EQ(sunucu.Istekler.size(), 2);
        // Only the login query carries the special API user and password from ayarlar; the batch
        // query has just obj1=takeOrder.
        const QByteArray yol = "/op" + QByteArray::number(kod) + "?function=api";
        EXPECT_EQ(sunucu.Istekler[0].Yol,
                  yol + "&special_username=bayiapi&special_password=apisifre&obj1=getUserBalance");
        EXPECT_EQ(sunucu.Istekler[0].Govde,
                  "<userInfo>\r\n  <userName>demo</userName>\r\n  <userPassword>gizli</userPassword>\r\n</userInfo>");
        EXPECT_EQ(sunucu.Istekler[1].Yol, yol + "&obj1=takeOrder");
        // stopdate is startdate plus one day, so 31/12/2026 09:05:07 becomes 01/01/2027 09:05:07
        // and crosses into the next year.
        EXPECT_EQ(sunucu.Istekler[1].Govde,
                  "<mainbody>\r\n  <header>\r\n    <company>VEMO</company>\r\n    <usercode>demo</usercode>\r\n"
                  "    <password>gizli</password>\r\n    <startdate>31/12/2026 09:05:07</startdate>\r\n"
                  "    <stopdate>01/01/2027 09:05:07</stopdate>\r\n    <type>n:n</type>\r\n"
                  "    <msgheader>VEMO</msgheader>\r\n    <priority>0</priority>\r\n  </header>\r\n  <bodysms>\r\n"
                  "    <mp>\r\n      <msg><![CDATA[Guzel Sehir e (hos) geldiniz]]></msg>\r\n      <no>5321234567</no>\r\n"
                  "    </mp>\r\n    <mp>\r\n      <msg><![CDATA[Ikinci]]></msg>\r\n      <no>5057654321</no>\r\n"
                  "    </mp>\r\n  </bodysms>\r\n</mainbody>");
    }
}

TEST_F(SmsGateway, MobilSmsBatchWithoutTimeAndOtherLoginAnswers)
{
    // A login answer of " 1:OK-7", leading space included, is not an error, and the text after the
    // colon is stored as LastDeliveryID.
    cevaplar({" 1:OK-7", "01:X"});
    auto g = gateway(3);
    g->Login(QStringLiteral("demo"), QStringLiteral("gizli"), QString());
    EXPECT_EQ(g->LastDeliveryID, QStringLiteral("OK-7"));
    g->AddSmsToList(1, QStringLiteral("5321234567"), QStringLiteral("a"), QString(), QDateTime());
    g->TopluGonder();
    // A null send time leaves startdate and stopdate empty instead of writing an invalid date.
    EXPECT_TRUE(sunucu.Istekler[1].Govde.contains("    <startdate></startdate>\r\n    <stopdate></stopdate>\r\n"));
}

TEST_F(SmsGateway, AvrupaSmsLogsInWithoutARequestAndSendsOneDocument)
{
    cevaplar({"<result><error>0</error><messageid>MID-1</messageid></result>"});
    auto g = gateway(5);
    g->Login(QStringLiteral("demo"), QStringLiteral("gizli"), QStringLiteral("VEMO"));
    // For code 5, Login sends nothing and leaves Credits at -1; the only request is the batch.
    EXPECT_EQ(g->Credits, -1);
    EXPECT_TRUE(sunucu.Istekler.isEmpty());
    ikiMesaj(*g, QDateTime(QDate(2026, 12, 31), QTime(9, 5)));
    g->TopluGonder();
    EXPECT_EQ(g->LastDeliveryID, QStringLiteral("MID-1"));
    ASSERT_EQ(sunucu.Istekler.size(), 1);
    EXPECT_EQ(sunucu.Istekler[0].Yol, "/op5/API.aspx?process=multisms");
    // Both messages go in one document. Each carries its own start time in yyyyMMddHHmm form, so
    // 31 Dec 2026 09:05 becomes 202612310905.
    EXPECT_EQ(sunucu.Istekler[0].Govde,
              "<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>\r\n<body>\r\n  <username>demo</username>\r\n"
              "  <password>gizli</password>\r\n  <originating>VEMO</originating>\r\n  <clientid></clientid>\r\n"
              "  <unicode>0</unicode>\r\n  <longmsg>1</longmsg>\r\n  <cleanup>1</cleanup>\r\n"
              "  <description></description>\r\n  <useblacklist>1</useblacklist>\r\n  <messages>\r\n"
              "    <message>\r\n      <text><![CDATA[Guzel Sehir e (hos) geldiniz]]></text>\r\n"
              "      <number>00905321234567</number>\r\n      <start>202612310905</start>\r\n    </message >\r\n"
              "    <message>\r\n      <text><![CDATA[Ikinci]]></text>\r\n      <number>00905057654321</number>\r\n"
              "      <start>202612310905</start>\r\n    </message >\r\n  </messages>\r\n</body>");
}

TEST_F(SmsGateway, DershaneFamilyCreditsQueryAndBatch)
{
    for (int kod : {6, 7}) {
        SCOPED_TRACE(kod);
        sunucu.Istekler.clear();
        // The two counts add up to Credits, 1500 + 300 = 1800. From the send answer "OK 1
        // 0123456789ID-77", only ID-77 is kept as the delivery id.
        cevaplar({"Normal SMS: 1500 - Orijinatorlu SMS: 300\r\n", "OK 1 0123456789ID-77\r\n"});
        auto g = gateway(kod);
        // The space and & in the user name and the # in the password check both encodings:
        // percent-encoding in the query and XML escaping in the body.
        g->Login(QStringLiteral("bayi 1&x"), QStringLiteral("s#f"), QStringLiteral("VEMO"));
        EXPECT_EQ(g->Credits1, 1500);
        EXPECT_EQ(g->Credits2, 300);
        EXPECT_EQ(g->Credits, 1800);
        ikiMesaj(*g, QDateTime(QDate(2026, 12, 31), QTime(9, 5)));
        g->TopluGonder();
        EXPECT_EQ(g->LastDeliveryID, QStringLiteral("ID-77"));

        ASSERT_EQ(sunucu.Istekler.size(), 2);
        const QByteArray yol = "/op" + QByteArray::number(kod) + "/services/api.php";
        // The credentials cannot add to or cut the query.
        EXPECT_EQ(sunucu.Istekler[0].Yol, yol + "?islem=smskalan&bayikodu=bayi%201%26x&sifre=s%23f");
        // The credit query is a request with only a query string and an empty body.
        EXPECT_TRUE(sunucu.Istekler[0].Govde.isEmpty());
        EXPECT_EQ(sunucu.Istekler[1].Yol, yol + "?islem=sms");
        // The & becomes &amp; in the body, while # needs no escape and is sent as is.
        // GONDERIM_TARIH uses the yyyy-MM-dd HH:mm form.
        EXPECT_EQ(sunucu.Istekler[1].Govde,
                  "<BILGI>\r\n  <KULLANICI_ADI>bayi 1&amp;x</KULLANICI_ADI>\r\n  <SIFRE>s#f</SIFRE>\r\n"
                  "  <GONDERIM_TARIH>2026-12-31 09:05</GONDERIM_TARIH>\r\n  <BASLIK>VEMO</BASLIK>\r\n</BILGI>\r\n"
                  "<ISLEM>\r\n  <YOLLA>\r\n    <MESAJ><![CDATA[Guzel Sehir e (hos) geldiniz]]></MESAJ>\r\n"
                  "    <NO>5321234567</NO>\r\n  </YOLLA>\r\n  <YOLLA>\r\n    <MESAJ><![CDATA[Ikinci]]></MESAJ>\r\n"
                  "    <NO>5057654321</NO>\r\n  </YOLLA>\r\n</ISLEM>\r\n");
    }
}

// Every row of the error tables, and the answers a provider should not give but may.
TEST_F(SmsGateway, ProviderErrorsReachTheCallerInTurkish)
{
    // One case: the provider code, which request the answer goes to, the raw answer, and the exact
    // message the caller should see.
    struct Durum
    {
        int kod;
        bool giris; // the answer is to the login (else to the batch)
        QByteArray cevap;
        QString beklenen;
    };
    // Table codes for provider 1 map to fixed texts. An unknown or empty login answer gives a
    // prefixed message that carries the raw answer. A missing or non-numeric credit line gives the
    // credit message with the raw field. For provider 3, the raw answer is returned with its line
    // ends turned into CRLF and a CRLF added at the end, unless it already ends in one. For
    // provider 5, the answer gives "(number) description", and a malformed answer gives (81) with
    // no text.
    const QList<Durum> durumlar = {
        {1, true, "0\r\n", QStringLiteral("Hatalı Kullanıcı Adı veya Şifre")},
        {1, true, "5\r\n", QStringLiteral("Kullanıcı Hesabı Kapatılmış")},
        {1, true, "90\r\n", QStringLiteral("XML Hatası")},
        {1, true, "77\r\n", QStringLiteral("Artı Net girişi kabul etmedi: 77")},
        {1, true, "", QStringLiteral("Artı Net girişi kabul etmedi: ")},
        {1, true, "OK\r\nGUID\r\n", QStringLiteral("Artı Net kontör bilgisi okunamadı: ")},
        {1, true, "OK\r\nGUID\r\nx\r\nbol\r\n", QStringLiteral("Artı Net kontör bilgisi okunamadı: bol")},
        {1, false, "WP:00", QStringLiteral("Hatalı Kullanıcı Adı")},
        {1, false, "WP:01", QStringLiteral("Hatalı Şifre (GUID)")},
        {1, false, "WP:05", QStringLiteral("Hatalı Originator")},
        {1, false, "WP:14", QStringLiteral("Mesaj metni girilmemiş")},
        {1, false, "WP:15", QStringLiteral("GSM numarası girilmemiş")},
        {1, false, "WP:90", QStringLiteral("XML Hatası")},
        {1, false, "CP:00\r\nek", QStringLiteral("Kontör Hatası")},
        {1, false, "<html>", QStringLiteral("Artı Net gönderimi kabul etmedi: <html>")},
        {2, true, "", QStringLiteral("Bilinmeyen hata.")},
        {2, true, "abc", QStringLiteral("Bilinmeyen hata.")},
        {2, false, "kırık", QStringLiteral("Bilinmeyen hata.")},
        {2, false, "17", QStringLiteral("Bilinmeyen hata.")},
        {3, true, "<error>yetki yok</error>\r\n", QStringLiteral("<error>yetki yok</error>\r\n")},
        {3, true, "2:HATA", QStringLiteral("2:HATA\r\n")},
        {3, false, "00:hata\nikinci", QStringLiteral("00:hata\r\nikinci\r\n")},
        {4, false, "", QStringLiteral("SMS sağlayıcısı boş cevap döndürdü.")},
        {5, false, "<error>12</error><decsription>Kredi yetersiz</decsription>", QStringLiteral("(12) Kredi yetersiz")},
        {5, false, "<result>bozuk", QStringLiteral("(81) ")},
        {5, false, "<error>x</error>", QStringLiteral("(81) ")},
        {6, true, "ERR: Hatali bayi kodu", QStringLiteral("ERR: Hatali bayi kodu\r\n")},
        {6, true, "err 12", QStringLiteral("err 12\r\n")},
        {7, false, "OK 0 hata", QStringLiteral("OK 0 hata\r\n")},
        {7, false, "NO", QStringLiteral("NO\r\n")},
    };
    // For provider 2, each numeric answer from 1 to 16 must give the same message at login and at
    // batch, and none of them may fall through to the unknown-error text. That shows both requests
    // share one complete table.
    for (int no = 1; no <= 16; ++no) {
        const auto gercek = hataMetni([&] {
            cevaplar({QByteArray::number(no)});
            gateway(2)->Login(QStringLiteral("u"), QStringLiteral("p"), QString());
        });
        const auto gonderim = hataMetni([&] {
            cevaplar({QByteArray::number(no)});
            auto g = gateway(2);
            g->AddSmsToList(1, QStringLiteral("5321234567"), QStringLiteral("a"), QString(), {});
            g->TopluGonder();
        });
        EXPECT_EQ(gercek, gonderim) << no;
        EXPECT_NE(gercek, QStringLiteral("Bilinmeyen hata.")) << no;
    }
    // The answer "1" alone, with no newline, is matched.
    EXPECT_EQ(hataMetni([&] {
                  cevaplar({"1"});
                  gateway(2)->Login(QStringLiteral("u"), QStringLiteral("p"), QString());
              }),
              QStringLiteral("Hatalı kullanıcı adı – şifre – bayi kodu"));
    // A trailing newline does not stop "16" from matching its row.
    EXPECT_EQ(hataMetni([&] {
                  cevaplar({"16\n"});
                  gateway(2)->Login(QStringLiteral("u"), QStringLiteral("p"), QString());
              }),
              QStringLiteral("Kullanıcı başarıyla eklendi"));
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.cevap.toStdString());
        // The answer is queued twice so a second request cannot get an empty answer by accident.
        cevaplar({d.cevap, d.cevap});
        auto g = gateway(d.kod);
        const QString metin = hataMetni([&] {
            if (d.giris) {
                g->Login(QStringLiteral("u"), QStringLiteral("p"), QString());
            } else {
                // User and Password are set directly, so the batch runs without a login request in
                // front of it and the answer reaches the batch parser.
                g->User = QStringLiteral("u");
                g->Password = QStringLiteral("p");
                g->AddSmsToList(1, QStringLiteral("5321234567"), QStringLiteral("a"), QString(), {});
                g->TopluGonder();
            }
        });
        EXPECT_EQ(metin, d.beklenen);
        // Codes 1 and 2 record a provider refusal as ErrorCode 1. Rows for the credit-reading
        // message are left out of this check.
        if (d.kod <= 2 && !d.beklenen.contains(QStringLiteral("kontör"))) {
            EXPECT_EQ(g->ErrorCode, 1);
        }
    }
}

TEST_F(SmsGateway, RefusalsBeforeAnyRequest)
{
    const QString eksik = QStringLiteral("Bağlantı parametreleri eksik. Lütfen bilgilerinizi kontrol ediniz!");
    const QString bos = QStringLiteral("Listeye en az 1 tane mesaj eklenmiş olmalıdır.");
    for (int kod : {1, 2}) {
        auto g = gateway(kod);
        // An empty user name or password stops codes 1 and 2 before any request. They set
        // ErrorCode 2 and ErrorStr to the same text that is thrown.
        EXPECT_EQ(hataMetni([&] { g->Login(QString(), QStringLiteral("p"), QString()); }), eksik);
        EXPECT_EQ(hataMetni([&] { g->Login(QStringLiteral("u"), QString(), QString()); }), eksik);
        EXPECT_EQ(g->ErrorCode, 2);
        EXPECT_EQ(g->ErrorStr, eksik);
    }
    for (int kod : {3, 4, 5, 6, 7}) {
        auto g = gateway(kod);
        g->User = QStringLiteral("u");
        g->Password = QStringLiteral("p");
        // Codes 3 to 7 refuse an empty message list.
        EXPECT_EQ(hataMetni([&] { g->TopluGonder(); }), bos) << kod;
    }
    auto d = gateway(6);
    d->AddSmsToList(1, QStringLiteral("5321234567"), QStringLiteral("a"), QString(), {});
    // Code 6 checks for an empty user name and password at send time, after the list check passes.
    EXPECT_EQ(hataMetni([&] { d->TopluGonder(); }),
              QStringLiteral("Kullanıcı adı veya şifreniz boş. Lütfen kullanıcı bilgilerinizi tam olarak giriniz!"));
    // None of the refusals above sent anything to the server.
    EXPECT_TRUE(sunucu.Istekler.isEmpty());

    for (int kod : {0, 8, -1})
        EXPECT_EQ(hataMetni([&] { CreateSMSGateway(kod, false, ayarlar); }), QStringLiteral("Geçersiz gateway tipi!"));

    TSmsAyarlari ayarsiz;
    // Default settings have no server address, so the gateway refuses with this message at the
    // first request, not when it is created.
    EXPECT_TRUE(hataMetni([&] { CreateSMSGateway(3, false, ayarsiz)->Login(QStringLiteral("u"), QStringLiteral("p"), {}); })
                    .startsWith(QStringLiteral("SMS sağlayıcısının adresi ayarlanmamış.")));
}

TEST_F(SmsGateway, TransportFailuresAreTurkishMessages)
{
    ayarlar.ZamanAsimiSn = 1;
    sunucu.Cevap = [](const TYerelHttpSunucu::Istek &) { return std::optional<QByteArray>(); };
    // The message reports the configured timeout in seconds, here 1.
    EXPECT_EQ(hataMetni([&] { gateway(3)->Login(QStringLiteral("u"), QStringLiteral("p"), {}); }),
              QStringLiteral("SMS sağlayıcısı 1 saniye içinde cevap vermedi."));
    // Inside the Artinet login too, rather than an empty error.
    EXPECT_EQ(hataMetni([&] { gateway(1)->Login(QStringLiteral("u"), QStringLiteral("p"), {}); }),
              QStringLiteral("SMS sağlayıcısı 1 saniye içinde cevap vermedi."));

    cevaplar({"sunucu hatası"});
    // A 500 status is reported as a refusal even though the body has text.
    sunucu.Durum = 500;
    EXPECT_EQ(hataMetni([&] { gateway(6)->Login(QStringLiteral("u"), QStringLiteral("p"), {}); }),
              QStringLiteral("SMS sağlayıcısı isteği reddetti: HTTP 500 Hata"));

    // Nothing listens on port 1 of the loopback address, so the connection fails.
    ayarlar.Sunucu[6] = QStringLiteral("http://127.0.0.1:1");
    EXPECT_TRUE(hataMetni([&] { gateway(6)->Login(QStringLiteral("u"), QStringLiteral("p"), {}); })
                    .startsWith(QStringLiteral("SMS sağlayıcısına bağlanılamadı: ")));
    // A file: URL is rejected as an invalid address, before any connection is tried.
    ayarlar.Sunucu[6] = QStringLiteral("file:///etc/passwd");
    EXPECT_TRUE(hataMetni([&] { gateway(6)->Login(QStringLiteral("u"), QStringLiteral("p"), {}); })
                    .startsWith(QStringLiteral("SMS sağlayıcısının adresi geçersiz: ")));
}

TEST_F(SmsGateway, ValuesCannotBreakOutOfTheirElements)
{
    cevaplar({"1 ok", "01:X"});
    auto g = gateway(3);
    // The user name and originator go into element text, so < and > become &lt; and &gt;, and the
    // password's & is escaped the same way.
    g->Login(QStringLiteral("a</userName><x>"), QStringLiteral("p&q"), QStringLiteral("V<1>"));
    g->AddSmsToList(1, QStringLiteral("5321234567"), QStringLiteral("1 < 2 & ]]> son"), QString(), {});
    g->TopluGonder();
    EXPECT_TRUE(sunucu.Istekler[0].Govde.contains("<userName>a&lt;/userName&gt;&lt;x&gt;</userName>"));
    EXPECT_TRUE(sunucu.Istekler[1].Govde.contains("<msgheader>V&lt;1&gt;</msgheader>"));
    // The folding turns brackets round, so no text can close its CDATA section.
    EXPECT_TRUE(sunucu.Istekler[1].Govde.contains("<msg><![CDATA[1 < 2 & ))> son]]></msg>"));
}

TEST_F(SmsGateway, BodiesGoInTheTurkishCodePage)
{
    cevaplar({"01:X"});
    auto g = gateway(3);
    g->User = QStringLiteral("u");
    g->Password = QStringLiteral("p");
    // Originator is set directly, so the non-ASCII letters reach the body without folding.
    g->Originator = QStringLiteral("ŞİRKET");
    g->AddSmsToList(1, QStringLiteral("5321234567"), QStringLiteral("x"), QString(), {});
    g->TopluGonder();
    // Each of the two Turkish capitals is a single byte in the body, not a UTF-8 pair.
    EXPECT_TRUE(sunucu.Istekler[0].Govde.contains("<msgheader>\xde\xdd" "RKET</msgheader>"));
    // The Turkish letters and the euro sign each survive a round trip through the code page.
    EXPECT_EQ(AnsiCoz(AnsiKodla(QStringLiteral("ĞÜŞİÖÇğüşıöç €"))), QStringLiteral("ĞÜŞİÖÇğüşıöç €"));
    // A character outside the code page is written as "?".
    EXPECT_EQ(AnsiKodla(QStringLiteral("漢")), "?");
}

TEST_F(SmsGateway, LogKeepsTheExchangeButNotTheSecrets)
{
    QTemporaryDir klasor;
    ayarlar.LogKlasoru = klasor.path();
    cevaplar({"<userBalance><normalSms>5</normalSms></userBalance>", "01:X"});
    auto g = CreateSMSGateway(3, true, ayarlar);
    g->Login(QStringLiteral("demo"), QStringLiteral("Gizli&Sifre"), QString());
    g->AddSmsToList(1, QStringLiteral("5321234567"), QStringLiteral("Merhaba"), QString(), {});
    g->TopluGonder();

    // The log file is chosen by date inside LogKlasoru. It must not be readable by the group or by
    // others.
    QFile f(ayarlar.LogDosyasi(QDate::currentDate()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    const QString log = QString::fromUtf8(f.readAll());
    // Each of the two requests is logged as one sent block and one received block.
    EXPECT_EQ(log.count(QStringLiteral("********** GÖNDERİLEN BİLGİ PAKETİ: ")), 2);
    EXPECT_EQ(log.count(QStringLiteral("********** CEVAP OLARAK GELEN BİLGİ PAKETİ: ")), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("<userName>demo</userName>")));
    EXPECT_TRUE(log.contains(QStringLiteral("<msg><![CDATA[Merhaba]]></msg>")));
    EXPECT_TRUE(log.contains(QStringLiteral("<normalSms>5</normalSms>")));
    // Neither the user's password nor the special API password appears anywhere in the log.
    for (const char *sir : {"Gizli", "apisifre"})
        EXPECT_FALSE(log.contains(QString::fromLatin1(sir))) << sir;
    // Secrets are replaced by asterisks both in the logged URL query and in the logged body.
    EXPECT_TRUE(log.contains(QStringLiteral("special_password=********")));
    EXPECT_TRUE(log.contains(QStringLiteral("<password>********</password>")));
    // Each URL line starts with the time as HH:MM:SS followed by two spaces.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  URL = http"), QRegularExpression::MultilineOption)
                    .match(log)
                    .hasMatch());
}

TEST_F(SmsGateway, SettingsAreReadBackAndTheApiPasswordIsNotStoredInTheClear)
{
    TSmsAyarlari a;
    a.Sunucu[2] = QStringLiteral("https://sms.example/");
    a.SpecialApiUser = QStringLiteral("api");
    a.SpecialApiPass = QStringLiteral("ÇokGizli");
    a.BayiEki = QStringLiteral("-XY9876");
    a.Yaz();
    const TSmsAyarlari b = TSmsAyarlari::Oku();
    // SunucuAdresi returns the address without its trailing slash.
    EXPECT_EQ(b.SunucuAdresi(2), QStringLiteral("https://sms.example"));
    EXPECT_EQ(b.SpecialApiPass, QStringLiteral("ÇokGizli"));
    EXPECT_EQ(b.BayiEki, QStringLiteral("-XY9876"));
    // A field the test never set reads back as its default value.
    EXPECT_EQ(b.Firma, a.Firma);
    QSettings ham(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Qonvera"), QStringLiteral("tav"));
    // Reads the raw value from the same user-scope INI store to check the stored form of the API
    // password.
    const QString saklanan = ham.value(QStringLiteral("Software/Qonvera/tav/SMS/SpecialApiPass")).toString();
    EXPECT_FALSE(saklanan.isEmpty());
    EXPECT_FALSE(saklanan.contains(QStringLiteral("Gizli")));
    // Writes default settings back, so the values stored by this test do not carry over into other
    // tests or later runs.
    TSmsAyarlari().Yaz();
}

} // namespace
