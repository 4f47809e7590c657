#pragma once
// A payroll month on the application database of either backend and an accounting database of its own
// on the throwaway MariaDB, the parameter row pointing at it with the accounts of the fixture chart.
#include "ornekveri.h"
#include "testdb.h"
#include "testmuhdb.h"

#include "data/paramsifre.h"
#include "data/schema.h"

#include <QHash>
#include <memory>

class MuhasebeTest : public vemotest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        if (!vemotest::mysqlAvailable())
            GTEST_SKIP() << "MariaDB test sunucusu yok (VEMO_TEST_MYSQL boş)";
        muh = std::make_unique<vemotest::TestMuhDb>();
        dm->ParametreKaydiRef();
        const TMuhBaglantiAyari a = muh->ayar();
        parametre({{QStringLiteral("MUH_DB_SERVER"), a.Server},
                   {QStringLiteral("MUH_DB_NAME"), a.Database},
                   {QStringLiteral("MUH_DB_USER"), a.User},
                   {QStringLiteral("MUH_DB_PASSWORD"), ParamSifreSakla(a.Password)},
                   {QStringLiteral("MUH_FIS_KAYIT_YERI"), 2}});
        parametre(hesaplar());
        isyeri = ornekveri::Isyeri(*dm, "01");
        donem = ornekveri::Donem(*dm, 2024, 3);
    }
    void TearDown() override
    {
        dm.reset(); // closes the accounting connection before its database goes
        muh.reset();
        DbTest::TearDown();
    }

    // The accounts of the fixture month: expense accounts per payroll type (none for type 7), overtime
    // (earning 3) and two deductions on accounts of their own.
    static QList<QPair<QString, QVariant>> hesaplar()
    {
        const QList<QPair<int, const char *>> muhHp = {{1, "630.01.01"},  {2, "630.02.01"},  {3, "630.02.02"},  {4, "630.03.01"},
                                                       {6, "360.01.01"},  {7, "360.01.02"},  {8, "361.01.01"},  {9, "361.01.02"},
                                                       {10, "361.01.03"}, {11, "361.01.04"}, {12, "333.01.01"}, {13, "630.01.03"},
                                                       {14, "630.01.05"}};
        QList<QPair<QString, QVariant>> r;
        for (const auto &[no, kod] : muhHp)
            r << qMakePair(QStringLiteral("MUH_HP_KOD%1").arg(no), QVariant(QString::fromLatin1(kod)));
        r << qMakePair(QStringLiteral("KZ_HP_KOD3"), QVariant(QStringLiteral("630.01.07")))
          << qMakePair(QStringLiteral("KS_HP_KOD1"), QVariant(QStringLiteral("333.02.01")))
          << qMakePair(QStringLiteral("KS_HP_KOD2"), QVariant(QStringLiteral("333.02.02")));
        return r;
    }

    void parametre(const QList<QPair<QString, QVariant>> &degerler)
    {
        if (degerler.isEmpty())
            return;
        QStringList f;
        QVariantList v;
        for (const auto &[ad, deger] : degerler) {
            f << ad;
            v << deger;
        }
        dm->KayitGuncelle2(*dm->Param, QString(), v, f);
    }

    // A payroll record of the period with the given sums (the rest 0); KZ_TOPLAM, KS_TOPLAM and the
    // net pay follow from them unless given.
    int puantaj(int donemRef, int bordroTuru, const QHash<QString, double> &tutarlar)
    {
        static int sicilNo = 0;
        const int no = ++sicilNo;
        const int sicil = ornekveri::Sicil(*dm, no, QStringLiteral("Kişi %1").arg(no), 1000, isyeri, bordroTuru);
        QHash<QString, double> t = tutarlar;
        double kz = 0, ks = 0;
        for (int i = 1; i <= 15; ++i)
            kz += t.value(QStringLiteral("KZ_TOPLAM%1").arg(i));
        for (int j = 1; j <= 5; ++j)
            ks += t.value(QStringLiteral("KS_TOPLAM%1").arg(j));
        t.insert(QStringLiteral("KZ_TOPLAM"), kz);
        t.insert(QStringLiteral("KS_TOPLAM"), ks);
        if (!t.contains(QStringLiteral("NET_ODEME")))
            t.insert(QStringLiteral("NET_ODEME"), kz + t.value(QStringLiteral("AGI_TUTAR")) - ks
                                                      - t.value(QStringLiteral("V_TUTAR")) - t.value(QStringLiteral("DV_TUTAR"))
                                                      - t.value(QStringLiteral("SSK_ISCI"))
                                                      - t.value(QStringLiteral("SSK_ISS_ISCI")));
        QStringList f = {QStringLiteral("DONEM_REF"), QStringLiteral("SICIL_REF"), QStringLiteral("BORDRO_TURU"),
                         QStringLiteral("ISYERI_REF")};
        QVariantList v = {donemRef, sicil, bordroTuru, isyeri};
        for (const schema::Column &c : schema::definition().table(u"TBL_PUANTAJ")->columns) {
            if (c.type != schema::ColType::Float || f.contains(c.name))
                continue;
            if (c.nullable && !t.contains(c.name))
                continue;
            f << c.name;
            v << t.value(c.name);
        }
        return dm->KayitEkle(*dm->Puantaj, f, v).toInt();
    }

    // The fixture month: two permanent workers (overtime and deductions on one), a temporary worker
    // and an attendance-fee holder; and a record of another period that must not count.
    void ornekAy()
    {
        puantaj(donem, 1,
                {{"KZ_TOPLAM1", 30000},
                 {"KZ_TOPLAM3", 2000},
                 {"SSK_ISCI", 4480},
                 {"SSK_ISVEREN", 5280},
                 {"SSK_ISS_ISCI", 320},
                 {"SSK_ISS_ISVEREN", 640},
                 {"DV_TUTAR", 242.88},
                 {"V_TUTAR", 4092},
                 {"KS_TOPLAM1", 150}});
        puantaj(donem, 1,
                {{"KZ_TOPLAM1", 25000},
                 {"SSK_ISCI", 3500},
                 {"SSK_ISVEREN", 4125},
                 {"SSK_ISS_ISCI", 250},
                 {"SSK_ISS_ISVEREN", 500},
                 {"DV_TUTAR", 189.75},
                 {"V_TUTAR", 3188},
                 {"KS_TOPLAM2", 1000}});
        puantaj(donem, 3,
                {{"KZ_TOPLAM1", 18000},
                 {"SSK_ISCI", 2520},
                 {"SSK_ISVEREN", 2970},
                 {"SSK_ISS_ISCI", 180},
                 {"SSK_ISS_ISVEREN", 360},
                 {"DV_TUTAR", 136.62},
                 {"V_TUTAR", 2295}});
        puantaj(donem, 5, {{"KZ_TOPLAM1", 6000}, {"DV_TUTAR", 45.54}, {"V_TUTAR", 900}});
        const int baska = ornekveri::Donem(*dm, 2024, 2);
        puantaj(baska, 1, {{"KZ_TOPLAM1", 99999}, {"V_TUTAR", 1}});
    }

    int isyeri = 0;
    int donem = 0;
    std::unique_ptr<vemotest::TestMuhDb> muh;
};
