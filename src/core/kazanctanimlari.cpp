/*
 * Fills the earnings and deductions tables from one parameter row through a column-reading
 * callback. For each number, the name, multiplier and flag columns are read by prefix plus number,
 * and defaults fill the gaps.
 */
#include "kazanctanimlari.h"

namespace {

bool isEmpty(const QVariant &v)
{
    // An empty text counts as absent, the same as a null value.
    return v.isNull() || v.toString().isEmpty();
}

void readDefinition(TKazanc &k, int no, const QString &prefix, const KolonOku &kolon,
                    const QString &defaultName)
{
    const QString number = QString::number(no);
    k.Sira = no;
    // The multiplier is reset to 1 and read only when the name column is filled, so an unnamed
    // definition keeps 1 whatever its CARPAN column holds.
    k.Carpan = 1;
    const QVariant name = kolon(prefix + QStringLiteral("_ADI") + number);
    if (isEmpty(name)) {
        k.Adi = defaultName;
    } else {
        k.Adi = name.toString();
        const QVariant carpan = kolon(prefix + QStringLiteral("_CARPAN") + number);
        if (!isEmpty(carpan))
            k.Carpan = carpan.toDouble();
    }
    // The flags are read whether or not a name was found; a null column gives empty text, so all
    // three flags are set.
    k.SetFlags(kolon(prefix + QStringLiteral("_PARAM") + number).toString());
}

} // namespace

TKazancTanimlari KazancTanimlariOku(const KolonOku &kolon)
{
    TKazancTanimlari t;
    for (int i = 1; i <= 15; ++i) {
        const QString defaultName = i == 1   ? QStringLiteral("Hafta İçi")
                                    : i == 2 ? QStringLiteral("Hafta Sonu")
                                             : QStringLiteral("Kazanç %1").arg(i);
        readDefinition(t.Kazanclar[i], i, QStringLiteral("KZ"), kolon, defaultName);
    }
    // Only the names are overwritten: multipliers and flags of earnings 1 and 2 still come from
    // the row.
    t.Kazanclar[1].Adi = QStringLiteral("Hafta İçi");
    t.Kazanclar[2].Adi = QStringLiteral("Hafta Sonu");
    for (int j = 1; j <= 5; ++j)
        readDefinition(t.Kesintiler[j], j, QStringLiteral("KS"), kolon, QStringLiteral("Kesinti %1").arg(j));
    return t;
}
