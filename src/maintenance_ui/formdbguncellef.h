#pragma once
#include "forms/formorj.h"

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSplitter;
class QToolButton;
class TQonDM;
class TYapiKontrolu;
enum class TSilmeAraci;

// "Veritabanı Yapısı Güncelleme": the live database compared with the reference structure ("1. Karşılaştır"),
// the difference script shown in the result pane, and applied all or nothing ("2. Uygula") between the
// caller's before and after steps. Selected lines of the result pane run through "Çalıştır". The work is
// TYapiKontrolu's; the screen holds the settings, the log and the result.
class TFormDBGuncelleF : public TFormOrj
{
    Q_OBJECT
public:
    explicit TFormDBGuncelleF(TQonDM &dm, QWidget *parent = nullptr);
    ~TFormDBGuncelleF() override;

    void AnaVeritabaniAdi(const QString &ad);
    void AnaBetik(const QString &betik);
    // A line of the log pane, for a caller that ran the check without the screen (the first run).
    void LogEkle(const QString &satir) { log(satir); }

    // The caller's steps around an upgrade (ActionBeforeUpdate, ActionAfterUpdate); an error stops the upgrade.
    std::function<void()> GuncellemeOncesi;
    std::function<void()> GuncellemeSonrasi;
    // The script file picker; tests replace it.
    static std::function<QString(QWidget *)> &DosyaSecici();

    QAction *ActionExtract, *ActionCompare, *ActionApply, *ActionBeforeUpdate, *ActionAfterUpdate, *ActionRunSQL,
        *ActionVazgec;
    // The drop-all tools of the settings' context menu.
    QAction *ActionFKSil, *ActionIndexSil, *ActionSPSil, *ActionStatSil, *ActionUDFSil, *ActionVWSil;
    QSplitter *Splitter;
    QGroupBox *GroupAyarlar;
    QGroupBox *GroupDikkat;
    QRadioButton *rbScriptInternal, *rbScript, *rbConnection;
    QLineEdit *EditScriptFileName;
    QToolButton *ButtonScriptFileName;
    QLineEdit *EditMasterHost, *EditMasterUser, *EditMasterPassword, *EditMasterDBName;
    QComboBox *EditSQLServerVer;
    QComboBox *EditUPDATECOLPOS;
    QPlainTextEdit *MemoMasterScript;
    QPlainTextEdit *MemoLog;
    QPlainTextEdit *MemoResult;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *ayarlarAlani();
    QWidget *dikkatAlani();
    QWidget *bolmeler();
    void kaynakDegisti();
    void log(const QString &s);
    void oku();
    void karsilastir();
    void uygula();
    void secimiCalistir();
    void sonucMenusu(const QPoint &p);
    void ayarlarMenusu(const QPoint &p);
    void topluSil(TSilmeAraci tur);

    TQonDM &m_dm;
    std::unique_ptr<TYapiKontrolu> m_kontrol;
};
