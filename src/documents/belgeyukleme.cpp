/*
 * Turns a file on disk into a TYuklenenBelge and offers two picture conversions on the way in, BMP
 * to JPEG and shrinking a large JPEG, both into the BelgeResimKutusu box. A caller tests
 * BmpBelgesi or JpegBelgesi, decodes with BelgeResmi and hands that picture back to the
 * conversion.
 */
#include "belgeyukleme.h"
#include "belgedosyasi.h"
#include "resimokuma.h"
#include "resimsaklama.h"

TYuklenenBelge BelgeDosyasiOku(const QString &path)
{
    TYuklenenBelge b;
    b.Icerik = DosyaOku(path);
    b.DosyaAdi = BelgeDosyaAdi(path);
    b.Uzanti = BelgeUzantisi(b.DosyaAdi);
    b.Aciklama = BelgeAciklamasi(b.DosyaAdi);
    return b;
}

bool BmpBelgesi(const TYuklenenBelge &b)
{
    // Compares with the upper-case form BelgeUzantisi produced; ".JPEG" or ".JPE" files are not
    // JpegBelgesi.
    return b.Uzanti == QLatin1String(".BMP");
}

bool JpegBelgesi(const TYuklenenBelge &b)
{
    return b.Uzanti == QLatin1String(".JPG");
}

TResim BelgeResmi(const TYuklenenBelge &b)
{
    return ResimOku(b.Icerik);
}

void BmpJpegeDonustur(TYuklenenBelge &b, const TResim &resim)
{
    // FromBitmap drops any JPEG bytes, so the store encodes the bitmap, shrinking it only when it
    // exceeds the box.
    b.Icerik = StoreJpegImageToBlobField(TResim::FromBitmap(resim.Bitmap), BelgeResimKutusu, BelgeResimKutusu).toByteArray();
    b.DosyaAdi = BmpAdiniJpgYap(b.DosyaAdi);
    b.Uzanti = QStringLiteral(".JPG");
}

bool BelgeResmiBuyuk(const TResim &resim)
{
    return resim.Bitmap.width() > BelgeResimKutusu || resim.Bitmap.height() > BelgeResimKutusu;
}

void BelgeResminiKucult(TYuklenenBelge &b, const TResim &resim)
{
    // Only useful for a picture larger than the box: a fitting one with its JPEG bytes would be
    // stored back unchanged.
    b.Icerik = StoreJpegImageToBlobField(resim, BelgeResimKutusu, BelgeResimKutusu).toByteArray();
}
