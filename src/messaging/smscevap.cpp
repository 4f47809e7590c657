/*
 * Pure text helpers shared by the SMS protocols: they split provider answers into lines, join them
 * back as error text, cut a value from between markers, read numbers strictly and escape XML
 * element text.
 */
#include "smscevap.h"

#include <QtNumeric>

namespace smscevap {

QStringList Satirlar(const QString &cevap)
{
    QString s = cevap;
    // CR LF is replaced first; if lone CRs were replaced first, each CR LF would become two line
    // breaks and an empty line.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    if (s.endsWith(u'\n'))
        s.chop(1);
    // Without this, an empty answer would split into one empty line.
    if (s.isEmpty())
        return {};
    return s.split(u'\n');
}

QString Butun(const QString &cevap)
{
    QString r;
    for (const QString &satir : Satirlar(cevap))
        r += satir + QStringLiteral("\r\n");
    // An empty answer would be an empty error box.
    return r.trimmed().isEmpty() ? QStringLiteral("SMS sağlayıcısı boş cevap döndürdü.") : r;
}

QString SatirSonlariz(const QString &cevap)
{
    QString r = cevap;
    r.remove(u'\r');
    r.remove(u'\n');
    return r;
}

QString Arasi(const QString &metin, const QString &acilis, const QString &kapanis)
{
    const qsizetype a = metin.indexOf(acilis);
    const qsizetype k = metin.indexOf(kapanis);
    if (a < 0 || k < 0)
        return {};
    const qsizetype bas = a + acilis.size();
    // A closing marker found before the end of the opening one also gives empty text. For example,
    // "</a><a>x</a>" with "<a>" and "</a>" gives kapanis at 0 and bas at 7.
    return k > bas ? metin.mid(bas, k - bas) : QString();
}

std::optional<int> TamSayi(QStringView metin)
{
    const QStringView sayi = metin.trimmed();
    if (sayi.isEmpty())
        return std::nullopt;
    // Checked by hand so that only an optional leading sign followed by digits passes; an
    // overflowing value makes toInt fail and gives nullopt.
    for (qsizetype j = 0; j < sayi.size(); ++j)
        if (!sayi[j].isDigit() && !(j == 0 && (sayi[j] == u'-' || sayi[j] == u'+')))
            return std::nullopt;
    bool ok = false;
    const int r = sayi.toInt(&ok);
    return ok ? std::optional<int>(r) : std::nullopt;
}

std::optional<double> Ondalik(QStringView metin)
{
    bool ok = false;
    const double r = metin.trimmed().toDouble(&ok);
    return ok && qIsFinite(r) ? std::optional<double>(r) : std::nullopt;
}

QString Xml(const QString &deger)
{
    QString r = deger;
    // & goes first, because escaping it later would escape the & of &lt; and &gt; again.
    r.replace(u'&', QStringLiteral("&amp;"));
    r.replace(u'<', QStringLiteral("&lt;"));
    r.replace(u'>', QStringLiteral("&gt;"));
    return r;
}

} // namespace smscevap
