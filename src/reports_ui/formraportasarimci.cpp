/*
 * Edits a report design through a page canvas, a field list and a property panel, lays it out over
 * the data sources in a preview tab, and shows its XML in a source tab. The design lives in
 * m_duzenleyici, which every part reads. Most edits go through uygula, which runs one editor
 * operation, shows any VemoError and then calls degisti, which refreshes everything through
 * Yenile. XML typed in the source tab is applied when the tab is left or the window closes, and a
 * failure keeps that tab open. Closing also checks that the design can be read back from its own
 * XML.
 */
#include "formraportasarimci.h"

#include "alanlistesi.h"
#include "formsayfayapisi.h"
#include "ozellikpaneli.h"
#include "sayfatuvali.h"
#include "tasarimtuvali.h"

#include "data/currentparam.h"
#include "forms/gorunum.h"
#include "forms/mesaj.h"
#include "reports/dosyayaz.h"
#include "reports/rapormotoru.h"
#include "reports/verikaynagi.h"

#include "core/verror.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The values are the tab indices, so they must follow the order of the addTab calls in the
// constructor.
enum Sekme {
    TasarimSekmesi,
    OnizlemeSekmesi,
    KaynakSekmesi
};

// Clipboard format for copied objects; yapistir accepts only this format.
const QString kNesneMimeTuru = QStringLiteral("application/x-vemo-rapor-nesneleri");
const QString kDosyaSuzgeci = QStringLiteral("Rapor tasarımı (*.xml);;Tüm dosyalar (*)");

// Default for DosyaSorucu: kaydet picks the save dialog over the open dialog, and both use the
// design file filter. The result is an empty string when the user cancels.
QString dosyaSor(QWidget *parent, bool kaydet, const QString &baslik, const QString &oneri)
{
    return kaydet ? QFileDialog::getSaveFileName(parent, baslik, oneri, kDosyaSuzgeci)
                  : QFileDialog::getOpenFileName(parent, baslik, oneri, kDosyaSuzgeci);
}

// Each character in the list becomes a space, then whitespace runs collapse and the ends are
// trimmed. For example "Satış: Ocak/Şubat" becomes "Satış Ocak Şubat". A name left empty gives
// "Rapor".
QString dosyaAdi(QString ad)
{
    for (QChar c : QStringLiteral("/\\:*?\"<>|"))
        ad.replace(c, u' ');
    ad = ad.simplified();
    return ad.isEmpty() ? QStringLiteral("Rapor") : ad;
}

// Order of the "Bant Ekle" menu. eylemleriGuncelle pairs BantEkleEylemleri[i] with
// kBantTurleri[i], so both must stay in this order.
const TBantTuru kBantTurleri[] = {TBantTuru::RaporBasligi, TBantTuru::SayfaBasligi, TBantTuru::GrupBasligi, TBantTuru::AnaVeri,
                                  TBantTuru::GrupAltligi,  TBantTuru::SayfaAltligi, TBantTuru::RaporOzeti};

} // namespace

// acDialog and kaydetDialog ask for files only through this hook; an empty result means cancelled.
TFormRaporTasarimci::DosyaSorucuFn TFormRaporTasarimci::DosyaSorucu = dosyaSor;

// The design is copied into the editor. The source and function pointers are only stored, and
// OnizlemeYenile dereferences them on each preview, so they must stay valid while the form exists.
TFormRaporTasarimci::TFormRaporTasarimci(const TRaporTasarimi &tasarim, const QString &raporAdi,
                                         const QList<const TVeriKaynagi *> &kaynaklar, const TRaporFonksiyonlari *fonksiyonlar,
                                         QWidget *parent)
    : TFormOrj(parent), m_duzenleyici(tasarim), m_raporAdi(raporAdi), m_kaynaklar(kaynaklar), m_fonksiyonlar(fonksiyonlar)
{
    setObjectName(QStringLiteral("FormRaporTasarimci"));
    setWindowTitle(QStringLiteral("Rapor Tasarımcısı - %1").arg(raporAdi));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    EnterAsTab = false; // Enter belongs to the text and XML editors
    resize(1280, 820);

    AlanListesi = new TAlanListesi(this);
    AlanListesi->setObjectName(QStringLiteral("AlanListesi"));
    // The field list is built from the sources, and the property panel gets only their names.
    AlanListesi->KaynaklariAta(kaynaklar);
    Ozellikler = new TOzellikPaneli(m_duzenleyici, this);
    Ozellikler->setObjectName(QStringLiteral("Ozellikler"));
    QStringList kaynakAdlari;
    for (const TVeriKaynagi *k : kaynaklar)
        kaynakAdlari << k->Adi();
    Ozellikler->KaynakAdlariAta(kaynakAdlari);

    Sekmeler = new QTabWidget(this);
    Sekmeler->setObjectName(QStringLiteral("Sekmeler"));
    // Tabs are built before eylemleriKur because it attaches the clipboard actions to Tuval, which
    // tasarimSekmesi creates.
    Sekmeler->addTab(tasarimSekmesi(), QStringLiteral("Tasarım"));
    Sekmeler->addTab(onizlemeSekmesi(), QStringLiteral("Önizleme"));
    Sekmeler->addTab(kaynakSekmesi(), QStringLiteral("Kaynak (XML)"));

    eylemleriKur();
    // menuyuKur creates the form's layout with the menu bar and toolbar; the layout() call below
    // depends on it having run first.
    menuyuKur();

    auto *solPanel = new QWidget(this);
    auto *sol = new QVBoxLayout(solPanel);
    sol->setContentsMargins(0, 0, 0, 0);
    auto *alanBasligi = new QLabel(QStringLiteral("Alanlar"), solPanel);
    QFont kalin = alanBasligi->font();
    kalin.setBold(true);
    alanBasligi->setFont(kalin);
    sol->addWidget(alanBasligi);
    sol->addWidget(AlanListesi, 1);
    auto *bolme = new QSplitter(this);
    bolme->addWidget(solPanel);
    bolme->addWidget(Sekmeler);
    bolme->addWidget(Ozellikler);
    // Extra width goes to the middle pane with the tabs.
    bolme->setStretchFactor(1, 1);
    bolme->setSizes({200, 730, 350});

    Durum = new QLabel(this);
    Durum->setObjectName(QStringLiteral("Durum"));

    auto *duzen = qobject_cast<QVBoxLayout *>(layout());
    duzen->addWidget(bolme, 1);
    duzen->addWidget(Durum);

    // Canvas edits go through degisti, so a finished placement also unchecks the tool buttons.
    connect(Tuval, &TTasarimTuvali::TasarimDegisti, this, &TFormRaporTasarimci::degisti);
    connect(Tuval, &TTasarimTuvali::SecimDegisti, this, [this] {
        Ozellikler->Yenile();
        eylemleriGuncelle();
    });
    connect(Tuval, &TTasarimTuvali::MetinDuzenlensin, this, [this] {
        Ozellikler->Metin->setFocus();
        Ozellikler->Metin->selectAll();
    });
    connect(Tuval, &TTasarimTuvali::KonumDegisti, this, [this](const QPointF &mm) {
        Durum->setText(QStringLiteral("%1 ; %2 mm").arg(TOzellikPaneli::SayiYaz(mm.x()), TOzellikPaneli::SayiYaz(mm.y())));
    });
    // Property edits refresh the canvas and the page tab names, since a page name may have
    // changed. The preview is rebuilt only when it is showing, and the tool buttons stay as they
    // are.
    connect(Ozellikler, &TOzellikPaneli::Degisti, this, [this] {
        Tuval->Yenile();
        sayfaSekmeleriniDoldur();
        eylemleriGuncelle();
        if (Sekmeler->currentIndex() == OnizlemeSekmesi)
            OnizlemeYenile();
    });
    connect(AlanListesi, &TAlanListesi::Eklensin, this, &TFormRaporTasarimci::listedenEkle);
    connect(Sekmeler, &QTabWidget::currentChanged, this, &TFormRaporTasarimci::sekmeDegisti);
    // First fill of the tabs, canvas, panel and action states.
    Yenile();
}

TFormRaporTasarimci::~TFormRaporTasarimci() = default;

// --- building ---

void TFormRaporTasarimci::eylemleriKur()
{
    ActionTasarimAc = AddAction("ActionTasarimAc", QStringLiteral("Aç…"), QStringLiteral("Dosyadan bir rapor tasarımı açar"),
                                QKeySequence(Qt::CTRL | Qt::Key_O));
    ActionTasarimKaydet = AddAction("ActionTasarimKaydet", QStringLiteral("Dosyaya Kaydet…"),
                                    QStringLiteral("Tasarımı bir dosyaya kaydeder"), QKeySequence(Qt::CTRL | Qt::Key_S));
    ActionKapat = AddAction("ActionTasarimciKapat", QStringLiteral("Kapat"), QStringLiteral("Tasarımcıyı kapatır"),
                            QKeySequence(Qt::Key_Escape));
    ActionGeriAl = AddAction("ActionGeriAl", QStringLiteral("Geri Al"), QStringLiteral("Son değişikliği geri alır"),
                             QKeySequence(Qt::CTRL | Qt::Key_Z));
    ActionYinele = AddAction("ActionYinele", QStringLiteral("Yinele"), QStringLiteral("Geri alınan değişikliği yeniden yapar"),
                             QKeySequence(Qt::CTRL | Qt::Key_Y));
    // The clipboard and deleting work on the page; in a text box the keys stay the box's own.
    ActionKopyala = AddAction("ActionKopyala", QStringLiteral("Kopyala"), QStringLiteral("Seçili nesneleri panoya kopyalar"),
                              QKeySequence(Qt::CTRL | Qt::Key_C), Qt::WidgetShortcut);
    ActionYapistir = AddAction("ActionYapistir", QStringLiteral("Yapıştır"),
                               QStringLiteral("Panodaki nesneleri seçili banda yapıştırır"), QKeySequence(Qt::CTRL | Qt::Key_V),
                               Qt::WidgetShortcut);
    ActionSil = AddAction("ActionSil", QStringLiteral("Sil"), QStringLiteral("Seçili nesneleri (nesne yoksa seçili bandı) siler"),
                          QKeySequence(Qt::Key_Delete), Qt::WidgetShortcut);
    ActionTumunuSec = AddAction("ActionTumunuSec", QStringLiteral("Tümünü Seç"),
                                QStringLiteral("Sayfadaki bütün nesneleri seçer"), QKeySequence(Qt::CTRL | Qt::Key_A),
                                Qt::WidgetShortcut);
    // Widget shortcuts fire only while the widget they are added to has focus, so these four act
    // only when the canvas has focus.
    Tuval->addActions({ActionKopyala, ActionYapistir, ActionSil, ActionTumunuSec});

    ActionMetinEkle = AddAction("ActionMetinEkle", QStringLiteral("Metin"),
                                QStringLiteral("Metin ekle: sonra bir bandı tıklayın"));
    ActionCizgiEkle = AddAction("ActionCizgiEkle", QStringLiteral("Çizgi"),
                                QStringLiteral("Çizgi ekle: sonra bir bandı tıklayın"));
    ActionDikdortgenEkle = AddAction("ActionDikdortgenEkle", QStringLiteral("Dikdörtgen"),
                                     QStringLiteral("Dikdörtgen ekle: sonra bir bandı tıklayın"));
    ActionResimEkle = AddAction("ActionResimEkle", QStringLiteral("Resim"),
                                QStringLiteral("Resim ekle: sonra bir bandı tıklayın"));
    ActionOnayKutusuEkle = AddAction("ActionOnayKutusuEkle", QStringLiteral("Onay Kutusu"),
                                     QStringLiteral("Onay kutusu ekle: sonra bir bandı tıklayın"));
    // Each tool is checkable; araciSec keeps at most one of them checked.
    const std::pair<QAction *, TNesneTuru> araclar[] = {
        {ActionMetinEkle, TNesneTuru::Metin},           {ActionCizgiEkle, TNesneTuru::Cizgi},
        {ActionDikdortgenEkle, TNesneTuru::Dikdortgen}, {ActionResimEkle, TNesneTuru::Resim},
        {ActionOnayKutusuEkle, TNesneTuru::OnayKutusu},
    };
    for (const auto &[eylem, tur] : araclar) {
        eylem->setCheckable(true);
        connect(eylem, &QAction::triggered, this, [this, eylem, tur] { araciSec(eylem, tur); });
    }

    BantEkleMenusu = new QMenu(QStringLiteral("Bant Ekle"), this);
    BantEkleMenusu->setObjectName(QStringLiteral("BantEkleMenusu"));
    BantEkleMenusu->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    for (TBantTuru tur : kBantTurleri) {
        QAction *a = BantEkleMenusu->addAction(TTasarimDuzenleyici::BantTuruAdi(tur));
        // The object name carries the band type's integer value.
        a->setObjectName(QStringLiteral("ActionBantEkle%1").arg(int(tur)));
        connect(a, &QAction::triggered, this, [this, tur] {
            // A new band is bound to the first source's name, or to "Veri" when there are no
            // sources.
            const QString kaynak = m_kaynaklar.isEmpty() ? QStringLiteral("Veri") : m_kaynaklar.first()->Adi();
            uygula([&] { m_duzenleyici.BantEkle(tur, kaynak); });
        });
        BantEkleEylemleri << a;
    }
    ActionBantSil = AddAction("ActionBantSil", QStringLiteral("Bandı Sil"), QStringLiteral("Seçili bandı nesneleriyle siler"));
    ActionSayfaYapisi = AddAction("ActionSayfaYapisi", QStringLiteral("Sayfa Yapısı…"),
                                  QStringLiteral("Kağıt, yön ve kenar boşluklarını değiştirir"));
    ActionSayfaEkle = AddAction("ActionSayfaEkle", QStringLiteral("Sayfa Ekle"), QStringLiteral("Tasarıma yeni bir sayfa ekler"));
    ActionSayfaSil = AddAction("ActionSayfaSil", QStringLiteral("Sayfayı Sil"),
                               QStringLiteral("Gösterilen tasarım sayfasını siler"));
    ActionYakinlastir = AddAction("ActionTasarimYakinlastir", QStringLiteral("Yakınlaştır"), QStringLiteral("Sayfayı büyütür"));
    ActionYakinlastir->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ActionUzaklastir = AddAction("ActionTasarimUzaklastir", QStringLiteral("Uzaklaştır"), QStringLiteral("Sayfayı küçültür"),
                                 QKeySequence(Qt::CTRL | Qt::Key_Minus));

    connect(ActionTasarimAc, &QAction::triggered, this, &TFormRaporTasarimci::acDialog);
    connect(ActionTasarimKaydet, &QAction::triggered, this, &TFormRaporTasarimci::kaydetDialog);
    connect(ActionKapat, &QAction::triggered, this, &QDialog::accept);
    connect(ActionGeriAl, &QAction::triggered, this, [this] { uygula([&] { m_duzenleyici.GeriAl(); }); });
    connect(ActionYinele, &QAction::triggered, this, [this] { uygula([&] { m_duzenleyici.Yinele(); }); });
    connect(ActionKopyala, &QAction::triggered, this, &TFormRaporTasarimci::kopyala);
    connect(ActionYapistir, &QAction::triggered, this, &TFormRaporTasarimci::yapistir);
    connect(ActionSil, &QAction::triggered, this, [this] { uygula([&] { m_duzenleyici.Sil(); }); });
    connect(ActionTumunuSec, &QAction::triggered, this, [this] { uygula([&] { m_duzenleyici.TumunuSec(); }); });
    connect(ActionBantSil, &QAction::triggered, this, [this] { uygula([&] { m_duzenleyici.BantSil(); }); });
    connect(ActionSayfaYapisi, &QAction::triggered, this, &TFormRaporTasarimci::sayfaYapisiDialog);
    connect(ActionSayfaEkle, &QAction::triggered, this, [this] { uygula([&] { m_duzenleyici.SayfaEkle(); }); });
    connect(ActionSayfaSil, &QAction::triggered, this, [this] { uygula([&] { m_duzenleyici.SayfaSil(); }); });
    // Each step multiplies or divides the zoom by 1.25, for example 1.0 → 1.25 → 1.5625.
    connect(ActionYakinlastir, &QAction::triggered, this, [this] { Tuval->YakinlikAta(Tuval->Yakinlik() * 1.25); });
    connect(ActionUzaklastir, &QAction::triggered, this, [this] { Tuval->YakinlikAta(Tuval->Yakinlik() / 1.25); });
}

void TFormRaporTasarimci::menuyuKur()
{
    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    QMenu *dosya = Menu->addMenu(QStringLiteral("&Dosya"));
    // The same QAction objects go into both the menus and the toolbar, so enabling or checking one
    // updates both.
    dosya->addActions({ActionTasarimAc, ActionTasarimKaydet});
    dosya->addSeparator();
    dosya->addAction(ActionKapat);
    QMenu *duzen = Menu->addMenu(QStringLiteral("D&üzen"));
    duzen->addActions({ActionGeriAl, ActionYinele});
    duzen->addSeparator();
    duzen->addActions({ActionKopyala, ActionYapistir, ActionSil, ActionTumunuSec});
    QMenu *ekle = Menu->addMenu(QStringLiteral("&Ekle"));
    ekle->addActions({ActionMetinEkle, ActionCizgiEkle, ActionDikdortgenEkle, ActionResimEkle, ActionOnayKutusuEkle});
    ekle->addSeparator();
    ekle->addMenu(BantEkleMenusu);
    ekle->addAction(ActionBantSil);
    QMenu *sayfa = Menu->addMenu(QStringLiteral("&Sayfa"));
    sayfa->addActions({ActionSayfaYapisi, ActionSayfaEkle, ActionSayfaSil});
    QMenu *gorunum = Menu->addMenu(QStringLiteral("&Görünüm"));
    gorunum->addActions({ActionYakinlastir, ActionUzaklastir});

    auto *arac = new QToolBar(this);
    arac->setObjectName(QStringLiteral("AracCubugu"));
    arac->setIconSize(QSize(20, 20));
    arac->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    arac->addActions({ActionTasarimAc, ActionTasarimKaydet});
    arac->addSeparator();
    arac->addActions({ActionGeriAl, ActionYinele});
    arac->addSeparator();
    arac->addActions({ActionMetinEkle, ActionCizgiEkle, ActionDikdortgenEkle, ActionResimEkle, ActionOnayKutusuEkle});
    arac->addSeparator();
    auto *bantDugmesi = new QToolButton(arac);
    bantDugmesi->setObjectName(QStringLiteral("BantEkleDugmesi"));
    bantDugmesi->setText(QStringLiteral("Bant Ekle"));
    bantDugmesi->setToolTip(QStringLiteral("Sayfaya bir bant ekler"));
    bantDugmesi->setIcon(BantEkleMenusu->icon());
    bantDugmesi->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The band button opens its menu at once and has no action of its own.
    bantDugmesi->setPopupMode(QToolButton::InstantPopup);
    bantDugmesi->setMenu(BantEkleMenusu);
    arac->addWidget(bantDugmesi);
    arac->addAction(ActionBantSil);
    arac->addAction(ActionSayfaYapisi);
    arac->addSeparator();
    arac->addActions({ActionUzaklastir, ActionYakinlastir});
    // The expanding spacer pushes the close action to the right end of the toolbar.
    auto *bosluk = new QWidget(arac);
    bosluk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    arac->addWidget(bosluk);
    arac->addAction(ActionKapat);
    // Only the tools and the closing carry their text; the rest say it in their hints.
    for (QAction *a : arac->actions())
        if (auto *b = qobject_cast<QToolButton *>(arac->widgetForAction(a)))
            if (a != ActionKapat && !a->isCheckable() && b != bantDugmesi)
                b->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // Creating the layout with the form as its parent installs it as the form's layout. The menu
    // bar sits above all other contents, and the toolbar is the first item.
    auto *duzen2 = new QVBoxLayout(this);
    duzen2->setContentsMargins(2, 2, 2, 2);
    duzen2->setSpacing(2);
    duzen2->setMenuBar(Menu);
    duzen2->addWidget(arac);
}

QWidget *TFormRaporTasarimci::tasarimSekmesi()
{
    auto *sayfa = new QWidget;
    SayfaSekmeleri = new QTabBar(sayfa);
    SayfaSekmeleri->setObjectName(QStringLiteral("SayfaSekmeleri"));
    SayfaSekmeleri->setShape(QTabBar::RoundedSouth);
    SayfaSekmeleri->setExpanding(false);
    SayfaSekmeleri->setDrawBase(false);
    // currentChanged also reports -1 when the bar empties. Selecting the page the editor already
    // shows is skipped, so there is no needless refresh.
    connect(SayfaSekmeleri, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0 && i != m_duzenleyici.SayfaIndeksi()) {
            m_duzenleyici.SayfaSec(i);
            Yenile();
        }
    });
    Kaydirma = new QScrollArea(sayfa);
    Kaydirma->setObjectName(QStringLiteral("Kaydirma"));
    Kaydirma->setBackgroundRole(QPalette::Dark);
    Kaydirma->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The canvas gets no parent here; setWidget reparents it into the scroll area. A non-resizable
    // widget keeps its own size and scrolls when larger.
    Tuval = new TTasarimTuvali(m_duzenleyici);
    Tuval->setObjectName(QStringLiteral("Tuval"));
    Kaydirma->setWidget(Tuval);
    Kaydirma->setWidgetResizable(false);
    // Lets eventFilter catch Ctrl+wheel over the page.
    Kaydirma->viewport()->installEventFilter(this);
    auto *l = new QVBoxLayout(sayfa);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(Kaydirma, 1);
    l->addWidget(SayfaSekmeleri);
    return sayfa;
}

QWidget *TFormRaporTasarimci::onizlemeSekmesi()
{
    auto *sayfa = new QWidget;
    OnizlemeSayfaNo = new QSpinBox(sayfa);
    OnizlemeSayfaNo->setObjectName(QStringLiteral("OnizlemeSayfaNo"));
    OnizlemeSayfaNo->setPrefix(QStringLiteral("Sayfa "));
    // The box counts from 1 and the canvas from 0, hence the v - 1 below. The range stays 1..1
    // until a preview is made.
    OnizlemeSayfaNo->setRange(1, 1);
    OnizlemeDurumu = new QLabel(sayfa);
    OnizlemeDurumu->setObjectName(QStringLiteral("OnizlemeDurumu"));
    OnizlemeDurumu->setWordWrap(true);
    OnizlemeDurumu->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *yenile = new QPushButton(QStringLiteral("Yenile"), sayfa);
    yenile->setObjectName(QStringLiteral("OnizlemeYenile"));
    yenile->setToolTip(QStringLiteral("Raporu veriyle yeniden hazırlar"));
    yenile->setAutoDefault(false); // Enter in a property box is not a click here
    connect(yenile, &QPushButton::clicked, this, &TFormRaporTasarimci::OnizlemeYenile);
    connect(OnizlemeSayfaNo, &QSpinBox::valueChanged, this, [this](int v) { onizlemeSayfasiGoster(v - 1); });
    auto *ust = new QHBoxLayout;
    ust->addWidget(OnizlemeSayfaNo);
    ust->addWidget(yenile);
    ust->addWidget(OnizlemeDurumu, 1);
    OnizlemeKaydirma = new QScrollArea(sayfa);
    OnizlemeKaydirma->setObjectName(QStringLiteral("OnizlemeKaydirma"));
    OnizlemeKaydirma->setBackgroundRole(QPalette::Dark);
    OnizlemeKaydirma->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    OnizlemeTuvali = new TSayfaTuvali;
    OnizlemeTuvali->setObjectName(QStringLiteral("OnizlemeTuvali"));
    OnizlemeKaydirma->setWidget(OnizlemeTuvali);
    auto *l = new QVBoxLayout(sayfa);
    l->setContentsMargins(2, 2, 2, 2);
    l->addLayout(ust);
    l->addWidget(OnizlemeKaydirma, 1);
    return sayfa;
}

QWidget *TFormRaporTasarimci::kaynakSekmesi()
{
    auto *sayfa = new QWidget;
    // The document's modified flag marks typing that has not been applied. XmlUygula and done
    // check it, and xmlDoldur clears it.
    XmlMetni = new QPlainTextEdit(sayfa);
    XmlMetni->setObjectName(QStringLiteral("XmlMetni"));
    XmlMetni->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    XmlMetni->setLineWrapMode(QPlainTextEdit::NoWrap);
    XmlDurumu = new QLabel(sayfa);
    XmlDurumu->setObjectName(QStringLiteral("XmlDurumu"));
    XmlDurumu->setWordWrap(true);
    gorunum::HataMetniAyarla(XmlDurumu);
    auto *uygulaDugmesi = new QPushButton(QStringLiteral("Uygula"), sayfa);
    uygulaDugmesi->setObjectName(QStringLiteral("XmlUygula"));
    uygulaDugmesi->setToolTip(QStringLiteral("Yazılan XML'i tasarıma uygular"));
    auto *geriDugmesi = new QPushButton(QStringLiteral("Tasarımdan Yeniden Yükle"), sayfa);
    geriDugmesi->setObjectName(QStringLiteral("XmlYenidenYukle"));
    geriDugmesi->setToolTip(QStringLiteral("Yazılanları bırakır, tasarımın XML'ini yeniden gösterir"));
    uygulaDugmesi->setAutoDefault(false);
    geriDugmesi->setAutoDefault(false);
    connect(uygulaDugmesi, &QPushButton::clicked, this, &TFormRaporTasarimci::XmlUygula);
    // "Tasarımdan Yeniden Yükle" throws away what was typed by refilling the box from the design.
    connect(geriDugmesi, &QPushButton::clicked, this, &TFormRaporTasarimci::xmlDoldur);
    auto *alt = new QHBoxLayout;
    alt->addWidget(XmlDurumu, 1);
    alt->addWidget(geriDugmesi);
    alt->addWidget(uygulaDugmesi);
    auto *l = new QVBoxLayout(sayfa);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(XmlMetni, 1);
    l->addLayout(alt);
    return sayfa;
}

// --- showing ---

void TFormRaporTasarimci::Yenile()
{
    // Tabs, canvas, panel and actions follow the editor's current state. The preview is rebuilt
    // only while its tab is current, and sekmeDegisti rebuilds it when the tab is opened.
    sayfaSekmeleriniDoldur();
    Tuval->Yenile();
    Ozellikler->Yenile();
    eylemleriGuncelle();
    if (Sekmeler->currentIndex() == OnizlemeSekmesi)
        OnizlemeYenile();
}

void TFormRaporTasarimci::degisti()
{
    // When Tuval has no object type waiting to be placed, all tool buttons are unchecked to match.
    if (!Tuval->Eklenecek())
        for (QAction *a : {ActionMetinEkle, ActionCizgiEkle, ActionDikdortgenEkle, ActionResimEkle, ActionOnayKutusuEkle})
            a->setChecked(false);
    Yenile();
}

void TFormRaporTasarimci::sayfaSekmeleriniDoldur()
{
    // Blocking signals keeps the tab updates from reaching the currentChanged handler and calling
    // SayfaSec. Existing tabs are reused and extra ones removed: with 3 pages and 5 tabs, the last
    // two go. Unnamed pages show "Sayfa n", counting from 1.
    const QSignalBlocker b(SayfaSekmeleri);
    const QList<TTasarimSayfasi> &sayfalar = m_duzenleyici.Tasarim().Sayfalar;
    while (SayfaSekmeleri->count() > sayfalar.size())
        SayfaSekmeleri->removeTab(SayfaSekmeleri->count() - 1);
    for (int i = 0; i < sayfalar.size(); ++i) {
        const QString ad = sayfalar[i].Adi.isEmpty() ? QStringLiteral("Sayfa %1").arg(i + 1) : sayfalar[i].Adi;
        if (i < SayfaSekmeleri->count())
            SayfaSekmeleri->setTabText(i, ad);
        else
            SayfaSekmeleri->addTab(ad);
    }
    SayfaSekmeleri->setCurrentIndex(m_duzenleyici.SayfaIndeksi());
}

void TFormRaporTasarimci::eylemleriGuncelle()
{
    // What the screen rights turned off stays off.
    auto ac = [this](QAction *a, bool olur) { a->setEnabled(olur && Yetkili(a)); };
    // Sil works on selected objects or on the selected band. Page deletion needs at least two
    // pages, so the last page cannot be deleted from here. The tools need at least one band on the
    // current page.
    const bool nesne = !m_duzenleyici.SeciliNesneler().isEmpty();
    const bool bant = m_duzenleyici.Bant(m_duzenleyici.SeciliBant()) != nullptr;
    ac(ActionGeriAl, m_duzenleyici.GeriAlinabilir());
    ac(ActionYinele, m_duzenleyici.Yinelenebilir());
    ac(ActionKopyala, nesne);
    ac(ActionSil, nesne || bant);
    ac(ActionBantSil, bant);
    ac(ActionSayfaSil, m_duzenleyici.Tasarim().Sayfalar.size() > 1);
    // Relies on BantEkleEylemleri having been built in kBantTurleri order.
    for (int i = 0; i < BantEkleEylemleri.size(); ++i)
        ac(BantEkleEylemleri[i], m_duzenleyici.BantEklenebilir(kBantTurleri[i]));
    const bool bantVar = !m_duzenleyici.Sayfa().Bantlar.isEmpty();
    for (QAction *a : {ActionMetinEkle, ActionCizgiEkle, ActionDikdortgenEkle, ActionResimEkle, ActionOnayKutusuEkle})
        ac(a, bantVar);
}

// --- changes ---

void TFormRaporTasarimci::uygula(const std::function<void()> &islem)
{
    // A VemoError from the operation becomes a message box. degisti runs either way, so the screen
    // shows whatever state the editor holds afterwards.
    try {
        islem();
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
    degisti();
}

void TFormRaporTasarimci::araciSec(QAction *eylem, TNesneTuru tur)
{
    // Clicking the checked tool again unchecks it and clears the pending type; clicking another
    // tool unchecks the rest.
    for (QAction *a : {ActionMetinEkle, ActionCizgiEkle, ActionDikdortgenEkle, ActionResimEkle, ActionOnayKutusuEkle})
        if (a != eylem)
            a->setChecked(false);
    if (!eylem->isChecked()) {
        Tuval->EklenecekAta(std::nullopt);
        return;
    }
    Tuval->EklenecekAta(tur);
    // Keyboard focus moves to the canvas, where the next band click places the object.
    Tuval->setFocus();
    Durum->setText(
        QStringLiteral("%1 eklemek için bir bandı tıklayın (Esc: vazgeç).").arg(TTasarimDuzenleyici::NesneTuruAdi(tur)));
}

void TFormRaporTasarimci::listedenEkle(const QString &kaynak, const QString &alan, const QString &metin)
{
    uygula([&] {
        // With no band selected (a negative index), the first data band of the current page is
        // used, else the first band. A page without bands raises an error, and uygula shows it.
        int bant = m_duzenleyici.SeciliBant();
        if (!m_duzenleyici.Bant(bant)) {
            // Without a selection a field goes to the data band, whose rows it walks.
            const QList<TRaporBandi> &bantlar = m_duzenleyici.Sayfa().Bantlar;
            for (int i = 0; i < bantlar.size() && bant < 0; ++i)
                if (bantlar[i].Tur == TBantTuru::AnaVeri)
                    bant = i;
            if (bant < 0 && !bantlar.isEmpty())
                bant = 0;
        }
        if (!m_duzenleyici.Bant(bant))
            throw VemoError(QStringLiteral("Alan eklemek için önce bir bant ekleyin."));
        // Beside the band's objects, at its top.
        double x = 0;
        // x is the rightmost edge among the band's objects. Taking X as well as X + Genislik
        // covers negative widths: objects at X=10 with width 30 and at X=50 with width -20 give x
        // = 50.
        for (const TRaporNesnesi &n : m_duzenleyici.Bant(bant)->Nesneler)
            x = std::max(x, std::max(n.X, n.X + n.Genislik));
        // If fewer than 10 mm remain, placement goes back to the left. With a writing width of 190
        // and x = 185, 195 > 190 gives x = 0.
        if (x + 10 > m_duzenleyici.Sayfa().YaziAlaniGenisligi())
            x = 0;
        // An empty field name means a plain text object with metin; otherwise an object bound to
        // the source's field.
        if (alan.isEmpty())
            m_duzenleyici.MetinEkle(bant, QPointF(x, 0), metin);
        else
            m_duzenleyici.AlanEkle(bant, QPointF(x, 0), kaynak, alan);
    });
}

void TFormRaporTasarimci::kopyala()
{
    // Empty data means nothing was copied, and the clipboard is left as it was.
    const QByteArray veri = m_duzenleyici.Kopyala();
    if (veri.isEmpty())
        return;
    auto *mime = new QMimeData;
    mime->setData(kNesneMimeTuru, veri);
    // The same bytes also go in as plain text, so other programs can paste them. Qt's clipboard
    // takes ownership of mime.
    mime->setText(QString::fromUtf8(veri));
    QApplication::clipboard()->setMimeData(mime);
    Durum->setText(QStringLiteral("%1 nesne kopyalandı.").arg(m_duzenleyici.SeciliNesneler().size()));
}

void TFormRaporTasarimci::yapistir()
{
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    // Anything without the object format is ignored, plain text included.
    if (!mime || !mime->hasFormat(kNesneMimeTuru))
        return;
    const QByteArray veri = mime->data(kNesneMimeTuru);
    uygula([&] { m_duzenleyici.Yapistir(veri); });
}

void TFormRaporTasarimci::sayfaYapisiDialog()
{
    TFormSayfaYapisi f(m_duzenleyici.Sayfa(), this);
    if (f.exec() != QDialog::Accepted)
        return;
    // The page setup is applied only when the dialog is accepted.
    uygula([&] { m_duzenleyici.SayfaYapisiAta(f.Sayfa()); });
}

// --- files ---

QString TFormRaporTasarimci::TasarimKlasoru()
{
    // Tries the program folder from CurrentParam, then TStdParam, then the working directory. The
    // "Rapor" folder under it is created when missing. The mkpath result is not checked, so the
    // path is returned either way.
    QString program = QDir::fromNativeSeparators(CurrentParam.ProgDir);
    if (program.isEmpty())
        program = QDir::fromNativeSeparators(TStdParam::ProgramKlasoru());
    const QString klasor = QDir(program.isEmpty() ? QDir::currentPath() : program).filePath(QStringLiteral("Rapor"));
    QDir().mkpath(klasor);
    return klasor;
}

void TFormRaporTasarimci::DosyadanAc(const QString &dosya)
{
    QFile f(dosya);
    // The error message carries the native path and Qt's reason.
    if (!f.open(QIODevice::ReadOnly))
        throw VemoError(QStringLiteral("\"%1\" dosyası okunamadı: %2").arg(QDir::toNativeSeparators(dosya), f.errorString()));
    // The design is replaced only after XmldenOku has parsed the whole file; a parse error leaves
    // the editor as it was.
    m_duzenleyici.TasarimAta(TRaporTasarimi::XmldenOku(f.readAll()));
}

// kaydetDialog reports a VemoError thrown from here.
void TFormRaporTasarimci::DosyayaKaydet(const QString &dosya) const { DosyayaYaz(dosya, m_duzenleyici.Tasarim().XmlYaz()); }

void TFormRaporTasarimci::acDialog()
{
    // An empty answer means cancelled. uygula shows any read error and refreshes the screen after
    // a successful load.
    const QString dosya = DosyaSorucu(this, false, QStringLiteral("Rapor Tasarımı Aç"), TasarimKlasoru());
    if (dosya.isEmpty())
        return;
    uygula([&] {
        DosyadanAc(dosya);
        Durum->setText(QStringLiteral("\"%1\" açıldı.").arg(QDir::toNativeSeparators(dosya)));
    });
}

void TFormRaporTasarimci::kaydetDialog()
{
    // Uses the report name given to the form, else the design's own name, sanitised by dosyaAdi.
    const QString ad = m_raporAdi.isEmpty() ? m_duzenleyici.Tasarim().Adi : m_raporAdi;
    const QString oneri = QDir(TasarimKlasoru()).filePath(dosyaAdi(ad) + QStringLiteral(".xml"));
    QString dosya = DosyaSorucu(this, true, QStringLiteral("Rapor Tasarımını Kaydet"), oneri);
    if (dosya.isEmpty())
        return;
    // .xml is added only when the chosen name has no suffix: "rapor" becomes "rapor.xml", while
    // "rapor.txt" is kept.
    if (QFileInfo(dosya).suffix().isEmpty())
        dosya += QStringLiteral(".xml");
    // Saving leaves the design unchanged, so it skips uygula and its refresh.
    try {
        DosyayaKaydet(dosya);
        Durum->setText(QStringLiteral("\"%1\" dosyasına kaydedildi.").arg(QDir::toNativeSeparators(dosya)));
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

// --- preview and source ---

bool TFormRaporTasarimci::OnizlemeYenile()
{
    // The canvas holds a pointer into m_onizleme, so it is detached whenever the list is replaced.
    m_onizleme.clear();
    OnizlemeTuvali->SayfaAta(nullptr);
    try {
        // The engine lays out the current design over every source, with the functions when they
        // were given.
        TRaporMotoru motor(m_duzenleyici.Tasarim());
        for (const TVeriKaynagi *k : m_kaynaklar)
            motor.KaynakEkle(*k);
        if (m_fonksiyonlar)
            motor.FonksiyonlariAta(*m_fonksiyonlar);
        m_onizleme = motor.Hazirla();
    } catch (const VemoError &e) {
        gorunum::HataMetniAyarla(OnizlemeDurumu);
        OnizlemeDurumu->setText(QStringLiteral("Rapor hazırlanamadı: %1").arg(e.message()));
        OnizlemeSayfaNo->setEnabled(false);
        return false;
    }
    gorunum::HataMetniAyarla(OnizlemeDurumu, false);
    OnizlemeDurumu->setText(QStringLiteral("%1 sayfa").arg(m_onizleme.size()));
    // Blocking keeps setValue from calling onizlemeSayfasiGoster a second time. The page number is
    // kept but clamped: page 7 with 4 new pages shows page 4. With no pages the range is 1..1 and
    // index 0 shows nothing.
    const QSignalBlocker b(OnizlemeSayfaNo);
    const int sayfa = std::min(OnizlemeSayfaNo->value(), int(m_onizleme.size()));
    OnizlemeSayfaNo->setRange(1, std::max(1, int(m_onizleme.size())));
    OnizlemeSayfaNo->setEnabled(m_onizleme.size() > 1);
    OnizlemeSayfaNo->setValue(std::max(1, sayfa));
    onizlemeSayfasiGoster(std::max(0, sayfa - 1));
    // Fitting happens only once, and only after the scroll area is visible and there is a page to
    // measure.
    if (!m_onizlemeYakinligi && OnizlemeKaydirma->isVisible() && !m_onizleme.isEmpty()) {
        // The first preview shows the page's whole width, at most at its real size.
        m_onizlemeYakinligi = true;
        const int kagit = OnizlemeTuvali->KagitBoyutu(1).width();
        const int alan = OnizlemeKaydirma->viewport()->width() - 2 * TSayfaTuvali::Kenar - 20;
        // Example: a viewport width of 600 after the margins and a paper width of 800 give zoom
        // 0.75; 1000 against 800 is capped at 1.0. A width of 100 or less is ignored.
        if (kagit > 0 && alan > 100)
            OnizlemeTuvali->YakinlikAta(std::min(1.0, double(alan) / kagit));
    }
    return true;
}

void TFormRaporTasarimci::onizlemeSayfasiGoster(int sayfa)
{
    // An index outside the pages shows an empty canvas.
    OnizlemeTuvali->SayfaAta(sayfa >= 0 && sayfa < m_onizleme.size() ? &m_onizleme[sayfa] : nullptr);
}

void TFormRaporTasarimci::xmlDoldur()
{
    // Clearing the modified flag marks the text as matching the design, so leaving the tab does
    // not parse it again.
    XmlMetni->setPlainText(QString::fromUtf8(m_duzenleyici.Tasarim().XmlYaz()));
    XmlMetni->document()->setModified(false);
    XmlDurumu->clear();
}

bool TFormRaporTasarimci::XmlUygula()
{
    // An unmodified text is accepted without parsing.
    if (!XmlMetni->document()->isModified())
        return true;
    try {
        // TasarimAta replaces the whole design. On a parse error the design stays untouched and
        // the reason shows both under the box and in a message.
        m_duzenleyici.TasarimAta(TRaporTasarimi::XmldenOku(XmlMetni->toPlainText().toUtf8()));
    } catch (const VemoError &e) {
        XmlDurumu->setText(e.message());
        mesaj::Hata(this, e.message());
        return false;
    }
    XmlMetni->document()->setModified(false);
    XmlDurumu->setText(QString());
    Durum->setText(QStringLiteral("XML tasarıma uygulandı."));
    Yenile();
    return true;
}

void TFormRaporTasarimci::sekmeDegisti(int sekme)
{
    // setCurrentIndex re-enters this method with the source tab. m_oncekiSekme is still the source
    // tab and the text is still modified, so that call neither applies the text nor refills it.
    if (m_oncekiSekme == KaynakSekmesi && sekme != KaynakSekmesi && !XmlUygula()) {
        // What was typed stays before the eyes, with its error, until it reads or is let go.
        Sekmeler->setCurrentIndex(KaynakSekmesi);
        return;
    }
    m_oncekiSekme = sekme;
    // Entering the source tab reloads the XML from the design only when nothing typed is pending.
    if (sekme == KaynakSekmesi && !XmlMetni->document()->isModified())
        xmlDoldur();
    if (sekme == OnizlemeSekmesi)
        OnizlemeYenile();
    if (sekme == TasarimSekmesi)
        Tuval->setFocus();
}

void TFormRaporTasarimci::SayfaGenisligi()
{
    // Dividing by the current zoom gives the page width for zoom 1, so the result does not depend
    // on the current zoom. Example: a viewport of 900 usable pixels and a page of 1200 give zoom
    // 0.75; widths of 100 or less are ignored.
    const double genislik = m_duzenleyici.GorunumBoyutu().width() * Tuval->MmBasinaNokta() / Tuval->Yakinlik();
    const int alan = Kaydirma->viewport()->width() - 2 * TTasarimTuvali::Kenar - 4;
    if (genislik > 0 && alan > 100)
        Tuval->YakinlikAta(std::min(1.0, alan / genislik));
}

void TFormRaporTasarimci::showEvent(QShowEvent *e)
{
    TFormOrj::showEvent(e);
    // Fits the width only on the first show, when the viewport has its real size.
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        SayfaGenisligi();
    }
}

bool TFormRaporTasarimci::eventFilter(QObject *o, QEvent *e)
{
    // Ctrl and the wheel over the page zoom the page, not the whole window.
    if (o == Kaydirma->viewport() && e->type() == QEvent::Wheel) {
        auto *w = static_cast<QWheelEvent *>(e);
        if (w->modifiers() & Qt::ControlModifier) {
            (w->angleDelta().y() > 0 ? ActionYakinlastir : ActionUzaklastir)->trigger();
            return true;
        }
    }
    return TFormOrj::eventFilter(o, e);
}

void TFormRaporTasarimci::done(int r)
{
    // QDialog routes every close through done. Pending XML is applied first; if that fails and the
    // user declines to drop it, the window stays open.
    if (XmlMetni->document()->isModified() && !XmlUygula()
        && !mesaj::Soru(this,
                        QStringLiteral("XML'de yazılanlar tasarıma uygulanamadı. Yazılanlar bırakılıp tasarımcı kapatılsın mı?")))
        return;
    // What goes back must read again from the stored XML as it is.
    if (m_duzenleyici.Degisti()) {
        try {
            // The result is discarded; only the check matters. If the written XML cannot be
            // parsed, the user chooses between staying and closing anyway.
            TRaporTasarimi::XmldenOku(m_duzenleyici.Tasarim().XmlYaz());
        } catch (const VemoError &e) {
            if (!mesaj::Soru(this, QStringLiteral("%1\nTasarım bu hatayla kaydedilirse yeniden açılamaz. Yine de kapatılsın mı?")
                                       .arg(e.message())))
                return;
        }
    }
    TFormOrj::done(r);
}
