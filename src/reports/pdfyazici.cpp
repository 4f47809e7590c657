#include "pdfyazici.h"

#include "metinolcer.h"
#include "dosyayaz.h"
#include "sayfacizici.h"

#include "core/verror.h"

#include <QBuffer>
#include <QDateTime>
#include <QRegularExpression>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#ifdef __GLIBC__
#include <malloc.h>
#endif

const QString TPdfYazici::Yazar = QStringLiteral("Vemo İnsan Kaynakları ve Bordro");
const QString TPdfYazici::Konu = QStringLiteral("Vemo İnsan Kaynakları ve Bordro Rapor Sistemi");

namespace {

QByteArray pdfMetni(const QString &s)
{
    QByteArray out = "<FEFF";
    for (QChar c : s)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// QPdfWriter has no author and subject: a PDF incremental update appends a document information
// dictionary that has them (a new object, its cross-reference section and a trailer pointing back at
// Qt's), which every reader takes in place of the first.
void bilgiEkle(QByteArray &pdf, const QString &baslik, const QString &yazar, const QString &konu)
{
    static const QRegularExpression boyutRe(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression kokRe(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    static const QRegularExpression xrefRe(QStringLiteral("startxref\\s+(\\d+)"));
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (trailer < 0 || startxref < trailer)
        throw VemoError(QStringLiteral("PDF belgesinin sonu okunamadı."));
    const QString son = QString::fromLatin1(pdf.mid(trailer));
    const auto boyut = boyutRe.match(son);
    const auto kok = kokRe.match(son);
    const auto xref = xrefRe.match(son);
    if (!boyut.hasMatch() || !kok.hasMatch() || !xref.hasMatch())
        throw VemoError(QStringLiteral("PDF belgesinin sonu okunamadı."));
    const int no = boyut.captured(1).toInt();
    if (!pdf.endsWith('\n'))
        pdf += '\n';
    const qsizetype nesne = pdf.size();
    pdf += QByteArray::number(no) + " 0 obj\n<<\n/Title " + pdfMetni(baslik) + "\n/Author " + pdfMetni(yazar) + "\n/Subject "
           + pdfMetni(konu) + "\n/Creator " + pdfMetni(yazar) + "\n/Producer "
           + pdfMetni(QStringLiteral("Qt ") + QLatin1String(qVersion())) + "\n/CreationDate (D:"
           + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1() + "Z)\n>>\nendobj\n";
    const qsizetype yeniXref = pdf.size();
    pdf += "xref\n" + QByteArray::number(no) + " 1\n" + QByteArray::number(nesne).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<<\n/Size " + QByteArray::number(no + 1) + "\n/Root " + kok.captured(1).toLatin1() + "\n/Info "
           + QByteArray::number(no) + " 0 R\n/Prev " + xref.captured(1).toLatin1() + "\n>>\nstartxref\n"
           + QByteArray::number(yeniXref) + "\n%%EOF\n";
}

// Qt's PDF writer builds every page's content in a buffer of its own and frees it when the page is
// written; glibc gives the freed top of the heap back to the system each time and faults it in again
// for the next page, which cost a quarter of the writing time of a 500-page report. Keeping up to
// 64 MB of freed memory in the heap ends that; set once for the process.
void sayfaTamponlariniTut()
{
#ifdef __GLIBC__
    static const bool ayarlandi = mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024) == 1;
    Q_UNUSED(ayarlandi);
#endif
}

} // namespace

QByteArray TPdfYazici::Belge(const QList<TSayfa> &sayfalar) const
{
    sayfaTamponlariniTut();
    QByteArray pdf;
    pdf.reserve(qsizetype(sayfalar.size() + 1) * 16 * 1024); // about what a page of a list takes
    {
        QBuffer tampon(&pdf);
        tampon.open(QIODevice::WriteOnly);
        QPdfWriter w(&tampon);
        w.setResolution(TMetinOlcer::Cozunurluk);
        w.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        w.setTitle(Baslik);
        w.setCreator(Yazar);
        const QList<TSayfa> bosSayfa = {TSayfa()};
        const QList<TSayfa> &cizilecek = sayfalar.isEmpty() ? bosSayfa : sayfalar;
        w.setPageLayout(TSayfaCizici::SayfaDuzeni(cizilecek.first()));
        QPainter p;
        if (!p.begin(&w))
            throw VemoError(QStringLiteral("PDF belgesi başlatılamadı."));
        const double k = TMetinOlcer::Cozunurluk / 25.4;
        for (int i = 0; i < cizilecek.size(); ++i) {
            if (i > 0) {
                w.setPageLayout(TSayfaCizici::SayfaDuzeni(cizilecek[i]));
                w.newPage();
            }
            TSayfaCizici::Ciz(p, cizilecek[i], k);
        }
        p.end();
    }
    bilgiEkle(pdf, Baslik, Yazar, Konu);
    return pdf;
}

void TPdfYazici::Yaz(const QList<TSayfa> &sayfalar, QIODevice &cikis) const
{
    const QByteArray pdf = Belge(sayfalar);
    if (cikis.write(pdf) != pdf.size())
        throw VemoError(QStringLiteral("PDF belgesi yazılamadı: %1").arg(cikis.errorString()));
}

void TPdfYazici::Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const { DosyayaYaz(dosya, Belge(sayfalar)); }
