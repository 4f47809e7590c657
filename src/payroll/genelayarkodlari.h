#pragma once
#include <QList>
#include <QString>

// The codes of the general settings (TBL_REGISTRY rows of kind 0) offered on the parameters screen,
// with their descriptions and the kind of value: 2 a number with two decimals, 3 an integer,
// 4 Evet (1) / Hayır (0), 5 a colour; any other kind is text.
struct TGenelAyarKodu
{
    QString Kod;
    QString Aciklama;
    int Tur = 0;
};

class TDM;

const QList<TGenelAyarKodu> &GenelAyarKodlari();
// The definition of a code, or nullptr for an unknown one.
const TGenelAyarKodu *GenelAyarKodu(const QString &kod);

// "Yasal hesaplama kuralları": the payroll calculation applies the SGK ceiling and grants the
// minimum-wage exemptions for the paid days only. Off unless the setting says Evet.
extern const QString kYasalKurallarKodu;
bool YasalKurallarAcik(TDM &dm);
// Whether the office has answered the question yet (the setting exists, Evet or Hayır).
bool YasalKurallarSoruldu(TDM &dm);
void YasalKurallarAyarla(TDM &dm, bool acik);
