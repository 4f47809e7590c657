#pragma once
#include "ribbon.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>

class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabWidget;

// The main window: every function of the program as an action, offered on the ribbon as the user's
// rights allow; each screen opened once, as a page; the caption with version, user, server and
// database; the user's visual theme; a question before the program ends.
class TFormAnaMenuTav : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFormAnaMenuTav(QWidget *parent = nullptr);
    ~TFormAnaMenuTav() override;

    // Top-level entries.
    QAction *ActionDosyaMenu, *ActionIslemlerMenu, *ActionRaporlarMenu, *ActionTanimlarMenu, *ActionAraclarMenu,
        *ActionPencereMenu, *ActionYardimMenu, *ActionYonetimMenu;
    // Entries.
    QAction *ActionProgramAyarlari, *ActionCikis, *ActionSifreDegistir;
    QAction *ActionIsyeriG, *ActionSicilG, *ActionKatsayiG, *ActionDonemG, *ActionPuantajG, *ActionMuhasebeF;
    QAction *ActionPuantajR;
    QAction *ActionPersonelG;
    QAction *ActionBelgeler, *ActionAppLogG, *ActionGorunumDegistir;
    QAction *ActionPencereyiKapat, *ActionTumunuKapat;
    QAction *ActionYardim, *ActionWebSitesi, *ActionAbout;
    QAction *ActionYeniSurumKontrolu, *ActionSqlPenceresi, *ActionYedekF, *ActionDBUpgrade, *ActionVeriYukle;

    TRibbon *Ribbon;
    QStackedWidget *Merkez;   // the background page, or the page control once a screen is open
    QWidget *ArkaPlan;        // the background page: the office's picture, or the company logo and names
    QLabel *ArkaPlanResim;
    QLabel *ArkaPlanYazi;
    QTabWidget *PageControl;  // one page per open screen
    QLineEdit *EditGenelArama;

    QStringList TemaAdlari;
    int TemaIndex = -1;

    // The menu's actions in the window's order.
    QList<QAction *> Eylemler() const;
    QAction *Eylem(const QString &name) const;
    const QList<TMenuOgesi> &Menu() const { return m_menu; }

    // Opens the screen registered for an action as a page, or brings its page to front. Throws the
    // screen's error (the half-built page is removed); null, and no page, when the screen could not
    // open and has said why.
    QDialog *ShowForm(const QString &actionName);
    // The screen of an action when its page is open.
    QDialog *AcikEkran(const QString &actionName) const;
    // Each closes its screens as they close themselves (a record with unsaved input asks); false when
    // one stays open.
    bool SayfaKapat(int index);
    bool TumSayfalariKapat();

    // "Görünüm Değiştir": the next theme, applied and stored for the user.
    void GorunumDegistir();
    QString Baslik() const;

    // How modal screens run; tests replace it.
    static std::function<int(QDialog &)> &ModalGosterici();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    QAction *action(const char *name, const QString &caption, int tag, const QString &category,
                    const QKeySequence &key = {});
    void menuOlustur();
    void islemleriBagla();
    void yetkileriUygula();
    void aramaKutusuOlustur();
    void arkaPlanResmi();
    void ekranAc(const QString &actionName);
    bool yoneticiKontrolu(QAction *a);
    void gosterimSonrasi();
    void acilisEkrani();
    void eskiSurumUyarisi();
    void yeniSurumKontrolu();
    void sayfaDegisti(int index);
    void sayfayiKaldir(int index, bool sonra);
    bool kapanisErtelendi(int index) const;

    QList<TMenuOgesi> m_menu;
    bool m_ilkGosterim = true;
    bool m_cikisOnaylandi = false; // the program ends once a screen that closes later has closed
};
