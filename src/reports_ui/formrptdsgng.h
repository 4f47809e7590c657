#pragma once
#include "forms/formqueryg.h"

#include <functional>

class TRapor;

// "Rapor Tasarımları": the stored designs of one report id, opened only as the design choice of a
// report form (TasarimSec). Copies, renames, orders, activates, designs and chooses designs, and marks
// the default; the original row is never written back.
class TFormRptDsgnG : public TFormQueryG_V11
{
    Q_OBJECT
public:
    TFormRptDsgnG(int raporTuru, QWidget *parent = nullptr);

    const int RaporTuru;
    QAction *ActionVarsayilanYap;
    QAction *ActionTasarla;
    QAction *ActionAktifPasifYap;

    void VarsayilanYap();
    void AktifPasifYap();
    void Tasarla();

    // The designer on the module's working report, modally; true when the design changed.
    static std::function<bool(QWidget *parent, TRapor &rapor)> &Tasarimci();
    // How the chooser is shown modally; tests replace it to drive the list.
    static std::function<int(TFormRptDsgnG &)> &SeciciGosterici();
};

// The design choice of a report form's design button: the designs of the report id in a modal list
// (its original row made first when it has none). A chosen row's design is loaded into the report and
// its key returned; 0 and the report unchanged otherwise.
int TasarimSec(QWidget *parent, int raporId, TRapor &rapor);
