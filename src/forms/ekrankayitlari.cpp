/*
 * Keeps one table of screen factories, keyed by action name, and one opener function, each in a
 * function-local static created on first use. Kaydet replaces any earlier entry of the same name.
 * Bul treats an entry with an empty factory as unregistered. Ac returns null while no opener is
 * set.
 */
#include "ekrankayitlari.h"

#include <QHash>

namespace ekrankayitlari {
namespace {
QHash<QString, TEkran> &registry()
{
    static QHash<QString, TEkran> r;
    return r;
}
} // namespace

void Kaydet(const QString &actionName, TEkranFabrikasi factory, TAcilis acilis)
{
    registry().insert(actionName, TEkran{std::move(factory), acilis});
}

const TEkran *Bul(const QString &actionName)
{
    const auto it = registry().constFind(actionName);
    return it == registry().constEnd() || !it->Olustur ? nullptr : &*it;
}

QStringList Kayitlilar()
{
    QStringList names = registry().keys();
    names.sort();
    return names;
}

void Sil(const QString &actionName)
{
    registry().remove(actionName);
}

namespace {
TEkranAcici &acici()
{
    static TEkranAcici a;
    return a;
}
} // namespace

void AciciKaydet(TEkranAcici a)
{
    acici() = std::move(a);
}

QDialog *Ac(const QString &actionName)
{
    return acici() ? acici()(actionName) : nullptr;
}

} // namespace ekrankayitlari
