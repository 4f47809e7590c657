/*
 * Offers the rows of an open TQuery as a report data source while hiding the listed fields. Hidden
 * names are stored upper-cased with AnsiUpperCaseTr, so the hidden check ignores case by Turkish
 * rules. Hidden fields are left out of the name list and answer -1 to index lookups.
 */
#include "sorguverikaynagi.h"

#include "core/turkishcase.h"
#include "data/query.h"

TSorguVeriKaynagi::TSorguVeriKaynagi(QString adi, const TQuery &sorgu, QStringList gizliAlanlar)
    : TVeriKaynagi(std::move(adi)), m_sorgu(sorgu)
{
    for (const QString &a : gizliAlanlar)
        m_gizli << AnsiUpperCaseTr(a);
}

QStringList TSorguVeriKaynagi::AlanAdlari() const
{
    QStringList out;
    for (const TField &f : m_sorgu.Fields())
        if (!m_gizli.contains(AnsiUpperCaseTr(f.Name)))
            out << f.Name;
    return out;
}

int TSorguVeriKaynagi::AlanIndeksi(const QString &alan) const
{
    if (m_gizli.contains(AnsiUpperCaseTr(alan)))
        return -1;
    return m_sorgu.FieldIndex(alan);
}

int TSorguVeriKaynagi::SatirSayisi() const { return m_sorgu.Active() ? m_sorgu.RecordCount() : 0; }

QVariant TSorguVeriKaynagi::Deger(int satir, int alan) const
{
    // A closed query counts zero rows, so it gives a null value for every cell, as out-of-range
    // rows and fields do.
    if (satir < 0 || satir >= SatirSayisi() || alan < 0 || alan >= m_sorgu.Fields().size())
        return {};
    return m_sorgu.Row(satir).value(alan);
}
