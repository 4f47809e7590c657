/*
 * Holds the table of export formats and sends an export to the writer of the chosen format. The
 * table is built once on first use, and DisaBicimBilgisi looks a format up in it. DisaAktar sets
 * the title on the writers that take one, calls their Kaydet and returns the list of files
 * written.
 */
#include "disaaktarma.h"

#include "csvyazici.h"
#include "duzmetinyazici.h"
#include "htmlyazici.h"
#include "odtyazici.h"
#include "pdfyazici.h"
#include "resimyazici.h"
#include "xlsxyazici.h"

const QList<TDisaBicimBilgisi> &DisaBicimleri()
{
    // A function-local static: it is built on the first call and returned by reference, so every
    // caller shares the one list.
    static const QList<TDisaBicimBilgisi> bicimler = {
        {TDisaBicim::Pdf, QStringLiteral("Pdf"), QStringLiteral("PDF Belgesi"), QStringLiteral("pdf")},
        {TDisaBicim::Xlsx, QStringLiteral("Xlsx"), QStringLiteral("Excel Tablosu (XLSX)"), QStringLiteral("xlsx")},
        {TDisaBicim::Csv, QStringLiteral("Csv"), QStringLiteral("CSV Dosyası (; ile ayrılmış)"), QStringLiteral("csv")},
        {TDisaBicim::Html, QStringLiteral("Html"), QStringLiteral("HTML Sayfası"), QStringLiteral("html")},
        {TDisaBicim::Odt, QStringLiteral("Odt"), QStringLiteral("OpenDocument Metni (ODT)"), QStringLiteral("odt")},
        {TDisaBicim::DuzMetin, QStringLiteral("Metin"), QStringLiteral("Düz Metin"), QStringLiteral("txt")},
        {TDisaBicim::Png, QStringLiteral("Png"), QStringLiteral("PNG Resmi (her sayfa ayrı)"), QStringLiteral("png"), true},
        {TDisaBicim::Jpeg, QStringLiteral("Jpeg"), QStringLiteral("JPEG Resmi (her sayfa ayrı)"), QStringLiteral("jpg"), true},
        {TDisaBicim::Tiff, QStringLiteral("Tiff"), QStringLiteral("TIFF Resmi (her sayfa ayrı)"), QStringLiteral("tif"), true},
        {TDisaBicim::Svg, QStringLiteral("Svg"), QStringLiteral("SVG Çizimi (her sayfa ayrı)"), QStringLiteral("svg"), true},
    };
    return bicimler;
}

const TDisaBicimBilgisi &DisaBicimBilgisi(TDisaBicim bicim)
{
    for (const TDisaBicimBilgisi &b : DisaBicimleri())
        if (b.Bicim == bicim)
            return b;
    // A format missing from the table falls back to the first entry, the PDF one, instead of
    // failing.
    return DisaBicimleri().first();
}

namespace {

// The writers that put the report's name into the file they write.
template <class Yazici>
void basliklaKaydet(const QList<TSayfa> &sayfalar, const QString &dosya, const QString &baslik)
{
    // Any writer used here needs a default constructor, a Baslik member and Kaydet(pages, file).
    // The CSV and plain-text writers are called directly instead, without a title.
    Yazici y;
    y.Baslik = baslik;
    y.Kaydet(sayfalar, dosya);
}

} // namespace

QStringList DisaAktar(TDisaBicim bicim, const QList<TSayfa> &sayfalar, const QString &dosya, const QString &baslik)
{
    switch (bicim) {
    case TDisaBicim::Pdf: basliklaKaydet<TPdfYazici>(sayfalar, dosya, baslik); break;
    case TDisaBicim::Xlsx: basliklaKaydet<TXlsxYazici>(sayfalar, dosya, baslik); break;
    case TDisaBicim::Csv: TCsvYazici().Kaydet(sayfalar, dosya); break;
    case TDisaBicim::Html: basliklaKaydet<THtmlYazici>(sayfalar, dosya, baslik); break;
    case TDisaBicim::Odt: basliklaKaydet<TOdtYazici>(sayfalar, dosya, baslik); break;
    case TDisaBicim::DuzMetin: TDuzMetinYazici().Kaydet(sayfalar, dosya); break;
    case TDisaBicim::Png:
    case TDisaBicim::Jpeg:
    case TDisaBicim::Tiff:
    case TDisaBicim::Svg: {
        TResimYazici y;
        // Only the four image formats reach this case, so the last branch of the chain is SVG.
        y.Bicim = bicim == TDisaBicim::Png ? "png" : bicim == TDisaBicim::Jpeg ? "jpg" : bicim == TDisaBicim::Tiff ? "tiff" : "svg";
        y.Baslik = baslik;
        // Returns the writer's own list of files rather than the single name below.
        return y.Kaydet(sayfalar, dosya);
    }
    }
    // Single-file formats report only the name they were given.
    return {dosya};
}
