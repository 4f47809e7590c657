#include "gorunum.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace gorunum {
namespace {

const char *const kZeminProp = "vemoZemin";
const char *const kHataProp = "vemoHataMetni";

QColor karistir(const QColor &a, const QColor &b, double oranB)
{
    const double oranA = 1.0 - oranB;
    return QColor::fromRgbF(float(a.redF() * oranA + b.redF() * oranB), float(a.greenF() * oranA + b.greenF() * oranB),
                            float(a.blueF() * oranA + b.blueF() * oranB));
}

bool koyuMu(const QPalette &p)
{
    return p.color(QPalette::Window).lightnessF() < 0.5;
}

// Mixes the widget's own colours from the palette it inherits (its parent's, or the program's), so
// only those roles are fixed on it and everything else follows the theme.
void uygula(QWidget *w)
{
    const QPalette kaynak = w->parentWidget() ? w->parentWidget()->palette() : QApplication::palette(w);
    const QColor base = kaynak.color(QPalette::Base);
    QColor zemin = base;
    switch (ZeminOf(w)) {
    case Zemin::Normal: break;
    case Zemin::SaltOkunur: zemin = karistir(base, kaynak.color(QPalette::Window), 0.7); break;
    case Zemin::Hesaplanan: zemin = karistir(base, kaynak.color(QPalette::Highlight), 0.22); break;
    case Zemin::Uyari: zemin = karistir(base, HataRengi(kaynak), 0.2); break;
    }
    QPalette p = w->palette();
    bool degisti = false;
    auto ayarla = [&](QPalette::ColorRole role, const QColor &c) {
        if (p.color(QPalette::Active, role) != c || p.color(QPalette::Inactive, role) != c) {
            p.setColor(QPalette::Active, role, c);
            p.setColor(QPalette::Inactive, role, c);
            degisti = true;
        }
    };
    ayarla(QPalette::Base, zemin);
    if (w->property(kHataProp).isValid())
        ayarla(QPalette::WindowText, w->property(kHataProp).toBool() ? HataRengi(kaynak) : kaynak.color(QPalette::WindowText));
    if (degisti) // also what stops the palette change this causes from coming round again
        w->setPalette(p);
}

// Mixes the tints again when the inherited palette changes (a theme change reaches every widget so).
class TemaIzleyici : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ParentChange)
            if (auto *w = qobject_cast<QWidget *>(obj))
                uygula(w);
        return false;
    }
};

TemaIzleyici *izleyici()
{
    static auto *i = new TemaIzleyici(qApp);
    return i;
}

} // namespace

void ZeminAyarla(QWidget *w, Zemin zemin)
{
    if (zemin == Zemin::Normal && !w->property(kZeminProp).isValid())
        return; // never tinted: the theme's own colours already apply
    w->installEventFilter(izleyici()); // installed once: a second install only moves it to the front
    w->setProperty(kZeminProp, int(zemin));
    uygula(w);
}

void HataMetniAyarla(QWidget *w, bool hata)
{
    w->installEventFilter(izleyici());
    w->setProperty(kHataProp, hata);
    uygula(w);
}

Zemin ZeminOf(const QWidget *w)
{
    return Zemin(w->property(kZeminProp).toInt());
}

QColor HataRengi(const QPalette &p)
{
    return koyuMu(p) ? QColor(0xFF, 0x8A, 0x80) : QColor(0xB0, 0x00, 0x00);
}

QColor GrupSatiriZemini(const QPalette &p)
{
    return karistir(p.color(QPalette::Base), p.color(QPalette::Button), 0.6);
}

} // namespace gorunum
