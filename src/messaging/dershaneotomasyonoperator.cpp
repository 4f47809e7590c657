/*
 * Implements the Dershane protocol for provider codes 6 and 7; m_kod picks which server address is
 * used. Login asks for the remaining credits through a query string sent with an empty body, and
 * parses two credit counts from a free-text answer. TopluGonder posts one XML order holding every
 * message and expects an "OK 1" answer carrying the delivery ID. Both requests go to the same
 * api.php endpoint and differ only in the islem parameter.
 */
#include "dershaneotomasyonoperator.h"
#include "smscevap.h"
#include "smsmetni.h"

#include "core/verror.h"

#include <QRegularExpression>

using namespace smscevap;

TDershaneOtomasyonOperator::TDershaneOtomasyonOperator(TSmsAyarlari ayarlar, int kod)
    : TSMSGateway(std::move(ayarlar)), m_kod(kod)
{
}

QString TDershaneOtomasyonOperator::endpoint() const
{
    return m_ayarlar.SunucuAdresi(m_kod) + QStringLiteral("/services/api.php");
}

QString TDershaneOtomasyonOperator::GsmNoDuzenle(const QString &gelenNumara) const
{
    return GsmNoOnHaneli(gelenNumara);
}

bool TDershaneOtomasyonOperator::Login(const QString &aUser, const QString &aPassword, const QString &originator1)
{
    GirisBilgileriniSakla(aUser, aPassword, originator1);
    // The credentials are encoded so that a "&" or "#" in them cannot change the query.
    GirisCevabiniOku(Gonder(endpoint() + QStringLiteral("?islem=smskalan&bayikodu=") + UrlDegeri(aUser) +
                                QStringLiteral("&sifre=") + UrlDegeri(aPassword),
                            QString()));
    return true;
}

void TDershaneOtomasyonOperator::GirisCevabiniOku(const QString &cevap)
{
    // An answer starting with "ERR", in any letter case, is an error whose whole text goes into
    // the message through Butun.
    if (cevap.left(3).toUpper() == u"ERR")
        throw VemoError(Butun(cevap));
    // "...: 1500 - ...: 300": the first number ends one character before the dash, the second
    // runs from the colon after the dash to the end of that line.
    const qsizetype iki1 = cevap.indexOf(u':');
    const qsizetype tire = cevap.indexOf(u'-');
    // For "A: 1500 - B: 300", iki1=1 and tire=8, so the span starts at 2 with length 5 and trims
    // to "1500". At least one character must lie between the colon and the dash; otherwise, or
    // when there is no colon, Credits1 is 0.
    Credits1 = iki1 >= 0 && tire - 1 > iki1 + 1 ? TamSayi(QStringView(cevap).mid(iki1 + 1, tire - 1 - (iki1 + 1)).trimmed()).value_or(0) : 0;
    Credits2 = 0;
    if (tire >= 0) {
        // The second count starts at the first colon after the dash and runs to the next CR, LF or
        // the end. In the example iki2=11 and son=16, which gives " 300" and so 300. A non-numeric
        // value becomes 0 instead of an error.
        if (const qsizetype iki2 = cevap.indexOf(u':', tire); iki2 >= 0) {
            qsizetype son = cevap.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")), iki2);
            if (son < 0)
                son = cevap.size();
            Credits2 = TamSayi(QStringView(cevap).mid(iki2 + 1, son - iki2 - 1).trimmed()).value_or(0);
        }
    }
    KredileriTopla();
}

QString TDershaneOtomasyonOperator::GonderimGovdesi() const
{
    // An unset time, or one before year 1900, means the batch goes now. For example, a time in
    // year 1899 is replaced by the current time.
    const QDateTime zaman = PaketZamani().isValid() && PaketZamani().date().year() > 1899 ? PaketZamani()
                                                                                            : QDateTime::currentDateTime();
    QStringList s{QStringLiteral("<BILGI>"),
                  QStringLiteral("  <KULLANICI_ADI>") + Xml(User) + QStringLiteral("</KULLANICI_ADI>"),
                  QStringLiteral("  <SIFRE>") + Xml(Password) + QStringLiteral("</SIFRE>"),
                  QStringLiteral("  <GONDERIM_TARIH>") + zaman.toString(QStringLiteral("yyyy-MM-dd hh:mm")) +
                      QStringLiteral("</GONDERIM_TARIH>"),
                  QStringLiteral("  <BASLIK>") + Xml(Originator) + QStringLiteral("</BASLIK>"),
                  QStringLiteral("</BILGI>"),
                  QStringLiteral("<ISLEM>")};
    for (const TSMS &sms : SMSList)
        s << QStringLiteral("  <YOLLA>")
          << QStringLiteral("    <MESAJ><![CDATA[") + MesajDuzenle(sms.Mesaj) + QStringLiteral("]]></MESAJ>")
          << QStringLiteral("    <NO>") + Xml(GsmNoDuzenle(sms.GsmNumber)) + QStringLiteral("</NO>") << QStringLiteral("  </YOLLA>");
    s << QStringLiteral("</ISLEM>");
    // This body, unlike the other bodies shown, ends with a trailing CRLF.
    return s.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool TDershaneOtomasyonOperator::TopluGonder()
{
    // The credentials are checked here as well as the list, so a batch sent without a preceding
    // Login fails before the request is built.
    if (User.isEmpty() || Password.isEmpty())
        throw VemoError(QStringLiteral("Kullanıcı adı veya şifreniz boş. Lütfen kullanıcı bilgilerinizi tam olarak giriniz!"));
    ListeBosIseHata();
    GonderimCevabiniOku(Gonder(endpoint() + QStringLiteral("?islem=sms"), GonderimGovdesi()));
    return true;
}

void TDershaneOtomasyonOperator::GonderimCevabiniOku(const QString &cevap)
{
    // Success needs the exact prefix "OK 1". The delivery ID is the SatirSonlariz result from
    // character 15 onward.
    if (!cevap.startsWith(QStringLiteral("OK 1")))
        throw VemoError(Butun(cevap));
    LastDeliveryID = SatirSonlariz(cevap).mid(15);
}
