#pragma once
#include "formreportf.h"
#include "izgararaporu.h"

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class TDataGrid;
class TFormQueryG_V11;

// "Kayıt Listesi Yazdırma": prints a list as it is shown. The report is built from the grid on the
// fly and never stored. The caller sets the list form (and the grid when it is not that form's),
// builds the report and shows the form modally.
class TFormPrintcxGridF : public TFormReportF
{
    Q_OBJECT
public:
    explicit TFormPrintcxGridF(QWidget *parent = nullptr);
    ~TFormPrintcxGridF() override;

    TFormQueryG_V11 *FQueryG1 = nullptr;    // the owner when it is a list form and nothing was set
    TDataGrid *DBGridDBTableView = nullptr; // the list form's grid when not set
    QString Baslik;                         // an extra title, offered first

    QComboBox *EditBaslik;
    QComboBox *EditSigdir;

    // Builds the report from the grid as it is shown now; each change of "Sığdırma" builds it again.
    void cxViewToFastReport();
    const TRaporTasarimi &Tasarim() const { return m_tasarim; }
    // "&Göster": the current title into the report, then the preview.
    void Goster() override;
    // The designer on the generated report (never stored; the designer may save it to a file). What
    // is designed there is what "&Göster" shows, until the report is built again.
    void Tasarla() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void cagiraniBul();
    // The report built from the grid when it is not yet, with the current title; false (and said)
    // when there is no grid to print.
    bool raporHazir();
    void basliklariDoldur();

    TRaporTasarimi m_tasarim;
    std::unique_ptr<TTabloVeriKaynagi> m_kaynak;
    bool m_basliklarDolu = false;
};
