/*
 * Writes the bytes through QSaveFile, which writes to a temporary file and replaces the target
 * only on commit. A failed open, a short write or a failed commit therefore leaves any earlier
 * file in place.
 */
#include "dosyayaz.h"

#include "core/verror.h"

#include <QSaveFile>

void DosyayaYaz(const QString &dosya, const QByteArray &icerik)
{
    QSaveFile f(dosya);
    if (!f.open(QIODevice::WriteOnly))
        throw VemoError(QStringLiteral("\"%1\" dosyası yazılamıyor: %2").arg(dosya, f.errorString()));
    if (f.write(icerik) != icerik.size() || !f.commit())
        throw VemoError(QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(dosya, f.errorString()));
}
