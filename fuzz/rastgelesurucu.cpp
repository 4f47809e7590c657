// The driver of the fuzz targets when there is no libFuzzer: inputs made of random bytes and of random
// changes to the seed files, as many as asked, each given to the target like libFuzzer would.
//   fuzz_x [-runs=N] [-seed=S] [seed files...]
#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

// Characters that mean something to the targets, mixed in more often than chance would.
const char kOzel[] = "%_[]^-\\'\"{}:,.0123456789eE+-\x00\t\n";

QByteArray degistir(QByteArray in, std::mt19937_64 &rng)
{
    const int adim = 1 + int(rng() % 8);
    for (int i = 0; i < adim; ++i) {
        const qsizetype at = in.isEmpty() ? 0 : qsizetype(rng() % quint64(in.size() + 1));
        switch (rng() % 5) {
        case 0: in.insert(at, char(rng())); break;
        case 1: in.insert(at, kOzel[rng() % (sizeof kOzel - 1)]); break;
        case 2: if (at < in.size()) in.remove(at, 1 + qsizetype(rng() % 4)); break;
        case 3: if (at < in.size()) in[at] = char(rng()); break;
        default: in.insert(at, in.mid(qsizetype(rng() % quint64(in.size() + 1)), 1 + qsizetype(rng() % 8))); break;
        }
    }
    return in;
}

} // namespace

int main(int argc, char **argv)
{
    long long runs = 100000;
    unsigned long long seed = 1;
    std::vector<QByteArray> seeds;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-runs=", 6) == 0)
            runs = std::atoll(argv[i] + 6);
        else if (std::strncmp(argv[i], "-seed=", 6) == 0)
            seed = std::strtoull(argv[i] + 6, nullptr, 10);
        else if (argv[i][0] != '-') {
            QFile f(QString::fromLocal8Bit(argv[i]));
            if (f.open(QIODevice::ReadOnly))
                seeds.push_back(f.readAll());
        }
    }
    std::mt19937_64 rng(seed);
    for (long long n = 0; n < runs; ++n) {
        QByteArray in;
        if (!seeds.empty() && rng() % 4 != 0) {
            in = degistir(seeds[rng() % seeds.size()], rng);
        } else {
            in.resize(qsizetype(rng() % 64));
            for (char &c : in)
                c = rng() % 2 ? kOzel[rng() % (sizeof kOzel - 1)] : char(rng());
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(in.constData()), size_t(in.size()));
    }
    std::printf("Done %lld runs\n", runs);
    return 0;
}
