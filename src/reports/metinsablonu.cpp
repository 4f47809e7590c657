/*
 * Splits a report text into plain pieces and bracketed expressions, then produces output by
 * evaluating each expression against the context and formatting it with BicimliDeger. Coz uses
 * blokSonu to find where each block ends; Uret and Ifadeler read only the pieces Coz built.
 */
#include "metinsablonu.h"

#include "gorunumbicimi.h"

#include "core/verror.h"

namespace {

// Index of the bracket closing the block opened at `bas`, -1 when none does.
qsizetype blokSonu(const QString &s, qsizetype bas)
{
    // Depth counts brackets outside quotes; a quote opened by ' or " closes only at the same
    // character. In "[IIF([X] > 0, ']', '')]" the quoted ']' is skipped and the last ']' is
    // returned.
    int derinlik = 0;
    QChar tirnak;
    for (qsizetype i = bas; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!tirnak.isNull()) {
            if (c == tirnak)
                tirnak = QChar();
        } else if (c == u'\'' || c == u'"') {
            tirnak = c;
        } else if (c == u'[') {
            ++derinlik;
        } else if (c == u']' && --derinlik == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace

TMetinSablonu TMetinSablonu::Coz(const QString &metin, bool ifadeler)
{
    TMetinSablonu t;
    if (!ifadeler) {
        t.m_parcalar.append({metin, {}});
        return t;
    }
    QString duz;
    qsizetype i = 0;
    while (i < metin.size()) {
        const qsizetype bas = metin.indexOf(u'[', i);
        if (bas < 0) {
            duz += metin.mid(i);
            break;
        }
        duz += metin.mid(i, bas - i);
        const qsizetype son = blokSonu(metin, bas);
        if (son < 0)
            throw VemoError(QStringLiteral("\"%1\" metnindeki köşeli parantez kapanmıyor.").arg(metin.left(200)));
        if (!duz.isEmpty())
            t.m_parcalar.append({duz, {}});
        duz.clear();
        // The block's inside, brackets removed, is read as one expression; the plain text before
        // it was stored first so the pieces keep their order.
        t.m_parcalar.append({QString(), TIfade::Coz(metin.mid(bas + 1, son - bas - 1))});
        i = son + 1;
    }
    if (!duz.isEmpty())
        t.m_parcalar.append({duz, {}});
    return t;
}

QString TMetinSablonu::Uret(TIfadeBaglami &baglam, const QString &bicim, bool sifirsaBos, QVariant *tekDeger) const
{
    // Only a text made of one expression alone fills tekDeger; otherwise tekDeger is left
    // untouched.
    if (tekDeger && m_parcalar.size() == 1 && !m_parcalar[0].ifade.Bos()) {
        *tekDeger = m_parcalar[0].ifade.Degerlendir(baglam);
        return BicimliDeger(*tekDeger, bicim, sifirsaBos);
    }
    QString out;
    for (const Parca &p : m_parcalar)
        out += p.ifade.Bos() ? p.metin : BicimliDeger(p.ifade.Degerlendir(baglam), bicim, sifirsaBos);
    return out;
}

QList<TIfade> TMetinSablonu::Ifadeler() const
{
    QList<TIfade> out;
    for (const Parca &p : m_parcalar)
        if (!p.ifade.Bos())
            out.append(p.ifade);
    return out;
}
