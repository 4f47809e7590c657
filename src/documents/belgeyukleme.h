#pragma once
#include "resim.h"

#include <QByteArray>
#include <QString>

// A file loaded into a document row, and the two conversions of pictures offered on the way in.
struct TYuklenenBelge
{
    QByteArray Icerik;
    QString DosyaAdi; // without folder, blanks turned into "_"
    QString Uzanti;   // ".PDF"
    QString Aciklama; // the description it suggests when the row has none
};

// The whole file with its name, type and suggested description; a VemoError when it cannot be read.
TYuklenenBelge BelgeDosyasiOku(const QString &path);

bool BmpBelgesi(const TYuklenenBelge &b);
bool JpegBelgesi(const TYuklenenBelge &b);
// The document's picture; a VemoError when the content is not one.
TResim BelgeResmi(const TYuklenenBelge &b);
// The bitmap stored as JPEG within the document box, its name and type turned to ".JPG".
void BmpJpegeDonustur(TYuklenenBelge &b, const TResim &resim);
// A JPEG larger than the document box on either side.
bool BelgeResmiBuyuk(const TResim &resim);
// The JPEG stored again shrunk into the document box.
void BelgeResminiKucult(TYuklenenBelge &b, const TResim &resim);
