/*
 * Turns the report form's grouping and sort positions into SQL expressions. Each drop-down's
 * choices live in a function-local static list, and both getters pick from their list at the
 * stored position through one shared helper.
 */
#include "puantajraporkriteri.h"

namespace {

// Falls back to the first entry when konum is negative or past the end, so position 5 in a
// three-entry list yields entry 0. Both lists passed here have three entries, so first() always
// has an element to return.
const QString &secilen(const QList<TRaporSecenegi> &liste, int konum)
{
    return (konum >= 0 && konum < liste.size() ? liste.at(konum) : liste.first()).Ifade;
}

} // namespace

const QList<TRaporSecenegi> &TPuantajRaporKriteri::Gruplamalar()
{
    static const QList<TRaporSecenegi> liste = {
        {QStringLiteral("Bordro Türü"), QStringLiteral("SC.BORDRO_TURU")},
        {QStringLiteral("Dönem Kodu"), QStringLiteral("PT.DONEM_REF")},
        {QStringLiteral("Sicil Kodu"), QStringLiteral("PT.SICIL_REF")},
    };
    return liste;
}

const QList<TRaporSecenegi> &TPuantajRaporKriteri::Siralamalar()
{
    static const QList<TRaporSecenegi> liste = {
        {QStringLiteral("Personel Kodu"), QStringLiteral("SC.KOD")},
        {QStringLiteral("Personel Soyadı"), QStringLiteral("SC.SOYADI || ' ' || SC.ADI")},
        {QStringLiteral("Personel Adı"), QStringLiteral("SC.ADI || ' ' || SC.SOYADI")},
    };
    return liste;
}

QString TPuantajRaporKriteri::GruplamaIfadesi() const { return secilen(Gruplamalar(), Gruplama); }

QString TPuantajRaporKriteri::SiralamaIfadesi() const { return secilen(Siralamalar(), Siralama); }
