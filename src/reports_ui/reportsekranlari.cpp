/*
 * Fills three hook slots with lambdas that route to the preview and the designer. The framework's
 * preview ignores RaporuOnizle's result. The hook for a bare design wraps it in a temporary
 * TRapor. It copies the edited design back only when RaporTasarla reports a change.
 */
#include "reportsekranlari.h"

#include "formrptdsgng.h"
#include "raporonizleme.h"
#include "raportasarla.h"

#include "forms/raporonizleyici.h"
#include "forms/raportasarimcisi.h"
#include "reports/rapor.h"

void ReportsEkranlariniKaydet()
{
    RaporOnizleyici() = [](QWidget *parent, const TRaporTasarimi &tasarim, const QList<const TVeriKaynagi *> &kaynaklar) {
        RaporuOnizle(parent, tasarim, kaynaklar);
    };
    TFormRptDsgnG::Tasarimci() = [](QWidget *parent, TRapor &rapor) { return RaporTasarla(parent, rapor); };
    RaporTasarimcisi() = [](QWidget *parent, TRaporTasarimi &tasarim, const QList<const TVeriKaynagi *> &kaynaklar) {
        TRapor rapor(QString(), nullptr, tasarim);
        if (!RaporTasarla(parent, rapor, kaynaklar))
            return false;
        tasarim = rapor.Tasarim;
        return true;
    };
}
