/*
 * Converts between a grid cell's stored value and the text typed over it, by column type.
 * HucreDuzenlemeMetni gives the text an editor starts with. HucreMetniOku reads typed text back
 * into a value, and throws VemoError with a Turkish message when the text does not fit the type.
 */
#include "hucremetni.h"

#include "core/sayicoz.h"
#include "core/tarihcoz.h"
#include "core/verror.h"

#include <QDateTime>
#include <cmath>

QString HucreDuzenlemeMetni(const QVariant &deger, schema::ColType tur)
{
    if (deger.isNull() || !deger.isValid())
        return QString();
    switch (tur) {
    case schema::ColType::Integer: return QString::number(deger.toLongLong());
    case schema::ColType::Float:
        // Fifteen significant digits avoid binary noise, so 0.1 gives "0,1" rather than a long
        // tail; the point becomes the decimal comma.
        return QString::number(deger.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case schema::ColType::DateTime: {
        const QDateTime t = deger.toDateTime();
        // A midnight time shows the date alone, so a pure date is not given a "00:00:00".
        return t.time() == QTime(0, 0) ? t.toString(QStringLiteral("dd.MM.yyyy"))
                                       : t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    default: return deger.toString();
    }
}

namespace {

// Splits at the first space after collapsing whitespace: the part before goes through TarihCoz,
// and the part after is read as H:mm:ss when it has two colons, else as H:mm, so "9:30" gives
// 09:30. With no space the time is midnight.
QVariant tarihOku(const QString &metin)
{
    const QString t = metin.simplified();
    const qsizetype bosluk = t.indexOf(QLatin1Char(' '));
    const std::optional<QDate> gun = TarihCoz(bosluk < 0 ? QStringView(t) : QStringView(t).left(bosluk));
    QTime saat(0, 0);
    if (bosluk >= 0) {
        const QString s = t.mid(bosluk + 1);
        saat = QTime::fromString(s, s.count(QLatin1Char(':')) == 2 ? QStringLiteral("H:mm:ss") : QStringLiteral("H:mm"));
    }
    if (!gun || !saat.isValid())
        throw VemoError(QStringLiteral("Geçerli bir tarih giriniz (gg.aa.yyyy ss:dd): %1").arg(t));
    return QDateTime(*gun, saat);
}

} // namespace

QVariant HucreMetniOku(const QString &metin, schema::ColType tur)
{
    // Text of only whitespace is null for every type, texts included.
    if (metin.trimmed().isEmpty())
        return QVariant();
    switch (tur) {
    case schema::ColType::Integer:
    case schema::ColType::Float: {
        const std::optional<double> v = SayiCoz(metin);
        if (!v)
            throw VemoError(QStringLiteral("Geçerli bir sayı giriniz: %1").arg(metin.trimmed()));
        if (tur == schema::ColType::Float)
            return *v;
        // An integer column refuses "15,5" but takes "15,0" as 15.
        if (*v != std::floor(*v))
            throw VemoError(QStringLiteral("Bu alana tam sayı giriniz; küsurat girilemez (%1).").arg(metin.trimmed()));
        return qlonglong(*v);
    }
    case schema::ColType::DateTime: return tarihOku(metin);
    default: return metin;
    }
}
