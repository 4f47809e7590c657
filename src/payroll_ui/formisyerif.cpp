#include "formisyerif.h"

#include "data/dm.h"

TFormIsyeriF::TFormIsyeriF(QWidget *parent) : TFormQueryF(parent)
{
    setWindowTitle(QStringLiteral("İşyeri Ayrıntısı"));
    QueryEsitle(*DM->Isyeri);
    AddText(QStringLiteral("Kod"), QStringLiteral("KOD"));
    AddText(QStringLiteral("Ssk No"), QStringLiteral("SSK_NO"));
    AddText(QStringLiteral("Adı"), QStringLiteral("ADI"));
    AddNumber(QStringLiteral("SSK İşv. Oranı"), QStringLiteral("SSK_ISVEREN_ORAN"), 2);
    AddText(QStringLiteral("İl Kodu"), QStringLiteral("IL_KODU"));
    AddText(QStringLiteral("Sıra No"), QStringLiteral("SIRA_NO"));
    AddText(QStringLiteral("Alt İşveren Numarası"), QStringLiteral("ALT_ISVEREN_NUMARASI"));
    resize(480, 300);
}
