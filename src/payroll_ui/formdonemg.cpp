/*
 * Builds the grid screen that lists payroll periods from the period query. It opens TFormDonemF
 * for the detail of a row and enables record copying. OlusturmaTamamla is called last, after the
 * list definition and the columns are set.
 */
#include "formdonemg.h"
#include "payroll/listesorgulari.h"
#include "formdonemf.h"

#include "data/dm.h"
#include "forms/datagrid.h"

#include <QAction>

TFormDonemG::TFormDonemG(QWidget *parent) : TFormQueryG_V11(parent)
{
    setWindowTitle(QStringLiteral("Dönem Bilgileri"));
    QueryEsitle(*DM->Donem);
    ListeTanimla(DonemListesiTanimi());
    FormFClass = [](QWidget *p) { return new TFormDonemF(p); };
    // Copying is enabled here. TFormDonemF::FormShow makes a copy start from the new-period
    // proposal instead of the copied row's values.
    ActionKayitKopyala->setVisible(true);
    ActionKayitKopyala->setEnabled(true);
    // REF is loaded as a hidden column; only the remaining columns are shown.
    Grid->SetColumns({TGridColumn::Integer(QStringLiteral("REF"), QStringLiteral("Kayıt No")).Hidden(),
                      TGridColumn::Integer(QStringLiteral("YIL"), QStringLiteral("Yıl"), 50),
                      TGridColumn::Integer(QStringLiteral("AY"), QStringLiteral("Ay"), 40),
                      TGridColumn::Text(QStringLiteral("KOD"), QStringLiteral("Kod"), 80),
                      TGridColumn::Text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 220),
                      TGridColumn::Date(QStringLiteral("BORDRO_TRH"), QStringLiteral("Bordro Trh."), 85),
                      TGridColumn::DateTime(QStringLiteral("KAYIT_ATRH"), QStringLiteral("Kayıt Trh."), 120),
                      TGridColumn::DateTime(QStringLiteral("KAYIT_UTRH"), QStringLiteral("Son Günc. Trh."), 120),
                      TGridColumn::Text(QStringLiteral("EKLEYEN_ID"), QStringLiteral("Kaydeden"), 90),
                      TGridColumn::Text(QStringLiteral("GUNCELLEYEN_ID"), QStringLiteral("Son Güncelleyen"), 110)});
    OlusturmaTamamla();
}
