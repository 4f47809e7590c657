#pragma once
#include "smsayarlari.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// One message of a batch.
struct TSMS
{
    int IletiRef = 0;
    QString GsmNumber; // as entered, at most 20 characters
    QString AliciAdi;  // at most 30 characters
    QString Mesaj;
    QString GrupID;
    QDateTime GonderimZamani; // invalid: now
    quint8 Durum = 0;
};

// The account at one SMS provider for one operation: log in (most providers report the credits
// then), fill the list, send it as one batch. Every failure is a VemoError with a Turkish text or the
// provider's own answer; ErrorStr holds the same text where a provider sets it.
class TSMSGateway
{
public:
    explicit TSMSGateway(TSmsAyarlari ayarlar);
    virtual ~TSMSGateway() = default;
    TSMSGateway(const TSMSGateway &) = delete;
    TSMSGateway &operator=(const TSMSGateway &) = delete;

    virtual bool Login(const QString &aUser, const QString &aPassword, const QString &originator1) = 0;
    virtual bool TopluGonder() = 0;
    // The recipient's number as the provider wants it.
    virtual QString GsmNoDuzenle(const QString &gelenNumara) const;

    // The provider's answers, read as data: they set the fields or throw. Public for the fuzz target.
    virtual void GirisCevabiniOku(const QString &cevap) = 0;
    virtual void GonderimCevabiniOku(const QString &cevap) = 0;

    void AddSmsToList(int iletiRef, const QString &gsmNumber, const QString &messageStr, const QString &aliciAdi,
                      const QDateTime &gonderimZamani);

    QString SpecialApiUser, SpecialApiPass;
    QString GatewayUrl1, GatewayUrl2;
    int ErrorCode = 0; // 2 missing login data, 1 provider refused, -1 last batch accepted
    QString ErrorStr;
    QString User, Password;
    int Credits = -1;
    int Credits1 = 0, Credits2 = 0;
    double CreditsAlacakTL = 0, CreditsBorcTL = 0;
    QStringList Originators;
    QString Originator;
    QList<TSMS> SMSList;
    QString PassGuid;
    QString LastDeliveryID;
    bool Logging = false;

protected:
    // POSTs the body (in the ANSI code page) and returns the answer; logs both when Logging is on.
    QString Gonder(const QString &url, const QString &govde);
    // Sets ErrorCode and ErrorStr and throws with the text.
    [[noreturn]] void Hata(int kod, const QString &metin);
    void GirisBilgileriniSakla(const QString &user, const QString &password, const QString &originator);
    // The batch's send time: the first message's (the providers take one time for the batch).
    QDateTime PaketZamani() const;
    void ListeBosIseHata() const;
    // Credits as the sum of the plain and the originator credits.
    void KredileriTopla();
    // Secrets written into a URL, percent-encoded.
    static QString UrlDegeri(const QString &deger);

    TSmsAyarlari m_ayarlar;

private:
    void logYaz(const QString &baslik, const QString &url, const QString &metin) const;
    QString gizle(QString metin) const;
};

// The gateway of provider `code` (1..7); any other code: VemoError "Geçersiz gateway tipi!".
std::unique_ptr<TSMSGateway> CreateSMSGateway(int code, bool logging, const TSmsAyarlari &ayarlar = TSmsAyarlari::Oku());
