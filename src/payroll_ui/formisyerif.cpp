/*
 * Builds the detail form for one workplace, with its fields bound to the workplace query. The
 * incentive law number accepts only up to five digits. A new record starts with 00000, and the
 * check before saving rewrites the entry into BildirgeKanunNo's form or rejects it.
 */
#include "formisyerif.h"

#include "data/dm.h"
#include "payroll/sgkbildirge.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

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
    QLineEdit *kanun = AddText(QStringLiteral("Teşvik Kanun No"), QStringLiteral("KANUN_NO"));
    // The pattern allows zero to five digits, so an empty box passes the editor and is normalized
    // in KayitKontrol.
    kanun->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), kanun));
    kanun->setToolTip(QStringLiteral("SGK bildirgesinin kanun numarası: teşvik yoksa 00000, 5510 sayılı kanunun "
                                     "indirimi için 05510"));
    resize(480, 330);
}

void TFormIsyeriF::YeniKayitVarsayilanlari()
{
    QueryF->SetValue(QStringLiteral("KANUN_NO"), QStringLiteral("00000"));
}

bool TFormIsyeriF::KayitKontrol()
{
    // Stored as the declaration writes it: "5510" becomes 05510, an empty box 00000.
    const QString girilen = QueryF->AsString(QStringLiteral("KANUN_NO"));
    // BildirgeKanunNo returns an empty string when the entry cannot be used, and otherwise returns
    // the normalized number.
    const QString kanun = BildirgeKanunNo(girilen);
    if (kanun.isEmpty()) {
        KontrolHatasi(QStringLiteral("KANUN_NO"), QStringLiteral("Teşvik kanun numarası en çok 5 rakam olmalıdır (")
                                                      + girilen + QStringLiteral(")."));
        return false;
    }
    // Writes back only when normalization changed the text, for example "5510" becoming 05510.
    if (kanun != girilen)
        QueryF->SetValue(QStringLiteral("KANUN_NO"), kanun);
    return true;
}
