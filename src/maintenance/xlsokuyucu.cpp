/*
 * Reads the first worksheet of an .xls workbook with freexl into a TCalismaSayfasi, either in this
 * process or by running a helper program and reading back what it wrote. TFreexl ties the freexl
 * handle to a scope, so every throw after opening still closes it. kontrol and TFreexl::Bilgi turn
 * any failing freexl call into the same corrupt-file VemoError. XlsOkumaSonucu is the helper's
 * side: it turns the read sheet or its error into bytes. XlsAyriSurecteOku parses those bytes back
 * and treats a crash, a timeout or a nonzero exit like a corrupt file.
 */
#include "xlsokuyucu.h"

#include "core/verror.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <freexl.h>
#include <algorithm>

namespace {

const QString bozukDosya = QStringLiteral("Excel dosyası okunamadı: dosya bozuk ya da Excel 97-2003 (.xls) "
                                          "biçiminde değil.");

// freexl wants its handle closed also when opening failed.
class TFreexl
{
public:
    // freexl_open runs in the member initializer, so m_sonuc holds its result before the body runs
    // and Acik can report it.
    explicit TFreexl(const QString &dosya) : m_sonuc(freexl_open(QFile::encodeName(dosya).constData(), &m_kitap)) {}
    ~TFreexl() { freexl_close(m_kitap); }
    TFreexl(const TFreexl &) = delete;
    TFreexl &operator=(const TFreexl &) = delete;

    bool Acik() const { return m_sonuc == FREEXL_OK; }
    const void *Kitap() const { return m_kitap; }
    // Reads one workbook property; a failing query is raised as a corrupt file instead of giving
    // 0.
    unsigned int Bilgi(unsigned short ne) const
    {
        unsigned int deger = 0;
        if (freexl_get_info(m_kitap, ne, &deger) != FREEXL_OK)
            throw VemoError(bozukDosya);
        return deger;
    }

private:
    // Declared before m_sonuc so this nullptr initializer runs before freexl_open writes the
    // handle into it; in the other order the handle would be reset after opening.
    const void *m_kitap = nullptr;
    int m_sonuc;
};

void kontrol(int sonuc)
{
    if (sonuc != FREEXL_OK)
        throw VemoError(bozukDosya);
}

// Integers are widened to double so every number arrives as one type; any type left unhandled
// becomes a null QVariant, which the reading loop skips.
QVariant hucreDegeri(const FreeXL_CellValue &h)
{
    switch (h.type) {
    case FREEXL_CELL_INT: return double(h.value.int_value);
    case FREEXL_CELL_DOUBLE: return h.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return QString::fromUtf8(h.value.text_value);
    default: break;
    }
    // Empty cells and every other cell kind end here as null.
    if (h.type != FREEXL_CELL_DATE && h.type != FREEXL_CELL_DATETIME && h.type != FREEXL_CELL_TIME)
        return QVariant();
    // freexl writes dates and times as ISO text; one it could not make stays text.
    const QString metin = QString::fromLatin1(h.value.text_value);
    if (h.type == FREEXL_CELL_DATE) {
        if (const QDate d = QDate::fromString(metin, Qt::ISODate); d.isValid())
            return d;
    } else if (h.type == FREEXL_CELL_DATETIME) {
        if (const QDateTime t = QDateTime::fromString(metin, QStringLiteral("yyyy-MM-dd HH:mm:ss")); t.isValid())
            return t;
    } else if (const QTime t = QTime::fromString(metin, QStringLiteral("HH:mm:ss")); t.isValid()) {
        return t;
    }
    return metin;
}

// Longer than any sheet of this size takes; a reader that hangs on a damaged file is stopped.
constexpr int kEnUzunOkuma = 120'000;

} // namespace

TCalismaSayfasi XlsIlkSayfaOku(const QString &dosya)
{
    if (QFile f(dosya); !f.open(QIODevice::ReadOnly))
        throw VemoError(QStringLiteral("\"%1\" dosyası açılamadı.").arg(dosya));
    const TFreexl kitap(dosya);
    if (!kitap.Acik())
        throw VemoError(bozukDosya);
    // Checked before the sheet count, so a protected workbook gets its own message rather than the
    // no-sheet one.
    if (kitap.Bilgi(FREEXL_BIFF_PASSWORD) == FREEXL_BIFF_OBFUSCATED)
        throw VemoError(QStringLiteral("Bu Excel dosyası parola ile korunuyor; açılamadı."));
    if (kitap.Bilgi(FREEXL_BIFF_SHEET_COUNT) == 0)
        ExcelSayfaYok();

    TCalismaSayfasi r;
    const char *ad = nullptr;
    kontrol(freexl_get_worksheet_name(kitap.Kitap(), 0, &ad));
    r.Ad = QString::fromUtf8(ad);
    kontrol(freexl_select_active_worksheet(kitap.Kitap(), 0));
    unsigned int satirlar = 0;
    unsigned short sutunlar = 0;
    kontrol(freexl_worksheet_dimensions(kitap.Kitap(), &satirlar, &sutunlar));
    // The dimensions the file claims are checked against the program's limits before any cell is
    // read.
    ExcelBoyutKontrol(satirlar, sutunlar);

    // Rows are made as values turn up: the dimensions a file claims may be far larger than what it holds.
    for (unsigned int s = 0; s < satirlar; ++s) {
        for (unsigned short c = 0; c < sutunlar; ++c) {
            FreeXL_CellValue h;
            kontrol(freexl_get_cell_value(kitap.Kitap(), s, c, &h));
            QVariant deger = hucreDegeri(h);
            if (deger.isNull())
                continue;
            // Rows are filled in increasing s, so after this loop last() is always row s; e.g. a
            // first value at s = 2 appends three rows, the first two staying empty.
            while (r.Satirlar.size() <= qsizetype(s))
                r.Satirlar.append(QVector<QVariant>());
            QVector<QVariant> &satir = r.Satirlar.last();
            // Grows the row only up to this column; the gap is filled with null values.
            if (satir.size() <= c)
                satir.resize(c + 1);
            satir[c] = std::move(deger);
            r.SutunSayisi = std::max(r.SutunSayisi, c + 1);
        }
    }
    // Every row is padded to the widest column seen, so all rows have SutunSayisi cells and
    // nothing exists past the last value.
    for (QVector<QVariant> &satir : r.Satirlar)
        satir.resize(r.SutunSayisi);
    return r;
}

QString &XlsYardimciProgrami()
{
    // Empty until assigned through the returned reference; XlsAyriSurecteOku reads it on each
    // call.
    static QString program;
    return program;
}

QByteArray XlsOkumaSonucu(const QString &dosya)
{
    try {
        // Only VemoError becomes an error answer; any other exception leaves this function.
        return CalismaSayfasiYaz(XlsIlkSayfaOku(dosya));
    } catch (const VemoError &e) {
        return OkumaHatasiYaz(e.message());
    }
}

TCalismaSayfasi XlsAyriSurecteOku(const QString &dosya)
{
    // A copy, so the search below never changes the setting itself.
    QString program = XlsYardimciProgrami();
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("vemo-cli"), {QCoreApplication::applicationDirPath()});
    if (program.isEmpty())
        throw VemoError(QStringLiteral("Excel 97-2003 (.xls) dosyalarını okuyan yardımcı program (vemo-cli) "
                                       "programın klasöründe bulunamadı."));
    QProcess okuyucu;
    okuyucu.setProgram(program);
    okuyucu.setArguments({QStringLiteral("excel-oku"), dosya});
    // Standard error is thrown away; only standard output carries the answer.
    okuyucu.setStandardErrorFile(QProcess::nullDevice());
    okuyucu.start();
    if (!okuyucu.waitForStarted())
        throw VemoError(QStringLiteral("Excel okuyucu program başlatılamadı: %1").arg(okuyucu.errorString()));
    const bool bitti = okuyucu.waitForFinished(kEnUzunOkuma);
    if (!bitti) {
        // Killed and then waited on, so the process has ended before okuyucu goes out of scope.
        okuyucu.kill();
        okuyucu.waitForFinished();
    }
    // A crash, a hang or anything but the reader's own answer is a file it could not read.
    const TOkumaSonucu sonuc = bitti && okuyucu.exitStatus() == QProcess::NormalExit && okuyucu.exitCode() == 0
                                   ? OkumaSonucuOku(okuyucu.readAllStandardOutput())
                                   : TOkumaSonucu();
    if (!sonuc.Gecerli)
        throw VemoError(bozukDosya);
    // A refusal the reader wrote itself (password, size, no sheet) keeps its own message.
    if (!sonuc.Hata.isEmpty())
        throw VemoError(sonuc.Hata);
    return sonuc.Sayfa;
}
