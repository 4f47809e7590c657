/*
 * Converts column values to numbers: null or blank text reads as 0, and unparsable or infinite
 * values are refused.
 */
#include "kolondeger.h"

#include "core/verror.h"

#include <cmath>

double SayiDeger(const QVariant &v, const QString &kolon)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw VemoError(QStringLiteral("%1 sütununun değeri sayı olmalı.").arg(kolon));
    return d;
}

int TamsayiDeger(const QVariant &v, const QString &kolon)
{
    const double d = SayiDeger(v, kolon);
    // Checked before the cast, so 2.5 or 3e9 is refused rather than truncated or overflowed.
    if (d != std::trunc(d) || std::fabs(d) > 2147483647.0)
        throw VemoError(QStringLiteral("%1 sütununun değeri tamsayı olmalı.").arg(kolon));
    return int(d);
}
