/*
 * Keeps a list of links between the number boxes of the payroll record screen and the record's
 * columns. Ekle builds the list; bul finds a link by box and Kutu finds one by column name. Goster
 * and Oku move values between the record and the boxes through PuantajDegerOku and
 * PuantajDegerYaz.
 */
#include "puantajeditorleri.h"

#include "core/verror.h"
#include "forms/dbeditors.h"

void TPuantajEditorleri::Ekle(const QString &alan, TNumberEdit *kutu)
{
    const TPuantajKolon *k = PuantajKolonBul(alan);
    if (!k)
        throw VemoError(QStringLiteral("Puantaj alanı bulunamadı: ") + alan);
    // The box is held through a QPointer, so a box destroyed later becomes null in its link; bul,
    // Kutular and Goster skip such links, while Kutu can return that null.
    m_baglantilar.append({kutu, k});
}

const TPuantajEditorleri::Baglanti *TPuantajEditorleri::bul(const QWidget *kutu) const
{
    // A linear search where the first match wins, so a box added twice answers with the column it
    // was first given.
    for (const Baglanti &b : m_baglantilar)
        if (b.kutu && b.kutu == kutu)
            return &b;
    return nullptr;
}

TNumberEdit *TPuantajEditorleri::Kutu(const QString &alan) const
{
    for (const Baglanti &b : m_baglantilar)
        if (b.kolon->Ad.compare(alan, Qt::CaseInsensitive) == 0)
            return b.kutu;
    return nullptr;
}

QString TPuantajEditorleri::Alan(const QWidget *kutu) const
{
    const Baglanti *b = bul(kutu);
    return b ? b->kolon->Ad : QString();
}

QList<TNumberEdit *> TPuantajEditorleri::Kutular() const
{
    QList<TNumberEdit *> r;
    for (const Baglanti &b : m_baglantilar)
        if (b.kutu)
            r << b.kutu;
    return r;
}

void TPuantajEditorleri::Goster(const TPuantaj &r, const QWidget *haric) const
{
    for (const Baglanti &b : m_baglantilar)
        if (b.kutu && b.kutu != haric)
            b.kutu->SetValue(PuantajDegerOku(r, *b.kolon));
}

bool TPuantajEditorleri::Oku(const QWidget *kutu, TPuantaj &r) const
{
    const Baglanti *b = bul(kutu);
    if (!b || !b->kutu->IsValid())
        return false;
    PuantajDegerYaz(r, *b->kolon, b->kutu->Value());
    return true;
}
