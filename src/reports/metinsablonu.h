#pragma once
#include "ifade.h"

#include <QList>
#include <QString>

class TIfadeBaglami;

// The text of a report object: plain text with expressions in square brackets, "Toplam: [SUM([NET])]".
// A block runs to its matching bracket (brackets and quoted texts inside it count), and its inside is
// one expression: "[ADSOY]", "[Kurum."UNVAN"]", "[IIF([X] > 0, 'Var', 'Yok')]".
class TMetinSablonu
{
public:
    TMetinSablonu() = default;
    // Reads the text; an expression that cannot be read raises VemoError. Without ifadeler the text is
    // taken as it is.
    static TMetinSablonu Coz(const QString &metin, bool ifadeler = true);

    // The text with every block replaced by its value in the display format.
    // A text that is one expression alone gives its value in tekDeger too (when asked for).
    QString Uret(TIfadeBaglami &baglam, const QString &bicim, bool sifirsaBos, QVariant *tekDeger = nullptr) const;

    bool Sabit() const { return m_parcalar.size() <= 1 && (m_parcalar.isEmpty() || m_parcalar[0].ifade.Bos()); }
    QList<TIfade> Ifadeler() const;

private:
    struct Parca
    {
        QString metin; // plain text, when ifade is empty
        TIfade ifade;
    };
    QList<Parca> m_parcalar;
};
