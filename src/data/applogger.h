#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

class TDM;
class TQuery;

// Builds one audit entry of TBL_APPLOG: collects time-stamped protocol lines during an operation and
// inserts the finished row at its end. One builder serves any number of entries: Save ends with Clear.
//
// A record screen keeps one builder for its lifetime and, per visit: Clear(); StartTime = ServerNow;
// Aciklama = ...; LogEkle(...) as things happen; then EntTableName / EntTip / EntRef, EndTime and Save().
class TAppLogger
{
public:
    // Entry kinds (TIP); only TipVTIslemi is written.
    static constexpr int TipVTIslemi = 1;
    static constexpr int TipKritikIslem = 3;
    static constexpr int TipAramaKaydi = 5;
    // Source kinds (ENT_TIP).
    static constexpr int EntTipEkran = -1;
    static constexpr int EntTipVeriModulu = 0;

    explicit TAppLogger(TDM &dm); // Tip 1, then Clear

    int Tip = TipVTIslemi;
    int EntTip = 0;
    int EntRef = 0;
    QString EntTableName;
    QString Aciklama;    // not reset by Clear: every user of the builder sets its own
    QDateTime StartTime; // null: set by Save
    QDateTime EndTime;   // null: set by Save
    QStringList Ayrinti; // the protocol lines, each with its time stamp

    // Start and end unset, EntTip and EntRef 0, no table name and no lines. Tip and Aciklama stay.
    void Clear();
    // One protocol line: the server's time "dd.MM.yyyy hh:mm:ss " followed by the text.
    void LogEkle(const QString &logStr);
    // Inserts the entry when a user is logged in or the program acts on its own (TSistemIslemi;
    // nothing otherwise), then Clear. An insert error is raised to the caller and leaves the builder
    // as it was, so the entry is not lost.
    void Save();
    // The same entry with one prepared statement and no save point of its own, for a batch that keeps
    // one save point per record around its writes. Then Clear.
    void SaveIslemIcinde();
    // Whether Save would insert anything now.
    static bool Yazilir();

    // AYRINTI as stored: every line followed by CR LF.
    QString AyrintiText() const;
    // The time stamp of a protocol line.
    static QString ZamanDamgasi(const QDateTime &t);

private:
    // The entry's columns and values as both saves store them; false when nothing is to be written.
    bool kayitDegerleri(QVariantList &values);
    static const QStringList &kayitAlanlari();

    TDM &m_dm;
};

// While one lives, what the program changes before anybody logs in (the manager account unlocked,
// the build number raised) is audited as the program's own: the entries have no user
// (PERSONEL_REF empty) and their first line says so. A logged-in user is named as always.
class TSistemIslemi
{
public:
    TSistemIslemi();
    ~TSistemIslemi();
    TSistemIslemi(const TSistemIslemi &) = delete;
    TSistemIslemi &operator=(const TSistemIslemi &) = delete;
};

// A one-shot entry for the current row of a data set: its value list as the only protocol line.
void KayitDegerLog(TDM &dm, const TQuery &ds, int entTip, const QString &tableName, const QString &aciklama);
// The same with the key and the value list already at hand.
void KayitDegerLog(TDM &dm, int entTip, const QString &tableName, int entRef, const QString &aciklama,
                   const QString &degerList);
