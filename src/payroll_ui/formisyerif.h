/*
 * Declares the workplace detail form, which defaults and checks the incentive law number.
 */
#pragma once
#include "forms/formqueryf.h"

// "İşyeri Ayrıntısı": one workplace.
class TFormIsyeriF : public TFormQueryF
{
    Q_OBJECT
public:
    explicit TFormIsyeriF(QWidget *parent = nullptr);

protected:
    void YeniKayitVarsayilanlari() override;
    bool KayitKontrol() override;
};
