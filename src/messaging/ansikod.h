#pragma once
#include <QByteArray>
#include <QString>

// The Turkish ANSI code page (Windows-1254) the SMS providers read and answer in. Characters it has
// no byte for are sent as "?".
QByteArray AnsiKodla(const QString &metin);
QString AnsiCoz(const QByteArray &bayt);
