/*
 * Joins the notes as "-- " comment lines, then each statement followed by a "go" line.
 */
#include "yapifarki.h"

QString TYapiFarki::Metin() const
{
    QStringList satirlar;
    for (const QString &n : Notlar)
        satirlar << QStringLiteral("-- ") + n;
    for (const QString &k : Komutlar)
        satirlar << k << QStringLiteral("go");
    return satirlar.join(QLatin1Char('\n'));
}
