/*
 * Builds unhinted, unkerned QFonts from TYaziTipi and measures them on a 1×1 image set to
 * Cozunurluk dots per inch, dividing dots by kMmBasinaNokta to get millimetres. Satirlar splits
 * the text at its own line ends and, when wrapping, lays each paragraph out with QTextLayout at
 * the given width.
 */
#include "metinolcer.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace {
constexpr double kMmBasinaNokta = TMetinOlcer::Cozunurluk / 25.4;
}

TMetinOlcer::TMetinOlcer() : m_aygit(1, 1, QImage::Format_ARGB32)
{
    // 1200 / 0.0254 = 47244.09, rounded to 47244 dots per metre, so the image's resolution matches
    // kMmBasinaNokta.
    const int noktaMetre = int(TMetinOlcer::Cozunurluk / 0.0254 + 0.5);
    m_aygit.setDotsPerMeterX(noktaMetre);
    m_aygit.setDotsPerMeterY(noktaMetre);
}

QFont TMetinOlcer::Font(const TYaziTipi &y)
{
    QFont f(y.Adi);
    f.setPointSizeF(y.Boyut > 0 ? y.Boyut : 1);
    f.setBold(y.Kalin);
    f.setItalic(y.Italik);
    f.setUnderline(y.AltiCizili);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

double TMetinOlcer::SatirYuksekligi(const TYaziTipi &y) const
{
    return QFontMetricsF(Font(y), &m_aygit).lineSpacing() / kMmBasinaNokta;
}

QStringList TMetinOlcer::Satirlar(const QString &metin, const TYaziTipi &y, double genislik, bool kaydir) const
{
    QString duz = metin;
    duz.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList paragraflar = duz.split(u'\n');
    if (!kaydir)
        return paragraflar;
    const QFont font = Font(y);
    // Widths below 0.1 mm are raised to 0.1 mm; 10 mm becomes about 472 dots.
    const double en = std::max(genislik, 0.1) * kMmBasinaNokta;
    QStringList out;
    QTextOption secenek;
    secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &p : paragraflar) {
        // Blank paragraphs are kept as empty lines, so the line count still matches the text's own
        // line ends.
        if (p.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout dizgi(p, font, &m_aygit);
        dizgi.setTextOption(secenek);
        dizgi.beginLayout();
        for (QTextLine satir = dizgi.createLine(); satir.isValid(); satir = dizgi.createLine()) {
            satir.setLineWidth(en);
            QString parca = p.mid(satir.textStart(), satir.textLength());
            // Trailing spaces left at a wrap point are dropped.
            while (parca.endsWith(u' '))
                parca.chop(1);
            out << parca;
        }
        dizgi.endLayout();
    }
    return out;
}
