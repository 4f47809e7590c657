#pragma once
#include "forms/formqueryg.h"

// "Yasal Katsayılar": the legal coefficient sets; "Resmi Katsayıları Yükle" adds the published sets
// that are missing, and asks once whether the lawful calculation rules apply.
class TFormKatsayiG : public TFormQueryG_V11
{
    Q_OBJECT
public:
    explicit TFormKatsayiG(QWidget *parent = nullptr);

    QAction *ActionResmiKatsayilar;
    void ResmiKatsayilariYukle();

private:
    void yasalKurallariSor();
};
