#pragma once
#include <QString>
#include <QVariant>
#include <array>

class TQonDM;

// The parameter row's accounting values: the document kind and the account codes of the voucher.
struct TMuhParametreleri
{
    int FisKayitYeri = 1;             // MUH_FIS_KAYIT_YERI: 2 "Muhasebe Fişi", otherwise "Ödeme Emri"
    std::array<QString, 15> MuhHpKod; // MUH_HP_KOD1..15 as MuhHpKod[i - 1]
    std::array<QString, 15> KzHpKod;  // KZ_HP_KOD1..15, the account of earning i
    std::array<QString, 5> KsHpKod;   // KS_HP_KOD1..5, the account of deduction j

    const QString &Muh(int i) const { return MuhHpKod.at(i - 1); }
    // Tur of the voucher header and lines: 2 for "Muhasebe Fişi", 1 otherwise.
    int FisTuru() const { return FisKayitYeri == 2 ? 2 : 1; }
    // IslemTuru / islemturu: 5 for "Muhasebe Fişi", empty otherwise.
    QVariant IslemTuru() const { return FisKayitYeri == 2 ? QVariant(5) : QVariant(); }
    // The expense account of a payroll type; MUH_HP_KOD1 for a type without one of its own.
    QString GiderHesabi(int bordroTuru) const;
};

// The accounting values of the parameter row as stored now, codes trimmed.
TMuhParametreleri MuhParametreOku(TQonDM &dm);
