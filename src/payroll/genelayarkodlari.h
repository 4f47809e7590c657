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

const QList<TGenelAyarKodu> &GenelAyarKodlari();
// The definition of a code, or nullptr for an unknown one.
const TGenelAyarKodu *GenelAyarKodu(const QString &kod);
