/*
 * Checks TPdfYazici on the two sample pages. Kaydet writes a file whose header and page objects
 * are checked as raw bytes. When Qt PDF is built in, the same file is also loaded to check the
 * page count, the A5 landscape size, the text and the metadata. Yaz into a buffer covers the case
 * of no pages.
 */
#include "ornekrapor.h"

#include "reports/pdfyazici.h"
#include "reports/rapormotoru.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef VEMO_QT_PDF
#include <QPdfDocument>
#include <QPdfSelection>
#endif

TEST(PdfYazici, WritesOnePdfPagePerPage)
{
    const QList<TSayfa> sayfalar = ornekrapor::sayfalar();
    // The sample lays out to two pages, and every page check below depends on that.
    ASSERT_EQ(sayfalar.size(), 2);
    // VEMO_RAPOR_PDF_KLASORU keeps the document there, to be looked at by eye.
    QTemporaryDir dir;
    // The temporary directory is only the fallback, and it is removed when the test ends.
    const QString klasor = qEnvironmentVariable("VEMO_RAPOR_PDF_KLASORU", dir.path());
    const QString dosya = klasor + QStringLiteral("/liste.pdf");
    TPdfYazici y;
    y.Baslik = QStringLiteral("Personel Listesi");
    y.Kaydet(sayfalar, dosya);

    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // These raw checks need no Qt PDF: the version header, and at least one page object in any of
    // the spacings counted.
    EXPECT_TRUE(pdf.startsWith("%PDF-1.6"));
    EXPECT_EQ(pdf.count(QByteArray("/Type /Page\n")) + pdf.count(QByteArray("/Type /Page\r"))
                      + pdf.count(QByteArray("/Type /Page/")) + pdf.count(QByteArray("/Type /Page "))
                      + pdf.count(QByteArray("/Type/Page"))
                  > 0,
              true);

#ifdef VEMO_QT_PDF
    QPdfDocument doc;
    ASSERT_EQ(doc.load(dosya), QPdfDocument::Error::None);
    // One PDF page for each laid-out page.
    ASSERT_EQ(doc.pageCount(), 2);
    // A5 landscape: 210 × 148 mm in points.
    EXPECT_NEAR(doc.pagePointSize(0).width(), 210 / 25.4 * 72, 0.5);
    EXPECT_NEAR(doc.pagePointSize(0).height(), 148 / 25.4 * 72, 0.5);
    const QString s1 = doc.getAllText(0).text();
    const QString s2 = doc.getAllText(1).text();
    // The title line joins the report title with the company name taken from the Kurum source.
    EXPECT_TRUE(s1.contains(QStringLiteral("Personel Listesi – Örnek Belediyesi"))) << s1.toStdString();
    EXPECT_TRUE(s1.contains(QStringLiteral("BORDRO TÜRÜ: Sürekli İşçi (21 kişi)")));
    EXPECT_TRUE(s1.contains(QStringLiteral("Sayfa 1 / 2")));
    EXPECT_TRUE(s2.contains(QStringLiteral("Sayfa 2 / 2")));
    EXPECT_TRUE(s2.contains(QStringLiteral("593.114,90")));
    EXPECT_TRUE(s1.contains(QStringLiteral("İbrahim Aslan")));
    // The title comes from Baslik, the creator and author both from Yazar, and the subject from
    // Konu.
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Personel Listesi"));
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Creator).toString(), TPdfYazici::Yazar);
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Author).toString(), TPdfYazici::Yazar);
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Subject).toString(), TPdfYazici::Konu);
#endif
}

TEST(PdfYazici, NoPagesStillMakeADocument)
{
    // Yaz writes to any open device; even with no pages, the output still begins with a PDF
    // header.
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    TPdfYazici().Yaz({}, b);
    EXPECT_TRUE(b.data().startsWith("%PDF-"));
}
