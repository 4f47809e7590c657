/*
 * Collects time-stamped protocol lines for one TBL_APPLOG entry and writes it through the data
 * module's record insert or through a prepared statement inside a batch. kayitAlanlari and
 * kayitDegerleri must keep the same order, because both saves pair columns with values by
 * position. A thread-local counter, raised by TSistemIslemi, lets entries be written before anyone
 * logs in.
 */
#include "applogger.h"

#include "currentuser.h"
#include "dm.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
// Column limits of TBL_APPLOG: a long caption must not make the operation it records fail.
constexpr int AciklamaUzunluk = 200;
constexpr int TabloAdiUzunluk = 50;
} // namespace

TAppLogger::TAppLogger(TDM &dm) : m_dm(dm)
{
    Tip = TipVTIslemi;
    Clear();
}

void TAppLogger::Clear()
{
    StartTime = QDateTime();
    EndTime = QDateTime();
    EntTip = 0;
    EntRef = 0;
    EntTableName.clear();
    Ayrinti.clear();
}

QString TAppLogger::ZamanDamgasi(const QDateTime &t)
{
    // The trailing blank separates the stamp from the text that LogEkle appends.
    return t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss "));
}

void TAppLogger::LogEkle(const QString &logStr)
{
    Ayrinti.append(ZamanDamgasi(m_dm.ServerNow()) + logStr);
}

QString TAppLogger::AyrintiText() const
{
    QString out;
    for (const QString &line : Ayrinti)
        out += line + QStringLiteral("\r\n");
    return out;
}

namespace {
// The counter is per thread, so a TSistemIslemi on one thread does not allow writes on another;
// nested instances just raise the count.
thread_local int sistemIslemi = 0;
}

TSistemIslemi::TSistemIslemi() { ++sistemIslemi; }
TSistemIslemi::~TSistemIslemi() { --sistemIslemi; }

bool TAppLogger::Yazilir()
{
    return CurrentUser.Ref > 0 || sistemIslemi > 0;
}

const QStringList &TAppLogger::kayitAlanlari()
{
    static const QStringList fields = {
        QStringLiteral("TIP"),           QStringLiteral("TARIH"),          QStringLiteral("ENT_TIP"),
        QStringLiteral("ENT_REF"),       QStringLiteral("ENT_TABLE_NAME"), QStringLiteral("PERSONEL_REF"),
        QStringLiteral("BASLAMA"),       QStringLiteral("BITIS"),          QStringLiteral("ACIKLAMA"),
        QStringLiteral("AYRINTI"),       QStringLiteral("KAYIT_DURUM"),    QStringLiteral("KAYIT_GECMIS"),
        QStringLiteral("KAYIT_APERSONEL_REF"), QStringLiteral("KAYIT_ATRH"), QStringLiteral("KAYIT_UPERSONEL_REF"),
        QStringLiteral("KAYIT_UTRH")};
    return fields;
}

bool TAppLogger::kayitDegerleri(QVariantList &values)
{
    if (!Yazilir())
        return false;
    // Missing times are set on the builder itself, so they stay set if the insert then fails.
    if (StartTime.isNull())
        StartTime = m_dm.ServerNow();
    if (EndTime.isNull())
        EndTime = m_dm.ServerNow();
    // When no one is logged in, a null int QVariant writes NULL into all three user columns.
    const QVariant user = CurrentUser.Ref > 0 ? QVariant(CurrentUser.Ref) : QVariant(QMetaType::fromType<int>());
    QString ayrinti = AyrintiText();
    if (user.isNull())
        ayrinti.prepend(ZamanDamgasi(StartTime) + QStringLiteral("Oturum açılmadan, program tarafından yapıldı.\r\n"));
    // Sixteen values in kayitAlanlari order: StartTime fills TARIH, BASLAMA and KAYIT_ATRH,
    // EndTime fills KAYIT_UTRH, KAYIT_DURUM is 0 and KAYIT_GECMIS is null.
    values = {Tip,       StartTime, EntTip,  EntRef, EntTableName.left(TabloAdiUzunluk),
              user,      StartTime, EndTime, Aciklama.left(AciklamaUzunluk),
              ayrinti,   0, QVariant(), user, StartTime, user, EndTime};
    return true;
}

void TAppLogger::Save()
{
    QVariantList values;
    if (kayitDegerleri(values))
        m_dm.KayitEkle(*m_dm.Applog, kayitAlanlari(), values);
    // Reached only when KayitEkle returns; an exception skips Clear.
    Clear();
}

void TAppLogger::SaveIslemIcinde()
{
    QVariantList values;
    if (kayitDegerleri(values)) {
        const schema::Table *t = schema::definition().table(m_dm.Applog->TableName);
        const Dialect &d = m_dm.dialect();
        const QString sql = d.insertSql(m_dm.Applog->TableName, kayitAlanlari(), QStringLiteral("REF"), false);
        QSqlQuery &q = m_dm.PreparedQuery(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, d.toDb(values[i], t->column(kayitAlanlari()[i])->type));
        if (!q.exec())
            ThrowSqlError(q.lastError(), sql);
        q.finish();
    }
    Clear();
}

void KayitDegerLog(TDM &dm, int entTip, const QString &tableName, int entRef, const QString &aciklama,
                   const QString &degerList)
{
    TAppLogger logger(dm);
    logger.EntTableName = tableName;
    logger.EntTip = entTip;
    logger.EntRef = entRef;
    logger.Aciklama = aciklama;
    logger.LogEkle(degerList);
    // StartTime stays null and is set during the save, so both times are taken moments apart.
    logger.EndTime = dm.ServerNow();
    logger.Save();
}

void KayitDegerLog(TDM &dm, const TQuery &ds, int entTip, const QString &tableName, const QString &aciklama)
{
    KayitDegerLog(dm, entTip, tableName, ds.Value(dm.KeyFieldName).toInt(), aciklama, TQonDM::FieldDegerList(ds));
}
