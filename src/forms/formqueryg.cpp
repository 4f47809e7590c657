/*
 * Shows the rows of one query in a grid, with a search box, a tool bar, a row menu and notices for
 * filtered or cut results, and opens record forms (TFormQueryF) for adding, changing, showing or
 * copying a row, either as a modal window or as tabs beside the "Liste" page. A search or refresh
 * goes from Bul to KapatAc, which builds the SQL again from OriginalQuery, the start, extra and
 * search conditions and Siralama, reopens QueryG and loads the grid from it. Each record action
 * turns the grid's current row into a key through CurrentKey, which also moves QueryG to that row.
 * After a record form saves, the list reloads on the saved key. FormF is shared by the modal path
 * and the tabs and is cleared when its tab goes. The list is bound with QueryEsitle and
 * ListeTanimla, and OlusturmaTamamla finishes the setup before the first show.
 */
#include "formqueryg.h"
#include "formprintcxgridf.h"
#include "datagrid.h"
#include "formkayitgecmisig.h"
#include "formqueryf.h"
#include "gridmodel.h"
#include "data/listesorgusu.h"
#include "mesaj.h"
#include "vemosettings.h"

#include "core/turkishcase.h"
#include "core/verror.h"
#include "data/applogger.h"
#include "data/currentparam.h"
#include "data/currentuser.h"
#include "data/dm.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Messages used by several actions. They are kept as UTF-8 bytes and turned into QString with
// fromUtf8 each time they are used.
const char *kNoRows = "Hiç kayıt yok!";
const char *kSelectRecord = "Bir kayıt seçiniz.";
// Shown above the database's own message whenever a delete or a cancel is refused.
const char *kInUse = "Bu kayıt veya bu kayıtla bağlantılı başka kayıtlar başkası tarafından kullanılıyor olabilir!";

// Upper-cases what is typed into the search box by the Turkish rule.
class TurkishUpperValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites the input in place and accepts every input, so the box never refuses a key; only
    // the letter case changes.
    State validate(QString &input, int &) const override
    {
        input = AnsiUpperCaseTr(input);
        return Acceptable;
    }
};
} // namespace

// The single way modal record forms are shown (see runModal). It defaults to exec(). Because a
// reference to the static is returned, a caller may assign another function, and every later modal
// show then uses it.
std::function<int(TFormQueryF &)> &TFormQueryG_V11::ModalGosterici()
{
    static std::function<int(TFormQueryF &)> f = [](TFormQueryF &form) { return form.exec(); };
    return f;
}

// Tab mode, row limit and search delay are copied from CurrentParam once, when the list is built.
TFormQueryG_V11::TFormQueryG_V11(QWidget *parent) : TFormOrj(parent)
{
    QueryG = std::make_unique<TQuery>(DM, QStringLiteral("QueryG"));
    SekmeliGosterim = CurrentParam.SekmeliGosterim;
    DB_MaxRecords = CurrentParam.DB_MaxRecords;
    AramaBeklemesi = CurrentParam.AramaBeklemesi;
    buildUi();
}

// The user's grid layout is saved only while the query is open. The query is closed in every case.
TFormQueryG_V11::~TFormQueryG_V11()
{
    if (SaveGridSettingsOnClose && QueryG->Active())
        SutunAyariKaydet(false);
    QueryG->Close();
}

void TFormQueryG_V11::buildUi()
{
    // The list's shortcuts work while the focus is anywhere inside the list.
    auto listAction = [this](const char *name, const QString &text, const QString &hint, const QKeySequence &key = {}) {
        // These shortcuts fire only while the focus is inside the widget that holds the action.
        // listeKisayollari later moves them onto the "Liste" page.
        return AddAction(name, text, hint, key, Qt::WidgetWithChildrenShortcut);
    };
    ActionKayitEkle = listAction("ActionKayitEkle", QStringLiteral("Ekle"), QStringLiteral("Yeni kayıt ekle"), Qt::Key_Insert);
    ActionKayitDegistir = listAction("ActionKayitDegistir", QStringLiteral("Değiştir"), QStringLiteral("Kaydı değiştir"), Qt::Key_F2);
    ActionKayitSil = listAction("ActionKayitSil", QStringLiteral("Sil"), QStringLiteral("Kaydı tamamen sil"),
                            QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ActionKayitSec = listAction("ActionKayitSec", QStringLiteral("Seç"), QStringLiteral("Kaydı seç"));
    ActionKayitKopyala = listAction("ActionKayitKopyala", QStringLiteral("Kopyala"), QStringLiteral("Kaydın yeni bir kopyasını oluştur"));
    ActionYenile = listAction("ActionYenile", QStringLiteral("Yenile"), QStringLiteral("Görünümü yenile"), Qt::Key_F5);
    ActionKayitIptal = listAction("ActionKayitIptal", QStringLiteral("İptal"), QStringLiteral("Kaydı iptal et"));
    ActionYazdir = listAction("ActionYazdir", QStringLiteral("Yazdır"), QStringLiteral("Yazdır"), QKeySequence(Qt::CTRL | Qt::Key_P));
    // Ctrl+R and Ctrl+Shift+R are the grid's own shortcuts; these entries run the grid's actions.
    ActionRestoreGrid = listAction("ActionRestoreGrid", QStringLiteral("Liste Görünümünü Sıfırla"),
                               QStringLiteral("Liste görünümünü sıfırla"));
    ActionRestoreGridForce = listAction("ActionRestoreGridForce", QStringLiteral("Liste Ayarlarını Sıfırla"),
                                    QStringLiteral("Liste ayarlarını sıfırla"));
    ActionSQLGoster = listAction("ActionSQLGoster", QStringLiteral("SQL Göster"), QStringLiteral("SQL kodunu göster"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ActionPrintGrid = listAction("ActionPrintGrid", QStringLiteral("Listedeki Kayıtları Yazdır"),
                             QStringLiteral("Listedeki kayıtları göründüğü düzende yazdır"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    ActionDegistirKaydet = listAction("ActionDegistirKaydet", QStringLiteral("Değiştir/Kaydet"),
                                  QStringLiteral("Tüm kayıtları değiştir kaydet"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    ActionBul = listAction("ActionBul", QStringLiteral("Bul"), QStringLiteral("Koşulu sağlayan kayıtları bul"));
    ActionBulTamami = listAction("ActionBulTamami", QStringLiteral("Tümünü Bul"),
                             QStringLiteral("Koşulu sağlayan tüm kayıtları bul (yavaş olabilir)"));
    ActionTemizle = listAction("ActionTemizle", QStringLiteral("Temizle"), QStringLiteral("Arama koşullarını temizle"));
    ActionKayitGecmis = listAction("ActionKayitGecmis", QStringLiteral("Değişiklik Geçmişi"), QStringLiteral("Değişiklik geçmişi"));
    ActionKayitGoster = listAction("ActionKayitGoster", QStringLiteral("Kayıt Göster"), QStringLiteral("Kayıt Göster"));
    ActionListeAyarlari = listAction("ActionListeAyarlari", QStringLiteral("Liste Ayarları"), QStringLiteral("Liste Ayarları"));
    ActionListeGrupGoster = listAction("ActionListeGrupGoster", QStringLiteral("Grup Bandını Göster / Sakla"),
                                   QStringLiteral("Grup bandını göster / sakla"));
    // These stay on the tool bar and in the menus but are hidden until something makes them
    // visible. Whether "Seç" is visible decides whether Enter and row activation choose a row or
    // open it.
    ActionKayitSec->setVisible(false);
    ActionKayitKopyala->setVisible(false);
    ActionKayitKopyala->setEnabled(false);
    ActionKayitIptal->setVisible(false);
    ActionYazdir->setVisible(false);
    ActionRestoreGrid->setVisible(false);

    connect(ActionKayitEkle, &QAction::triggered, this, &TFormQueryG_V11::KayitEkle);
    // "Değiştir" and "Göster" share KayitDegistir; the flag opens the row read-only.
    connect(ActionKayitDegistir, &QAction::triggered, this, [this] { KayitDegistir(false); });
    connect(ActionKayitGoster, &QAction::triggered, this, [this] { KayitDegistir(true); });
    connect(ActionKayitSil, &QAction::triggered, this, &TFormQueryG_V11::KayitSil);
    connect(ActionKayitSec, &QAction::triggered, this, &TFormQueryG_V11::KayitSec);
    connect(ActionKayitKopyala, &QAction::triggered, this, &TFormQueryG_V11::KayitKopyala);
    connect(ActionPrintGrid, &QAction::triggered, this, &TFormQueryG_V11::ListeyiYazdir);
    // A refresh reopens the query only when AutoOpenOnShow is set or the query is already open.
    // Passing -1 makes KapatAc keep the current row.
    connect(ActionYenile, &QAction::triggered, this, [this] { KapatAc(AutoOpenOnShow, -1); });
    connect(ActionKayitIptal, &QAction::triggered, this, &TFormQueryG_V11::KayitIptal);
    // Holding Shift while clicking "Bul" lifts the row limit, as "Tümünü Bul" does.
    connect(ActionBul, &QAction::triggered, this, [this] { Bul(QApplication::keyboardModifiers() & Qt::ShiftModifier); });
    connect(ActionBulTamami, &QAction::triggered, this, [this] { Bul(true); });
    connect(ActionTemizle, &QAction::triggered, this, [this] {
        EditArama->clear();
        EditArama->setFocus();
        Bul(false);
    });
    connect(ActionKayitGecmis, &QAction::triggered, this, &TFormQueryG_V11::KayitGecmisi);
    connect(ActionDegistirKaydet, &QAction::triggered, this, [this] { DegistirKaydet(); });
    connect(ActionSQLGoster, &QAction::triggered, this, [this] { mesaj::Bilgi(this, SqlText()); });

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar->setIconSize(QSize(16, 16));
    for (QAction *a : {ActionKayitEkle, ActionKayitDegistir, ActionKayitSil, ActionKayitSec, ActionKayitKopyala,
                       ActionKayitIptal})
        ToolBar->addAction(a);
    ToolBar->addSeparator();
    ToolBar->addAction(ActionYenile);
    ToolBar->addAction(ActionYazdir);
    ToolBar->addAction(ActionKayitGecmis);

    Grid = new TDataGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->Confirm = [this](const QString &q) { return mesaj::Soru(this, q); };
    // Activating a row triggers the action rather than calling the method. That way the action's
    // enabled state and its read-only "Göster" form (tag 1) still apply.
    connect(Grid, &TDataGrid::rowActivated, this, [this](int) {
        if (ActionKayitSec->isVisible())
            KayitSec();
        else
            ActionKayitDegistir->trigger();
    });
    connect(ActionListeGrupGoster, &QAction::triggered, this,
            [this] { Grid->SetGroupBandVisible(!Grid->GroupBandVisible()); });
    auto *f8 = new QAction(Grid); // F8 prints the list while the grid has the focus
    f8->setShortcut(Qt::Key_F8);
    f8->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Grid->addAction(f8);
    connect(f8, &QAction::triggered, ActionPrintGrid, &QAction::trigger);
    // The form's menu entries forward to the grid's own actions, so the reset logic stays in the
    // grid.
    connect(ActionRestoreGrid, &QAction::triggered, Grid->ActionRestoreGrid(), &QAction::trigger);
    connect(ActionRestoreGridForce, &QAction::triggered, Grid->ActionRestoreGridForce(), &QAction::trigger);

    auto *rowMenu = new QMenu(this);
    for (QAction *a : {ActionKayitEkle, ActionKayitDegistir, ActionKayitSil, ActionKayitSec, ActionKayitKopyala,
                       ActionYenile})
        rowMenu->addAction(a);
    rowMenu->addSeparator();
    rowMenu->addAction(ActionPrintGrid);
    QMenu *ayarlar = rowMenu->addMenu(QStringLiteral("Liste Ayarları"));
    ayarlar->addAction(ActionRestoreGrid);
    ayarlar->addAction(ActionListeGrupGoster);
    rowMenu->addAction(ActionKayitGecmis);
    Grid->SetRowContextMenu(rowMenu);

    EditArama = new QLineEdit(this);
    EditArama->setObjectName(QStringLiteral("EditArama"));
    EditArama->setPlaceholderText(QStringLiteral("Aranacak metin"));
    EditArama->setClearButtonEnabled(true);
    EditArama->setValidator(new TurkishUpperValidator(EditArama));
    // The event filter gives Enter, Escape and the arrow keys their list meaning while the focus
    // stays in the box (see eventFilter).
    EditArama->installEventFilter(this);
    // Search as you type: each change restarts a single-shot timer, so the search runs once typing
    // pauses for AramaBeklemesi ms. For example, with 400, three keys 100 ms apart give one search
    // 400 ms after the last key. A value of 0 or below turns this off.
    AramaZamanlayici = new QTimer(this);
    AramaZamanlayici->setSingleShot(true);
    connect(AramaZamanlayici, &QTimer::timeout, this, [this] { Bul(false); });
    connect(EditArama, &QLineEdit::textChanged, this, [this] {
        if (AramaBeklemesi > 0)
            AramaZamanlayici->start(AramaBeklemesi);
    });

    auto *searchPanel = new QWidget(this);
    searchPanel->setObjectName(QStringLiteral("PanelArama"));
    // With Shift held, a double click on this panel shows or hides FiltreUyari and its menu of
    // admin actions.
    searchPanel->installEventFilter(this);
    auto *sl = new QHBoxLayout(searchPanel);
    sl->setContentsMargins(4, 4, 4, 4);
    sl->addWidget(new QLabel(QStringLiteral("Ara:"), searchPanel));
    sl->addWidget(EditArama, 1);
    for (QAction *a : {ActionBul, ActionBulTamami, ActionTemizle}) {
        auto *b = new QToolButton(searchPanel);
        b->setDefaultAction(a);
        sl->addWidget(b);
    }

    FiltreUyari = new QFrame(this);
    FiltreUyari->setObjectName(QStringLiteral("FiltreUyari"));
    auto *fl = new QHBoxLayout(FiltreUyari);
    fl->setContentsMargins(4, 2, 4, 2);
    fl->addWidget(new QLabel(QStringLiteral("  Dikkat. Listedeki kayıtlara bazı filtreler uygulanmıştır ve tüm kayıtlar "
                                            "görüntülenmemektedir."),
                             FiltreUyari),
                  1);
    auto *adminButton = new QToolButton(FiltreUyari);
    adminButton->setText(QStringLiteral("…"));
    adminButton->setPopupMode(QToolButton::InstantPopup);
    auto *adminMenu = new QMenu(adminButton);
    for (QAction *a : {ActionPrintGrid, ActionRestoreGrid, ActionDegistirKaydet, ActionSQLGoster})
        adminMenu->addAction(a);
    adminButton->setMenu(adminMenu);
    fl->addWidget(adminButton);
    FiltreUyari->setVisible(false);

    // Shown by limitUyariGuncelle only while the row limit has cut the result.
    LimitUyari = new QLabel(this);
    LimitUyari->setObjectName(QStringLiteral("LimitUyari"));
    LimitUyari->setContentsMargins(6, 3, 6, 3);
    LimitUyari->setAutoFillBackground(true);
    LimitUyari->setBackgroundRole(QPalette::ToolTipBase);
    LimitUyari->setForegroundRole(QPalette::ToolTipText);
    LimitUyari->setVisible(false);

    TabSheetListe = new QWidget(this);
    auto *ll = new QVBoxLayout(TabSheetListe);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(0);
    ll->addWidget(ToolBar);
    ll->addWidget(searchPanel);
    ll->addWidget(FiltreUyari);
    ll->addWidget(Grid, 1);
    ll->addWidget(LimitUyari);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(TabSheetListe, QStringLiteral("Liste"));
    PageControl->setTabsClosable(true);
    PageControl->setMovable(true); // "Liste" may be dragged too: it is found by its page, not its place
    PageControl->tabBar()->setTabButton(0, QTabBar::RightSide, nullptr); // "Liste" cannot close
    // The left button is removed as well, so the "Liste" tab has no button on either side.
    PageControl->tabBar()->setTabButton(0, QTabBar::LeftSide, nullptr);
    connect(PageControl, &QTabWidget::tabCloseRequested, this,
            [this](int index) { kayitSayfasiniKapat(PageControl->widget(index)); });
    // Only the active record tab carries a close button.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int current) {
        // Tabs without a close button, such as "Liste", return null here and are skipped.
        for (int i = 0; i < PageControl->count(); ++i)
            if (QWidget *b = PageControl->tabBar()->tabButton(i, QTabBar::RightSide))
                b->setVisible(i == current);
    });
    // Ctrl+R and Ctrl+Shift+R work anywhere on the list page, not only in the grid.
    for (QAction *a : {Grid->ActionRestoreGrid(), Grid->ActionRestoreGridForce()}) {
        // The actions are taken off the grid before being added to the page, so each shortcut is
        // held by one widget only.
        Grid->removeAction(a);
        TabSheetListe->addAction(a);
    }
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(PageControl);
    resize(900, 600);
}

// TableName set here also drives the default sort, the single-row queries for delete and cancel,
// and the change history.
void TFormQueryG_V11::QueryEsitle(const TTable &table)
{
    DM->QueryEsitle(table, *QueryG);
    TableName = table.TableName;
}

// OriginalQuery is the base from which KapatAc builds every later SQL text.
void TFormQueryG_V11::ListeTanimla(const listesorgusu::Tanim &t)
{
    OriginalQuery = t.Sorgu;
    AramaAlanlari = t.AramaAlanlari;
    Siralama = t.Siralama;
}

// If no settings path is given, it is made from the form's name. If no base query is given, the
// SQL already bound to QueryG is used.
void TFormQueryG_V11::OlusturmaTamamla()
{
    if (SettingsRegistryPath.isEmpty())
        SettingsRegistryPath = vemosettings::GridSettingsKey(FormName());
    if (OriginalQuery.isEmpty())
        OriginalQuery = QueryG->SQL;
    Grid->SetSettingsRegistryPath(SettingsRegistryPath);
    // The row count stands in the footer, since the list has no status bar.
    if (Grid->Model()->FooterSummaries().isEmpty())
        for (const TGridColumn &c : Grid->Columns())
            if (c.Visible && !c.Caption.isEmpty()) {
                Grid->AddFooterSummary(c.FieldName, TSummaryKind::Count, QStringLiteral(",0 Kayıt"));
                break;
            }
    // The order matters. The design layout is stored first, so it is there for the reset actions.
    // Then the user's saved layout is loaded, captionless columns are dropped, and rights are
    // loaded last, before the "Göster" check below reads them.
    SutunAyariKaydet(true);
    SutunAyariYukle(false);
    Grid->RemoveCaptionlessColumns();
    FormYetkiYukle();
    // A user who may look but not change gets "Göster", which always opens the record read-only.
    if (!ActionKayitDegistir->isEnabled() && ActionKayitGoster->isEnabled()) {
        ActionKayitDegistir->setText(QStringLiteral("Göster"));
        ActionKayitDegistir->setToolTip(QStringLiteral("Kaydı göster"));
        // Tag 1 is read by KayitDegistir and SekmedeAc, which then open the row with KayitGoster.
        ActionKayitDegistir->setProperty("tag", 1);
        ActionKayitDegistir->setVisible(true);
        ActionKayitDegistir->setEnabled(true);
    }
    ActionKayitGecmis->setVisible(true);
    ActionKayitGecmis->setEnabled(Yetkili(ActionKayitGecmis));
}

// true stores the layout as designed (what the reset actions return to); false saves the user's
// current layout.
void TFormQueryG_V11::SutunAyariKaydet(bool varsayilanMi)
{
    if (varsayilanMi)
        Grid->StoreDesignLayout();
    else
        Grid->SaveLayout();
}

void TFormQueryG_V11::SutunAyariYukle(bool varsayilanMi)
{
    if (varsayilanMi)
        Grid->RestoreDesignLayout(false);
    else
        Grid->LoadLayout();
}

// Once one record tab is open, later actions open in tabs too, even when tab mode is off.
bool TFormQueryG_V11::tabbed() const
{
    return SekmeliGosterim || PageControl->count() > 1;
}

void TFormQueryG_V11::listeKisayollari()
{
    // The list's shortcuts belong to its "Liste" page: a record tab beside it has its own (F2 saves
    // there, it does not open another record).
    for (QAction *a : actions()) {
        // A window-wide shortcut would also fire inside a record tab, so it is narrowed to the
        // page that holds it.
        if (a->shortcutContext() == Qt::WindowShortcut)
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // This runs on every show. Actions already moved are no longer among the form's own
        // actions, so each is moved only once.
        removeAction(a);
        TabSheetListe->addAction(a);
    }
}

void TFormQueryG_V11::showEvent(QShowEvent *e)
{
    TFormOrj::showEvent(e);
    listeKisayollari();
    // The tab bar is hidden while only "Liste" exists and tab mode is off.
    PageControl->tabBar()->setVisible(tabbed());
    // On the first show only: the first search runs with the row limit, unless the caller has
    // already opened the query.
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        if (AutoOpenOnShow && !QueryG->Active()) {
            Bul(false);
            QueryG->First();
        }
        // Deferred to the event loop, so the focus is set after the show has finished.
        QTimer::singleShot(0, this, [this] {
            PageControl->setCurrentWidget(TabSheetListe);
            EditArama->setFocus();
        });
    }
}

bool TFormQueryG_V11::eventFilter(QObject *obj, QEvent *e)
{
    // Enter chooses the row in selection mode, or else searches (Shift lifts the limit). The first
    // Escape clears the text; a second Escape, on an empty box, searches again. Up and Down move
    // the grid's row while typing stays in the box.
    if (obj == EditArama && e->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(e);
        switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (ActionKayitSec->isVisible())
                KayitSec();
            else
                Bul(ke->modifiers() & Qt::ShiftModifier);
            return true;
        case Qt::Key_Escape:
            if (!EditArama->text().isEmpty())
                EditArama->clear();
            else
                Bul(false);
            return true;
        case Qt::Key_Up:
            Grid->MoveCurrent(-1); // by the rows as shown: sorted, grouped
            return true;
        case Qt::Key_Down:
            Grid->MoveCurrent(+1);
            return true;
        default: break;
        }
    }
    // The panel is recognised by its object name, because no pointer to it is kept.
    if (obj->objectName() == u"PanelArama" && e->type() == QEvent::MouseButtonDblClick
        && (QApplication::keyboardModifiers() & Qt::ShiftModifier)) {
        FiltreUyari->setVisible(!FiltreUyari->isVisible());
        return true;
    }
    return TFormOrj::eventFilter(obj, e);
}

void TFormQueryG_V11::keyPressEvent(QKeyEvent *e)
{
    // Escape closes nothing here: from the grid or the tool bar it goes back to the search box, where
    // it clears the text.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && EditArama->isEnabled()) {
        PageControl->setCurrentWidget(TabSheetListe);
        EditArama->setFocus(Qt::ShortcutFocusReason);
        e->accept();
        return;
    }
    TFormOrj::keyPressEvent(e);
}

// Returns -1 when there is no data row. Otherwise it moves QueryG to the grid's current row and
// reads the key column; KayitSec and the delete and history actions depend on that move.
int TFormQueryG_V11::CurrentKey() const
{
    // A group row stands for no record: nothing may act on the row the query happened to be on.
    if (!QueryG->Active() || QueryG->IsEmpty() || Grid->OnGroupRow())
        return -1;
    const int row = Grid->CurrentRow();
    // When the grid has no current row (-1), the query keeps whatever row it is on.
    if (row >= 0)
        QueryG->SetRecNo(row);
    return QueryG->Value(KeyFieldName).toInt();
}

// Rebuilds the SQL from its parts and reopens the query. A sonKayitRef below 1 means "keep the
// current row": for example, with REF 42 selected, a refresh reads 42 before closing, reopens, and
// locates 42. If that row is gone, the first row is selected.
void TFormQueryG_V11::KapatAc(bool kapaliysaAc, int sonKayitRef)
{
    if (sonKayitRef < 1)
        sonKayitRef = QueryG->Active() && !QueryG->IsEmpty() ? CurrentKey() : -1;
    // Worked out before Close, because Close makes Active() false.
    const bool reopen = kapaliysaAc || QueryG->Active();
    QueryG->Close();
    listesorgusu::Parcalar p{BaslangicSartlari, EkSartlar, EkKosullar2};
    // Kosul may change the start and search conditions it is given. Those two are written back;
    // EkSartlar is not.
    const QString kosul = listesorgusu::Kosul(p);
    BaslangicSartlari = p.BaslangicSartlari;
    EkKosullar2 = p.EkKosullar2;
    QueryG->SQL = listesorgusu::SorguMetni(OriginalQuery, kosul, Siralama);
    if (reopen) {
        try {
            QueryG->Open();
        } catch (const VemoError &e) {
            Grid->Clear();
            limitUyariGuncelle();
            mesaj::Hata(this, e.message());
            return;
        }
    }
    // This also runs when the query stays closed, so the grid always matches QueryG.
    Grid->LoadFromQuery(QueryG.get());
    limitUyariGuncelle();
    if (sonKayitRef != -1 && QueryG->Active()) {
        if (!Grid->Locate(KeyFieldName, sonKayitRef) && QueryG->RecordCount() > 0)
            Grid->SetCurrentRow(0);
    }
}

void TFormQueryG_V11::limitUyariGuncelle()
{
    // Example: with MaxRecords 500 and a cut result, the notice reads "İlk 500 kayıt gösteriliyor;
    // …".
    const bool kesildi = QueryG->Active() && QueryG->LimitKesti();
    if (kesildi)
        LimitUyari->setText(QStringLiteral("İlk ") + QString::number(QueryG->MaxRecords)
                            + QStringLiteral(" kayıt gösteriliyor; tümü için Tümünü Bul (Shift+Enter)"));
    LimitUyari->setVisible(kesildi);
}

// Builds the search condition from the box's text over AramaAlanlari, using the data module's
// search expression and quoting, then reloads through KapatAc. tumu sets MaxRecords to 0, which is
// what "Tümünü Bul" passes; otherwise the configured limit is used.
void TFormQueryG_V11::Bul(bool tumu)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Set only for the duration of this reload.
    IlkYukleme = true;
    const int key = QueryG->Active() && !QueryG->IsEmpty() ? CurrentKey() : 0;
    QueryG->Close();
    EkKosullar2 = listesorgusu::AramaKosulu(
        EditArama->text(), AramaAlanlari, [](const QString &x) { return DM->SearchExpr(x); },
        [](const QString &t) { return DM->QuotedSearchStr(t); });
    QueryG->MaxRecords = tumu ? 0 : DB_MaxRecords;
    // With no sort given, the newest keys come first. For example, TableName "STOK" gives
    // "STOK.REF DESC".
    if (Siralama.isEmpty())
        Siralama = TableName + QLatin1Char('.') + KeyFieldName + QStringLiteral(" DESC");
    // The current key is read before Close. Passing -1 makes KapatAc ask again, but the query is
    // closed by then, so no row is located.
    KapatAc(true, key > 0 ? key : -1);
    IlkYukleme = false;
    // A search-as-you-type still waiting on the timer is dropped, since this search has just run.
    AramaZamanlayici->stop();
    QApplication::restoreOverrideCursor();
}

// Takes a list separated by ';'. For example, "AD;TARIH~DESC" sorts by AD ascending, then by TARIH
// descending (chop(5) removes "~DESC"). Names with no grid column are skipped.
void TFormQueryG_V11::Sirala(const QString &fieldNames1)
{
    Grid->ClearSorting();
    for (QString name : fieldNames1.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        name = name.trimmed();
        TGridSortOrder order = TGridSortOrder::Asc;
        if (name.endsWith(QStringLiteral("~DESC"), Qt::CaseInsensitive)) {
            order = TGridSortOrder::Desc;
            name.chop(5);
        }
        if (Grid->ColumnIndex(name) >= 0)
            Grid->SortBy(name, order, true);
    }
}

TSelectedRefList TFormQueryG_V11::SelectedRefList() const
{
    if (!QueryG->Active() || QueryG->IsEmpty())
        return {};
    // With fewer than two rows selected, the current row alone counts, and a group row gives an
    // empty list.
    if (Grid->SelectedCount() < 2) {
        const int key = CurrentKey();
        return key < 0 ? TSelectedRefList{} : TSelectedRefList{key};
    }
    // A multi-row selection is read from the key column of the grid, so that column must exist.
    if (Grid->ColumnIndex(KeyFieldName) < 0)
        throw VemoError(QStringLiteral("Anahtar sahaya (") + KeyFieldName + QStringLiteral(") ait sütun bulunamadı!"));
    return Grid->SelectedRefList(KeyFieldName);
}

QString TFormQueryG_V11::SelectedRefListStr() const
{
    return TQonDM::IntListToComma(SelectedRefList());
}

// The text of "SQL Göster": the query and the conditions it was built from.
QString TFormQueryG_V11::SqlText() const
{
    return QueryG->SQL + QStringLiteral("\n\n** TableName = ") + TableName + QStringLiteral("\n** Max.Records = ")
           + QString::number(QueryG->MaxRecords) + QStringLiteral("\n** Başlangıç Şartlar = ") + BaslangicSartlari
           + QStringLiteral("\n** Ek Şartlar = ") + EkSartlar;
}

// Created on first use and then reused by every modal record action. It is a separate window with
// this list as its parent.
TFormQueryF *TFormQueryG_V11::CheckFormF()
{
    if (!FormF) {
        if (!FormFClass)
            throw VemoError(QStringLiteral("\"FormFClass\" belirtilmemiş!"));
        FormF = FormFClass(this);
        FormF->setWindowFlag(Qt::Window);
    }
    return FormF;
}

int TFormQueryG_V11::runModal(TFormQueryF &f)
{
    // A form that failed to open has already shown its message and is not shown.
    if (f.OpenFailed())
        return QDialog::Rejected;
    return ModalGosterici()(f);
}

// The list reopens on the key the form saved last.
void TFormQueryG_V11::reloadAfter(TFormQueryF &f, const QString &message)
{
    ShowProgressMessage(message, 700);
    KapatAc(true, f.SonKayitRef);
}

// Silent when the query is closed; tells the user when it is open but empty.
bool TFormQueryG_V11::checkNotEmpty()
{
    if (!QueryG->Active())
        return false;
    if (QueryG->IsEmpty()) {
        mesaj::Bilgi(this, QString::fromUtf8(kNoRows));
        return false;
    }
    return true;
}

// Like checkNotEmpty, but also refuses a group row.
bool TFormQueryG_V11::checkDataRow()
{
    if (!checkNotEmpty())
        return false;
    if (Grid->OnGroupRow()) {
        mesaj::Bilgi(this, QString::fromUtf8(kSelectRecord));
        return false;
    }
    return true;
}

// In tab mode, key -1 opens a new row in a tab. In the modal path, an open that fails is caught by
// runModal through OpenFailed.
void TFormQueryG_V11::KayitEkle()
{
    try {
        if (tabbed())
            return SekmedeAc(-1, ActionKayitEkle);
        TFormQueryF *f = CheckFormF();
        f->YeniKayitAc();
        if (runModal(*f) == QDialog::Accepted)
            reloadAfter(*f, QStringLiteral("Kayıt eklendi!"));
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

// "Değiştir" acts only when its action is both enabled and visible; "Göster" passes true and is
// not held back by that.
void TFormQueryG_V11::KayitDegistir(bool sadeceGoster)
{
    if (!sadeceGoster && !(ActionKayitDegistir->isEnabled() && ActionKayitDegistir->isVisible()))
        return;
    if (!checkNotEmpty() || Grid->ToggleCurrentGroup()) // a group row opens or closes, as Enter does
        return;
    // Read-only when the call came from "Göster", or when "Değiştir" has been turned into "Göster"
    // (tag 1).
    const bool readOnly = sadeceGoster || ActionKayitDegistir->property("tag").toInt() == 1;
    try {
        if (tabbed())
            return SekmedeAc(CurrentKey(), readOnly ? ActionKayitGoster : ActionKayitDegistir);
        TFormQueryF *f = CheckFormF();
        const bool ok = readOnly ? f->KayitGoster(CurrentKey()) : f->KayitDegistir(CurrentKey());
        if (ok && runModal(*f) == QDialog::Accepted)
            reloadAfter(*f, QStringLiteral("Kayıt değiştirildi!"));
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

// In selection mode the row is chosen and the dialog is accepted. Otherwise it behaves as
// "Değiştir".
void TFormQueryG_V11::KayitSec()
{
    if (!checkNotEmpty() || Grid->ToggleCurrentGroup())
        return;
    if (ActionKayitSec->isVisible()) {
        CurrentKey(); // the query's current row follows the grid's
        Q_EMIT kayitSecildi();
        accept();
    } else {
        KayitDegistir(false);
    }
}

// Key -2 tells SekmedeAc to copy the current row into a new tab.
void TFormQueryG_V11::KayitKopyala()
{
    if (!checkDataRow())
        return;
    try {
        if (tabbed())
            return SekmedeAc(-2, ActionKayitKopyala);
        TFormQueryF *f = CheckFormF();
        if (f->KayitKopyala(CurrentKey()) && runModal(*f) == QDialog::Accepted)
            reloadAfter(*f, QStringLiteral("Kayıt eklendi!"));
        // Reset after every copy attempt, because the reused FormF would otherwise carry the
        // copied key into its next action.
        f->KopyaKayitRef = -1;
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

// The record pages in tab order, wherever "Liste" has been dragged.
QList<QWidget *> TFormQueryG_V11::KayitSayfalari() const
{
    QList<QWidget *> r;
    for (int i = 0; i < PageControl->count(); ++i)
        if (PageControl->widget(i) != TabSheetListe)
            r << PageControl->widget(i);
    return r;
}

TFormQueryF *TFormQueryG_V11::KayitFormu(QWidget *page)
{
    // The record form is a direct child of its page (see SekmedeAc).
    return page ? page->findChild<TFormQueryF *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// v > 0 opens that key, -1 a new row, -2 a copy of the current row. A key already open in a tab,
// found by its form's SonKayitRef, only brings that tab forward: for example, v = 42 with a tab
// whose SonKayitRef is 42.
void TFormQueryG_V11::SekmedeAc(int v, QAction *trigger)
{
    if (v > 0) {
        for (QWidget *page : KayitSayfalari()) {
            const TFormQueryF *f = KayitFormu(page);
            if (f && f->SonKayitRef == v) {
                PageControl->setCurrentWidget(page);
                return;
            }
        }
    }
    if (!FormFClass)
        throw VemoError(QStringLiteral("\"FormFClass\" belirtilmemiş!"));
    // The page joins the tabs only once its record is open: a form is never shown without its row.
    auto page = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(0, 0, 0, 0);
    TFormQueryF *f = FormFClass(page.get());
    // Embedded as a plain widget inside the page rather than as its own window.
    f->setWindowFlags(Qt::Widget);
    layout->addWidget(f);
    FormFAfterCreate(f, trigger);
    bool ok = true;
    if (v >= 1)
        ok = (trigger == ActionKayitGoster || ActionKayitDegistir->property("tag").toInt() == 1) ? f->KayitGoster(v)
                                                                                                 : f->KayitDegistir(v);
    else if (v == -2)
        ok = f->KayitKopyala(CurrentKey());
    else
        ok = f->YeniKayitAc();
    // Returning here destroys the page that the unique_ptr still owns, and the form with it.
    if (!ok || f->OpenFailed())
        return; // the form has said why; the page goes with it
    // A record page closes with its form; a saved record shows in the list at once.
    connect(f, &QDialog::finished, this, [this, p = page.get(), f](int result) {
        const int i = PageControl->indexOf(p);
        if (i >= 0)
            PageControl->removeTab(i);
        if (FormF == f)
            FormF = nullptr;
        if (result == QDialog::Accepted)
            KapatAc(true, f->SonKayitRef);
        p->deleteLater();
    });
    // Released only after every step that can fail. From here on, the tab widget owns the page.
    QWidget *p = page.release();
    // The tab shows the first 20 characters of the title; the full title is its tooltip.
    PageControl->addTab(p, f->windowTitle().left(20));
    PageControl->setTabToolTip(PageControl->indexOf(p), f->windowTitle());
    PageControl->tabBar()->setVisible(true);
    FormF = f;
    PageControl->setCurrentWidget(p); // shows the form: its visit begins
}

// "Liste" always reports true. The page is brought forward so that any question about unsaved
// input is asked on it. Returns false when the user keeps the form open.
bool TFormQueryG_V11::kayitSayfasiniKapat(QWidget *page)
{
    if (!page || page == TabSheetListe)
        return true; // "Liste" stays
    PageControl->setCurrentWidget(page);
    TFormQueryF *f = KayitFormu(page);
    if (f && !f->Kapanabilir())
        return false;
    // A form that was never shown has no visit to end; its page goes here.
    if (const int i = PageControl->indexOf(page); i >= 0) {
        PageControl->removeTab(i);
        if (FormF == f)
            FormF = nullptr;
        page->deleteLater();
    }
    return true;
}

// The record tabs are closed in order until one stays open. Tabs before it have already closed by
// then.
bool TFormQueryG_V11::Kapanabilir()
{
    for (QWidget *page : KayitSayfalari())
        if (!kayitSayfasiniKapat(page))
            return false;
    return true;
}

// A one-row query by key, for deleting or cancelling without touching QueryG.
TQuery TFormQueryG_V11::anahtarSorgusu(int key, const QString &name) const
{
    // Bound like the list query: the same table and the same row rules.
    TQuery q(DM, name);
    q.TableName = TableName;
    q.Events = QueryG->Events;
    q.SQL = AnahtarSorgusu(TableName, key, KeyFieldName);
    return q;
}

// Returns the error text, or an empty string when there was none. Nothing is done unless the key
// finds exactly one row.
QString TFormQueryG_V11::kayitSilBir(int key)
{
    TQuery q = anahtarSorgusu(key, QStringLiteral("SilQuery"));
    try {
        q.Open();
        if (q.RecordCount() == 1) {
            // The entry is committed before the delete and stays when the delete is refused: the
            // attempt and the row's values are on record either way.
            KayitDegerLog(*DM, TableCode, TableName, key,
                          windowTitle() + QStringLiteral(" - ") + TableName + QStringLiteral(" - Kayıt silme"),
                          TQonDM::FieldDegerList(q));
            TTransactionGuard tr(*DM);
            // If Delete throws, Commit is not reached and the exception's message is returned.
            q.Delete();
            tr.Commit();
        }
    } catch (const VemoError &e) {
        return e.message();
    }
    return QString();
}

// With fewer than two rows selected, the current data row is deleted after a question. With two or
// more, every selected key is deleted after one question.
void TFormQueryG_V11::KayitSil()
{
    if (!checkNotEmpty())
        return;
    const int selected = Grid->SelectedCount();
    if (selected < 2 && !checkDataRow())
        return;
    if (selected < 2) {
        if (!mesaj::Soru(this, QStringLiteral("Bu kayıt ve ona bağlı tüm bilgiler silinecektir! Onaylıyor musunuz?")))
            return;
        const int row = Grid->CurrentRow();
        const QString hata = kayitSilBir(CurrentKey());
        if (!hata.isEmpty())
            mesaj::Hata(this, QStringLiteral("Kayıt silinemedi!\n\n") + QString::fromUtf8(kInUse) + QStringLiteral("\n\n")
                                  + hata);
        KapatAc(true, -1);
        // The same position is selected again, clamped to the last row. For example, deleting
        // index 9 of 10 rows leaves 9 rows and selects index 8.
        if (QueryG->RecordCount() > 0)
            Grid->SetCurrentRow(std::min(row, QueryG->RecordCount() - 1));
        return;
    }
    // All keys are read before any delete, because the list only reloads after the loop.
    TSelectedRefList keys;
    try {
        keys = SelectedRefList();
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return;
    }
    if (!mesaj::Soru(this, QString::number(selected) + QStringLiteral(" adet kaydı silmek istediğinize emin misiniz?")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Refusals are collected and told once at the end, not one box per row under the wait cursor.
    QStringList silinemeyenler;
    for (int key : keys) {
        ShowProgressMessage(QStringLiteral("Silinen: ") + QString::number(key));
        const QString hata = kayitSilBir(key);
        if (!hata.isEmpty())
            silinemeyenler << QStringLiteral("Kayıt ") + QString::number(key) + QStringLiteral(": ") + hata;
        // Lets the progress message repaint between rows.
        QApplication::processEvents();
    }
    KapatAc(true, -1);
    HideProgressMessage();
    QApplication::restoreOverrideCursor();
    if (silinemeyenler.isEmpty()) {
        ShowProgressMessage(QStringLiteral("Silme işlemi sona erdi!"), 700);
        return;
    }
    // Example: with 5 keys and 2 refusals, the message reads "5 kayıttan 3 tanesi silindi, 2
    // tanesi silinemedi!" followed by each refused key and its reason.
    mesaj::Hata(this, QString::number(keys.size()) + QStringLiteral(" kayıttan ")
                          + QString::number(keys.size() - silinemeyenler.size()) + QStringLiteral(" tanesi silindi, ")
                          + QString::number(silinemeyenler.size()) + QStringLiteral(" tanesi silinemedi!\n\n")
                          + QString::fromUtf8(kInUse) + QStringLiteral("\n\n") + silinemeyenler.join(QLatin1Char('\n')));
}

// Needs the same rights as "Sil". Instead of deleting, it sets KAYIT_DURUM to 1 on the single row,
// and only when that column exists. The list reopens on the same key whether or not this
// succeeded.
void TFormQueryG_V11::KayitIptal()
{
    if (!(ActionKayitSil->isEnabled() && ActionKayitSil->isVisible()))
        return;
    if (!checkDataRow())
        return;
    if (!mesaj::Soru(this, QStringLiteral("Bu kayıt iptal edilecektir! Onaylıyor musunuz?")))
        return;
    const int key = CurrentKey();
    TQuery q = anahtarSorgusu(key, QStringLiteral("IptalQuery"));
    try {
        q.Open();
        if (q.RecordCount() == 1 && q.HasField(QStringLiteral("KAYIT_DURUM"))) {
            q.Edit();
            q.SetValue(QStringLiteral("KAYIT_DURUM"), 1);
            q.Post();
        }
    } catch (const VemoError &e) {
        mesaj::Hata(this, QStringLiteral("Kayıt iptal edilemedi!\n\n") + QString::fromUtf8(kInUse) + QStringLiteral("\n\n")
                              + e.message());
    }
    KapatAc(true, key);
}

// Managers only. Each loaded row (the row limit still applies) is opened in a form of its own,
// shown and saved, and successful saves are counted. CloseAfterSave off keeps the form usable for
// the next row.
int TFormQueryG_V11::DegistirKaydet()
{
    if (!CurrentUser.IsManager() || !QueryG->Active() || QueryG->IsEmpty())
        return 0;
    if (!FormFClass) {
        mesaj::Hata(this, QStringLiteral("\"FormFClass\" belirtilmemiş!"));
        return 0;
    }
    // A record form of its own: an open record tab keeps its row and what was typed into it.
    std::unique_ptr<TFormQueryF> f(FormFClass(this));
    f->setWindowFlag(Qt::Window);
    f->CloseAfterSave = false;
    int count = 0;
    // Its value labels each row in the progress message.
    const QString firstField = QueryG->Fields().isEmpty() ? KeyFieldName : QueryG->Fields().first().Name;
    for (int row = 0; row < QueryG->RecordCount(); ++row) {
        QueryG->SetRecNo(row);
        const int key = QueryG->Value(KeyFieldName).toInt();
        ShowProgressMessage(QStringLiteral("Kayıt: ") + QueryG->AsString(firstField));
        // Events are processed only when the key is a multiple of 10.
        if (key % 10 == 0)
            QApplication::processEvents();
        if (!f->KayitDegistir(key))
            continue;
        f->FormShow();
        if (f->ActionKaydetExecute())
            ++count;
    }
    HideProgressMessage();
    // The form is destroyed before the list reloads.
    f.reset();
    KapatAc(true, -1);
    mesaj::Bilgi(this, QStringLiteral("İşlem sona erdi. ") + QString::number(count) + QStringLiteral(" kayıt güncellendi!"));
    return count;
}

void TFormQueryG_V11::KayitGecmisi()
{
    // An empty list shows the entries of no record (key 0); a group row stands for none.
    if (QueryG->Active() && !QueryG->IsEmpty() && Grid->OnGroupRow()) {
        mesaj::Bilgi(this, QString::fromUtf8(kSelectRecord));
        return;
    }
    // max turns a -1 from CurrentKey into 0.
    KayitGecmisiGoster(TableName, QueryG->Active() && !QueryG->IsEmpty() ? std::max(0, CurrentKey()) : 0);
}

// Empty by default, which means the built-in history list is used. A caller may assign an opener
// through the returned reference.
std::function<void(QWidget *, const QString &, int)> &TFormQueryG_V11::KayitGecmisiAcici()
{
    static std::function<void(QWidget *, const QString &, int)> acici;
    return acici;
}

void TFormQueryG_V11::KayitGecmisiGoster(const QString &table, int key)
{
    try {
        // The history is the audit log: whoever may not watch the log may not read it here either.
        if (!DM->MenuYetkili(QStringLiteral("ActionAppLogG"))) {
            mesaj::Hata(this, QStringLiteral("İşlem geçmişini izleme yetkiniz yok."));
            return;
        }
        if (KayitGecmisiAcici())
            return KayitGecmisiAcici()(this, table, key);
        // Opened without blocking, and it deletes itself when closed.
        auto *list = new TFormKayitGecmisiG(this);
        list->BaslangicSartlari = listesorgusu::KayitGecmisiKosulu(table, key);
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->setWindowFlag(Qt::Window);
        list->open();
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

// The print form is given this list and its grid, converts the grid's view, and is shown modally.
void TFormQueryG_V11::ListeyiYazdir()
{
    TFormPrintcxGridF f(this);
    f.FQueryG1 = this;
    f.DBGridDBTableView = Grid;
    f.cxViewToFastReport();
    f.exec();
}
