#pragma once
#include "forms/formorj.h"

class QLineEdit;
class QPushButton;

// "Şifre Değiştirme": the logged-in user changes his own password.
class TFormSifreDegis : public TFormOrj
{
    Q_OBJECT
public:
    explicit TFormSifreDegis(QWidget *parent = nullptr);

    QLineEdit *EditKullaniciAdi;
    QLineEdit *EditEskiSifre;
    QLineEdit *EditYeniSifre;
    QLineEdit *EditYeniSifreTekrar;
    QPushButton *ButtonKaydet;
    QPushButton *ButtonVazgec;

    // "Kaydet": stores the new password and closes, or shows what is wrong and stays.
    bool Kaydet();
};
