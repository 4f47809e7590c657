#include "calismasayfasi.h"

#include "core/verror.h"

namespace {

// Rows times columns of the grid a sheet becomes.
constexpr qint64 kEnCokHucre = 20'000'000;

} // namespace

void ExcelBoyutKontrol(qint64 satirSayisi, qint64 sutunSayisi)
{
    if (satirSayisi * sutunSayisi > kEnCokHucre)
        throw VemoError(QStringLiteral("Excel sayfası bu program için çok büyük."));
}

void ExcelSayfaYok()
{
    throw VemoError(QStringLiteral("Bu Excel tablosunda hiç sayfa yok!"));
}
