#pragma once
#include "core/verror.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QStringList>

class TDM;

// The problems that kept a load from writing anything, each one line.
class TVeriYuklemeHatasi : public VemoError
{
public:
    explicit TVeriYuklemeHatasi(QStringList sorunlar)
        : VemoError(sorunlar.join(QLatin1Char('\n'))), m_sorunlar(std::move(sorunlar))
    {
    }
    const QStringList &Sorunlar() const { return m_sorunlar; }

private:
    QStringList m_sorunlar;
};

// Loads one JSON document of master data and payroll records all or nothing, through the checks and
// audit entries of the screens:
//   {"resmiKatsayilar": true, "yasalKurallar": true,
//    "isyerleri": [{TBL_ISYERI columns}], "donemler": [{TBL_DONEM columns, "KATSAYI_TARIH": "2026-01-01"}],
//    "siciller": [{TBL_SICIL columns, "ISYERI_KOD": "..."}],
//    "puantajlar": [{"DONEM_KOD": "...", "SICIL_KOD": "...", record inputs}]}
// Every member is optional; references go by code (a coefficient set by its date, from the database or
// the official sets loaded with it). A record gets the defaults of a new record, then the given inputs,
// and is calculated and saved as the record screen saves it.
class TVeriYukleme
{
public:
    explicit TVeriYukleme(TDM &dm) : m_dm(dm) {}

    // Every problem of the document is collected first; any problem raises a TVeriYuklemeHatasi and
    // nothing is written. So does a failure while writing (all is rolled back). Returns the rows
    // added per table, in the order of the document's members.
    QList<QPair<QString, int>> Yukle(const QJsonObject &belge);

private:
    TDM &m_dm;
};
