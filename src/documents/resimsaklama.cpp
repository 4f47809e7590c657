/*
 * Stores pictures in binary columns as JPEG fitted into a box. KutuyaSigdir gives the target size,
 * ResimYenidenOrnekle resizes with a separable Bell filter built from precomputed integer weights,
 * and JpegKodla encodes. StoreJpegImageToBlobField chooses between shrinking, keeping the original
 * JPEG bytes and encoding once; GetJpegImageFromBlobField reads a column back through ResimOku.
 */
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

// The quadratic Bell kernel, zero from |x| = 1.5 on: bell(0) = 0.75, bell(0.5) = 0.5, bell(1) =
// 0.125, and its values at whole-number offsets add up to 1.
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

// Which source positions make each target position, and with what weights: the contributions of
// target i are Kaynak/Agirlik[Ilk[i] .. Ilk[i + 1]), their weights summing to Toplam[i].
struct TKatkilar
{
    std::vector<int> Ilk;
    std::vector<int> Kaynak; // source position, mirrored into the picture
    std::vector<int> Agirlik;
    std::vector<int> Toplam;
};

TKatkilar katkilar(int eski, int yeni)
{
    // A side of one pixel (old or new) has no (n - 1) spacing to keep: plain ratio.
    const double s = (eski == 1 || yeni == 1) ? double(yeni) / eski : double(yeni - 1) / double(eski - 1);
    TKatkilar k;
    k.Ilk.reserve(size_t(yeni) + 1);
    k.Toplam.reserve(size_t(yeni));
    for (int i = 0; i < yeni; ++i) {
        k.Ilk.push_back(int(k.Kaynak.size()));
        const double c = i / s;
        // When shrinking, the window widens by 1 / s and the kernel is stretched, so each target
        // pixel averages about 1 / s source pixels; enlarging samples the kernel at unit scale.
        const double genislik = s < 1.0 ? FilterRadius / s : FilterRadius;
        const int ilk = int(std::floor(c - genislik));
        const int son = int(std::ceil(c + genislik));
        int toplam = 0;
        for (int j = ilk; j <= son; ++j) {
            const double w = s < 1.0 ? s * bell(s * (c - j)) : bell(c - j);
            // Weights are in 1/256: 0.75 becomes 192 and 0.125 becomes 32; taps that round to 0
            // are left out entirely.
            const int agirlik = int(std::lrint(w * 256.0));
            if (agirlik == 0)
                continue;
            // Positions outside the picture are mirrored: -1 reads 1 and eski reads eski - 1; the
            // clamp catches a mirror still outside, as -1 on a one-pixel side.
            const int m = j < 0 ? -j : (j >= eski ? 2 * eski - 1 - j : j);
            k.Kaynak.push_back(std::clamp(m, 0, eski - 1));
            k.Agirlik.push_back(agirlik);
            toplam += agirlik;
        }
        k.Toplam.push_back(toplam);
    }
    k.Ilk.push_back(int(k.Kaynak.size()));
    return k;
}

inline uchar kanal(int toplam, int agirlik)
{
    // Dividing by the actual weight sum keeps brightness even when the rounded weights do not add
    // to 256; a target with no taps falls back to a division by 256.
    const int v = agirlik != 0 ? toplam / agirlik : std::min(toplam >> 8, 255);
    return uchar(std::clamp(v, 0, 255));
}

} // namespace

QSize KutuyaSigdir(QSize size, int largestWidth, int largestHeight)
{
    if (size.width() <= largestWidth && size.height() <= largestHeight)
        return size;
    // The smaller ratio keeps the aspect: 2000 × 1000 in a 1000 box gives factors 0.5 and 1.0, so
    // 1000 × 500.
    const double factor = std::min(double(largestWidth) / size.width(), double(largestHeight) / size.height());
    // The floor of one pixel matters for thin pictures: 10000 × 5 into 1000 gives 0.5 for the
    // height, rounded to 0, raised to 1.
    return {std::max(1, int(std::lrint(size.width() * factor))), std::max(1, int(std::lrint(size.height() * factor)))};
}

QImage ResimYenidenOrnekle(const QImage &source, int newWidth, int newHeight)
{
    // RGB32 already is 32 bits with an opaque alpha byte: no copy needed for it.
    const bool direct = source.format() == QImage::Format_ARGB32 || source.format() == QImage::Format_RGB32;
    // Every pixel becomes four bytes in the same order as the intermediate and result images, so
    // the four channels pass through without being named.
    const QImage src = direct ? source : source.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width();
    const int h = src.height();
    // Rows first: every source row resized to the new width.
    const TKatkilar yatay = katkilar(w, newWidth);
    QImage ara(newWidth, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const uchar *in = src.constScanLine(y);
        uchar *out = ara.scanLine(y);
        for (int x = 0; x < newWidth; ++x) {
            int t0 = 0, t1 = 0, t2 = 0, t3 = 0;
            for (int k = yatay.Ilk[size_t(x)], son = yatay.Ilk[size_t(x) + 1]; k < son; ++k) {
                const uchar *p = in + 4 * yatay.Kaynak[size_t(k)];
                const int a = yatay.Agirlik[size_t(k)];
                t0 += p[0] * a;
                t1 += p[1] * a;
                t2 += p[2] * a;
                t3 += p[3] * a;
            }
            const int toplam = yatay.Toplam[size_t(x)];
            out[4 * x] = kanal(t0, toplam);
            out[4 * x + 1] = kanal(t1, toplam);
            out[4 * x + 2] = kanal(t2, toplam);
            out[4 * x + 3] = kanal(t3, toplam);
        }
    }
    // Then every column of that result to the new height, a target row at a time.
    const TKatkilar dikey = katkilar(h, newHeight);
    QImage hedef(newWidth, newHeight, QImage::Format_ARGB32);
    // Four running sums per pixel for one whole target row, to which each contributing
    // intermediate row adds its weighted bytes.
    std::vector<int> t(size_t(newWidth) * 4);
    for (int y = 0; y < newHeight; ++y) {
        std::fill(t.begin(), t.end(), 0);
        for (int k = dikey.Ilk[size_t(y)], son = dikey.Ilk[size_t(y) + 1]; k < son; ++k) {
            const uchar *in = ara.constScanLine(dikey.Kaynak[size_t(k)]);
            const int a = dikey.Agirlik[size_t(k)];
            for (size_t i = 0; i < t.size(); ++i)
                t[i] += in[i] * a;
        }
        uchar *out = hedef.scanLine(y);
        const int toplam = dikey.Toplam[size_t(y)];
        for (size_t i = 0; i < t.size(); ++i)
            out[i] = kanal(t[i], toplam);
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
    // Without alpha the converted copy is encoded as it is; with alpha it is first overwritten
    // with white and the picture drawn on top, blending transparency against white.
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
    // An empty picture stores a null value, not an empty byte array.
    if (picture.IsEmpty())
        return {};
    const QSize size = KutuyaSigdir(picture.Bitmap.size(), largestWidth, largestHeight);
    // A picture larger than the box is always re-encoded from its bitmap, even when it still has
    // its JPEG bytes.
    if (size != picture.Bitmap.size())
        return JpegKodla(ResimYenidenOrnekle(picture.Bitmap, size.width(), size.height()));
    // A fitting unchanged JPEG is stored byte for byte, sparing it another lossy encoding.
    if (!picture.Jpeg.isEmpty())
        return picture.Jpeg;
    return JpegKodla(picture.Bitmap);
}

TResim GetJpegImageFromBlobField(const QVariant &value)
{
    // A null value and an empty byte array both read as no picture.
    if (value.isNull())
        return {};
    const QByteArray bytes = value.toByteArray();
    if (bytes.isEmpty())
        return {};
    return ResimOku(bytes);
}
