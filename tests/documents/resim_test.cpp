/*
 * Tests how pictures and document files are handled on their way into and out of the database. It
 * covers resampling against hand-worked grey levels, fitting sizes into a box, storing pictures as
 * JPEG blobs, rejecting bad input with Turkish messages, naming stored documents, private
 * temporary copies, loading document files and scanning through SANE's test backend. Fixture
 * pictures come from filled() and encoded(). declaredBmp() and declaredJpeg() forge headers that
 * claim a size with no pixels behind it, so the size checks run without decoding huge images. The
 * scanner test needs SANE_CONFIG_DIR set before it runs.
 */
#include "resimornekleri.h"
#include "core/verror.h"
#include "documents/belgedosyasi.h"
#include "documents/belgeyukleme.h"
#include "documents/gecicikopya.h"
#include "documents/resimokuma.h"
#include "documents/resimsaklama.h"
#include "documents/tarayici.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The 7 × 5 fixture of the resampling: one grey level per pixel.
int fixtureLevel(int x, int y)
{
    // Mixes x, y and their product so neighbouring pixels differ in both directions, e.g. (2, 1)
    // gives 74 + 53 + 22 = 149, which stays under 256 before the modulo.
    return (x * 37 + y * 53 + x * y * 11) % 256;
}

TEST(Resampling, MatchesTheFilteredResizeOfTheFixture)
{
    QImage source(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const int v = fixtureLevel(x, y);
            // Red and blue carry the level and green its complement, so the red and blue checks
            // below each see the same filtered value and a swapped channel would show up.
            source.setPixel(x, y, qRgba(v, 255 - v, v, 255));
        }
    // Expected grey levels worked out by hand from the filter's rule (Bell, radius 1, weights of 1/256,
    // mirrored edges, rows first): an independent computation, not this code's output.
    const struct
    {
        int w, h;
        QList<QList<int>> levels;
    } cases[] = {
        {4, 3, {{73, 120, 150, 139}, {131, 134, 137, 141}, {135, 121, 123, 146}}},
        {3, 2, {{113, 134, 140}, {131, 128, 140}}},
        {5, 1, {{108, 123, 134, 139, 142}}},
    };
    for (const auto &c : cases) {
        const QImage out = ResimYenidenOrnekle(source, c.w, c.h);
        // ASSERT rather than EXPECT, so a wrongly sized result stops the case before pixel() reads
        // outside it.
        ASSERT_EQ(out.size(), QSize(c.w, c.h));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const QRgb p = out.pixel(x, y);
                EXPECT_EQ(qRed(p), c.levels[y][x]) << c.w << "x" << c.h << " at " << x << "," << y;
                EXPECT_EQ(qBlue(p), c.levels[y][x]) << c.w << "x" << c.h << " at " << x << "," << y;
                EXPECT_EQ(qAlpha(p), 255);
            }
    }
    // A flat picture stays flat: the weights of every target pixel are divided out.
    const QImage flat = ResimYenidenOrnekle(filled(300, 200, QColor(10, 200, 90)), 97, 61);
    // Corners and centre of a 97 × 61 result from a 300 × 200 source; the 0xFFFFFF mask drops
    // alpha so only the colour is compared.
    for (QPoint p : {QPoint(0, 0), QPoint(48, 30), QPoint(96, 60)})
        EXPECT_EQ(flat.pixel(p) & 0xFFFFFF, qRgb(10, 200, 90) & 0xFFFFFF);
}

TEST(ResimSaklama, BoxSizes)
{
    const struct
    {
        QSize size;
        int box;
        QSize expected;
    } cases[] = {
        {{400, 300}, 500, {400, 300}},  // fits: kept
        {{1000, 500}, 500, {500, 250}},
        {{600, 1200}, 500, {250, 500}},
        {{3000, 2000}, 1000, {1000, 667}},
        {{501, 10}, 500, {500, 10}},
        {{1000, 5}, 500, {500, 2}},     // 2.5: half to even
        {{1000, 7}, 500, {500, 4}},     // 3.5: half to even
        {{5000, 1}, 500, {500, 1}},     // never below one pixel
    };
    // The same limit is passed as width and height. Each size is scaled by the smaller ratio, e.g.
    // 3000 × 2000 into 1000 gives 1000 × 666.67, rounded to 667, while sizes that already fit are
    // returned unchanged.
    for (const auto &c : cases)
        EXPECT_EQ(KutuyaSigdir(c.size, c.box, c.box), c.expected) << c.size.width() << "x" << c.size.height();
}

TEST(ResimSaklama, StoresJpegShrunkOrPassedThrough)
{
    // An empty TResim stores as a null QVariant, not as an empty blob.
    EXPECT_TRUE(StoreJpegImageToBlobField(TResim(), 500, 500).isNull());

    // A JPEG that fits keeps its bytes, also after being read back from its column.
    const QByteArray jpeg = encoded(filled(300, 300), "JPG");
    const TResim read = ResimOku(jpeg);
    // Both reading paths keep the original bytes of a fitting JPEG, so it is stored byte for byte
    // instead of being encoded again with new losses.
    EXPECT_EQ(StoreJpegImageToBlobField(read, 500, 500).toByteArray(), jpeg);
    EXPECT_EQ(StoreJpegImageToBlobField(GetJpegImageFromBlobField(jpeg), 500, 500).toByteArray(), jpeg);

    const struct
    {
        QByteArray bytes;
        QSize expected;
    } cases[] = {
        {encoded(filled(1000, 500), "PNG"), {500, 250}},
        {encoded(filled(600, 1200), "JPG"), {250, 500}},
        {encoded(filled(300, 300), "PNG"), {300, 300}},
        {encoded(filled(501, 10), "BMP"), {500, 10}},
    };
    // Every source format comes out as JPEG, checked by its start-of-image marker FF D8. It is
    // shrunk only when larger than 500 × 500, so the 300 × 300 PNG keeps its size while 501 × 10
    // loses one column.
    for (const auto &c : cases) {
        const QByteArray stored = StoreJpegImageToBlobField(ResimOku(c.bytes), 500, 500).toByteArray();
        ASSERT_TRUE(stored.startsWith("\xFF\xD8")) << c.expected.width();
        EXPECT_EQ(QImage::fromData(stored).size(), c.expected);
    }
    // A changed picture is a bitmap: encoded again even when it fits.
    EXPECT_NE(StoreJpegImageToBlobField(TResim::FromBitmap(read.Bitmap), 500, 500).toByteArray(), jpeg);

    // Transparent parts become white, not black.
    QImage clear(20, 20, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QImage back = QImage::fromData(StoreJpegImageToBlobField(TResim::FromBitmap(clear), 500, 500).toByteArray());
    // A gray level above 250 at the centre leaves room for JPEG noise around pure white.
    EXPECT_GT(qGray(back.pixel(10, 10)), 250);

    // An invalid QVariant, such as a NULL column, reads as an empty picture, while bytes that are
    // not a picture throw VemoError.
    EXPECT_TRUE(GetJpegImageFromBlobField(QVariant()).IsEmpty());
    EXPECT_THROW(GetJpegImageFromBlobField(QByteArray("not a picture")), VemoError);
}

// A BMP header declaring a picture of the given size, with no pixels behind it.
QByteArray declaredBmp(int w, int h)
{
    // 54 bytes hold the 14-byte file header and the 40-byte info header. File size and pixel-data
    // offset are both 54, so nothing follows the header.
    QByteArray b(54, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    // Only width and height vary. One plane and 24 bits per pixel make the rest look like an
    // ordinary bitmap.
    put32(18, quint32(w));
    put32(22, quint32(h));
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(24, b.data() + 28);
    return b;
}

// A small JPEG whose frame header declares the given size.
QByteArray declaredJpeg(int w, int h)
{
    QByteArray b = encoded(filled(16, 16), "JPG");
    // Finds the baseline start-of-frame marker in Qt's own JPEG output. Per the JPEG format,
    // height sits 5 bytes after it and width 7, both big-endian 16-bit. Only the claimed size
    // changes, not the 16 × 16 pixel data.
    const qsizetype sof = b.indexOf(QByteArrayView("\xFF\xC0", 2));
    qToBigEndian<quint16>(quint16(h), b.data() + sof + 5);
    qToBigEndian<quint16>(quint16(w), b.data() + sof + 7);
    return b;
}

TEST(ResimOkuma, BadPicturesGiveATurkishMessage)
{
    const QByteArray jpeg = encoded(filled(400, 300), "JPG");
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"text", QByteArray("%PDF-1.4 not a picture"), "Desteklenmeyen resim dosyası"},
        {"truncated JPEG", jpeg.left(jpeg.size() / 2), "yarıda kesilmiş"},
        {"truncated PNG", encoded(filled(400, 300), "PNG").left(200), "Desteklenmeyen resim dosyası"},
        {"50000 × 50000 declared", declaredJpeg(50000, 50000), "Resim çok büyük (50000 × 50000 piksel)"},
        {"50000 × 50000 bitmap", declaredBmp(50000, 50000), "Desteklenmeyen resim dosyası"}, // Qt's own limit
        {"empty", QByteArray(), "Desteklenmeyen resim dosyası"},
    };
    // Each case must throw VemoError, and the message is matched as a substring so a case pins
    // only its telling part. A case that reads without error is reported by name.
    for (const auto &c : cases) {
        try {
            ResimOku(c.bytes);
            ADD_FAILURE() << c.name << " was read";
        } catch (const VemoError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << c.name << ": " << e.what();
        }
    }
    // ResimOku keeps the original bytes in Jpeg only for JPEG input; a PNG leaves it empty, so
    // storing it later encodes a new JPEG.
    EXPECT_EQ(ResimOku(jpeg).Jpeg, jpeg);
    EXPECT_TRUE(ResimOku(encoded(filled(4, 4), "PNG")).Jpeg.isEmpty());
}

TEST(BelgeDosyasi, NamingRules)
{
    // The folder path is dropped and spaces become underscores; Turkish letters are kept.
    EXPECT_EQ(BelgeDosyaAdi(QStringLiteral("/ev/ali/Yıllık izin formu.pdf")), QStringLiteral("Yıllık_izin_formu.pdf"));
    EXPECT_EQ(BelgeUzantisi(QStringLiteral("Yıllık_izin_formu.pdf")), QStringLiteral(".PDF"));
    // Upper-casing does not follow Turkish rules: i becomes I, not İ.
    EXPECT_EQ(BelgeUzantisi(QStringLiteral("ayar.ini")), QStringLiteral(".INI")); // not the Turkish İ
    // A name with no dot has no extension.
    EXPECT_EQ(BelgeUzantisi(QStringLiteral("BENIOKU")), QString());
    EXPECT_EQ(BelgeAciklamasi(QStringLiteral("Yıllık_izin_formu.pdf")), QStringLiteral("Yıllık izin formu"));
    // Only the last dot starts the extension; underscores turn back into spaces and earlier dots
    // stay.
    EXPECT_EQ(BelgeAciklamasi(QStringLiteral("a.b_c.txt")), QStringLiteral("a.b c"));
    // The code is the number zero-padded to ten digits.
    EXPECT_EQ(BelgeKodu(57), QStringLiteral("0000000057"));
    // The .bmp match ignores case, and only a real extension is replaced, not "bmp" elsewhere in
    // the name.
    EXPECT_EQ(BmpAdiniJpgYap(QStringLiteral("tarama.Bmp")), QStringLiteral("tarama.JPG"));
    EXPECT_EQ(BmpAdiniJpgYap(QStringLiteral("bmp.txt")), QStringLiteral("bmp.txt"));

    // The temporary copy keeps only a clean extension of the stored name.
    const struct
    {
        const char *ad, *uzanti, *expected;
    } cases[] = {
        {"rapor", ".PDF", ".pdf"},           // a name without its extension gets it
        {"a:b?c.pdf", "", ".pdf"},
        {"../../etc/passwd", "", ""},
        {"x.sh", ".S H", ".sh"},
        {"rapor", "../x.PDF", ".pdf"},
        {"kötü.Dosyaadıçokuzunuzantı", "", ".dosyaadoku"},
    };
    // The cases show the result's form: lower case with a leading dot, only ASCII letters and
    // digits kept, at most ten characters, as in ".dosyaadoku". A path with no usable extension
    // yields an empty string.
    for (const auto &c : cases)
        EXPECT_EQ(GoruntulemeUzantisi(QString::fromUtf8(c.ad), QString::fromUtf8(c.uzanti)), QString::fromUtf8(c.expected)) << c.ad;
}

TEST(BelgeDosyasi, TypesTheDesktopWouldRun)
{
    // Each listed type must count as runnable. An unknown ".qqq" and an empty extension must not.
    for (const char *u : {".sh", ".desktop", ".exe", ".bat", ".jar", ".py", ".msi", ".ps1", ".appimage", ".pl"})
        EXPECT_TRUE(CalistirilabilirTur(QString::fromLatin1(u))) << u;
    for (const char *u : {".pdf", ".jpg", ".odt", ".xlsx", ".txt", ".qqq", ""})
        EXPECT_FALSE(CalistirilabilirTur(QString::fromLatin1(u))) << u;
}

TEST(GeciciKopya, OwnNamesInAPrivateFolder)
{
    // Each call writes its bytes to a new file in the same folder under a distinct name that keeps
    // the given extension.
    const QString a = GeciciKopyaYaz("birinci", QStringLiteral(".pdf"));
    const QString b = GeciciKopyaYaz("ikinci", QStringLiteral(".pdf"));
    EXPECT_NE(a, b);
    EXPECT_EQ(QFileInfo(a).absolutePath(), GeciciKlasor());
    EXPECT_TRUE(a.endsWith(QLatin1String(".pdf")));
    // The folder must give no read to group or others and no execute to others.
    EXPECT_EQ(QFileInfo(GeciciKlasor()).permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther), 0);
    QFile f(b);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("ikinci"));
}

TEST(BelgeYukleme, PicturesOnTheWayIn)
{
    QTemporaryDir dir;
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    // A 2400 × 1200 BMP is re-encoded as JPEG and shrunk into a 1000 box, giving 1000 × 500. The
    // name and the stored extension switch to .JPG with it.
    TYuklenenBelge bmp = BelgeDosyasiOku(write(QStringLiteral("eski tarama.bmp"), encoded(filled(2400, 1200), "BMP")));
    EXPECT_TRUE(BmpBelgesi(bmp));
    BmpJpegeDonustur(bmp, BelgeResmi(bmp));
    EXPECT_EQ(bmp.DosyaAdi, QStringLiteral("eski_tarama.JPG"));
    EXPECT_EQ(bmp.Uzanti, QStringLiteral(".JPG"));
    EXPECT_EQ(QImage::fromData(bmp.Icerik, "JPG").size(), QSize(1000, 500));

    TYuklenenBelge jpg = BelgeDosyasiOku(write(QStringLiteral("foto.jpg"), encoded(filled(3000, 2000), "JPG")));
    const TResim resim = BelgeResmi(jpg);
    // 3000 × 2000 is over the 1000 limit and shrinks to 1000 × 667. A 1000 × 1000 picture is not
    // large, so the limit itself is allowed.
    EXPECT_TRUE(BelgeResmiBuyuk(resim));
    BelgeResminiKucult(jpg, resim);
    EXPECT_EQ(QImage::fromData(jpg.Icerik).size(), QSize(1000, 667));
    EXPECT_FALSE(BelgeResmiBuyuk(ResimOku(encoded(filled(1000, 1000), "JPG"))));

    // A file that does not exist throws instead of giving an empty document.
    EXPECT_THROW(BelgeDosyasiOku(dir.filePath(QStringLiteral("yok.pdf"))), VemoError);
}

TEST(Tarayici, ScansAPageFromSanesTestBackend)
{
    // Without the test backend's configuration the device list would be the machine's own, so the
    // test stops here.
    ASSERT_FALSE(qEnvironmentVariable("SANE_CONFIG_DIR").isEmpty())
        << "scripts/test sets up SANE's test backend (SANE_CONFIG_DIR); run the suite through it";
    TTarayici t;
    const QList<TTarayiciCihazi> cihazlar = t.Cihazlar();
    ASSERT_FALSE(cihazlar.isEmpty());
    EXPECT_EQ(cihazlar.first().Ad, QStringLiteral("test:0"));
    const TTaramaSecenekleri s = t.Secenekler(QStringLiteral("test:0"));
    EXPECT_TRUE(s.Kipler.contains(QStringLiteral("Color")));
    EXPECT_TRUE(s.Kipler.contains(QStringLiteral("Gray")));
    EXPECT_TRUE(s.Cozunurlukler.contains(75));
    EXPECT_FALSE(s.Kaynaklar.isEmpty());

    const struct
    {
        const char *kip;
        int dpi;
    } cases[] = {{"Color", 75}, {"Gray", 50}};
    for (const auto &c : cases) {
        QStringList log;
        // The options are source, mode and resolution; an empty source leaves the backend's
        // default. The callback collects progress messages, which must not be empty.
        const QImage page = t.Tara(QStringLiteral("test:0"), {QString(), QString::fromLatin1(c.kip), c.dpi},
                                   [&](const QString &s) { log << s; });
        // The test page is 80 × 100 mm.
        EXPECT_NEAR(page.width(), 80 / 25.4 * c.dpi, 2) << c.kip;
        EXPECT_NEAR(page.height(), 100 / 25.4 * c.dpi, 2) << c.kip;
        EXPECT_FALSE(log.isEmpty());
    }
    // An unknown device name throws VemoError, even with default options.
    EXPECT_THROW(t.Tara(QStringLiteral("yok:9"), {}), VemoError);
}

} // namespace
