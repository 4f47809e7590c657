#pragma once
#include "forms/formqueryf.h"
#include "payroll/donemvarsayilan.h"

#include <QDate>
#include <functional>

class TChoiceBox;

// "Dönem Ayrıntısı": one payroll period. A new period (also a copy) starts with the proposal made
// from the server's date; while it is new, its code, description and dates follow the year and month
// typed until the user types over them.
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
    void ListeleriYukle() override;
    void YeniKayitVarsayilanlari() override;

private:
    void yilAyDegisti();
    TNumberEdit *m_yil;
    TNumberEdit *m_ay;
    TDonemVarsayilan m_oneri; // the proposal the follower fields show, as long as they are untouched
    bool m_kopyaHazir = false;
};
