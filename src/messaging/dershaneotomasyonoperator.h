#pragma once
#include "smsgateway.h"

// The Dershane family: the credits through a query with the dealer code, the batch as one XML order.
class TDershaneOtomasyonOperator : public TSMSGateway
{
public:
    explicit TDershaneOtomasyonOperator(TSmsAyarlari ayarlar, int kod = 6);
    bool Login(const QString &aUser, const QString &aPassword, const QString &originator1) override;
    bool TopluGonder() override;
    QString GsmNoDuzenle(const QString &gelenNumara) const override;
    void GirisCevabiniOku(const QString &cevap) override;
    void GonderimCevabiniOku(const QString &cevap) override;

    QString GonderimGovdesi() const;

private:
    QString endpoint() const;
    int m_kod;
};

// The same protocol at another site.
class TBolMesaj2Operator : public TDershaneOtomasyonOperator
{
public:
    explicit TBolMesaj2Operator(TSmsAyarlari ayarlar) : TDershaneOtomasyonOperator(std::move(ayarlar), 7) {}
};
