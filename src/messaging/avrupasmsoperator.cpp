/*
 * Implements the Avrupa SMS provider, which has no separate login call. Login only stores the
 * credentials, and every batch carries the user name and password itself. TopluGonder refuses an
 * empty list and posts one XML document holding every message with a shared start time.
 * GonderimCevabiniOku then reads the error code and the message ID from tags in the answer.
 */
#include "avrupasmsoperator.h"
#include "smscevap.h"
#include "smsmetni.h"

#include "core/verror.h"

using namespace smscevap;

TAvrupaSmsOperator::TAvrupaSmsOperator(TSmsAyarlari ayarlar) : TSMSGateway(std::move(ayarlar))
{
}

bool TAvrupaSmsOperator::Login(const QString &aUser, const QString &aPassword, const QString &originator1)
{
    GirisBilgileriniSakla(aUser, aPassword, originator1);
    return true;
}

QString TAvrupaSmsOperator::GonderimGovdesi() const
{
    // A batch without a time goes now.
    const QDateTime zaman = PaketZamani().isValid() ? PaketZamani() : QDateTime::currentDateTime();
    // The format has minute precision and no separators, giving 12 digits. The same value is used
    // as every message's start.
    const QString baslangic = zaman.toString(QStringLiteral("yyyyMMddhhmm"));
    QStringList s{QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>"),
                  QStringLiteral("<body>"),
                  QStringLiteral("  <username>") + Xml(User) + QStringLiteral("</username>"),
                  QStringLiteral("  <password>") + Xml(Password) + QStringLiteral("</password>"),
                  QStringLiteral("  <originating>") + Xml(Originator) + QStringLiteral("</originating>"),
                  QStringLiteral("  <clientid></clientid>"),
                  QStringLiteral("  <unicode>0</unicode>"),
                  QStringLiteral("  <longmsg>1</longmsg>"),
                  QStringLiteral("  <cleanup>1</cleanup>"),
                  QStringLiteral("  <description></description>"),
                  QStringLiteral("  <useblacklist>1</useblacklist>"),
                  QStringLiteral("  <messages>")};
    for (const TSMS &sms : SMSList)
        s << QStringLiteral("    <message>")
          << QStringLiteral("      <text><![CDATA[") + MesajDuzenle(sms.Mesaj) + QStringLiteral("]]></text>")
          << QStringLiteral("      <number>") + Xml(GsmNoDuzenle(sms.GsmNumber)) + QStringLiteral("</number>")
          << QStringLiteral("      <start>") + baslangic + QStringLiteral("</start>") << QStringLiteral("    </message >");
    s << QStringLiteral("  </messages>") << QStringLiteral("</body>");
    return s.join(QStringLiteral("\r\n"));
}

bool TAvrupaSmsOperator::TopluGonder()
{
    ListeBosIseHata();
    GonderimCevabiniOku(Gonder(m_ayarlar.SunucuAdresi(5) + QStringLiteral("/API.aspx?process=multisms"), GonderimGovdesi()));
    return true;
}

void TAvrupaSmsOperator::GonderimCevabiniOku(const QString &cevap)
{
    // A missing or non-numeric error element becomes code 81, so only an explicit 0 counts as
    // success.
    const int kod = TamSayi(Arasi(cevap, QStringLiteral("<error>"), QStringLiteral("</error>"))).value_or(81);
    if (kod == 0) {
        LastDeliveryID = Arasi(cevap, QStringLiteral("<messageid>"), QStringLiteral("</messageid>"));
        return;
    }
    // The failure text is the code in parentheses followed by what lies between the decsription
    // tags. For example, code 3 gives "(3) " and then that text.
    throw VemoError(QStringLiteral("(%1) ").arg(kod) +
                    Arasi(cevap, QStringLiteral("<decsription>"), QStringLiteral("</decsription>")));
}
