// The SMS providers' answers are data from outside: every provider reads any answer to its login and
// to a batch without a crash or hang, fails only with its Turkish error, and keeps its credit fields
// consistent. The bulk message template is filled from the same input.
#include "core/verror.h"
#include "messaging/ansikod.h"
#include "messaging/smsgateway.h"
#include "messaging/toplumesaj.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

void oku(TSMSGateway &g, const QString &cevap)
{
    try {
        g.GirisCevabiniOku(cevap);
    } catch (const VemoError &) {
    }
    try {
        g.GonderimCevabiniOku(cevap);
    } catch (const VemoError &) {
    }
}

} // namespace

// Input: the answer; the first byte chooses how it is decoded (the code page or UTF-8).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray ham(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString cevap = data[0] & 1 ? QString::fromUtf8(ham) : AnsiCoz(ham);
    for (int kod = 1; kod <= 7; ++kod) {
        auto g = CreateSMSGateway(kod, false, TSmsAyarlari());
        oku(*g, cevap);
        if ((kod == 3 || kod == 4 || kod == 6 || kod == 7) &&
            qint64(g->Credits) != std::clamp<qint64>(qint64(g->Credits1) + g->Credits2, INT_MIN, INT_MAX) &&
            g->Credits != -1)
            std::abort();
    }
    const TMesajKaynagi kaynak{{TField{QStringLiteral("ADI")}, TField{QStringLiteral("X")}}, {{cevap, QStringLiteral("[$X]")}}};
    const QString dolu = YerTutuculariDoldur(cevap, kaynak, kaynak.Satirlar[0]);
    if (dolu.size() > (cevap.size() + 1) * (cevap.size() + 8))
        std::abort();
    return 0;
}
