#include "betikyapisi.h"
#include "gobloklari.h"

#include "core/verror.h"
#include "data/qondm.h"
#include "data/sqlitedialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {

VemoError betikHatasi(const QString &mesaj) { return VemoError(QStringLiteral("Betik çalıştırılamadı: ") + mesaj); }

TYapiModeli sqliteBetigi(const QStringList &bloklar, const QString &gorunum, const QStringList &fonksiyonlar)
{
    TQonDM gecici;
    DBConnectionInfo info;
    info.ServerType = QStringLiteral("SQLITE");
    info.Database = QStringLiteral(":memory:");
    gecici.Connect(info);
    sqlite3 *h = SqliteDialect::handle(gecici.AppConnection());
    for (const QString &b : bloklar) {
        // A batch may hold several statements.
        char *hata = nullptr;
        if (sqlite3_exec(h, b.toUtf8().constData(), nullptr, nullptr, &hata) != SQLITE_OK) {
            const QString mesaj = QString::fromUtf8(hata ? hata : "?");
            sqlite3_free(hata);
            throw betikHatasi(mesaj);
        }
    }
    return TYapiModeli::Katalogdan(gecici.AppConnection(), gecici.dialect(), gorunum, fonksiyonlar);
}

void calistir(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw betikHatasi(q.lastError().text());
}

TYapiModeli sunucuBetigi(const QStringList &bloklar, TQonDM &hedef, const QString &gorunum,
                         const QStringList &fonksiyonlar)
{
    if (hedef.TransactionCount > 0)
        throw VemoError(QStringLiteral("Açık bir işlem varken betik okunamaz."));
    QSqlDatabase &db = hedef.AppConnection();
    const QString program = hedef.ScalarSQL(QStringLiteral("SELECT current_schema()")).toString();
    if (!db.transaction())
        throw betikHatasi(db.lastError().text());
    try {
        calistir(db, QStringLiteral("CREATE SCHEMA vemo_betik"));
        calistir(db, QStringLiteral("SET LOCAL search_path TO vemo_betik, ") + Dialect::quotedIdent(program));
        for (const QString &b : bloklar)
            calistir(db, b);
        TYapiModeli m = TYapiModeli::Katalogdan(db, hedef.dialect(), gorunum, fonksiyonlar);
        db.rollback();
        return m;
    } catch (...) {
        db.rollback();
        throw;
    }
}

} // namespace

TYapiModeli TBetikYapisi::Oku(const QString &betik, TQonDM &hedef, const QString &gorunum, const QStringList &fonksiyonlar)
{
    const QStringList bloklar = GoBloklari(betik);
    if (hedef.DB_DBServerType == u"SQLITE")
        return sqliteBetigi(bloklar, gorunum, fonksiyonlar);
    return sunucuBetigi(bloklar, hedef, gorunum, fonksiyonlar);
}
