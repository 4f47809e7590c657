#pragma once
#include "forms/formorj.h"

#include <functional>

class QLineEdit;

// "Yedek Alma": a full backup of the program's database into a folder, verified before it is kept; the
// folder and the time of the last backup are remembered in the company parameters.
class TFormYedekF : public TFormOrj
{
    Q_OBJECT
public:
    explicit TFormYedekF(QWidget *parent = nullptr);

    QLineEdit *EditYEDEK_KLASOR;
    QLineEdit *EditYEDEK_SON_ALMA;
    QLineEdit *EditYEDEK_DOSYA;
    QAction *ActionYedekAl;
    QAction *ActionKlasorKaydet;

    void YedekAl();
    void KlasorKaydet();

    // Shows the folder of a finished backup; the desktop's file browser by default, tests replace it.
    static std::function<void(const QString &dosya)> &KlasorAcici();

private:
    void klasorSec();
    QWidget *aciklamalar();
};
