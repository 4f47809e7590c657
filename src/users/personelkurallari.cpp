#include "personelkurallari.h"

#include "core/turkishcase.h"
#include "data/dm.h"

QString PersonelTipMetni(int tip)
{
    switch (tip) {
    case ptKullanici: return QStringLiteral("Normal kulanıcı");
    case ptRol: return QStringLiteral("Kullanıcı grubu");
    case ptHerkes: return QStringLiteral("Herkes");
    default: return QString();
    }
}

QString YetkiKonumlariYaz(const QString &yetki1, const std::array<bool, 4> &checks)
{
    QString r = yetki1;
    if (r.size() < 4)
        r += QString(4 - r.size(), QLatin1Char('0'));
    for (int i = 0; i < 4; ++i)
        r[i] = checks[size_t(i)] ? QLatin1Char('1') : QLatin1Char('0');
    return r;
}

std::array<bool, 4> YetkiKonumlariOku(const QString &yetki1)
{
    std::array<bool, 4> r{};
    for (int i = 0; i < 4; ++i)
        r[size_t(i)] = i < yetki1.size() && yetki1[i] == u'1';
    return r;
}

bool PersonelDegeriKullanilmis(TDM &dm, const QString &field, const QString &value, int ref)
{
    const QString wanted = AnsiUpperCaseTr(value.trimmed());
    if (wanted.isEmpty())
        return false;
    // Compared here: the databases' own upper-casing knows no dotted and dotless I.
    auto q = dm.OpenSQL(QStringLiteral("select REF, ") + field + QStringLiteral(" from TBL_PERSONEL where ") + field
                        + QStringLiteral(" is not null and REF <> 0") + QString::number(ref));
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
        if (AnsiUpperCaseTr(q->AsString(field).trimmed()) == wanted)
            return true;
    return false;
}

QString MenuYetkiMetni(const QList<TMenuYetkiSatiri> &lines)
{
    QStringList texts;
    for (const TMenuYetkiSatiri &line : lines)
        if (line.Durum == ydGizle || line.Durum == ydGoster)
            texts << line.Name + QLatin1Char('~') + QString::number(line.Durum);
    return texts.join(QStringLiteral("\r\n"));
}
