#pragma once
#include <QList>
#include <QString>
#include <optional>

class TQonDM;

// The saved filter settings of the report forms: TBL_REGISTRY rows of kind 103 whose KOD is the form's
// name in upper case, "~" and the setting's name, with the settings text in DEGER_STR. Every user sees
// every setting; PERSONEL_REF only records who made it. Names and texts reach the database as bound
// values.
struct TRaporFiltresi
{
    int Ref = 0;
    QString Adi; // KOD after its first "~", at most 99 characters
};

// The name as it is stored: every "&", " OR " and " LIKE " removed, every "--" reduced to "-".
QString FiltreAdiTemizle(QString ad);
// The longest name a setting of that form can have (KOD holds 100 characters).
int FiltreAdiAzamiUzunluk(const QString &formAdi);

QList<TRaporFiltresi> RaporFiltreleri(TQonDM &dm, const QString &formAdi);
// Stores the settings text under the name: into the row `ref` when it is positive, else into the
// form's setting of that name, else into a new row. Returns the row's key.
int RaporFiltresiKaydet(TQonDM &dm, const QString &formAdi, int ref, const QString &ad, const QString &metin,
                        int personelRef);
// The settings text of the row; none when the row is gone.
std::optional<QString> RaporFiltresiOku(TQonDM &dm, int ref);
