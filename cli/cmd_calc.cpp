/*
 * Reads one JSON object from a file or stdin, fills a payroll context and one record from it, runs
 * the calculation and prints every column of the record. cmdCalc only chooses the input, and
 * calcJson does the work. readContext and readRecord load the "donem", "katsayi", "isyeri",
 * "sicil", "param" and "puantaj" sections. Then either the defaults or Hesapla run, and an
 * optional net search follows. Exit codes are 2 for bad usage or unreadable JSON, 1 for a
 * VemoError (the record is still printed as far as it got), and 0 otherwise.
 */
#include "commands.h"

#include "core/kazanctanimlari.h"
#include "core/verror.h"
#include "payroll/kolondeger.h"
#include "payroll/nethesapla.h"
#include "payroll/puantajvarsayilan.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cmath>

// vemo-cli calc [FILE]: one payroll record calculated headless, JSON in and JSON out.

namespace {

// Each column name is looked up as a key, so a missing key yields an invalid QVariant. The object
// is captured by value, so the reader stays valid after the argument is gone.
KolonOku columnsOf(const QJsonObject &o)
{
    return [o](const QString &column) { return o.value(column).toVariant(); };
}

// A missing or null member gives an empty object, which makes every section of the input optional.
// Any other non-object value is an error.
QJsonObject memberObject(const QJsonObject &input, const char *name)
{
    const QJsonValue v = input.value(QLatin1String(name));
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isObject())
        throw VemoError(QStringLiteral("\"%1\" bir nesne olmalı.").arg(QLatin1String(name)));
    return v.toObject();
}

// Numbers as the shortest text that reads back to the same double; JSON has no infinity.
QString jsonNumber(double d)
{
    if (!std::isfinite(d))
        return QStringLiteral("null");
    // The shortest to_chars form of any double is at most 24 characters, so 32 bytes is enough.
    // Example: 0.1 prints as "0.1", not "0.10000000000000001".
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

QString jsonString(const QString &s)
{
    // Qt does the escaping here: the string is wrapped in a one-element array and serialized
    // compactly as ["..."]. Cutting off the first and last byte leaves the quoted, escaped string.
    const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

QString jsonValue(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("null");
    // Integers print without a decimal point. Doubles go through jsonNumber, so infinity and NaN
    // become null. Every other type, dates included, becomes a JSON string of its toString text.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return jsonNumber(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return jsonString(v.toString());
    }
}

// Every column in the table's order, one per line.
QString recordJson(const TPuantaj &r)
{
    // The four-space keys and two-space closing brace assume the object is nested one level inside
    // the object that calcJson prints.
    QString s = QStringLiteral("{\n");
    const QList<TPuantajKolon> &columns = PuantajKolonlari();
    for (int i = 0; i < columns.size(); ++i) {
        s += QStringLiteral("    \"") + columns[i].Ad + QStringLiteral("\": ") + jsonValue(PuantajDegerOku(r, columns[i]));
        s += i + 1 < columns.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
    }
    return s + QStringLiteral("  }");
}

void readRecord(const QJsonObject &o, TPuantaj &r)
{
    // Columns are written into `r` as they are read, so on an unknown key the record already holds
    // the earlier columns, and that partial record is what the error output shows.
    for (auto it = o.begin(); it != o.end(); ++it) {
        const TPuantajKolon *k = PuantajKolonBul(it.key());
        if (!k)
            throw VemoError(QStringLiteral("\"puantaj\" içinde bilinmeyen sütun: %1").arg(it.key()));
        PuantajDegerYaz(r, *k, it.value().toVariant());
    }
}

void readContext(const QJsonObject &input, TPuantajBaglam &c)
{
    // An absent section reaches these readers as an empty object, so each of its columns reads as
    // an invalid QVariant.
    c.Donem = DonemOku(columnsOf(memberObject(input, "donem")));
    const QJsonValue katsayi = input.value(QLatin1String("katsayi"));
    // KatsayiVar records whether "katsayi" was really an object; Katsayi itself is read either
    // way, from an empty object when it is absent.
    c.KatsayiVar = katsayi.isObject();
    c.Katsayi = KatsayiOku(columnsOf(memberObject(input, "katsayi")));
    const QJsonObject isyeri = memberObject(input, "isyeri");
    // Only SSK_ISVEREN_ORAN is read from "isyeri"; any other key there is ignored.
    c.SSK_ISVEREN_ORAN = SayiDeger(isyeri.value(QLatin1String("SSK_ISVEREN_ORAN")).toVariant(),
                                   QStringLiteral("SSK_ISVEREN_ORAN"));
    c.Sicil = SicilOku(columnsOf(memberObject(input, "sicil")));
    c.TanimlariAyarla(KazancTanimlariOku(columnsOf(memberObject(input, "param"))));
    // A missing boolean reads as false, as do "agiElle", "issIsverenElle" and "varsayilan" below.
    c.YasalKurallar = input.value(QLatin1String("yasalKurallar")).toBool();
}

void runSearch(const QJsonObject &input, TBordroHesap &hesap, TPuantaj &r)
{
    const QJsonObject net = memberObject(input, "netHesapla");
    const TNetHesaplaAlan alan = NetHesaplaAlanBul(net.value(QLatin1String("alan")).toString());
    const double h = SayiDeger(net.value(QLatin1String("deger")).toVariant(), QStringLiteral("deger"));
    // Written as !(h > 0) so that NaN is rejected along with zero and negative values.
    if (!(h > 0))
        throw VemoError(QString::fromUtf8(kNetHesaplaDegerSifir));
    NetHesapla(hesap, r, alan, h);
}

} // namespace

int cmdCalc(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() > 1) {
        err << "Kullanım: vemo-cli calc [DOSYA]\n";
        return 2;
    }
    QFile file;
    if (args.isEmpty()) {
        // With no file name the process's stdin is read until end of input.
        file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(args[0]);
        if (!file.open(QIODevice::ReadOnly)) {
            err << "Dosya okunamadı: " << args[0] << " (" << file.errorString() << ")\n";
            return 2;
        }
    }
    return calcJson(file.readAll(), out, err);
}

int calcJson(const QByteArray &text, QTextStream &out, QTextStream &err)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        err << "JSON okunamadı: " << parseError.errorString() << " (konum " << parseError.offset << ")\n";
        return 2;
    }
    if (!doc.isObject()) {
        err << "JSON girdisi tek bir nesne olmalı.\n";
        return 2;
    }
    const QJsonObject input = doc.object();

    TBordroHesap hesap;
    TPuantaj r;
    try {
        // The manual-entry flags are set before the calculation runs, so it sees them.
        // "varsayilan" applies the defaults in place of a plain Hesapla. The net search runs last,
        // starting from the calculated record.
        readContext(input, hesap.Baglam);
        readRecord(memberObject(input, "puantaj"), r);
        hesap.AgiElle = input.value(QLatin1String("agiElle")).toBool();
        hesap.IssIsverenElle = input.value(QLatin1String("issIsverenElle")).toBool();
        if (input.value(QLatin1String("varsayilan")).toBool())
            PuantajVarsayilanlariUygula(hesap, r);
        else
            hesap.Hesapla(r);
        if (input.contains(QLatin1String("netHesapla")))
            runSearch(input, hesap, r);
    } catch (const VemoError &e) {
        // Calculation errors go to `out` as JSON next to the record in whatever state it reached,
        // and give exit code 1. Input-format errors above go to `err` with code 2.
        out << "{\n  \"hata\": " << jsonString(e.message()) << ",\n  \"puantaj\": " << recordJson(r) << "\n}\n";
        return 1;
    }
    out << "{\n  \"puantaj\": " << recordJson(r) << "\n}\n";
    return 0;
}
