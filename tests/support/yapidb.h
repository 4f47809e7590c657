#pragma once
#include "testdb.h"

#include "data/catalogreader.h"
#include "data/schema.h"

namespace vemotest {

// Databases the way earlier builds or an interrupted set-up left them, made from a changed copy of the
// schema definition, and the figures that show what an upgrade kept.
struct YapiDb
{
    // Narrower password and IBAN columns, TBL_BELGE.OZEL_KOD2 and IDX_SICIL__ADI missing, an extra
    // column TBL_SICIL.ESKI_ALAN.
    static schema::Schema OncekiSurum()
    {
        schema::Schema s = schema::definition();
        auto daralt = [&s](const char *tablo, const char *sutun, int uzunluk) {
            for (schema::Table &t : s.tables)
                if (t.name == QLatin1String(tablo))
                    for (schema::Column &c : t.columns)
                        if (c.name == QLatin1String(sutun))
                            c.length = uzunluk;
        };
        daralt("TBL_PERSONEL", "LOGIN_PASSWORD", 50);
        daralt("TBL_PARAM", "SMS_PASSWORD", 50);
        daralt("TBL_PARAM", "MUH_DB_PASSWORD", 50);
        daralt("TBL_SICIL", "BANKA_IBAN", 26);
        for (schema::Table &t : s.tables) {
            if (t.name == u"TBL_BELGE")
                t.columns.removeIf([](const schema::Column &c) { return c.name == u"OZEL_KOD2"; });
            if (t.name == u"TBL_SICIL")
                t.columns.append({QStringLiteral("ESKI_ALAN"), schema::ColType::Text, 20, true});
        }
        s.indexes.removeIf([](const schema::Index &ix) { return ix.name == u"IDX_SICIL__ADI"; });
        return s;
    }

    // The given tables only, with their own indexes and keys, and no view.
    static schema::Schema Parca(const QStringList &tablolar)
    {
        schema::Schema s = schema::definition();
        auto icinde = [&](const QString &t) { return tablolar.contains(t); };
        s.tables.removeIf([&](const schema::Table &t) { return !icinde(t.name); });
        s.indexes.removeIf([&](const schema::Index &x) { return !icinde(x.table); });
        s.defaults.removeIf([&](const schema::Default &x) { return !icinde(x.table); });
        s.primaryKeys.removeIf([&](const schema::PrimaryKey &x) { return !icinde(x.table); });
        s.foreignKeys.removeIf([&](const schema::ForeignKey &x) { return !icinde(x.table) || !icinde(x.refTable); });
        s.searchIndexes.removeIf([&](const schema::SearchIndex &x) { return !icinde(x.table); });
        return s;
    }

    static void Kur(TQonDM &dm, const schema::Schema &s)
    {
        QStringList komutlar = dm.dialect().schemaStatements(s);
        if (!s.table(u"TBL_PUANTAJ")) // no view over tables that are not there
            komutlar.removeIf([](const QString &k) { return k.startsWith(QLatin1String("CREATE VIEW")); });
        TTransactionGuard tr(dm);
        for (const QString &k : komutlar)
            dm.RunSQL(k);
        tr.Commit();
    }

    // Every column of every table with its type as the catalogue tells it, and the index names: equal
    // before and after when nothing changed.
    static QStringList Yapi(TQonDM &dm)
    {
        QStringList r;
        const CatalogReader c(dm);
        for (const QString &t : c.tableNames())
            for (const CatalogColumn &k : c.columns(t))
                r << QStringLiteral("%1.%2 %3 %4 %5 %6").arg(t, k.name, k.typeName).arg(k.length).arg(k.nullable).arg(k.defaultValue);
        for (const schema::Index &ix : c.indexes())
            r << ix.name;
        for (const schema::ForeignKey &fk : c.foreignKeys())
            r << fk.name;
        r.sort();
        return r;
    }

    static int Uzunluk(TQonDM &dm, const QString &tablo, const QString &sutun)
    {
        for (const CatalogColumn &k : CatalogReader(dm).columns(tablo))
            if (k.name.compare(sutun, Qt::CaseInsensitive) == 0)
                return k.length;
        return -1;
    }
};

} // namespace vemotest
