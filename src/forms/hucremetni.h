#pragma once
#include "data/schema.h"

#include <QString>
#include <QVariant>

// A grid cell's value as it is typed over: numbers without group separators and with the decimal
// comma, dates as dd.MM.yyyy (with the time when there is one), texts as they are, null empty.
QString HucreDuzenlemeMetni(const QVariant &deger, schema::ColType tur);

// The value typed into a cell of that type: "15,5" and "15.5" alike, whole numbers whole, a date as
// TarihCoz reads it with an optional "HH:mm[:ss]"; empty gives null. A VemoError in Turkish otherwise.
QVariant HucreMetniOku(const QString &metin, schema::ColType tur);
