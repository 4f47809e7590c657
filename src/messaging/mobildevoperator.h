#pragma once
#include "smsgateway.h"

// Mobildev & Mobiltim: one XML service for the login (credits and the account's originator) and the
// batch; the user name carries the dealer suffix.
class TMobildevOperator : public TSMSGateway
{
public:
    explicit TMobildevOperator(TSmsAyarlari ayarlar);
    bool Login(const QString &aUser, const QString &aPassword, const QString &originator1) override;
    bool TopluGonder() override;
    QString GsmNoDuzenle(const QString &gelenNumara) const override;
    void GirisCevabiniOku(const QString &cevap) override;
    void GonderimCevabiniOku(const QString &cevap) override;

    QString GirisGovdesi() const;
    QString GonderimGovdesi() const;
    static QString HataMetni(int no);

private:
    QString url() const;
};
