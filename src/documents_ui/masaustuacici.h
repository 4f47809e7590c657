#pragma once
#include <QUrl>
#include <functional>

// Hands a file to the desktop's program for its type (QDesktopServices); never runs the file itself.
// Tests replace it to see what would be opened.
std::function<bool(const QUrl &)> &MasaustuAcici();
