#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <optional>

// A small HTTP server on 127.0.0.1 for the SMS tests: records every request and answers it with what
// `Cevap` returns for it (no answer at all when it returns nothing, as a provider that hangs).
class TYerelHttpSunucu : public QObject
{
public:
    struct Istek
    {
        QByteArray Yontem;
        QByteArray Yol; // path and query
        QByteArray Govde;
    };

    TYerelHttpSunucu()
    {
        // No port is given, so the system picks a free one; Adres reports it.
        m_sunucu.listen(QHostAddress::LocalHost);
        QObject::connect(&m_sunucu, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_sunucu.nextPendingConnection()) {
                // Parenting to the server deletes the remaining sockets together with it.
                s->setParent(this);
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { oku(s); });
            }
        });
    }

    QString Adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_sunucu.serverPort()); }

    // By default every request gets an empty 200 answer.
    std::function<std::optional<QByteArray>(const Istek &)> Cevap = [](const Istek &) {
        return std::optional<QByteArray>(QByteArray());
    };
    // Applies to every answer; any value other than 200 is sent with the reason text "Hata".
    int Durum = 200;
    QList<Istek> Istekler;

private:
    void oku(QTcpSocket *s)
    {
        // A request can arrive over several reads, so bytes accumulate per socket until headers
        // and body are complete.
        QByteArray &tampon = m_tampon[s];
        tampon += s->readAll();
        const qsizetype basSonu = tampon.indexOf("\r\n\r\n");
        if (basSonu < 0)
            return;
        const QList<QByteArray> satirlar = tampon.left(basSonu).split('\n');
        qsizetype uzunluk = 0;
        // The match ignores case; 15 is the length of "content-length:". Without the header, the
        // body length stays 0.
        for (const QByteArray &satir : satirlar)
            if (satir.toLower().startsWith("content-length:"))
                uzunluk = satir.mid(15).trimmed().toLongLong();
        // With the header end at 100 and a length of 11, it waits until 115 bytes are buffered.
        if (tampon.size() < basSonu + 4 + uzunluk)
            return;
        // "POST /api?x=1 HTTP/1.1" gives the method POST and the path /api?x=1.
        const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
        Istek istek{ilk.value(0), ilk.value(1), tampon.mid(basSonu + 4, uzunluk)};
        // Removes the consumed bytes so a further request on the same socket starts at the
        // buffer's front.
        tampon.remove(0, basSonu + 4 + uzunluk);
        Istekler.append(istek);
        const std::optional<QByteArray> govde = Cevap(istek);
        // Nothing is written and the socket stays open, so the client waits until it gives up.
        if (!govde)
            return;
        s->write("HTTP/1.1 " + QByteArray::number(Durum) + (Durum == 200 ? " OK" : " Hata") +
                 "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(govde->size()) +
                 "\r\nConnection: close\r\n\r\n" + *govde);
        // Each connection serves one request: the reply announces Connection: close and then
        // disconnects.
        s->disconnectFromHost();
    }

    QTcpServer m_sunucu;
    QHash<QTcpSocket *, QByteArray> m_tampon;
};
