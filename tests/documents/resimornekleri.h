#pragma once
// Pictures the document tests make: a plain colour, and its bytes in a file format.
#include <QBuffer>
#include <QColor>
#include <QImage>

inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QImage filled(int w, int h, QColor c = Qt::darkCyan)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}
