/*
 * Loads the legal coefficient sets bundled as a Qt resource JSON file and adds the missing ones to
 * TBL_KATSAYI. ResmiKatsayilar parses the file and keeps only keys that are columns of
 * TBL_KATSAYI, converting each value to its column's type. ResmiKatsayilariYukle calls it, skips
 * every date already stored, and inserts the rest in one transaction with audit columns.
 */
#include "resmikatsayilar.h"

#include "core/verror.h"
#include "data/currentuser.h"
#include "data/dm.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

static void resmiKatsayiKaynagi()
{
    // The resource lives in a static library: register it before the first use.
    Q_INIT_RESOURCE(payroll);
}

QList<TResmiKatsayi> ResmiKatsayilar()
{
    // Registration must come before the QFile below opens the resource path, or the open fails.
    resmiKatsayiKaynagi();
    QFile file(QStringLiteral(":/payroll/katsayi-tr.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw VemoError(QStringLiteral("Resmi katsayı dosyası okunamadı."));
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &err);
    // fromJson gives a null document on any parse error; err then holds the reason shown to the
    // user.
    if (doc.isNull())
        throw VemoError(QStringLiteral("Resmi katsayı dosyası bozuk: ") + err.errorString());
    // The schema's column list decides which JSON keys become values.
    const schema::Table *table = schema::definition().table(QStringLiteral("TBL_KATSAYI"));
    QList<TResmiKatsayi> result;
    // A file without a "katsayilar" array yields an empty list, and the loader then adds nothing.
    for (const QJsonValue &entry : doc.object().value(QStringLiteral("katsayilar")).toArray()) {
        const QJsonObject o = entry.toObject();
        TResmiKatsayi k;
        k.Tarih = QDate::fromString(o.value(QStringLiteral("TARIH")).toString(), Qt::ISODate);
        // Every entry needs a valid ISO date ("yyyy-MM-dd"): the date is the key that
        // ResmiKatsayilariYukle compares.
        if (!k.Tarih.isValid())
            throw VemoError(QStringLiteral("Resmi katsayı dosyasında geçersiz tarih: ")
                            + o.value(QStringLiteral("TARIH")).toString());
        for (auto it = o.begin(); it != o.end(); ++it) {
            const schema::Column *c = table->column(it.key());
            // TARIH is kept in Tarih, and REF and the audit columns are filled by the loader, so
            // none of them may come from the file.
            if (!c || it.key() == u"TARIH" || schema::isAuditColumn(it.key()) || it.key() == u"REF")
                continue; // notes and sources of the file are not columns
            QVariant v;
            // A JSON null stays an invalid QVariant, which is stored as a null column.
            if (!it.value().isNull())
                v = c->type == schema::ColType::Text ? QVariant(it.value().toString())
                    : c->type == schema::ColType::Integer ? QVariant(it.value().toInteger())
                                                          : QVariant(it.value().toDouble());
            // The key is the schema's column name, not the JSON key.
            k.Degerler.insert(c->name, v);
        }
        result.append(k);
    }
    return result;
}

int ResmiKatsayilariYukle(TDM &dm)
{
    const QList<TResmiKatsayi> sets = ResmiKatsayilar();
    QSet<QDate> existing;
    auto q = dm.OpenSQL(QStringLiteral("select TARIH from TBL_KATSAYI"));
    // The IsEmpty test stops the walk at once on an empty table.
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
        existing.insert(q->Value(0).toDateTime().date());
    const QDateTime now = dm.ServerNow();
    // Without a signed-in user, both audit user columns are null.
    const QVariant kullanici = CurrentUser.Ref > 0 ? QVariant(CurrentUser.Ref) : QVariant(); // none: the program's own
    // Every insert runs inside this guard, and Commit ends the transaction only after all of them
    // succeed. An exception from KayitEkle leaves it uncommitted.
    TTransactionGuard guard(dm);
    int added = 0;
    for (const TResmiKatsayi &k : sets) {
        if (existing.contains(k.Tarih))
            continue;
        QStringList fields{QStringLiteral("TARIH")};
        // The date is stored as a datetime at midnight.
        QVariantList values{QDateTime(k.Tarih, QTime(0, 0))};
        for (auto it = k.Degerler.begin(); it != k.Degerler.end(); ++it) {
            fields << it.key();
            values << it.value();
        }
        fields << QStringLiteral("KAYIT_DURUM") << QStringLiteral("KAYIT_APERSONEL_REF") << QStringLiteral("KAYIT_ATRH")
               << QStringLiteral("KAYIT_UPERSONEL_REF") << QStringLiteral("KAYIT_UTRH");
        // The creating and the updating user and time are the same: the record is new.
        values << 0 << kullanici << now << kullanici << now;
        dm.KayitEkle(*dm.Katsayi, fields, values);
        // Adding the date here also skips a second set with the same date later in the file.
        existing.insert(k.Tarih);
        ++added;
    }
    guard.Commit();
    return added;
}
