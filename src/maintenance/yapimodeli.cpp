/*
 * Builds the two kinds of structure model and turns one back into a schema. Tanimdan derives from
 * the program's definition what the dialect would create, Katalogdan reads a live database through
 * the dialect's catalogue queries, and Sema converts a model into the schema::Schema the dialect's
 * builders take. Lookups scan their lists in order, match names without regard to case and return
 * the first match, nullptr or an empty list.
 */
#include "yapimodeli.h"

#include "data/dialect.h"

namespace {

bool ayni(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Expression keys of an index (the folded-text search indexes) come from the catalogue as expressions.
bool aramaIndeksi(const schema::Index &ix)
{
    for (const QString &c : ix.columns)
        if (c.contains(QLatin1String("TR_FOLD"), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

const CatalogColumn *TYapiTablosu::Sutun(QStringView ad) const
{
    for (const CatalogColumn &c : Sutunlar)
        if (ayni(c.name, ad))
            return &c;
    return nullptr;
}

TYapiModeli TYapiModeli::Tanimdan(const schema::Schema &s, const Dialect &dialect)
{
    TYapiModeli m;
    for (const schema::Table &t : s.tables) {
        TYapiTablosu yt{t.name, t.identity, {}};
        for (const schema::Column &c : t.columns) {
            CatalogColumn k;
            k.name = c.name;
            k.type = c.type;
            k.typeName = dialect.columnType(c);
            // Only Text columns carry a length; Memo and every other type get 0.
            k.length = c.type == schema::ColType::Text ? c.length : 0;
            // REF is never nullable here, whatever the definition says.
            k.nullable = c.nullable && c.name != u"REF";
            if (const schema::Default *d = s.defaultOf(t.name, c.name)) {
                k.defaultValue = d->value;
                k.defaultName = d->name;
            }
            // Text and Memo columns take the dialect's text collation; other types get none set
            // here.
            if (c.type == schema::ColType::Text || c.type == schema::ColType::Memo)
                k.collation = dialect.textCollation();
            yt.Sutunlar << k;
        }
        m.Tablolar << yt;
    }
    m.Indeksler = s.indexes;
    // Search index names are recorded only when the dialect emits statements for them, so a
    // backend without such indexes expects none.
    if (!dialect.searchIndexStatements(s).isEmpty())
        for (const schema::SearchIndex &ix : s.searchIndexes)
            m.AramaIndeksleri << ix.name;
    m.BirincilAnahtarlar = s.primaryKeys;
    m.YabanciAnahtarlar = s.foreignKeys;
    m.GorunumAdi = s.viewName;
    for (const schema::ViewColumn &c : s.viewColumns)
        m.GorunumSutunlari << c.name;
    m.Fonksiyonlar = dialect.routineNames(s);
    return m;
}

TYapiModeli TYapiModeli::Katalogdan(const QSqlDatabase &db, const Dialect &dialect, const QString &gorunum,
                                    const QStringList &fonksiyonlar)
{
    TYapiModeli m;
    const schema::Schema &tanim = schema::definition();
    for (const QString &ad : dialect.tableNames(db)) {
        const schema::Table *t = tanim.table(ad);
        // A table the definition does not know is taken as numbered by the database; a known one
        // takes the definition's flag.
        m.Tablolar << TYapiTablosu{ad, t ? t->identity : true, dialect.columns(db, ad)};
    }
    // Expression indexes go by name into AramaIndeksleri and the rest whole into Indeksler, the
    // same split Tanimdan makes.
    for (const schema::Index &ix : dialect.indexes(db)) {
        if (aramaIndeksi(ix))
            m.AramaIndeksleri << ix.name;
        else
            m.Indeksler << ix;
    }
    m.BirincilAnahtarlar = dialect.primaryKeys(db);
    m.YabanciAnahtarlar = dialect.foreignKeys(db);
    m.GorunumAdi = gorunum;
    // View columns are read only when a name is given and the view exists; otherwise
    // GorunumSutunlari stays empty.
    if (!gorunum.isEmpty() && dialect.viewExists(db, gorunum))
        for (const CatalogColumn &c : dialect.columns(db, gorunum))
            m.GorunumSutunlari << c.name;
    // Only the listed functions are probed; one the database has but the list lacks never appears.
    for (const QString &f : fonksiyonlar)
        if (dialect.functionExists(db, f))
            m.Fonksiyonlar << f;
    return m;
}

const TYapiTablosu *TYapiModeli::Tablo(QStringView ad) const
{
    for (const TYapiTablosu &t : Tablolar)
        if (ayni(t.Adi, ad))
            return &t;
    return nullptr;
}

const schema::PrimaryKey *TYapiModeli::BirincilAnahtar(QStringView tablo) const
{
    for (const schema::PrimaryKey &p : BirincilAnahtarlar)
        if (ayni(p.table, tablo))
            return &p;
    return nullptr;
}

QList<schema::Index> TYapiModeli::IndeksleriOf(QStringView tablo) const
{
    QList<schema::Index> r;
    for (const schema::Index &ix : Indeksler)
        if (ayni(ix.table, tablo))
            r << ix;
    return r;
}

QList<schema::ForeignKey> TYapiModeli::YabanciAnahtarlariOf(QStringView tablo) const
{
    QList<schema::ForeignKey> r;
    for (const schema::ForeignKey &fk : YabanciAnahtarlar)
        if (ayni(fk.table, tablo))
            r << fk;
    return r;
}

schema::Schema TYapiModeli::Sema() const
{
    // Starts from the definition so what is not reset below (the view, its columns, search
    // indexes) stays the definition's; tables, defaults, indexes and keys come from the model.
    schema::Schema s = schema::definition();
    s.tables.clear();
    s.defaults.clear();
    for (const TYapiTablosu &yt : Tablolar) {
        schema::Table t{yt.Adi, yt.Identity, {}};
        for (const CatalogColumn &c : yt.Sutunlar) {
            // A column of a type the program does not use keeps its values as they are.
            t.columns.append({c.name, c.type.value_or(schema::ColType::Blob), c.length, c.nullable});
            // REF never gets a default; a default with no catalogue name is named from the table
            // name after its first four characters: table ABC_STOK, column ADI gives DF_STOK__ADI.
            if (!c.defaultValue.isEmpty() && c.name != u"REF")
                s.defaults.append({c.defaultName.isEmpty()
                                       ? QStringLiteral("DF_%1__%2").arg(yt.Adi.mid(4), c.name)
                                       : c.defaultName,
                                   yt.Adi, c.name, c.defaultValue});
        }
        s.tables << t;
    }
    s.indexes = Indeksler;
    s.primaryKeys = BirincilAnahtarlar;
    // A table without its key gets the one the program names.
    for (const schema::Table &t : s.tables)
        if (!BirincilAnahtar(t.name))
            s.primaryKeys.append({QStringLiteral("PK_") + t.name.mid(4), t.name, QStringLiteral("REF")});
    s.foreignKeys = YabanciAnahtarlar;
    return s;
}
