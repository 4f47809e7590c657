#pragma once
#include "forms/formqueryg.h"

// "Dönem Bilgileri": the payroll periods.
class TFormDonemG : public TFormQueryG_V11
{
    Q_OBJECT
public:
    explicit TFormDonemG(QWidget *parent = nullptr);
};
