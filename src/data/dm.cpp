#include "dm.h"

#include "core/turkishcase.h"

TDM *DM = nullptr;

TDM::TDM()
{
    Personel = addTable(QStringLiteral("Personel"), QStringLiteral("TBL_PERSONEL"));
    Belge = addTable(QStringLiteral("Belge"), QStringLiteral("TBL_BELGE"));
    Applog = addTable(QStringLiteral("Applog"), QStringLiteral("TBL_APPLOG"));
    Yetki = addTable(QStringLiteral("Yetki"), QStringLiteral("TBL_YETKI"));
    Sicil = addTable(QStringLiteral("Sicil"), QStringLiteral("TBL_SICIL"));
    Isyeri = addTable(QStringLiteral("Isyeri"), QStringLiteral("TBL_ISYERI"));
    Donem = addTable(QStringLiteral("Donem"), QStringLiteral("TBL_DONEM"));
    Katsayi = addTable(QStringLiteral("Katsayi"), QStringLiteral("TBL_KATSAYI"));
    Puantaj = addTable(QStringLiteral("Puantaj"), QStringLiteral("TBL_PUANTAJ"));
    RptDsgn->Events.BeforePost = [this](TQuery &q) { RptDsgnBeforePost(q); };
    if (!::DM)
        ::DM = this;
}

TDM::~TDM()
{
    if (::DM == this)
        ::DM = nullptr;
}

void TDM::RptDsgnBeforePost(TQuery &q)
{
    // A report has at most one default design.
    if (q.Value(QStringLiteral("VARSAYILAN")).toInt() != 1)
        return;
    const QVariant key = q.Value(QStringLiteral("REF"));
    QString cond = QStringLiteral("RAPOR_ID = ") + QString::number(q.Value(QStringLiteral("RAPOR_ID")).toInt());
    if (!key.isNull())
        cond += QStringLiteral(" and REF <> 0") + QString::number(key.toInt());
    KayitGuncelle2(*RptDsgn, cond, {0}, {QStringLiteral("VARSAYILAN")});
}

QVariant TDM::GenelAyarOku(const QString &name, int kind)
{
    if (!m_genelAyar) {
        QHash<QString, GenelAyar> cache;
        auto q = OpenSQL(QStringLiteral("select KOD, DEGER_INT, DEGER_FLOAT, DEGER_STR from TBL_REGISTRY where TIP = %1 "
                                        "order by REF")
                             .arg(regtipGenelAyar));
        for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next()) {
            const QString kod = AnsiUpperCaseTr(q->Value(QStringLiteral("KOD")).toString());
            if (!cache.contains(kod)) // the first row of a name wins
                cache.insert(kod, {q->Value(QStringLiteral("DEGER_INT")), q->Value(QStringLiteral("DEGER_FLOAT")),
                                   q->Value(QStringLiteral("DEGER_STR"))});
        }
        m_genelAyar = std::move(cache);
    }
    const auto it = m_genelAyar->constFind(name);
    if (it == m_genelAyar->constEnd())
        return QVariant();
    if (kind == gaMetin)
        return it->Str;
    if (kind >= gaTamsayi && kind <= gaRenk)
        return it->Int;
    return QVariant();
}
