/*
 * Shows the program's messages and questions through one switchable set of handlers. Each function
 * first calls its own member of g_handlers when that member is set, and returns what it gives.
 * Otherwise it shows a Qt box titled with the application's display name. Information and error
 * texts that are too long go into a resizable, scrolling dialog instead of QMessageBox.
 * SetHandlers swaps the whole set and hands back the previous one, so a caller can put it back
 * later.
 */
#include "mesaj.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace mesaj {

namespace {
// Empty by default, so the real boxes show. Members are checked one by one, so a set with some
// members filled replaces only those boxes.
Handlers g_handlers;

QString title()
{
    // The display name: the application name is the settings key ("tav").
    return QApplication::applicationDisplayName().isEmpty() ? QStringLiteral("Vemo İnsan Kaynakları ve Bordro")
                                                            : QApplication::applicationDisplayName();
}
// A message box grows with its text past the screen's edge; long texts (a record's change
// protocol, a list of refused rows) go into a scrolling box instead.
bool uzunMetin(const QString &text)
{
    // More than 20 line breaks or more than 1500 characters: a 1500-character text on one line
    // still goes into a QMessageBox, one of 1501 does not.
    return text.count(QLatin1Char('\n')) > 20 || text.size() > 1500;
}

void uzunMetinGoster(QWidget *parent, const QString &text, QStyle::StandardPixmap icon)
{
    // Modal, on the stack; the child widgets are owned by d and go with it.
    QDialog d(parent);
    d.setObjectName(QStringLiteral("UzunMesaj"));
    d.setWindowTitle(title());
    auto *layout = new QVBoxLayout(&d);
    auto *top = new QHBoxLayout;
    auto *iconLabel = new QLabel(&d);
    iconLabel->setPixmap(d.style()->standardIcon(icon).pixmap(32, 32));
    top->addWidget(iconLabel, 0, Qt::AlignTop);
    auto *view = new QPlainTextEdit(text, &d);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    top->addWidget(view, 1);
    layout->addLayout(top);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &d);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    layout->addWidget(buttons);
    // Uses the parent's screen when there is one, else the primary screen. The size is the smaller
    // of 760 × 560 and 80 % × 70 % of the available area: 1366 × 728 gives 760 × 509.
    const QRect screen = (parent && parent->screen() ? parent->screen() : QApplication::primaryScreen())->availableGeometry();
    d.resize(std::min(760, screen.width() * 8 / 10), std::min(560, screen.height() * 7 / 10));
    d.exec();
}
} // namespace

Handlers SetHandlers(Handlers h)
{
    // After the swap, h holds the old handlers, which are returned.
    std::swap(h, g_handlers);
    return h;
}

void Bilgi(QWidget *parent, const QString &text)
{
    // A handler takes precedence even for long texts.
    if (g_handlers.bilgi)
        return g_handlers.bilgi(text);
    if (uzunMetin(text))
        return uzunMetinGoster(parent, text, QStyle::SP_MessageBoxInformation);
    QMessageBox::information(parent, title(), text);
}

void Hata(QWidget *parent, const QString &text)
{
    if (g_handlers.hata)
        return g_handlers.hata(text);
    if (uzunMetin(text))
        return uzunMetinGoster(parent, text, QStyle::SP_MessageBoxCritical);
    QMessageBox::critical(parent, title(), text);
}

bool Soru(QWidget *parent, const QString &text)
{
    return Soru(parent, text, TRetDugmesi::Hayir);
}

bool Soru(QWidget *parent, const QString &text, TRetDugmesi ret)
{
    if (g_handlers.soru)
        return g_handlers.soru(text);
    // The refusing button is also the default, so Enter or closing the box refuses; only Yes gives
    // true.
    const QMessageBox::StandardButton hayir = ret == TRetDugmesi::Iptal   ? QMessageBox::Cancel
                                              : ret == TRetDugmesi::Durdur ? QMessageBox::Abort
                                                                           : QMessageBox::No;
    return QMessageBox::question(parent, title(), text, QMessageBox::Yes | hayir, hayir) == QMessageBox::Yes;
}

TKaydetCevabi KaydetSor(QWidget *parent, const QString &text)
{
    if (g_handlers.kaydetSor)
        return g_handlers.kaydetSor(text);
    // Cancel is the default, so Enter or Escape keeps the user on the screen, and any answer other
    // than Yes or No counts as İptal.
    switch (QMessageBox::question(parent, title(), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Cancel)) {
    case QMessageBox::Yes: return TKaydetCevabi::Kaydet;
    case QMessageBox::No: return TKaydetCevabi::Birak;
    default: return TKaydetCevabi::Iptal;
    }
}

TCakismaCevabi CakismaSor(QWidget *parent, const QString &text)
{
    if (g_handlers.cakismaSor)
        return g_handlers.cakismaSor(text);
    // Starts without buttons. The three custom buttons' roles decide their placement, and the
    // reject-role button answers Escape.
    QMessageBox box(QMessageBox::Warning, title(), text, QMessageBox::NoButton, parent);
    QPushButton *yukle = box.addButton(QStringLiteral("Yeniden Yükle"), QMessageBox::AcceptRole);
    QPushButton *yaz = box.addButton(QStringLiteral("Üzerine Yaz"), QMessageBox::DestructiveRole);
    QPushButton *vazgec = box.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    box.setDefaultButton(vazgec);
    box.exec();
    // Compared by pointer. A box closed in any other way leaves clickedButton matching neither
    // button, and that gives Vazgec.
    if (box.clickedButton() == yukle)
        return TCakismaCevabi::YenidenYukle;
    if (box.clickedButton() == yaz)
        return TCakismaCevabi::UzerineYaz;
    return TCakismaCevabi::Vazgec;
}

} // namespace mesaj
