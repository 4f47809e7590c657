#pragma once
#include "puantajeditorleri.h"
#include "payroll/puantajservisi.h"

#include "forms/formqueryf.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class TChoiceBox;
class TDataGrid;

// "Puantaj Girişi": one employee's payroll record of one period. Opened by the period list with the
// period, the employee and the list's grid; the record is loaded, or started with its defaults, and
// every change of an input recalculates it. Reused for every record opened from the same list, so the
// manual modes chosen stay in force for the list's life.
class TFormPuantajF : public TFormQueryF
{
    Q_OBJECT
public:
    explicit TFormPuantajF(QWidget *parent = nullptr);
    ~TFormPuantajF() override;

    int DonemRef = 0;
    int SicilRef = 0;
    TDataGrid *ListeGrid = nullptr; // the period list's grid, for the previous / next employee

    // Opens the record of DonemRef and SicilRef, or starts it with its defaults; false (after the
    // message) when the period or the employee cannot be read.
    bool PuantajAc(bool sadeceGoster = false);

    // The record as it is on screen now.
    const TPuantaj &Kayit() const { return m_acilis.Kayit; }
    bool Degisti() const { return m_degisti; }

    void TekrarHesapla();
    // "Net Hesapla" from the box of a column (NET_ODEME, KZ_TOPLAMn, KZ_KATSAYIn, KZ_CARPANn).
    void NetHesapla(const QString &alan);
    // The previous (-1) or next (+1) employee of the list; false when nothing moved.
    bool KayitGec(int yon);
    // "Föy": saves, keeping the screen open.
    void Foy();

    // The manual modes of the open record: a stored record opens in the modes stored with it
    // (TPuantaj::ELLE_GIRILEN), a new one in those last chosen on this list. Ctrl + double click
    // switches the open record's mode and the list's.
    bool AgiElle() const { return m_acilis.Hesap.AgiElle; }
    bool IssIsverenElle() const { return m_issElle; }
    void AgiElleAyarla(bool elle);
    void IssIsverenElleAyarla(bool elle);

    QAction *ActionTekrarHesapla;
    QAction *ActionFoy;
    QAction *ActionNetHesapla;

    // Asks the value of "Net Hesapla"; tests replace it. No value: the user cancelled.
    static std::function<std::optional<double>(QWidget *parent)> &NetDegerSorucu();

    bool ActionUygulaExecute() override;
    // What the screen computes is not typing: only inputs changed since the opening count.
    bool DegisiklikVar() const override
    {
        return duzenleniyor() && (m_degisti || m_acilis.Kayit.ELLE_GIRILEN != m_acilisElle);
    }
    bool KayitHareket(TKayitHareketi h) override;

protected:
    void KayitAlanlariniYaz() override;
    bool KayitKontrol() override;
    // The employee's later months of the year are stale now: offered to be recalculated.
    void KayitEdildi() override;
    bool KayitYenidenAc() override { return PuantajAc(); }
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void buildUi();
    QWidget *donemSicilBlogu();
    QWidget *kazancBlogu();
    QWidget *kesintiBlogu();
    QWidget *sonucBlogu();
    QWidget *isverenBlogu();
    QWidget *eksikGunBlogu();
    TNumberEdit *kutu(const QString &alan, int decimals, bool girdi);
    void girdiDegisti(TNumberEdit *kutu);
    void hesapla(const QWidget *haric = nullptr);
    void hesaplandi(); // after every recalculation of the open record
    void goster(const QWidget *haric = nullptr);
    void hesapHatasiGoster(const QString &mesaj);
    void bilgileriGoster();
    void elleKutuGorunumu(TNumberEdit *kutu, bool elle);
    bool duzenleniyor() const;
    bool kaydetAcikKal();
    void netHesaplaMenusu(TNumberEdit *kutu, const QPoint &pos);

    TPuantajServisi &servis();
    std::unique_ptr<TPuantajServisi> m_servis;
    TPuantajAcilis m_acilis;
    TDonemKaydi m_donem;
    TPuantajEditorleri m_kutular;
    bool m_degisti = false;
    bool m_gosteriliyor = false;
    bool m_agiElle = false;        // the list's modes, for records opened new
    bool m_issIsverenElle = false;
    bool m_issElle = false;        // the open record's employer-share box is editable
    int m_acilisElle = 0;          // ELLE_GIRILEN as the record was opened

    QLabel *m_kazancAdlari[16] = {};
    QLabel *m_kesintiAdlari[6] = {};
    QLabel *m_hesapHatasi = nullptr;
    QLineEdit *m_donemKod = nullptr, *m_donemYil = nullptr, *m_donemAy = nullptr, *m_donemAciklama = nullptr;
    QLineEdit *m_tcKimlik = nullptr, *m_iseGiris = nullptr, *m_adi = nullptr, *m_soyadi = nullptr;
    QLineEdit *m_agiCocuk = nullptr;
    TChoiceBox *m_isyeri = nullptr, *m_medeniDurum = nullptr, *m_eksikGunNedeni = nullptr;
};
