#pragma once
#include "forms/formqueryg.h"

// "İşyeri Bilgileri": the workplaces of the employer.
class TFormIsyeriG : public TFormQueryG_V11
{
    Q_OBJECT
public:
    explicit TFormIsyeriG(QWidget *parent = nullptr);
};
