/*
 * Rules for TBL_PERSONEL rows that the user windows share: the type texts, the four leading flags
 * of YETKI1, the uniqueness check for codes, the LOGIN_MENU text, the list query and small
 * lookups, each going through TDM. Text comparisons are made in the program with AnsiUpperCaseTr
 * rather than in SQL.
 */
#include "personelkurallari.h"

#include "core/turkishcase.h"
#include "data/dm.h"

QString PersonelTipMetni(int tip)
{
    switch (tip) {
    // A TIP outside the three kinds gives an empty text.
    case ptKullanici: return QStringLiteral("Normal kulanıcı");
    case ptRol: return QStringLiteral("Kullanıcı grubu");
    case ptHerkes: return QStringLiteral("Herkes");
    default: return QString();
    }
}

QString YetkiKonumlariYaz(const QString &yetki1, const std::array<bool, 4> &checks)
{
    QString r = yetki1;
    // Example: "1" is padded to "1000" before the flags are written, and "0101XYZ" with all boxes
    // checked becomes "1111XYZ".
    if (r.size() < 4)
        r += QString(4 - r.size(), QLatin1Char('0'));
    for (int i = 0; i < 4; ++i)
        r[i] = checks[size_t(i)] ? QLatin1Char('1') : QLatin1Char('0');
    return r;
}

std::array<bool, 4> YetkiKonumlariOku(const QString &yetki1)
{
    std::array<bool, 4> r{};
    // Positions past the end of the text read as unchecked, so an empty YETKI1 gives four false
    // values.
    for (int i = 0; i < 4; ++i)
        r[size_t(i)] = i < yetki1.size() && yetki1[i] == u'1';
    return r;
}

bool PersonelDegeriKullanilmis(TDM &dm, const QString &field, const QString &value, int ref)
{
    const QString wanted = AnsiUpperCaseTr(value.trimmed());
    // A blank value is never reported as taken, and no query runs for it.
    if (wanted.isEmpty())
        return false;
    // Compared here: the databases' own upper-casing knows no dotted and dotless I.
    auto q = dm.OpenSQL(QStringLiteral("select REF, ") + field + QStringLiteral(" from TBL_PERSONEL where ") + field
                        + QStringLiteral(" is not null and REF <> 0") + QString::number(ref));
    // Every non-null row is fetched and compared in the program, so the check's cost grows with
    // the table.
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

listesorgusu::Tanim PersonelListesiTanimi()
{
    // The self-join under the alias ROL finds a name only when ROL_REF points at a row of TIP 3 or
    // 5; otherwise ROL_ADI is null and the row still appears.
    return {QStringLiteral(
        "select TBL_PERSONEL.REF, TBL_PERSONEL.TIP, TBL_PERSONEL.ROL_REF, ROL.ADI as ROL_ADI, TBL_PERSONEL.ADI,\n"
        "  TBL_PERSONEL.KISALTMA, TBL_PERSONEL.ACILIS_EKRANI, TBL_PERSONEL.TELEFON, TBL_PERSONEL.TELEFON_IC_HAT,\n"
        "  TBL_PERSONEL.EPOSTA, TBL_PERSONEL.DIGER_EPOSTA, TBL_PERSONEL.ACIKLAMA, TBL_PERSONEL.LOGIN_STATE,\n"
        "  TBL_PERSONEL.LOGIN_ID, TBL_PERSONEL.UNVAN, TBL_PERSONEL.GOREV, TBL_PERSONEL.OZEL_KOD1,\n"
        "  TBL_PERSONEL.OZEL_KOD2, TBL_PERSONEL.GRUP_KODU, TBL_PERSONEL.SON_TEMA_ADI\n"
        "from TBL_PERSONEL\n"
        "  left outer join TBL_PERSONEL ROL on ROL.REF = TBL_PERSONEL.ROL_REF and ROL.TIP in (3, 5)"),
            {QStringLiteral("TBL_PERSONEL.ADI"), QStringLiteral("TBL_PERSONEL.KISALTMA")},
            QStringLiteral("TBL_PERSONEL.REF")};
}

QList<TListeOgesi> KullaniciGruplari(TDM &dm)
{
    // Only rows of TIP ptRol, ordered by ADI, with the unselected entry first.
    return dm.ListeYukle(dm.Personel->TableName, QStringLiteral("TIP = %1").arg(int(ptRol)), QStringLiteral("ADI"),
                         QStringLiteral("REF"), QStringLiteral("REF"), QStringLiteral("ADI"), TListeIlkOge::Secilmemis);
}

bool HerkesKaydiVar(TDM &dm, int ref)
{
    return dm.RecordCountBySql(*dm.Personel, QStringLiteral("TIP = %1 and REF <> 0").arg(int(ptHerkes)) + QString::number(ref)) > 0;
}

void SonTemaKaydet(TDM &dm, int personelRef, const QString &temaAdi)
{
    // Without the audit of KayitGuncelle: a theme is no change of the user's record.
    dm.KayitGuncelle2(*dm.Personel, AnahtarKosulu(personelRef), {temaAdi}, {QStringLiteral("SON_TEMA_ADI")});
}
