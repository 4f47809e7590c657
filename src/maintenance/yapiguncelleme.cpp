/*
 * Applies a TYapiFarki to the connected database within one transaction. YabanciAnahtarlarKapali
 * turns SQLite's foreign keys off before the transaction begins and back on when it is destroyed.
 * Because it is built first, that happens after the guard's commit or rollback.
 * yabanciAnahtarlariDenetle checks each rebuilt table before the commit.
 */
#include "yapiguncelleme.h"

#include "core/verror.h"
#include "data/qondm.h"
#include "data/query.h"

namespace {

// SQLite reads the foreign keys setting only outside a transaction.
struct YabanciAnahtarlarKapali
{
    TQonDM &dm;
    bool etkin;
    // Does nothing unless tables are rebuilt; the flag comes from YenidenKurulan.
    YabanciAnahtarlarKapali(TQonDM &d, bool e) : dm(d), etkin(e)
    {
        if (etkin)
            dm.RunSQL(QStringLiteral("PRAGMA foreign_keys = OFF"));
    }
    ~YabanciAnahtarlarKapali()
    {
        if (etkin)
            try {
                // Errors are swallowed because a destructor may run while another exception is
                // unwinding.
                dm.RunSQL(QStringLiteral("PRAGMA foreign_keys = ON"));
            } catch (const VemoError &) {
                // the connection is gone; it opens with the setting on again
            }
    }
};

void yabanciAnahtarlariDenetle(TQonDM &dm, const QStringList &tablolar)
{
    for (const QString &t : tablolar) {
        // Any row returned is a violation; only the first is reported, and the throw leads to a
        // rollback.
        auto q = dm.OpenSQL(QStringLiteral("PRAGMA foreign_key_check(%1)").arg(t));
        if (!q->IsEmpty())
            throw VemoError(QStringLiteral("%1 tablosunun %2. kaydı %3 tablosunda olmayan bir kayda bağlı; "
                                           "yapı değiştirilmedi.")
                                .arg(t, q->Value(QStringLiteral("rowid")).toString(),
                                     q->Value(QStringLiteral("parent")).toString()));
    }
}

} // namespace

void TYapiGuncelleme::Uygula(TQonDM &dm, const TYapiFarki &fark)
{
    if (fark.Bos())
        return;
    // Refused inside an open transaction, where the foreign keys setting could not be changed.
    if (dm.TransactionCount > 0)
        throw VemoError(QStringLiteral("Açık bir işlem varken veritabanı yapısı güncellenemez."));
    // Prepared queries are cleared before and again after the change, so none made against the old
    // structure are used afterwards.
    dm.ClearPreparedQueries();
    // Declared before tr, so it is destroyed after it: the setting goes back on only once the
    // transaction has ended.
    const YabanciAnahtarlarKapali fk(dm, !fark.YenidenKurulan.isEmpty());
    TTransactionGuard tr(dm);
    for (const QString &k : fark.Komutlar)
        dm.RunSQL(k);
    // Runs inside the transaction, so a broken reference throws before Commit and nothing is kept.
    yabanciAnahtarlariDenetle(dm, fark.YenidenKurulan);
    tr.Commit();
    dm.ClearPreparedQueries();
}
