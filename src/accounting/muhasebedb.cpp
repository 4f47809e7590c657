/*
 * Reads from the accounting database. Every statement goes through Calistir, which prepares it,
 * binds values in order, executes it and throws VemoError with the driver's text. Units share one
 * column list and row mapper. Voucher numbers are counted per Tur in ofishd.
 */
#include "muhasebedb.h"

#include "core/verror.h"
#include "data/muhbaglanti.h"

#include <QSqlError>
#include <QSqlQuery>

QSqlQuery TMuhasebeDB::Calistir(const QString &sql, const QVariantList &degerler)
{
    QSqlQuery q(m_db);
    // Callers only step forward with next(), so no result rows need to be kept for going back.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw VemoError(MuhHataMetni(q.lastError()));
    // Values bind positionally, so their order must match the order of the ? marks.
    for (const QVariant &v : degerler)
        q.addBindValue(v);
    if (!q.exec())
        throw VemoError(MuhHataMetni(q.lastError()));
    return q;
}

std::optional<THesapBilgisi> TMuhasebeDB::HesapBul(const QString &kod)
{
    // A blank code returns none without a query.
    if (kod.trimmed().isEmpty())
        return std::nullopt;
    QSqlQuery q = Calistir(QStringLiteral("select say, Kodu, Adi from omplan where Kodu = ?"), {kod});
    if (!q.next())
        return std::nullopt;
    THesapBilgisi h{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), {}, {}, {}};
    // The economic codes of the account; the first one (by code, so that it is always the same one).
    QSqlQuery e = Calistir(QStringLiteral("select obplan.Kodu, ohazir.FinansKod, ohazir.FonksiyonelKod from obplan "
                                          "left outer join ohazir on obplan.Kodu = ohazir.Bkodu "
                                          "where obplan.Gidgelmuhkodu = ? order by obplan.Kodu, ohazir.Bkodu"),
                           {h.Kodu});
    if (e.next()) {
        h.Ekonomik = e.value(0).toString();
        h.Finans = e.value(1).toString();
        h.Fonksiyonel = e.value(2).toString();
    }
    return h;
}

namespace {

const QString BirimSQL = QStringLiteral("select Say, Kodu, Acklama, KurumNo, KurumsalKod from Birim");

TBirim birim(const QSqlQuery &q)
{
    // KurumNo stays a QVariant, so a NULL is written back as NULL into ofishd and ofishr.
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3), q.value(4).toString()};
}

} // namespace

QList<TBirim> TMuhasebeDB::Birimler()
{
    QList<TBirim> r;
    // Say breaks ties between equal codes, so the order is the same on every call.
    QSqlQuery q = Calistir(BirimSQL + QStringLiteral(" order by Kodu, Say"));
    while (q.next())
        r << birim(q);
    return r;
}

std::optional<TBirim> TMuhasebeDB::BirimBul(int say)
{
    QSqlQuery q = Calistir(BirimSQL + QStringLiteral(" where Say = ?"), {say});
    if (!q.next())
        return std::nullopt;
    return birim(q);
}

int TMuhasebeDB::SonrakiFisNo(int tur)
{
    QSqlQuery q = Calistir(QStringLiteral("select max(FisNo) from ofishd where Tur = ?"), {tur});
    // max over no rows is NULL, which gives 1. A largest number of 40 gives 41.
    return q.next() && !q.value(0).isNull() ? q.value(0).toInt() + 1 : 1;
}

bool TMuhasebeDB::FisNoKullanilmis(int tur, int fisNo)
{
    // count(*) always returns one row.
    QSqlQuery q = Calistir(QStringLiteral("select count(*) from ofishd where Tur = ? and FisNo = ?"), {tur, fisNo});
    return q.next() && q.value(0).toInt() > 0;
}
