#pragma once
#include "satirkolonu.h"

#include <QList>
#include <QString>
#include <QVariant>

// The numeric columns of one TBL_PUANTAJ row, kept as plain numbers so that a recalculation touches
// nothing but doubles. Numbered columns are arrays indexed by the payroll's own numbers (1..15 for
// earnings, 1..5 for deductions); element 0 is unused.
struct TPuantajSayilar
{
    int DONEM_REF = 0;
    int SICIL_REF = 0;
    int BORDRO_TURU = 0;
    int ISYERI_REF = 0;
    double KZ_CARPANi[16] = {};
    double KZ_KATSAYIi[16] = {};
    double KZ_TOPLAMi[16] = {};
    double KZ_TOPLAM = 0;
    double KS_CARPANi[6] = {};
    double KS_KATSAYIi[6] = {};
    double KS_TOPLAMi[6] = {};
    double KS_TOPLAM = 0;
    double SSK_MATRAH = 0;
    double SSK_ISCI = 0;
    double SSK_ISVEREN = 0;
    double SSK_ISS_ISCI = 0;
    double SSK_ISS_ISVEREN = 0;
    double SSK_KVSK_TUTAR = 0;
    double V_MATRAH = 0;
    double V_IND_KV_MATRAH = 0;
    double V_MATRAH_IND_TUTAR = 0;
    double V_IND_TUTAR = 0;
    double V_TUTAR = 0;
    double DV_TUTAR_INDIRIMSIZ = 0;
    double DV_TUTAR_INDIRIM = 0;
    double DV_TUTAR = 0;
    double AGI_TUTAR = 0;
    double NET_ODEME = 0;
    double ISV_MALIYET = 0;
    double KV_MATRAH = 0;
    double V_ENG_IND_TUTAR = 0;

    bool operator==(const TPuantajSayilar &) const = default;
};

// One payroll record: every column of TBL_PUANTAJ. The columns the calculation neither reads nor
// writes (the key, the missing days and the audit columns) are carried as they came, null included.
struct TPuantaj : TPuantajSayilar
{
    QVariant REF;
    QVariant EKSIK_GUN_NEDENI;
    QVariant EKSIK_GUN_SAYISI;
    QVariant KAYIT_DURUM;
    QVariant KAYIT_APERSONEL_REF;
    QVariant KAYIT_ATRH;
    QVariant KAYIT_UPERSONEL_REF;
    QVariant KAYIT_UTRH;
    int ELLE_GIRILEN = 0; // ElleAgi | ElleIssIsveren: what the clerk typed and recalculations keep

    // The allowance is typed by hand: the calculation keeps AGI_TUTAR (its manual mode).
    static constexpr int ElleAgi = 1;
    // The employer unemployment share is the value typed, not replaced by a recalculation since.
    static constexpr int ElleIssIsveren = 2;

    bool operator==(const TPuantaj &) const = default;
};

// A column of the record, with what the record screen needs to know of it.
struct TPuantajKolon : TSatirKolonu<TPuantaj>
{
    bool HesapGirdisi = false; // a change of it starts a recalculation (AGI_TUTAR: manual mode only)
};

// The record's columns in the table's column order; the record screen and the data layer map fields
// through them.
const QList<TPuantajKolon> &PuantajKolonlari();
const TPuantajKolon *PuantajKolonBul(QStringView ad); // nullptr for an unknown name

QVariant PuantajDegerOku(const TPuantaj &r, const TPuantajKolon &k);
// Null reads as 0 for numeric columns; a value that is not a number is refused with a VemoError.
void PuantajDegerYaz(TPuantaj &r, const TPuantajKolon &k, const QVariant &v);
