#pragma once
#include "bordrohesap.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>

class TDM;
class TQuery;
class TTopluIslem;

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
    QList<int> KaydedilenSiciller; // the employees whose record was stored, in the order done
};

// Progress of a batch: called after each block of employees (outside its transaction, see
// TTopluIslem) with the number done so far, the total and the name of the last employee read.
using TopluIlerleme = std::function<void(int yapilan, int toplam, const QString &adSoyad)>;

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
    // They run in blocks of employees, each block one transaction that reads its employees' context
    // in bulk, each employee's writes in a save point of their own (TTopluIslem): every employee is
    // stored whole or not at all, with the row and the audit entry a visit of the record screen leaves.
    //
    // For each employee of `siciller` (the list's order) without a record of the period: the record
    // with its defaults, calculated and stored as "Değiştir" followed by "Kaydet" would. Existing
    // records are not touched.
    TTopluSonuc TopluPuantaj(int donemRef, const QList<int> &siciller, const TopluIlerleme &ilerleme = {},
                             const std::atomic_bool *durdur = nullptr);
    // Every record of the period recalculated from its stored inputs, in employee order, with each
    // employee's cumulative bases as stored when its block began; what was typed by hand in a record
    // (TPuantaj::ELLE_GIRILEN) is kept. A record whose calculation fails is listed and left as it was.
    TTopluSonuc DonemiYenidenHesapla(int donemRef, const TopluIlerleme &ilerleme = {},
                                     const std::atomic_bool *durdur = nullptr);

    // --- the later months of the year
    // A record's income-tax base enters the cumulative bases of the employee's later months of the
    // year, so a saved month leaves those records stale.
    // The employees of `siciller` with a record in a period of the same year after this period's month.
    QList<int> SonrakiAyKaydiOlanlar(int donemRef, const QList<int> &siciller);
    // How many such later records there are.
    int SonrakiAyKayitSayisi(int donemRef, const QList<int> &siciller);
    // Those later records of `siciller` recalculated as DonemiYenidenHesapla does, month after month
    // (periods by month, then key), each with the cumulative bases of the months just recalculated.
    // An employee whose month fails keeps that month and the later ones as they were; the error is
    // listed with the period's code.
    TTopluSonuc SonrakiAylariHesapla(int donemRef, const QList<int> &siciller, const TopluIlerleme &ilerleme = {},
                                     const std::atomic_bool *durdur = nullptr);

private:
    struct DonemOnbellek;
    struct SicilKaydi;
    struct OkunanKayit;
    struct KayitAnahtari;
    struct YenidenHesap;
    DonemOnbellek donemOnbellek(int donemRef);
    // Bulk readers of a block: the employees with their cumulative bases of the period's year up to its
    // month; the employees of `siciller` that have a record of the period; the records of `refler`,
    // locked for the rewrite.
    QHash<int, SicilKaydi> sicilleriOku(const QList<int> &siciller, const TDonemBilgi &donem);
    QSet<int> kaydiOlanlar(int donemRef, const QList<int> &siciller);
    QHash<int, OkunanKayit> kayitlariOku(const QList<int> &refler);
    QList<KayitAnahtari> sonrakiKayitlar(const TDonemBilgi &donem, const QList<int> &siciller);
    // false: the record exists (made meanwhile by another run)
    bool eksikKayitEkle(TTopluIslem &is, const DonemOnbellek &d, const SicilKaydi *sicil, TTopluKayit &k);
    bool donemiYenidenHesapla(TTopluIslem &is, const DonemOnbellek &d, const QList<KayitAnahtari> &kayitlar,
                              YenidenHesap &h);
    void kayitYenidenHesapla(TTopluIslem &is, const DonemOnbellek &d, const SicilKaydi *sicil, const OkunanKayit &o,
                             TTopluKayit &k);
    // The rows of a batch: every column but the key written by a prepared statement, the audit
    // columns filled as a save of the record screen fills them.
    QVariant satirEkle(TPuantaj &r, const QDateTime &zaman);
    void satirGuncelle(TPuantaj &r, const QDateTime &zaman);
    TPuantajAcilis yeniKayit(const DonemOnbellek &d, int sicilRef, bool agiElle);
    TPuantajAcilis yeniKayit(const DonemOnbellek &d, const TSicilBilgi &s, const QString &adSoyad, bool agiElle);
    QString varsayilanlar(TPuantajAcilis &a);
    // A stored record recalculated keeping what the clerk typed in it (TPuantaj::ELLE_GIRILEN).
    void elleGirileniKoruyarakHesapla(TPuantajAcilis &a);
    void baglamKur(TPuantajBaglam &c, const DonemOnbellek &d, const TSicilBilgi &s);
    double isyeriOrani(const DonemOnbellek &d, int isyeriRef);
    void kaydetIslem(TPuantajAcilis &a, const QDateTime &now);
    QVariant mevcutKayitRef(int donemRef, int sicilRef);

    TDM &m_dm;
    TKazancTanimlari m_tanimlar;
    QString m_ekleSql; // the batches' insert, in this connection's dialect
};

// The definitions of the current parameters (CurrentParam), as the calculation reads them.
TKazancTanimlari CariKazancTanimlari();

// Between a TBL_PUANTAJ query row and the record. Writing sets every column but the key, so the
// statements a save produces are always the same text.
TPuantaj PuantajOku(const TQuery &q);
void PuantajYaz(const TPuantaj &r, TQuery &q);
