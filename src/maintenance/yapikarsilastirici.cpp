/*
 * Compares the reference structure (m_ana, with its schema m_sema) with the live target (m_hedef)
 * and builds a TYapiFarki: notes in words and the statements that bring the target in line.
 * Karsilastir resets the state and runs tablolar, indeksler and gorunumVeFonksiyonlar in that
 * order. The first two only collect statements into m_tabloKomutlari (table changes) and
 * m_sonKomutlar (keys and indexes, run after every table exists), plus the names of created or
 * rebuilt tables. The last assembles Komutlar from them. A table is changed in place when the
 * Dialect can give every ALTER needed, otherwise rebuilt; objects only the target has are noted
 * and kept.
 */
#include "yapikarsilastirici.h"

#include "data/dialect.h"

#include <QRegularExpression>

namespace {

// All names are compared without regard to case.
bool ayni(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Order matters: the same items in another order are different.
bool ayniListe(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!ayni(a[i], b[i]))
            return false;
    return true;
}

// A default as both catalogues spell it: no outer parentheses, no cast, a quoted number unquoted.
QString normalVarsayilan(QString v)
{
    // Matches a trailing cast such as "::character varying(20)" and keeps what comes before it.
    static const QRegularExpression cast(QStringLiteral(R"(^(.*)::[a-z ]+(\(\d+\))?$)"));
    static const QRegularExpression sayi(QStringLiteral(R"(^'(-?\d+(\.\d+)?)'$)"));
    // Repeats until neither applies, so e.g. "('0'::numeric)" loses its parentheses, then its
    // cast, and the quoted "'0'" then becomes "0".
    for (;;) {
        v = v.trimmed();
        if (v.startsWith(u'(') && v.endsWith(u')'))
            v = v.mid(1, v.size() - 2);
        else if (const QRegularExpressionMatch m = cast.match(v); m.hasMatch())
            v = m.captured(1);
        else
            break;
    }
    if (const QRegularExpressionMatch m = sayi.match(v); m.hasMatch())
        return m.captured(1);
    return v;
}

// Collation is compared only for these two column types.
bool metin(const CatalogColumn &c)
{
    return c.type == schema::ColType::Text || c.type == schema::ColType::Memo;
}

// What differs in a column, in words; empty when nothing does.
QStringList sutunFarki(const CatalogColumn &ana, const CatalogColumn &canli)
{
    QStringList r;
    // Messages read live → reference; the length is compared only when both columns are Text.
    if (ana.type != canli.type)
        r << QStringLiteral("tür %1 → %2").arg(canli.typeName, ana.typeName);
    else if (ana.type == schema::ColType::Text && ana.length != canli.length)
        r << QStringLiteral("uzunluk %1 → %2").arg(canli.length).arg(ana.length);
    if (ana.nullable != canli.nullable)
        r << (ana.nullable ? QStringLiteral("boş geçilebilir olacak") : QStringLiteral("boş geçilemez olacak"));
    // Compared normalised so that spelling alone is no difference, but shown as each catalogue
    // wrote it.
    if (normalVarsayilan(ana.defaultValue) != normalVarsayilan(canli.defaultValue))
        r << QStringLiteral("varsayılan \"%1\" → \"%2\"").arg(canli.defaultValue, ana.defaultValue);
    if (metin(ana) && !ayni(ana.collation, canli.collation))
        r << QStringLiteral("harf sıralaması \"%1\" → \"%2\"").arg(canli.collation, ana.collation);
    return r;
}

// The name is left out: callers pair indexes by name first and then compare table, ordered columns
// and uniqueness.
bool ayniIndeks(const schema::Index &a, const schema::Index &b)
{
    return ayni(a.table, b.table) && ayniListe(a.columns, b.columns) && a.unique == b.unique;
}

bool ayniAnahtar(const schema::ForeignKey &a, const schema::ForeignKey &b)
{
    return ayni(a.name, b.name) && ayni(a.table, b.table) && ayni(a.column, b.column) && ayni(a.refTable, b.refTable);
}

// The first element whose name matches, or nullptr; the pointer points into list.
template <class T>
const T *adiyla(const QList<T> &list, const QString &name)
{
    for (const T &x : list)
        if (ayni(x.name, name))
            return &x;
    return nullptr;
}

// Expects the column to exist in t; callers pass names taken from the reference table.
schema::Column sutunOf(const schema::Table &t, const QString &ad) { return *t.column(ad); }

} // namespace

TYapiKarsilastirici::TYapiKarsilastirici(const TYapiModeli &ana, const TYapiModeli &hedef, const Dialect &dialect)
    : m_ana(ana), m_hedef(hedef), m_dialect(dialect), m_sema(ana.Sema())
{
}

TYapiFarki TYapiKarsilastirici::Karsilastir(bool sutunSirasi)
{
    // Everything is reset so that the same object can compare again, with or without column order.
    m_sutunSirasi = sutunSirasi;
    m_fark = {};
    m_tabloKomutlari.clear();
    m_sonKomutlar.clear();
    m_yeniTablolar.clear();
    tablolar();
    indeksler();
    gorunumVeFonksiyonlar();
    return m_fark;
}

QString TYapiKarsilastirici::varsayilan(const QString &tablo, const QString &sutun) const
{
    const schema::Default *d = m_sema.defaultOf(tablo, sutun);
    return d ? d->value : QString();
}

void TYapiKarsilastirici::tablolar()
{
    for (const schema::Table &t : m_sema.tables) {
        if (const TYapiTablosu *canli = m_hedef.Tablo(t.name))
            tablo(t, *canli);
        else
            eksikTablo(t);
    }
    // Tables only the target has are noted, never dropped.
    for (const TYapiTablosu &t : m_hedef.Tablolar)
        if (!m_ana.Tablo(t.Adi))
            m_fark.Notlar << QStringLiteral("%1 tablosu ana yapıda yok; olduğu gibi bırakıldı.").arg(t.Adi);
}

void TYapiKarsilastirici::eksikTablo(const schema::Table &t)
{
    m_fark.Notlar << QStringLiteral("%1 tablosu yok; oluşturulacak.").arg(t.name);
    m_tabloKomutlari << m_dialect.createTableStatement(m_sema, t);
    // Where CREATE TABLE does not carry them (PostgreSQL), the defaults and keys follow it.
    for (const schema::Column &c : t.columns) {
        const QString dv = varsayilan(t.name, c.name);
        if (dv.isEmpty())
            continue;
        CatalogColumn olusan;
        olusan.type = c.type;
        olusan.length = c.length;
        olusan.nullable = c.nullable;
        olusan.collation = m_dialect.textCollation();
        m_tabloKomutlari << m_dialect.alterColumnStatements(t, c, dv, olusan);
    }
    // An empty statement from the dialect is left out.
    if (const schema::PrimaryKey *pk = m_sema.primaryKeyOf(t.name))
        if (const QString s = m_dialect.addPrimaryKeyStatement(*pk); !s.isEmpty())
            m_tabloKomutlari << s;
    // Keys and indexes go to m_sonKomutlar, which runs after all table statements, so a key may
    // refer to a table made later in the script.
    for (const schema::ForeignKey *fk : m_sema.foreignKeysOf(t.name))
        if (const QString s = m_dialect.addForeignKeyStatement(*fk); !s.isEmpty())
            m_sonKomutlar << s;
    for (const schema::Index *ix : m_sema.indexesOf(t.name))
        m_sonKomutlar << m_dialect.indexStatement(*ix);
    // Lets indeksler skip indexes of this table, already written above.
    m_yeniTablolar << t.name;
}

void TYapiKarsilastirici::tablo(const schema::Table &t, const TYapiTablosu &canli)
{
    const TYapiTablosu &ana = *m_ana.Tablo(t.name);
    for (const CatalogColumn &c : canli.Sutunlar)
        if (!ana.Sutun(c.name))
            m_fark.Notlar << QStringLiteral("%1.%2 sütunu ana yapıda yok; değerleriyle korunuyor.").arg(t.name, c.name);
    for (const schema::ForeignKey &fk : m_hedef.YabanciAnahtarlariOf(t.name))
        if (!adiyla(m_ana.YabanciAnahtarlar, fk.name))
            m_fark.Notlar << QStringLiteral("%1 yabancı anahtarı ana yapıda yok; olduğu gibi bırakıldı.").arg(fk.name);

    QStringList komutlar, anahtarlar;
    // If any change cannot be made in place, none of the collected ALTERs are used and the whole
    // table is rebuilt.
    if (!yerindeDegisir(t, canli, komutlar, anahtarlar)) {
        yenidenKur(t, canli);
        return;
    }
    m_tabloKomutlari << komutlar;
    m_sonKomutlar << anahtarlar; // the table a key refers to may be made by this script
}

// The changes of one table by ALTER TABLE, into `komutlar` and, for its foreign keys, `anahtarlar`; false
// when the backend cannot make one of them so (the table is rebuilt then). The differences are noted
// either way.
bool TYapiKarsilastirici::yerindeDegisir(const schema::Table &t, const TYapiTablosu &canli, QStringList &komutlar,
                                         QStringList &anahtarlar)
{
    const TYapiTablosu &ana = *m_ana.Tablo(t.name);
    bool yerinde = true;
    QStringList ortakAna, ortakCanli;
    for (const CatalogColumn &a : ana.Sutunlar) {
        const schema::Column c = sutunOf(t, a.name);
        const QString dv = varsayilan(t.name, c.name);
        const CatalogColumn *k = canli.Sutun(a.name);
        if (!k) {
            m_fark.Notlar << QStringLiteral("%1.%2 sütunu yok; eklenecek.").arg(t.name, a.name);
            // A new column can be added as it is only when it may be null or has a default.
            const bool eklenebilir = c.nullable || !dv.isEmpty();
            komutlar << m_dialect.addColumnStatement(m_sema, t, c);
            if (!eklenebilir) {
                // added as nullable; made required afterwards, which only an empty table allows
                CatalogColumn eklenen = a;
                eklenen.nullable = true;
                const QStringList sonra = m_dialect.alterColumnStatements(t, c, dv, eklenen);
                // An empty list means the dialect cannot make the change in place.
                yerinde = yerinde && !sonra.isEmpty();
                komutlar << sonra;
            }
            continue;
        }
        ortakAna << a.name;
        const QStringList fark = sutunFarki(a, *k);
        if (fark.isEmpty())
            continue;
        m_fark.Notlar << QStringLiteral("%1.%2: %3").arg(t.name, a.name, fark.join(QStringLiteral(", ")));
        // When the defaults differ only in spelling, the reference text is passed as the live one
        // so the dialect writes no default change.
        CatalogColumn canliSutun = *k;
        if (normalVarsayilan(canliSutun.defaultValue) == normalVarsayilan(dv))
            canliSutun.defaultValue = dv;
        const QStringList degisim = m_dialect.alterColumnStatements(t, c, dv, canliSutun);
        yerinde = yerinde && !degisim.isEmpty();
        komutlar << degisim;
    }
    // The live order of the columns both tables have, compared with the reference order below.
    for (const CatalogColumn &k : canli.Sutunlar)
        if (ana.Sutun(k.name))
            ortakCanli << k.name;
    // Order is checked only on request; only a dialect that rebuilds tables can change it, others
    // just note it.
    if (m_sutunSirasi && !ayniListe(ortakAna, ortakCanli)) {
        m_fark.Notlar << QStringLiteral("%1: sütun sırası farklı.").arg(t.name);
        if (m_dialect.rebuildsTables())
            yerinde = false;
        else
            m_fark.Notlar << QStringLiteral("%1: sütun sırası bu sunucuda değiştirilmez.").arg(t.name);
    }

    const schema::PrimaryKey *pk = m_sema.primaryKeyOf(t.name);
    const schema::PrimaryKey *canliPk = m_hedef.BirincilAnahtar(t.name);
    // A missing key, or one with another name or column, is replaced: the old one dropped before
    // the new one is added.
    if (pk && (!canliPk || !ayni(canliPk->name, pk->name) || !ayni(canliPk->column, pk->column))) {
        m_fark.Notlar << QStringLiteral("%1: birincil anahtar %2 yok.").arg(t.name, pk->name);
        const QString ekle = m_dialect.addPrimaryKeyStatement(*pk);
        yerinde = yerinde && !ekle.isEmpty();
        if (canliPk)
            komutlar << m_dialect.dropConstraintStatement(t.name, canliPk->name);
        komutlar << ekle;
    }

    // Each reference key missing or different on the live table is added; a different one is first
    // dropped from the table it sits on.
    for (const schema::ForeignKey *fk : m_sema.foreignKeysOf(t.name)) {
        const schema::ForeignKey *canliFk = adiyla(m_hedef.YabanciAnahtarlar, fk->name);
        if (canliFk && ayniAnahtar(*canliFk, *fk))
            continue;
        m_fark.Notlar << QStringLiteral("%1 yabancı anahtarı %2.").arg(fk->name, canliFk ? QStringLiteral("farklı")
                                                                                          : QStringLiteral("yok"));
        const QString ekle = m_dialect.addForeignKeyStatement(*fk);
        yerinde = yerinde && !ekle.isEmpty();
        if (canliFk)
            anahtarlar << m_dialect.dropConstraintStatement(canliFk->table, canliFk->name);
        anahtarlar << ekle;
    }
    return yerinde;
}

// SQLite's procedure for what ALTER TABLE cannot do: the table built anew under another name with the
// reference's definition (and the columns and keys only the live table has), the rows copied, the old
// table dropped, the new one renamed, its indexes made again. The rows keep their keys, and the key
// counter goes on from where it was.
void TYapiKarsilastirici::yenidenKur(const schema::Table &t, const TYapiTablosu &canli)
{
    // The table is built under a temporary name and takes the real name only after the old table
    // is gone.
    const QString yeni = GeciciTabloAdi();
    schema::Schema s;
    schema::Table yt = t;
    yt.name = yeni;
    QStringList kopya;
    // The copy list holds the reference columns the live table has, then every column only the
    // live table has.
    for (const schema::Column &c : t.columns)
        if (canli.Sutun(c.name))
            kopya << c.name;
    for (const schema::Default *d : m_sema.defaultsOf(t.name))
        s.defaults.append({d->name, yeni, d->column, d->value});
    for (const CatalogColumn &k : canli.Sutunlar) {
        if (t.column(k.name))
            continue;
        // A live-only column keeps its name, length and nullability; without a known type it
        // becomes Blob.
        yt.columns.append({k.name, k.type.value_or(schema::ColType::Blob), k.length, k.nullable});
        if (!k.defaultValue.isEmpty())
            s.defaults.append({k.defaultName.isEmpty() ? QStringLiteral("DF_%1__%2").arg(t.name.mid(4), k.name)
                                                       : k.defaultName,
                               yeni, k.name, k.defaultValue});
        kopya << k.name;
    }
    const schema::PrimaryKey *pk = m_sema.primaryKeyOf(t.name);
    s.primaryKeys.append({pk->name, yeni, pk->column});
    for (const schema::ForeignKey *fk : m_sema.foreignKeysOf(t.name))
        s.foreignKeys.append({fk->name, yeni, fk->column, fk->refTable});
    // Live-only foreign keys are carried over to the new table.
    for (const schema::ForeignKey &fk : m_hedef.YabanciAnahtarlariOf(t.name))
        if (!adiyla(m_sema.foreignKeys, fk.name))
            s.foreignKeys.append({fk.name, yeni, fk.column, fk.refTable});
    s.tables << yt;

    m_fark.Notlar << QStringLiteral("%1 tablosu yeniden kurulacak (yeni tablo, kayıtların kopyası, eskisinin yerine).")
                         .arg(t.name);
    const QString sutunlar = kopya.join(QStringLiteral(", "));
    m_tabloKomutlari << m_dialect.createTableStatement(s, yt)
                     << QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(yeni, sutunlar, t.name);
    // For identity tables the counter row is copied under the new name (any old one removed
    // first), so the rename carries the old counter; NOCASE finds it whatever the case of the old
    // name.
    if (t.identity)
        m_tabloKomutlari << QStringLiteral("DELETE FROM sqlite_sequence WHERE name = '%1'").arg(yeni)
                         << QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT '%1', seq FROM "
                                           "sqlite_sequence WHERE name = '%2' COLLATE NOCASE")
                                .arg(yeni, t.name);
    m_tabloKomutlari << QStringLiteral("DROP TABLE ") + t.name
                     << QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(yeni, t.name);
    for (const schema::Index *ix : m_sema.indexesOf(t.name))
        m_sonKomutlar << m_dialect.indexStatement(*ix);
    // Live-only indexes are made again when every column they use still exists on the rebuilt
    // table.
    for (const schema::Index &ix : m_hedef.IndeksleriOf(t.name)) {
        bool sutunlariVar = true;
        for (const QString &c : ix.columns)
            sutunlariVar = sutunlariVar && (t.column(c) || canli.Sutun(c));
        if (!adiyla(m_sema.indexes, ix.name) && sutunlariVar)
            m_sonKomutlar << m_dialect.indexStatement(ix);
    }
    m_yeniTablolar << t.name;
    // Read by TYapiGuncelleme to turn foreign keys off and check these tables before committing.
    m_fark.YenidenKurulan << t.name;
}

void TYapiKarsilastirici::indeksler()
{
    for (const schema::Index &ix : m_sema.indexes) {
        const schema::Index *canli = adiyla(m_hedef.Indeksler, ix.name);
        // True both for tables created by this script and for rebuilt ones.
        const bool yeniTablo = m_yeniTablolar.contains(ix.table, Qt::CaseInsensitive);
        // An index of a newly created table is skipped silently (eksikTablo wrote it); one of a
        // rebuilt table is still noted but not written again.
        if ((canli && ayniIndeks(*canli, ix)) || (yeniTablo && !m_hedef.Tablo(ix.table)))
            continue;
        m_fark.Notlar << QStringLiteral("%1 indeksi %2.").arg(ix.name, canli ? QStringLiteral("farklı") : QStringLiteral("yok"));
        if (yeniTablo) // made again with its rebuilt table
            continue;
        // A differing index is dropped before it is made again under the same name.
        if (canli)
            m_sonKomutlar << m_dialect.dropIndexStatement(canli->name);
        m_sonKomutlar << m_dialect.indexStatement(ix);
    }
    // Live-only indexes of rebuilt tables are not noted, since yenidenKur already decided about
    // them.
    for (const schema::Index &ix : m_hedef.Indeksler)
        if (!adiyla(m_sema.indexes, ix.name) && !m_yeniTablolar.contains(ix.table, Qt::CaseInsensitive))
            m_fark.Notlar << QStringLiteral("%1 indeksi ana yapıda yok; olduğu gibi bırakıldı.").arg(ix.name);
    // Search indexes are matched by name only; one the target already has is never compared.
    for (const QString &ad : m_ana.AramaIndeksleri) {
        if (m_hedef.AramaIndeksleri.contains(ad, Qt::CaseInsensitive))
            continue;
        for (const schema::SearchIndex &ix : m_sema.searchIndexes) {
            if (!ayni(ix.name, ad))
                continue;
            m_fark.Notlar << QStringLiteral("%1 arama indeksi yok.").arg(ad);
            // A schema holding just this index, so searchIndexStatements writes nothing else.
            schema::Schema tek;
            tek.searchIndexes = {ix};
            m_sonKomutlar << m_dialect.searchIndexStatements(tek);
        }
    }
}

void TYapiKarsilastirici::gorunumVeFonksiyonlar()
{
    QStringList eksikFonksiyonlar;
    for (const QString &f : m_ana.Fonksiyonlar)
        if (!m_hedef.FonksiyonVar(f))
            eksikFonksiyonlar << f;
    for (const QString &f : eksikFonksiyonlar)
        m_fark.Notlar << QStringLiteral("%1 fonksiyonu yok.").arg(f);

    // The target is taken to have the view when it reports any view columns.
    const bool gorunumVar = !m_hedef.GorunumSutunlari.isEmpty();
    const bool gorunumFarkli = !ayniListe(m_ana.GorunumSutunlari, m_hedef.GorunumSutunlari);
    if (gorunumFarkli)
        m_fark.Notlar << QStringLiteral("%1 görünümü %2.").arg(m_ana.GorunumAdi, gorunumVar ? QStringLiteral("farklı")
                                                                                              : QStringLiteral("yok"));
    // Any table, key, index or function statement counts as a change.
    const bool degisim = !m_tabloKomutlari.isEmpty() || !m_sonKomutlar.isEmpty() || !eksikFonksiyonlar.isEmpty();
    // The view stands on the tables: a table changed or rebuilt under it takes it down and up again.
    const bool gorunumYeniden = gorunumFarkli || (gorunumVar && degisim);
    // With nothing to change, Komutlar stays empty and Bos() is true.
    if (!degisim && !gorunumYeniden)
        return;
    QStringList &k = m_fark.Komutlar;
    k << m_dialect.preambleStatements();
    // The old view is dropped before the table statements, since it stands on the tables they
    // change.
    if (gorunumVar && gorunumYeniden)
        k << m_dialect.dropViewStatement(m_ana.GorunumAdi);
    k << m_tabloKomutlari << m_sonKomutlar;
    // Written from the whole reference schema when any function is missing, not just the missing
    // ones.
    if (!eksikFonksiyonlar.isEmpty())
        k << m_dialect.routineStatements(m_sema);
    // The view is made whenever it was dropped above or the target lacks it.
    if (gorunumYeniden || !gorunumVar)
        k << m_dialect.viewStatement(m_sema);
}
