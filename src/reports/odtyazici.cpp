/*
 * Writes laid-out report pages as an ODF text document: TSatirTablosu turns the pages into rows of
 * cells on shared column widths, and each page becomes one QTextTable whose cells take their text,
 * font, alignment, borders and fill from the page item. Tables after the first start on a new
 * page. The finished document is written by QTextDocumentWriter into memory, and Kaydet writes
 * those bytes to a file.
 */
#include "odtyazici.h"

#include "dosyayaz.h"
#include "satirtablosu.h"

#include "core/verror.h"

#include <QBuffer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

namespace {

// Points per millimetre (72 / 25.4 ≈ 2.835): widths, border thicknesses and padding held in mm are
// multiplied by it.
constexpr double kNoktaMm = 72 / 25.4;

QTextCharFormat karakterBicimi(const TSayfaOgesi &o)
{
    QTextCharFormat f;
    f.setFontFamilies({o.YaziTipi.Adi});
    f.setFontPointSize(o.YaziTipi.Boyut);
    f.setFontWeight(o.YaziTipi.Kalin ? QFont::Bold : QFont::Normal);
    f.setFontItalic(o.YaziTipi.Italik);
    f.setFontUnderline(o.YaziTipi.AltiCizili);
    f.setForeground(o.Renk);
    return f;
}

Qt::Alignment hiza(TYatayHiza h)
{
    switch (h) {
    case TYatayHiza::Sag: return Qt::AlignRight;
    case TYatayHiza::Orta: return Qt::AlignHCenter;
    case TYatayHiza::IkiYana: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

void hucreDoldur(QTextTable *tablo, int r, const TSatirTablosu::Hucre &h)
{
    const TSayfaOgesi &o = *h.Oge;
    // A cell spanning several columns is merged first, so cellAt returns the merged cell and its
    // format applies to the whole span.
    if (h.Kapsam > 1)
        tablo->mergeCells(r, h.Sutun, 1, h.Kapsam);
    QTextTableCell hucre = tablo->cellAt(r, h.Sutun);
    QTextTableCellFormat cf = hucre.format().toTableCellFormat();
    const double kalinlik = o.Kalinlik * kNoktaMm;
    cf.setLeftBorder(o.Kenarlar & KenarSol ? kalinlik : 0);
    cf.setTopBorder(o.Kenarlar & KenarUst ? kalinlik : 0);
    cf.setRightBorder(o.Kenarlar & KenarSag ? kalinlik : 0);
    cf.setBottomBorder(o.Kenarlar & KenarAlt ? kalinlik : 0);
    cf.setBorderBrush(o.CizgiRengi);
    cf.setPadding(TSayfaOgesi::YatayBosluk * kNoktaMm);
    if (o.Dolgu.isValid())
        cf.setBackground(o.Dolgu);
    hucre.setFormat(cf);
    QTextCursor c = hucre.firstCursorPosition();
    QTextBlockFormat bf = c.blockFormat();
    bf.setAlignment(hiza(o.Yatay));
    c.setBlockFormat(bf);
    c.insertText(o.Metin, karakterBicimi(o));
}

} // namespace

QByteArray TOdtYazici::Belge(const QList<TSayfa> &sayfalar) const
{
    const TSatirTablosu tablo(sayfalar);
    QTextDocument belge;
    belge.setMetaInformation(QTextDocument::DocumentTitle, Baslik);
    QTextCursor c(&belge);
    QTextTableFormat tf;
    tf.setCellSpacing(0);
    tf.setCellPadding(0);
    tf.setBorderCollapse(true);
    QList<QTextLength> genislikler;
    for (double g : tablo.SutunGenislikleri)
        genislikler.append(QTextLength(QTextLength::FixedLength, g * kNoktaMm));
    tf.setColumnWidthConstraints(genislikler);
    // At least one column, so a table can still be inserted when no widths exist.
    const int sutunSayisi = std::max(1, int(genislikler.size()));

    for (int bas = 0; bas < tablo.Satirlar.size();) {
        int son = bas;
        // Rows are grouped by page: son stops at the first row of another page, and bas jumps
        // there after the table is filled.
        while (son < tablo.Satirlar.size() && tablo.Satirlar[son].Sayfa == tablo.Satirlar[bas].Sayfa)
            ++son;
        tf.setPageBreakPolicy(bas > 0 ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
        // Qt's ODF writer gives every cell the table's border and no sides of its own: a page whose
        // texts are mostly framed cells (a list) gets a thin grid, any other none.
        int hucre = 0, cerceveli = 0;
        for (int r = bas; r < son; ++r)
            for (const TSatirTablosu::Hucre &h : tablo.Satirlar[r].Hucreler) {
                ++hucre;
                cerceveli += h.Oge->Kenarlar != KenarYok && h.Oge->Kalinlik > 0;
            }
        // More than half framed: 3 framed of 5 cells gives 6 > 5, a grid; 2 of 4 gives 4 > 4,
        // false, so no border.
        const bool izgara = 2 * cerceveli > hucre;
        tf.setBorder(izgara ? 0.5 : 0);
        tf.setBorderStyle(izgara ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
        tf.setBorderBrush(Qt::black);
        // Each table goes after everything already in the document.
        c.movePosition(QTextCursor::End);
        QTextTable *t = c.insertTable(son - bas, sutunSayisi, tf);
        for (int r = bas; r < son; ++r) {
            int sutun = 0;
            for (const TSatirTablosu::Hucre &h : tablo.Satirlar[r].Hucreler)
                if (h.Sutun >= sutun) {
                    hucreDoldur(t, r - bas, h);
                    sutun = h.Sutun + h.Kapsam;
                }
        }
        bas = son;
    }

    QByteArray odt;
    QBuffer tampon(&odt);
    tampon.open(QIODevice::WriteOnly);
    QTextDocumentWriter w(&tampon, "ODF");
    if (!w.write(&belge))
        throw VemoError(QStringLiteral("ODT belgesi yazılamadı."));
    return odt;
}

void TOdtYazici::Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const { DosyayaYaz(dosya, Belge(sayfalar)); }
