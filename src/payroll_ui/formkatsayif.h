/*
 * Declares the coefficient-set detail form. Its private helpers create bound number editors and
 * lay them out in two captioned grid columns, counting rows separately for each column.
 */
#pragma once
#include "forms/formqueryf.h"

class QGridLayout;

// "Yasal Katsayı Ayrıntısı": one legal coefficient set.
class TFormKatsayiF : public TFormQueryF
{
    Q_OBJECT
public:
    explicit TFormKatsayiF(QWidget *parent = nullptr);

protected:
    void YeniKayitVarsayilanlari() override;

private:
    TNumberEdit *sayi(const QString &field, int decimals, const QString &hint = QString());
    void satir(int column, const QString &caption, QWidget *a, QWidget *b = nullptr);
    QGridLayout *m_grid;
    int m_row[2] = {0, 0};
};
