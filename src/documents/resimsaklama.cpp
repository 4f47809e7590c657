#include "resimsaklama.h"
#include "resimokuma.h"

#include "core/verror.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double bell(double x)
{
    x = std::fabs(x);
    if (x < 0.5)
        return 0.75 - x * x;
    if (x < 1.5)
        return 0.5 * (x - 1.5) * (x - 1.5);
    return 0.0;
}

constexpr double FilterRadius = 1.0;

struct TKatki
{
    int Kaynak; // source position, mirrored into the picture
    int Agirlik;
};

struct TKatkiListesi
{
    std::vector<TKatki> Katkilar;
    int Toplam = 0;
};

// Which source positions make each target position, and with what weights.
std::vector<TKatkiListesi> katkilar(int eski, int yeni)
{
    // A side of one pixel (old or new) has no (n - 1) spacing to keep: plain ratio.
    const double s = (eski == 1 || yeni == 1) ? double(yeni) / eski : double(yeni - 1) / double(eski - 1);
    std::vector<TKatkiListesi> liste(static_cast<size_t>(yeni));
    for (int i = 0; i < yeni; ++i) {
        const double c = i / s;
        const double genislik = s < 1.0 ? FilterRadius / s : FilterRadius;
        const int ilk = int(std::floor(c - genislik));
        const int son = int(std::ceil(c + genislik));
        TKatkiListesi &l = liste[size_t(i)];
        for (int j = ilk; j <= son; ++j) {
            const double w = s < 1.0 ? s * bell(s * (c - j)) : bell(c - j);
            const int agirlik = int(std::lrint(w * 256.0));
            if (agirlik == 0)
                continue;
            int k = j < 0 ? -j : (j >= eski ? 2 * eski - 1 - j : j);
            k = std::clamp(k, 0, eski - 1);
            l.Katkilar.push_back({k, agirlik});
            l.Toplam += agirlik;
        }
    }
    return liste;
}

inline uchar kanal(int toplam, int agirlik)
{
    const int v = agirlik != 0 ? toplam / agirlik : std::min(toplam >> 8, 255);
    return uchar(std::clamp(v, 0, 255));
}

} // namespace

QSize KutuyaSigdir(QSize size, int largestWidth, int largestHeight)
{
    if (size.width() <= largestWidth && size.height() <= largestHeight)
        return size;
    const double factor = std::min(double(largestWidth) / size.width(), double(largestHeight) / size.height());
    return {std::max(1, int(std::lrint(size.width() * factor))), std::max(1, int(std::lrint(size.height() * factor)))};
}

QImage ResimYenidenOrnekle(const QImage &source, int newWidth, int newHeight)
{
    const QImage src = source.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width();
    const int h = src.height();
    // Rows first: every source row resized to the new width.
    const std::vector<TKatkiListesi> yatay = katkilar(w, newWidth);
    QImage ara(newWidth, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const uchar *in = src.constScanLine(y);
        uchar *out = ara.scanLine(y);
        for (int x = 0; x < newWidth; ++x) {
            const TKatkiListesi &l = yatay[size_t(x)];
            int t[4] = {0, 0, 0, 0};
            for (const TKatki &k : l.Katkilar) {
                const uchar *p = in + 4 * k.Kaynak;
                t[0] += p[0] * k.Agirlik;
                t[1] += p[1] * k.Agirlik;
                t[2] += p[2] * k.Agirlik;
                t[3] += p[3] * k.Agirlik;
            }
            for (int c = 0; c < 4; ++c)
                out[4 * x + c] = kanal(t[c], l.Toplam);
        }
    }
    // Then every column of that result to the new height, a target row at a time.
    const std::vector<TKatkiListesi> dikey = katkilar(h, newHeight);
    QImage hedef(newWidth, newHeight, QImage::Format_ARGB32);
    std::vector<int> t(size_t(newWidth) * 4);
    for (int y = 0; y < newHeight; ++y) {
        std::fill(t.begin(), t.end(), 0);
        const TKatkiListesi &l = dikey[size_t(y)];
        for (const TKatki &k : l.Katkilar) {
            const uchar *in = ara.constScanLine(k.Kaynak);
            for (size_t i = 0; i < t.size(); ++i)
                t[i] += in[i] * k.Agirlik;
        }
        uchar *out = hedef.scanLine(y);
        for (size_t i = 0; i < t.size(); ++i)
            out[i] = kanal(t[i], l.Toplam);
    }
    return hedef;
}

QByteArray JpegKodla(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    if (image.hasAlphaChannel()) {
        // JPEG has no transparency: transparent parts become white, as on paper.
        opaque.fill(Qt::white);
        QPainter(&opaque).drawImage(0, 0, image);
    }
    if (!writer.write(opaque))
        throw VemoError(QStringLiteral("Resim JPEG olarak kaydedilemedi!\n\n") + writer.errorString());
    return bytes;
}

QVariant StoreJpegImageToBlobField(const TResim &picture, int largestHeight, int largestWidth)
{
    if (picture.IsEmpty())
        return {};
    const QSize size = KutuyaSigdir(picture.Bitmap.size(), largestWidth, largestHeight);
    if (size != picture.Bitmap.size())
        return JpegKodla(ResimYenidenOrnekle(picture.Bitmap, size.width(), size.height()));
    if (!picture.Jpeg.isEmpty())
        return picture.Jpeg;
    return JpegKodla(picture.Bitmap);
}

TResim GetJpegImageFromBlobField(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QByteArray bytes = value.toByteArray();
    if (bytes.isEmpty())
        return {};
    return ResimOku(bytes);
}
