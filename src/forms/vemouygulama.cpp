/*
 * Wraps event delivery so that an exception escaping any handler becomes an error message box over
 * the receiver's window.
 */
#include "vemouygulama.h"
#include "mesaj.h"

#include "core/verror.h"

#include <QWidget>
#include <exception>

namespace {

QWidget *mesajSahibi(QObject *receiver)
{
    // Uses the receiver's top-level window when the receiver is a widget, and otherwise the active
    // window, which may be null.
    auto *w = qobject_cast<QWidget *>(receiver);
    return w ? w->window() : QApplication::activeWindow();
}

} // namespace

TVemoUygulama::TVemoUygulama(int &argc, char **argv) : QApplication(argc, argv) {}

bool TVemoUygulama::notify(QObject *receiver, QEvent *e)
{
    try {
        return QApplication::notify(receiver, e);
    } catch (const VemoError &err) {
        mesaj::Hata(mesajSahibi(receiver), err.message());
    } catch (const std::exception &err) {
        mesaj::Hata(mesajSahibi(receiver), QString::fromLocal8Bit(err.what()));
    }
    if (e->type() == QEvent::Close)
        e->ignore(); // a window whose closing failed stays open
    // Reached only after an exception; false reports the event as not handled.
    return false;
}
