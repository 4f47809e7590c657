/*
 * Encodes a read sheet, or the reason it could not be read, as one QDataStream message made of a
 * signature, a success flag and a payload, and decodes that message back. Decoding checks each
 * step, and any other bytes give a result whose Gecerli is false. The size check and the no-sheet
 * refusal that the spreadsheet readers throw live here too.
 */
#include "calismasayfasi.h"

#include "core/verror.h"

#include <QDataStream>
#include <QIODevice>
#include <functional>

namespace {

// Rows times columns of the grid a sheet becomes.
constexpr qint64 kEnCokHucre = 20'000'000;

constexpr quint32 kImza = 0x56584C53; // "VXLS"
constexpr QDataStream::Version kSurum = QDataStream::Qt_6_4;

// Both writers share this header, so OkumaSonucuOku can tell a sheet from an error by the flag
// alone.
QByteArray yaz(bool tamam, const std::function<void(QDataStream &)> &icerik)
{
    QByteArray r;
    QDataStream d(&r, QIODevice::WriteOnly);
    d.setVersion(kSurum);
    d << kImza << tamam;
    icerik(d);
    return r;
}

} // namespace

void ExcelBoyutKontrol(qint64 satirSayisi, qint64 sutunSayisi)
{
    // For example, 5,000 rows by 5,000 columns is 25,000,000 cells, which is over the limit and
    // refused.
    if (satirSayisi * sutunSayisi > kEnCokHucre)
        throw VemoError(QStringLiteral("Excel sayfası bu program için çok büyük."));
}

void ExcelSayfaYok()
{
    throw VemoError(QStringLiteral("Bu Excel tablosunda hiç sayfa yok!"));
}

QByteArray CalismaSayfasiYaz(const TCalismaSayfasi &sayfa)
{
    return yaz(true, [&](QDataStream &d) { d << sayfa.Ad << qint32(sayfa.SutunSayisi) << sayfa.Satirlar; });
}

QByteArray OkumaHatasiYaz(const QString &mesaj)
{
    return yaz(false, [&](QDataStream &d) { d << mesaj; });
}

TOkumaSonucu OkumaSonucuOku(const QByteArray &bayt)
{
    TOkumaSonucu r;
    QDataStream d(bayt);
    d.setVersion(kSurum);
    quint32 imza = 0;
    bool tamam = false;
    d >> imza >> tamam;
    if (d.status() != QDataStream::Ok || imza != kImza)
        return r;
    if (tamam) {
        qint32 sutun = 0;
        d >> r.Sayfa.Ad >> sutun >> r.Sayfa.Satirlar;
        r.Sayfa.SutunSayisi = sutun;
        // A row of any other width than the stored column count leaves Gecerli false, so callers
        // can index every row up to SutunSayisi.
        for (const QVector<QVariant> &satir : r.Sayfa.Satirlar)
            if (satir.size() != sutun)
                return r;
    } else {
        d >> r.Hata;
    }
    // A truncated stream, trailing bytes or an empty error message each make the result invalid.
    r.Gecerli = d.status() == QDataStream::Ok && d.atEnd() && (tamam || !r.Hata.isEmpty());
    return r;
}
