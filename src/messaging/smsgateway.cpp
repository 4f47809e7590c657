/*
 * The shared half of every provider gateway. It keeps the batch list and login data, posts request
 * bodies through HttpPost in the ANSI code page, and stores failures in ErrorCode and ErrorStr
 * before throwing. When Logging is on, each request and answer is appended to the log file that
 * LogDosyasi names for today, with Password, PassGuid and SpecialApiPass masked. Provider classes
 * build their Login and TopluGonder on Gonder, Hata and the batch helpers.
 */
#include "smsgateway.h"
#include "ansikod.h"
#include "httppost.h"
#include "smscevap.h"
#include "smsmetni.h"

#include "core/privatefile.h"
#include "core/verror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <climits>

TSMSGateway::TSMSGateway(TSmsAyarlari ayarlar) : m_ayarlar(std::move(ayarlar))
{
    // Copied into the public fields so callers read them like the other login data; gizle masks
    // this copy.
    SpecialApiUser = m_ayarlar.SpecialApiUser;
    SpecialApiPass = m_ayarlar.SpecialApiPass;
}

QString TSMSGateway::GsmNoDuzenle(const QString &gelenNumara) const
{
    // A provider class can override this; the default gives GsmNoTemel's "0090" form.
    return GsmNoTemel(gelenNumara);
}

void TSMSGateway::AddSmsToList(int iletiRef, const QString &gsmNumber, const QString &messageStr,
                               const QString &aliciAdi, const QDateTime &gonderimZamani)
{
    TSMS sms;
    sms.IletiRef = iletiRef;
    sms.GsmNumber = gsmNumber.left(20);
    sms.AliciAdi = aliciAdi.left(30);
    sms.Mesaj = messageStr;
    sms.GonderimZamani = gonderimZamani;
    SMSList.append(sms);
}

QString TSMSGateway::Gonder(const QString &url, const QString &govde)
{
    if (Logging)
        logYaz(QStringLiteral("********** GÖNDERİLEN BİLGİ PAKETİ: "), url, govde);
    // ZamanAsimiSn is in seconds, so the default of 60 gives a 60000 ms timeout.
    const QString cevap = HttpPost(url, AnsiKodla(govde), m_ayarlar.ZamanAsimiSn * 1000);
    if (Logging)
        logYaz(QStringLiteral("********** CEVAP OLARAK GELEN BİLGİ PAKETİ: "), url, cevap);
    return cevap;
}

void TSMSGateway::Hata(int kod, const QString &metin)
{
    ErrorCode = kod;
    ErrorStr = metin;
    // ErrorStr is set before the throw, so a caller that catches the error can still read it from
    // the gateway.
    throw VemoError(metin);
}

void TSMSGateway::GirisBilgileriniSakla(const QString &user, const QString &password, const QString &originator)
{
    User = user;
    Password = password;
    Originator = originator;
}

QDateTime TSMSGateway::PaketZamani() const
{
    // An empty list gives an invalid time, the same as an unset GonderimZamani.
    return SMSList.isEmpty() ? QDateTime() : SMSList.first().GonderimZamani;
}

void TSMSGateway::ListeBosIseHata() const
{
    if (SMSList.isEmpty())
        throw VemoError(QStringLiteral("Listeye en az 1 tane mesaj eklenmiş olmalıdır."));
}

void TSMSGateway::KredileriTopla()
{
    // Summed in 64 bits and clamped, so INT_MAX plus 1 stays INT_MAX instead of wrapping to a
    // negative count.
    Credits = int(std::clamp<qint64>(qint64(Credits1) + Credits2, INT_MIN, INT_MAX));
}

QString TSMSGateway::UrlDegeri(const QString &deger)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(deger));
}

QString TSMSGateway::gizle(QString metin) const
{
    static const QString yildiz = QStringLiteral("********");
    for (const QString &sir : {Password, PassGuid, SpecialApiPass}) {
        // An empty secret is skipped, because an empty pattern would match between every pair of
        // characters.
        if (sir.isEmpty())
            continue;
        // The secret as it stands in a body, escaped in XML, and percent-encoded in a URL.
        for (const QString &bicim : {sir, smscevap::Xml(sir), UrlDegeri(sir)})
            metin.replace(bicim, yildiz);
    }
    return metin;
}

void TSMSGateway::logYaz(const QString &baslik, const QString &url, const QString &metin) const
{
    // The log holds numbers and message texts: a private file; a failure to write it stops nothing.
    const QString dosya = m_ayarlar.LogDosyasi(QDate::currentDate());
    const QString klasor = QFileInfo(dosya).absolutePath();
    // Each step that fails here simply ends the logging for this call.
    if (!QDir().mkpath(klasor))
        return;
    try {
        CreatePrivateFile(dosya);
    } catch (const VemoError &) {
        return;
    }
    QFile f(dosya);
    if (!f.open(QIODevice::Append))
        return;
    const QString zaman = QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  ");
    QString yazi;
    // Five entries, each with the time in front and CR LF after. The two empty entries give blank
    // lines, and the body is framed by blank lines of its own.
    for (const QString &satir : {baslik, QString(), QStringLiteral("URL = ") + gizle(url), QString(),
                                 QStringLiteral("\r\n") + gizle(metin) + QStringLiteral("\r\n")})
        yazi += zaman + satir + QStringLiteral("\r\n");
    f.write(yazi.toUtf8());
}
