/*
 * Fills the tree with one bold group per data source listing its fields, then a group of system
 * variables and a group of report functions. Each leaf keeps its source name, field name and
 * literal text in item data roles. A double click, the context-menu action and a drag all read
 * those roles: the first two emit Eklensin, and a drag packs them with TTasarimTuvali::AlanPaketi
 * under the canvas's MIME type. KaynaklariAta rebuilds the whole tree, so the fixed groups come
 * again after the sources on every call.
 */
#include "alanlistesi.h"

#include "tasarimtuvali.h"

#include "reports/qonrm.h"
#include "reports/raporfonksiyonlari.h"
#include "reports/verikaynagi.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>

namespace {

// The three roles hold a leaf's source name, field name and literal text. Group items set none of
// them, and eklenebilir relies on that to tell groups from leaves.
enum Rol {
    KaynakRolu = Qt::UserRole,
    AlanRolu,
    MetinRolu
};

// Makes a draggable leaf under the given group. Its tooltip is the given hint, otherwise
// "source.field" for a field, otherwise the literal text, e.g. "[Page#]".
QTreeWidgetItem *ogeEkle(QTreeWidgetItem *ust, const QString &yazi, const QString &kaynak, const QString &alan,
                         const QString &metin, const QString &ipucu = {})
{
    auto *oge = new QTreeWidgetItem(ust, {yazi});
    oge->setData(0, KaynakRolu, kaynak);
    oge->setData(0, AlanRolu, alan);
    oge->setData(0, MetinRolu, metin);
    oge->setToolTip(0, ipucu.isEmpty() ? (alan.isEmpty() ? metin : QStringLiteral("%1.%2").arg(kaynak, alan)) : ipucu);
    oge->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    return oge;
}

// A group item is only enabled, so a group header can be neither selected nor dragged.
QTreeWidgetItem *grup(QTreeWidget *agac, const QString &yazi)
{
    auto *g = new QTreeWidgetItem(agac, {yazi});
    g->setFlags(Qt::ItemIsEnabled);
    QFont f = g->font(0);
    f.setBold(true);
    g->setFont(0, f);
    return g;
}

// An item can be added when it has a field name or a literal text; group headers and nullptr both
// fail this test.
bool eklenebilir(const QTreeWidgetItem *oge)
{
    return oge && (!oge->data(0, AlanRolu).toString().isEmpty() || !oge->data(0, MetinRolu).toString().isEmpty());
}

} // namespace

TAlanListesi::TAlanListesi(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction); // a field dropped stays in the list
    setSelectionMode(QAbstractItemView::SingleSelection);
    ActionBandaEkle = new QAction(QStringLiteral("Seçili Banda Ekle"), this);
    ActionBandaEkle->setObjectName(QStringLiteral("ActionBandaEkle"));
    ActionBandaEkle->setToolTip(QStringLiteral("Seçili alanı seçili bantta bir metin nesnesi olarak ekler"));
    // The action and the double click share ekle, which ignores group headers.
    connect(ActionBandaEkle, &QAction::triggered, this, [this] { ekle(currentItem()); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *oge) { ekle(oge); });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *oge) { ActionBandaEkle->setEnabled(eklenebilir(oge)); });
    // The action starts disabled and is enabled only once an addable item becomes current.
    ActionBandaEkle->setEnabled(false);
    // Even with no sources, the system variables and functions are listed.
    KaynaklariAta({});
}

void TAlanListesi::KaynaklariAta(const QList<const TVeriKaynagi *> &kaynaklar)
{
    // clear() drops the previous sources and fixed groups, so repeated calls do not duplicate
    // them.
    clear();
    for (const TVeriKaynagi *k : kaynaklar) {
        auto *g = grup(this, k->Adi());
        // Field entries carry no literal text, so their tooltip becomes "source.field".
        g->setToolTip(0, QStringLiteral("Veri kaynağı"));
        for (const QString &alan : k->AlanAdlari())
            ogeEkle(g, alan, k->Adi(), alan, {});
        g->setExpanded(true);
    }
    sabitleriEkle();
}

void TAlanListesi::sabitleriEkle()
{
    auto *degiskenler = grup(this, QStringLiteral("Sistem Değişkenleri"));
    const std::pair<const char *, const char *> sistem[] = {
        {"Page#", "Sayfa numarası"}, {"TotalPages#", "Sayfa sayısı"}, {"Line#", "Satırın rapordaki sırası"},
        {"Date", "Bugünün tarihi"},  {"Time", "Şimdiki saat"},
    };
    // System variables have no source or field, only the name in brackets, e.g. Page# becomes
    // "[Page#]", with the description as tooltip.
    for (const auto &[ad, aciklama] : sistem)
        ogeEkle(degiskenler, QLatin1String(ad), {}, {}, QStringLiteral("[%1]").arg(QLatin1String(ad)),
                QString::fromUtf8(aciklama));

    auto *fonksiyonlar = grup(this, QStringLiteral("Fonksiyonlar"));
    // The tooltip is the declaration, plus the description on a new line, of a user function whose
    // name matches case-insensitively; when several match, the last one wins. Names with no match
    // fall back to their "[name()]" text as tooltip.
    for (const QString &ad : TRaporFonksiyonlari::Adlar()) {
        QString ipucu;
        for (const TQonRM::TKullaniciFonksiyonu &f : TQonRM::KullaniciFonksiyonlari())
            if (f.Ad.compare(ad, Qt::CaseInsensitive) == 0)
                ipucu = f.Aciklama.isEmpty() ? f.Bildirim : f.Bildirim + u'\n' + f.Aciklama;
        ogeEkle(fonksiyonlar, ad, {}, {}, QStringLiteral("[%1()]").arg(ad), ipucu);
    }
}

QTreeWidgetItem *TAlanListesi::AlanOgesi(const QString &kaynak, const QString &alan) const
{
    // Looks only at the direct children of the top-level groups, compares both roles exactly, and
    // returns the first match in tree order.
    for (int i = 0; i < topLevelItemCount(); ++i)
        for (int j = 0; j < topLevelItem(i)->childCount(); ++j) {
            QTreeWidgetItem *o = topLevelItem(i)->child(j);
            if (o->data(0, KaynakRolu).toString() == kaynak && o->data(0, AlanRolu).toString() == alan)
                return o;
        }
    return nullptr;
}

void TAlanListesi::ekle(QTreeWidgetItem *oge)
{
    if (eklenebilir(oge))
        Q_EMIT Eklensin(oge->data(0, KaynakRolu).toString(), oge->data(0, AlanRolu).toString(),
                        oge->data(0, MetinRolu).toString());
}

// This is the only MIME type offered, so a drop target sees only the packed entry.
QStringList TAlanListesi::mimeTypes() const { return {TTasarimTuvali::AlanMimeTuru}; }

QMimeData *TAlanListesi::mimeData(const QList<QTreeWidgetItem *> &ogeler) const
{
    // Only the first item counts, since selection is single. Returning nullptr for a group header
    // makes Qt start no drag.
    if (ogeler.isEmpty() || !eklenebilir(ogeler.first()))
        return nullptr;
    const QTreeWidgetItem *o = ogeler.first();
    auto *veri = new QMimeData;
    veri->setData(TTasarimTuvali::AlanMimeTuru,
                  TTasarimTuvali::AlanPaketi(o->data(0, KaynakRolu).toString(), o->data(0, AlanRolu).toString(),
                                             o->data(0, MetinRolu).toString()));
    return veri;
}

void TAlanListesi::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu menu(this);
    // The menu shows only the shared action, whose enabled state follows the current item.
    menu.addAction(ActionBandaEkle);
    menu.exec(e->globalPos());
}
