#pragma once
#include "verikaynagi.h"

#include <QHash>
#include <QList>

// Rows kept in memory: for tests, for lists printed as they are shown, for figures a screen computed.
class TTabloVeriKaynagi : public TVeriKaynagi
{
public:
    TTabloVeriKaynagi(QString adi, QStringList alanlar, QList<QVariantList> satirlar = {});

    void SatirEkle(QVariantList satir); // missing values are null, extra ones are dropped

    QStringList AlanAdlari() const override { return m_alanlar; }
    int AlanIndeksi(const QString &alan) const override;
    int SatirSayisi() const override { return int(m_satirlar.size()); }
    QVariant Deger(int satir, int alan) const override;

private:
    QStringList m_alanlar;
    QHash<QString, int> m_indeks; // upper-case name -> position
    QList<QVariantList> m_satirlar;
};
