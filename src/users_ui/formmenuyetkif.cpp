/*
 * Lists the actions of the main window as rows with three-state boxes and edits the menu rights of
 * one personnel row. The rows are built once in the constructor, each keyed by its action's object
 * name. Every showEvent calls Yukle, which resets all rows to default and applies the row's parsed
 * LOGIN_MENU. Kaydet writes the rows back through TMenuYetkiKaydi::Yaz, but only after a
 * successful load. The box states map to ydGoster (checked), ydGizle (partly checked) and
 * ydVarsayilan (empty).
 */
#include "formmenuyetkif.h"
#include "users/menuyetkikaydi.h"
#include "users/personelkurallari.h"

#include "core/verror.h"
#include "data/currentparam.h"
#include "data/dm.h"
#include "forms/mesaj.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// colGrup also carries the action's object name under Qt::UserRole; that name is the key used when
// loading and saving.
enum Column { colGrup, colMenuAdi, colGorunsun };

// Drops mnemonic ampersands but keeps an escaped "&&" as one "&". For example, "Ön && Arka &Liste"
// becomes "Ön & Arka Liste", with \x01 holding the pair in the meantime.
QString withoutAmpersands(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// Uses the same codes as the LOGIN_STATE choice of the personnel form; a null value gives an empty
// box and an unknown code is shown as its number.
QString loginStateText(const QVariant &state)
{
    if (state.isNull())
        return QString();
    switch (state.toInt()) {
    case 0: return QStringLiteral("Yönetici");
    case 1: return QStringLiteral("Normal Kullanıcı");
    case 2: return QStringLiteral("Programa giremez");
    case 5: return QStringLiteral("İşten Ayrıldı");
    default: return state.toString();
    }
}

// Read-only and out of the tab order, because these boxes only show who is being edited.
QLineEdit *infoBox(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

TFormMenuYetkiF::TFormMenuYetkiF(QObject *anaMenu, QWidget *parent) : TFormOrj(parent)
{
    setWindowTitle(QStringLiteral("Kullanıcı Yetkilendirme"));
    // Each action is added to the form so its shortcut works in this window, and the tool buttons
    // and buttons show it.
    auto action = [this](const char *name, const QString &text, const QKeySequence &key = {}) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        addAction(a);
        return a;
    };
    ActionKaydet = action("ActionKaydet", QStringLiteral("&Kaydet"), QKeySequence(Qt::Key_F2));
    ActionVazgec = action("ActionVazgec", QStringLiteral("&Vazgeç"), QKeySequence(Qt::Key_F3));
    ActionTumunuIsaretle = action("ActionTumunuIsaretle", QStringLiteral("Tümünü İşaretle"));
    ActionIsaretiniKaldir = action("ActionIsaretiniKaldir", QStringLiteral("İşaretini Kaldır"));
    ActionVarsayilanYap = action("ActionVarsayilanYap", QStringLiteral("Varsayılan Yap"));
    ActionTumunuSec = action("ActionTumunuSec", QStringLiteral("Tümünü Seç"), QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(ActionKaydet, &QAction::triggered, this, &TFormMenuYetkiF::Kaydet);
    connect(ActionVazgec, &QAction::triggered, this, &QDialog::reject);
    connect(ActionTumunuIsaretle, &QAction::triggered, this, [this] { SeciliSatirlaraUygula(ydGoster); });
    connect(ActionIsaretiniKaldir, &QAction::triggered, this, [this] { SeciliSatirlaraUygula(ydGizle); });
    connect(ActionVarsayilanYap, &QAction::triggered, this, [this] { SeciliSatirlaraUygula(ydVarsayilan); });

    EditAdi = infoBox(this, "EditAdi");
    EditSoyadi = infoBox(this, "EditSoyadi");
    EditKullaniciAdi = infoBox(this, "EditKullaniciAdi");
    EditProgramaGiris = infoBox(this, "EditProgramaGiris");
    auto *info = new QGridLayout;
    info->addWidget(new QLabel(QStringLiteral("Adı"), this), 0, 0);
    info->addWidget(EditAdi, 0, 1);
    info->addWidget(new QLabel(QStringLiteral("Soyadı"), this), 0, 2);
    info->addWidget(EditSoyadi, 0, 3);
    info->addWidget(new QLabel(QStringLiteral("Kullanıcı Adı"), this), 1, 0);
    info->addWidget(EditKullaniciAdi, 1, 1);
    info->addWidget(new QLabel(QStringLiteral("Programa Giriş"), this), 1, 2);
    info->addWidget(EditProgramaGiris, 1, 3);

    ListeMenu = new QTreeWidget(this);
    ListeMenu->setObjectName(QStringLiteral("ListeMenu"));
    ListeMenu->setRootIsDecorated(false);
    // Multiple selection lets the marking actions apply to many rows at once.
    ListeMenu->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListeMenu->setHeaderLabels({QStringLiteral("Grup"), QStringLiteral("Menü Adı"), QStringLiteral("Görünsün")});
    ListeMenu->header()->setSectionResizeMode(colMenuAdi, QHeaderView::Stretch);
    ListeMenu->header()->setStretchLastSection(false);
    ListeMenu->setColumnWidth(colGrup, 140);
    ListeMenu->setColumnWidth(colGorunsun, 90);
    connect(ActionTumunuSec, &QAction::triggered, ListeMenu, &QTreeWidget::selectAll);

    auto *menuPage = new QWidget(this);
    auto *menuLayout = new QVBoxLayout(menuPage);
    auto *caption = new QLabel(QStringLiteral("<b>Menü Başlıkları</b>"), menuPage);
    menuLayout->addWidget(caption);
    auto *marks = new QHBoxLayout;
    for (QAction *a : {ActionTumunuIsaretle, ActionIsaretiniKaldir, ActionVarsayilanYap, ActionTumunuSec}) {
        auto *b = new QToolButton(menuPage);
        b->setDefaultAction(a);
        marks->addWidget(b);
    }
    marks->addStretch(1);
    menuLayout->addLayout(marks);
    menuLayout->addWidget(ListeMenu, 1);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(menuPage, QStringLiteral("Menü Yetkileri"));
    // Screen rights are kept directly in TBL_YETKI; their page stays hidden.
    PageControl->addTab(new QWidget(this), QStringLiteral("Ekran Yetkileri"));
    // The second tab exists but is never shown.
    PageControl->setTabVisible(1, false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AddButton("ButtonKaydet", ActionKaydet));
    buttons->addWidget(AddButton("ButtonVazgec", ActionVazgec));
    auto *main = new QVBoxLayout(this);
    main->addLayout(info);
    main->addWidget(PageControl, 1);
    main->addLayout(buttons);
    resize(640, 620);

    // When the main menu form is also gone, satirlariOlustur returns and the list stays empty.
    satirlariOlustur(anaMenu ? anaMenu : CurrentParam.AnaMenuFormu.data());
}

void TFormMenuYetkiF::satirlariOlustur(QObject *anaMenu)
{
    if (!anaMenu)
        return;
    // Takes only the direct child actions, in the order findChildren gives them. It skips actions
    // without a name, those tagged -1 and those hidden at this moment; later visibility changes do
    // not add or remove rows.
    for (QAction *a : anaMenu->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (a->objectName().isEmpty() || a->property("tag").toInt() == -1 || !a->isVisible())
            continue;
        auto *item = new QTreeWidgetItem(ListeMenu);
        item->setData(colGrup, Qt::UserRole, a->objectName());
        item->setText(colGrup, withoutAmpersands(a->property("category").toString()));
        item->setText(colMenuAdi, withoutAmpersands(a->text()));
        // The user-tristate flag makes a click cycle the box through all three states.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
        item->setSizeHint(colGrup, QSize(0, ListeMenu->fontMetrics().height() + 8)); // room around the boxes
        // Each new row starts at ydVarsayilan.
        setDurum(item, ydVarsayilan);
    }
    if (ListeMenu->topLevelItemCount() > 0)
        ListeMenu->setCurrentItem(ListeMenu->topLevelItem(0));
}

void TFormMenuYetkiF::setDurum(QTreeWidgetItem *item, int durum)
{
    item->setCheckState(colGorunsun, durum == ydGoster  ? Qt::Checked
                                     : durum == ydGizle ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
}

int TFormMenuYetkiF::durum(const QTreeWidgetItem *item)
{
    // Any state other than checked or partly checked counts as default.
    switch (item->checkState(colGorunsun)) {
    case Qt::Checked: return ydGoster;
    case Qt::PartiallyChecked: return ydGizle;
    default: return ydVarsayilan;
    }
}

void TFormMenuYetkiF::showEvent(QShowEvent *e)
{
    TFormOrj::showEvent(e);
    Yukle();
}

void TFormMenuYetkiF::Yukle()
{
    // Cleared first, so a missing row or a failed read leaves Kaydet refusing to save. The rows
    // and boxes are reset so nothing from an earlier load stays.
    m_loaded = false;
    for (int i = 0; i < ListeMenu->topLevelItemCount(); ++i)
        setDurum(ListeMenu->topLevelItem(i), ydVarsayilan);
    for (QLineEdit *e : {EditAdi, EditSoyadi, EditKullaniciAdi, EditProgramaGiris})
        e->clear();
    try {
        const std::optional<TMenuYetkiKaydi> kayit = TMenuYetkiKaydi::Oku(*DM, PersonelRef);
        // With no row, the boxes stay empty and every line stays default.
        if (!kayit)
            return;
        EditAdi->setText(kayit->ADI);
        EditSoyadi->setText(kayit->SOYADI);
        EditKullaniciAdi->setText(kayit->LOGIN_ID);
        EditProgramaGiris->setText(loginStateText(kayit->LOGIN_STATE));
        // Each parsed line is compared, ignoring case, with every row key; lines matching no row
        // are dropped, and when two lines match the same row the later one wins.
        for (const TMenuYetkiSatiri &line : MenuYetkiSatirlari(kayit->LOGIN_MENU))
            for (int i = 0; i < ListeMenu->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = ListeMenu->topLevelItem(i);
                if (item->data(colGrup, Qt::UserRole).toString().compare(line.Name, Qt::CaseInsensitive) == 0)
                    setDurum(item, line.Durum);
            }
        m_loaded = true;
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

QList<TMenuYetkiSatiri> TFormMenuYetkiF::Satirlar() const
{
    QList<TMenuYetkiSatiri> lines;
    for (int i = 0; i < ListeMenu->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ListeMenu->topLevelItem(i);
        // Every row is included, default ones too, so a save writes the full list.
        lines.append({item->data(colGrup, Qt::UserRole).toString(), durum(item)});
    }
    return lines;
}

// Compares the names case-sensitively, unlike Yukle, and rebuilds the whole list on each call.
int TFormMenuYetkiF::Durum(const QString &actionName) const
{
    for (const TMenuYetkiSatiri &line : Satirlar())
        if (line.Name == actionName)
            return line.Durum;
    return ydVarsayilan;
}

// With fewer than two rows selected, only the current row changes, even if it is not selected.
void TFormMenuYetkiF::SeciliSatirlaraUygula(int d)
{
    QTreeWidgetItem *current = ListeMenu->currentItem();
    QList<QTreeWidgetItem *> items = ListeMenu->selectedItems();
    if (items.size() < 2)
        items = current ? QList<QTreeWidgetItem *>{current} : QList<QTreeWidgetItem *>{};
    for (QTreeWidgetItem *item : items)
        setDurum(item, d);
    // The current row is restored with NoUpdate so the selection is left as it was.
    if (current)
        ListeMenu->setCurrentItem(current, colGrup, QItemSelectionModel::NoUpdate);
}

// Returns false without asking until a load has succeeded. On a write error the message is shown
// and the form stays open.
bool TFormMenuYetkiF::Kaydet()
{
    if (!m_loaded)
        return false;
    if (!mesaj::Soru(this, QStringLiteral("Yetkiler kaydedilecektir. Kabul ediyor musunuz?")))
        return false;
    try {
        TMenuYetkiKaydi::Yaz(*DM, PersonelRef, Satirlar());
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return false;
    }
    accept();
    return true;
}
