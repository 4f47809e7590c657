#pragma once
#include "data/qondm.h"

#include <QStringList>

// Choice lists of the employee register; each starts with "<Seçilmemiş>" (null) where the column may
// stay empty.
namespace sicilsecenekleri {

QList<TListeOgesi> BordroTurleri();      // 1, 3, 5, 7
QList<TListeOgesi> MedeniDurumlar();     // 1 Bekar, 3 Evli
QList<TListeOgesi> EsCalismaDurumlari(); // 1 Çalışmıyor, 3 Çalışıyor
QList<TListeOgesi> EngelliDereceleri();  // <Yok> (empty), 1..3
QList<TListeOgesi> Cinsiyetler();        // E, K
// The workplaces as they are now: names by code, their keys as values.
QList<TListeOgesi> Isyerleri(TQonDM &dm);

// The SGK exit reasons as offered: "01- Deneme süreli ..." and so on (36 texts).
const QStringList &IstenCikisNedenleri();
// The stored form of an exit reason: its two-digit code when the text starts with one ("03- ..."),
// otherwise the text as typed.
QString IstenCikisKodu(const QString &text);
// The offered text of a stored code, or the stored value itself when it is not a known code.
QString IstenCikisMetni(const QString &stored);

// The caption of a payroll type, empty for an unknown one.
QString BordroTuruAdi(const QVariant &value);

} // namespace sicilsecenekleri
