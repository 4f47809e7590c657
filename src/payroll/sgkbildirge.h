#pragma once
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TQonDM;

// The monthly SGK declaration (AYLIKBILDIRGELER), one document per workplace, written in ISO-8859-9.

struct TBildirgeIsyeri
{
    QString IsyeriSicil; // ISYERISICIL: the 21 digits of the registration number without check and subcontractor digits
    QString KontrolNo;   // KONTROLNO: the two check digits
    QString AraciNo;     // ISYERIARACINO: three digits, "000" for the main employer
    QString Unvan;       // ISYERIUNVAN: company name, at most 50 characters
    QString Adres;       // ISYERIADRES: company address, at most 50 characters
    QString VergiNo;     // ISYERIVERGINO
    QString KanunNo = QStringLiteral("00000"); // KANUN of the ordinary insured's document: the workplace's incentive law
};

// One insured as the register and the payroll record hold it; the document's forms (whole days,
// two-digit codes, GGAA dates, cut names) are made when it is written.
struct TBildirgeSigortali
{
    QString SigortaliSicil; // SSK_SICIL_NO
    QString TcKimlik;
    QString Ad;
    QString Soyad;
    double Pek = 0;            // SSK_MATRAH of the record
    double Gun = 0;            // days of earnings 1 and 2
    double EksikGunSayisi = 0; // EKSIK_GUN_SAYISI of the record
    QString EksikGunNedeni;    // EKSIK_GUN_NEDENI as stored ("01- İstirahat")
    QDate GirisTarihi;         // hire date, only when it falls inside the period
    QDate CikisTarihi;         // exit date, only when it falls inside the period
    QString IstenCikisNedeni;  // ISTEN_CIKIS_NEDENI as stored ("03")
    QString MeslekKod;         // MESLEK_KODU

    QString AdSoyad() const { return Ad + QLatin1Char(' ') + Soyad; }
};

// BILDIRGELER: the insured of one document kind and law.
struct TBildirgeBelgesi
{
    QString BelgeTuru; // "01" ordinary insured, "02" retirees paying the support premium (SGDP)
    QString Kanun;     // five digits, "00000" for none
    QList<TBildirgeSigortali> Sigortalilar;
};

// A stored record the document does not declare, with the reason.
struct TBildirgeDisinda
{
    QString AdSoyad;
    QString Neden;
};

struct TBildirge
{
    TBildirgeIsyeri Isyeri;
    int Ay = 0;
    int Yil = 0;
    QList<TBildirgeBelgesi> Belgeler; // documents without insured are not written
    // Records the declaration does not take by rule: attendance-fee payroll types, SGK-exempt employees.
    QList<TBildirgeDisinda> KanunGeregi;
    // Records that should be declared and cannot be: their employee does not work in the period's
    // interval (dates corrected after the record was made). The check names them; the file is not
    // complete while there are any.
    QList<TBildirgeDisinda> Birakilan;

    int SigortaliSayisi() const;
};

// The document kind of ordinary insured and of retirees.
inline const char *const BelgeTuruOlagan = "01";
inline const char *const BelgeTuruEmekli = "02";

// The workplace attributes from the workplace's SSK_NO (23 or 26 digits; separators are ignored),
// ALT_ISVEREN_NUMARASI and KANUN_NO, and the company's UNVAN, ADRES and VERGINO. A number that cannot
// be split, a subcontractor number that contradicts it, or a law number that is not five digits is
// refused with a VemoError naming the workplace.
TBildirgeIsyeri BildirgeIsyeri(const QString &isyeriKodu, const QString &sskNo, const QString &altIsverenNo,
                               const QString &unvan, const QString &adres, const QString &vergiNo,
                               const QString &kanunNo = QString());

// A workplace's law number as the document writes it: up to five digits padded with zeros on the
// left, "00000" for an empty one; an empty result for anything else.
QString BildirgeKanunNo(const QString &stored);
// The two-digit SGK code a reason starts with ("01- İstirahat", "03"); empty when it has none.
QString BildirgeNedenKodu(const QString &stored);
// Whole days as the document writes them: rounded, never more than 30 nor less than 0.
int BildirgeGunu(double gun);
// A date as day and month, GGAA.
QString BildirgeGunAy(const QDate &d);
// First names and surnames are cut to what the upload takes.
inline constexpr int BildirgeAdUzunluk = 18;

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

// What the upload would refuse in one insured's row, each a short Turkish phrase: identity number
// missing or invalid, no SGK number, days outside 1-30, no base, missing days or an exit without
// their reason, no occupation code. Empty when the row is fine.
QStringList SigortaliSorunlari(const TBildirgeSigortali &s);
// Every problem of the document: the records left out ("Ad Soyad: bildirgeye alınmadı, neden"), the
// company's missing address, then one line per insured with problems, "Ad Soyad: sorun; sorun". Empty
// when there is none.
QStringList BildirgeSorunlari(const TBildirge &b);

// The workplaces of the period's stored records, by code: more than one means the user picks one.
QList<int> BildirgeIsyerleri(TQonDM &dm, int donemRef);

// The whole document of one workplace of a period from every stored record of the period there:
// workplace row, company row (TBL_PARAM), the period's month, year and dates. Each record is declared
// (retirees in a document of their own) or named with its reason in KanunGeregi or Birakilan.
// `sira` gives the order (employee keys, the period list's order); records of employees it does not
// name follow by name. Fails with "Hiç kayıt yok!" when the workplace has no record of the period, and
// says so when every record is one the declaration does not take by rule.
TBildirge BildirgeHazirla(TQonDM &dm, int donemRef, int isyeriRef, const QList<int> &sira = {});

// The key of the period or workplace with the code, for the command line; a VemoError when there is none.
int BildirgeDonemRef(TQonDM &dm, const QString &kod);
int BildirgeIsyeriRef(TQonDM &dm, const QString &kod);
