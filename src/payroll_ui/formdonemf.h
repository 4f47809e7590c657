#pragma once
#include "forms/formqueryf.h"

#include <QDate>
#include <functional>

class TChoiceBox;

// "Dönem Ayrıntısı": one payroll period. A new period (also a copy) starts with the proposal made
// from the server's date.
class TFormDonemF : public TFormQueryF
{
    Q_OBJECT
public:
    explicit TFormDonemF(QWidget *parent = nullptr);

    // "Today" of the proposal; the server's date unless replaced.
    std::function<QDate()> Bugun;

    TChoiceBox *ComboKatsayi;

    void FormShow() override;

protected:
    void YeniKayitVarsayilanlari() override;

private:
    void katsayiListesiYukle();
    bool m_kopyaHazir = false;
};
