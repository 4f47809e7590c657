#pragma once
#include "smsgateway.h"

// Artı Net: an XML login that returns an access token and the credits, then the batch with the token.
class TArtinetOperator : public TSMSGateway
{
public:
    explicit TArtinetOperator(TSmsAyarlari ayarlar);
    bool Login(const QString &aUser, const QString &aPassword, const QString &originator1) override;
    bool TopluGonder() override;
    void GirisCevabiniOku(const QString &cevap) override;
    void GonderimCevabiniOku(const QString &cevap) override;

    QString GirisGovdesi() const;
    QString GonderimGovdesi() const;
    QString GirisUrl() const;
};
