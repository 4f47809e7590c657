#pragma once
#include "forms/formqueryf.h"

class QCheckBox;

// "Rapor Tasarımı": name, default flag, state, description and position of one stored design of the
// report id the list gives. The original row's flag is shown, never changed here.
class TFormRptDsgnF : public TFormQueryF
{
    Q_OBJECT
public:
    explicit TFormRptDsgnF(QWidget *parent = nullptr);

    int RaporTuru = 0;
    QCheckBox *CheckKullanimda; // ticked: KAYIT_DURUM 0

    void FormShow() override;

protected:
    void YeniKayitVarsayilanlari() override;
    void KayitAlanlariniYaz() override;
    QString KayitIslemi() override;

private:
    QCheckBox *m_orijinal;
};
