/*
 * Text folding and number normalising applied before messages reach a provider. Every number form
 * starts from GsmNoTemel's digits-only base form and strips prefixes from it.
 */
#include "smsmetni.h"

QString MesajDuzenle(const QString &gelenMesaj)
{
    static const QString turkce = QStringLiteral("ÇÖÜĞİŞçöüğış'[]");
    static const QString latin = QStringLiteral("COUGIScougis ()");
    QString r = gelenMesaj;
    // Each character is replaced by the one at the same position in latin, so the two strings must
    // stay the same length.
    for (QChar &c : r)
        if (const qsizetype i = turkce.indexOf(c); i >= 0)
            c = latin[i];
    return r;
}

QString GsmNoTemel(const QString &gelenNumara)
{
    QString r;
    for (QChar c : gelenNumara)
        if (c >= u'0' && c <= u'9')
            r += c;
    // Trace: "+90 532 123 45 67" gives the 12 digits 905321234567, which become 00905321234567.
    // "0532 123 45 67" loses its leading 0, leaving 10 digits, and gets "0090" in front.
    if (r.size() == 11 && r.startsWith(u'0'))
        r.remove(0, 1);
    if (r.size() == 12)
        r.prepend(QStringLiteral("00"));
    if (r.size() == 10)
        r.prepend(QStringLiteral("0090"));
    return r;
}

QString GsmNoMobildev(const QString &gelenNumara)
{
    QString r = GsmNoTemel(gelenNumara);
    if (r.startsWith(QStringLiteral("00")))
        r.remove(0, 2);
    return r;
}

QString GsmNoOnHaneli(const QString &gelenNumara)
{
    // The family's reductions in its order; its "+90" rule never meets the base form, which keeps
    // digits only.
    QString r = GsmNoTemel(gelenNumara);
    if (r.startsWith(QStringLiteral("905")))
        r.remove(0, 2);
    // The base form 00905321234567 ends here as 5321234567.
    if (r.startsWith(QStringLiteral("0090")))
        r.remove(0, 4);
    if (r.startsWith(QStringLiteral("05")))
        r.remove(0, 1);
    return r;
}

QString GsmNoFormatla(const QString &numara)
{
    const QString r = GsmNoOnHaneli(numara);
    if (r.size() != 10)
        return r;
    return r.left(3) + u' ' + r.mid(3, 3) + u' ' + r.mid(6, 2) + u' ' + r.mid(8, 2);
}
