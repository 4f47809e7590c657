/*
 * Turns laid-out pages into picture files. `Kaydet` names each page's file with `SayfaDosyasi` and
 * builds its bytes either as SVG or by drawing a bitmap with `Resim` and encoding it in
 * `resimBaytlari`. It then writes the bytes with `DosyayaYaz`. Both drawing paths scale
 * millimetres by a factor k and leave the drawing to `TSayfaCizici::Ciz`.
 */
#include "resimyazici.h"

#include "dosyayaz.h"
#include "pdfyazici.h"
#include "sayfacizici.h"

#include "core/verror.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace {

QByteArray svg(const TSayfa &sayfa, const QString &baslik)
{
    constexpr int kNokta = 96; // a CSS pixel
    // At 96 dots per inch, k ≈ 3.78 pixels per millimetre, so a 210 mm page width gives
    // ceil(793.7) = 794.
    const double k = kNokta / 25.4;
    const QSize boyut(int(std::ceil(sayfa.Genislik * k)), int(std::ceil(sayfa.Yukseklik * k)));
    QByteArray out;
    QBuffer tampon(&out);
    tampon.open(QIODevice::WriteOnly);
    QSvgGenerator g;
    g.setOutputDevice(&tampon);
    g.setResolution(kNokta);
    g.setSize(boyut);
    g.setViewBox(QRect(QPoint(), boyut));
    g.setTitle(baslik);
    g.setDescription(TPdfYazici::Konu);
    QPainter p(&g);
    p.fillRect(QRect(QPoint(), boyut), Qt::white);
    TSayfaCizici::Ciz(p, sayfa, k);
    p.end();
    return out;
}

QByteArray resimBaytlari(const QImage &resim, const QByteArray &bicim, int kalite)
{
    QByteArray out;
    QBuffer tampon(&out);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter w(&tampon, bicim);
    if (bicim == "jpg")
        w.setQuality(kalite);
    // JPEG has no alpha channel, so the picture is converted to opaque RGB32 first.
    if (!w.write(bicim == "jpg" ? resim.convertToFormat(QImage::Format_RGB32) : resim))
        throw VemoError(QStringLiteral("Sayfa resmi yazılamadı: %1").arg(w.errorString()));
    return out;
}

} // namespace

QImage TResimYazici::Resim(const TSayfa &sayfa, int cozunurluk)
{
    const double k = cozunurluk / 25.4;
    // At 150 dots per inch, k ≈ 5.906, so 210 mm gives ceil(1240.2) = 1241 pixels.
    QImage resim(int(std::ceil(sayfa.Genislik * k)), int(std::ceil(sayfa.Yukseklik * k)), QImage::Format_ARGB32_Premultiplied);
    // Fonts are sized by the device's resolution: the picture's own.
    const int noktaMetre = int(std::lround(cozunurluk / 0.0254));
    resim.setDotsPerMeterX(noktaMetre);
    resim.setDotsPerMeterY(noktaMetre);
    resim.fill(Qt::white);
    QPainter p(&resim);
    TSayfaCizici::Ciz(p, sayfa, k);
    return resim;
}

QString TResimYazici::SayfaDosyasi(const QString &dosya, int sayfa, int sayfaSayisi)
{
    if (sayfaSayisi <= 1)
        return dosya;
    const QFileInfo fi(dosya);
    // For "liste.png", page 0 of 3 becomes "liste-01.png". With 120 pages the width grows to 3
    // digits, giving "liste-001". A name without an extension gets only the suffix: "liste-01".
    const QString uzanti = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
    const QString kok = fi.suffix().isEmpty() ? dosya : dosya.left(dosya.size() - uzanti.size());
    const int basamak = std::max(2, int(QString::number(sayfaSayisi).size()));
    return QStringLiteral("%1-%2%3").arg(kok).arg(sayfa + 1, basamak, 10, QLatin1Char('0')).arg(uzanti);
}

QStringList TResimYazici::Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const
{
    QStringList yazilan;
    for (int i = 0; i < sayfalar.size(); ++i) {
        const QString ad = SayfaDosyasi(dosya, i, int(sayfalar.size()));
        // "svg" takes the vector path; any other `Bicim` is passed to `QImageWriter` as the format
        // name.
        DosyayaYaz(ad, Bicim == "svg" ? svg(sayfalar[i], Baslik) : resimBaytlari(Resim(sayfalar[i], Cozunurluk), Bicim, Kalite));
        yazilan << ad;
    }
    return yazilan;
}
