/*
 * Chooses a column's editing range by fixed rules on its upper-cased name first, then by its
 * declared type in the schema, and falls back to the amount range.
 */
#include "sutunaraligi.h"
#include "schema.h"

#include <QString>

TSayiAraligi SutunAraligi(QStringView tablo, QStringView sutun)
{
    const QString ad = sutun.toString().toUpper();
    // The rules are tried in order, so a name like X_ORAN_YIL gets 0–100, not the year range.
    if (ad.contains(QLatin1String("_ORAN")))
        return {0, 100};
    if (ad == QLatin1String("DONEM_KAC_GUN") || ad == QLatin1String("EKSIK_GUN_SAYISI"))
        return {0, 31};
    if (ad == QLatin1String("AY"))
        return {1, 12};
    if (ad == QLatin1String("YIL") || ad.endsWith(QLatin1String("_YIL")))
        return {1900, 2100};
    if (ad.contains(QLatin1String("COCUK")) && (ad.endsWith(QLatin1String("_SAYISI")) || ad.endsWith(QLatin1String("_MAX"))))
        return {0, 99};
    if (ad == QLatin1String("CARPAN") || ad.startsWith(QLatin1String("KZ_CARPAN")) || ad.startsWith(QLatin1String("KS_CARPAN")))
        return {-99999, 99999};
    // A table or column missing from the schema falls to the amount range.
    const schema::Table *t = schema::definition().table(tablo);
    const schema::Column *c = t ? t->column(sutun) : nullptr;
    return c && c->type == schema::ColType::Integer ? kTamSayiAraligi : kTutarAraligi;
}
