#pragma once
#include "ornekveri.h"
#include "oturumtest.h"

#include "data/dm.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

// A logged-in suite with the payroll master data of the worked examples (ornekveri.h).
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

    int katsayiEkle() { return ornekveri::Katsayi(*dm); }

    int isyeriEkle(const char *kod, const char *sskNo = "", const char *alt = "")
    {
        return ornekveri::Isyeri(*dm, kod, sskNo, alt);
    }

    // A period of 2024 with the coefficient set (or none), month `ay`, from the 1st to the last day.
    int donemEkle(int yil, int ay, QVariant katsayi = QVariant(), QDate bas = QDate(), QDate bit = QDate())
    {
        return ornekveri::Donem(*dm, yil, ay, katsayi, bas, bit);
    }

    // An employee: name, daily wage, payroll type, workplace; more columns as name/value pairs.
    int sicilEkle(const QString &ad, double ucret, int isyeri, int bordroTuru = 1,
                  const QList<QPair<QString, QVariant>> &diger = {})
    {
        static int kod = 0;
        return ornekveri::Sicil(*dm, ++kod, ad, ucret, isyeri, bordroTuru, diger);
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
