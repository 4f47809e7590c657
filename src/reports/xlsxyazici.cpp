/*
 * Turns laid-out report pages into a single worksheet. TSatirTablosu arranges the page items into
 * rows and columns; each cell is written with a format from the Bicimler cache. Numbers and dates
 * keep their values, with the report's masks translated by ExcelBicimi. libxlsxwriter writes to a
 * temporary file, whose bytes are read back; Kaydet saves those bytes.
 */
#include "xlsxyazici.h"

#include "dosyayaz.h"
#include "pdfyazici.h"
#include "satirtablosu.h"

#include "core/verror.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <memory>

namespace {

// Excel puts the thousands separator into the integer placeholders of "#,##0"; FormatFloat takes a
// "," anywhere in the mask.
QString sayiBolumu(QString b)
{
    // Example: "#,##0.00" loses its comma to "###0.00". The placeholders before the point span
    // "###0", and the comma goes before its last three, giving "#,##0.00" again. "0," pads to
    // "###0" and gives "#,##0".
    const bool binlik = b.contains(u',');
    b.remove(u',');
    b.replace(u'\'', u'"');
    if (!binlik)
        return b;
    qsizetype bas = -1, son = -1;
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (b[i] == u'.')
            break;
        if (b[i] == u'0' || b[i] == u'#') {
            if (bas < 0)
                bas = i;
            son = i + 1;
        }
    }
    // With no placeholder before the decimal point, the mask is returned without a thousands
    // separator.
    if (bas < 0)
        return b;
    QString tam = b.mid(bas, son - bas);
    // Padding to four placeholders leaves at least one before the comma, with three after it.
    while (tam.size() < 4)
        tam.prepend(u'#');
    tam.insert(tam.size() - 3, u',');
    return b.left(bas) + tam + b.mid(son);
}

// FormatDateTime's "n" is the minute, which Excel writes "m" after an hour.
QString tarihBicimi(const QString &b)
{
    QString out;
    bool tirnak = false;
    // Either quote sign toggles a literal run and is written as a double quote; an n inside quotes
    // stays as written. Example: "hh:nn" becomes "hh:mm".
    for (QChar c : b) {
        if (c == u'\'' || c == u'"') {
            tirnak = !tirnak;
            out += u'"';
        } else if (!tirnak && (c == u'n' || c == u'N')) {
            out += u'm';
        } else {
            out += c;
        }
    }
    return out;
}

// Texts are cut to 32767 characters, Excel's limit for a cell.
QByteArray utf8(const QString &s) { return s.left(32767).toUtf8(); }

// Sheet names may not hold []:*?/\ and are at most 31 characters.
QString sayfaAdi(QString ad)
{
    for (QChar c : QStringLiteral("[]:*?/\\"))
        ad.replace(c, u' ');
    // Cleaning can leave nothing, as with a title of only "[]"; the sheet is then called Rapor.
    ad = ad.trimmed().left(31);
    return ad.isEmpty() ? QStringLiteral("Rapor") : ad;
}

class Bicimler
{
public:
    explicit Bicimler(lxw_workbook *wb) : m_wb(wb) {}

    lxw_format *bul(const TSayfaOgesi &o, const QString &sayiBicimi)
    {
        const bool kaydir = o.Metin.contains(u'\n');
        // Items with the same mask, weight, slant, alignment and wrap share one format, so the
        // workbook does not gain a format per cell.
        const QString anahtar = QStringLiteral("%1|%2|%3|%4|%5")
                                    .arg(sayiBicimi)
                                    .arg(int(o.YaziTipi.Kalin))
                                    .arg(int(o.YaziTipi.Italik))
                                    .arg(int(o.Yatay))
                                    .arg(int(kaydir));
        auto it = m_bicimler.constFind(anahtar);
        if (it != m_bicimler.constEnd())
            return *it;
        lxw_format *f = workbook_add_format(m_wb);
        if (!sayiBicimi.isEmpty())
            format_set_num_format(f, sayiBicimi.toUtf8().constData());
        if (o.YaziTipi.Kalin)
            format_set_bold(f);
        if (o.YaziTipi.Italik)
            format_set_italic(f);
        if (o.Yatay == TYatayHiza::Sag)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (o.Yatay == TYatayHiza::Orta)
            format_set_align(f, LXW_ALIGN_CENTER);
        // Left alignment needs no call. Every format is top-aligned, and cells wrap only when the
        // text holds a line break.
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        if (kaydir)
            format_set_text_wrap(f);
        m_bicimler.insert(anahtar, f);
        return f;
    }

private:
    lxw_workbook *m_wb;
    QHash<QString, lxw_format *> m_bicimler; // formats belong to the workbook
};

void hucreYaz(lxw_worksheet *ws, lxw_row_t r, lxw_col_t c, const TSayfaOgesi &o, Bicimler &bicimler)
{
    if (o.Metin.isEmpty())
        return; // a blank zero, an empty framed cell
    // Dates keep their value with the item's mask (dd.mm.yyyy when it has none); a QDate reads as
    // midnight. An invalid value falls through to plain text. Any other type is written as a
    // number with its mask translated.
    switch (o.Deger.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime t = o.Deger.toDateTime();
        lxw_datetime d{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                       double(t.time().second())};
        const QString b = o.Bicim.isEmpty() ? QStringLiteral("dd.mm.yyyy") : o.Bicim;
        worksheet_write_datetime(ws, r, c, &d, bicimler.bul(o, TXlsxYazici::ExcelBicimi(b, true)));
        return;
    }
    case QMetaType::UnknownType: break;
    default:
        worksheet_write_number(ws, r, c, o.Deger.toDouble(), bicimler.bul(o, TXlsxYazici::ExcelBicimi(o.Bicim, false)));
        return;
    }
    worksheet_write_string(ws, r, c, utf8(o.Metin).constData(), bicimler.bul(o, QString()));
}

} // namespace

QString TXlsxYazici::ExcelBicimi(const QString &bicim, bool tarih)
{
    if (bicim.isEmpty())
        return {};
    if (tarih)
        return tarihBicimi(bicim);
    // Each ';'-separated section of a mask is converted on its own, so "#,##0;(#,##0)" keeps both
    // parts.
    QStringList bolumler = bicim.split(u';');
    for (QString &b : bolumler)
        b = sayiBolumu(b);
    return bolumler.join(u';');
}

QByteArray TXlsxYazici::Belge(const QList<TSayfa> &sayfalar) const
{
    // libxlsxwriter of the distribution writes to a file only.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw VemoError(QStringLiteral("Geçici klasör açılamadı: %1").arg(dir.errorString()));
    const QString dosya = dir.filePath(QStringLiteral("rapor.xlsx"));
    const QByteArray dosyaAdi = QFile::encodeName(dosya);
    const QByteArray geciciKlasor = QFile::encodeName(dir.path());
    lxw_workbook_options secenekler{};
    // The byte arrays behind these pointers are locals, alive until workbook_close.
    secenekler.tmpdir = const_cast<char *>(geciciKlasor.constData());
    lxw_workbook *wb = workbook_new_opt(dosyaAdi.constData(), &secenekler);
    if (!wb)
        throw VemoError(QStringLiteral("Excel belgesi başlatılamadı."));

    const QByteArray baslik = utf8(Baslik), yazar = utf8(TPdfYazici::Yazar), konu = utf8(TPdfYazici::Konu);
    lxw_doc_properties ozellikler{};
    ozellikler.title = const_cast<char *>(baslik.constData());
    ozellikler.author = const_cast<char *>(yazar.constData());
    ozellikler.subject = const_cast<char *>(konu.constData());
    workbook_set_properties(wb, &ozellikler);

    lxw_worksheet *ws = workbook_add_worksheet(wb, utf8(sayfaAdi(Baslik)).constData());
    Bicimler bicimler(wb);
    const TSatirTablosu tablo(sayfalar);
    // Widths come in mm: a 38 mm column gets a width of 20.
    for (int i = 0; i < tablo.SutunGenislikleri.size(); ++i)
        // A character of Excel's default font is about 1.9 mm wide.
        worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), tablo.SutunGenislikleri[i] / 1.9, nullptr);
    lxw_row_t r = 0;
    for (const TSatirTablosu::Satir &satir : tablo.Satirlar) {
        // Rows past the sheet's last row are dropped.
        if (r >= LXW_ROW_MAX)
            break;
        for (const TSatirTablosu::Hucre &h : satir.Hucreler) {
            const lxw_col_t c = lxw_col_t(h.Sutun);
            // A spanning cell is merged first with an empty string, then hucreYaz writes the value
            // into its first cell. An empty text is not merged, so its columns stay separate
            // cells.
            if (h.Kapsam > 1 && !h.Oge->Metin.isEmpty())
                worksheet_merge_range(ws, r, c, r, lxw_col_t(h.Sutun + h.Kapsam - 1), "", bicimler.bul(*h.Oge, QString()));
            hucreYaz(ws, r, c, *h.Oge, bicimler);
        }
        // Other rows keep the default height. Heights go from mm to points: 10 mm is about 28.35
        // points.
        if (satir.Hucreler.size() == 1 || satir.Yukseklik > 6) // a memo's lines, a title of its own
            worksheet_set_row(ws, r, satir.Yukseklik * 72 / 25.4, nullptr);
        ++r;
    }
    // The file is written only here, and the workbook and its formats are freed; an error code
    // becomes the message.
    const lxw_error hata = workbook_close(wb);
    if (hata != LXW_NO_ERROR)
        throw VemoError(QStringLiteral("Excel belgesi yazılamadı: %1").arg(QString::fromUtf8(lxw_strerror(hata))));
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        throw VemoError(QStringLiteral("Excel belgesi okunamadı: %1").arg(f.errorString()));
    return f.readAll();
}

// Belge is built in full before DosyayaYaz is called, so a failure while building raises before
// the file is touched.
void TXlsxYazici::Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const { DosyayaYaz(dosya, Belge(sayfalar)); }
