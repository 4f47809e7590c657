/*
 * Implements the MobilSms protocol for provider codes 3 and 4, chosen by m_kod. Both operations
 * rebuild the gateway URLs first. The account query uses GatewayUrl2, which adds the reseller's
 * special API user and password, while the order uses GatewayUrl1 alone. Login reads the balance
 * in two credit kinds and in money. TopluGonder posts one order with an optional one-day window
 * and expects an answer that starts with 1.
 */
#include "mobilsmsoperator.h"
#include "smscevap.h"
#include "smsmetni.h"

#include "core/verror.h"

using namespace smscevap;

TMobilSmsOperator::TMobilSmsOperator(TSmsAyarlari ayarlar, int kod) : TSMSGateway(std::move(ayarlar)), m_kod(kod)
{
}

void TMobilSmsOperator::adresleriKur()
{
    // Made on use, so that a missing address is reported by the operation that needs it.
    GatewayUrl1 = m_ayarlar.SunucuAdresi(m_kod) + QStringLiteral("?function=api");
    // The special account values are URL-encoded so that characters such as "&" in them cannot
    // split the query.
    GatewayUrl2 = GatewayUrl1 + QStringLiteral("&special_username=") + UrlDegeri(SpecialApiUser) +
                  QStringLiteral("&special_password=") + UrlDegeri(SpecialApiPass);
}

QString TMobilSmsOperator::GsmNoDuzenle(const QString &gelenNumara) const
{
    return GsmNoOnHaneli(gelenNumara);
}

QString TMobilSmsOperator::GirisGovdesi(const QString &user, const QString &password) const
{
    return QStringList{QStringLiteral("<userInfo>"), QStringLiteral("  <userName>") + Xml(user) + QStringLiteral("</userName>"),
                       QStringLiteral("  <userPassword>") + Xml(password) + QStringLiteral("</userPassword>"),
                       QStringLiteral("</userInfo>")}
        .join(QStringLiteral("\r\n"));
}

bool TMobilSmsOperator::Login(const QString &aUser, const QString &aPassword, const QString &originator1)
{
    adresleriKur();
    // Kept before the request so that the log can hide the password.
    Password = aPassword;
    // The credentials are stored only after the answer is accepted. A refused login throws before
    // GirisBilgileriniSakla runs, although Password has already been set above.
    GirisCevabiniOku(Gonder(GatewayUrl2 + QStringLiteral("&obj1=getUserBalance"), GirisGovdesi(aUser, aPassword)));
    GirisBilgileriniSakla(aUser, aPassword, originator1);
    return true;
}

void TMobilSmsOperator::GirisCevabiniOku(const QString &cevap)
{
    // An answer containing userBalance is a balance. Missing or non-numeric fields become 0
    // instead of failing.
    if (cevap.contains(QStringLiteral("<userBalance>"))) {
        Credits1 = TamSayi(Arasi(cevap, QStringLiteral("<normalSms>"), QStringLiteral("</normalSms>"))).value_or(0);
        Credits2 = TamSayi(Arasi(cevap, QStringLiteral("<orginatorSms>"), QStringLiteral("</orginatorSms>"))).value_or(0);
        KredileriTopla();
        CreditsAlacakTL = Ondalik(Arasi(cevap, QStringLiteral("<balance>"), QStringLiteral("</balance>"))).value_or(0);
        CreditsBorcTL = Ondalik(Arasi(cevap, QStringLiteral("<debt>"), QStringLiteral("</debt>"))).value_or(0);
        return;
    }
    // Otherwise an answer whose first two characters read as the number 1 is taken as a send
    // confirmation, with the ID after the third character of the SatirSonlariz result.
    if (TamSayi(QStringView(cevap).left(2)) == 1) {
        LastDeliveryID = SatirSonlariz(cevap).mid(3);
        return;
    }
    throw VemoError(Butun(cevap));
}

QString TMobilSmsOperator::GonderimGovdesi() const
{
    const QDateTime zaman = PaketZamani();
    // Years up to 1899 count as unset, and an unset time leaves both dates empty. Otherwise the
    // window runs from that time to the same time one day later, so 10:00 gives 10:00 the next
    // day.
    const bool zamanli = zaman.isValid() && zaman.date().year() > 1899;
    const QString bicim = QStringLiteral("dd/MM/yyyy hh:mm:ss");
    QStringList s{QStringLiteral("<mainbody>"), QStringLiteral("  <header>"),
                  QStringLiteral("    <company>") + Xml(m_ayarlar.Firma) + QStringLiteral("</company>"),
                  QStringLiteral("    <usercode>") + Xml(User) + QStringLiteral("</usercode>"),
                  QStringLiteral("    <password>") + Xml(Password) + QStringLiteral("</password>"),
                  QStringLiteral("    <startdate>") + (zamanli ? zaman.toString(bicim) : QString()) + QStringLiteral("</startdate>"),
                  QStringLiteral("    <stopdate>") + (zamanli ? zaman.addDays(1).toString(bicim) : QString()) +
                      QStringLiteral("</stopdate>"),
                  QStringLiteral("    <type>n:n</type>"),
                  QStringLiteral("    <msgheader>") + Xml(Originator) + QStringLiteral("</msgheader>"),
                  QStringLiteral("    <priority>0</priority>"), QStringLiteral("  </header>"), QStringLiteral("  <bodysms>")};
    for (const TSMS &sms : SMSList)
        s << QStringLiteral("    <mp>") << QStringLiteral("      <msg><![CDATA[") + MesajDuzenle(sms.Mesaj) + QStringLiteral("]]></msg>")
          << QStringLiteral("      <no>") + Xml(GsmNoDuzenle(sms.GsmNumber)) + QStringLiteral("</no>") << QStringLiteral("    </mp>");
    s << QStringLiteral("  </bodysms>") << QStringLiteral("</mainbody>");
    return s.join(QStringLiteral("\r\n"));
}

bool TMobilSmsOperator::TopluGonder()
{
    // The empty-list check comes before adresleriKur, so an empty batch fails before any address
    // is needed.
    ListeBosIseHata();
    adresleriKur();
    GonderimCevabiniOku(Gonder(GatewayUrl1 + QStringLiteral("&obj1=takeOrder"), GonderimGovdesi()));
    return true;
}

void TMobilSmsOperator::GonderimCevabiniOku(const QString &cevap)
{
    // The answer must read as 1 in its first two characters; anything else throws with the whole
    // answer.
    if (TamSayi(QStringView(cevap).left(2)) != 1)
        throw VemoError(Butun(cevap));
    LastDeliveryID = SatirSonlariz(cevap).mid(3);
}
