#pragma once
#include "bordrohesap.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

class TDM;
class TQuery;

// A payroll period as the payroll screens use it: the calculation's part and the dates of the list.
struct TDonemKaydi
{
    TDonemBilgi Bilgi;
    QString KOD;
    QString ACIKLAMA;
    QDate BASLANGIC_TRH;
    QDate BITIS_TRH;
    int KATSAYI_REF = 0; // 0: the period has no coefficient set
};

// One payroll record open for editing: its calculation (context and guard) and its values.
struct TPuantajAcilis
{
    TBordroHesap Hesap;
    TPuantaj Kayit;
    TPuantaj Saklanan;        // the row as stored when opened (or last saved): a save checks it is still so
    bool UzerineYaz = false;  // the next save stores over another user's change, and the entry says so
    bool Yeni = true;         // not stored yet
    QString AdSoyad;          // of the employee, for progress texts and lists
    QDateTime AcilisZamani;   // server time of the opening: start of the visit's audit entry
    QString Uyari;            // message to show after opening, else empty
    bool HesapHatasi = false; // Uyari is a failure of the calculation: the results are partial
};

// What the batch actions report.
struct TTopluKayit
{
    int SicilRef = 0;
    QString AdSoyad;
    QString Mesaj;
};

struct TTopluSonuc
{
    int Toplam = 0;            // employees or records looked at
    int Kaydedilen = 0;        // records stored
    int Atlanan = 0;           // employees that already had a record ("Toplu Puantaj")
    bool Durduruldu = false;   // the stop flag ended the run early
    QList<TTopluKayit> Hatalar;   // not stored: the calculation or the save failed
    QList<TTopluKayit> Uyarilar;  // stored, with the defaults' message
};

// Progress of a batch: called after each employee (outside its transaction) with its number (1-based),
// the total and the name (empty for an employee skipped without being read).
using TopluIlerleme = std::function<void(int sira, int toplam, const QString &adSoyad)>;

// The payroll records of one period and employee: the calculation context read from the database, the
// record opened or started with its defaults, the save with the audit columns and the visit's audit
// entry, and the two batch actions of the period list. Works on the data module it is given; the
// earnings definitions are fixed when the object is made (the payroll screens take them when the
// period list opens).
class TPuantajServisi
{
public:
    static const QString Baslik;    // "Puantaj Girişi": the record screen's caption, part of the audit text

    explicit TPuantajServisi(TDM &dm);
    TPuantajServisi(TDM &dm, const TKazancTanimlari &tanimlar);

    // A new record opened by Ac starts with the allowance typed by hand: the calculation keeps
    // AGI_TUTAR. A stored record keeps the modes stored with it (TPuantaj::ELLE_GIRILEN); the batch
    // actions go by those alone.
    bool AgiElle = false;

    // --- context (each fails with a VemoError when the row does not exist)
    TDonemKaydi DonemYukle(int donemRef);
    TKatsayi KatsayiYukle(int katsayiRef);            // 0: every coefficient 0
    // The employee with KUMULATIF_VMATRAH and V_IND_KUMUL_MATRAH over the employee's other records of
    // the period's year up to its month, as stored now.
    TSicilBilgi SicilYukle(int sicilRef, const TDonemBilgi &donem, QString *adSoyad = nullptr);
    double IsyeriOrani(int isyeriRef);                  // SSK_ISVEREN_ORAN; 0 without a workplace
    TPuantajBaglam BaglamYukle(int donemRef, int sicilRef, QString *adSoyad = nullptr);

    // --- one record
    // The stored record of the period and employee, or a new one with its defaults, fully calculated.
    // Neither a defaults message (attendance fee without a "huzur" earning: fixed amounts only) nor a
    // failing calculation of a new record fails the opening: the message is left in Uyari (with
    // HesapHatasi for the calculation) and the record keeps what was reached.
    TPuantajAcilis Ac(int donemRef, int sicilRef);
    // "Tekrar Hesapla": the period and its coefficient set read again and the defaults applied again
    // over the employee context of the opening. Returns the defaults message, or an empty text; a
    // failing calculation raises its error.
    QString TekrarHesapla(TPuantajAcilis &a);
    // Stores the record in one transaction: the audit columns (creation ones only when empty, the
    // update ones always), the row, and one audit entry as a visit of the record screen writes it.
    // Afterwards the record carries its key and audit values and counts as stored. A stored record
    // changed by someone else since it was opened is not saved (TKayitCakismasi) unless UzerineYaz.
    void Kaydet(TPuantajAcilis &a);
    // Refuses a record that cannot be stored (no workplace) with the message the screens show.
    static void KaydetmeKontrolu(const TPuantajAcilis &a);

    // --- batch actions of the period list
    // For each employee of `siciller` (the list's order) without a record of the period: the record
    // with its defaults, calculated and stored as "Değiştir" followed by "Kaydet" would, one
    // transaction per employee. Existing records are not touched.
    TTopluSonuc TopluPuantaj(int donemRef, const QList<int> &siciller, const TopluIlerleme &ilerleme = {},
                             const std::atomic_bool *durdur = nullptr);
    // Every record of the period recalculated from its stored inputs, in employee order, with each
    // employee's cumulative bases read at that moment; stored with the same audit. A record whose
    // calculation fails is listed and left as it was.
    TTopluSonuc DonemiYenidenHesapla(int donemRef, const TopluIlerleme &ilerleme = {},
                                     const std::atomic_bool *durdur = nullptr);

private:
    struct DonemOnbellek;
    DonemOnbellek donemOnbellek(int donemRef);
    bool eksikKayitOlustur(const DonemOnbellek &d, TTopluKayit &k);   // false: the record exists
    bool eksikKayitEkle(const DonemOnbellek &d, TTopluKayit &k);      // the same, in one transaction
    bool kayitYenidenHesapla(const DonemOnbellek &d, int ref, TTopluKayit &k); // false: no longer there
    TPuantajAcilis yeniKayit(const DonemOnbellek &d, int sicilRef, bool agiElle);
    QString varsayilanlar(TPuantajAcilis &a);
    // A stored record recalculated keeping what the clerk typed in it (TPuantaj::ELLE_GIRILEN).
    void elleGirileniKoruyarakHesapla(TPuantajAcilis &a);
    void baglamKur(TPuantajBaglam &c, const DonemOnbellek &d, const TSicilBilgi &s);
    double isyeriOrani(const DonemOnbellek &d, int isyeriRef);
    void kaydetIslem(TPuantajAcilis &a, const QDateTime &now, TQuery *okunan = nullptr);
    QVariant mevcutKayitRef(int donemRef, int sicilRef);

    TDM &m_dm;
    TKazancTanimlari m_tanimlar;
};

// The definitions of the current parameters (CurrentParam), as the calculation reads them.
TKazancTanimlari CariKazancTanimlari();

// Between a TBL_PUANTAJ query row and the record. Writing sets every column but the key, so the
// statements a save produces are always the same text.
TPuantaj PuantajOku(const TQuery &q);
void PuantajYaz(const TPuantaj &r, TQuery &q);
