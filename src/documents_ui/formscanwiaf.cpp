/*
 * Builds the scan dialog and drives it. CihazlariYukle asks the scanner object for its devices,
 * logs each one and fills the device box; cihazDegisti then fills the source, resolution and
 * colour boxes from that device's options. Tara clears the picture, reloads the devices when the
 * box is empty, passes the boxes' current choices to the scanner, and shows the returned image on
 * the picture page, logging every step. ResimAl ties these together: it loads the devices before
 * showing the dialog through the replaceable Gosterici, and returns the picture only for an
 * accepted dialog. The scanner object is created on the first device load and reused afterwards.
 */
#include "formscanwiaf.h"
#include "documents/tarayici.h"
#include "resimalani.h"

#include "core/verror.h"
#include "forms/mesaj.h"
#include "forms/vemosettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Settings key, read and written through the program's settings store, under which the default
// device name is kept.
const char *const CihazAnahtari = "Software/Qonvera/tav/Tarayici/Cihaz";
}

TFormScanWiaF::TFormScanWiaF(QWidget *parent) : TFormOrj(parent)
{
    setWindowTitle(QStringLiteral("Tara"));
    buildUi();
    resize(720, 620);
}

TFormScanWiaF::~TFormScanWiaF() = default;

void TFormScanWiaF::buildUi()
{
    // Each combo box goes into one form layout as a captioned row, and gets an object name so it
    // can be found by that name.
    auto *ayarlar = new QFormLayout;
    auto combo = [this, ayarlar](const char *name, const QString &caption) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        ayarlar->addRow(caption, c);
        return c;
    };
    ComboCihaz = combo("ComboCihaz", QStringLiteral("Tarayıcı / Kamera"));
    ComboKaynak = combo("ComboKaynak", QStringLiteral("Kaynak"));
    ComboCozunurluk = combo("ComboCozunurluk", QStringLiteral("Çözünürlük (dpi)"));
    ComboKip = combo("ComboKip", QStringLiteral("Renk"));
    // Picking another device refills the three option boxes. CihazlariYukle blocks this signal
    // while it fills the list, then calls cihazDegisti once itself.
    connect(ComboCihaz, &QComboBox::currentIndexChanged, this, &TFormScanWiaF::cihazDegisti);

    PageControl = new QTabWidget(this);
    imgImage = new TResimAlani(PageControl);
    imgImage->setObjectName(QStringLiteral("imgImage"));
    memLog = new QPlainTextEdit(PageControl);
    memLog->setObjectName(QStringLiteral("memLog"));
    memLog->setReadOnly(true);
    PageControl->addTab(imgImage, QStringLiteral("Bild"));
    PageControl->addTab(memLog, QStringLiteral("Log"));

    // Auto-default is off so that pressing Enter inside a combo box does not press one of the
    // dialog's buttons.
    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    ButtonTara = button("ButtonTara", QStringLiteral("Tara"));
    ButtonGo = button("ButtonGo", QStringLiteral("Go!"));
    ButtonAktar = button("ButtonAktar", QStringLiteral("Aktar"));
    ButtonVazgec = button("ButtonVazgec", QStringLiteral("Vazgeç"));
    connect(ButtonTara, &QPushButton::clicked, this, &TFormScanWiaF::Tara);
    // Tara and Go! start a scan through the same slot, and the bool that Tara returns is dropped
    // by the connection.
    connect(ButtonGo, &QPushButton::clicked, this, &TFormScanWiaF::Tara);
    // Aktar accepts without checking that a picture exists, so ResimAl can hand back an empty
    // image.
    connect(ButtonAktar, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonVazgec, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ButtonTara);
    buttons->addWidget(ButtonGo);
    buttons->addStretch(1);
    buttons->addWidget(ButtonAktar);
    buttons->addWidget(ButtonVazgec);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(ayarlar);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
}

// A function-local static holds the show routine. Assigning through the returned reference changes
// how every later ResimAl shows the form, for example driving it without a modal loop and
// returning QDialog::Accepted.
std::function<int(TFormScanWiaF &)> &TFormScanWiaF::Gosterici()
{
    static std::function<int(TFormScanWiaF &)> gosterici = [](TFormScanWiaF &f) { return f.exec(); };
    return gosterici;
}

std::optional<QImage> TFormScanWiaF::ResimAl(QWidget *parent)
{
    // The form lives on the stack, and its picture is returned by value before the form goes away.
    TFormScanWiaF f(parent);
    // No device, or a scanner failure, ends here with nullopt after CihazlariYukle has shown its
    // message; the dialog is never shown in that case.
    if (!f.CihazlariYukle())
        return std::nullopt;
    if (Gosterici()(f) != QDialog::Accepted)
        return std::nullopt;
    return f.Resim();
}

QString TFormScanWiaF::VarsayilanCihaz()
{
    // A key that was never written reads as an empty string.
    return vemosettings::Store()->value(QLatin1String(CihazAnahtari)).toString();
}

void TFormScanWiaF::VarsayilanCihazYaz(const QString &ad)
{
    vemosettings::Store()->setValue(QLatin1String(CihazAnahtari), ad);
}

void TFormScanWiaF::log(const QString &line)
{
    memLog->appendPlainText(line);
}

// Writes a blank line, a 58-dash rule and another blank line to separate sections of the log.
void TFormScanWiaF::ayrac()
{
    log();
    log(QString(58, u'-'));
    log();
}

bool TFormScanWiaF::CihazlariYukle()
{
    // Signals stay blocked for the whole load, so clear, addItem and setCurrentIndex never trigger
    // cihazDegisti; it is called once at the end instead.
    const QSignalBlocker block(ComboCihaz);
    ComboCihaz->clear();
    QList<TTarayiciCihazi> cihazlar;
    try {
        // The scanner object is made once and reused by later reloads and by Tara.
        if (!m_tarayici)
            m_tarayici = std::make_unique<TTarayici>();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cihazlar = m_tarayici->Cihazlar();
        QApplication::restoreOverrideCursor();
    } catch (const VemoError &e) {
        // The wait cursor is restored on both the normal path and this catch path, so a failing
        // device query does not leave it stuck. Only VemoError is caught here.
        QApplication::restoreOverrideCursor();
        log(e.message());
        mesaj::Hata(this, e.message());
        return false;
    }
    ayrac();
    log(QStringLiteral("Cihaz Sayısı: %1").arg(cihazlar.size()));
    log();
    int no = 0;
    for (const TTarayiciCihazi &c : cihazlar) {
        // The pre-increment makes the first device "Nr. 1".
        log(QStringLiteral("%1 cihazının özellikler:").arg(QStringLiteral("Nr. %1").arg(++no)));
        log(QStringLiteral("Adı: %1").arg(c.Model));
        log(QStringLiteral("ID: %1").arg(c.Ad));
        log(QStringLiteral("Türü: %1").arg(c.Tur));
        log(QStringLiteral("Üretici: %1").arg(c.Uretici));
        log();
        // The shown text joins maker, model and name. The item data is the device name alone,
        // which findData and cihazDegisti use to identify the device.
        ComboCihaz->addItem(QStringLiteral("%1 %2 (%3)").arg(c.Uretici, c.Model, c.Ad), c.Ad);
    }
    // The device count is logged even when it is zero, before the no-device message ends the load
    // with false.
    if (cihazlar.isEmpty()) {
        mesaj::Hata(this, TTarayici::TarayiciYokMetni());
        return false;
    }
    // The saved default device is selected when it is listed; otherwise findData gives -1 and the
    // code falls back to row 0.
    const int secili = ComboCihaz->findData(VarsayilanCihaz());
    ComboCihaz->setCurrentIndex(secili < 0 ? 0 : secili);
    // Called directly because the signal was blocked during the setCurrentIndex above.
    cihazDegisti();
    return true;
}

void TFormScanWiaF::cihazDegisti()
{
    // The previous device's options are cleared first, so a failed query below leaves the boxes
    // empty rather than stale.
    for (QComboBox *c : {ComboKaynak, ComboCozunurluk, ComboKip})
        c->clear();
    const QString cihaz = ComboCihaz->currentData().toString();
    // Returns before the enable step, so the emptied boxes keep their previous enabled state.
    if (cihaz.isEmpty() || !m_tarayici)
        return;
    try {
        const TTaramaSecenekleri s = m_tarayici->Secenekler(cihaz);
        ComboKaynak->addItems(s.Kaynaklar);
        ComboKaynak->setCurrentText(s.Kaynak);
        for (int dpi : s.Cozunurlukler)
            ComboCozunurluk->addItem(QString::number(dpi), dpi);
        // The resolution prefers 150 dpi when the device default is lower. A default of 300 is
        // kept. With list {75, 100, 200} and default 75, the code looks for 150, gets -1 and shows
        // index 0 (75). With an empty list it searches for the default, finds nothing, and sets
        // index 0 on an empty box.
        const int d = ComboCozunurluk->findData(s.Cozunurluk >= 150 || s.Cozunurlukler.isEmpty() ? s.Cozunurluk : 150);
        ComboCozunurluk->setCurrentIndex(std::max(0, d));
        ComboKip->addItems(s.Kipler);
        // The colour mode prefers the option named Color when the device offers it, and otherwise
        // uses the device's current mode. If the text is not in the list, the first item added
        // stays current.
        ComboKip->setCurrentText(s.Kipler.contains(QStringLiteral("Color")) ? QStringLiteral("Color") : s.Kip);
    } catch (const VemoError &e) {
        // A failed options query is only logged; the boxes keep whatever was added before the
        // throw.
        log(e.message());
    }
    // Only what the device offers is shown.
    ComboKaynak->setEnabled(ComboKaynak->count() > 1);
    ComboCozunurluk->setEnabled(ComboCozunurluk->count() > 1);
    ComboKip->setEnabled(ComboKip->count() > 1);
}

bool TFormScanWiaF::Tara()
{
    // The previous picture is cleared first, so after a failed scan the picture page is empty and
    // Aktar would hand back an empty image.
    imgImage->SetImage(QImage());
    // A form whose earlier load failed tries loading the devices again before scanning.
    if (ComboCihaz->count() == 0 && !CihazlariYukle())
        return false;
    const QString cihaz = ComboCihaz->currentData().toString();
    log(QStringLiteral("Bağlantı kuruldu."));
    log(QStringLiteral("%1 öğesinin özellikleri:").arg(QStringLiteral("Seçilen cihaz")));
    log(QStringLiteral("Adı: %1").arg(ComboCihaz->currentText()));
    log(QStringLiteral("Tam Adı: %1").arg(cihaz));
    log(QStringLiteral("Kaynak: %1").arg(ComboKaynak->currentText()));
    log(QStringLiteral("Çözünürlük: %1").arg(ComboCozunurluk->currentText()));
    log(QStringLiteral("Renk: %1").arg(ComboKip->currentText()));
    log();
    // The resolution is the item's int data, not its text; an empty box gives 0.
    const TTaramaAyari ayar{ComboKaynak->currentText(), ComboKip->currentText(), ComboCozunurluk->currentData().toInt()};
    QImage resim;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The callback lets the scanner write its progress lines into this form's log while it
        // scans.
        resim = m_tarayici->Tara(cihaz, ayar, [this](const QString &s) { log(s); });
        QApplication::restoreOverrideCursor();
    } catch (const VemoError &e) {
        QApplication::restoreOverrideCursor();
        log(e.message());
        mesaj::Hata(this, e.message());
        return false;
    }
    log(QStringLiteral("%1 öğesinin özellikleri:").arg(QStringLiteral("Seçilen Fotoğraf")));
    log(QStringLiteral("Genişlik: %1").arg(resim.width()));
    log(QStringLiteral("Yükseklik: %1").arg(resim.height()));
    // Logs the current date and time once the image has arrived.
    log(QStringLiteral("Süre: %1").arg(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
    ayrac();
    log(QStringLiteral("Fotoğraf cihazdan alındı."));
    imgImage->SetImage(resim);
    // The picture page is brought to the front so the result shows instead of the log.
    PageControl->setCurrentWidget(imgImage);
    return true;
}

QImage TFormScanWiaF::Resim() const
{
    // Whatever the picture area holds: the last successful scan, or an empty image after a failed
    // or cleared one.
    return imgImage->Image();
}
