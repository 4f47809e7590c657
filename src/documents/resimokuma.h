#pragma once
#include "resim.h"

#include <QString>

// Reading pictures from files, columns and the clipboard's bytes. A file that is not a picture, is cut
// short or declares a size larger than the program handles gives a VemoError with a Turkish text, and
// nothing is allocated for it beyond the reader's limit.

inline constexpr qint64 ResimEnFazlaPiksel = 100'000'000; // 10,000 × 10,000

QString BozukResimMetni();

// Any format Qt's readers know; Jpeg filled when the bytes are a JPEG.
TResim ResimOku(const QByteArray &bytes);
TResim ResimDosyadanOku(const QString &path);
// The whole file; a VemoError naming the file when it cannot be read.
QByteArray DosyaOku(const QString &path);
