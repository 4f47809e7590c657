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
    Uyari,      // a box whose content needs a look (a message too long for one text)
};

// Gives a box its background: a tint mixed from the current palette's roles, mixed again whenever the
// program's theme changes.
void ZeminAyarla(QWidget *w, Zemin zemin);
Zemin ZeminOf(const QWidget *w);

// Gives a label the warning text colour of the current theme, kept through theme changes; false gives
// it back the theme's own text colour.
void HataMetniAyarla(QWidget *w, bool hata = true);

// A warning text colour that reads on the palette's window colour (dark red on light, light red on dark).
QColor HataRengi(const QPalette &p);

// The background of a grid's group row: between the rows' and the buttons' colour, so that it stands
// apart from the rows and the text colour of the rows reads on it.
QColor GrupSatiriZemini(const QPalette &p);

} // namespace gorunum
