#pragma once
#include "qonrm.h"

// The report module of this program: the generic one with the program's constant captions for the
// designs' SabitAck. One instance, created at start-up after the data module.
class TRM : public TQonRM
{
public:
    explicit TRM(TQonDM &dm);
    ~TRM() override;

    // Group 1: the payroll type of a code (1 to 7; a code without a type gives nothing, any other code
    // itself as text). Any other group: "Sabit türü bulunamadı".
    QString SabitAck(int grup, int deger) const override;
};

// The one report module, set while it exists.
extern TRM *RM;
