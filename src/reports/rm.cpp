/*
 * Registers the first TRM created as the global `RM` and clears it on destruction; group 1
 * constants become payroll type names.
 */
#include "rm.h"

#include "core/bordroturu.h"

TRM *RM = nullptr;

TRM::TRM(TQonDM &dm) : TQonRM(dm)
{
    if (!::RM)
        ::RM = this;
}

TRM::~TRM()
{
    if (::RM == this)
        ::RM = nullptr;
}

QString TRM::SabitAck(int grup, int deger) const
{
    if (grup != 1)
        return QStringLiteral("Sabit türü bulunamadı");
    if (deger >= 1 && deger <= 7)
        return BordroTuruAdi(deger);
    return QString::number(deger);
}
