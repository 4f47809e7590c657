#pragma once
#include "resim.h"

#include <QSize>
#include <QVariant>

// Pictures in their binary columns: JPEG, shrunk to fit a box fixed per column.

// The boxes (largest width and height) of the picture columns.
inline constexpr int KisiResimKutusu = 500;     // TBL_PERSONEL.RESIM, IMZA_RESIM, TBL_PARAM.LOGO1, LOGO2
inline constexpr int BelgeResimKutusu = 1000;   // a document's bitmap converted or JPEG shrunk on loading
inline constexpr int TaranmisBelgeKutusu = 2000; // a scanned page

// The size a picture takes in the box: itself when it fits, else shrunk by the smaller of the two
// factors, each side rounded to the nearest integer (halves to even), at least one pixel.
QSize KutuyaSigdir(QSize size, int largestWidth, int largestHeight);

// The separable filtered resize of the stored pictures: Bell filter of radius 1, integer weights of
// 1/256, 32-bit pixels with the four channels filtered alike, rows first and then columns.
QImage ResimYenidenOrnekle(const QImage &source, int newWidth, int newHeight);

// JPEG bytes at quality 90.
QByteArray JpegKodla(const QImage &image);

// The column's value for a picture: null for an empty one; the JPEG bytes unchanged for a JPEG that
// fits; otherwise the picture (shrunk to fit when larger) encoded as JPEG.
QVariant StoreJpegImageToBlobField(const TResim &picture, int largestHeight, int largestWidth);

// The picture of a column's value: empty for null. A value that is not a picture throws VemoError.
TResim GetJpegImageFromBlobField(const QVariant &value);
