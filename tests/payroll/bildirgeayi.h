#pragma once
#include "puantajdb.h"

#include "data/schema.h"

#include <QFile>

// The month of the declaration's golden file (tests/fixtures/sgk/aylikbildirge-2024-03.xml): March
// 2024 at workplace M (incentive law 05510) with an ordinary employee whose names are longer than
// the document takes, a retiree, an attendance-fee employee, a joiner, a leaver, an employee with
// missing days and an SGK-exempt one; besides them an employee of another workplace and one
// without a record. The payroll records are written as they are, not calculated, so that the
// document's figures are the ones chosen here.
class BildirgeAyiTest : public PuantajDbTest
{
protected:
    void SetUp() override
    {
        PuantajDbTest::SetUp();
        if (IsSkipped())
            return;
        dm->RunSQL(QStringLiteral("update TBL_PARAM set UNVAN = :U, ADRES = :A, VERGINO = :V"),
                   {{QStringLiteral("U"), QStringLiteral("Vemo Gıda Ticaret A.Ş.")},
                    {QStringLiteral("A"), QStringLiteral("Kızılay Mahallesi Atatürk Bulvarı No: 125 Kat: 3 Daire: 7 "
                                                         "Çankaya / ANKARA")},
                    {QStringLiteral("V"), QStringLiteral("9876543210")}});
        isyeri = isyeriEkle("M", "2 5201 01 01 1234567 006 01 45 000");
        dm->RunSQL(QStringLiteral("update TBL_ISYERI set KANUN_NO = '05510' where REF = %1").arg(isyeri));
        sube = isyeriEkle("S", "25201010112345670060145");
        donem = donemEkle(2024, 3, katsayiRef);

        abdurrahman = calisan("Abdurrahman Mehmet Ali", "Karadenizlioğulları", "12345678950", "1234567890123", "7212.06");
        kayit(abdurrahman, isyeri, 1, 26, 4, 25000);
        bayram = calisan("Bayram", "Emekli", "23456789138", "2345678901234", "5153.01",
                         {{QStringLiteral("EMEKLI_MI"), 1}});
        kayit(bayram, isyeri, 1, 26, 4, 20000.5);
        cemile = calisan("Cemile", "Huzur", "34567891238", "3456789012345", "1120.01",
                         {{QStringLiteral("BORDRO_TURU"), 5}});
        kayit(cemile, isyeri, 5, 0, 0, 0);
        derya = calisan("Derya", "Yeni", "45678912316", "4567890123456", "4110.01",
                        {{QStringLiteral("ISE_GIRIS_TARIHI"), QDateTime(QDate(2024, 3, 11), QTime())}});
        kayit(derya, isyeri, 1, 18, 3, 14000);
        emre = calisan("Emre", "Ayrılan", "56789123416", "5678901234567", "7411.04",
                       {{QStringLiteral("ISE_GIRIS_TARIHI"), QDateTime(QDate(2019, 5, 1), QTime())},
                        {QStringLiteral("ISTEN_CIKIS_TARIHI"), QDateTime(QDate(2024, 3, 20), QTime())},
                        {QStringLiteral("ISTEN_CIKIS_NEDENI"), QStringLiteral("03")}});
        kayit(emre, isyeri, 1, 17, 3, 13333.33);
        fatma = calisan("Fatma", "Eksik", "67891234594", "6789012345678", "3313.01");
        kayit(fatma, isyeri, 1, 22, 4, 21666.67, 4, QStringLiteral("01- İstirahat"));
        gul = calisan("Gül", "Muaf", "78912345694", "7891234567890", "2421.01", {{QStringLiteral("SGK_MUAF"), 1}});
        kayit(gul, isyeri, 1, 26, 4, 30000);
        hakan = calisan("Hakan", "Şube", "89123456772", "8912345678901", "7212.06", {}, sube);
        kayit(hakan, sube, 1, 26, 4, 18000);
        ipek = calisan("İpek", "Kayıtsız", "12345678950", "9012345678901", "7212.06"); // no record
    }

    // An employee of workplace M (or `isyeriRef`) hired in 2020, with identity, SGK and occupation codes.
    int calisan(const char *ad, const char *soyad, const char *tc, const char *sgk, const char *meslek,
                QList<QPair<QString, QVariant>> diger = {}, int isyeriRef = 0)
    {
        diger << QPair<QString, QVariant>(QStringLiteral("SOYADI"), QString::fromUtf8(soyad))
              << QPair<QString, QVariant>(QStringLiteral("TC_KIMLIK"), QString::fromLatin1(tc))
              << QPair<QString, QVariant>(QStringLiteral("SSK_SICIL_NO"), QString::fromLatin1(sgk))
              << QPair<QString, QVariant>(QStringLiteral("MESLEK_KODU"), QString::fromLatin1(meslek));
        int bordroTuru = 1;
        for (const auto &[name, value] : diger)
            if (name == u"BORDRO_TURU")
                bordroTuru = value.toInt();
        return sicilEkle(QString::fromUtf8(ad), 1000, isyeriRef > 0 ? isyeriRef : isyeri, bordroTuru, diger);
    }

    // A payroll record of the month with the days of earnings 1 and 2, the SGK base and missing days;
    // every other amount 0.
    void kayit(int sicil, int isyeriRef, int bordroTuru, double gun1, double gun2, double matrah,
               QVariant eksikGun = QVariant(), QVariant eksikNeden = QVariant())
    {
        QStringList f;
        QVariantList v;
        for (const schema::Column &c : schema::definition().table(u"TBL_PUANTAJ")->columns)
            if (!c.nullable && c.name != u"REF") {
                f << c.name;
                v << 0;
            }
        const auto ata = [&](const char *alan, const QVariant &deger) {
            const qsizetype at = f.indexOf(QLatin1String(alan));
            if (at >= 0) {
                v[at] = deger;
            } else {
                f << QLatin1String(alan);
                v << deger;
            }
        };
        ata("DONEM_REF", donem);
        ata("SICIL_REF", sicil);
        ata("ISYERI_REF", isyeriRef);
        ata("BORDRO_TURU", bordroTuru);
        ata("KZ_CARPAN1", gun1);
        ata("KZ_CARPAN2", gun2);
        ata("SSK_MATRAH", matrah);
        ata("EKSIK_GUN_SAYISI", eksikGun);
        ata("EKSIK_GUN_NEDENI", eksikNeden);
        dm->KayitEkle(*dm->Puantaj, f, v);
    }

    static QByteArray altin()
    {
        QFile f(QStringLiteral(VEMO_FIXTURES_DIR "/sgk/aylikbildirge-2024-03.xml"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "fixture missing";
        return f.readAll();
    }
    static QByteArray oku(const QString &dosya)
    {
        QFile f(dosya);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << dosya.toStdString();
        return f.readAll();
    }

    int isyeri = 0;
    int sube = 0;
    int donem = 0;
    int abdurrahman = 0, bayram = 0, cemile = 0, derya = 0, emre = 0, fatma = 0, gul = 0, hakan = 0, ipek = 0;
};
