/*
 * A report preview dialog that holds a list of laid-out pages. The pages either come from running
 * TRaporMotoru over a stored design with its sources, functions and variables (RaporAta, and again
 * in SayfaYapisiUygula), or are handed over ready-made (SayfalariAta). Every change of pages goes
 * through sayfalarDegisti, which resets the search, refills the outline and shows the first page.
 * SayfaGoster is the one place that changes the current page, and durumGuncelle then syncs the
 * page box and navigation actions. Zoom, the find mark and scrolling act on the TSayfaTuvali
 * inside a scroll area, whose millimetre scale turns page positions into scroll offsets. Printing,
 * export and e-mail all use the same page list.
 */
#include "formonizleme.h"

#include "formsayfayapisi.h"
#include "sayfatuvali.h"

#include "forms/mesaj.h"
#include "forms/simge.h"
#include "reports/anahat.h"
#include "reports/rapormotoru.h"
#include "reports/sayfacizici.h"
#include "reports/verikaynagi.h"

#include "core/turkishcase.h"
#include "core/verror.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

// The zoom steps used by the combo and by zoom in and out. They must stay ascending, because
// Yakinlastir, Uzaklastir and yakinlikGoster treat the first and last entries as the limits.
const double kYakinliklar[] = {0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4};

// Rounded percentage text for a zoom factor, e.g. 0.75 gives "%75".
QString yuzde(double y) { return QStringLiteral("%%1").arg(std::lround(y * 100)); }

QString dosyaSor(QWidget *parent, const QString &baslik, const QString &oneri, const QString &suzgec)
{
    return QFileDialog::getSaveFileName(parent, baslik, oneri, suzgec);
}

} // namespace

// A static hook that disaAktarDialog calls to ask for a file name. It defaults to the Qt save
// dialog and can be replaced, e.g. to answer without a dialog.
TFormOnizleme::DosyaAdiSorucuFn TFormOnizleme::DosyaAdiSorucu = dosyaSor;

TFormOnizleme::TFormOnizleme(QWidget *parent) : TFormOrj(parent)
{
    setWindowTitle(QStringLiteral("Önizleme"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    EnterAsTab = false; // Enter in the search box finds
    resize(1000, 760);

    ActionYazdir = AddAction("ActionYazdir", QStringLiteral("Yazdır"), QStringLiteral("Raporu yazıcıya gönderir"),
                             QKeySequence(Qt::CTRL | Qt::Key_P));
    ActionEpostaGonder = AddAction("ActionEpostaGonder", QStringLiteral("E-posta ile Gönder"),
                                   QStringLiteral("Raporu PDF olarak e-posta programına verir"));
    ActionSayfaYapisi = AddAction("ActionSayfaYapisi", QStringLiteral("Sayfa Yapısı"),
                                  QStringLiteral("Kağıt, yön ve kenar boşluklarını değiştirir"));
    ActionIlkSayfa = AddAction("ActionIlkSayfa", QStringLiteral("İlk Sayfa"), QStringLiteral("İlk sayfaya gider"),
                               QKeySequence(Qt::CTRL | Qt::Key_Home));
    ActionOncekiSayfa = AddAction("ActionOncekiSayfa", QStringLiteral("Önceki Sayfa"), QStringLiteral("Önceki sayfaya gider"),
                                  QKeySequence(Qt::Key_PageUp));
    ActionSonrakiSayfa = AddAction("ActionSonrakiSayfa", QStringLiteral("Sonraki Sayfa"),
                                   QStringLiteral("Sonraki sayfaya gider"), QKeySequence(Qt::Key_PageDown));
    ActionSonSayfa = AddAction("ActionSonSayfa", QStringLiteral("Son Sayfa"), QStringLiteral("Son sayfaya gider"),
                               QKeySequence(Qt::CTRL | Qt::Key_End));
    ActionYakinlastir = AddAction("ActionYakinlastir", QStringLiteral("Yakınlaştır"), QStringLiteral("Sayfayı büyütür"));
    ActionYakinlastir->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ActionUzaklastir = AddAction("ActionUzaklastir", QStringLiteral("Uzaklaştır"), QStringLiteral("Sayfayı küçültür"),
                                 QKeySequence(Qt::CTRL | Qt::Key_Minus));
    ActionSayfaGenisligi = AddAction("ActionSayfaGenisligi", QStringLiteral("Sayfa Genişliği"),
                                     QStringLiteral("Sayfayı pencerenin genişliğine sığdırır"));
    ActionTumSayfa = AddAction("ActionTumSayfa", QStringLiteral("Tüm Sayfa"), QStringLiteral("Sayfanın tamamını gösterir"));
    ActionBul = AddAction("ActionBul", QStringLiteral("Bul"), QStringLiteral("Raporda metin arar"), QKeySequence(Qt::CTRL | Qt::Key_F));
    ActionSonrakiniBul = AddAction("ActionSonrakiniBul", QStringLiteral("Sonrakini Bul"),
                                   QStringLiteral("Aranan metnin sonraki yerini gösterir"), QKeySequence(Qt::Key_F3));
    ActionAnaHat = AddAction("ActionAnaHat", QStringLiteral("Ana Hat"), QStringLiteral("Grupların listesini gösterir"));
    ActionAnaHat->setCheckable(true);
    ActionKapat = AddAction("ActionOnizlemeKapat", QStringLiteral("Kapat"), QStringLiteral("Önizlemeyi kapatır"));

    DisaAktarMenusu = new QMenu(QStringLiteral("Dışa Aktar"), this);
    DisaAktarMenusu->setObjectName(QStringLiteral("DisaAktarMenusu"));
    // Adds one menu entry per export format. The format is captured by value, so each lambda
    // exports its own format.
    for (const TDisaBicimBilgisi &b : DisaBicimleri()) {
        QAction *a = DisaAktarMenusu->addAction(b.Adi + QStringLiteral("…"));
        a->setObjectName(QStringLiteral("ActionDisaAktar") + b.Kod);
        const TDisaBicim bicim = b.Bicim;
        connect(a, &QAction::triggered, this, [this, bicim] { disaAktarDialog(bicim); });
    }

    auto *arac = new QToolBar(this);
    arac->setObjectName(QStringLiteral("AracCubugu"));
    arac->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    arac->setIconSize(QSize(20, 20));
    arac->addAction(ActionYazdir);
    DisaAktarDugmesi = new QToolButton(arac);
    DisaAktarDugmesi->setObjectName(QStringLiteral("DisaAktarDugmesi"));
    DisaAktarDugmesi->setText(QStringLiteral("Dışa Aktar"));
    DisaAktarDugmesi->setIcon(simge::EylemIkonu(QStringLiteral("ActionDisaAktar")));
    DisaAktarDugmesi->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    DisaAktarDugmesi->setPopupMode(QToolButton::InstantPopup);
    DisaAktarDugmesi->setMenu(DisaAktarMenusu);
    arac->addWidget(DisaAktarDugmesi);
    arac->addAction(ActionEpostaGonder);
    arac->addAction(ActionSayfaYapisi);
    arac->addSeparator();

    auto *gezinme = new QToolBar(this);
    gezinme->setObjectName(QStringLiteral("Gezinme"));
    gezinme->setIconSize(QSize(20, 20));
    gezinme->addAction(ActionIlkSayfa);
    gezinme->addAction(ActionOncekiSayfa);
    SayfaNo = new QSpinBox(gezinme);
    SayfaNo->setObjectName(QStringLiteral("SayfaNo"));
    // The range stays 1..1 until durumGuncelle sets it to the page count.
    SayfaNo->setRange(1, 1);
    SayfaNo->setPrefix(QStringLiteral("Sayfa "));
    // With keyboard tracking off, typing a number jumps only when editing ends, not on each digit.
    SayfaNo->setKeyboardTracking(false);
    gezinme->addWidget(SayfaNo);
    SayfaSayisi = new QLabel(gezinme);
    SayfaSayisi->setObjectName(QStringLiteral("SayfaSayisi"));
    SayfaSayisi->setContentsMargins(4, 0, 4, 0);
    gezinme->addWidget(SayfaSayisi);
    gezinme->addAction(ActionSonrakiSayfa);
    gezinme->addAction(ActionSonSayfa);
    gezinme->addSeparator();
    gezinme->addAction(ActionUzaklastir);
    YakinlikKutusu = new QComboBox(gezinme);
    YakinlikKutusu->setObjectName(QStringLiteral("YakinlikKutusu"));
    for (double y : kYakinliklar)
        YakinlikKutusu->addItem(yuzde(y), y);
    YakinlikKutusu->setEditable(false);
    YakinlikKutusu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    gezinme->addWidget(YakinlikKutusu);
    gezinme->addAction(ActionYakinlastir);
    gezinme->addAction(ActionSayfaGenisligi);
    gezinme->addAction(ActionTumSayfa);
    gezinme->addSeparator();
    gezinme->addAction(ActionAnaHat);
    gezinme->addSeparator();
    BulKutusu = new QLineEdit(gezinme);
    BulKutusu->setObjectName(QStringLiteral("BulKutusu"));
    BulKutusu->setPlaceholderText(QStringLiteral("Bul…"));
    BulKutusu->setClearButtonEnabled(true);
    BulKutusu->setMaximumWidth(200);
    gezinme->addWidget(BulKutusu);
    gezinme->addAction(ActionSonrakiniBul);
    auto *bosluk = new QWidget(gezinme);
    bosluk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    gezinme->addWidget(bosluk);
    gezinme->addAction(ActionKapat);

    AnaHat = new QTreeWidget(this);
    AnaHat->setObjectName(QStringLiteral("AnaHat"));
    AnaHat->setColumnCount(2);
    AnaHat->setHeaderLabels({QStringLiteral("Grup"), QStringLiteral("Sayfa")});
    AnaHat->header()->setStretchLastSection(false);
    AnaHat->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    AnaHat->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // The outline stays hidden until anaHatDoldur checks ActionAnaHat, whose toggled signal shows
    // it.
    AnaHat->hide();

    Kaydirma = new QScrollArea(this);
    Kaydirma->setObjectName(QStringLiteral("Kaydirma"));
    Kaydirma->setBackgroundRole(QPalette::Dark);
    Kaydirma->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Tuval = new TSayfaTuvali;
    Tuval->setObjectName(QStringLiteral("Tuval"));
    Kaydirma->setWidget(Tuval);
    // Not resizable: the canvas keeps the size set by its zoom, and the area scrolls it.
    Kaydirma->setWidgetResizable(false);
    // The filter catches Ctrl+wheel on the viewport for zooming; see eventFilter.
    Kaydirma->viewport()->installEventFilter(this);

    auto *bolme = new QSplitter(this);
    bolme->addWidget(AnaHat);
    bolme->addWidget(Kaydirma);
    bolme->setStretchFactor(1, 1);
    bolme->setSizes({300, 800});

    Durum = new QLabel(this);
    Durum->setObjectName(QStringLiteral("Durum"));

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(2, 2, 2, 2);
    duzen->setSpacing(2);
    duzen->addWidget(arac);
    duzen->addWidget(gezinme);
    duzen->addWidget(bolme, 1);
    duzen->addWidget(Durum);

    connect(ActionYazdir, &QAction::triggered, this, &TFormOnizleme::yazdirDialog);
    connect(ActionEpostaGonder, &QAction::triggered, this, [this] {
        try {
            EpostaIleGonder();
        } catch (const VemoError &e) {
            mesaj::Hata(this, e.message());
        }
    });
    connect(ActionSayfaYapisi, &QAction::triggered, this, &TFormOnizleme::sayfaYapisiDialog);
    connect(ActionIlkSayfa, &QAction::triggered, this, [this] { SayfaGoster(0); });
    // SayfaGoster clamps the index, so stepping past either end stays on the first or last page.
    connect(ActionOncekiSayfa, &QAction::triggered, this, [this] { SayfaGoster(m_sayfa - 1); });
    connect(ActionSonrakiSayfa, &QAction::triggered, this, [this] { SayfaGoster(m_sayfa + 1); });
    connect(ActionSonSayfa, &QAction::triggered, this, [this] { SayfaGoster(int(m_sayfalar.size()) - 1); });
    connect(SayfaNo, &QSpinBox::valueChanged, this, [this](int v) {
        // The check avoids a second SayfaGoster call for the page already shown.
        if (v - 1 != m_sayfa)
            SayfaGoster(v - 1);
    });
    connect(ActionYakinlastir, &QAction::triggered, this, &TFormOnizleme::Yakinlastir);
    connect(ActionUzaklastir, &QAction::triggered, this, &TFormOnizleme::Uzaklastir);
    connect(ActionSayfaGenisligi, &QAction::triggered, this, &TFormOnizleme::SayfaGenisligi);
    connect(ActionTumSayfa, &QAction::triggered, this, &TFormOnizleme::TumSayfa);
    // activated fires only on a user choice, not on the setCurrentIndex call in yakinlikGoster.
    connect(YakinlikKutusu, &QComboBox::activated, this,
            [this](int i) { YakinlikAta(YakinlikKutusu->itemData(i).toDouble()); });
    connect(ActionBul, &QAction::triggered, this, [this] {
        BulKutusu->setFocus();
        BulKutusu->selectAll();
    });
    connect(ActionSonrakiniBul, &QAction::triggered, this, &TFormOnizleme::SonrakiniBul);
    connect(BulKutusu, &QLineEdit::returnPressed, this, &TFormOnizleme::SonrakiniBul);
    connect(BulKutusu, &QLineEdit::textChanged, this, [this] {
        // A new search starts on the page shown.
        m_aranan.clear();
        m_bulunanSayfa = m_bulunanOge = -1;
        // Also removes the mark of the previous match from the canvas.
        Tuval->IsaretAta({});
    });
    // The outline's visibility follows the checkable action.
    connect(ActionAnaHat, &QAction::toggled, AnaHat, &QWidget::setVisible);
    connect(AnaHat, &QTreeWidget::itemActivated, this, &TFormOnizleme::anaHatSecildi);
    // Both activation (keyboard) and a single click jump to the group.
    connect(AnaHat, &QTreeWidget::itemClicked, this, &TFormOnizleme::anaHatSecildi);
    connect(ActionKapat, &QAction::triggered, this, &QDialog::accept);

    // Sets up the title, disabled actions and an empty page display before any pages arrive.
    sayfalarDegisti();
}

TFormOnizleme::~TFormOnizleme() = default;

void TFormOnizleme::RaporAta(const TRaporTasarimi &tasarim, const QList<const TVeriKaynagi *> &kaynaklar,
                             const TRaporFonksiyonlari *fonksiyonlar, const QHash<QString, QVariant> &degiskenler)
{
    // Keeps the previous inputs so a failed layout leaves the preview on the old report. The
    // exception is still rethrown to the caller.
    const TRaporTasarimi eskiTasarim = m_tasarim;
    const auto eskiKaynaklar = m_kaynaklar;
    const auto eskiFonksiyonlar = m_fonksiyonlar;
    const auto eskiDegiskenler = m_degiskenler;
    m_tasarim = tasarim;
    m_kaynaklar = kaynaklar;
    m_fonksiyonlar = fonksiyonlar;
    m_degiskenler = degiskenler;
    try {
        yerlestir();
    } catch (...) {
        m_tasarim = eskiTasarim;
        m_kaynaklar = eskiKaynaklar;
        m_fonksiyonlar = eskiFonksiyonlar;
        m_degiskenler = eskiDegiskenler;
        throw;
    }
    // Only after a successful layout does the preview count as having a design, which enables page
    // setup and the outline.
    m_tasarimVar = true;
    m_baslik = tasarim.Adi;
    sayfalarDegisti();
}

void TFormOnizleme::SayfalariAta(const QList<TSayfa> &sayfalar, const QString &baslik)
{
    // Ready-made pages have no design, so page setup and the outline are off and no new layout can
    // be run.
    m_tasarimVar = false;
    m_tasarim = TRaporTasarimi();
    m_kaynaklar.clear();
    m_fonksiyonlar = nullptr;
    m_degiskenler.clear();
    m_sayfalar = sayfalar;
    m_baslik = baslik;
    sayfalarDegisti();
}

void TFormOnizleme::yerlestir()
{
    // Builds a fresh engine from the stored inputs each time. m_sayfalar is replaced only when
    // Hazirla returns, so an exception leaves the old pages in place.
    TRaporMotoru motor(m_tasarim);
    for (const TVeriKaynagi *k : m_kaynaklar)
        motor.KaynakEkle(*k);
    if (m_fonksiyonlar)
        motor.FonksiyonlariAta(*m_fonksiyonlar);
    for (auto it = m_degiskenler.cbegin(); it != m_degiskenler.cend(); ++it)
        motor.DegiskenAta(it.key(), it.value());
    m_sayfalar = motor.Hazirla();
}

void TFormOnizleme::sayfalarDegisti()
{
    setWindowTitle(m_baslik.isEmpty() ? QStringLiteral("Önizleme") : QStringLiteral("Önizleme - %1").arg(m_baslik));
    const bool var = !m_sayfalar.isEmpty();
    ActionYazdir->setEnabled(var);
    ActionEpostaGonder->setEnabled(var);
    DisaAktarDugmesi->setEnabled(var);
    ActionSayfaYapisi->setEnabled(m_tasarimVar);
    // A search position refers to the old pages, so it is dropped.
    m_aranan.clear();
    m_bulunanSayfa = m_bulunanOge = -1;
    anaHatDoldur();
    // Forces SayfaGoster to treat page 0 as new even if it was already shown, so the canvas
    // receives the new page.
    m_sayfa = -1;
    SayfaGoster(0);
}

void TFormOnizleme::anaHatDoldur()
{
    AnaHat->clear();
    // An outline exists only when there is a design; ready-made pages give an empty list.
    const QList<TAnaHatOgesi> ogeler = m_tasarimVar ? RaporAnaHatti(m_tasarim, m_sayfalar) : QList<TAnaHatOgesi>();
    QList<QTreeWidgetItem *> ustler; // the last item of each depth
    for (const TAnaHatOgesi &o : ogeler) {
        // Cuts the stack back to this item's depth, so the item becomes a child of the last item
        // one level up. For levels 0,1,1,0, the second 1 pops the first, and the final 0 pops all
        // and becomes top-level.
        while (ustler.size() > o.Seviye)
            ustler.removeLast();
        auto *oge = ustler.isEmpty() ? new QTreeWidgetItem(AnaHat) : new QTreeWidgetItem(ustler.last());
        oge->setText(0, o.Metin);
        oge->setText(1, QString::number(o.Sayfa + 1));
        oge->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // Keeps the page index and the group's top position in millimetres for anaHatSecildi.
        oge->setData(0, Qt::UserRole, o.Sayfa);
        oge->setData(0, Qt::UserRole + 1, o.Ust);
        oge->setToolTip(0, o.Metin);
        while (ustler.size() < o.Seviye)
            ustler.append(oge); // a depth skipped by a header without text
        ustler.append(oge);
    }
    AnaHat->expandAll();
    // Branches only where groups are nested: a flat list keeps its texts at the left edge.
    bool icIce = false;
    for (const TAnaHatOgesi &o : ogeler)
        icIce = icIce || o.Seviye > 0;
    AnaHat->setRootIsDecorated(icIce);
    ActionAnaHat->setEnabled(!ogeler.isEmpty());
    // The action is checked whenever there is an outline, which shows the panel through the
    // toggled connection.
    ActionAnaHat->setChecked(!ogeler.isEmpty());
}

void TFormOnizleme::anaHatSecildi(QTreeWidgetItem *oge)
{
    // Jumps to the group's page and scrolls to its top.
    if (oge)
        SayfaGoster(oge->data(0, Qt::UserRole).toInt(), oge->data(0, Qt::UserRole + 1).toDouble());
}

void TFormOnizleme::SayfaGoster(int sayfa, double ustMm)
{
    const int n = int(m_sayfalar.size());
    // Clamps the index into range. With no pages, index 0 stands for nothing and the canvas gets
    // nullptr.
    sayfa = n == 0 ? 0 : std::clamp(sayfa, 0, n - 1);
    if (sayfa != m_sayfa) {
        m_sayfa = sayfa;
        Tuval->SayfaAta(n == 0 ? nullptr : &m_sayfalar[sayfa]);
        // Restores the find mark when returning to the page of the last match.
        if (m_bulunanSayfa == sayfa)
            Tuval->IsaretAta(m_sayfalar[sayfa].Ogeler[m_bulunanOge].Alan);
    }
    // The scroll position is converted from millimetres by the canvas scale. It is set on every
    // call, even when the page did not change.
    Kaydirma->verticalScrollBar()->setValue(int(ustMm * Tuval->MmBasinaNokta()));
    durumGuncelle();
}

void TFormOnizleme::durumGuncelle()
{
    const int n = int(m_sayfalar.size());
    {
        // The blocker stops setRange and setValue from firing valueChanged back into SayfaGoster.
        const QSignalBlocker b(SayfaNo);
        // The range is at least 1, so an empty preview still has a valid range; the box is
        // disabled then.
        SayfaNo->setRange(1, std::max(1, n));
        SayfaNo->setValue(m_sayfa + 1);
    }
    SayfaNo->setEnabled(n > 1);
    SayfaSayisi->setText(QStringLiteral("/ %1").arg(n));
    ActionIlkSayfa->setEnabled(m_sayfa > 0);
    ActionOncekiSayfa->setEnabled(m_sayfa > 0);
    // E.g. with m_sayfa 2 and n 3, 3 < 3 is false, so next and last are off on the last page.
    ActionSonrakiSayfa->setEnabled(m_sayfa + 1 < n);
    ActionSonSayfa->setEnabled(m_sayfa + 1 < n);
    yakinlikGoster();
}

double TFormOnizleme::Yakinlik() const { return Tuval->Yakinlik(); }

void TFormOnizleme::YakinlikAta(double yakinlik)
{
    // Zoom is limited to 0.1–8, wider than the step list, so fitted zooms may fall outside the
    // steps.
    Tuval->YakinlikAta(std::clamp(yakinlik, 0.1, 8.0));
    yakinlikGoster();
}

void TFormOnizleme::yakinlikGoster()
{
    const double y = Tuval->Yakinlik();
    const QSignalBlocker b(YakinlikKutusu);
    int i = YakinlikKutusu->findData(y);
    if (i < 0) {
        // A fitted zoom is shown as its percentage in an item of its own, first in the list.
        if (YakinlikKutusu->itemData(0).toDouble() != kYakinliklar[0])
            YakinlikKutusu->removeItem(0);
        // Any earlier fitted item at index 0 was removed just above, so at most one extra item
        // exists; e.g. a fit of 0.83 shows as "%83".
        YakinlikKutusu->insertItem(0, yuzde(y), y);
        i = 0;
    }
    YakinlikKutusu->setCurrentIndex(i);
    // The 1e-9 tolerance keeps floating-point error from leaving zoom in enabled at the top step
    // of 4.
    ActionYakinlastir->setEnabled(y < std::end(kYakinliklar)[-1] - 1e-9);
    ActionUzaklastir->setEnabled(y > kYakinliklar[0] + 1e-9);
}

void TFormOnizleme::Yakinlastir()
{
    // Picks the first step strictly above the current zoom, e.g. 0.83 goes to 1; at 4 or above
    // nothing changes.
    for (double y : kYakinliklar)
        if (y > Yakinlik() + 1e-9) {
            YakinlikAta(y);
            return;
        }
}

void TFormOnizleme::Uzaklastir()
{
    // Picks the largest step strictly below the current zoom, e.g. 0.83 goes to 0.75.
    for (auto it = std::rbegin(kYakinliklar); it != std::rend(kYakinliklar); ++it)
        if (*it < Yakinlik() - 1e-9) {
            YakinlikAta(*it);
            return;
        }
}

void TFormOnizleme::SayfaGenisligi()
{
    // Paper size in pixels at zoom 1. It is empty when there is no page, and then the zoom is left
    // as it is.
    const QSize kagit = Tuval->KagitBoyutu(1);
    if (kagit.isEmpty())
        return;
    // The width left after the canvas margin on both sides and a vertical scrollbar's width, so
    // the fit still holds once a scrollbar appears; at least 50 px is used.
    const int genislik = Kaydirma->viewport()->width() - 2 * TSayfaTuvali::Kenar - Kaydirma->verticalScrollBar()->sizeHint().width();
    YakinlikAta(double(std::max(50, genislik)) / kagit.width());
}

void TFormOnizleme::TumSayfa()
{
    const QSize kagit = Tuval->KagitBoyutu(1);
    if (kagit.isEmpty())
        return;
    const QSize alan = Kaydirma->viewport()->size() - QSize(2 * TSayfaTuvali::Kenar, 2 * TSayfaTuvali::Kenar);
    // Takes the smaller of the width and height ratios so the whole page fits, e.g. 500/800 and
    // 600/1100 give 0.545.
    YakinlikAta(std::min(double(std::max(50, alan.width())) / kagit.width(), double(std::max(50, alan.height())) / kagit.height()));
}

bool TFormOnizleme::SonrakiniBul()
{
    // Both the search text and the item texts are upper-cased by AnsiUpperCaseTr, so the match
    // ignores case as that function folds it.
    const QString aranan = BulKutusu->text().trimmed();
    if (aranan.isEmpty() || m_sayfalar.isEmpty())
        return false;
    const QString buyuk = AnsiUpperCaseTr(aranan);
    // A changed text starts from the page shown, before its first item.
    if (buyuk != m_aranan) {
        m_aranan = buyuk;
        m_bulunanSayfa = m_sayfa;
        m_bulunanOge = -1;
    }
    const int n = int(m_sayfalar.size());
    // After a failed search m_bulunanSayfa is -1, so the next try starts at page 0, item 0.
    int s = std::max(0, m_bulunanSayfa);
    int i = m_bulunanOge + 1;
    // Every page once, and the start of the page it began on again (round to the start).
    for (int adim = 0; adim <= n; ++adim, s = (s + 1) % n, i = 0) {
        const QList<TSayfaOgesi> &ogeler = m_sayfalar[s].Ogeler;
        // Only text items are searched. E.g. with 3 pages, starting at page 1 after item 5, the
        // order is page 1 from item 6, then pages 2 and 0, then page 1 from item 0.
        for (; i < ogeler.size(); ++i)
            if (ogeler[i].Tur == TOgeTuru::Metin && AnsiUpperCaseTr(ogeler[i].Metin).contains(m_aranan)) {
                m_bulunanSayfa = s;
                m_bulunanOge = i;
                const QRectF alan = ogeler[i].Alan;
                m_sayfa = -1; // shown again with its mark
                SayfaGoster(s);
                Tuval->IsaretAta(alan);
                // Scrolls the centre of the match into view with 50 and 80 px margins. Millimetres
                // are turned into pixels and the canvas margin is added.
                Kaydirma->ensureVisible(int((alan.center().x()) * Tuval->MmBasinaNokta()) + TSayfaTuvali::Kenar,
                                        int(alan.center().y() * Tuval->MmBasinaNokta()) + TSayfaTuvali::Kenar, 50, 80);
                Durum->setText(QStringLiteral("\"%1\": sayfa %2").arg(aranan).arg(s + 1));
                return true;
            }
    }
    // No match anywhere: the mark and position are cleared, so the next try starts over from page
    // 0.
    m_bulunanSayfa = m_bulunanOge = -1;
    Tuval->IsaretAta({});
    Durum->setText(QStringLiteral("\"%1\" bulunamadı.").arg(aranan));
    return false;
}

TTasarimSayfasi TFormOnizleme::SayfaYapisi() const
{
    // Page setup is shown from the design's first page; applying it sets it on every page.
    return m_tasarim.Sayfalar.isEmpty() ? TTasarimSayfasi() : m_tasarim.Sayfalar.first();
}

bool TFormOnizleme::SayfaYapisiUygula(const TTasarimSayfasi &yapi)
{
    if (!m_tasarimVar)
        return false;
    const TRaporTasarimi eski = m_tasarim;
    // Every design page takes the new setup, and then the report is laid out again.
    for (TTasarimSayfasi &s : m_tasarim.Sayfalar)
        s.SayfaYapisiAl(yapi);
    try {
        yerlestir();
    } catch (...) {
        // On failure the design is restored; m_sayfalar was not replaced.
        m_tasarim = eski;
        throw;
    }
    sayfalarDegisti();
    return true;
}

void TFormOnizleme::sayfaYapisiDialog()
{
    TFormSayfaYapisi f(SayfaYapisi(), this);
    if (f.exec() != QDialog::Accepted)
        return;
    try {
        SayfaYapisiUygula(f.Sayfa());
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

void TFormOnizleme::Yazdir(QPrinter &printer) const
{
    if (m_sayfalar.isEmpty())
        return;
    int ilk = 0, son = int(m_sayfalar.size()) - 1;
    // Only a page range with a start counts. Printer pages are 1-based, so they are converted and
    // clamped, e.g. 2–99 on 5 pages gives indexes 1–4; a missing end means the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        ilk = std::clamp(printer.fromPage() - 1, 0, son);
        son = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : son, ilk, son);
    }
    printer.setFullPage(true); // the pages carry their own margins
    // Each page's own layout (paper, orientation) is set before it is started, since pages may
    // differ.
    printer.setPageLayout(TSayfaCizici::SayfaDuzeni(m_sayfalar[ilk]));
    QPainter p;
    if (!p.begin(&printer))
        throw VemoError(QStringLiteral("Yazıcı başlatılamadı."));
    // Device pixels per millimetre, e.g. 1200 dpi / 25.4 ≈ 47.2.
    const double k = printer.resolution() / 25.4;
    for (int i = ilk; i <= son; ++i) {
        if (i > ilk) {
            // The layout is set before newPage so the new page takes it.
            printer.setPageLayout(TSayfaCizici::SayfaDuzeni(m_sayfalar[i]));
            printer.newPage();
        }
        TSayfaCizici::Ciz(p, m_sayfalar[i], k);
    }
    p.end();
}

void TFormOnizleme::yazdirDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_baslik);
    // value(0) gives a default page when the list is empty, so the dialog still opens without an
    // out-of-range access.
    printer.setPageLayout(TSayfaCizici::SayfaDuzeni(m_sayfalar.value(0)));
    QPrintDialog dlg(&printer, this);
    dlg.setWindowTitle(QStringLiteral("Yazdır"));
    dlg.setMinMax(1, int(m_sayfalar.size()));
    dlg.setOption(QAbstractPrintDialog::PrintPageRange);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // "Current page" becomes a one-page range, because Yazdir only handles ranges.
    if (printer.printRange() == QPrinter::CurrentPage) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(m_sayfa + 1, m_sayfa + 1);
    }
    try {
        Yazdir(printer);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

QString TFormOnizleme::dosyaKoku() const
{
    QString ad = m_baslik;
    // Characters not allowed in file names become spaces, and runs are then collapsed, e.g. "A/B:
    // C" becomes "A B C"; an empty result becomes "Rapor".
    for (QChar c : QStringLiteral("/\\:*?\"<>|"))
        ad.replace(c, u' ');
    ad = ad.simplified();
    return ad.isEmpty() ? QStringLiteral("Rapor") : ad;
}

QStringList TFormOnizleme::DisaAktar(TDisaBicim bicim, const QString &dosya) const
{
    return ::DisaAktar(bicim, m_sayfalar, dosya, m_baslik);
}

void TFormOnizleme::disaAktarDialog(TDisaBicim bicim)
{
    const TDisaBicimBilgisi &b = DisaBicimBilgisi(bicim);
    const QString oneri = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath(dosyaKoku() + u'.' + b.Uzanti);
    QString dosya = DosyaAdiSorucu(this, QStringLiteral("Dışa Aktar: %1").arg(b.Adi), oneri,
                                   QStringLiteral("%1 (*.%2)").arg(b.Adi, b.Uzanti));
    if (dosya.isEmpty())
        return;
    // Adds the format's extension when the user typed none.
    if (QFileInfo(dosya).suffix().isEmpty())
        dosya += u'.' + b.Uzanti;
    try {
        const QStringList yazilan = DisaAktar(bicim, dosya);
        // An export may write several files; in that case the count and the first file are shown.
        Durum->setText(yazilan.size() == 1 ? QStringLiteral("\"%1\" dosyasına yazıldı.").arg(QDir::toNativeSeparators(dosya))
                                           : QStringLiteral("%1 dosya yazıldı: \"%2\" …").arg(yazilan.size()).arg(
                                                 QDir::toNativeSeparators(yazilan.first())));
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

QString TFormOnizleme::EpostaIleGonder()
{
    // The file must outlive the preview: the mail program reads it when the message is sent.
    const QString klasor = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("vemo-eposta"));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(klasor))
        throw VemoError(QStringLiteral("\"%1\" klasörü açılamadı.").arg(QDir::toNativeSeparators(klasor)));
    // The same name is reused for the same title, so a later send overwrites the earlier PDF.
    const QString dosya = QDir(klasor).filePath(dosyaKoku() + QStringLiteral(".pdf"));
    DisaAktar(TDisaBicim::Pdf, dosya);
    QUrlQuery sorgu;
    sorgu.addQueryItem(QStringLiteral("subject"), m_baslik);
    sorgu.addQueryItem(QStringLiteral("body"),
                       QStringLiteral("\"%1\" raporu ektedir. Ek görünmüyorsa dosyayı ekleyiniz: %2")
                           .arg(m_baslik, QDir::toNativeSeparators(dosya)));
    // Not every mail program accepts the attachment parameter, which is why the body also names
    // the file.
    sorgu.addQueryItem(QStringLiteral("attachment"), QUrl::fromLocalFile(dosya).toString(QUrl::FullyEncoded));
    QUrl adres(QStringLiteral("mailto:"));
    adres.setQuery(sorgu);
    // The PDF is already written when the mail program fails to open, so the error message gives
    // its path.
    if (!QDesktopServices::openUrl(adres))
        throw VemoError(QStringLiteral("E-posta programı açılamadı. Rapor şu dosyaya yazıldı: %1").arg(QDir::toNativeSeparators(dosya)));
    Durum->setText(QStringLiteral("\"%1\" e-posta programına verildi.").arg(QDir::toNativeSeparators(dosya)));
    return dosya;
}

void TFormOnizleme::showEvent(QShowEvent *e)
{
    TFormOrj::showEvent(e);
    // Runs only on the first show, when the viewport has its real size.
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        // A page wider than the window is shown whole across; a smaller one at its real size.
        const QSize kagit = Tuval->KagitBoyutu(1);
        if (!kagit.isEmpty() && kagit.width() + 2 * TSayfaTuvali::Kenar > Kaydirma->viewport()->width())
            SayfaGenisligi();
    }
}

bool TFormOnizleme::eventFilter(QObject *o, QEvent *e)
{
    if (o == Kaydirma->viewport() && e->type() == QEvent::Wheel) {
        auto *w = static_cast<QWheelEvent *>(e);
        // Ctrl+wheel zooms one step per event, and the event is consumed so the area does not
        // scroll. A plain wheel event passes on.
        if (w->modifiers() & Qt::ControlModifier) {
            if (w->angleDelta().y() > 0)
                Yakinlastir();
            else if (w->angleDelta().y() < 0)
                Uzaklastir();
            return true;
        }
    }
    return TFormOrj::eventFilter(o, e);
}
