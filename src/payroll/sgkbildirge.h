#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class TQonDM;
class TQuery;

// The monthly SGK declaration (AYLIKBILDIRGELER), one document per workplace, written in ISO-8859-9.

struct TBildirgeIsyeri
{
    QString IsyeriSicil; // ISYERISICIL: the 21 digits of the registration number without check and subcontractor digits
    QString KontrolNo;   // KONTROLNO: the two check digits
    QString AraciNo;     // ISYERIARACINO: three digits, "000" for the main employer
    QString Unvan;       // ISYERIUNVAN: company name, at most 50 characters
    QString Adres;       // ISYERIADRES: company address, at most 50 characters
    QString VergiNo;     // ISYERIVERGINO
};

struct TBildirgeSigortali
{
    QString SigortaliSicil; // SSK_SICIL_NO
    QString TcKimlik;
    QString Ad;
    QString Soyad;
    double Pek = 0; // SSK_MATRAH of the record
    double Gun = 0; // days of earnings 1 and 2
};

struct TBildirge
{
    TBildirgeIsyeri Isyeri;
    int Ay = 0;
    int Yil = 0;
    QList<TBildirgeSigortali> Sigortalilar;
};

// The workplace attributes from the workplace's SSK_NO (23 or 26 digits; separators are ignored) and
// ALT_ISVEREN_NUMARASI, and the company's UNVAN, ADRES and VERGINO. A number that cannot be split, or
// a subcontractor number that contradicts it, is refused with a VemoError naming the workplace.
TBildirgeIsyeri BildirgeIsyeri(const QString &isyeriKodu, const QString &sskNo, const QString &altIsverenNo,
                               const QString &unvan, const QString &adres, const QString &vergiNo);

// An attribute value with the characters XML reserves escaped, line breaks and tabs as character
// references (an attribute keeps them only so), other control characters dropped and characters
// ISO-8859-9 lacks as character references.
QString BildirgeXmlKacis(const QString &text);

// The document's text, lines ended by CR LF. `ilerleme` gets "Aktarılan: " + name for each insured.
QString SgkBildirgeXml(const TBildirge &b, const std::function<void(const QString &)> &ilerleme = {});

// ISO-8859-9 bytes of a text that holds only characters of that code page (what SgkBildirgeXml gives).
QByteArray Iso88599(const QString &text);

// Writes the document to `dosya` in ISO-8859-9, replacing the file only when all was written.
void SgkBildirgeDosyasiYaz(const QString &dosya, const TBildirge &b,
                           const std::function<void(const QString &)> &ilerleme = {});

// From the period payroll list query. Workplaces of the rows that have a payroll record (the records'
// PUANTAJ_ISYERI_REF), in first-appearance order: more than one means the user picks one.
QList<int> BildirgeIsyerleri(const TQuery &liste);
// The insured of one workplace: rows with a payroll record, in the order of `satirlar` (row numbers of
// the query as the list shows them; empty: the query's order).
QList<TBildirgeSigortali> BildirgeSigortalilari(const TQuery &liste, int isyeriRef, const QList<int> &satirlar = {});
// The whole document of one workplace of a period: workplace row, company row (TBL_PARAM), the
// period's month and year and the insured of the list. Fails with "Hiç kayıt yok!" when the
// workplace has no payroll record in the list.
TBildirge BildirgeHazirla(TQonDM &dm, const TQuery &liste, int donemAy, int donemYil, int isyeriRef,
                          const QList<int> &satirlar = {});
