#pragma once
#include <QByteArray>
#include <QString>

// Writes an export whole or not at all (a save file committed at the end); failures raise VemoError
// naming the file.
void DosyayaYaz(const QString &dosya, const QByteArray &icerik);
