#include "applogger.h"

#include "currentuser.h"
#include "dm.h"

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

void TAppLogger::Save()
{
    if (StartTime.isNull())
        StartTime = m_dm.ServerNow();
    if (EndTime.isNull())
        EndTime = m_dm.ServerNow();
    const int user = CurrentUser.Ref;
    if (user > 0) {
        static const QStringList fields = {
            QStringLiteral("TIP"),           QStringLiteral("TARIH"),          QStringLiteral("ENT_TIP"),
            QStringLiteral("ENT_REF"),       QStringLiteral("ENT_TABLE_NAME"), QStringLiteral("PERSONEL_REF"),
            QStringLiteral("BASLAMA"),       QStringLiteral("BITIS"),          QStringLiteral("ACIKLAMA"),
            QStringLiteral("AYRINTI"),       QStringLiteral("KAYIT_DURUM"),    QStringLiteral("KAYIT_GECMIS"),
            QStringLiteral("KAYIT_APERSONEL_REF"), QStringLiteral("KAYIT_ATRH"), QStringLiteral("KAYIT_UPERSONEL_REF"),
            QStringLiteral("KAYIT_UTRH")};
        const QVariantList values = {Tip,       StartTime, EntTip,  EntRef, EntTableName.left(TabloAdiUzunluk),
                                     user,      StartTime, EndTime, Aciklama.left(AciklamaUzunluk),
                                     AyrintiText(), 0,     QVariant(), user, StartTime, user, EndTime};
        m_dm.KayitEkle(*m_dm.Applog, fields, values);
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
    logger.EndTime = dm.ServerNow();
    logger.Save();
}

void KayitDegerLog(TDM &dm, const TQuery &ds, int entTip, const QString &tableName, const QString &aciklama)
{
    KayitDegerLog(dm, entTip, tableName, ds.Value(dm.KeyFieldName).toInt(), aciklama, TQonDM::FieldDegerList(ds));
}
