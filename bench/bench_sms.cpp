// Preparing a bulk message of 10,000 recipients: the list made from the source rows (placeholders,
// display numbers, duplicates skipped) and the provider's request bodies for all of it (folding and
// each provider's number form), without the exchange itself.
//
//   build/bench/bench_sms [benchmark flags]
#include "messaging/mobilsmsoperator.h"
#include "messaging/toplumesaj.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

TMesajKaynagi kaynak(int adet)
{
    TMesajKaynagi k{{TField{QStringLiteral("REF"), schema::ColType::Integer}, TField{QStringLiteral("ADI")},
                     TField{QStringLiteral("SOYADI")}, TField{QStringLiteral("TELEFON")}},
                    {}};
    for (int i = 0; i < adet; ++i) {
        // Every tenth number repeats an earlier one in another writing.
        const int no = i % 10 == 9 ? i - 5 : i;
        k.Satirlar.append({i + 1, QStringLiteral("Ayşe Gül %1").arg(i), QStringLiteral("Çağlayan"),
                           i % 2 ? QStringLiteral("0532 %1").arg(1000000 + no) : QStringLiteral("+90532%1").arg(1000000 + no)});
    }
    return k;
}

void BM_TopluMesajHazirla(benchmark::State &state)
{
    const TMesajKaynagi k = kaynak(int(state.range(0)));
    THazirlamaAyari ayar;
    ayar.TelefonAlani = QStringLiteral("TELEFON");
    ayar.AliciAdiAlani = QStringLiteral("ADI");
    ayar.Sablon = QStringLiteral("Sayın [$ADI] [$SOYADI], Aralık ayı maaşınız hesabınıza yatırılmıştır. İyi günler dileriz.");
    ayar.Imza = QStringLiteral("İK Bordro");
    ayar.ImzaYeri = iySona;
    qsizetype bayt = 0;
    for (auto _ : state) {
        QList<TMesajSatiri> liste;
        MesajlariHazirla(k, ayar, liste);
        TMobilSmsOperator g{TSmsAyarlari()};
        for (const TMesajSatiri &m : liste)
            if (m.SEC == 1)
                g.AddSmsToList(m.REF.toInt(), m.GSM1, m.MESAJ, m.ADI, {});
        bayt = g.GonderimGovdesi().size();
        benchmark::DoNotOptimize(bayt);
    }
    state.counters["govde_karakter"] = double(bayt);
}
BENCHMARK(BM_TopluMesajHazirla)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
