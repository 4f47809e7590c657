/*
 * Maps the ActionBelgeler screen name to a factory building TFormBelgeG.
 */
#include "documentsekranlari.h"
#include "formbelgeg.h"

#include "forms/ekrankayitlari.h"

void DocumentsEkranlariniKaydet()
{
    ekrankayitlari::Kaydet(QStringLiteral("ActionBelgeler"), [](QWidget *p) -> QDialog * { return new TFormBelgeG(p); });
}
