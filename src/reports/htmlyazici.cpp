/*
 * Renders the row table of the pages as HTML. A shared colgroup is built from the column widths,
 * and one table is written per page. Each row is filled left to right with styled cells, with
 * empty cells padding the gaps so every row spans all the columns. Kaydet writes the result as
 * UTF-8.
 */
#include "htmlyazici.h"

#include "dosyayaz.h"
#include "pdfyazici.h"
#include "satirtablosu.h"

namespace {

// Lengths are written in millimetres with two decimals, so 12.5 gives "12.50mm".
QString mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

QString kenar(const TSayfaOgesi &o, int taraf, const char *css)
{
    // A side is drawn only when its bit is set in Kenarlar and the line has a positive thickness.
    if (!(o.Kenarlar & taraf) || o.Kalinlik <= 0)
        return {};
    return QStringLiteral("border-%1:%2 solid %3;").arg(QLatin1String(css), mm(o.Kalinlik), o.CizgiRengi.name());
}

QString stil(const TSayfaOgesi &o)
{
    QString s = QStringLiteral("font-size:%1pt;").arg(o.YaziTipi.Boyut);
    if (o.YaziTipi.Kalin)
        s += QStringLiteral("font-weight:bold;");
    if (o.YaziTipi.Italik)
        s += QStringLiteral("font-style:italic;");
    if (o.YaziTipi.AltiCizili)
        s += QStringLiteral("text-decoration:underline;");
    if (o.Yatay == TYatayHiza::Sag)
        s += QStringLiteral("text-align:right;");
    else if (o.Yatay == TYatayHiza::Orta)
        s += QStringLiteral("text-align:center;");
    else if (o.Yatay == TYatayHiza::IkiYana)
        s += QStringLiteral("text-align:justify;");
    // Black text adds no colour rule, and an invalid fill colour adds no background.
    if (o.Renk != Qt::black)
        s += QStringLiteral("color:%1;").arg(o.Renk.name());
    if (o.Dolgu.isValid())
        s += QStringLiteral("background:%1;").arg(o.Dolgu.name());
    s += kenar(o, KenarSol, "left") + kenar(o, KenarUst, "top") + kenar(o, KenarSag, "right") + kenar(o, KenarAlt, "bottom");
    return s;
}

QString bosHucre(int kapsam)
{
    return kapsam == 1 ? QStringLiteral("<td></td>") : QStringLiteral("<td colspan=\"%1\"></td>").arg(kapsam);
}

} // namespace

QString THtmlYazici::Metin(const QList<TSayfa> &sayfalar) const
{
    const TSatirTablosu tablo(sayfalar);
    const int sutunSayisi = int(tablo.SutunGenislikleri.size());
    QString sutunlar = QStringLiteral("<colgroup>");
    for (double g : tablo.SutunGenislikleri)
        sutunlar += QStringLiteral("<col style=\"width:%1\">").arg(mm(g));
    sutunlar += QStringLiteral("</colgroup>\n");

    // The title and meta values are HTML-escaped. The author and generator come from the static
    // fields of the PDF writer, so both exports carry the same metadata.
    QString out = QStringLiteral("<!DOCTYPE html>\n<html lang=\"tr\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                 "<meta name=\"author\" content=\"%2\">\n<meta name=\"generator\" content=\"%3\">\n<style>\n"
                                 "body { font-family: 'DejaVu Sans', Arial, sans-serif; }\n"
                                 "table { border-collapse: collapse; table-layout: fixed; margin-bottom: 8mm; }\n"
                                 "td { padding: 0.3mm 0.5mm; vertical-align: top; white-space: pre-wrap; }\n"
                                 "table.sayfa + table.sayfa { break-before: page; }\n"
                                 "</style>\n</head>\n<body>\n")
                      .arg(Baslik.toHtmlEscaped(), TPdfYazici::Yazar.toHtmlEscaped(), TPdfYazici::Konu.toHtmlEscaped());
    int sayfa = -1;
    for (const TSatirTablosu::Satir &satir : tablo.Satirlar) {
        // A change of page closes the previous table and opens another, repeating the colgroup so
        // every page table gets the same column widths.
        if (satir.Sayfa != sayfa) {
            if (sayfa >= 0)
                out += QStringLiteral("</table>\n");
            sayfa = satir.Sayfa;
            out += QStringLiteral("<table class=\"sayfa\">\n") + sutunlar;
        }
        out += QStringLiteral("<tr>");
        int sutun = 0;
        for (const TSatirTablosu::Hucre &h : satir.Hucreler) {
            // A cell starting left of the next free column overlaps a cell already written, and it
            // is dropped.
            if (h.Sutun < sutun)
                continue; // a text over another one
            // A gap before the cell becomes one empty spanning cell: a cell at column 3 after one
            // ending at column 1 first adds <td colspan="2"></td>.
            if (h.Sutun > sutun)
                out += bosHucre(h.Sutun - sutun);
            out += QStringLiteral("<td");
            if (h.Kapsam > 1)
                out += QStringLiteral(" colspan=\"%1\"").arg(h.Kapsam);
            out += QStringLiteral(" style=\"%1\">%2</td>").arg(stil(*h.Oge), h.Oge->Metin.toHtmlEscaped());
            sutun = h.Sutun + h.Kapsam;
        }
        // Pads the row out to the full column count.
        if (sutun < sutunSayisi)
            out += bosHucre(sutunSayisi - sutun);
        out += QStringLiteral("</tr>\n");
    }
    // With no rows at all, no table was opened, so none is closed.
    if (sayfa >= 0)
        out += QStringLiteral("</table>\n");
    return out + QStringLiteral("</body>\n</html>\n");
}

void THtmlYazici::Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const
{
    DosyayaYaz(dosya, Metin(sayfalar).toUtf8());
}
