#pragma once
#include "oturumtest.h"

#include "data/dm.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

// A logged-in suite with the payroll master data of the worked examples: the made-up coefficient set,
// workplaces, periods and employees written through the data module.
class PuantajDbTest : public vemotest::OturumTest
{
protected:
    void SetUp() override
    {
        OturumTest::SetUp();
        if (IsSkipped())
            return;
        katsayiRef = katsayiEkle();
    }

    int kullaniciEkle(const char *login)
    {
        return dm->KayitEkle(*dm->Personel, {QStringLiteral("LOGIN_ID")}, {QString::fromLatin1(login)}).toInt();
    }

    int katsayiEkle()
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
        return dm->KayitEkle(*dm->Katsayi, f, v).toInt();
    }

    int isyeriEkle(const char *kod, const char *sskNo = "", const char *alt = "")
    {
        return dm->KayitEkle(*dm->Isyeri,
                             {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN"),
                              QStringLiteral("SSK_NO"), QStringLiteral("ALT_ISVEREN_NUMARASI")},
                             {QString::fromLatin1(kod), QStringLiteral("İşyeri ") + QLatin1String(kod), 15.5,
                              QString::fromLatin1(sskNo), QString::fromLatin1(alt)})
            .toInt();
    }

    // A period of 2024 with the coefficient set (or none), month `ay`, from the 1st to the last day.
    int donemEkle(int yil, int ay, QVariant katsayi = QVariant(), QDate bas = QDate(), QDate bit = QDate())
    {
        if (!bas.isValid())
            bas = QDate(yil, ay, 1);
        if (!bit.isValid())
            bit = bas.addMonths(1).addDays(-1);
        return dm->KayitEkle(*dm->Donem,
                             {QStringLiteral("YIL"), QStringLiteral("AY"), QStringLiteral("KOD"), QStringLiteral("ACIKLAMA"),
                              QStringLiteral("KATSAYI_REF"), QStringLiteral("BASLANGIC_TRH"), QStringLiteral("BITIS_TRH"),
                              QStringLiteral("BORDRO_TRH"), QStringLiteral("AGI_HESAPLA")},
                             {yil, ay, QStringLiteral("%1/%2").arg(yil).arg(ay, 2, 10, QLatin1Char('0')),
                              QStringLiteral("Dönem %1").arg(ay), katsayi, QDateTime(bas, QTime()), QDateTime(bit, QTime()),
                              QDateTime(bit, QTime()), 1})
            .toInt();
    }

    // An employee: name, daily wage, payroll type, workplace; more columns as name/value pairs.
    int sicilEkle(const QString &ad, double ucret, int isyeri, int bordroTuru = 1,
                  const QList<QPair<QString, QVariant>> &diger = {})
    {
        static int kod = 0;
        QStringList f = {QStringLiteral("KOD"), QStringLiteral("BORDRO_TURU"), QStringLiteral("ADI"),
                         QStringLiteral("SOYADI"), QStringLiteral("UCRET"), QStringLiteral("ISYERI_REF"),
                         QStringLiteral("ISE_GIRIS_TARIHI"), QStringLiteral("TC_KIMLIK"), QStringLiteral("SSK_SICIL_NO")};
        const int n = ++kod;
        QVariantList v = {QStringLiteral("S%1").arg(n, 4, 10, QLatin1Char('0')), bordroTuru, ad, QStringLiteral("Soyadı"),
                          ucret, isyeri > 0 ? QVariant(isyeri) : QVariant(), QDateTime(QDate(2020, 1, 1), QTime()),
                          QStringLiteral("1000000%1").arg(n, 4, 10, QLatin1Char('0')),
                          QStringLiteral("SGK%1").arg(n)};
        for (const auto &[name, value] : diger) {
            const qsizetype at = f.indexOf(name);
            if (at >= 0) {
                v[at] = value;
            } else {
                f << name;
                v << value;
            }
        }
        return dm->KayitEkle(*dm->Sicil, f, v).toInt();
    }

    // Earning names of the parameter row, then the current parameters read again.
    void kazancAdlari(const QList<QPair<int, QString>> &adlar)
    {
        QStringList f;
        QVariantList v;
        for (const auto &[no, ad] : adlar) {
            f << QStringLiteral("KZ_ADI%1").arg(no);
            v << ad;
        }
        dm->KayitGuncelle2(*dm->Param, QString(), v, f);
        dm->ParametreYukle();
    }

    QVariant deger(const QString &sql) { return dm->ScalarSQL(sql); }
    int sayi(const QString &sql) { return dm->ScalarSQL(sql).toInt(); }
    // Audit entries with a line containing `metin` (a LIKE over the memo is refused by PostgreSQL's
    // case-insensitive collation).
    int ayrintiliGirisler(const QString &metin)
    {
        int n = 0;
        auto q = dm->OpenSQL(QStringLiteral("select AYRINTI from TBL_APPLOG"));
        for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
            n += q->Value(0).toString().contains(metin) ? 1 : 0;
        return n;
    }

    int katsayiRef = 0;
};
