// The Turkish LIKE over any pattern and text: no crash, no hang, and the same answer as a plain
// dynamic-programming match wherever the pattern has no class or escape.
#include "core/turkishcase.h"
#include "data/turkishlike.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

bool dpMatch(QStringView p, QStringView t)
{
    // at[j]: the first i characters of p match the first j characters of t
    std::vector<char> at(size_t(t.size() + 1), 0);
    at[0] = 1;
    for (qsizetype i = 0; i < p.size(); ++i) {
        std::vector<char> next(at.size(), 0);
        for (qsizetype j = 0; j <= t.size(); ++j) {
            if (p[i] == u'%')
                next[size_t(j)] = at[size_t(j)] || (j > 0 && next[size_t(j - 1)]);
            else if (j > 0 && at[size_t(j - 1)])
                next[size_t(j)] = p[i] == u'_' || trtext::upperChar(p[i]) == trtext::upperChar(t[j - 1]);
        }
        at.swap(next);
    }
    return at[size_t(t.size())];
}

} // namespace

// Input: the pattern, a NUL, the text (UTF-8).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = in.indexOf('\0');
    const QString pattern = QString::fromUtf8(cut < 0 ? in : in.left(cut));
    const QString text = cut < 0 ? QString() : QString::fromUtf8(in.mid(cut + 1));
    const bool found = TurkishLikePattern(pattern).matches(text);
    if (!pattern.contains(u'[') && found != dpMatch(pattern, text))
        std::abort();
    return 0;
}
