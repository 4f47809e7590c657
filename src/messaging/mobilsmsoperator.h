#pragma once
#include "smsgateway.h"

// The MobilSms family: account queries carry the reseller's API account, the balance comes in money
// and in two kinds of credits; the batch is one order with a time window.
class TMobilSmsOperator : public TSMSGateway
{
public:
    explicit TMobilSmsOperator(TSmsAyarlari ayarlar, int kod = 3);
    bool Login(const QString &aUser, const QString &aPassword, const QString &originator1) override;
    bool TopluGonder() override;
    QString GsmNoDuzenle(const QString &gelenNumara) const override;
    void GirisCevabiniOku(const QString &cevap) override;
    void GonderimCevabiniOku(const QString &cevap) override;

    QString GirisGovdesi(const QString &user, const QString &password) const;
    QString GonderimGovdesi() const;

private:
    void adresleriKur();
    int m_kod;
};

// The same protocol at another site.
class TBolMesajOperator : public TMobilSmsOperator
{
public:
    explicit TBolMesajOperator(TSmsAyarlari ayarlar) : TMobilSmsOperator(std::move(ayarlar), 4) {}
};
