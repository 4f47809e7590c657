/*
 * Reads one employee's head values from TBL_SICIL into a TSicilBaslik, using the key condition
 * AnahtarKosulu builds for sicilRef; when no row matches, every field stays a null QVariant.
 */
#include "sicilbaslik.h"

#include "data/qondm.h"

TSicilBaslik TSicilBaslik::Oku(TQonDM &dm, int sicilRef)
{
    auto q = dm.OpenSQL(QStringLiteral("select TC_KIMLIK, ISE_GIRIS_TARIHI, ADI, SOYADI, ISYERI_REF, MEDENI_DURUM, "
                                       "AGI_COCUK_SAYISI from TBL_SICIL where ")
                        + AnahtarKosulu(sicilRef));
    TSicilBaslik b;
    if (q->IsEmpty())
        return b;
    // Only the first row is read, and each value is taken by column name.
    q->First();
    const auto deger = [&](const char *f) { return q->Value(QString::fromLatin1(f)); };
    b.TC_KIMLIK = deger("TC_KIMLIK");
    b.ISE_GIRIS_TARIHI = deger("ISE_GIRIS_TARIHI");
    b.ADI = deger("ADI");
    b.SOYADI = deger("SOYADI");
    b.ISYERI_REF = deger("ISYERI_REF");
    b.MEDENI_DURUM = deger("MEDENI_DURUM");
    b.AGI_COCUK_SAYISI = deger("AGI_COCUK_SAYISI");
    return b;
}
