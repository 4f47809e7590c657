/*
 * Builds the grid screen that lists workplaces from the workplace query and opens TFormIsyeriF for
 * a row's detail. The columns show every field of the detail form, and REF is loaded but hidden.
 * OlusturmaTamamla runs last, after the list definition and the columns are set.
 */
#include "formisyerig.h"
#include "payroll/listesorgulari.h"
#include "formisyerif.h"

#include "data/dm.h"
#include "forms/datagrid.h"

TFormIsyeriG::TFormIsyeriG(QWidget *parent) : TFormQueryG_V11(parent)
{
    setWindowTitle(QStringLiteral("İşyeri Bilgileri"));
    QueryEsitle(*DM->Isyeri);
    ListeTanimla(IsyeriListesiTanimi());
    FormFClass = [](QWidget *p) { return new TFormIsyeriF(p); };
    Grid->SetColumns({TGridColumn::Integer(QStringLiteral("REF"), QStringLiteral("Kayıt No")).Hidden(),
                      TGridColumn::Text(QStringLiteral("KOD"), QStringLiteral("Kod"), 80),
                      TGridColumn::Text(QStringLiteral("SSK_NO"), QStringLiteral("SSK No"), 240),
                      TGridColumn::Text(QStringLiteral("ADI"), QStringLiteral("Adı"), 240),
                      TGridColumn::Number(QStringLiteral("SSK_ISVEREN_ORAN"), QStringLiteral("SSK. İşv.Or."), 2, 90),
                      TGridColumn::Text(QStringLiteral("IL_KODU"), QStringLiteral("İl Kodu"), 60),
                      TGridColumn::Text(QStringLiteral("SIRA_NO"), QStringLiteral("Sıra No"), 70),
                      TGridColumn::Text(QStringLiteral("ALT_ISVEREN_NUMARASI"), QStringLiteral("Alt İşveren No"), 110),
                      TGridColumn::Text(QStringLiteral("KANUN_NO"), QStringLiteral("Kanun No"), 80)});
    OlusturmaTamamla();
}
