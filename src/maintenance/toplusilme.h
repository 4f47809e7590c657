#pragma once
#include <QList>
#include <QString>
#include <functional>

class TQonDM;

// The structure screen's drop-all tools: every foreign key, index, procedure, statistic, function or
// view of the program's database dropped one by one, each statement written before it runs, an error
// written and the user asked whether to go on. What the connected backend has not is said, not done.
enum class TSilmeAraci { YabanciAnahtar, Indeks, Prosedur, Istatistik, Udf, Gorunum };

struct TSilmeAraciTanimi
{
    TSilmeAraci Tur;
    const char *Eylem;      // the screen's action ("ActionFKSil")
    QString Baslik;         // its caption
    QString Soru;           // asked before anything is done
    QString Ilerleme;       // the heading of the result pane and the progress text
    QString NesneIlerlemesi; // the progress text before each object's name
    QString SayiMetni;      // after the number of objects read
};
// The six tools in the order the screen's menu offers them.
const QList<TSilmeAraciTanimi> &SilmeAraclari();
const TSilmeAraciTanimi &SilmeAraci(TSilmeAraci tur);

class TTopluSilme
{
public:
    TTopluSilme(TQonDM &dm, TSilmeAraci tur);

    // Why the connected backend has nothing of this kind to drop, when it has not; empty otherwise.
    QString Eksik() const;

    std::function<void(const QString &)> Yaz;      // a line of the result pane
    std::function<void(const QString &)> Ilerleme; // the progress text
    std::function<bool(const QString &)> DevamSor; // after an error: go on with the other objects?

    // Reads the objects and drops them one by one, writing the heading, the number read, what the
    // backend keeps, each statement, each error and "İşlem sona erdi.". False when the user stopped it
    // after an error. The objects not read: the error written and raised (VemoError).
    bool Calistir();

private:
    void yaz(const QString &satir) const;
    void ilerleme(const QString &metin) const;
    // A statement's error written as "HATA OLUŞTU: ..."; true when the user lets the tool go on.
    bool devam(const QString &hata) const;

    TQonDM &m_dm;
    const TSilmeAraciTanimi &m_tanim;
};
