#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Reading the providers' answers and writing their request bodies: small text rules shared by the
// protocols. Answers are data from outside; nothing here assumes they are well formed.
namespace smscevap {

// The answer's lines, split at CR LF, CR or LF; a final line break adds no empty line.
QStringList Satirlar(const QString &cevap);
// All lines, each followed by CR LF: the provider's answer as an error text (a sentence saying so when
// the answer is empty).
QString Butun(const QString &cevap);
// The answer without its line breaks.
QString SatirSonlariz(const QString &cevap);
// From after the first `acilis` to before the first `kapanis`; empty when either is missing.
QString Arasi(const QString &metin, const QString &acilis, const QString &kapanis);
// An integer: optional sign and digits, blanks around them allowed, nothing else.
std::optional<int> TamSayi(QStringView metin);
// A number with "." as the decimal separator.
std::optional<double> Ondalik(QStringView metin);

// A value placed between XML tags: &, < and > escaped so it cannot end the element.
QString Xml(const QString &deger);

} // namespace smscevap
