/*
 * Keeps a voucher's working rows in a temporary table that each instance creates in its
 * constructor under a unique name and drops in its destructor. Yaz inserts or updates rows by REF,
 * Bul finds the first row of an account code, Satirlar lists all rows in REF order and Bosalt
 * empties the table. Every call goes through the TQonDM reference, so that connection must outlive
 * the object.
 */
#include "calismafisi.h"

#include "data/qondm.h"

#include <QAtomicInt>
#include <QDateTime>

namespace {

// The millisecond time alone could repeat between two instances. The atomic counter separates
// them, since fetchAndAddRelaxed returns the old value: the first name ends in _1, the next in _2.
QString yeniTabloAdi()
{
    static QAtomicInt sira;
    return QStringLiteral("FISTEMP%1_%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(sira.fetchAndAddRelaxed(1) + 1);
}

// The insert in Yaz relies on this column order matching its values list.
const QString Sutunlar = QStringLiteral("REF, HPKOD, HPADI, BORC, ALACAK, FINANS, FONKSIYONEL, EKONOMIK");

// Fields are read by name from the query's current row, so the caller must position the query
// first.
TFisSatiri satirOku(const TQuery &q)
{
    return {q.AsInteger(QStringLiteral("REF")),        q.AsString(QStringLiteral("HPKOD")),
            q.AsString(QStringLiteral("HPADI")),       q.AsFloat(QStringLiteral("BORC")),
            q.AsFloat(QStringLiteral("ALACAK")),       q.AsString(QStringLiteral("FINANS")),
            q.AsString(QStringLiteral("FONKSIYONEL")), q.AsString(QStringLiteral("EKONOMIK"))};
}

} // namespace

TCalismaFisi::TCalismaFisi(TQonDM &dm) : m_dm(dm)
{
    using schema::ColType;
    m_tablo = m_dm.CreateTable({{QStringLiteral("REF"), ColType::Integer},
                                {QStringLiteral("HPKOD"), ColType::Text, 30},
                                {QStringLiteral("HPADI"), ColType::Text, 100},
                                {QStringLiteral("BORC"), ColType::Float},
                                {QStringLiteral("ALACAK"), ColType::Float},
                                {QStringLiteral("FINANS"), ColType::Text, 10},
                                {QStringLiteral("FONKSIYONEL"), ColType::Text, 30},
                                {QStringLiteral("EKONOMIK"), ColType::Text, 30}},
                               yeniTabloAdi());
}

// A destructor must not throw, so any failure while dropping the table is swallowed.
TCalismaFisi::~TCalismaFisi()
{
    try {
        m_dm.DeleteTable(m_tablo);
    } catch (...) {
        // a lost connection took the temporary table with it
    }
}

void TCalismaFisi::Bosalt() { m_dm.EmptyTable(m_tablo); }

// Returns the row with the lowest REF for that code. When there is none, it returns a default
// TFisSatiri.
TFisSatiri TCalismaFisi::Bul(const QString &hpkod)
{
    auto q = m_dm.OpenSQL(QStringLiteral("select ") + Sutunlar + QStringLiteral(" from ") + m_tablo
                          + QStringLiteral(" where HPKOD = ") + TQonDM::QuotedStr(hpkod)
                          + QStringLiteral(" order by REF LIMIT 1"));
    if (q->IsEmpty())
        return {};
    q->First();
    return satirOku(*q);
}

// yeni chooses between inserting a new row and updating the row whose REF matches. An update with
// no matching REF changes nothing.
void TCalismaFisi::Yaz(const TFisSatiri &s, bool yeni)
{
    const QVariantMap p{{QStringLiteral("REF"), s.Ref},
                        {QStringLiteral("HPKOD"), s.HPKOD},
                        {QStringLiteral("HPADI"), s.HPADI},
                        {QStringLiteral("BORC"), s.BORC},
                        {QStringLiteral("ALACAK"), s.ALACAK},
                        {QStringLiteral("FINANS"), s.FINANS},
                        {QStringLiteral("FONKSIYONEL"), s.FONKSIYONEL},
                        {QStringLiteral("EKONOMIK"), s.EKONOMIK}};
    if (yeni)
        m_dm.RunSQL(QStringLiteral("insert into ") + m_tablo + QStringLiteral(" (") + Sutunlar
                        + QStringLiteral(") values (:REF, :HPKOD, :HPADI, :BORC, :ALACAK, :FINANS, :FONKSIYONEL, :EKONOMIK)"),
                    p);
    else
        m_dm.RunSQL(QStringLiteral("update ") + m_tablo
                        + QStringLiteral(" set HPKOD = :HPKOD, HPADI = :HPADI, BORC = :BORC, ALACAK = :ALACAK, "
                                         "FINANS = :FINANS, FONKSIYONEL = :FONKSIYONEL, EKONOMIK = :EKONOMIK where REF = :REF"),
                    p);
}

QList<TFisSatiri> TCalismaFisi::Satirlar()
{
    QList<TFisSatiri> r;
    auto q = m_dm.OpenSQL(QStringLiteral("select ") + Sutunlar + QStringLiteral(" from ") + m_tablo
                          + QStringLiteral(" order by REF"));
    // IsEmpty is checked first, so an empty result stops the loop before Eof is consulted.
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
        r << satirOku(*q);
    return r;
}
