/*
 * Property panel of the designer: a stacked widget of a report page, an object page and a band
 * page, chosen by Yenile from the editor's state, with selected objects first, then a selected
 * band, then the report. Each control's signal hands a change to TTasarimDuzenleyici through
 * calistir, which shows any VemoError, emits Degisti and fills the panel again from the editor.
 * While the panel fills itself m_dolduruluyor is set, so the signals raised by that filling are
 * not taken as user changes. Number fields are line edits read with SayiOku and written with
 * SayiYaz, with a decimal comma. Some changes pass a key string such as "metin" on to the editor
 * with the change.
 */
#include "ozellikpaneli.h"

#include "forms/mesaj.h"
#include "reports/raporfonksiyonlari.h"
#include "reports/tasarimduzenleyici.h"

#include "core/verror.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// Used as indexes into Sayfalar, so the order must match the order the constructor adds the pages:
// report, object, band.
enum Sayfa {
    BosSayfa,
    NesneSayfasi,
    BantSayfasi
};

// Formats offered in the format combo; the combo is editable, so others can be typed too.
const char *const kBicimler[] = {"", ",0.00", ",0", "0", "dd.mm.yyyy", "d mmmm yyyy", "hh:nn", "dd.mm.yyyy hh:nn"};

// An invalid colour stands for no colour and is drawn as a white square crossed by a red line.
QIcon renkSimgesi(const QColor &renk)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(Qt::gray);
    if (renk.isValid()) {
        g.setBrush(renk);
        g.drawRect(0, 0, 15, 15);
    } else {
        g.setBrush(Qt::white);
        g.drawRect(0, 0, 15, 15);
        g.setPen(QPen(Qt::red, 1.5));
        g.drawLine(1, 14, 14, 1);
    }
    return QIcon(p);
}

void renkGoster(QToolButton *b, const QColor &renk)
{
    // The colour is kept on the button so the colour dialog in renkDugmesi opens on it.
    b->setProperty("renk", renk);
    b->setIcon(renkSimgesi(renk));
    b->setText(renk.isValid() ? renk.name() : QStringLiteral("Yok"));
}

// Sets the text only when it differs: a box being typed in keeps its cursor.
void yaziAta(QLineEdit *e, const QString &s)
{
    if (e->text() != s)
        e->setText(s);
}

void yaziAta(QPlainTextEdit *e, const QString &s)
{
    if (e->toPlainText() != s)
        e->setPlainText(s);
}

void yaziAta(QComboBox *c, const QString &s)
{
    if (c->currentText() != s)
        c->setCurrentText(s);
}

// Returns the group box and hands its form layout back through the reference argument.
QGroupBox *kutu(const QString &baslik, QFormLayout *&duzen)
{
    auto *k = new QGroupBox(baslik);
    duzen = new QFormLayout(k);
    duzen->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    duzen->setContentsMargins(6, 4, 6, 4);
    return k;
}

// The trailing stretch keeps the widgets packed to the left.
QWidget *yanYana(std::initializer_list<QWidget *> ogeler)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget *o : ogeler)
        l->addWidget(o);
    l->addStretch(1);
    return w;
}

} // namespace

bool TOzellikPaneli::SayiOku(const QString &metin, double &deger)
{
    // NaN as the default makes any unreadable text return false and leave deger untouched.
    const double v = StrToFloatDef(metin.trimmed(), std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(v))
        return false;
    deger = v;
    return true;
}

QString TOzellikPaneli::SayiYaz(double deger)
{
    // Two decimals with trailing zeros and a bare point removed, then a comma: 12.5 gives "12.50",
    // "12.5", "12,5"; 3 gives "3.00", "3.", "3"; -0.001 gives "-0.00", "-0." and "-0", which
    // becomes "0".
    QString s = QString::number(deger, 'f', 2);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    if (s == u"-0")
        s = QStringLiteral("0");
    return s.replace(u'.', u',');
}

TOzellikPaneli::TOzellikPaneli(TTasarimDuzenleyici &duzenleyici, QWidget *parent) : QWidget(parent), m_duzenleyici(duzenleyici)
{
    Baslik = new QLabel(this);
    Baslik->setObjectName(QStringLiteral("OzellikBasligi"));
    QFont f = Baslik->font();
    f.setBold(true);
    Baslik->setFont(f);
    Baslik->setWordWrap(true);
    Sayfalar = new QStackedWidget(this);
    Sayfalar->addWidget(raporSayfasi());
    Sayfalar->addWidget(nesneSayfasi());
    Sayfalar->addWidget(bantSayfasi());
    auto *kaydirma = new QScrollArea(this);
    kaydirma->setWidget(Sayfalar);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(Baslik);
    l->addWidget(kaydirma, 1);
    // Fills the panel from the editor's current state once the pages exist.
    Yenile();
}

// --- building ---

QLineEdit *TOzellikPaneli::sayiKutusu(const char *ad, const std::function<void(double)> &uygula)
{
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(ad));
    e->setToolTip(QStringLiteral("Milimetre; ondalık için virgül ya da nokta"));
    // Applied only when editing ends, not per keystroke.
    connect(e, &QLineEdit::editingFinished, this, [this, e, uygula] {
        if (m_dolduruluyor)
            return;
        double v = 0;
        if (SayiOku(e->text(), v))
            uygula(v);
        // Runs even when the text could not be read or uygula rejected the value, so the box
        // always shows the value in force afterwards.
        Yenile(); // what could not be read goes back to the value in force
    });
    return e;
}

QCheckBox *TOzellikPaneli::onayKutusu(const char *ad, const QString &yazi, const std::function<void(bool)> &uygula)
{
    auto *c = new QCheckBox(yazi);
    c->setObjectName(QLatin1String(ad));
    // toggled also fires on setChecked while the panel fills, which the guard skips.
    connect(c, &QCheckBox::toggled, this, [this, uygula](bool v) {
        if (!m_dolduruluyor)
            uygula(v);
    });
    return c;
}

QToolButton *TOzellikPaneli::renkDugmesi(const char *ad, const QString &baslik, bool bosOlabilir,
                                         const std::function<void(QColor)> &uygula)
{
    auto *b = new QToolButton;
    b->setObjectName(QLatin1String(ad));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setToolTip(baslik);
    // A cancelled dialog returns an invalid colour and nothing is applied, so no colour can be
    // chosen only through the menu's "Yok".
    auto sec = [this, b, baslik, uygula] {
        const QColor renk = QColorDialog::getColor(b->property("renk").value<QColor>(), this, baslik);
        if (renk.isValid())
            uygula(renk);
    };
    // Colours that may be empty get a menu of pick or none; the others open the dialog on a plain
    // click.
    if (bosOlabilir) {
        auto *menu = new QMenu(b);
        menu->addAction(QStringLiteral("Renk Seç…"), this, sec);
        menu->addAction(QStringLiteral("Yok"), this, [uygula] { uygula(QColor()); });
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
    } else {
        connect(b, &QToolButton::clicked, this, sec);
    }
    return b;
}

QWidget *TOzellikPaneli::nesneSayfasi()
{
    auto *sayfa = new QWidget;
    auto *l = new QVBoxLayout(sayfa);
    l->setContentsMargins(0, 0, 0, 0);

    QFormLayout *genel = nullptr;
    l->addWidget(kutu(QStringLiteral("Nesne"), genel));
    Ad = new QLineEdit;
    Ad->setObjectName(QStringLiteral("Ad"));
    // Renaming needs exactly one selected object; its old name is taken before the editor changes
    // the selection.
    connect(Ad, &QLineEdit::editingFinished, this, [this] {
        if (m_dolduruluyor || m_duzenleyici.SeciliNesneler().size() != 1)
            return;
        const QString eski = m_duzenleyici.SeciliNesneler().first();
        calistir([&] { m_duzenleyici.NesneyiYenidenAdlandir(eski, Ad->text()); });
    });
    genel->addRow(QStringLiteral("Ad:"), Ad);
    Metin = new QPlainTextEdit;
    Metin->setObjectName(QStringLiteral("Metin"));
    Metin->setTabChangesFocus(true);
    Metin->setFixedHeight(70);
    Metin->setToolTip(QStringLiteral("Köşeli ayraç içindekiler ifadedir: [ALAN], [Kaynak.\"ALAN\"], [SUM([TUTAR])]"));
    // Applied on every keystroke with the key "metin".
    connect(Metin, &QPlainTextEdit::textChanged, this, [this] {
        if (m_dolduruluyor)
            return;
        const QString s = Metin->toPlainText();
        nesneDegistir([s](TRaporNesnesi &n) { n.Metin = s; }, QStringLiteral("metin"));
    });
    genel->addRow(QStringLiteral("Metin:"), Metin);
    m_metinDuzeni = genel;
    Dosya = new QLineEdit;
    Dosya->setObjectName(QStringLiteral("Dosya"));
    // No guard here; calistir itself does nothing while the panel fills.
    connect(Dosya, &QLineEdit::editingFinished, this, [this] {
        const QString s = Dosya->text();
        nesneDegistir([s](TRaporNesnesi &n) { n.Dosya = s; });
    });
    genel->addRow(QStringLiteral("Dosya:"), Dosya);
    OraniKoru = onayKutusu("OraniKoru", QStringLiteral("Oranı koru"),
                           [this](bool v) { nesneDegistir([v](TRaporNesnesi &n) { n.OraniKoru = v; }); });
    genel->addRow(QString(), OraniKoru);
    Bicim = new QComboBox;
    Bicim->setObjectName(QStringLiteral("Bicim"));
    Bicim->setEditable(true);
    for (const char *b : kBicimler)
        Bicim->addItem(QLatin1String(b));
    Bicim->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Bicim->setMinimumContentsLength(10);
    Bicim->setToolTip(QStringLiteral("Görüntü biçimi: ,0.00 sayıyı 1.234,50 gösterir; dd.mm.yyyy tarihi"));
    // currentTextChanged fires while typing as well as on a pick, with the key "bicim".
    connect(Bicim, &QComboBox::currentTextChanged, this, [this](const QString &s) {
        if (!m_dolduruluyor)
            nesneDegistir([s](TRaporNesnesi &n) { n.Bicim = s; }, QStringLiteral("bicim"));
    });
    genel->addRow(QStringLiteral("Biçim:"), Bicim);
    SifirsaBos = onayKutusu("SifirsaBos", QStringLiteral("Sıfırsa boş"),
                            [this](bool v) { nesneDegistir([v](TRaporNesnesi &n) { n.SifirsaBos = v; }); });
    Ifadeler = onayKutusu("Ifadeler", QStringLiteral("İfadeleri hesapla"),
                          [this](bool v) { nesneDegistir([v](TRaporNesnesi &n) { n.Ifadeler = v; }); });
    genel->addRow(QString(), yanYana({SifirsaBos, Ifadeler}));

    QFormLayout *yazi = nullptr;
    m_yaziKutusu = kutu(QStringLiteral("Yazı"), yazi);
    l->addWidget(m_yaziKutusu);
    YaziTipi = new QComboBox;
    YaziTipi->setObjectName(QStringLiteral("YaziTipi"));
    YaziTipi->setEditable(true);
    YaziTipi->addItems(QFontDatabase::families());
    YaziTipi->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    YaziTipi->setMinimumContentsLength(10);
    connect(YaziTipi, &QComboBox::currentTextChanged, this, [this](const QString &s) {
        // An empty or blank font name is ignored; others are stored trimmed.
        if (!m_dolduruluyor && !s.trimmed().isEmpty())
            nesneDegistir([s](TRaporNesnesi &n) { n.YaziTipi.Adi = s.trimmed(); }, QStringLiteral("yaziTipi"));
    });
    yazi->addRow(QStringLiteral("Yazı tipi:"), YaziTipi);
    Boyut = sayiKutusu("Boyut", [this](double v) {
        // A size outside 1 to 200 is not applied, and sayiKutusu then shows the old size again.
        if (v >= 1 && v <= 200)
            nesneDegistir([v](TRaporNesnesi &n) { n.YaziTipi.Boyut = v; });
    });
    Boyut->setToolTip(QStringLiteral("Punto (1 ile 200 arası)"));
    yazi->addRow(QStringLiteral("Boyut:"), Boyut);
    Kalin = onayKutusu("Kalin", QStringLiteral("Kalın"),
                       [this](bool v) { nesneDegistir([v](TRaporNesnesi &n) { n.YaziTipi.Kalin = v; }); });
    Italik = onayKutusu("Italik", QStringLiteral("İtalik"),
                        [this](bool v) { nesneDegistir([v](TRaporNesnesi &n) { n.YaziTipi.Italik = v; }); });
    AltiCizili = onayKutusu("AltiCizili", QStringLiteral("Altı çizili"),
                            [this](bool v) { nesneDegistir([v](TRaporNesnesi &n) { n.YaziTipi.AltiCizili = v; }); });
    yazi->addRow(QString(), yanYana({Kalin, Italik, AltiCizili}));
    Renk = renkDugmesi("Renk", QStringLiteral("Yazı rengi"), false,
                       [this](QColor c) { nesneDegistir([c](TRaporNesnesi &n) { n.Renk = c; }); });
    yazi->addRow(QStringLiteral("Renk:"), Renk);
    Yatay = new QComboBox;
    Yatay->setObjectName(QStringLiteral("Yatay"));
    Yatay->addItems({QStringLiteral("Sola"), QStringLiteral("Ortaya"), QStringLiteral("Sağa"), QStringLiteral("İki yana")});
    // activated fires only on a user's choice, not on setCurrentIndex; the index is cast straight
    // to TYatayHiza, so the items must follow that enum's order.
    connect(Yatay, &QComboBox::activated, this,
            [this](int i) { nesneDegistir([i](TRaporNesnesi &n) { n.Yatay = TYatayHiza(i); }); });
    yazi->addRow(QStringLiteral("Yatay hiza:"), Yatay);
    Dikey = new QComboBox;
    Dikey->setObjectName(QStringLiteral("Dikey"));
    Dikey->addItems({QStringLiteral("Üste"), QStringLiteral("Ortaya"), QStringLiteral("Alta")});
    // Like the horizontal combo, the index is cast to TDikeyHiza, so the item order must follow
    // that enum.
    connect(Dikey, &QComboBox::activated, this,
            [this](int i) { nesneDegistir([i](TRaporNesnesi &n) { n.Dikey = TDikeyHiza(i); }); });
    yazi->addRow(QStringLiteral("Dikey hiza:"), Dikey);
    Kaydir = onayKutusu("Kaydir", QStringLiteral("Sözcük kaydır"),
                        [this](bool v) { nesneDegistir([v](TRaporNesnesi &n) { n.KelimeKaydir = v; }); });
    Buyur = onayKutusu("Buyur", QStringLiteral("Büyüsün"),
                       [this](bool v) { nesneDegistir([v](TRaporNesnesi &n) { n.Buyur = v; }); });
    yazi->addRow(QString(), yanYana({Kaydir, Buyur}));

    m_cerceveKutusu = kutu(QStringLiteral("Çerçeve ve Dolgu"), m_cerceveDuzeni);
    l->addWidget(m_cerceveKutusu);
    // Each box sets or clears its own bit and leaves the other edges as they are: ticking a bit
    // sets it in Kenarlar, unticking removes it.
    auto kenar = [this](const char *ad, const QString &yazi, int bit) {
        return onayKutusu(ad, yazi, [this, bit](bool v) {
            nesneDegistir([v, bit](TRaporNesnesi &n) { n.Kenarlar = v ? (n.Kenarlar | bit) : (n.Kenarlar & ~bit); });
        });
    };
    KenarSol = kenar("KenarSol", QStringLiteral("Sol"), ::KenarSol);
    KenarUst = kenar("KenarUst", QStringLiteral("Üst"), ::KenarUst);
    KenarSag = kenar("KenarSag", QStringLiteral("Sağ"), ::KenarSag);
    KenarAlt = kenar("KenarAlt", QStringLiteral("Alt"), ::KenarAlt);
    m_kenarlar = yanYana({KenarSol, KenarUst, KenarSag, KenarAlt});
    m_cerceveDuzeni->addRow(QStringLiteral("Kenarlar:"), m_kenarlar);
    KenarKalinligi = sayiKutusu("KenarKalinligi", [this](double v) {
        // Negative thickness is ignored; zero is accepted.
        if (v >= 0)
            nesneDegistir([v](TRaporNesnesi &n) { n.KenarKalinligi = v; });
    });
    m_cerceveDuzeni->addRow(QStringLiteral("Kalınlık:"), KenarKalinligi);
    KenarRengi = renkDugmesi("KenarRengi", QStringLiteral("Çerçeve rengi"), false,
                             [this](QColor c) { nesneDegistir([c](TRaporNesnesi &n) { n.KenarRengi = c; }); });
    m_cerceveDuzeni->addRow(QStringLiteral("Çizgi rengi:"), KenarRengi);
    Dolgu = renkDugmesi("Dolgu", QStringLiteral("Dolgu rengi"), true,
                        [this](QColor c) { nesneDegistir([c](TRaporNesnesi &n) { n.Dolgu = c; }); });
    m_cerceveDuzeni->addRow(QStringLiteral("Dolgu:"), Dolgu);
    BandaUzat = onayKutusu("BandaUzat", QStringLiteral("Bandın altına uzat"),
                           [this](bool v) { nesneDegistir([v](TRaporNesnesi &n) { n.BandaUzat = v; }); });
    m_cerceveDuzeni->addRow(QString(), BandaUzat);

    QFormLayout *konum = nullptr;
    l->addWidget(kutu(QStringLiteral("Konum ve Boyut (mm)"), konum));
    X = sayiKutusu("X", [this](double v) { nesneDegistir([v](TRaporNesnesi &n) { n.X = v; }); });
    Y = sayiKutusu("Y", [this](double v) { nesneDegistir([v](TRaporNesnesi &n) { n.Y = v; }); });
    // Lines run either way; the others are at least a grid step.
    auto olcu = [](const TRaporNesnesi &n, double v) {
        return n.Tur == TNesneTuru::Cizgi ? v : std::max(v, TTasarimDuzenleyici::Adim);
    };
    Genislik = sayiKutusu("Genislik",
                          [this, olcu](double v) { nesneDegistir([&](TRaporNesnesi &n) { n.Genislik = olcu(n, v); }); });
    Yukseklik = sayiKutusu("Yukseklik",
                           [this, olcu](double v) { nesneDegistir([&](TRaporNesnesi &n) { n.Yukseklik = olcu(n, v); }); });
    konum->addRow(QStringLiteral("Sol (X):"), X);
    konum->addRow(QStringLiteral("Üst (Y):"), Y);
    konum->addRow(QStringLiteral("Genişlik:"), Genislik);
    konum->addRow(QStringLiteral("Yükseklik:"), Yukseklik);
    l->addStretch(1);
    return sayfa;
}

QWidget *TOzellikPaneli::bantSayfasi()
{
    auto *sayfa = new QWidget;
    auto *l = new QVBoxLayout(sayfa);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(kutu(QStringLiteral("Bant"), m_bantDuzeni));
    BantTuru = new QLabel;
    BantTuru->setObjectName(QStringLiteral("BantTuru"));
    m_bantDuzeni->addRow(QStringLiteral("Tür:"), BantTuru);
    BantAdi = new QLineEdit;
    BantAdi->setObjectName(QStringLiteral("BantAdi"));
    connect(BantAdi, &QLineEdit::editingFinished, this, [this] {
        // Blank names are ignored; others are stored trimmed.
        const QString s = BantAdi->text().trimmed();
        if (!s.isEmpty())
            bantDegistir([s](TRaporBandi &b) { b.Adi = s; });
    });
    m_bantDuzeni->addRow(QStringLiteral("Ad:"), BantAdi);
    BantYuksekligi = sayiKutusu("BantYuksekligi", [this](double v) {
        // Negative heights are ignored; zero is accepted.
        if (v >= 0)
            bantDegistir([v](TRaporBandi &b) { b.Yukseklik = v; });
    });
    m_bantDuzeni->addRow(QStringLiteral("Yükseklik (mm):"), BantYuksekligi);
    VeriKaynagi = new QComboBox;
    VeriKaynagi->setObjectName(QStringLiteral("VeriKaynagi"));
    VeriKaynagi->setEditable(true);
    // Blank source names are ignored; others are stored trimmed with the key "kaynak".
    connect(VeriKaynagi, &QComboBox::currentTextChanged, this, [this](const QString &s) {
        if (!m_dolduruluyor && !s.trimmed().isEmpty())
            bantDegistir([s](TRaporBandi &b) { b.VeriKaynagi = s.trimmed(); }, QStringLiteral("kaynak"));
    });
    m_bantDuzeni->addRow(QStringLiteral("Veri kaynağı:"), VeriKaynagi);
    Kosul = new QLineEdit;
    Kosul->setObjectName(QStringLiteral("Kosul"));
    Kosul->setToolTip(QStringLiteral("Değeri değişince yeni grup başlar, örneğin [ISYERI]"));
    // Unlike the name, an empty condition is stored as is.
    connect(Kosul, &QLineEdit::editingFinished, this, [this] {
        const QString s = Kosul->text();
        bantDegistir([s](TRaporBandi &b) { b.Kosul = s; });
    });
    m_bantDuzeni->addRow(QStringLiteral("Grup koşulu:"), Kosul);
    Grup = new QComboBox;
    Grup->setObjectName(QStringLiteral("Grup"));
    Grup->setEditable(true);
    // An empty group name is stored, trimmed, with the key "grup".
    connect(Grup, &QComboBox::currentTextChanged, this, [this](const QString &s) {
        if (!m_dolduruluyor)
            bantDegistir([s](TRaporBandi &b) { b.Grup = s.trimmed(); }, QStringLiteral("grup"));
    });
    m_bantDuzeni->addRow(QStringLiteral("Grup başlığı:"), Grup);
    YeniSayfa = onayKutusu("YeniSayfa", QStringLiteral("Her grup yeni sayfada"),
                           [this](bool v) { bantDegistir([v](TRaporBandi &b) { b.YeniSayfa = v; }); });
    Tekrarla = onayKutusu("Tekrarla", QStringLiteral("Her sayfada tekrarla"),
                          [this](bool v) { bantDegistir([v](TRaporBandi &b) { b.Tekrarla = v; }); });
    BirArada = onayKutusu("BirArada", QStringLiteral("Grubu bölme"),
                          [this](bool v) { bantDegistir([v](TRaporBandi &b) { b.BirArada = v; }); });
    m_bantDuzeni->addRow(QString(), YeniSayfa);
    m_bantDuzeni->addRow(QString(), Tekrarla);
    m_bantDuzeni->addRow(QString(), BirArada);
    l->addStretch(1);
    return sayfa;
}

QWidget *TOzellikPaneli::raporSayfasi()
{
    auto *sayfa = new QWidget;
    auto *l = new QVBoxLayout(sayfa);
    l->setContentsMargins(0, 0, 0, 0);
    QFormLayout *duzen = nullptr;
    l->addWidget(kutu(QStringLiteral("Rapor"), duzen));
    RaporAdi = new QLineEdit;
    RaporAdi->setObjectName(QStringLiteral("RaporAdi"));
    // Only the name changes; the stored description is passed back unchanged.
    connect(RaporAdi, &QLineEdit::editingFinished, this,
            [this] { calistir([&] { m_duzenleyici.RaporBilgisiAta(RaporAdi->text(), m_duzenleyici.Tasarim().Aciklama); }); });
    duzen->addRow(QStringLiteral("Ad:"), RaporAdi);
    Aciklama = new QPlainTextEdit;
    Aciklama->setObjectName(QStringLiteral("Aciklama"));
    Aciklama->setTabChangesFocus(true);
    Aciklama->setFixedHeight(60);
    connect(Aciklama, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_dolduruluyor)
            calistir([&] {
                m_duzenleyici.RaporBilgisiAta(m_duzenleyici.Tasarim().Adi, Aciklama->toPlainText(), QStringLiteral("aciklama"));
            });
    });
    duzen->addRow(QStringLiteral("Açıklama:"), Aciklama);
    m_sayfaBilgisi = new QLabel;
    m_sayfaBilgisi->setObjectName(QStringLiteral("SayfaBilgisi"));
    m_sayfaBilgisi->setWordWrap(true);
    duzen->addRow(QStringLiteral("Sayfa:"), m_sayfaBilgisi);
    auto *ipucu = new QLabel(QStringLiteral("Bir nesneyi ya da bandın başlığını tıklayın; özellikleri burada görünür."));
    ipucu->setWordWrap(true);
    ipucu->setEnabled(false);
    l->addWidget(ipucu);
    l->addStretch(1);
    return sayfa;
}

// --- applying ---

void TOzellikPaneli::calistir(const std::function<void()> &degisiklik)
{
    // Changes raised while the panel fills are dropped here, which covers the handlers without a
    // guard of their own.
    if (m_dolduruluyor)
        return;
    try {
        degisiklik();
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
    // Emitted and refilled even after an error, so the panel shows what the editor really holds.
    Q_EMIT Degisti();
    Yenile();
}

void TOzellikPaneli::nesneDegistir(const NesneDegisikligi &degisiklik, const QString &birlesim)
{
    // The lambda captures the change by reference, which is enough because calistir runs it at
    // once.
    calistir([&] { m_duzenleyici.NesneleriDegistir(degisiklik, birlesim); });
}

void TOzellikPaneli::bantDegistir(const BantDegisikligi &degisiklik, const QString &birlesim)
{
    calistir([&] { m_duzenleyici.BantDegistir(degisiklik, birlesim); });
}

// --- showing ---

void TOzellikPaneli::KaynakAdlariAta(const QStringList &adlar)
{
    // The guard keeps the refill of the list from reaching the band as a data source change, and
    // the typed text is put back after the items are replaced.
    m_dolduruluyor = true;
    const QString simdiki = VeriKaynagi->currentText();
    VeriKaynagi->clear();
    VeriKaynagi->addItems(adlar);
    VeriKaynagi->setCurrentText(simdiki);
    m_dolduruluyor = false;
}

void TOzellikPaneli::Yenile()
{
    m_dolduruluyor = true;
    // The first match decides the page: any selected object, otherwise a band found for the
    // selected band, otherwise the report page.
    if (!m_duzenleyici.SeciliNesneler().isEmpty())
        nesneGoster();
    else if (m_duzenleyici.Bant(m_duzenleyici.SeciliBant()))
        bantGoster();
    else
        raporGoster();
    m_dolduruluyor = false;
}

void TOzellikPaneli::nesneGoster()
{
    const QStringList &secili = m_duzenleyici.SeciliNesneler();
    // For several objects the first one's values are shown; when it cannot be found the previous
    // page stays as it was.
    const TRaporNesnesi *n = m_duzenleyici.Nesne(secili.first());
    if (!n)
        return;
    Sayfalar->setCurrentIndex(NesneSayfasi);
    Baslik->setText(secili.size() == 1 ? QStringLiteral("%1: %2").arg(TTasarimDuzenleyici::NesneTuruAdi(n->Tur), n->Adi)
                                       : QStringLiteral("%1 nesne seçili").arg(secili.size()));
    const bool metin = n->Tur == TNesneTuru::Metin;
    // Text, check box and picture objects show the Metin row, labelled "İfade:" for the non-text
    // kinds.
    const bool ifadeli = metin || n->Tur == TNesneTuru::OnayKutusu || n->Tur == TNesneTuru::Resim;
    const bool resim = n->Tur == TNesneTuru::Resim;
    // The name can be edited only with one object selected.
    Ad->setEnabled(secili.size() == 1);
    yaziAta(Ad, n->Adi);
    m_metinDuzeni->setRowVisible(Metin, ifadeli);
    if (auto *etiket = qobject_cast<QLabel *>(m_metinDuzeni->labelForField(Metin)))
        etiket->setText(metin ? QStringLiteral("Metin:") : QStringLiteral("İfade:"));
    yaziAta(Metin, n->Metin);
    m_metinDuzeni->setRowVisible(Dosya, resim);
    m_metinDuzeni->setRowVisible(OraniKoru, resim);
    yaziAta(Dosya, n->Dosya);
    OraniKoru->setChecked(n->OraniKoru);
    m_metinDuzeni->setRowVisible(Bicim, metin);
    // The parent is the row widget made by yanYana, so both check boxes are hidden together.
    m_metinDuzeni->setRowVisible(SifirsaBos->parentWidget(), metin);
    yaziAta(Bicim, n->Bicim);
    SifirsaBos->setChecked(n->SifirsaBos);
    Ifadeler->setChecked(n->Ifadeler);

    // The font group shows only for text objects, though its controls are still filled for every
    // kind.
    m_yaziKutusu->setVisible(metin);
    yaziAta(YaziTipi, n->YaziTipi.Adi);
    yaziAta(Boyut, SayiYaz(n->YaziTipi.Boyut));
    Kalin->setChecked(n->YaziTipi.Kalin);
    Italik->setChecked(n->YaziTipi.Italik);
    AltiCizili->setChecked(n->YaziTipi.AltiCizili);
    renkGoster(Renk, n->Renk);
    // Enum values are used as indexes, matching the item order of the alignment combos.
    Yatay->setCurrentIndex(int(n->Yatay));
    Dikey->setCurrentIndex(int(n->Dikey));
    Kaydir->setChecked(n->KelimeKaydir);
    Buyur->setChecked(n->Buyur);

    // Edge boxes show only for text; fill shows for text and rectangles.
    m_cerceveDuzeni->setRowVisible(m_kenarlar, metin);
    m_cerceveDuzeni->setRowVisible(Dolgu, metin || n->Tur == TNesneTuru::Dikdortgen);
    KenarSol->setChecked(n->Kenarlar & ::KenarSol);
    KenarUst->setChecked(n->Kenarlar & ::KenarUst);
    KenarSag->setChecked(n->Kenarlar & ::KenarSag);
    KenarAlt->setChecked(n->Kenarlar & ::KenarAlt);
    yaziAta(KenarKalinligi, SayiYaz(n->KenarKalinligi));
    renkGoster(KenarRengi, n->KenarRengi);
    renkGoster(Dolgu, n->Dolgu);
    BandaUzat->setChecked(n->BandaUzat);

    yaziAta(X, SayiYaz(n->X));
    yaziAta(Y, SayiYaz(n->Y));
    yaziAta(Genislik, SayiYaz(n->Genislik));
    yaziAta(Yukseklik, SayiYaz(n->Yukseklik));
}

void TOzellikPaneli::bantGoster()
{
    // Yenile calls this only after the band was found, so the pointer is not null here.
    const TRaporBandi &b = *m_duzenleyici.Bant(m_duzenleyici.SeciliBant());
    Sayfalar->setCurrentIndex(BantSayfasi);
    Baslik->setText(QStringLiteral("Bant: %1").arg(b.Adi));
    BantTuru->setText(TTasarimDuzenleyici::BantTuruAdi(b.Tur));
    yaziAta(BantAdi, b.Adi);
    yaziAta(BantYuksekligi, SayiYaz(b.Yukseklik));
    // Data source shows only for the main data band, the group options only for a group header,
    // and the group name only for a group footer.
    m_bantDuzeni->setRowVisible(VeriKaynagi, b.Tur == TBantTuru::AnaVeri);
    yaziAta(VeriKaynagi, b.VeriKaynagi);
    const bool grup = b.Tur == TBantTuru::GrupBasligi;
    m_bantDuzeni->setRowVisible(Kosul, grup);
    m_bantDuzeni->setRowVisible(YeniSayfa, grup);
    m_bantDuzeni->setRowVisible(Tekrarla, grup);
    m_bantDuzeni->setRowVisible(BirArada, grup);
    yaziAta(Kosul, b.Kosul);
    YeniSayfa->setChecked(b.YeniSayfa);
    Tekrarla->setChecked(b.Tekrarla);
    BirArada->setChecked(b.BirArada);
    m_bantDuzeni->setRowVisible(Grup, b.Tur == TBantTuru::GrupAltligi);
    // The group list is rebuilt from the current page's group headers on each fill; the stored
    // name is shown even when no header has it, as the combo is editable.
    Grup->clear();
    for (const TRaporBandi &v : m_duzenleyici.Sayfa().Bantlar)
        if (v.Tur == TBantTuru::GrupBasligi)
            Grup->addItem(v.Adi);
    Grup->setCurrentText(b.Grup);
}

void TOzellikPaneli::raporGoster()
{
    Sayfalar->setCurrentIndex(BosSayfa);
    Baslik->setText(QStringLiteral("Rapor"));
    yaziAta(RaporAdi, m_duzenleyici.Tasarim().Adi);
    yaziAta(Aciklama, m_duzenleyici.Tasarim().Aciklama);
    const TTasarimSayfasi &s = m_duzenleyici.Sayfa();
    // The stored name "Ozel" is shown as "Özel kağıt"; the size comes from Genislik() and
    // Yukseklik() and the margins are given left, top, right, bottom.
    m_sayfaBilgisi->setText(QStringLiteral("%1, %2 %3, kenarlar %4 / %5 / %6 / %7 mm")
                                .arg(s.Kagit == u"Ozel" ? QStringLiteral("Özel kağıt") : s.Kagit,
                                     s.Yatay ? QStringLiteral("yatay") : QStringLiteral("dikey"),
                                     QStringLiteral("(%1 × %2 mm)").arg(SayiYaz(s.Genislik()), SayiYaz(s.Yukseklik())),
                                     SayiYaz(s.SolKenar), SayiYaz(s.UstKenar), SayiYaz(s.SagKenar), SayiYaz(s.AltKenar)));
}
