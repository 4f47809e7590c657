// Workbooks come from outside: any bytes read as an .xls (freexl, in the reading process the program
// starts: vemo-cli from VEMO_CLI_PATH) or an .xlsx (minizip and the XML reader) give a sheet or a Turkish
// VemoError, never a crash or hang of the program; a sheet read has rows as wide as it says, and its
// records have one uniquely named field per column.
#include "core/turkishcase.h"
#include "core/verror.h"
#include "maintenance/exceldosyasi.h"
#include "maintenance/excelyukleme.h"
#include "maintenance/xlsokuyucu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include <cstdint>
#include <cstdlib>

namespace {

void denetle(const TCalismaSayfasi &s)
{
    for (const QVector<QVariant> &satir : s.Satirlar)
        if (satir.size() != s.SutunSayisi)
            std::abort();
    const excelyukleme::TTablo t = excelyukleme::Tablo(s);
    if (!s.Satirlar.isEmpty() && t.Alanlar.size() != s.SutunSayisi)
        std::abort();
    QSet<QString> adlar;
    for (const TField &a : t.Alanlar)
        adlar.insert(AnsiUpperCaseTr(a.Name));
    if (adlar.size() != t.Alanlar.size())
        std::abort();
}

} // namespace

// Input: the first byte's low bit chooses the name's ending (.xls or .xlsx), the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const bool yardimci = [] {
        XlsYardimciProgrami() = qEnvironmentVariable("VEMO_CLI_PATH");
        return true;
    }();
    (void)yardimci;
    static const QString kok = QDir::tempPath() + QStringLiteral("/fuzz_excel_%1").arg(QCoreApplication::applicationPid());
    const QString dosya = kok + (data[0] & 1 ? QStringLiteral(".xlsx") : QStringLiteral(".xls"));
    {
        QFile f(dosya);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    }
    try {
        denetle(ExcelIlkSayfaOku(dosya));
    } catch (const VemoError &e) {
        if (e.message().isEmpty())
            std::abort();
    }
    QFile::remove(dosya);
    return 0;
}
