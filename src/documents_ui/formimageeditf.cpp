/*
 * Picture editor widget holding one TResim in m_resim, a changed flag m_degisti and a read-only
 * flag. Pictures arrive from a file, the clipboard, a scan through TFormScanWiaF, or an outside
 * editor whose temporary copy a QFileSystemWatcher follows. Every such arrival goes through
 * ResimDegistir, which marks the picture changed, whereas SetResim loads one as unchanged.
 * updateActions re-derives the enabled actions after each of these steps and after SetReadOnly.
 * EmbedForm places the widget inside a host panel, and TarayiciSec stores the default SANE device
 * the scan dialog uses.
 */
#include "formimageeditf.h"
#include "documents/gecicikopya.h"
#include "documents/resimokuma.h"
#include "documents/tarayici.h"
#include "formscanwiaf.h"
#include "masaustuacici.h"
#include "resimalani.h"

#include "core/verror.h"
#include "forms/mesaj.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemWatcher>
#include <QImageReader>
#include <QInputDialog>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>
#include <QVBoxLayout>

TFormImageEditF::TFormImageEditF(QWidget *parent) : TFormOrj(parent)
{
    setWindowTitle(QStringLiteral("Resim İşlemleri"));
    buildUi();
    // Run after buildUi, since the actions it enables exist only from then on.
    updateActions();
}

TFormImageEditF::~TFormImageEditF() = default;

void TFormImageEditF::buildUi()
{
    ActionResimDosyadanAc = AddAction("ActionResimDosyadanAc", QStringLiteral("Dosyadan Aç"), QStringLiteral("Resmi Dosyadan Aç"));
    ActionResimYapistir = AddAction("ActionResimYapistir", QStringLiteral("Yapıştır"), QStringLiteral("Panodaki Resmi Buraya Yapıştır"));
    ActionResimKopyala = AddAction("ActionResimKopyala", QStringLiteral("Kopyala"), QStringLiteral("Resmi Panoya Kopyala"));
    ActionResimDegistir = AddAction("ActionResimDegistir", QStringLiteral("Resmi Düzenle"), QStringLiteral("Resmi düzenle"));
    ActionResimTaraWia = AddAction("ActionResimTaraWia", QStringLiteral("Tara  (WIA)"), QStringLiteral("Kamera veya tarayıcıdan getir (WIA)"));
    ActionResimTaraTwain = AddAction("ActionResimTaraTwain", QStringLiteral("Tara  (TWAIN)"),
                                     QStringLiteral("Kamera veya tarayıcıdan getir (TWAIN)"));
    ActionResimSigdir = AddAction("ActionResimSigdir", QStringLiteral("Sığdır"), QStringLiteral("Resmi Kareye Sığdırır"));
    ActionResimSigdir->setCheckable(true);
    ActionResimSigdir->setChecked(true);
    ActionResimSil = AddAction("ActionResimSil", QStringLiteral("Sil"), QStringLiteral("Resmi Boşalt"));
    ActionResimGoster = AddAction("ActionResimGoster", QStringLiteral("Göster"), QStringLiteral("Resmi Göster"));
    ActionResimGoster->setVisible(false);
    ActionTarayiciSec = AddAction("ActionTarayiciSec", QStringLiteral("Kamera veya Tarayıcı Seç"),
                                  QStringLiteral("Kamera veya Tarayıcı Seç"));
    connect(ActionResimDosyadanAc, &QAction::triggered, this, [this] {
        const QString path = DosyaSecici()(this);
        if (!path.isEmpty())
            DosyadanAc(path);
    });
    connect(ActionResimYapistir, &QAction::triggered, this, &TFormImageEditF::Yapistir);
    connect(ActionResimKopyala, &QAction::triggered, this, &TFormImageEditF::Kopyala);
    connect(ActionResimDegistir, &QAction::triggered, this, &TFormImageEditF::DisaridaDuzenle);
    // Both scanning routes of the old program come to SANE here.
    connect(ActionResimTaraWia, &QAction::triggered, this, &TFormImageEditF::Tara);
    connect(ActionResimTaraTwain, &QAction::triggered, this, &TFormImageEditF::Tara);
    connect(ActionResimSigdir, &QAction::triggered, this, &TFormImageEditF::Sigdir);
    connect(ActionResimSil, &QAction::triggered, this, &TFormImageEditF::Sil);
    connect(ActionTarayiciSec, &QAction::triggered, this, &TFormImageEditF::TarayiciSec);

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    // Icons only, the captions as tips: the editor sits in small panels.
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar->setIconSize(QSize(16, 16));
    // The toolbar leaves out Sil and the device choice, which only the context menu offers.
    for (QAction *a : {ActionResimDosyadanAc, ActionResimYapistir, ActionResimKopyala, ActionResimDegistir, ActionResimTaraWia,
                       ActionResimTaraTwain, ActionResimSigdir})
        ToolBar->addAction(a);

    Image1 = new TResimAlani(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu = new QMenu(this);
    // The context menu carries a single scan entry, since both scan actions lead to Tara anyway.
    for (QAction *a : {ActionResimDosyadanAc, ActionResimYapistir, ActionResimKopyala, ActionResimDegistir, ActionResimTaraWia,
                       ActionResimSigdir, ActionResimSil, ActionTarayiciSec})
        PopupMenu->addAction(a);
    connect(Image1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu->popup(Image1->mapToGlobal(p)); });
    // Double-clicking the picture acts like "Dosyadan Aç", including its read-only guard in
    // DosyadanAc.
    connect(Image1, &TResimAlani::doubleClicked, ActionResimDosyadanAc, &QAction::trigger);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addWidget(Image1, 1);
}

TFormImageEditF *TFormImageEditF::EmbedForm(QWidget *panel)
{
    auto *f = new TFormImageEditF(panel);
    // Turns the form into a plain child widget of the panel instead of a separate window.
    f->setWindowFlags(Qt::Widget);
    // A panel without a layout gets a vertical one, which the QVBoxLayout constructor installs on
    // it.
    if (!panel->layout())
        new QVBoxLayout(panel);
    panel->layout()->addWidget(f);
    f->show();
    return f;
}

std::function<QString(QWidget *)> &TFormImageEditF::DosyaSecici()
{
    static std::function<QString(QWidget *)> secici = [](QWidget *parent) {
        QStringList patterns;
        // The filter is rebuilt from Qt's readable formats on each call: formats "png" and "jpg"
        // give "Resimler (*.png *.jpg)".
        for (const QByteArray &f : QImageReader::supportedImageFormats())
            patterns << QStringLiteral("*.") + QString::fromLatin1(f);
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Resim Aç"), QString(),
                                            QStringLiteral("Resimler (%1);;Tüm dosyalar (*)").arg(patterns.join(u' ')));
    };
    return secici;
}

std::function<QString(QWidget *, const QStringList &)> &TFormImageEditF::CihazSecici()
{
    static std::function<QString(QWidget *, const QStringList &)> secici = [](QWidget *parent, const QStringList &adlar) {
        bool ok = false;
        const QString ad = QInputDialog::getItem(parent, QStringLiteral("Kamera veya Tarayıcı Seç"), QStringLiteral("Cihaz"),
                                                 adlar, 0, false, &ok);
        // A cancelled choice returns an empty name, which TarayiciSec ignores.
        return ok ? ad : QString();
    };
    return secici;
}

void TFormImageEditF::SetResim(const TResim &resim)
{
    m_resim = resim;
    // A picture set from outside counts as unchanged until the user alters it.
    m_degisti = false;
    Image1->SetImage(resim.Bitmap);
    updateActions();
}

void TFormImageEditF::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    updateActions();
}

void TFormImageEditF::updateActions()
{
    // These actions need both write access and Yetkili; Sigdir and Kopyala stay usable on a
    // read-only editor.
    for (QAction *a : {ActionResimDosyadanAc, ActionResimYapistir, ActionResimDegistir, ActionResimTaraWia, ActionResimTaraTwain,
                       ActionResimSil})
        a->setEnabled(!m_readOnly && Yetkili(a));
    // Copy is enabled only when there is a picture to put on the clipboard.
    ActionResimKopyala->setEnabled(!m_resim.IsEmpty());
}

void TFormImageEditF::ResimDegistir(const TResim &resim)
{
    m_resim = resim;
    m_degisti = true;
    Image1->SetImage(resim.Bitmap);
    updateActions();
}

bool TFormImageEditF::DosyadanAc(const QString &path)
{
    // Refused without a message when read-only; the caller only sees false.
    if (m_readOnly)
        return false;
    try {
        ResimDegistir(ResimDosyadanOku(path));
        return true;
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return false;
    }
}

void TFormImageEditF::Yapistir()
{
    if (m_readOnly)
        return;
    const QMimeData *m = QApplication::clipboard()->mimeData();
    // A missing clipboard MIME object is handled like one without an image.
    const QImage image = m && m->hasImage() ? qvariant_cast<QImage>(m->imageData()) : QImage();
    if (image.isNull()) {
        mesaj::Bilgi(this, QStringLiteral("Panoda resim yok!"));
        return;
    }
    ResimDegistir(TResim::FromBitmap(image));
}

void TFormImageEditF::Kopyala()
{
    if (!m_resim.IsEmpty())
        QApplication::clipboard()->setImage(m_resim.Bitmap);
}

bool TFormImageEditF::DisaridaDuzenle()
{
    if (m_readOnly)
        return false;
    QString path;
    try {
        // A picture still held as its JPEG goes out as that file; any other as a lossless PNG.
        QByteArray bytes = m_resim.Jpeg;
        QString uzanti = QStringLiteral(".jpg");
        if (bytes.isEmpty()) {
            // An empty editor sends out a white 500×500 canvas, so the outside program has
            // something to paint on.
            QImage image = m_resim.IsEmpty() ? QImage(500, 500, QImage::Format_RGB32) : m_resim.Bitmap;
            if (m_resim.IsEmpty())
                image.fill(Qt::white);
            // The QBuffer writes the PNG encoding straight into bytes.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            uzanti = QStringLiteral(".png");
        }
        path = GeciciKopyaYaz(bytes, uzanti);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return false;
    }
    if (!MasaustuAcici()(QUrl::fromLocalFile(path))) {
        mesaj::Hata(this, QStringLiteral("Resim düzenleme programı çalıştırılamadı!"));
        return false;
    }
    // One watcher is created the first time and shared by every copy sent out; each call adds its
    // own path.
    if (!m_izleyici) {
        m_izleyici = new QFileSystemWatcher(this);
        connect(m_izleyici, &QFileSystemWatcher::fileChanged, this, &TFormImageEditF::disaridanOku);
    }
    // The path stays watched after this, so every later save of the copy is read back into the
    // editor.
    m_izleyici->addPath(path);
    return true;
}

void TFormImageEditF::disaridanOku(const QString &path)
{
    // Editors often save by writing a new file in its place: watch the name again.
    if (QFile::exists(path) && !m_izleyici->files().contains(path))
        m_izleyici->addPath(path);
    try {
        // Each successful read replaces the picture and marks it changed, just as an edit made in
        // the widget would.
        ResimDegistir(ResimDosyadanOku(path));
    } catch (const VemoError &) {
        // Half written, or not (yet) a picture: the next change of the file is read again.
    }
}

void TFormImageEditF::Tara()
{
    if (m_readOnly)
        return;
    // A cancelled or empty scan is ignored silently here.
    if (const std::optional<QImage> image = TFormScanWiaF::ResimAl(this); image && !image->isNull())
        ResimDegistir(TResim::FromBitmap(*image));
}

void TFormImageEditF::Sigdir()
{
    Image1->SetStretch(!Image1->Stretch());
    // The check mark is set from the area's resulting state, not by flipping the action's own.
    ActionResimSigdir->setChecked(Image1->Stretch());
}

void TFormImageEditF::Sil()
{
    // Clearing an already empty picture does nothing, so it does not mark the editor changed.
    if (m_readOnly || m_resim.IsEmpty())
        return;
    ResimDegistir(TResim());
}

void TFormImageEditF::TarayiciSec()
{
    QList<TTarayiciCihazi> cihazlar;
    try {
        // The SANE session lives only inside this block, which is enough to list the devices.
        TTarayici t;
        cihazlar = t.Cihazlar();
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return;
    }
    if (cihazlar.isEmpty()) {
        mesaj::Hata(this, TTarayici::TarayiciYokMetni());
        return;
    }
    QStringList adlar;
    for (const TTarayiciCihazi &c : cihazlar)
        adlar << c.Ad;
    const QString ad = CihazSecici()(this, adlar);
    if (!ad.isEmpty())
        TFormScanWiaF::VarsayilanCihazYaz(ad);
}
