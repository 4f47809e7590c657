/*
 * Turns any picture bytes into the JPEG stored in a binary column. The bytes are read with Qt's
 * image reader, and encodeJpeg is the one place that writes a JPEG. The reduction and the detected
 * format together decide whether the input bytes come back untouched.
 */
#include "jpegsakla.h"

#include "core/verror.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cmath>

namespace {
QByteArray encodeJpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Converting to RGB32 first drops any alpha channel, which JPEG cannot hold; a failed write
    // becomes a VemoError carrying the writer's reason.
    writer.setQuality(90);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        throw VemoError(QStringLiteral("Resim JPEG olarak kaydedilemedi!\n\n") + writer.errorString());
    return bytes;
}
} // namespace

QByteArray JpegOlarakSakla(const QByteArray &picture, int largestWidth, int largestHeight)
{
    if (picture.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(picture);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull())
        throw VemoError(QStringLiteral("Resim okunamadı!\n\n") + reader.errorString());
    if (image.width() > largestWidth || image.height() > largestHeight) {
        // The smaller ratio makes both sides fit: 4000x3000 into 800x800 gives a factor of 0.2, so
        // 800x600; std::max keeps a very thin picture from rounding to zero pixels.
        const double factor = std::min(double(largestWidth) / image.width(), double(largestHeight) / image.height());
        const int w = std::max(1, int(std::lrint(image.width() * factor)));
        const int h = std::max(1, int(std::lrint(image.height() * factor)));
        return encodeJpeg(image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // Only a JPEG already within the limits keeps its original bytes.
    if (format == "jpeg" || format == "jpg")
        return picture;
    return encodeJpeg(image);
}
