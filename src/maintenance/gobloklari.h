#pragma once
#include <QStringList>

// A script's batches: a line that reads "go" (any case) ends one; lines empty after trimming are left
// out; a batch left at the end counts too. Each batch trimmed; none empty or made of "--" comment lines
// alone (a commented-out statement and its "-- GO"), which the engines refuse as an empty statement.
QStringList GoBloklari(const QString &metin);

// A query (to open) rather than a command: the letters A-Z among its first twenty characters, upper-cased,
// begin with SELECT, so "( SELECT 1 )" is one and "-- x" + a line break + "SELECT 1" is not.
bool SorguMu(const QString &metin);

#include <functional>

class TQonDM;

// One batch run by BloklariCalistir.
struct TBlokSonucu
{
    QString Blok;
    bool Sorgu = false;  // a SELECT: opened, nothing changed
    int Etkilenen = 0;   // rows a statement changed, or a query read
    QString Hata;        // the database's message; empty when it ran
};

// Runs the batches of a text one after another on the connection, each within the time limit of typed
// statements; an error is reported and the next batch runs all the same. `once` is called before each
// batch runs, `sonra` after it.
void BloklariCalistir(TQonDM &dm, const QString &metin, const std::function<void(const QString &)> &once,
                      const std::function<void(const TBlokSonucu &)> &sonra);
