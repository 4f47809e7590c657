#pragma once
#include "data/dbconnectioninfo.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <optional>

// The options of the sub-commands that work on a database: --sqlite FILE or --pg CONNINFO (exactly
// one), options with a value each given once, flags without a value, and plain arguments.
struct TCliSecenekleri
{
    DBConnectionInfo Baglanti;
    QHash<QString, QString> Degerler; // "--donem" -> "2024/03"
    QSet<QString> Bayraklar;          // "--sonraki-aylar"
    QStringList Argumanlar;

    QString Deger(const char *ad) const { return Degerler.value(QLatin1String(ad)); }
    bool Bayrak(const char *ad) const { return Bayraklar.contains(QLatin1String(ad)); }
};

// nullopt with the reason in `hata` for an unknown option, a missing or repeated value, a required
// option not given, or a count of plain arguments other than `argumanSayisi`.
std::optional<TCliSecenekleri> CliSecenekleriOku(const QStringList &args, const QStringList &degerli,
                                                 const QStringList &gerekli, const QStringList &bayraklar,
                                                 int argumanSayisi, QString &hata);

// Opening a SQLite file that is not there would make an empty database of it: false, said on `err`.
bool VeritabaniVar(const TCliSecenekleri &s, QTextStream &err);
