/*
 * Names a report object after its component and builds engines over its design, passing along the
 * report functions when they are set.
 */
#include "rapor.h"

#include "rapormotoru.h"

TRapor::TRapor(const QString &adi, QObject *parent, TRaporTasarimi tasarim) : QObject(parent), Tasarim(std::move(tasarim))
{
    setObjectName(adi);
}

std::unique_ptr<TRaporMotoru> TRapor::MotorOlustur() const
{
    auto motor = std::make_unique<TRaporMotoru>(Tasarim);
    if (Fonksiyonlar)
        motor->FonksiyonlariAta(*Fonksiyonlar);
    return motor;
}
