#pragma once
// The payroll master data of the worked examples, written through the data module: the made-up
// coefficient set, workplaces, periods and employees. The database suites and the reliability program
// (tests/guvenilirlik) build their databases with them.
#include "data/dm.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

namespace ornekveri {

inline int Katsayi(TDM &dm)
{
    QStringList f = {QStringLiteral("TARIH"), QStringLiteral("ACIKLAMA"), QStringLiteral("ASGARI_UCRET"),
                     QStringLiteral("DAMGA_V_ORAN"), QStringLiteral("MM_KATSAYISI"), QStringLiteral("SSK_ISCI_ORAN"),
                     QStringLiteral("SSK_ISS_ISCI_ORAN"), QStringLiteral("SSK_ISS_ISVEREN_ORAN"),
                     QStringLiteral("EMK_SGDP_ISCI_ORAN"), QStringLiteral("EMK_SGDP_ISVEREN_ORAN"),
                     QStringLiteral("EMK_KVSK_ORAN")};
    QVariantList v = {QDateTime(QDate(2024, 1, 1), QTime()), QStringLiteral("2024"), 600.0, 0.759, 0.123456, 14.0,
                      1.0, 2.0, 7.5, 24.75, 2.25};
    const double bounds[] = {100000, 200000, 800000, 3000000, 999999999};
    const double rates[] = {15, 20, 27, 35, 40};
    for (int b = 1; b <= 5; ++b) {
        f << QStringLiteral("GELIR_V_MATRAH%1").arg(b) << QStringLiteral("GELIR_V_ORAN%1").arg(b);
        v << bounds[b - 1] << rates[b - 1];
    }
    return dm.KayitEkle(*dm.Katsayi, f, v).toInt();
}

inline int Isyeri(TDM &dm, const char *kod, const char *sskNo = "", const char *alt = "")
{
    return dm.KayitEkle(*dm.Isyeri,
                        {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN"),
                         QStringLiteral("SSK_NO"), QStringLiteral("ALT_ISVEREN_NUMARASI")},
                        {QString::fromLatin1(kod), QStringLiteral("İşyeri ") + QLatin1String(kod), 15.5,
                         QString::fromLatin1(sskNo), QString::fromLatin1(alt)})
        .toInt();
}

// A period of the year with the coefficient set (or none), month `ay`, from the 1st to the last day.
inline int Donem(TDM &dm, int yil, int ay, QVariant katsayi = QVariant(), QDate bas = QDate(), QDate bit = QDate())
{
    if (!bas.isValid())
        bas = QDate(yil, ay, 1);
    if (!bit.isValid())
        bit = bas.addMonths(1).addDays(-1);
    return dm.KayitEkle(*dm.Donem,
                        {QStringLiteral("YIL"), QStringLiteral("AY"), QStringLiteral("KOD"), QStringLiteral("ACIKLAMA"),
                         QStringLiteral("KATSAYI_REF"), QStringLiteral("BASLANGIC_TRH"), QStringLiteral("BITIS_TRH"),
                         QStringLiteral("BORDRO_TRH"), QStringLiteral("AGI_HESAPLA")},
                        {yil, ay, QStringLiteral("%1/%2").arg(yil).arg(ay, 2, 10, QLatin1Char('0')),
                         QStringLiteral("Dönem %1").arg(ay), katsayi, QDateTime(bas, QTime()), QDateTime(bit, QTime()),
                         QDateTime(bit, QTime()), 1})
        .toInt();
}

// Employee number `n` (code, identity and SGK numbers made from it): name, daily wage, payroll type,
// workplace; more columns as name/value pairs.
inline int Sicil(TDM &dm, int n, const QString &ad, double ucret, int isyeri, int bordroTuru = 1,
                 const QList<QPair<QString, QVariant>> &diger = {})
{
    QStringList f = {QStringLiteral("KOD"), QStringLiteral("BORDRO_TURU"), QStringLiteral("ADI"),
                     QStringLiteral("SOYADI"), QStringLiteral("UCRET"), QStringLiteral("ISYERI_REF"),
                     QStringLiteral("ISE_GIRIS_TARIHI"), QStringLiteral("TC_KIMLIK"), QStringLiteral("SSK_SICIL_NO")};
    QVariantList v = {QStringLiteral("S%1").arg(n, 4, 10, QLatin1Char('0')), bordroTuru, ad, QStringLiteral("Soyadı"),
                      ucret, isyeri > 0 ? QVariant(isyeri) : QVariant(), QDateTime(QDate(2020, 1, 1), QTime()),
                      QStringLiteral("1000000%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("SGK%1").arg(n)};
    for (const auto &[name, value] : diger) {
        const qsizetype at = f.indexOf(name);
        if (at >= 0) {
            v[at] = value;
        } else {
            f << name;
            v << value;
        }
    }
    return dm.KayitEkle(*dm.Sicil, f, v).toInt();
}

} // namespace ornekveri
