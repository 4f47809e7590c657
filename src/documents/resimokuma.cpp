#include "resimokuma.h"

#include "core/verror.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

// Qt refuses larger allocations itself; the size check below answers first with our own text.
constexpr int AllocationLimitMb = 1024;

// A JPEG decoder fills a cut-off picture with grey and reports success: a whole JPEG ends with its
// end-of-image marker (some cameras add a few bytes after it).
bool jpegTamam(const QByteArray &bytes)
{
    const qsizetype eoi = bytes.lastIndexOf(QByteArrayView("\xFF\xD9", 2));
    return eoi >= 0 && bytes.size() - (eoi + 2) <= 1024;
}

} // namespace

QString BozukResimMetni()
{
    return QStringLiteral("Desteklenmeyen resim dosyası ya da resim değil!");
}

TResim ResimOku(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(AllocationLimitMb);
    const QByteArray format = reader.format();
    if (format.isEmpty())
        throw VemoError(BozukResimMetni());
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > ResimEnFazlaPiksel)
        throw VemoError(QStringLiteral("Resim çok büyük (%1 × %2 piksel)! En fazla %3 milyon piksellik resimler açılabilir.")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ResimEnFazlaPiksel / 1'000'000));
    const bool jpeg = format == "jpeg" || format == "jpg";
    if (jpeg && !jpegTamam(bytes))
        throw VemoError(BozukResimMetni() + QStringLiteral("\n\nResim dosyası eksik (yarıda kesilmiş)."));
    QImage image = reader.read();
    if (image.isNull())
        throw VemoError(BozukResimMetni() + QStringLiteral("\n\n") + reader.errorString());
    return {std::move(image), jpeg ? bytes : QByteArray()};
}

QByteArray DosyaOku(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw VemoError(QStringLiteral("Dosya okunamadı: %1\n\n%2").arg(path, f.errorString()));
    // Files are read whole into a column or a picture; refuse what cannot be held.
    if (f.size() > qint64(1) << 31)
        throw VemoError(QStringLiteral("Dosya çok büyük: %1").arg(path));
    return f.readAll();
}

TResim ResimDosyadanOku(const QString &path)
{
    return ResimOku(DosyaOku(path));
}
