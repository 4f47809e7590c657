#pragma once
#include "forms/formorj.h"
#include "reports/tasarimsayfasi.h"

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

// "Sayfa Yapısı": the paper, its orientation and the margins of a report's pages, for laying the
// report out again.
class TFormSayfaYapisi : public TFormOrj
{
    Q_OBJECT
public:
    explicit TFormSayfaYapisi(const TTasarimSayfasi &sayfa, QWidget *parent = nullptr);

    // The page with what was chosen (its bands untouched).
    TTasarimSayfasi Sayfa() const;

    QComboBox *Kagit;
    QRadioButton *Dikey;
    QRadioButton *Yatay;
    QDoubleSpinBox *Sol;
    QDoubleSpinBox *Ust;
    QDoubleSpinBox *Sag;
    QDoubleSpinBox *Alt;

private:
    TTasarimSayfasi m_sayfa;
};
