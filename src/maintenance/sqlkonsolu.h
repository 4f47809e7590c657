#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class TQonDM;
class TQuery;

// What the SQL console does, without its window: one statement opened or executed, a script run
// batch by batch, the result's cells written back, the tables and columns for the objects menu and
// the ready-made maintenance scripts of the two backends. Statements run on the program's connection,
// as typed (running them is the console's job), each within the time limit of typed statements.
class TSqlKonsolu
{
public:
    explicit TSqlKonsolu(TQonDM &dm);
    ~TSqlKonsolu();

    std::function<void(const QString &)> Log;   // one line per event
    std::function<void(const QString &)> Durum; // the progress text; empty hides it

    struct TSonuc
    {
        bool Sorgu = false; // opened: its rows are in Sorgu()
        int Sayi = 0;       // rows listed, or rows a command changed
        QString Hata;       // the database's message; empty when it ran
    };
    // One statement (the text trimmed): a query stays open in Sorgu() until the next run.
    TSonuc Calistir(const QString &metin);
    // The batches between "GO" lines one after another; a failing one is logged and the next runs.
    void ScriptCalistir(const QString &metin);

    TQuery *Sorgu() const { return m_sorgu.get(); }
    // A cell of the open result written to its table by the row's key; VemoError when refused.
    void HucreDegistir(int satir, const QString &alan, const QVariant &deger);

private:
    TQonDM &m_dm;
    std::unique_ptr<TQuery> m_sorgu;
    int m_calistirmaNo = 0;
    void log(const QString &satir) const;
    void durum(const QString &metin) const;
};

// A table of the objects menu with its columns; a table that could not be read has none.
struct TKonsolTablosu
{
    QString Ad;
    QStringList Sutunlar;
};
// The user tables from the catalogue; `ilerleme` hears each table's name before it is read.
QList<TKonsolTablosu> KonsolNesneleri(TQonDM &dm, const std::function<void(const QString &tablo)> &ilerleme);
// The texts a table's submenu inserts: the table, "table.*", "table.column" for each column.
QStringList KonsolMenuMetinleri(const TKonsolTablosu &t);

// The column whose footer counts the rows of a result: ADI, else KOD, else REF, else the first; -1 for none.
int KonsolOzetSutunu(const QStringList &alanlar);

enum class THazirScript { LogDosyasi, TabloDurumu, YedekAl, YedekProseduru, AnahtarVeIndeksSil, TablolariBosalt, KullaniciRef };
struct THazirScriptTanimi
{
    THazirScript Tur;
    QString Baslik;
};
const QList<THazirScriptTanimi> &HazirScriptler();
// The text the entry writes into the editor, for the connected backend.
QString HazirScriptMetni(TQonDM &dm, THazirScript tur);
// "Empty All Tables" is written only for the database's password (of the connection parameters).
bool BosaltmaSifresiDogru(const TQonDM &dm, const QString &sifre);
