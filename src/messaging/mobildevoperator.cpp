/*
 * Implements the Mobildev protocol, where login and sending both post to the same com.mobilus
 * address and differ by the Action element: 4 for the account query, 1 for sending. Login adds the
 * dealer suffix to the user name. GirisCevabiniOku takes the credits and the account's one
 * originator from the answer. The batch sends the full credentials again with an empty Originator
 * element, and HataMetni turns numeric error answers into text.
 */
#include "mobildevoperator.h"
#include "smscevap.h"
#include "smsmetni.h"

using namespace smscevap;

TMobildevOperator::TMobildevOperator(TSmsAyarlari ayarlar) : TSMSGateway(std::move(ayarlar))
{
}

QString TMobildevOperator::url() const
{
    return m_ayarlar.SunucuAdresi(2) + QStringLiteral("/com.mobilus");
}

QString TMobildevOperator::GsmNoDuzenle(const QString &gelenNumara) const
{
    return GsmNoMobildev(gelenNumara);
}

QString TMobildevOperator::GirisGovdesi() const
{
    return QStringList{QStringLiteral("<MainReportRoot>"), QStringLiteral("<UserName>") + Xml(User) + QStringLiteral("</UserName>"),
                       QStringLiteral("<PassWord>") + Xml(Password) + QStringLiteral("</PassWord>"),
                       QStringLiteral("<Action>4</Action>"), QStringLiteral("</MainReportRoot>")}
        .join(QStringLiteral("\r\n"));
}

bool TMobildevOperator::Login(const QString &aUser, const QString &aPassword, const QString &originator1)
{
    if (aUser.isEmpty() || aPassword.isEmpty())
        Hata(2, QStringLiteral("Bağlantı parametreleri eksik. Lütfen bilgilerinizi kontrol ediniz!"));
    const QString &ek = m_ayarlar.BayiEki;
    // The suffix is added only when it is set and not already there. For example, user "abc" with
    // suffix "-x" becomes "abc-x", and "abc-x" is kept as it is, so repeated logins do not stack
    // it.
    GirisBilgileriniSakla(ek.isEmpty() || aUser.endsWith(ek) ? aUser : aUser + ek, aPassword, originator1);
    GirisCevabiniOku(Gonder(url(), GirisGovdesi()));
    return true;
}

void TMobildevOperator::GirisCevabiniOku(const QString &cevap)
{
    const QStringList satirlar = Satirlar(cevap);
    if (satirlar.size() >= 2) {
        Credits = TamSayi(satirlar[0]).value_or(-1);
        Originator = satirlar[1];
        Originators = {satirlar[1]};
        return;
    }
    PassGuid.clear();
    // A shorter answer is read as an error number; an empty answer gives -1, which HataMetni
    // reports as unknown.
    Hata(1, HataMetni(satirlar.isEmpty() ? -1 : TamSayi(satirlar[0]).value_or(-1)));
}

QString TMobildevOperator::GonderimGovdesi() const
{
    const QString crlf = QStringLiteral("\r\n");
    QString govde = QStringLiteral("<MainmsgBody>") + crlf + QStringLiteral("<UserName>") + Xml(User) +
                    QStringLiteral("</UserName>") + crlf + QStringLiteral("<PassWord>") + Xml(Password) +
                    QStringLiteral("</PassWord>") + crlf + QStringLiteral("<Action>1</Action>") + crlf +
                    QStringLiteral("<Messages>");
    for (const TSMS &sms : SMSList)
        govde += QStringLiteral("<Message>") + crlf + QStringLiteral("<Mesgbody>") + Xml(MesajDuzenle(sms.Mesaj)) +
                 QStringLiteral("</Mesgbody>") + crlf + QStringLiteral("<Number>") + Xml(GsmNoDuzenle(sms.GsmNumber)) +
                 QStringLiteral("</Number>") + crlf + QStringLiteral("</Message>");
    // The Originator element is sent empty, even though Login stored the account's originator.
    return govde + QStringLiteral("</Messages>") + crlf + QStringLiteral("<Originator></Originator>") + crlf +
           QStringLiteral("<SDate></SDate>") + crlf + QStringLiteral("</MainmsgBody>");
}

bool TMobildevOperator::TopluGonder()
{
    GonderimCevabiniOku(Gonder(url(), GonderimGovdesi()));
    return true;
}

void TMobildevOperator::GonderimCevabiniOku(const QString &cevap)
{
    const QString ilk = Satirlar(cevap).value(0);
    // Same rule as the other "ID:" readers: the answer has to begin with "ID:", its first line
    // becomes the delivery ID, and ErrorCode is set to -1.
    if (cevap.startsWith(QStringLiteral("ID:"))) {
        LastDeliveryID = ilk;
        ErrorCode = -1;
        return;
    }
    // A non-numeric first line becomes 0, which HataMetni also reports as unknown.
    Hata(1, HataMetni(TamSayi(ilk).value_or(0)));
}

QString TMobildevOperator::HataMetni(int no)
{
    static const QStringList metinler = {
        QStringLiteral("Hatalı kullanıcı adı – şifre – bayi kodu"),
        QStringLiteral("Yetersiz kredi (Mesaj gönderimi), Böyle bir Mesaj kodu (ID) yok, paket işlenmemiş ya da "
                       "Gateway tarafında beklemede (Raporlama)"),
        QStringLiteral("Tanımsız action değeri"),
        QStringLiteral("Gelen XML Yok"),
        QStringLiteral("XML Düğümü eksik ve ya hatalı"),
        QStringLiteral("Tanımsız originator bilgisi"),
        QStringLiteral("Mesaj kodu (ID) yok"),
        QStringLiteral("Verilen tarihlerde gönderilmiş mesaj yok"),
        QStringLiteral("Tarih alanları boş/hatalı"),
        QStringLiteral("SMS gönderilemedi"),
        QStringLiteral("Tanımlanamayan hata!"),
        QStringLiteral("Admin yetkisiyle ulaşılan bir alana Adminden başkası ulaşmaya çalıştı"),
        QStringLiteral("Rapor istenen User yok"),
        QStringLiteral("Eksik bilgi girişi. Yeni kullanıcı oluşturulamadı"),
        QStringLiteral("Eklenmeye çalışılan kullanıcı adı mevcut"),
        QStringLiteral("Kullanıcı başarıyla eklendi")};
    // The list is 1-based, from 1 to 16. For example, 6 gives the undefined-originator text, while
    // 0, negative numbers and anything from 17 up give the unknown-error text.
    return no >= 1 && no <= metinler.size() ? metinler[no - 1] : QStringLiteral("Bilinmeyen hata.");
}
