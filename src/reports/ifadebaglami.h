#pragma once
#include <QString>
#include <QVariant>

class TIfade;

// What an expression asks of the report while it is evaluated: the value of a name in brackets, the
// value of an aggregate over the rows of the band's scope, and the report functions.
class TIfadeBaglami
{
public:
    virtual ~TIfadeBaglami() = default;
    // [AD] (kaynak empty) or [Kaynak."AD"]: a field, a variable or a system variable such as Page#.
    virtual QVariant Deger(const QString &kaynak, const QString &ad) = 0;
    // SUM, COUNT, AVG, MIN or MAX (upper case) of the argument, which is null for COUNT().
    virtual QVariant Toplam(const QString &fonksiyon, const TIfade *arguman) = 0;
    // Every other function, its name as written and its arguments evaluated.
    virtual QVariant Fonksiyon(const QString &ad, const QVariantList &argumanlar) = 0;
};
