#include "turkishlike.h"
#include "core/turkishcase.h"

TurkishLikePattern::TurkishLikePattern(const QString &p, QChar escape)
{
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (!escape.isNull() && c == escape && i + 1 < p.size()) {
            m_items.append({Kind::Literal, trtext::upperChar(p[++i]).unicode()});
        } else if (c == u'%') {
            if (m_items.isEmpty() || m_items.last().kind != Kind::AnyRun)
                m_items.append({Kind::AnyRun});
        } else if (c == u'_') {
            m_items.append({Kind::AnyOne});
        } else if (c == u'[' && p.indexOf(u']', i + 1) > i + 1) {
            const qsizetype end = p.indexOf(u']', i + 1);
            Item it{Kind::Class};
            qsizetype j = i + 1;
            if (p[j] == u'^' && j + 1 < end) {
                it.negated = true;
                ++j;
            }
            for (; j < end; ++j) {
                const char16_t lo = trtext::upperChar(p[j]).unicode();
                if (j + 2 < end && p[j + 1] == u'-') {
                    it.ranges.append({lo, trtext::upperChar(p[j + 2]).unicode()});
                    j += 2;
                } else {
                    it.ranges.append({lo, lo});
                }
            }
            m_items.append(it);
            i = end;
        } else {
            m_items.append({Kind::Literal, trtext::upperChar(c).unicode()});
        }
    }
}

bool TurkishLikePattern::itemMatches(const Item &it, QChar c) const
{
    switch (it.kind) {
    case Kind::AnyOne: return true;
    case Kind::Literal: return trtext::upperChar(c).unicode() == it.ch;
    case Kind::Class: {
        const QChar u = trtext::upperChar(c);
        const quint32 w = trtext::collationWeight(u);
        bool in = false;
        for (const auto &[lo, hi] : it.ranges) {
            if (lo == hi ? u.unicode() == lo
                         : (w >= trtext::collationWeight(QChar(lo)) && w <= trtext::collationWeight(QChar(hi)))) {
                in = true;
                break;
            }
        }
        return in != it.negated;
    }
    case Kind::AnyRun: break;
    }
    return false;
}

// Greedy match that remembers only the last % seen: when a later item fails, that % takes one more
// character and the items after it start again. Earlier % never need to move, because the items
// between two % match exactly one character each, so the first place a segment fits is as good as
// any later one. Time is at most pattern length times text length.
bool TurkishLikePattern::matches(QStringView text) const
{
    const qsizetype n = m_items.size();
    qsizetype item = 0;
    qsizetype pos = 0;
    qsizetype runItem = -1; // the last % passed
    qsizetype runEnd = 0;   // where the text after it restarts
    while (pos < text.size()) {
        if (item < n && m_items[item].kind == Kind::AnyRun) {
            runItem = item++;
            runEnd = pos;
        } else if (item < n && itemMatches(m_items[item], text[pos])) {
            ++item;
            ++pos;
        } else if (runItem >= 0) {
            item = runItem + 1;
            pos = ++runEnd;
        } else {
            return false;
        }
    }
    while (item < n && m_items[item].kind == Kind::AnyRun)
        ++item;
    return item == n;
}
