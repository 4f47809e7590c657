#pragma once
#include "data/catalogcolumn.h"
#include "data/schema.h"

#include <QSqlDatabase>
#include <QStringList>

class Dialect;

// One table of a structure model: its columns as the catalogue describes them.
struct TYapiTablosu
{
    QString Adi;
    bool Identity = true; // REF numbered by the database
    QList<CatalogColumn> Sutunlar;
    const CatalogColumn *Sutun(QStringView ad) const;
};

// The structure of a database as the structure check compares it: tables and columns (type, length,
// nullability, default, collation), indexes, keys, the view's columns and the functions. The reference
// model comes from the program's schema definition or from a catalogue (a script run in a scratch place,
// another database); the target model from the live catalogue. Names compare without regard to case.
class TYapiModeli
{
public:
    QList<TYapiTablosu> Tablolar;
    QList<schema::Index> Indeksler;
    QStringList AramaIndeksleri; // PostgreSQL's folded-text search indexes, by name
    QList<schema::PrimaryKey> BirincilAnahtarlar;
    QList<schema::ForeignKey> YabanciAnahtarlar;
    QString GorunumAdi;
    QStringList GorunumSutunlari; // empty when the view is not there
    QStringList Fonksiyonlar;     // the functions there, of those the reference names

    // What a database of this backend holds after the definition's schema statements ran.
    static TYapiModeli Tanimdan(const schema::Schema &s, const Dialect &dialect);
    // The catalogue of a live database; `gorunum` and `fonksiyonlar`: the names the reference has.
    static TYapiModeli Katalogdan(const QSqlDatabase &db, const Dialect &dialect, const QString &gorunum,
                                  const QStringList &fonksiyonlar);

    const TYapiTablosu *Tablo(QStringView ad) const;
    const schema::PrimaryKey *BirincilAnahtar(QStringView tablo) const;
    QList<schema::Index> IndeksleriOf(QStringView tablo) const;
    QList<schema::ForeignKey> YabanciAnahtarlariOf(QStringView tablo) const;
    bool FonksiyonVar(const QString &ad) const { return Fonksiyonlar.contains(ad, Qt::CaseInsensitive); }

    // The same model as the schema the dialect's builders take: the columns of a type the program knows,
    // the defaults, the keys. The view and the functions stay the definition's.
    schema::Schema Sema() const;
};
