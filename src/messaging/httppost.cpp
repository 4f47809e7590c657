/*
 * Sends one POST and returns only when it is done, from the caller's point of view. It checks the
 * URL, posts the bytes with a Windows-1254 XML content type and a transfer timeout, and runs a
 * local event loop until the reply finishes. The outcome is then either decoded text or a
 * VemoError.
 */
#include "httppost.h"

#include "ansikod.h"

#include "core/verror.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>

QString HttpPost(const QString &url, const QByteArray &govde, int zamanAsimiMs)
{
    const QUrl adres(url);
    // Only http and https are accepted, so a mistyped settings value fails here with the URL
    // shown.
    if (!adres.isValid() || (adres.scheme() != u"http" && adres.scheme() != u"https"))
        throw VemoError(QStringLiteral("SMS sağlayıcısının adresi geçersiz: ") + url);
    QNetworkAccessManager istemci;
    QNetworkRequest istek(adres);
    istek.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=windows-1254"));
    istek.setTransferTimeout(zamanAsimiMs);
    // The reply is owned by unique_ptr, so it is deleted on every exit, including the throws
    // below. It is declared after the manager, so it is destroyed before it.
    std::unique_ptr<QNetworkReply> cevap(istemci.post(istek, govde));
    QEventLoop bekle;
    QObject::connect(cevap.get(), &QNetworkReply::finished, &bekle, &QEventLoop::quit);
    // The check avoids waiting forever when the reply had already finished before the connection
    // was made.
    if (!cevap->isFinished())
        bekle.exec();
    const int durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Timeout and cancellation are checked before the HTTP status, so an aborted transfer reads as
    // no answer. For example, 30000 ms is shown as 30 seconds.
    if (cevap->error() == QNetworkReply::OperationCanceledError || cevap->error() == QNetworkReply::TimeoutError)
        throw VemoError(QStringLiteral("SMS sağlayıcısı %1 saniye içinde cevap vermedi.").arg(zamanAsimiMs / 1000.0));
    if (durum >= 400)
        throw VemoError(QStringLiteral("SMS sağlayıcısı isteği reddetti: HTTP %1 %2")
                            .arg(durum)
                            .arg(cevap->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    if (cevap->error() != QNetworkReply::NoError)
        throw VemoError(QStringLiteral("SMS sağlayıcısına bağlanılamadı: ") + cevap->errorString());
    const QByteArray govdeCevap = cevap->readAll();
    if (cevap->header(QNetworkRequest::ContentTypeHeader).toString().contains(u"utf-8", Qt::CaseInsensitive))
        return QString::fromUtf8(govdeCevap);
    return AnsiCoz(govdeCevap);
}
