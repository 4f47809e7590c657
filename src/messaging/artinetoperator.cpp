/*
 * Implements the Artı Net provider on top of TSMSGateway. Login posts an XML credentials body, and
 * GirisCevabiniOku keeps the access token and the credit count from the line-based answer.
 * TopluGonder then posts every queued SMS in one XML batch that carries the token in PassWord
 * instead of the real password. GonderimCevabiniOku takes the delivery ID or maps the provider's
 * code to a message. Login has to succeed before TopluGonder, because the batch body reads
 * PassGuid.
 */
#include "artinetoperator.h"
#include "smscevap.h"
#include "smsmetni.h"

#include "core/verror.h"

using namespace smscevap;

namespace {
const QString eksikBilgi = QStringLiteral("Bağlantı parametreleri eksik. Lütfen bilgilerinizi kontrol ediniz!");
}

TArtinetOperator::TArtinetOperator(TSmsAyarlari ayarlar) : TSMSGateway(std::move(ayarlar))
{
}

QString TArtinetOperator::GirisUrl() const
{
    return m_ayarlar.SunucuAdresi(1) + QStringLiteral("/developer/bulksmsv2/authLogin.php");
}

QString TArtinetOperator::GirisGovdesi() const
{
    return QStringLiteral("\n<MainRoot>\n<UserName>") + Xml(User) + QStringLiteral("</UserName>\n<PassWord>") +
           Xml(Password) + QStringLiteral("</PassWord>\n</MainRoot>\n");
}

bool TArtinetOperator::Login(const QString &aUser, const QString &aPassword, const QString &originator1)
{
    // Empty credentials are reported with code 2 before any request is built.
    if (aUser.isEmpty() || aPassword.isEmpty())
        Hata(2, eksikBilgi);
    // Comes before the request because GirisGovdesi builds the body from the User and Password
    // members, not from the arguments.
    GirisBilgileriniSakla(aUser, aPassword, originator1);
    try {
        GirisCevabiniOku(Gonder(GirisUrl(), GirisGovdesi()));
    } catch (const VemoError &e) {
        // The provider's text when it gave one; otherwise what went wrong, rather than an empty box.
        throw VemoError(ErrorStr.isEmpty() ? e.message() : ErrorStr);
    }
    return true;
}

void TArtinetOperator::GirisCevabiniOku(const QString &cevap)
{
    const QStringList satirlar = Satirlar(cevap);
    if (satirlar.value(0) == u"OK") {
        PassGuid = satirlar.value(1);
        const auto kredi = TamSayi(satirlar.value(3));
        // An "OK" answer without a numeric credit line is still a failure, and the message shows
        // at most 100 characters of the bad value.
        if (!kredi)
            throw VemoError(QStringLiteral("Artı Net kontör bilgisi okunamadı: ") + satirlar.value(3).left(100));
        Credits = *kredi;
        return;
    }
    // On refusal the token is cleared so that a later batch cannot carry an old one. For example,
    // a first line of "5" selects the closed-account text. Codes not listed fall to default, and
    // the generic message with the raw first line is used when ErrorStr is empty.
    PassGuid.clear();
    ErrorCode = 1;
    switch (TamSayi(satirlar.value(0)).value_or(-1)) {
    case 0: ErrorStr = QStringLiteral("Hatalı Kullanıcı Adı veya Şifre"); break;
    case 5: ErrorStr = QStringLiteral("Kullanıcı Hesabı Kapatılmış"); break;
    case 90: ErrorStr = QStringLiteral("XML Hatası"); break;
    default: break;
    }
    throw VemoError(ErrorStr.isEmpty() ? QStringLiteral("Artı Net girişi kabul etmedi: ") + satirlar.value(0).left(100)
                                       : ErrorStr);
}

// Lines are joined with CRLF. Each message and number goes through MesajDuzenle or GsmNoDuzenle
// and is then XML-escaped by Xml. SDate and EDate are sent empty.
QString TArtinetOperator::GonderimGovdesi() const
{
    const QString crlf = QStringLiteral("\r\n");
    QString govde = QStringLiteral("<MainmsgBody>") + crlf + QStringLiteral("  <UserName>") + Xml(User) +
                    QStringLiteral("</UserName>") + crlf + QStringLiteral("  <PassWord>") + Xml(PassGuid) +
                    QStringLiteral("</PassWord>") + crlf + QStringLiteral("  <IsFlash>0</IsFlash>") + crlf +
                    QStringLiteral("  <Version>xVer.2.0</Version>") + crlf + QStringLiteral("  <Originator>") +
                    Xml(Originator) + QStringLiteral("</Originator>") + crlf + QStringLiteral("  <Messages>");
    for (const TSMS &sms : SMSList)
        govde += QStringLiteral("    <Message>") + crlf + QStringLiteral("      <Msgbody>") + Xml(MesajDuzenle(sms.Mesaj)) +
                 QStringLiteral("</Msgbody>") + crlf + QStringLiteral("      <Number>") + Xml(GsmNoDuzenle(sms.GsmNumber)) +
                 QStringLiteral("</Number>") + crlf + QStringLiteral("      <SDate></SDate>") + crlf +
                 QStringLiteral("      <EDate></EDate>") + crlf + QStringLiteral("    </Message>");
    return govde + QStringLiteral("  </Messages>") + crlf + QStringLiteral("</MainmsgBody>");
}

bool TArtinetOperator::TopluGonder()
{
    // There is no empty-list check here, so an empty SMSList is sent as a Messages element with no
    // children.
    GonderimCevabiniOku(Gonder(m_ayarlar.SunucuAdresi(1) + QStringLiteral("/developer/bulksmsv2/sendprivatesms.php"),
                               GonderimGovdesi()));
    return true;
}

void TArtinetOperator::GonderimCevabiniOku(const QString &cevap)
{
    const QString ilk = Satirlar(cevap).value(0);
    // Success is judged by the whole answer starting with "ID:". Its first line is kept as the
    // delivery ID, and ErrorCode is set to -1 on this path.
    if (cevap.startsWith(QStringLiteral("ID:"))) {
        LastDeliveryID = ilk;
        ErrorCode = -1;
        return;
    }
    static const QList<std::pair<QString, QString>> hatalar = {
        {QStringLiteral("WP:00"), QStringLiteral("Hatalı Kullanıcı Adı")},
        {QStringLiteral("WP:01"), QStringLiteral("Hatalı Şifre (GUID)")},
        {QStringLiteral("WP:05"), QStringLiteral("Hatalı Originator")},
        {QStringLiteral("WP:14"), QStringLiteral("Mesaj metni girilmemiş")},
        {QStringLiteral("WP:15"), QStringLiteral("GSM numarası girilmemiş")},
        {QStringLiteral("WP:90"), QStringLiteral("XML Hatası")},
        {QStringLiteral("CP:00"), QStringLiteral("Kontör Hatası")}};
    // Each known code is compared exactly with the first line. When none matches, the generic text
    // with at most 100 characters of that line is reported.
    for (const auto &[kod, metin] : hatalar)
        if (ilk == kod)
            Hata(1, metin);
    Hata(1, QStringLiteral("Artı Net gönderimi kabul etmedi: ") + ilk.left(100));
}
