#include "reportsekranlari.h"

#include "raporonizleme.h"

#include "forms/raporonizleyici.h"

void ReportsEkranlariniKaydet()
{
    RaporOnizleyici() = [](QWidget *parent, const TRaporTasarimi &tasarim, const QList<const TVeriKaynagi *> &kaynaklar) {
        RaporuOnizle(parent, tasarim, kaynaklar);
    };
}
