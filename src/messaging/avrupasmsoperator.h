#pragma once
#include "smsgateway.h"

// Avrupa SMS: no login request (the credits stay unknown); the batch is one XML document.
class TAvrupaSmsOperator : public TSMSGateway
{
public:
    explicit TAvrupaSmsOperator(TSmsAyarlari ayarlar);
    bool Login(const QString &aUser, const QString &aPassword, const QString &originator1) override;
    bool TopluGonder() override;
    void GirisCevabiniOku(const QString &) override {}
    void GonderimCevabiniOku(const QString &cevap) override;

    QString GonderimGovdesi() const;
};
