#pragma once
#include "accounting/hesapplani.h"
#include "forms/formorj.h"

#include <optional>

class QLineEdit;
class TDataGrid;
class TMuhasebeDB;

// "Hesap Seçimi": the chart of accounts of the accounting database to pick an account from. The
// search box narrows the list to the accounts whose code or name contains the typed text (I, İ, ı
// and i alike); Enter, a double click or "Seç" chooses the current row, Esc leaves without a choice.
class TFormMuhHesapSecG : public TFormOrj
{
    Q_OBJECT
public:
    explicit TFormMuhHesapSecG(TMuhasebeDB &db, QWidget *parent = nullptr);

    // Opens with `kod` as the search text, positioned on that code. Database errors are shown; then
    // nothing is chosen.
    static std::optional<THesapSecimi> HesapSec(QWidget *parent, const QString &kod);

    // Lists the accounts matching the text; throws VemoError on a database error.
    void Ara(const QString &metin);
    bool Konumlan(const QString &kod);
    std::optional<THesapSecimi> Secim() const;

    QLineEdit *EditArama;
    TDataGrid *Grid;
    QAction *ActionSec;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void secildi();
    TMuhasebeDB &m_db;
    THesapPlaniSatirlari m_satirlar;
};
