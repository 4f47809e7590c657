#pragma once
#include "forms/formorj.h"
#include "maintenance/excelyukleme.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TDataGrid;

// "Dışarıdan Veri Yükleme": the first sheet of an Excel workbook (.xls or .xlsx) in a read-only grid,
// the column names of the user table as a guide, and the loads of the chosen kind over the sheet's rows.
// The reading, the checks and the walk are excelyukleme's; this screen shows them.
class TFormExcelImportF : public TFormOrj
{
    Q_OBJECT
public:
    explicit TFormExcelImportF(QWidget *parent = nullptr);

    QComboBox *EditIslemTuru;
    QLineEdit *EditExcelFile;
    QToolButton *ButtonExcelFile;
    TDataGrid *Grid;
    QLineEdit *EditKayit;
    QPlainTextEdit *MemoLog;
    QPlainTextEdit *MemoAlanlar;
    QLabel *LabelDikkat;
    QAction *ActionGoster;
    QAction *ActionYukle;

    void Goster();
    // Starts a load of the chosen kind; pressed again during one, stops it.
    void Yukle();
    bool Yukleniyor() const { return m_yukleniyor; }

    // The workbook the ellipsis button picks (parent, current path, filter); a file dialog by default,
    // tests replace it. An empty answer keeps the path.
    static std::function<QString(QWidget *, const QString &, const QString &)> &DosyaSecici();

    bool Kapanabilir() override;
    bool KapanisErtelendi() const override { return m_kapanacak; }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    QWidget *ustPanel();
    QWidget *altPanel();
    void dosyaSec();
    void sayfayiKapat();
    void gridiDoldur();
    void alanAdlariniYaz();
    void kilitle(bool yukleniyor);
    bool kapanisiErtele(); // during a load: stops it and closes when it returned

    excelyukleme::TTablo m_tablo;
    bool m_yukleniyor = false;
    bool m_durdur = false;
    bool m_kapanacak = false;
};
