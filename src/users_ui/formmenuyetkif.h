#pragma once
#include "forms/formorj.h"
#include "data/yetkikontrol.h"

#include <QPointer>

class QAction;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// "Kullanıcı Yetkilendirme": the menu rights (LOGIN_MENU) of one TBL_PERSONEL row, one line per action
// of the main window with a three-state box: checked shows (1), greyed hides (-1), empty leaves the
// action to the previous layer (0).
class TFormMenuYetkiF : public TFormOrj
{
    Q_OBJECT
public:
    // The actions are those of `anaMenu` (the main window when none is given) whose tag is not -1 and
    // which are visible now, in the window's order.
    explicit TFormMenuYetkiF(QObject *anaMenu = nullptr, QWidget *parent = nullptr);

    int PersonelRef = 0;

    QLineEdit *EditAdi;
    QLineEdit *EditSoyadi;
    QLineEdit *EditKullaniciAdi;
    QLineEdit *EditProgramaGiris;
    QTabWidget *PageControl;
    QTreeWidget *ListeMenu;
    QAction *ActionKaydet;
    QAction *ActionVazgec;
    QAction *ActionTumunuIsaretle;
    QAction *ActionIsaretiniKaldir;
    QAction *ActionVarsayilanYap;
    QAction *ActionTumunuSec;

    // Reads the row of PersonelRef: every line 0, then the states of its LOGIN_MENU.
    void Yukle();
    // The lines in list order with their states.
    QList<TMenuYetkiSatiri> Satirlar() const;
    int Durum(const QString &actionName) const; // 0 when the action has no line
    // Sets the state of the selected lines (the current one when fewer than two are selected).
    void SeciliSatirlaraUygula(int durum);
    // Asks, then rebuilds LOGIN_MENU in list order, saves the row and closes; false when not saved.
    bool Kaydet();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void satirlariOlustur(QObject *anaMenu);
    static void setDurum(QTreeWidgetItem *item, int durum);
    static int durum(const QTreeWidgetItem *item);
    bool m_loaded = false;
};
