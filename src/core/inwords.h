#pragma once
#include <QDate>
#include <QString>

// Amounts and periods written out in words for printed documents.

// The whole part in Turkish words, joined without blanks ("BirmilyonİkiyüzOtuzDörtbin..."); zero
// gives an empty text. A negative or non-finite amount raises VemoError.
QString Yaziyla(double amount);

// The whole part in English words ("One Thousand Two Hundred Thirty-Four"); zero gives "zero",
// a negative amount "negative " and the words of its absolute value.
QString YaziylaEn(double amount);

// The amount with its currency and hundredth unit, in Turkish or English words.
QString YaziylaPara(const QString &currency, const QString &hundredthUnit, double amount);
QString YaziylaParaEn(const QString &currency, const QString &hundredthUnit, double amount);
QString YaziylaTL(double amount);
QString YaziylaUSD(double amount);

// The time from `date` to `today` as "<years> Yıl <months> Ay <days> Gün".
QString TarihFarkStr(const QDate &today, const QDate &date);
