#pragma once
#include "dbeditors.h"
#include "formorj.h"

#include "data/denetimsutunlari.h"

#include <memory>

class QAction;
class QFormLayout;
class QGroupBox;
class QPushButton;
class TKayitCakismasi;
class TKayitZiyareti;
class TTable;

// The record form: one row of one table in insert, edit or browse state, saved with the audit
// columns and one audit entry per visit. A derived form binds QueryF to its table (QueryEsitle), puts
// its editors into GroupBox1 and binds them through Fields, and may override the new-row defaults and
// the checks before saving.
class TFormQueryF : public TFormOrj
{
    Q_OBJECT
public:
    explicit TFormQueryF(QWidget *parent = nullptr);
    ~TFormQueryF() override;

    std::unique_ptr<TQuery> QueryF;
    QString TableName;
    QString KeyFieldName = QStringLiteral("REF");
    int TableCode = -1;
    int SonKayitRef = -1;
    int KopyaKayitRef = -1;
    bool CloseAfterSave = true;
    // How the save fills the audit columns: only where empty, or naming the last changing user.
    TDenetimKipi DenetimKipi = TDenetimKipi::BosOlanlar;
    std::unique_ptr<TKayitZiyareti> Ziyaret; // the visit of the open row and its audit entry

    QGroupBox *GroupBox1;
    QFormLayout *FormLayout; // the default layout of GroupBox1
    TFieldBinder Fields;

    QAction *ActionKaydet;
    QAction *ActionVazgec;
    QAction *ActionUygula;
    QAction *ActionIlkKayit;
    QAction *ActionOncekiKayit;
    QAction *ActionSonrakiKayit;
    QAction *ActionSonKayit;
    QAction *ActionYardim;
    QPushButton *ButtonKaydet;
    QPushButton *ButtonVazgec;
    QPushButton *ButtonUygula;
    QPushButton *ButtonYardim;

    // Binds QueryF to a table object of the data module: its table name and row rules.
    void QueryEsitle(const TTable &table);

    // Each returns false (after showing its message and asking the form to close) when it fails.
    bool YeniKayitAc();
    bool KayitDegistir(int ref);
    bool KayitDegistir(const QString &sartlar, bool yoksaYeniAc);
    bool KayitKopyala(int ref);
    bool KayitKopyala(const QString &sartlar, bool yoksaYeniAc);
    bool KayitGoster(int ref); // read-only view

    // The visit's opening: audit entry started, save actions enabled by state, editors filled.
    virtual void FormShow();

    bool ActionKaydetExecute();
    // Gives up the row and closes; with unsaved input it asks first (save, let go or stay). False
    // when the form stays open.
    bool ActionVazgecExecute();
    // Something typed or chosen since the row was opened that a save would store.
    bool DegisiklikVar() const override;
    // An open record form ends its visit as "Vazgeç" does, asking about unsaved input.
    bool Kapanabilir() override;
    // Saves and keeps the form open on the saved row; a new visit begins.
    virtual bool ActionUygulaExecute();

    // The record moves of the form's actions; a form that knows a list of records moves along it.
    enum class TKayitHareketi { Ilk, Onceki, Sonraki, Son };
    virtual bool KayitHareket(TKayitHareketi) { return false; }

    bool OpenFailed() const { return m_openFailed; }

    // Helpers for derived forms: a captioned editor in GroupBox1 bound to a column.
    QLineEdit *AddText(const QString &caption, const QString &field);
    TNumberEdit *AddNumber(const QString &caption, const QString &field, int decimals);
    TDateEdit *AddDate(const QString &caption, const QString &field);
    QCheckBox *AddCheck(const QString &caption, const QString &field);
    TChoiceBox *AddChoice(const QString &caption, const QString &field, const QList<TListeOgesi> &items);
    QPlainTextEdit *AddMemo(const QString &caption, const QString &field);

protected:
    // The answer "Kaydet" to the question about unsaved input: the save, closing the form.
    bool DegisiklikleriKaydet() override;
    // Fills the choice lists from the database; run whenever the form opens a row, so that rows added
    // meanwhile (a new workplace) are offered.
    virtual void ListeleriYukle() {}
    // Defaults of a new row (insert state, after the table's own after-insert rule).
    virtual void YeniKayitVarsayilanlari() {}
    // Puts what the screen holds into the row before the checks: the bound editors by default.
    virtual void KayitAlanlariniYaz();
    // Checks before saving: show the message, focus the field and return false to stop.
    virtual bool KayitKontrol() { return true; }
    // Run inside the save's transaction just before the row is stored, for what must still hold when
    // it is (a proposed code taken meanwhile). Returns a note to show once the save succeeded, or "".
    virtual QString KayitIslemi() { return QString(); }
    // After a save went through (its transaction committed), before the form closes or opens the saved
    // row again: what follows from the stored row (later records made stale by it).
    virtual void KayitEdildi() {}
    // Shows a check's message and focuses the editor of the field.
    void KontrolHatasi(const QString &field, const QString &message);
    // The caption the screen shows for a field (its label, check box text or buddy label); the field's
    // name when it has none.
    virtual QString AlanBasligi(const QString &field) const;
    // Focuses an editor, bringing forward the tab page that holds it and scrolling it into view.
    static void EditoreGit(QWidget *editor);
    // Opens the stored row again after a save refused by another user's change; false when it fails.
    virtual bool KayitYenidenAc() { return KayitDegistir(SonKayitRef); }
    // Ends the visit of an opened row without saving: its audit entry ends with "Kayıttan vazgeçildi.".
    void VazgecZiyaretiYaz();

    void showEvent(QShowEvent *e) override;
    void reject() override;
    void done(int r) override;

private:
    // A save refused by another user's change: reload or overwrite, as the user chooses.
    bool cakismaCoz(const TKayitCakismasi &e);
    QVariant kaydet(QString &bilgi); // KayitIslemi and the visit's save, in one transaction
    bool openByCondition(const QString &condition, bool yoksaYeniAc, const QString &failHead);
    bool copyFrom(const QString &condition, bool yoksaYeniAc);
    void openFailed(const QString &text);
    void ziyaretiAc();
    void updateActions();
    QString caption() const;
    bool m_openFailed = false;
    bool m_acik = false; // shown and not yet closed: a visit is open
    QVariantList m_ilkDegerler; // the editors as the visit opened them
    bool m_ilkDegerlerVar = false;
};
