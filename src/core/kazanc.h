#pragma once
#include <QString>

// One earning or deduction definition of a payroll record.
struct TKazanc
{
    int Sira = 0;
    QString Adi;
    bool SSK = true;    // subject to social security
    bool Vergi = true;  // subject to income tax
    bool DVergi = true; // subject to stamp duty
    double Carpan = 1;

    // The three flags from a parameter text such as "110": a character other than '0', or a missing
    // one, means included.
    void SetFlags(const QString &paramText)
    {
        SSK = paramText.size() < 1 || paramText[0] != u'0';
        Vergi = paramText.size() < 2 || paramText[1] != u'0';
        DVergi = paramText.size() < 3 || paramText[2] != u'0';
    }
};
