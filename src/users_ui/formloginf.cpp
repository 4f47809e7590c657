/*
 * A frameless dialog with a rounded frame that serves either as a splash panel or as the login
 * form, chosen by the constructor's flag. The constructor builds the widgets, and only in login
 * mode calls hazirla. hazirla runs the first-run setup when the database is not connected or has
 * no personnel table, then fills the user code from LoginHazirla. GirisYap checks the boxes with
 * GirisKontrol; on success it may first ask for a manager password, then ends the dialog with
 * GirisBasarili. The mouse handlers drag the borderless window, and in splash mode a click without
 * a drag closes it.
 */
#include "formloginf.h"
#include "formsifredegis.h"
#include "users/login.h"

#include "core/verror.h"
#include "data/currentparam.h"
#include "data/currentuser.h"
#include "data/dm.h"
#include "data/schema.h"
#include "forms/dbeditors.h"
#include "forms/mesaj.h"
#include "startup_ui/firstrun.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Vemo İnsan Kaynakları ve Bordro");
const QString kProduct = QStringLiteral("Vemo İnsan Kaynakları ve Bordro Yönetimi");
const QColor kFrame(0x1f, 0x4e, 0x79);
const QColor kFace(0xf4, 0xf7, 0xfb);

// Paints a round gradient badge with a bold "V" sized to half the badge; for size 88 the ellipse
// is 84 pixels wide and the letter 44 pixels high, and the 2-pixel inset keeps the antialiased
// edge inside the pixmap.
QPixmap logo(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size, size);
    g.setColorAt(0, QColor(0x2e, 0x75, 0xb6));
    g.setColorAt(1, kFrame);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(size / 2);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("V"));
    return pm;
}

} // namespace

TFormLoginF::TFormLoginF(bool isAbout, QWidget *parent) : QDialog(parent), m_isAbout(isAbout)
{
    setObjectName(QStringLiteral("FormLoginF"));
    // The title ends with the version in parentheses, as in "title (version)".
    setWindowTitle(kTitle + QStringLiteral(" (") + CurrentParam.Surum_Str + u')');
    buildUi();
    if (!m_isAbout)
        hazirla();
}

void TFormLoginF::buildUi()
{
    // Frameless and translucent, so the rounded path drawn in paintEvent is the only outline and
    // the corners outside it stay see-through.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    auto *logoLabel = new QLabel(this);
    logoLabel->setObjectName(QStringLiteral("ImageLogo"));
    logoLabel->setPixmap(logo(88));
    auto *product = new QLabel(kProduct, this);
    product->setObjectName(QStringLiteral("LabelUrun"));
    product->setWordWrap(true);
    QFont pf = product->font();
    pf.setPointSizeF(pf.pointSizeF() * 1.5);
    pf.setBold(true);
    product->setFont(pf);
    product->setStyleSheet(QStringLiteral("color: #1f4e79;"));
    LabelSurum = new QLabel(QStringLiteral("Sürüm: ") + CurrentParam.Surum_Str, this);
    LabelSurum->setObjectName(QStringLiteral("LabelSurum"));
    auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(TStdParam::WebUpdateKaynagi), this);
    link->setObjectName(QStringLiteral("LabelWeb"));
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    link->setOpenExternalLinks(true);

    auto *head = new QHBoxLayout;
    head->addWidget(logoLabel, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->addWidget(product);
    texts->addWidget(LabelSurum);
    texts->addWidget(link);
    texts->addStretch();
    head->addLayout(texts, 1);

    EditUserCode = new QLineEdit(this);
    EditUserCode->setObjectName(QStringLiteral("EditUserCode"));
    // As long as the user codes the users screen lets one store.
    EditUserCode->setMaxLength(schema::definition().table(QStringLiteral("TBL_PERSONEL"))->column(QStringLiteral("LOGIN_ID"))->length);
    BuyukHarfTut(EditUserCode);
    EditPassword = new QLineEdit(this);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);
    EditPassword->setMaxLength(50);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kullanıcı Kodu"), EditUserCode);
    fields->addRow(QStringLiteral("Şifre"), EditPassword);

    ButtonGiris = new QPushButton(QStringLiteral("Giriş"), this);
    ButtonGiris->setObjectName(QStringLiteral("ButtonGiris"));
    // Enter in either box presses Giriş; Vazgeç is not auto-default, so Enter never cancels.
    ButtonGiris->setDefault(true);
    ButtonGiris->setAutoDefault(true);
    ButtonVazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    ButtonVazgec->setObjectName(QStringLiteral("ButtonVazgec"));
    ButtonVazgec->setAutoDefault(false);
    connect(ButtonGiris, &QPushButton::clicked, this, &TFormLoginF::GirisYap);
    connect(ButtonVazgec, &QPushButton::clicked, this, [this] { done(Vazgecildi); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonGiris);
    buttons->addWidget(ButtonVazgec);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(28, 24, 28, 24);
    main->addLayout(head);
    main->addSpacing(8);
    main->addLayout(fields);
    main->addLayout(buttons);

    // In splash mode the boxes and buttons are hidden, and every form row is hidden too so their
    // labels go with them; this is why the splash is only 150 high.
    for (QWidget *w : {static_cast<QWidget *>(EditUserCode), static_cast<QWidget *>(EditPassword),
                       static_cast<QWidget *>(ButtonGiris), static_cast<QWidget *>(ButtonVazgec)})
        w->setVisible(!m_isAbout);
    if (m_isAbout)
        for (int i = 0; i < fields->rowCount(); ++i)
            fields->setRowVisible(i, false);
    // Clicks on the logo and the product name reach the frame, which closes the splash.
    logoLabel->setAttribute(Qt::WA_TransparentForMouseEvents, m_isAbout);
    product->setAttribute(Qt::WA_TransparentForMouseEvents, m_isAbout);
    setFixedSize(m_isAbout ? QSize(480, 150) : QSize(480, 245));
}

void TFormLoginF::hazirla()
{
    // Without a data module the form stays not ready (Hazir() false).
    if (!DM)
        return;
    // When the first-run setup fails, m_hazir stays false and the user code is not filled.
    if (!DM->Connected() || !DM->TableExists(DM->Personel->TableName)) {
        if (!IlkCalistirmaKurulumu(*DM, this))
            return;
    }
    // Ready is set before LoginHazirla, so a failure there only shows a message and the login can
    // still go on.
    m_hazir = true;
    try {
        EditUserCode->setText(LoginHazirla(*DM));
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
    // A user code that is already filled sends the cursor straight to the password.
    if (!EditUserCode->text().isEmpty())
        EditPassword->setFocus();
    else
        EditUserCode->setFocus();
}

void TFormLoginF::GirisYap()
{
    if (!DM)
        return;
    // Read only after a successful GirisKontrol, because the catch returns.
    TGirisSonucu sonuc;
    try {
        sonuc = GirisKontrol(*DM, EditUserCode->text(), EditPassword->text());
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return;
    }
    // On a failed check the user code is selected whole, so typing replaces it.
    if (sonuc != TGirisSonucu::Basarili) {
        mesaj::Hata(this, GirisMesaji(sonuc));
        EditUserCode->setFocus();
        EditUserCode->selectAll();
        return;
    }
    // The login succeeds whether or not a manager password gets set here.
    if (SifresizYonetici())
        yoneticiSifresiSor();
    done(GirisBasarili);
}

// Offers the password change; an accepted change clears CurrentUser.SifreYok before the second
// SifresizYonetici check, and that check decides whether SifresizYoneticiKaydi records going on
// without a password. A failure while recording only shows a message.
void TFormLoginF::yoneticiSifresiSor()
{
    if (mesaj::Soru(this, QStringLiteral("Yönetici şifresi belirlenmemiş. Şimdi belirlemek ister misiniz?"))) {
        TFormSifreDegis f(this);
        if (f.exec() == QDialog::Accepted)
            CurrentUser.SifreYok = false;
    }
    if (!SifresizYonetici())
        return;
    try {
        SifresizYoneticiKaydi(*DM);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

void TFormLoginF::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // Inset by half the 3-pixel pen so the whole stroke stays inside the widget; the corner radius
    // is 22.
    frame.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 22, 22);
    p.fillPath(frame, kFace);
    p.setPen(QPen(kFrame, 3));
    p.drawPath(frame);
}

void TFormLoginF::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        // Keeps the cursor's offset from the window's top-left. For example, a press at global
        // (500,300) on a window at (400,250) keeps (100,50), and moving to (520,310) places the
        // window at (420,260).
        m_dragStart = e->globalPosition().toPoint() - frameGeometry().topLeft();
        m_dragged = false;
    }
    QDialog::mousePressEvent(e);
}

void TFormLoginF::mouseMoveEvent(QMouseEvent *e)
{
    // The window has no border: dragging the frame moves it.
    if (e->buttons() & Qt::LeftButton) {
        move(e->globalPosition().toPoint() - m_dragStart);
        m_dragged = true;
    }
    QDialog::mouseMoveEvent(e);
}

void TFormLoginF::mouseReleaseEvent(QMouseEvent *e)
{
    // In splash mode only a release without any move since the press closes the window; even one
    // pixel of dragging only moves it.
    if (m_isAbout && e->button() == Qt::LeftButton && !m_dragged)
        close();
    QDialog::mouseReleaseEvent(e);
}
