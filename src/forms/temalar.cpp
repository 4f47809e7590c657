/*
 * Defines the program's fixed list of themes, each a Qt style key plus a function that builds its
 * palette, and applies one by display name. TemaAdlari lists only the themes whose style the
 * installation can create. BaslangicIndex and SonrakiIndex step through that list in a cycle that
 * starts on the stored theme. Uygula installs the style, builds the palette from it, switches
 * between light and dark Breeze icons by the palette's window lightness, and then sets the
 * palette.
 */
#include "temalar.h"
#include "simge.h"

#include "core/turkishcase.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace temalar {
namespace {

// ad is the display name, which is also the name stored and matched by Uygula. stil is a
// QStyleFactory key. palet builds the complete palette and receives the newly created style, which
// only klasik reads.
struct Tema
{
    const char *ad;
    const char *stil;
    QPalette (*palet)(const QStyle &style);
};

// Every theme's palette is whole: the shades (Light, Midlight, Mid, Dark, Shadow) are made from its
// button colour, not kept from the theme that was on before, since the grid and the boxes paint with them.
QPalette acikRenkler(const QColor &button, const QColor &window)
{
    // The two-colour QPalette constructor derives Light, Midlight, Mid, Dark and Shadow from
    // button; the lines below override only the text, base, selection, tooltip and link roles.
    QPalette p(button, window);
    p.setColor(QPalette::WindowText, QColor(0x1F, 0x23, 0x28));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xEE, 0xF2, 0xF7));
    p.setColor(QPalette::Text, QColor(0x1F, 0x23, 0x28));
    p.setColor(QPalette::ButtonText, QColor(0x1F, 0x23, 0x28));
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, QColor(0x2B, 0x6C, 0xB0));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Link, QColor(0x1A, 0x5A, 0xA0));
    p.setColor(QPalette::LinkVisited, QColor(0x6A, 0x3D, 0x9A));
    p.setColor(QPalette::PlaceholderText, QColor(0x80, 0x86, 0x8E));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6E, 0x75, 0x7E));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x90, 0x96, 0x9E));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x90, 0x96, 0x9E));
    // Disabled input boxes take the window colour, so they blend into the form behind them.
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    return p;
}

QPalette acik(const QStyle &)
{
    return acikRenkler(QColor(0xE9, 0xEC, 0xF1), QColor(0xF3, 0xF5, 0xF8));
}

// Unlike the light themes, this one sets Light through Shadow explicitly instead of using the
// shades derived from its button colour.
QPalette koyu(const QStyle &)
{
    QPalette p(QColor(0x3A, 0x3D, 0x42), QColor(0x2B, 0x2D, 0x31));
    p.setColor(QPalette::WindowText, QColor(0xE6, 0xE6, 0xE6));
    p.setColor(QPalette::Base, QColor(0x1E, 0x1F, 0x22));
    p.setColor(QPalette::AlternateBase, QColor(0x27, 0x29, 0x2D));
    p.setColor(QPalette::Text, QColor(0xE6, 0xE6, 0xE6));
    p.setColor(QPalette::ButtonText, QColor(0xE6, 0xE6, 0xE6));
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, QColor(0x34, 0x70, 0xB8)); // white text reads on it
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x3A, 0x3D, 0x42));
    p.setColor(QPalette::ToolTipText, QColor(0xE6, 0xE6, 0xE6));
    p.setColor(QPalette::Link, QColor(0x7A, 0xB4, 0xF0));
    p.setColor(QPalette::LinkVisited, QColor(0xB4, 0x9A, 0xF0));
    p.setColor(QPalette::PlaceholderText, QColor(0x8A, 0x8F, 0x96));
    p.setColor(QPalette::Light, QColor(0x4A, 0x4D, 0x52));
    p.setColor(QPalette::Midlight, QColor(0x40, 0x43, 0x48));
    p.setColor(QPalette::Mid, QColor(0x30, 0x32, 0x36));
    p.setColor(QPalette::Dark, QColor(0x1A, 0x1B, 0x1E));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9A, 0x9E, 0xA4));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x84, 0x8A));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x84, 0x8A));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0x2B, 0x2D, 0x31));
    return p;
}

QPalette lacivert(const QStyle &)
{
    // Reuses the light palette with a blue button and window, so the derived shades come from
    // 0xC9D8EB. Only the alternate rows and the selection differ from acik.
    QPalette p = acikRenkler(QColor(0xC9, 0xD8, 0xEB), QColor(0xDC, 0xE6, 0xF2));
    p.setColor(QPalette::AlternateBase, QColor(0xE6, 0xEE, 0xF8));
    p.setColor(QPalette::Highlight, QColor(0x1F, 0x3A, 0x68));
    return p;
}

// The style's own palette, with the navy selection of the classic desktop: the style's light blue
// leaves white text too faint.
QPalette klasik(const QStyle &style)
{
    // standardPalette is the style's own default, not the palette currently applied, so nothing
    // from the previous theme carries over.
    QPalette p = style.standardPalette();
    p.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// The order here is the order of TemaAdlari and of the theme cycle. The names are UTF-8 literals
// ("Açık"), which is why they are read with fromUtf8.
const Tema kTemalar[] = {
    {"Açık", "Fusion", acik},
    {"Koyu", "Fusion", koyu},
    {"Lacivert", "Fusion", lacivert},
    {"Klasik", "Windows", klasik},
};

bool styleExists(const char *style)
{
    // Case-insensitive, since QStyleFactory::keys may spell a key with a different letter case
    // than the literal here.
    return QStyleFactory::keys().contains(QLatin1String(style), Qt::CaseInsensitive);
}

} // namespace

QStringList TemaAdlari()
{
    QStringList names;
    for (const Tema &t : kTemalar)
        if (styleExists(t.stil))
            names << QString::fromUtf8(t.ad);
    return names;
}

int BaslangicIndex(const QStringList &names, const QString &stored)
{
    // Nothing stored gives -1, so the first SonrakiIndex step lands on index 0.
    if (stored.isEmpty())
        return -1;
    // Both sides go through AnsiUpperCaseTr and the stored name is trimmed, so "koyu " matches
    // "Koyu". With all four themes offered, "koyu " matches at i=1, the function returns 0, and
    // SonrakiIndex(0, 4) gives 1. A match at i=0 returns -1, the same as no match, and both land
    // on the first theme.
    for (int i = 0; i < names.size(); ++i)
        if (AnsiUpperCaseTr(names[i]) == AnsiUpperCaseTr(stored.trimmed()))
            return i - 1;
    return -1;
}

int SonrakiIndex(int index, int count)
{
    // An empty list has no valid index. Otherwise the index wraps: SonrakiIndex(3, 4) and
    // SonrakiIndex(-1, 4) both give 0.
    if (count <= 0)
        return -1;
    return index + 1 >= count ? 0 : index + 1;
}

bool Uygula(const QString &name)
{
    for (const Tema &t : kTemalar) {
        // The match here is exact and case-sensitive, unlike BaslangicIndex, and a theme whose
        // style is unavailable is treated as unknown.
        if (QString::fromUtf8(t.ad) != name || !styleExists(t.stil))
            continue;
        QStyle *style = QStyleFactory::create(QLatin1String(t.stil));
        // QStyleFactory::create returns null when it cannot build the style, and then nothing has
        // been changed.
        if (!style)
            return false;
        // QApplication takes ownership of the style object.
        QApplication::setStyle(style);
        const QPalette palet = t.palet(*style);
        // The palette is built from the new style, and the icon theme is switched by that
        // palette's window lightness before the palette is applied to the application.
        simge::TemaSec(palet.color(QPalette::Window).lightnessF() < 0.5);
        QApplication::setPalette(palet);
        return true;
    }
    return false;
}

} // namespace temalar
