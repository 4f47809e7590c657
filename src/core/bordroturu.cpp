/*
 * Holds the fixed table of payroll types and two lookups over it: a linear search by code, and a
 * caption list indexed by code.
 */
#include "bordroturu.h"

const QList<TBordroTuru> &BordroTurleri()
{
    static const QList<TBordroTuru> turler = {{1, QStringLiteral("Sürekli İşçi")},
                                              {3, QStringLiteral("Geçici İşçi")},
                                              {5, QStringLiteral("Huzur Hakkı")},
                                              {7, QStringLiteral("Huzur Hakkı (Görev)")}};
    return turler;
}

QString BordroTuruAdi(int kod)
{
    for (const TBordroTuru &t : BordroTurleri())
        if (t.Kod == kod)
            return t.Adi;
    return QString();
}

QStringList BordroTuruAdDizisi()
{
    QStringList adlar;
    for (const TBordroTuru &t : BordroTurleri()) {
        // Pads with empty texts up to each code: codes 1, 3, 5, 7 give index 0 empty, 1 "Sürekli
        // İşçi", 2 empty, and so on up to index 7.
        while (adlar.size() < t.Kod)
            adlar << QString();
        adlar << t.Adi;
    }
    return adlar;
}
