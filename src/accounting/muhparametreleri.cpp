/*
 * Reads the accounting codes from the first parameter row by key, and picks the expense account of
 * a payroll type.
 */
#include "muhparametreleri.h"

#include "data/qondm.h"

QString TMuhParametreleri::GiderHesabi(int bordroTuru) const
{
    // Type 5 uses MUH_HP_KOD14. Types 1 and any unlisted type use MUH_HP_KOD1, and so does type 5
    // when code 14 is empty.
    const int no = bordroTuru == 3 ? 13 : bordroTuru == 5 ? 14 : bordroTuru == 7 ? 15 : 1;
    return Muh(no).isEmpty() ? Muh(1) : Muh(no);
}

TMuhParametreleri MuhParametreOku(TQonDM &dm)
{
    TMuhParametreleri p;
    auto q = dm.OpenSQL(QStringLiteral("select * from ") + dm.Param->TableName + QStringLiteral(" order by ") + dm.KeyFieldName);
    // With no parameter row, the defaults stay: kind 1 and all codes empty.
    if (q->IsEmpty())
        return p;
    q->First();
    const auto kod = [&q](const QString &name) { return q->AsString(name).trimmed(); };
    p.FisKayitYeri = q->AsInteger(QStringLiteral("MUH_FIS_KAYIT_YERI"));
    for (int i = 1; i <= 15; ++i) {
        p.MuhHpKod[i - 1] = kod(QStringLiteral("MUH_HP_KOD%1").arg(i));
        p.KzHpKod[i - 1] = kod(QStringLiteral("KZ_HP_KOD%1").arg(i));
    }
    for (int j = 1; j <= 5; ++j)
        p.KsHpKod[j - 1] = kod(QStringLiteral("KS_HP_KOD%1").arg(j));
    return p;
}
