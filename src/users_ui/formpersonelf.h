#pragma once
#include "forms/formqueryf.h"

#include <array>

class QLabel;
class TFormImageEditF;

// "Personel Bilgileri": one row of TBL_PERSONEL. User rows (TIP 1) are accounts; role rows (TIP 3)
// and the everybody row (TIP 5) only carry rights, so the form keeps their kind and does not let them
// log in.
class TFormPersonelF : public TFormQueryF
{
    Q_OBJECT
public:
    explicit TFormPersonelF(QWidget *parent = nullptr);

    // The kind a new row gets: 1 for "Ekle", 3 for "Grup Ekle".
    int YeniKayitTipi = 1;

    QLineEdit *EditLOGIN_ID;
    QLineEdit *EditLOGIN_PASSWORD; // never shows the stored value; typed text replaces it
    QLineEdit *EditKISALTMA;
    TChoiceBox *ComboTIP;          // "Kayıt Türü": fixed for users, role or everybody for the others
    std::array<QCheckBox *, 4> CheckYetki; // YETKI1 positions 1 to 4
    TFormImageEditF *ResimFoto; // " Personel Fotoğrafı "
    TFormImageEditF *ResimImza; // " İmza ve Kaşe Taraması "

    // The kind of the row being edited (TIP; 1 when empty).
    int KayitTipi() const;

    void FormShow() override;
    bool DegisiklikVar() const override;

protected:
    void YeniKayitVarsayilanlari() override;
    bool KayitKontrol() override;

private:
    void buildUi();
    void kindChanged();
};
