/*
 * Keeps rows in memory together with an index from upper-cased field names to positions, built
 * once in the constructor, so lookups ignore case. Every row is resized to the field count, so
 * Deger can index a row after a single range check.
 */
#include "tabloverikaynagi.h"

#include "core/turkishcase.h"

TTabloVeriKaynagi::TTabloVeriKaynagi(QString adi, QStringList alanlar, QList<QVariantList> satirlar)
    : TVeriKaynagi(std::move(adi)), m_alanlar(std::move(alanlar))
{
    for (int i = 0; i < m_alanlar.size(); ++i)
        m_indeks.insert(AnsiUpperCaseTr(m_alanlar[i]), i);
    for (QVariantList &s : satirlar)
        SatirEkle(std::move(s));
}

void TTabloVeriKaynagi::SatirEkle(QVariantList satir)
{
    satir.resize(m_alanlar.size());
    m_satirlar.append(std::move(satir));
}

// Unknown names give -1.
int TTabloVeriKaynagi::AlanIndeksi(const QString &alan) const { return m_indeks.value(AnsiUpperCaseTr(alan), -1); }

QVariant TTabloVeriKaynagi::Deger(int satir, int alan) const
{
    if (satir < 0 || satir >= m_satirlar.size() || alan < 0 || alan >= m_alanlar.size())
        return {};
    return m_satirlar[satir][alan];
}
