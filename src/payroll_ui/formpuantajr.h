#pragma once
#include "forms/formreportf.h"
#include "payroll/puantajraporkriteri.h"

class QLineEdit;
class TCheckListBox;
class TDateEdit;
class TImageComboBox;
class TRapor;

// "Puantaj Raporu": the payroll records of the chosen periods, types and employee codes in one of the
// seven reports (registers, wage sheet, bank and SGK lists, summary), grouped and sorted as chosen.
// A caller that prints one record (the wage sheet of the record screen) sets PuantajRef; the list
// criteria are then ignored.
class TFormPuantajR : public TFormReportF
{
    Q_OBJECT
public:
    explicit TFormPuantajR(QWidget *parent = nullptr);
    ~TFormPuantajR() override;

    TDateEdit *EditIlkTrh;
    TDateEdit *EditSonTrh;
    TCheckListBox *EditDonem;
    TImageComboBox *EditGruplama;
    TImageComboBox *EditSiralama;
    QLineEdit *EditIlkSicilKodu;
    QLineEdit *EditSonSicilKodu;
    TCheckListBox *EditBordroTuru;

    int PuantajRef = -1;
    int SicilRef = -1;
    int DonemRef = -1;

    // The criteria as the controls hold them (and the single record, when set).
    TPuantajRaporKriteri Kriter() const;
    // The report object of the chosen kind.
    TRapor *SeciliRapor() const;
    void Goster() override;
    void Tasarla() override;
    QList<QPair<QString, QString>> SorguMetinleri() const override;

    // The wage sheet of one payroll record, as the record screen and the period list print it.
    static void UcretFoyuGoster(QWidget *parent, int puantajRef, int donemRef = -1);

private:
    QLineEdit *sicilKutusu(const char *ad);
    void listeleriDoldur();
};
