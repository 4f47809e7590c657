#pragma once
#include <QIcon>
#include <QString>

// The program's icons: one icon theme (Breeze) for every ribbon, tool bar and menu action, our own
// fallback (the style's standard icons) where the theme is not installed or lacks an icon.
namespace simge {

// Chooses the icon theme for the palette: Breeze, or its dark variant on a dark palette. Leaves the
// theme alone when Breeze is not installed.
void TemaSec(bool koyu);
// The icon of one of the program's actions by its object name ("ActionKayitEkle"); null for an
// action without one.
QIcon EylemIkonu(const QString &actionName);
// A theme icon by its freedesktop name.
QIcon Ikon(const QString &themeName);

} // namespace simge
