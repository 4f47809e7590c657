#pragma once
#include <QList>
#include <QString>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QStackedWidget;
class QTabBar;

// One entry of the main window's menu: an action, a separator, or a submenu with entries of its own
// (a submenu may have no action; it then shows its caption).
struct TMenuOgesi
{
    QAction *Action = nullptr;
    QString Caption;
    QList<TMenuOgesi> Items;
    bool Separator = false;

    static TMenuOgesi Ayirici() { return TMenuOgesi{nullptr, QString(), {}, true}; }
    bool AltMenu() const { return !Items.isEmpty(); }
    QString Baslik() const; // caption with "&" removed and "&&" kept as "&"
    bool GorunurVeEtkin() const;
};

// The ribbon: one tab per visible top-level menu entry, on it one group per menu level (the entry and
// each of its visible submenus), in the group a large button per visible action; a separator starts a
// new section of buttons. Built again from the menu whenever the rights change.
class TRibbon : public QWidget
{
    Q_OBJECT
public:
    explicit TRibbon(QWidget *parent = nullptr);

    void Olustur(const QList<TMenuOgesi> &menu);

    int SekmeSayisi() const;
    int AktifSekme() const;
    void SetAktifSekme(int index);
    // Tabs without their groups: a click on a tab shows its groups until a button is pressed.
    void SetKucuk(bool kucuk);
    bool Kucuk() const { return m_kucuk; }
    // Room at the right of the tabs (the general search box).
    QHBoxLayout *KoseAlani() const { return m_corner; }

    // What the ribbon shows, for tests and checks: tab captions, the group captions of a tab and the
    // button captions of a group (without "&").
    QStringList SekmeBasliklari() const;
    QStringList GrupBasliklari(int tab) const;
    QStringList Dugmeler(int tab, int group) const;

    static QString Temizle(const QString &caption); // "&" removed, "&&" kept as "&"

private:
    void grupEkle(QWidget *page, QHBoxLayout *groups, const TMenuOgesi &entry);
    void sayfaGoster(bool visible);
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    QHBoxLayout *m_corner;
    bool m_kucuk = false;
};
