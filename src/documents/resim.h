#pragma once
#include <QByteArray>
#include <QImage>

// A picture as a screen holds it: the bitmap it shows and, while it still is the JPEG it was read
// from (not changed since), that JPEG's bytes, so that storing it again keeps them unchanged.
struct TResim
{
    QImage Bitmap;
    QByteArray Jpeg;

    bool IsEmpty() const { return Bitmap.isNull(); }
    // A changed picture is a bitmap only.
    static TResim FromBitmap(QImage bitmap) { return {std::move(bitmap), {}}; }
};
