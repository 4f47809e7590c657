#include "kurumverikaynagi.h"

#include "data/qondm.h"
#include "data/schema.h"

namespace {

// The columns of the company table as the database has them (an older structure may lack some of
// the definition's), the stored passwords left out.
QStringList gosterilenAlanlar(TQonDM &dm, const QString &tablo)
{
    auto bos = dm.OpenSQL(QStringLiteral("select * from ") + tablo + QStringLiteral(" where 1 = 0"));
    QStringList alanlar;
    for (const TField &f : bos->Fields())
        if (!schema::isSecretColumn(f.Name))
            alanlar << f.Name;
    return alanlar;
}

} // namespace

TKurumVeriKaynagi::TKurumVeriKaynagi(TQonDM &dm, QString adi) : TVeriKaynagi(std::move(adi))
{
    const QString tablo = dm.Param->TableName;
    m_sorgu = std::make_unique<TQuery>(&dm);
    m_sorgu->SQL = QStringLiteral("select ") + gosterilenAlanlar(dm, tablo).join(QStringLiteral(", ")) + QStringLiteral(" from ")
                   + tablo + QStringLiteral(" order by ") + dm.KeyFieldName;
    m_sorgu->MaxRecords = 1; // the one parameter row
    m_sorgu->Open();
    m_kaynak = std::make_unique<TSorguVeriKaynagi>(Adi(), *m_sorgu);
}

TKurumVeriKaynagi::~TKurumVeriKaynagi() = default;
