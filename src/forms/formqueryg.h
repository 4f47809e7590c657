#pragma once
#include "formorj.h"

#include "data/listesorgusu.h"

#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;
class TDataGrid;
class TFormQueryF;
class TQuery;
class TTable;

using TSelectedRefList = QList<int>;
using TFormFFactory = std::function<TFormQueryF *(QWidget *parent)>;

// The list form: a read-only grid over one query, with the search box, the record actions and the
// companion record form. A derived form sets its query (OriginalQuery), binds it to its table
// (QueryEsitle), defines its grid columns and search fields, and is done.
class TFormQueryG_V11 : public TFormOrj
{
    Q_OBJECT
public:
    explicit TFormQueryG_V11(QWidget *parent = nullptr);
    ~TFormQueryG_V11() override;

    std::unique_ptr<TQuery> QueryG;
    QString OriginalQuery;
    QString TableName;
    QString KeyFieldName = QStringLiteral("REF");
    int TableCode = -1;
    TFormFFactory FormFClass;
    TFormQueryF *FormF = nullptr;
    bool SekmeliGosterim = false;
    bool AutoOpenOnShow = true;
    bool SaveGridSettingsOnClose = true;
    QString SettingsRegistryPath;
    QString BaslangicSartlari = listesorgusu::Parcalar().BaslangicSartlari; // no restriction
    QString EkSartlar;
    QString EkKosullar2;
    QString Siralama;
    QStringList AramaAlanlari;
    // Takes the base query, the search fields and the order from the list's definition.
    void ListeTanimla(const listesorgusu::Tanim &t);
    int DB_MaxRecords = 100;
    int AramaBeklemesi = 500;
    bool IlkYukleme = false;

    TDataGrid *Grid;
    QTabWidget *PageControl;
    QWidget *TabSheetListe;
    QToolBar *ToolBar;
    QLineEdit *EditArama;
    QFrame *FiltreUyari;
    QLabel *LimitUyari; // under the grid when the row limit cut the list
    QTimer *AramaZamanlayici;

    QAction *ActionKayitEkle;
    QAction *ActionKayitDegistir;
    QAction *ActionKayitSil;
    QAction *ActionKayitSec;
    QAction *ActionKayitKopyala;
    QAction *ActionYenile;
    QAction *ActionKayitIptal;
    QAction *ActionYazdir;
    QAction *ActionRestoreGrid;
    QAction *ActionRestoreGridForce;
    QAction *ActionSQLGoster;
    QAction *ActionPrintGrid;
    QAction *ActionDegistirKaydet;
    QAction *ActionBul;
    QAction *ActionBulTamami;
    QAction *ActionTemizle;
    QAction *ActionKayitGecmis;
    QAction *ActionKayitGoster;
    QAction *ActionListeAyarlari;
    QAction *ActionListeGrupGoster;

    // Binds the list query to a table object: table name and row rules.
    void QueryEsitle(const TTable &table);
    // Ends the derived form's set-up: design layout stored, user layout read, view-only conversion.
    void OlusturmaTamamla();

    void KapatAc(bool kapaliysaAc, int sonKayitRef);
    void Bul(bool tumu = false);
    void Sirala(const QString &fieldNames1);
    TSelectedRefList SelectedRefList() const;
    QString SelectedRefListStr() const;
    void SutunAyariKaydet(bool varsayilanMi);
    void SutunAyariYukle(bool varsayilanMi);
    TFormQueryF *CheckFormF();
    int CurrentKey() const; // key of the current row, -1 when none
    QString SqlText() const; // the list query's text as "SQL Göster" shows it

    // The record actions; a list whose rows are not its table's records (a period's employees, the
    // audit entries) changes what "Değiştir", "Göster", "Sil" and "Değiştir/Kaydet" do.
    void KayitEkle();
    virtual void KayitDegistir(bool sadeceGoster = false);
    void KayitSec();
    void KayitKopyala();
    // "Listedeki Kayıtları Yazdır": the list as it is shown, through "Kayıt Listesi Yazdırma".
    void ListeyiYazdir();
    virtual void KayitSil();
    void KayitIptal();
    virtual void KayitGecmisi();
    // Opens the history of one record (table, key); set by the audit viewer's library, which stands
    // above the lists. Without one the lists show their own short history.
    static std::function<void(QWidget *, const QString &, int)> &KayitGecmisiAcici();
    virtual int DegistirKaydet();
    void SekmedeAc(int v, QAction *trigger = nullptr);

    // How a record form is shown modally; tests replace it to drive the form.
    static std::function<int(TFormQueryF &)> &ModalGosterici();

    // Closes the record tabs, each as its "Vazgeç" would (asking about unsaved input); false when one
    // of them stays open.
    bool Kapanabilir() override;
    // The record pages beside "Liste", in tab order, and the record form on one of them.
    QList<QWidget *> KayitSayfalari() const;
    static TFormQueryF *KayitFormu(QWidget *page);

Q_SIGNALS:
    void kayitSecildi();

protected:
    virtual void FormFAfterCreate(TFormQueryF *form, QAction *trigger) {}
    // The audit entries of one row of a table, in a list of their own.
    void KayitGecmisiGoster(const QString &table, int key);
    // False (with "Hiç kayıt yok!" when the list is open but empty) when there is no row to act on.
    bool checkNotEmpty();
    // checkNotEmpty, and the current row is a record: on a group row "Bir kayıt seçiniz." and false.
    // Every action on one record asks this first.
    bool checkDataRow();
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void buildUi();
    void limitUyariGuncelle();
    TQuery anahtarSorgusu(int key, const QString &name) const; // one row of the table by key, not yet open
    QString kayitSilBir(int key); // the database's refusal, empty when deleted
    bool tabbed() const;
    int runModal(TFormQueryF &f);
    bool kayitSayfasiniKapat(QWidget *page);
    void listeKisayollari();
    void reloadAfter(TFormQueryF &f, const QString &message);
    bool m_firstShowDone = false;
};
