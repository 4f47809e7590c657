/*
 * Turns a sheet into typed records and serves the external-data load. Tablo takes the first row as
 * field names and types each column from its records. Kontrol refuses loads that the sheet or the
 * database cannot take. Yukle walks the records through a caller's step and checks nothing itself,
 * so Kontrol is meant to run first.
 */
#include "excelyukleme.h"

#include "core/turkishcase.h"
#include "core/verror.h"
#include "data/catalogreader.h"

#include <QDateTime>
#include <QSet>

namespace excelyukleme {

namespace {

bool sayiMi(const QVariant &v)
{
    return v.typeId() == QMetaType::Double;
}

bool tarihMi(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// Null cells are skipped, so a column is Float only when every filled cell is a double and
// DateTime only when every filled cell is a date. For example, {1.0, null, 2.0} is Float, while
// {1.0, a date} or an all-null column is Text. Each row needs at least sutun + 1 cells.
schema::ColType sutunTuru(const QList<QVector<QVariant>> &satirlar, int sutun)
{
    bool sayilar = true, tarihler = true, dolu = false;
    for (const QVector<QVariant> &s : satirlar) {
        const QVariant &v = s[sutun];
        if (v.isNull())
            continue;
        dolu = true;
        sayilar = sayilar && sayiMi(v);
        tarihler = tarihler && tarihMi(v);
    }
    if (dolu && sayilar)
        return schema::ColType::Float;
    if (dolu && tarihler)
        return schema::ColType::DateTime;
    return schema::ColType::Text;
}

// A value as a text column shows it: numbers and dates as the lists write them.
QString metin(const QVariant &v)
{
    if (sayiMi(v))
        return FieldValueText(v, schema::ColType::Float);
    if (tarihMi(v))
        return FieldValueText(v, schema::ColType::DateTime);
    return v.toString();
}

// Names are compared upper-cased as Turkish text, and each clash appends 1, 2, ... to the root.
// For example, the header {"Ad", "ad", empty} gives "Ad", "ad1", "F3".
QStringList alanAdlari(const QVector<QVariant> &baslik, int sutunSayisi)
{
    QStringList r;
    QSet<QString> kullanilan;
    for (int c = 0; c < sutunSayisi; ++c) {
        QString ad = c < baslik.size() ? metin(baslik[c]).trimmed() : QString();
        if (ad.isEmpty())
            ad = QStringLiteral("F%1").arg(c + 1);
        const QString kok = ad;
        for (int n = 1; kullanilan.contains(AnsiUpperCaseTr(ad)); ++n)
            ad = kok + QString::number(n);
        kullanilan.insert(AnsiUpperCaseTr(ad));
        r << ad;
    }
    return r;
}

QString hucreMetni(const TTablo &t, int satir, int sutun)
{
    // A column past the fields gives empty text instead of indexing past the row.
    if (sutun >= t.Alanlar.size())
        return QString();
    return FieldValueText(t.Kayitlar[satir][sutun], t.Alanlar[sutun].Type);
}

} // namespace

int TTablo::AlanNo(const QString &ad) const
{
    // Both sides are upper-cased as Turkish text, so the dotted and dotless i compare as Turkish
    // does; the first match wins.
    for (int i = 0; i < Alanlar.size(); ++i)
        if (AnsiUpperCaseTr(Alanlar[i].Name) == AnsiUpperCaseTr(ad))
            return i;
    return -1;
}

TTablo Tablo(const TCalismaSayfasi &sayfa)
{
    TTablo t;
    if (sayfa.Satirlar.isEmpty())
        return t;
    // The header row is not a record, so column types are judged from the records alone.
    t.Kayitlar = sayfa.Satirlar.mid(1);
    const QStringList adlar = alanAdlari(sayfa.Satirlar.first(), sayfa.SutunSayisi);
    for (int c = 0; c < sayfa.SutunSayisi; ++c) {
        const schema::ColType tur = sutunTuru(t.Kayitlar, c);
        t.Alanlar << TField{adlar[c], tur};
        if (tur != schema::ColType::Text)
            continue;
        // Non-text values of a text column are rewritten as strings, so such a field holds only
        // strings or nulls.
        for (QVector<QVariant> &s : t.Kayitlar)
            if (!s[c].isNull() && s[c].typeId() != QMetaType::QString)
                s[c] = metin(s[c]);
    }
    return t;
}

QStringList TurAdlari()
{
    // The order follows the TTur values 0, 1 and 2, which index these captions.
    return {QStringLiteral("Stok Bilgileri Yükleme"), QStringLiteral("Karel Çağrı Listesi Yükleme"),
            QStringLiteral("Ogitek")};
}

void Kontrol(TTur tur, const TTablo &tablo, const CatalogReader &katalog)
{
    if (tur == TTur::Karel) {
        for (const QString &ad : {QStringLiteral("Duration"), QStringLiteral("Call Record")})
            if (tablo.AlanNo(ad) < 0)
                throw VemoError(QStringLiteral("\"%1\" sahası bulunamadığı için yükleme yapılamaz.").arg(ad));
    } else if (tur == TTur::Stok) {
        // The stock and group tables belong to another product of the same maker; refused before the
        // first row rather than by the server's error on it.
        QStringList eksik;
        for (const QString &ad : {QStringLiteral("TBL_STOK"), QStringLiteral("TBL_GRUP")})
            if (!katalog.hasTable(ad))
                eksik << ad;
        if (!eksik.isEmpty())
            throw VemoError(QStringLiteral("Stok bilgileri yüklenemez: bu veritabanında %1 tablosu yok.")
                                .arg(eksik.join(QStringLiteral(", "))));
        // Even with both tables present, the stock load is refused here.
        throw VemoError(QStringLiteral("Stok bilgileri yükleme bu programda yapılamaz."));
    }
}

TSonuc Yukle(TTur tur, const TTablo &tablo, const std::function<bool(const QString &kayit)> &adim)
{
    // Only the call-list kind walks the records. Each step gets the first and seventh columns as
    // text joined by " / ", for example "A / B", and a false from the step stops the walk with
    // Kesildi.
    if (tur != TTur::Karel)
        return TSonuc::Yapilmadi;
    // The call list is walked, not stored: the first and the seventh column of each call.
    for (int s = 0; s < tablo.Kayitlar.size(); ++s)
        if (!adim(hucreMetni(tablo, s, 0) + QStringLiteral(" / ") + hucreMetni(tablo, s, 6)))
            return TSonuc::Kesildi;
    return TSonuc::Tamamlandi;
}

QStringList AlanAdiListesi(const CatalogReader &katalog, const QString &tablo)
{
    QStringList r{AnsiUpperCaseTr(tablo) + QStringLiteral(" TABLOSU"), QStringLiteral("ALAN ADI LİSTESİ"),
                  QStringLiteral("------------------")};
    int no = 0;
    for (const CatalogColumn &c : katalog.columns(tablo))
        r << QStringLiteral("%1. %2").arg(++no).arg(c.name);
    return r;
}

} // namespace excelyukleme
