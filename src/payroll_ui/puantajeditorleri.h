#pragma once
#include "payroll/puantaj.h"

#include <QList>
#include <QPointer>

class QWidget;
class TNumberEdit;

// Between the payroll record and the number boxes of the record screen: which box shows which column,
// showing the record in the boxes and taking a typed value back into the record. The record stays the
// one truth; the boxes only show it (amounts with two decimals, the record keeps the exact value).
class TPuantajEditorleri
{
public:
    // Fails with a VemoError for a name that is not a column of the record.
    void Ekle(const QString &alan, TNumberEdit *kutu);

    TNumberEdit *Kutu(const QString &alan) const;
    QString Alan(const QWidget *kutu) const; // empty for a box of no column
    QList<TNumberEdit *> Kutular() const;

    // Every box but `haric` (the one being typed into) shows the record's value.
    void Goster(const TPuantaj &r, const QWidget *haric = nullptr) const;
    // The typed value of the box into the record; false (record unchanged) while the text is not a
    // number. An empty box reads as 0 (null for the columns that may be empty).
    bool Oku(const QWidget *kutu, TPuantaj &r) const;

private:
    struct Baglanti
    {
        QPointer<TNumberEdit> kutu;
        const TPuantajKolon *kolon = nullptr;
    };
    const Baglanti *bul(const QWidget *kutu) const;
    QList<Baglanti> m_baglantilar;
};
