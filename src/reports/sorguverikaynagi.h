#pragma once
#include "verikaynagi.h"

class TQuery;

// The rows of an open query of the data module. Hidden fields (stored passwords of the company row)
// are not offered to designs. The query must stay open while the report is prepared.
class TSorguVeriKaynagi : public TVeriKaynagi
{
public:
    TSorguVeriKaynagi(QString adi, const TQuery &sorgu, QStringList gizliAlanlar = {});

    QStringList AlanAdlari() const override;
    int AlanIndeksi(const QString &alan) const override;
    int SatirSayisi() const override;
    QVariant Deger(int satir, int alan) const override;

private:
    const TQuery &m_sorgu;
    QStringList m_gizli; // upper case
};
