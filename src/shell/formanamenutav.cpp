/*
 * The program's main window: a ribbon above a stack that shows either a background page or a tab
 * widget whose pages each hold one screen. The constructor creates the actions and the menu tree,
 * connects them, and applies the user's rights before the ribbon is built from that tree. A screen
 * action goes through ekranAc, which shows the registered screen as a modal dialog or hands it to
 * ShowForm; ShowForm reuses a page tagged with the same action name or builds a new one. Closing
 * runs through SayfaKapat, which lets the form refuse. closeEvent closes every page in turn, and
 * m_cikisOnaylandi lets a screen that closes later end the program without asking again.
 */
#include "formanamenutav.h"
#include "shellekranlari.h"
#include "forms/simge.h"
#include "forms/temalar.h"

#include "core/verror.h"
#include "data/currentparam.h"
#include "data/currentuser.h"
#include "data/dm.h"
#include "forms/ekrankayitlari.h"
#include "forms/formqueryg.h"
#include "forms/mesaj.h"
#include "users/login.h"
#include "users/personelkurallari.h"
#include "users_ui/formloginf.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Set by menuOlustur; islemleriBagla connects only these actions to ekranAc, and yetkileriUygula
// disables those whose name has no registered screen.
const char *kEkranProp = "ekran";       // the action opens a registered screen
// Checked by yoneticiKontrolu each time such an action opens something, on top of whatever the
// loaded rights allowed.
const char *kYoneticiProp = "yonetici"; // managers only
// Holds the action's object name, which is also the registry key. AcikEkran and ShowForm match
// pages by it, so each screen is open on at most one page.
const char *kSayfaProp = "ekranAdi";    // on a page: the action whose screen it holds

} // namespace

// Returns a reference to one function-local static, so assigning to it changes how every modal
// screen in ekranAc is run. By default it runs the dialog's own event loop and returns its result
// code.
std::function<int(QDialog &)> &TFormAnaMenuTav::ModalGosterici()
{
    static std::function<int(QDialog &)> f = [](QDialog &d) { return d.exec(); };
    return f;
}

TFormAnaMenuTav::TFormAnaMenuTav(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormAnaMenuTav"));
    // The window publishes itself in the shared parameters; the destructor clears this only if the
    // pointer still refers to this window.
    CurrentParam.AnaMenuFormu = this;
    CurrentUser.EnterAsTab = true;
    ShellEkranlariniKaydet();
    // Screens that lead to another (the period list to the payroll reports) open it as the menu does.
    ekrankayitlari::AciciKaydet([this](const QString &actionName) {
        ekranAc(actionName);
        return AcikEkran(actionName);
    });

    Ribbon = new TRibbon(this);
    ArkaPlan = new QWidget(this);
    ArkaPlan->setObjectName(QStringLiteral("ArkaPlan"));
    ArkaPlanResim = new QLabel(ArkaPlan);
    ArkaPlanResim->setObjectName(QStringLiteral("ArkaPlanResim"));
    ArkaPlanResim->setAlignment(Qt::AlignCenter);
    ArkaPlanYazi = new QLabel(ArkaPlan);
    ArkaPlanYazi->setObjectName(QStringLiteral("ArkaPlanYazi"));
    ArkaPlanYazi->setAlignment(Qt::AlignCenter);
    ArkaPlanYazi->setForegroundRole(QPalette::PlaceholderText); // quiet, and it follows the theme
    {
        auto *l = new QVBoxLayout(ArkaPlan);
        l->addStretch(2);
        l->addWidget(ArkaPlanResim);
        l->addWidget(ArkaPlanYazi);
        l->addStretch(3);
    }
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setTabsClosable(true);
    PageControl->setDocumentMode(true);
    connect(PageControl, &QTabWidget::tabCloseRequested, this, &TFormAnaMenuTav::SayfaKapat);
    connect(PageControl, &QTabWidget::currentChanged, this, &TFormAnaMenuTav::sayfaDegisti);
    // Index 0 is the background, index 1 the tabs. The code switches to the background whenever
    // the last page goes, so an empty tab bar is never shown.
    Merkez = new QStackedWidget(this);
    Merkez->addWidget(ArkaPlan);
    Merkez->addWidget(PageControl);
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Ribbon);
    layout->addWidget(Merkez, 1);
    setCentralWidget(central);

    // Order matters. The properties set in menuOlustur are read by islemleriBagla and
    // yetkileriUygula. The search box is parented to the ribbon, which already exists. Rights are
    // applied before Ribbon->Olustur reads m_menu.
    menuOlustur();
    islemleriBagla();
    aramaKutusuOlustur();
    arkaPlanResmi();
    TemaAdlari = temalar::TemaAdlari();
    TemaIndex = temalar::BaslangicIndex(TemaAdlari, CurrentUser.SonTemaAdi);
    yetkileriUygula();
    Ribbon->Olustur(m_menu);
    // Opens on the "İşlemler" ribbon tab when one has that title, otherwise on the first tab.
    Ribbon->SetAktifSekme(Ribbon->SekmeBasliklari().indexOf(QStringLiteral("İşlemler")) >= 0
                              ? Ribbon->SekmeBasliklari().indexOf(QStringLiteral("İşlemler"))
                              : 0);
    Ribbon->SetKucuk(CurrentParam.SekmeliGosterim);
    statusBar()->hide();
    setWindowTitle(Baslik());
    // Only a starting size; gosterimSonrasi maximizes the window after the first show.
    resize(1200, 800);
}

TFormAnaMenuTav::~TFormAnaMenuTav()
{
    // Pages are deleted at once (sonra false) and without asking their forms. The background is
    // made current first, so the stack never shows a tab widget that is being emptied.
    Merkez->setCurrentWidget(ArkaPlan);
    while (PageControl->count() > 0)
        sayfayiKaldir(0, false);
    if (CurrentParam.AnaMenuFormu == this)
        CurrentParam.AnaMenuFormu = nullptr;
    // Unregisters the opener, whose lambda captures this, so other screens cannot call into a
    // destroyed window.
    ekrankayitlari::AciciKaydet({});
}

// The action is parented to the window and added to it, so its WindowShortcut works anywhere in
// the window and Eylemler finds it as a direct child. yetkileriUygula reads the "tag" property
// into the rights list.
QAction *TFormAnaMenuTav::action(const char *name, const QString &caption, int tag, const QString &category,
                                 const QKeySequence &key)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty("tag", tag);
    a->setProperty("category", category);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    addAction(a);
    return a;
}

void TFormAnaMenuTav::menuOlustur()
{
    const QString ana = QStringLiteral("Ana Menü");
    const QString dosya = QStringLiteral("Dosya"), islemler = QStringLiteral("İşlemler"), raporlar = QStringLiteral("Raporlar"),
                  tanimlar = QStringLiteral("Tanımlar"), araclar = QStringLiteral("Araçlar"), pencere = QStringLiteral("Pencere"),
                  yardim = QStringLiteral("Yardım"), yonetim = QStringLiteral("Yönetim");
    // Actions in the window's order: the rights form lists them so.
    ActionDosyaMenu = action("ActionDosyaMenu", QStringLiteral("&Dosya"), -1, ana);
    ActionProgramAyarlari = action("ActionProgramAyarlari", QStringLiteral("Program &Ayarları"), 0, dosya);
    ActionCikis = action("ActionCikis", QStringLiteral("Çı&kış"), -1, dosya);
    ActionSifreDegistir = action("ActionSifreDegistir", QStringLiteral("Şifre Değiştir"), -1, dosya);
    ActionIslemlerMenu = action("ActionIslemlerMenu", QStringLiteral("İşlemler"), 0, ana);
    ActionIsyeriG = action("ActionIsyeriG", QStringLiteral("İşyeri Bilgileri"), 0, islemler);
    ActionSicilG = action("ActionSicilG", QStringLiteral("Sicil Bilgileri"), 0, islemler);
    ActionKatsayiG = action("ActionKatsayiG", QStringLiteral("Yasal Katsayılar"), 0, islemler);
    ActionDonemG = action("ActionDonemG", QStringLiteral("Bordro Dönemleri"), 0, islemler);
    ActionPuantajG = action("ActionPuantajG", QStringLiteral("Puantaj Bilgileri"), 0, islemler);
    ActionMuhasebeF = action("ActionMuhasebeF", QStringLiteral("Muhasebe Fişi"), 0, islemler);
    ActionRaporlarMenu = action("ActionRaporlarMenu", QStringLiteral("Raporlar"), 0, ana);
    ActionPuantajR = action("ActionPuantajR", QStringLiteral("Puantaj Raporları"), 0, raporlar);
    ActionTanimlarMenu = action("ActionTanimlarMenu", QStringLiteral("Tanımlar"), 0, ana);
    ActionPersonelG = action("ActionPersonelG", QStringLiteral("Personel Bilgileri"), 0, tanimlar);
    ActionAraclarMenu = action("ActionAraclarMenu", QStringLiteral("Araçlar"), 0, ana);
    ActionBelgeler = action("ActionBelgeler", QStringLiteral("Belgeler"), 0, araclar);
    ActionAppLogG = action("ActionAppLogG", QStringLiteral("İşlem Geçmişi İzleme"), 0, araclar);
    ActionGorunumDegistir = action("ActionGorunumDegistir", QStringLiteral("Görünüm Değiştir"), -1, araclar);
    ActionPencereMenu = action("ActionPencereMenu", QStringLiteral("Pencere"), 0, ana);
    ActionPencereyiKapat = action("ActionPencereyiKapat", QStringLiteral("Kapat"), -1, pencere);
    ActionTumunuKapat = action("ActionTumunuKapat", QStringLiteral("Tümünü Kapat"), -1, pencere);
    ActionYardimMenu = action("ActionYardimMenu", QStringLiteral("&Yardım"), -1, ana);
    ActionYardim = action("ActionYardim", QStringLiteral("Yardım Konuları"), 0, yardim, QKeySequence(Qt::Key_F1));
    ActionWebSitesi = action("ActionWebSitesi", QStringLiteral("Vemo &Web Sitesi"), -1, yardim);
    ActionAbout = action("ActionAbout", QStringLiteral("Program Hakkında"), -1, yardim);
    ActionYonetimMenu = action("ActionYonetimMenu", QStringLiteral("Yönetim"), 0, ana);
    ActionYeniSurumKontrolu = action("ActionYeniSurumKontrolu", QStringLiteral("İnternetten Yeni Sürüm Kontrolü"), 0, yonetim);
    ActionSqlPenceresi = action("ActionSqlPenceresi", QStringLiteral("SQL Penceresi"), 0, yonetim);
    ActionYedekF = action("ActionYedekF", QStringLiteral("Verilerin Yedeğini Alma"), 0, yonetim);
    ActionDBUpgrade = action("ActionDBUpgrade", QStringLiteral("Veritabanı Yapısı Kontrol"), 0, yonetim);
    ActionVeriYukle = action("ActionVeriYukle", QStringLiteral("Dışarıdan Veri Yükleme"), 0, yonetim);

    // e is a plain entry, sub is an action with children, and named is a captioned group with no
    // action of its own (null action).
    auto e = [](QAction *a) { return TMenuOgesi{a, QString(), {}, false}; };
    auto sub = [](QAction *a, QList<TMenuOgesi> items) { return TMenuOgesi{a, QString(), std::move(items), false}; };
    auto named = [](const QString &caption, QList<TMenuOgesi> items) {
        return TMenuOgesi{nullptr, caption, std::move(items), false};
    };
    const TMenuOgesi sep = TMenuOgesi::Ayirici();
    m_menu = {
        sub(ActionDosyaMenu, {e(ActionProgramAyarlari), sep, e(ActionCikis), e(ActionSifreDegistir)}),
        sub(ActionIslemlerMenu, {e(ActionIsyeriG), e(ActionSicilG), e(ActionKatsayiG), e(ActionDonemG), e(ActionPuantajG),
                                 e(ActionMuhasebeF)}),
        sub(ActionRaporlarMenu, {e(ActionPuantajR)}),
        sub(ActionTanimlarMenu, {e(ActionPersonelG)}),
        sub(ActionAraclarMenu, {e(ActionBelgeler), e(ActionAppLogG), e(ActionGorunumDegistir)}),
        sub(ActionPencereMenu, {e(ActionPencereyiKapat), e(ActionTumunuKapat)}),
        sub(ActionYardimMenu, {e(ActionYardim), sep, e(ActionWebSitesi), e(ActionAbout)}),
        sub(ActionYonetimMenu,
            {e(ActionYeniSurumKontrolu),
             named(QStringLiteral("Veritabanı İşlemleri"), {e(ActionSqlPenceresi), e(ActionYedekF), e(ActionDBUpgrade)}),
             named(QStringLiteral("Veri Transferi"), {e(ActionVeriYukle)})}),
    };

    // Icons are looked up by object name, so renaming an action also changes which icon it gets.
    for (QAction *a : Eylemler())
        a->setIcon(simge::EylemIkonu(a->objectName()));

    // ActionYeniSurumKontrolu is manager-only but not a screen, so it gets its own check in
    // islemleriBagla rather than going through ekranAc.
    for (QAction *a : {ActionPersonelG, ActionProgramAyarlari, ActionSqlPenceresi, ActionDBUpgrade, ActionVeriYukle,
                       ActionYeniSurumKontrolu})
        a->setProperty(kYoneticiProp, true);
    for (QAction *a : {ActionIsyeriG, ActionSicilG, ActionKatsayiG, ActionDonemG, ActionPuantajG, ActionMuhasebeF,
                       ActionPuantajR, ActionBelgeler, ActionAppLogG, ActionYedekF, ActionPersonelG, ActionProgramAyarlari,
                       ActionSqlPenceresi, ActionDBUpgrade, ActionVeriYukle, ActionSifreDegistir})
        a->setProperty(kEkranProp, true);
}

void TFormAnaMenuTav::islemleriBagla()
{
    // Every screen action opens by its own object name. The lambda captures the action pointer,
    // which is safe to use because the action and the connection both belong to this window.
    for (QAction *a : Eylemler())
        if (a->property(kEkranProp).toBool())
            connect(a, &QAction::triggered, this, [this, a] { ekranAc(a->objectName()); });
    // Closing goes through closeEvent, so the confirmation question and the page checks still
    // apply.
    connect(ActionCikis, &QAction::triggered, this, &QWidget::close);
    connect(ActionGorunumDegistir, &QAction::triggered, this, &TFormAnaMenuTav::GorunumDegistir);
    // With no page open the current index is -1, and SayfaKapat treats that as nothing to close.
    connect(ActionPencereyiKapat, &QAction::triggered, this, [this] { SayfaKapat(PageControl->currentIndex()); });
    connect(ActionTumunuKapat, &QAction::triggered, this, &TFormAnaMenuTav::TumSayfalariKapat);
    connect(ActionAbout, &QAction::triggered, this, [this] {
        TFormLoginF about(true, this);
        about.exec();
    });
    connect(ActionWebSitesi, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(TStdParam::WebUpdateKaynagi)); });
    connect(ActionYardim, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(TStdParam::WebUpdateKaynagi + QStringLiteral("/yardim/tav/"))); });
    connect(ActionYeniSurumKontrolu, &QAction::triggered, this, [this] {
        if (yoneticiKontrolu(ActionYeniSurumKontrolu))
            yeniSurumKontrolu();
    });
}

// Only direct children are taken, in creation order, which is the order of the action calls in
// menuOlustur. yetkileriUygula pairs these actions with rights entries by index, so that order
// must stay stable.
QList<QAction *> TFormAnaMenuTav::Eylemler() const
{
    QList<QAction *> r;
    for (QAction *a : findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        if (a->objectName().startsWith(QLatin1String("Action")))
            r << a;
    return r;
}

// Linear search by object name; it returns null for a name that no action has.
QAction *TFormAnaMenuTav::Eylem(const QString &name) const
{
    for (QAction *a : Eylemler())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void TFormAnaMenuTav::yetkileriUygula()
{
    const QList<QAction *> actions = Eylemler();
    QList<TYetkiEylem> list;
    // Each entry starts visible and enabled. MenuYetkiYukle then overwrites entries in place, so
    // the list must keep the same size and order as actions.
    for (QAction *a : actions)
        list.append({a->objectName(), a->property("tag").toInt(), true, true});
    try {
        DM->MenuYetkiYukle(list);
    } catch (const VemoError &e) {
        // Rights that cannot be read give the base rule only: managers all, others the free actions.
        MenuYetkiBaslat(list, CurrentUser.IsManager());
        mesaj::Hata(this, e.message());
    }
    // Rights go to the actions by position: list[i] belongs to actions[i].
    for (int i = 0; i < actions.size(); ++i) {
        actions[i]->setVisible(list[i].Visible);
        actions[i]->setEnabled(list[i].Enabled);
    }
    // Applied after the loaded rights, so for a non-manager stored rights cannot reveal these
    // three actions.
    if (!CurrentUser.IsManager())
        for (QAction *a : {ActionYonetimMenu, ActionSqlPenceresi, ActionDBUpgrade}) {
            a->setVisible(false);
            a->setEnabled(false);
        }
    // The Pencere menu is hidden for every user, whatever the rights say.
    ActionPencereMenu->setVisible(false);
    ActionPencereMenu->setEnabled(false);
    // Screens that are not part of this build yet stay in the menu, disabled.
    for (QAction *a : actions)
        if (a->property(kEkranProp).toBool() && !ekrankayitlari::Bul(a->objectName()))
            a->setEnabled(false);
}

void TFormAnaMenuTav::aramaKutusuOlustur()
{
    // The box is parented to the ribbon and placed in its corner area; the window filters its key
    // presses.
    auto *box = new QWidget(Ribbon);
    auto *l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    EditGenelArama = new QLineEdit(box);
    EditGenelArama->setObjectName(QStringLiteral("EditGenelArama"));
    EditGenelArama->setPlaceholderText(QStringLiteral("Ara"));
    EditGenelArama->setFixedWidth(200);
    EditGenelArama->installEventFilter(this);
    l->addWidget(EditGenelArama);
    const struct
    {
        const char *hint;
        const char *icon;
    } buttons[] = {{"İşlem fişlerinde arama", "document-preview"},
                   {"Genel arama", "edit-find"},
                   {"Aramayı temizle", "edit-clear"}};
    for (const auto &b : buttons) {
        auto *tb = new QToolButton(box);
        tb->setToolTip(QString::fromUtf8(b.hint));
        tb->setIcon(simge::Ikon(QString::fromLatin1(b.icon)));
        tb->setAutoRaise(true);
        l->addWidget(tb);
        // The clear button is recognised by its icon name, so changing that string would also drop
        // this connection.
        if (qstrcmp(b.icon, "edit-clear") == 0)
            connect(tb, &QToolButton::clicked, EditGenelArama, &QLineEdit::clear);
    }
    Ribbon->KoseAlani()->addWidget(box);
}

// Escape empties the search field and is consumed. Return and Enter are consumed too. All other
// keys and objects fall through to the base class.
bool TFormAnaMenuTav::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == EditGenelArama && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Escape) {
            EditGenelArama->clear();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true; // no search runs from here yet
    }
    return QMainWindow::eventFilter(obj, e);
}

void TFormAnaMenuTav::arkaPlanResmi()
{
    // An office's own picture beside the program fills the page. Windows metafiles are not drawn here;
    // JPEG and BMP are.
    for (const char *name : {"norv.jpg", "norv.bmp"}) {
        // The file is looked for in the process's current directory, not the program's own
        // directory. The .jpg is tried first, and the first file that loads wins and hides the
        // title text.
        const QString path = QDir::current().filePath(QString::fromLatin1(name));
        QPixmap p;
        if (QFileInfo::exists(path) && p.load(path)) {
            ArkaPlanResim->setPixmap(p);
            ArkaPlanYazi->hide();
            return;
        }
    }
    // Otherwise the company's logo and title over the program's name, as business programs greet.
    QString unvan;
    try {
        // Reads the parameter row with the smallest REF. An empty result leaves the picture empty
        // and unvan blank.
        auto q = DM->OpenSQL(QStringLiteral(
            "select UNVAN, LOGO1 from TBL_PARAM where REF = (select min(REF) from TBL_PARAM)"));
        if (!q->IsEmpty()) {
            unvan = q->AsString(QStringLiteral("UNVAN")).trimmed();
            QPixmap logo;
            if (logo.loadFromData(q->Value(QStringLiteral("LOGO1")).toByteArray()))
                ArkaPlanResim->setPixmap(logo.height() > 160 ? logo.scaledToHeight(160, Qt::SmoothTransformation) : logo);
        }
    } catch (const VemoError &) {
        // no parameter row to read: the program's name alone
    }
    QString html = QStringLiteral("<p style='font-size:28pt; font-weight:600'>Vemo İnsan Kaynakları ve Bordro</p>");
    if (!unvan.isEmpty())
        html.prepend(QStringLiteral("<p style='font-size:18pt'>") + unvan.toHtmlEscaped() + QStringLiteral("</p>"));
    ArkaPlanYazi->setText(html);
}

// Returns true when the action is not marked manager-only or the user is a manager. Otherwise it
// tells the user and returns false, so callers can simply return.
bool TFormAnaMenuTav::yoneticiKontrolu(QAction *a)
{
    if (!a->property(kYoneticiProp).toBool() || CurrentUser.IsManager())
        return true;
    mesaj::Bilgi(this, QStringLiteral("Bu bölüme sadece yöneticiler girebilir!"));
    return false;
}

void TFormAnaMenuTav::ekranAc(const QString &actionName)
{
    QAction *a = Eylem(actionName);
    // A refused user has already been told why, so both cases return without another message.
    if (!a || !yoneticiKontrolu(a))
        return;
    const ekrankayitlari::TEkran *ekran = ekrankayitlari::Bul(actionName);
    if (!ekran)
        return;
    try {
        if (ekran->Acilis == ekrankayitlari::TAcilis::Sayfa) {
            ShowForm(actionName);
            return;
        }
        // The unique_ptr owns the modal dialog and deletes it once the shower returns.
        std::unique_ptr<QDialog> d(ekran->Olustur(this));
        if (!d)
            return; // the screen could not open and has said why
        const int result = ModalGosterici()(*d);
        // Accepted program settings change CurrentParam, which Baslik reads, so the parameters are
        // reloaded and the title rebuilt.
        if (a == ActionProgramAyarlari && result == QDialog::Accepted) {
            DM->ParametreYukle();
            setWindowTitle(Baslik());
        }
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

// Returns the QDialog that is a direct child of the page tagged with actionName, or null when no
// such page is open.
QDialog *TFormAnaMenuTav::AcikEkran(const QString &actionName) const
{
    for (int i = 0; i < PageControl->count(); ++i) {
        QWidget *page = PageControl->widget(i);
        if (page->property(kSayfaProp).toString() == actionName)
            return page->findChild<QDialog *>(QString(), Qt::FindDirectChildrenOnly);
    }
    return nullptr;
}

QDialog *TFormAnaMenuTav::ShowForm(const QString &actionName)
{
    for (int i = 0; i < PageControl->count(); ++i) {
        QWidget *page = PageControl->widget(i);
        if (page->property(kSayfaProp).toString() != actionName)
            continue;
        // An open screen is brought forward instead of being opened a second time.
        PageControl->setCurrentIndex(i);
        Merkez->setCurrentWidget(PageControl);
        auto *d = page->findChild<QDialog *>(QString(), Qt::FindDirectChildrenOnly);
        if (auto *list = qobject_cast<TFormQueryG_V11 *>(d))
            list->PageControl->setCurrentWidget(list->TabSheetListe);
        return d;
    }
    const ekrankayitlari::TEkran *ekran = ekrankayitlari::Bul(actionName);
    if (!ekran)
        throw VemoError(QStringLiteral("Bu ekran programın bu sürümünde yok!"));
    auto *page = new QWidget;
    page->setProperty(kSayfaProp, actionName);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The tab is added before the form is built, so the form can be created with the page as its
    // parent.
    const int index = PageControl->addTab(page, QString());
    QDialog *d = nullptr;
    // This local lambda hides the member of the same name. It removes the tab by the index
    // captured when the tab was added and deletes the page directly.
    auto sayfayiKaldir = [&] {
        PageControl->removeTab(index);
        delete page;
        if (PageControl->count() == 0)
            Merkez->setCurrentWidget(ArkaPlan);
    };
    try {
        d = ekran->Olustur(page);
    } catch (...) {
        sayfayiKaldir();
        throw;
    }
    // A screen that cannot work (nothing to show, said already) gives no form: no page then.
    if (!d) {
        sayfayiKaldir();
        return nullptr;
    }
    // Qt::Widget turns the dialog from a top-level window into a child that lives inside the
    // page's layout.
    d->setWindowFlags(Qt::Widget);
    layout->addWidget(d);
    // Tab text is cut to 20 characters; the tooltip keeps the full title.
    PageControl->setTabText(index, d->windowTitle().left(20));
    PageControl->setTabToolTip(index, d->windowTitle());
    Merkez->setCurrentWidget(PageControl);
    PageControl->setCurrentIndex(index);
    d->show();
    // A screen that closes itself (Escape, its own close button) takes its page along.
    connect(d, &QDialog::finished, page, [this, page] {
        const int i = PageControl->indexOf(page);
        if (i >= 0)
            SayfaKapat(i);
        if (m_cikisOnaylandi) // the program was closing and waited for this screen
            QTimer::singleShot(0, this, &QWidget::close);
    });
    // Run explicitly because setCurrentIndex emits currentChanged only when the index actually
    // changes, for example when the first tab became current as it was added.
    sayfaDegisti(PageControl->currentIndex());
    return d;
}

bool TFormAnaMenuTav::SayfaKapat(int index)
{
    // An index out of range counts as already closed, so callers continue.
    if (index < 0 || index >= PageControl->count())
        return true;
    // The screen ends what it holds open first: a record with unsaved input asks, and may keep the page.
    QWidget *page = PageControl->widget(index);
    if (auto *form = page->findChild<TFormOrj *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The page is shown before its form asks, so the user sees which record the question is
        // about.
        PageControl->setCurrentIndex(index);
        Merkez->setCurrentWidget(PageControl);
        try {
            if (!form->Kapanabilir())
                return false;
        } catch (const VemoError &e) {
            mesaj::Hata(this, e.message());
            return false;
        }
    }
    // The index is looked up again because the page may have moved while the form asked. If the
    // page is already gone, nothing more is removed.
    const int i = PageControl->indexOf(page);
    if (i >= 0)
        sayfayiKaldir(i, true);
    return true;
}

void TFormAnaMenuTav::sayfayiKaldir(int index, bool sonra)
{
    if (PageControl->count() == 1)
        Merkez->setCurrentWidget(ArkaPlan); // the background page first, then the last page goes
    QWidget *page = PageControl->widget(index);
    PageControl->removeTab(index);
    page->hide();
    if (sonra)
        page->deleteLater(); // it may be the screen whose signal brought us here
    else
        delete page;
}

// Pages close from the last to the first. The first refusal stops the loop and returns false,
// leaving the refusing page at the end and every page before it open.
bool TFormAnaMenuTav::TumSayfalariKapat()
{
    while (PageControl->count() > 0)
        if (!SayfaKapat(PageControl->count() - 1))
            return false;
    Merkez->setCurrentWidget(ArkaPlan);
    return true;
}

void TFormAnaMenuTav::sayfaDegisti(int index)
{
    // Only the active page carries a close button.
    for (int i = 0; i < PageControl->count(); ++i)
        if (QWidget *b = PageControl->tabBar()->tabButton(i, QTabBar::RightSide))
            b->setVisible(i == index);
}

void TFormAnaMenuTav::GorunumDegistir()
{
    // A negative index means there is no theme to apply. gosterimSonrasi calls this once at the
    // first show.
    TemaIndex = temalar::SonrakiIndex(TemaIndex, int(TemaAdlari.size()));
    if (TemaIndex < 0)
        return;
    const QString name = TemaAdlari[TemaIndex];
    temalar::Uygula(name);
    CurrentUser.SonTemaAdi = name;
    // The theme is saved per user only when a data module exists and the user has a positive
    // record reference; otherwise it is kept only in memory.
    if (!DM || CurrentUser.Ref <= 0)
        return;
    try {
        SonTemaKaydet(*DM, CurrentUser.Ref, name);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

QString TFormAnaMenuTav::Baslik() const
{
    // The title shows the application name, version, user name and ID, server host and database,
    // plus a mark when SifresizYonetici() is true.
    return QApplication::applicationDisplayName() + QStringLiteral("  [Sürüm: ") + CurrentParam.Surum_Str
           + QStringLiteral("]  [Kullanıcı: ") + CurrentUser.Name + QStringLiteral(" (") + CurrentUser.ID
           + QStringLiteral(")]  [Sunucu: ") + CurrentParam.DB_Host + QStringLiteral("]  [VT: ") + CurrentParam.DB_Database
           + QStringLiteral("]") + (SifresizYonetici() ? QStringLiteral("  [Şifresiz yönetici]") : QString());
}

void TFormAnaMenuTav::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    statusBar()->hide();
    setWindowTitle(Baslik());
    EditGenelArama->setVisible(true);
    EditGenelArama->setEnabled(true);
    // m_ilkGosterim makes the setup run once. The zero-delay timer runs it after the show event
    // has finished, with the window already on screen.
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        QTimer::singleShot(0, this, &TFormAnaMenuTav::gosterimSonrasi);
    }
}

void TFormAnaMenuTav::gosterimSonrasi()
{
    // Without a window manager (a bare X server) the state alone does not change the size.
    if (QScreen *s = screen())
        setGeometry(s->availableGeometry());
    // Order of the first-show steps: maximize, theme, the last build error, the old-version note,
    // program settings when no parameter record exists, then the user's opening screen.
    setWindowState(windowState() | Qt::WindowMaximized);
    GorunumDegistir();
    if (DM && !DM->SonBuildHatasi.isEmpty())
        mesaj::Hata(this, DM->SonBuildHatasi);
    eskiSurumUyarisi();
    try {
        if (DM && !DM->ParametreKaydiVar() && ActionProgramAyarlari->isEnabled())
            ActionProgramAyarlari->trigger();
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
    acilisEkrani();
}

void TFormAnaMenuTav::eskiSurumUyarisi()
{
    // The structure check never starts by itself; a manager is told once, on the first start of a newer
    // build (loading the parameters has raised the stored build number already).
    const quint16 onceki = CurrentParam.Surum_Son_Build;
    // A stored build of zero means there is nothing to compare with. The note appears only for a
    // manager and only when the stored build is lower than this program's build.
    if (!CurrentUser.IsManager() || onceki == 0 || onceki >= CurrentParam.Surum_Build)
        return;
    mesaj::Bilgi(this, QStringLiteral("Veritabanı bu programın daha eski bir sürümüyle kullanılmış (sürüm %1, bu "
                                      "program %2).\nVeritabanının yapısını \"Yönetim > Veritabanı İşlemleri > "
                                      "Veritabanı Yapısı Kontrol\" ile denetleyebilirsiniz.")
                           .arg(onceki)
                           .arg(CurrentParam.Surum_Build));
}

void TFormAnaMenuTav::acilisEkrani()
{
    // A value of 1 opens the timesheet screen, 2 the registry screen; any other value opens
    // nothing.
    QAction *a = CurrentUser.AcilisEkrani == 1   ? ActionPuantajG
                 : CurrentUser.AcilisEkrani == 2 ? ActionSicilG
                                                 : nullptr;
    // Hidden or disabled actions (by rights or because the screen is not registered) are skipped.
    // trigger still goes through ekranAc and its manager check.
    if (a && a->isVisible() && a->isEnabled())
        a->trigger();
}

void TFormAnaMenuTav::yeniSurumKontrolu()
{
    // No program is downloaded or run from here: the user is told where new versions are published.
    mesaj::Bilgi(this, QStringLiteral("Kullandığınız sürüm: ") + CurrentParam.Surum_Str
                           + QStringLiteral("\n\nYeni sürümler şu adreste yayımlanır:\n") + CurrentParam.WebUpdateHtml);
}

void TFormAnaMenuTav::closeEvent(QCloseEvent *e)
{
    // Then every open record is asked about what was typed into it; "İptal" keeps the program running.
    // A screen that can only close a moment later (a batch stopping) closes itself then, and the
    // program ends after it without asking again.
    if (!m_cikisOnaylandi && !mesaj::Soru(this, QStringLiteral("Programdan çıkmak istediğinize emin misiniz?"))) {
        e->ignore();
        return;
    }
    if (!TumSayfalariKapat()) {
        // After a refusal the refusing page is the last one left. The flag is set only if its form
        // reports that it will close later; its finished handler then queues close again.
        m_cikisOnaylandi = kapanisErtelendi(PageControl->count() - 1);
        e->ignore();
        return;
    }
    // Reset so that a close that is vetoed elsewhere, or a later close, asks the user again.
    m_cikisOnaylandi = false;
    e->accept();
}

bool TFormAnaMenuTav::kapanisErtelendi(int index) const
{
    // An index of -1 gives a null page, and the result is then false.
    QWidget *page = PageControl->widget(index);
    const auto *form = page ? page->findChild<TFormOrj *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return form && form->KapanisErtelendi();
}
