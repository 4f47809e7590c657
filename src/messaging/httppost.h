#pragma once
#include <QByteArray>
#include <QString>

// One HTTP POST with a client of its own, waited for with a local event loop (the screen keeps
// painting, a second press of its action is seen). The answer's body comes back as text (UTF-8 when
// its content type says so, the Turkish ANSI code page otherwise); a transport error, an HTTP error
// status or no answer within `zamanAsimiMs` is a VemoError in Turkish.
QString HttpPost(const QString &url, const QByteArray &govde, int zamanAsimiMs);
