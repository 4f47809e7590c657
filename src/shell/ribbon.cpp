/*
 * Builds the ribbon from the main window's menu tree and reports back what it shows. Olustur
 * throws away the old tab pages and builds one page per visible top-level entry; grupEkle walks
 * that entry's levels and adds one captioned group of buttons per level that has a visible action.
 * Each button shares the menu entry's QAction, so its enabled and visible state follows the
 * action. A small ribbon hides the page stack and opens it on a tab click. The text captions of
 * tabs, groups and buttons are stored as they are built, so that SekmeBasliklari, GrupBasliklari
 * and Dugmeler can read them back later.
 */
#include "ribbon.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Captions take two lines under the icon, split at the blank nearest the middle, so that every
// button of a row has the same height.
QString twoLines(const QString &text)
{
    // A caption that already has a line break is used as it is. Otherwise the blank nearest the
    // middle wins, and on a tie the earlier blank wins because the test is strict. For example, in
    // "Program Ayarları" (16 characters, middle 8) the blank at 7 gives "Program\nAyarları".
    if (text.contains(QLatin1Char('\n')))
        return text;
    int best = -1;
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == u' ' && (best < 0 || std::abs(i - text.size() / 2) < std::abs(best - text.size() / 2)))
            best = i;
    // A caption with no blank, such as "Çıkış", gets an empty second line so that it is as tall as
    // two-line captions.
    if (best < 0)
        return text + QStringLiteral("\n ");
    return text.left(best) + QLatin1Char('\n') + text.mid(best + 1);
}

QFrame *verticalLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

QString TRibbon::Temizle(const QString &caption)
{
    QString text = caption;
    // "&&" is first swapped for a control character so that removing the single "&" marks leaves
    // it alone; it then comes back as one "&". For example, "Kaydet && &Çık" becomes "Kaydet &
    // Çık".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

QString TMenuOgesi::Baslik() const
{
    return TRibbon::Temizle(Action ? Action->text() : Caption);
}

bool TMenuOgesi::GorunurVeEtkin() const
{
    // An entry without an action (a submenu that only has a caption) always counts as visible and
    // enabled.
    return !Action || (Action->isVisible() && Action->isEnabled());
}

TRibbon::TRibbon(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Ribbon"));
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("RibbonTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("RibbonPages"));
    // Tabs and pages are added in the same order, so a tab's index is also its page's index.
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int) {
        // Only a small ribbon toggles its page on a tab click; a full ribbon always shows it.
        if (m_kucuk)
            sayfaGoster(!m_pages->isVisible());
    });
    m_corner = new QHBoxLayout;
    m_corner->setContentsMargins(0, 0, 12, 0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_tabs);
    top->addStretch(1);
    top->addLayout(m_corner);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 2, 0, 0);
    main->setSpacing(0);
    main->addLayout(top);
    main->addWidget(m_pages);
}

void TRibbon::Olustur(const QList<TMenuOgesi> &menu)
{
    // Deleting each old page also deletes its groups, buttons and lines, which are its children.
    // The actions stay, because the buttons do not own them.
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    while (m_pages->count() > 0) {
        QWidget *w = m_pages->widget(0);
        m_pages->removeWidget(w);
        delete w;
    }
    for (const TMenuOgesi &top : menu) {
        // A hidden or disabled top-level entry gets no tab, and neither do its submenus.
        if (!top.GorunurVeEtkin())
            continue;
        auto *page = new QFrame(m_pages);
        page->setObjectName(QStringLiteral("RibbonPage"));
        page->setFrameShape(QFrame::StyledPanel);
        auto *groups = new QHBoxLayout(page);
        groups->setContentsMargins(4, 4, 4, 2);
        groups->setSpacing(4);
        grupEkle(page, groups, top);
        // A page on which no level had a visible action is dropped, so no empty tab appears.
        if (groups->count() == 0) {
            delete page;
            continue;
        }
        groups->addStretch(1);
        m_pages->addWidget(page);
        m_tabs->addTab(top.Baslik());
    }
}

void TRibbon::grupEkle(QWidget *page, QHBoxLayout *groups, const TMenuOgesi &entry)
{
    auto *group = new QWidget(page);
    group->setObjectName(QStringLiteral("RibbonGroup"));
    group->setProperty("caption", entry.Baslik());
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    int count = 0;
    bool newSection = false;
    // Submenu entries are skipped here and get groups of their own after this one. Separators only
    // mark that the next button starts a section, so a leading, trailing or doubled separator
    // draws no line.
    for (const TMenuOgesi &item : entry.Items) {
        if (item.Separator) {
            newSection = true;
            continue;
        }
        if (item.AltMenu() || !item.Action || !item.Action->isVisible())
            continue;
        if (newSection && count > 0)
            buttons->addWidget(verticalLine(group));
        newSection = false;
        // This sets the icon text of the shared action itself, so every widget showing this action
        // gets the two-line caption.
        item.Action->setIconText(twoLines(TRibbon::Temizle(item.Action->text())));
        auto *b = new QToolButton(group);
        b->setObjectName(QStringLiteral("RibbonButton_") + item.Action->objectName());
        b->setDefaultAction(item.Action);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(32, 32));
        b->setAutoRaise(true);
        b->setMinimumWidth(76);
        b->setProperty("caption", TRibbon::Temizle(item.Action->text()));
        connect(b, &QToolButton::clicked, this, [this] {
            // In a small ribbon, pressing a button folds the opened page away again.
            if (m_kucuk)
                sayfaGoster(false);
        });
        buttons->addWidget(b, 0, Qt::AlignTop);
        ++count;
    }
    // A level with no visible action gets no group, but its submenus below are still visited.
    if (count == 0) {
        delete group;
    } else {
        auto *layout = new QVBoxLayout(group);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->setSpacing(0);
        layout->addLayout(buttons, 1);
        auto *caption = new QLabel(entry.Baslik(), group);
        caption->setAlignment(Qt::AlignCenter);
        caption->setEnabled(false); // drawn in the palette's quiet text colour
        layout->addWidget(caption);
        // A vertical line is drawn only between groups, never before the first one.
        if (groups->count() > 0)
            groups->addWidget(verticalLine(page));
        groups->addWidget(group);
    }
    for (const TMenuOgesi &item : entry.Items)
        if (item.AltMenu() && item.GorunurVeEtkin())
            grupEkle(page, groups, item);
}

int TRibbon::SekmeSayisi() const
{
    return m_tabs->count();
}

int TRibbon::AktifSekme() const
{
    return m_tabs->currentIndex();
}

void TRibbon::SetAktifSekme(int index)
{
    // An index outside the tabs is ignored, and the current tab stays.
    if (index >= 0 && index < m_tabs->count())
        m_tabs->setCurrentIndex(index);
}

void TRibbon::SetKucuk(bool kucuk)
{
    m_kucuk = kucuk;
    // Switching to small hides the pages; switching back shows them again.
    sayfaGoster(!kucuk);
}

void TRibbon::sayfaGoster(bool visible)
{
    m_pages->setVisible(visible);
}

QStringList TRibbon::SekmeBasliklari() const
{
    QStringList r;
    for (int i = 0; i < m_tabs->count(); ++i)
        r << m_tabs->tabText(i);
    return r;
}

namespace {
QList<QWidget *> groupsOf(QWidget *page)
{
    QList<QWidget *> r;
    if (!page)
        return r;
    // Only direct children named as groups count, so the lines between groups are not listed. A
    // missing page (a tab index out of range) gives an empty list.
    for (QWidget *w : page->findChildren<QWidget *>(QStringLiteral("RibbonGroup"), Qt::FindDirectChildrenOnly))
        r << w;
    return r;
}
} // namespace

QStringList TRibbon::GrupBasliklari(int tab) const
{
    QStringList r;
    for (QWidget *g : groupsOf(m_pages->widget(tab)))
        r << g->property("caption").toString();
    return r;
}

QStringList TRibbon::Dugmeler(int tab, int group) const
{
    QStringList r;
    const QList<QWidget *> groups = groupsOf(m_pages->widget(tab));
    if (group < 0 || group >= groups.size())
        return r;
    // Children keep the order of their creation, which is the order of the buttons.
    for (QToolButton *b : groups[group]->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
        r << b->property("caption").toString();
    return r;
}
