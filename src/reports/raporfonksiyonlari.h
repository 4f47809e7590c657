#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

// The functions report expressions may call: the amount-in-words and date functions of the printed
// payroll documents, text and number helpers, and the program's constant captions (SabitAck). The
// application's report module derives from it to give SabitAck its captions.
class TRaporFonksiyonlari
{
public:
    virtual ~TRaporFonksiyonlari() = default;

    // A Turkish text saying why no function of that name takes that many arguments; empty when one does.
    static QString Denetle(const QString &ad, int argumanSayisi);
    // The names of all functions, as they are written in designs.
    static QStringList Adlar();

    // Calls a function Denetle accepted; failures raise VemoError.
    virtual QVariant Cagir(const QString &ad, const QVariantList &argumanlar) const;

    // Caption of a program constant; none here.
    virtual QString SabitAck(int grup, int deger) const;
};

// Lenient number reading of reports: a minus sign counts only in the first place, every digit is
// kept, the last "." or "," is the decimal mark and every other character is dropped; nothing read
// gives the default. "1.234,56" and "1,234.56" both read 1234.56.
double StrToFloatDef(const QString &metin, double varsayilan);
