#pragma once
#include "stdparam.h"

#include "core/kazanc.h"

#include <QDate>
#include <array>

// The parameters of this installation and session, loaded from TBL_PARAM and the general settings
// each time the application connection opens (TDM::ParametreYukle).
class TCurrentParam : public TStdParam
{
public:
    static constexpr int KazancSayisi = 15;
    static constexpr int KesintiSayisi = 5;

    TCurrentParam();

    int KokGrupRef = 0;
    int IsimDuzelt = 0;
    qint64 MaxFileSize = 10485760;  // bytes
    qint64 Agent_Interval = 60;     // seconds
    QString Mh_HesapAyraci = QStringLiteral(".");
    bool KilitKontrolYap = true;
    bool DuzeltmeModu = false;
    bool OnCreateEnabled = true;
    QDate IslemKilitTrh;            // null when no lock date is set
    std::array<TKazanc, KazancSayisi> Kazanclar;   // earning i is Kazanclar[i - 1]
    std::array<TKazanc, KesintiSayisi> Kesintiler; // deduction j is Kesintiler[j - 1]

    // Earning i (1 to 15) and deduction j (1 to 5) by their payroll numbers.
    TKazanc &Kazanc(int i) { return Kazanclar.at(i - 1); }
    const TKazanc &Kazanc(int i) const { return Kazanclar.at(i - 1); }
    TKazanc &Kesinti(int j) { return Kesintiler.at(j - 1); }
    const TKazanc &Kesinti(int j) const { return Kesintiler.at(j - 1); }

    // Defaults set when the application starts: version, program folder, update program.
    void UygulamaBaslangici();
    // Defaults set again when the data module is created, before the parameters are loaded.
    void VeriModuluBaslangici();
};

// The one current-parameters object of the program.
extern TCurrentParam CurrentParam;
