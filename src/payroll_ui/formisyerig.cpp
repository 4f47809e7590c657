#include "formisyerig.h"
#include "formisyerif.h"

#include "data/dm.h"
#include "forms/datagrid.h"

TFormIsyeriG::TFormIsyeriG(QWidget *parent) : TFormQueryG_V11(parent)
{
    setWindowTitle(QStringLiteral("İşyeri Bilgileri"));
    QueryEsitle(*DM->Isyeri);
    OriginalQuery = QStringLiteral(
        "select TBL_ISYERI.*, EK.LOGIN_ID as EKLEYEN_ID, GN.LOGIN_ID as GUNCELLEYEN_ID\n"
        "from TBL_ISYERI\n"
        "  left outer join TBL_PERSONEL EK on EK.REF = TBL_ISYERI.KAYIT_APERSONEL_REF\n"
        "  left outer join TBL_PERSONEL GN on GN.REF = TBL_ISYERI.KAYIT_UPERSONEL_REF");
    AramaAlanlari = {QStringLiteral("TBL_ISYERI.KOD"), QStringLiteral("TBL_ISYERI.ADI"), QStringLiteral("TBL_ISYERI.SSK_NO")};
    FormFClass = [](QWidget *p) { return new TFormIsyeriF(p); };
    Grid->SetColumns({TGridColumn::Integer(QStringLiteral("REF"), QStringLiteral("Kayıt No")).Hidden(),
                      TGridColumn::Text(QStringLiteral("KOD"), QStringLiteral("Kod"), 80),
                      TGridColumn::Text(QStringLiteral("SSK_NO"), QStringLiteral("SSK No"), 240),
                      TGridColumn::Text(QStringLiteral("ADI"), QStringLiteral("Adı"), 240),
                      TGridColumn::Number(QStringLiteral("SSK_ISVEREN_ORAN"), QStringLiteral("SSK. İşv.Or."), 2, 90),
                      TGridColumn::Text(QStringLiteral("IL_KODU"), QStringLiteral("İl Kodu"), 60),
                      TGridColumn::Text(QStringLiteral("SIRA_NO"), QStringLiteral("Sıra No"), 70),
                      TGridColumn::Text(QStringLiteral("ALT_ISVEREN_NUMARASI"), QStringLiteral("Alt İşveren No"), 110)});
    OlusturmaTamamla();
}
