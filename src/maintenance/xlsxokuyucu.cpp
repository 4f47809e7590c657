/*
 * Reads the first worksheet of an .xlsx workbook: TZip pulls single parts out of the zip, and each
 * part is parsed once with a QXmlStreamReader. XlsxIlkSayfaOku first rejects compound-document
 * files, then reads workbook.xml and its relationships for the first sheet's part and date system,
 * then the shared strings and the per-style date flags. Only then is the sheet itself streamed,
 * because its cells refer to all three. hucreDegeri turns each cell's type, value text and date
 * flag into a QVariant. Every failure in the zip or the XML becomes the same corrupt-file
 * VemoError.
 */
#include "xlsxokuyucu.h"

#include "core/verror.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <minizip/unzip.h>
#include <algorithm>
#include <optional>

namespace {

// A sheet of the program's size never comes near this; a zip that claims more is refused unread.
constexpr quint64 kEnBuyukParca = 256ull * 1024 * 1024;

const QString bozukDosya = QStringLiteral("Excel dosyası okunamadı: dosya bozuk ya da Excel 2007 ve sonrası (.xlsx) "
                                          "biçiminde değil.");

// Owns the minizip handle and closes it on destruction when opening succeeded.
class TZip
{
public:
    // unzOpen64 gives null for a file it cannot open as a zip; Acik reports that.
    explicit TZip(const QString &dosya) : m_zip(unzOpen64(QFile::encodeName(dosya).constData())) {}
    ~TZip()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    bool Acik() const { return m_zip != nullptr; }
    // The part's bytes; nothing when the workbook has no such part.
    std::optional<QByteArray> Parca(const QString &ad)
    {
        // A value of 2 asks minizip for a case-insensitive name match, so a part stored with other
        // capitals is still found.
        if (unzLocateFile(m_zip, ad.toUtf8().constData(), 2) != UNZ_OK)
            return std::nullopt;
        unz_file_info64 bilgi{};
        if (unzGetCurrentFileInfo64(m_zip, &bilgi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw VemoError(bozukDosya);
        // The declared size is refused before anything is inflated; the loop below checks again
        // because the declaration need not match the data.
        if (bilgi.uncompressed_size > kEnBuyukParca)
            throw VemoError(QStringLiteral("Excel dosyası bu program için çok büyük."));
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            throw VemoError(bozukDosya);
        QByteArray r;
        r.reserve(qsizetype(bilgi.uncompressed_size));
        char tampon[65536];
        int n;
        // Reads in 64 KiB pieces and stops as soon as the data passes the limit.
        while ((n = unzReadCurrentFile(m_zip, tampon, sizeof tampon)) > 0) {
            r.append(tampon, n);
            if (quint64(r.size()) > kEnBuyukParca)
                break;
        }
        // n is 0 only at the end of the part; a negative n is a read error and a stop past the
        // limit leaves n positive, so both fail here, as does a failing close.
        const bool tamam = n == 0 && unzCloseCurrentFile(m_zip) == UNZ_OK && quint64(r.size()) <= kEnBuyukParca;
        if (!tamam)
            throw VemoError(bozukDosya);
        return r;
    }

private:
    unzFile m_zip;
};

// A missing attribute gives an empty string, which toInt turns into 0.
QString ozellik(const QXmlStreamReader &x, QLatin1String ad)
{
    return x.attributes().value(ad).toString();
}

// Called after each read loop: malformed or truncated XML ends the loop early with an error set
// instead of throwing.
void hataKontrol(const QXmlStreamReader &x)
{
    if (x.hasError())
        throw VemoError(bozukDosya);
}

struct TKitap
{
    QString SayfaAdi;
    QString SayfaYolu; // the sheet's part, e.g. "xl/worksheets/sheet1.xml"
    // False means the 1900 date system, also when workbookPr is absent.
    bool Tarih1904 = false;
};

TKitap kitapOku(TZip &zip)
{
    const std::optional<QByteArray> kitap = zip.Parca(QStringLiteral("xl/workbook.xml"));
    if (!kitap)
        throw VemoError(bozukDosya);
    TKitap k;
    QString rid;
    QXmlStreamReader x(*kitap);
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == u"workbookPr") {
            const QString d = ozellik(x, QLatin1String("date1904"));
            // Only "1" or "true" select the 1904 system; any other value, or none, keeps 1900.
            k.Tarih1904 = d == u"1" || d == u"true";
        } else if (x.name() == u"sheet" && rid.isEmpty()) {
            k.SayfaAdi = ozellik(x, QLatin1String("name"));
            // Matched on the local name only, so the prefixed relationship id (such as r:id) is
            // found whatever its prefix.
            for (const QXmlStreamAttribute &a : x.attributes())
                if (a.name() == u"id")
                    rid = a.value().toString();
        }
    }
    hataKontrol(x);
    if (rid.isEmpty())
        ExcelSayfaYok();
    const std::optional<QByteArray> iliskiler = zip.Parca(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!iliskiler)
        throw VemoError(bozukDosya);
    QXmlStreamReader r(*iliskiler);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Relationship" && ozellik(r, QLatin1String("Id")) == rid) {
            const QString hedef = ozellik(r, QLatin1String("Target"));
            // Targets are relative to xl/ unless absolute: "worksheets/sheet1.xml" becomes
            // "xl/worksheets/sheet1.xml", "/xl/worksheets/sheet1.xml" loses only its leading
            // slash.
            k.SayfaYolu = hedef.startsWith(u'/') ? hedef.mid(1) : QStringLiteral("xl/") + hedef;
        }
    hataKontrol(r);
    // Empty means no relationship matched the sheet; any path containing ".." is refused as
    // corrupt.
    if (k.SayfaYolu.isEmpty() || k.SayfaYolu.contains(QStringLiteral("..")))
        throw VemoError(bozukDosya);
    return k;
}

// The text of a string item: its own <t>, or the <t> of each rich-text run; phonetic runs left out.
QString metinOgesi(QXmlStreamReader &x, QStringView bitis)
{
    QString r;
    // Depth of nested phonetic runs; text is taken only while it is 0.
    int fonetik = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"rPh")
                ++fonetik;
            else if (x.name() == u"t" && fonetik == 0)
                r += x.readElementText();
        } else if (x.isEndElement()) {
            if (x.name() == u"rPh")
                --fonetik;
            else if (x.name() == bitis)
                break;
        }
    }
    return r;
}

// Each <si> becomes one entry, so an entry's position is the index a shared-string cell holds.
// Without the part the list is empty and every such cell becomes null.
QStringList ortakMetinler(TZip &zip)
{
    QStringList r;
    const std::optional<QByteArray> parca = zip.Parca(QStringLiteral("xl/sharedStrings.xml"));
    if (!parca)
        return r;
    QXmlStreamReader x(*parca);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
            r << metinOgesi(x, u"si");
    hataKontrol(x);
    return r;
}

bool tarihBicimi(int numFmtId, const QString &kod)
{
    // These built-in ids count as dates without looking at any format code.
    if ((numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 45 && numFmtId <= 47))
        return true;
    if (kod.isEmpty())
        return false;
    // A custom format is a date when, outside quoted text and [colour] parts, it has day, month or
    // year letters.
    bool tirnak = false, koseli = false;
    // Trace: "yyyy-mm-dd" is a date at its first 'y'; "[Red]0.00" is not, because the 'd' sits
    // inside brackets; "\"Day\" 0.00" is not, because its letters are quoted.
    for (QChar c : kod) {
        if (c == u'"')
            tirnak = !tirnak;
        else if (!tirnak && c == u'[')
            koseli = true;
        else if (!tirnak && c == u']')
            koseli = false;
        else if (!tirnak && !koseli && QStringLiteral("dDmMyY").contains(c))
            return true;
    }
    return false;
}

// For each cell style (the cell's "s"), whether its number format shows a date.
QVector<bool> tarihStilleri(TZip &zip)
{
    // Empty when the workbook has no styles part; then no cell is read as a date.
    QVector<bool> r;
    const std::optional<QByteArray> parca = zip.Parca(QStringLiteral("xl/styles.xml"));
    if (!parca)
        return r;
    QHash<int, QString> bicimler;
    QXmlStreamReader x(*parca);
    bool hucreStilleri = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            // Formats are collected as they stream by, so an xf sees only numFmt entries that came
            // before cellXfs in the part, as the format orders them.
            if (x.name() == u"numFmt")
                bicimler.insert(ozellik(x, QLatin1String("numFmtId")).toInt(), ozellik(x, QLatin1String("formatCode")));
            else if (x.name() == u"cellXfs")
                hucreStilleri = true;
            else if (x.name() == u"xf" && hucreStilleri) {
                const int id = ozellik(x, QLatin1String("numFmtId")).toInt();
                // Only xf elements inside cellXfs are counted, so the position in r is the cell's
                // "s" value; those of cellStyleXfs are skipped by the flag.
                r << tarihBicimi(id, bicimler.value(id));
            }
        } else if (x.isEndElement() && x.name() == u"cellXfs") {
            hucreStilleri = false;
        }
    }
    hataKontrol(x);
    return r;
}

QVariant hucreDegeri(const QString &tur, const QString &v, const QString &satirIci, bool tarih, bool t1904,
                     const QStringList &ortak)
{
    // An inline string is taken from its <is> text, whatever <v> holds.
    if (tur == u"inlineStr")
        return satirIci;
    // No value means an empty cell; the caller skips it.
    if (v.isEmpty())
        return QVariant();
    if (tur == u"s") {
        bool ok = false;
        const int i = v.toInt(&ok);
        // A non-numeric or out-of-range index gives null rather than an error.
        return ok && i >= 0 && i < ortak.size() ? QVariant(ortak[i]) : QVariant();
    }
    if (tur == u"b")
        return QVariant(v == u"1");
    // Formula string results and error texts stay as the text written.
    if (tur == u"str" || tur == u"e")
        return v;
    if (tur == u"d")
        return QDateTime::fromString(v, Qt::ISODate);
    bool ok = false;
    const double sayi = v.toDouble(&ok);
    // A value that is no number falls back to its text.
    if (!ok)
        return v;
    // Only styles with a date format turn numbers into dates, and only serials from 0 up to the
    // limit set here; others stay numbers. E.g. 1.5 is one day and 12 hours after the epoch.
    if (tarih && sayi >= 0 && sayi < 2958466) {
        // Serial days from the workbook's epoch; the time is the fraction, to the millisecond.
        const QDateTime bas(t1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30), QTime(0, 0));
        // Adding 0.5 rounds the milliseconds to the nearest instead of truncating them.
        return bas.addMSecs(qint64(sayi * 86400000.0 + 0.5));
    }
    return sayi;
}

} // namespace

// Trace "AB12": A gives 1, B gives 1*26+2 = 28, the digit stops the loop, result 27. Lowercase
// letters count the same after toUpper; "12" gives -1 and "ABCD" gives -1.
int XlsxSutunNo(QStringView hucre)
{
    int r = 0, harf = 0;
    for (QChar c : hucre) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        if (++harf > 3)
            return -1; // beyond XFD
        r = r * 26 + (u - u'A' + 1);
    }
    return harf == 0 ? -1 : r - 1;
}

TCalismaSayfasi XlsxIlkSayfaOku(const QString &dosya)
{
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        throw VemoError(QStringLiteral("\"%1\" dosyası açılamadı.").arg(dosya));
    // Password-protected workbooks and the older format are compound documents, not zips.
    if (f.read(8) == QByteArray::fromHex("D0CF11E0A1B11AE1"))
        throw VemoError(QStringLiteral("Bu Excel dosyası parola ile korunuyor ya da eski (.xls) biçiminde; açılamadı."));
    // Closed here because minizip opens the file again by its name.
    f.close();
    TZip zip(dosya);
    if (!zip.Acik())
        throw VemoError(bozukDosya);
    const TKitap kitap = kitapOku(zip);
    const QStringList ortak = ortakMetinler(zip);
    const QVector<bool> tarihler = tarihStilleri(zip);
    const std::optional<QByteArray> sayfa = zip.Parca(kitap.SayfaYolu);
    if (!sayfa)
        throw VemoError(bozukDosya);

    TCalismaSayfasi r;
    r.Ad = kitap.SayfaAdi;
    QXmlStreamReader x(*sayfa);
    // The 1-based number of the row being read; Satirlar is kept at exactly this many rows.
    int satirNo = 0;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != u"row")
            continue;
        const int yazili = ozellik(x, QLatin1String("r")).toInt();
        // Rows the sheet leaves out are empty rows; a row number is trusted only up to Excel's limit.
        satirNo = yazili > satirNo && yazili <= 1048576 ? yazili : satirNo + 1;
        while (r.Satirlar.size() < satirNo)
            r.Satirlar.append(QVector<QVariant>());
        // After the loop above, last() is row satirNo, also for a row holding no values.
        QVector<QVariant> &satir = r.Satirlar.last();
        int sutun = -1;
        // Iterates only the row's children and returns false at </row>.
        while (x.readNextStartElement()) {
            if (x.name() != u"c") {
                x.skipCurrentElement();
                continue;
            }
            const int yaziliSutun = XlsxSutunNo(ozellik(x, QLatin1String("r")));
            // A cell without a readable reference follows the previous cell, and the first such
            // cell of a row goes to column 0.
            sutun = yaziliSutun >= 0 ? yaziliSutun : sutun + 1;
            const QString tur = ozellik(x, QLatin1String("t"));
            // A missing style gives 0, the first cell style.
            const int stil = ozellik(x, QLatin1String("s")).toInt();
            QString v, satirIci;
            // Only <v> and <is> are read; the formula and other children are skipped.
            while (x.readNextStartElement()) {
                if (x.name() == u"v")
                    v = x.readElementText();
                else if (x.name() == u"is")
                    satirIci = metinOgesi(x, u"is");
                else
                    x.skipCurrentElement();
            }
            // A style index outside the table counts as no date.
            const QVariant deger = hucreDegeri(tur, v, satirIci, stil >= 0 && stil < tarihler.size() && tarihler[stil],
                                               kitap.Tarih1904, ortak);
            if (deger.isNull())
                continue;
            // Checked for each stored value with the widest column so far, so a sheet beyond the
            // limits is refused before the rows grow past them.
            ExcelBoyutKontrol(satirNo, std::max(r.SutunSayisi, sutun + 1));
            if (satir.size() <= sutun)
                satir.resize(sutun + 1);
            satir[sutun] = deger;
            r.SutunSayisi = std::max(r.SutunSayisi, sutun + 1);
        }
    }
    hataKontrol(x);
    // Pads every row, including empty ones, to the widest column seen.
    for (QVector<QVariant> &satir : r.Satirlar)
        satir.resize(r.SutunSayisi);
    return r;
}
