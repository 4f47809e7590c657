#pragma once
#include <QColor>

class QPalette;
class QWidget;

// Colours a screen takes from the theme's palette instead of fixing them, so every theme stays readable.
namespace gorunum {

enum class Zemin {
    Normal,     // the theme's own box
    SaltOkunur, // a box that shows but takes no typing
    Hesaplanan, // a computed value that may be switched to typing (the payroll screen's manual modes)
};

// Gives a box its background: a tint mixed from the current palette's roles, mixed again whenever the
// program's theme changes.
void ZeminAyarla(QWidget *w, Zemin zemin);
Zemin ZeminOf(const QWidget *w);

// Gives a label the warning text colour of the current theme, kept through theme changes.
void HataMetniAyarla(QWidget *w);

// A warning text colour that reads on the palette's window colour (dark red on light, light red on dark).
QColor HataRengi(const QPalette &p);

} // namespace gorunum
