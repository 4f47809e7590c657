/*
 * Keeps one replaceable opener that by default calls QDesktopServices::openUrl.
 */
#include "masaustuacici.h"

#include <QDesktopServices>

std::function<bool(const QUrl &)> &MasaustuAcici()
{
    static std::function<bool(const QUrl &)> acici = [](const QUrl &u) { return QDesktopServices::openUrl(u); };
    return acici;
}
