#pragma once
#include "forms/formorj.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TCheckListBox;
class TDataGrid;
class TDateEdit;
class TNumberEdit;
class TMuhasebelestirme;

// "Muhasebeleştirme": the payroll of a period as one accrual voucher of the accounting database.
// "Toplam Bul" adds the period up, "Fiş Oluştur" builds the lines and proposes the header, "&Fişi
// Kaydet" writes header and lines at once. The work itself is TMuhasebelestirme's; the screen shows
// its state and keeps the buttons in step with it.
class TFormMuhEnt : public TFormOrj
{
    Q_OBJECT
public:
    explicit TFormMuhEnt(QWidget *parent = nullptr);
    ~TFormMuhEnt() override;

    // Fills the lists and makes the working voucher; false (after saying why) when the screen cannot
    // work: no period at all ("Hiç dönem yok!") or a database error.
    bool Ac();

    QComboBox *EditDonem;
    TCheckListBox *EditBordroTuru;
    QAction *ActionToplamBul;
    QAction *ActionFisOlustur;
    QAction *ActionFisKaydet;
    TDataGrid *GridTahakkuk;
    TDataGrid *GridFis;
    TNumberEdit *EditFisNo;
    TDateEdit *EditTarih;
    QComboBox *EditBirim;
    QLineEdit *EditAciklama;
    QLabel *LabelFark;

    // A voucher built and not yet written: what "&Fişi Kaydet" would write.
    bool DegisiklikVar() const override;

protected:
    bool DegisiklikleriKaydet() override;

private:
    void toplamBul();
    void fisOlustur();
    bool fisKaydet();
    void toplamlariGoster();
    void fisiGoster();
    void durumlariGuncelle();
    void uyarilariGoster();
    QWidget *filtreAlani();
    QWidget *tahakkukAlani();
    QWidget *fisAlani();

    std::unique_ptr<TMuhasebelestirme> m_is;
    QStringList m_uyarilar;
};
