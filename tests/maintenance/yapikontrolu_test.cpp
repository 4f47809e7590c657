/*
 * Exercises TYapiKontrolu, which reads a target database's structure, compares it with a reference
 * and turns the difference into statements. The reference is the program's own definition by
 * default, a script file run in a scratch place, or another database. A test sets Kaynak and its
 * source, hooks Log and Mesaj, calls Oku, and looks at Fark, Sonuc and Uygulanabilir before
 * calling Uygula. A fresh read after applying must show an empty difference, with rows and values
 * kept. A failed read leaves Uygulanabilir false, and a script failing midway is undone whole. The
 * comparer's case-blind names and the GoBloklari splitter are checked on their own.
 */
#include "yapidb.h"

#include "core/verror.h"
#include "data/dm.h"
#include "maintenance/gobloklari.h"
#include "maintenance/yapikarsilastirici.h"
#include "maintenance/yapikontrolu.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vemotest;

namespace {

// A database made by an earlier build or left half built: created by the test itself.
class YapiKontroluTest : public DbTest
{
protected:
    // Each test builds its own database: the full schema, the earlier build or a part of it.
    bool withSchema() const override { return false; }

    // Reads and compares against the program's definition, with the log and messages kept.
    bool oku(TYapiKontrolu &k)
    {
        // The handlers are set on each call, so one TYapiKontrolu can be read again and again into
        // the same lists.
        k.Log = [this](const QString &s) { log << s; };
        k.Mesaj = [this](const QString &s) { mesajlar << s; };
        return k.Oku();
    }
    // Row count of a table. The name is pasted into the SQL, so only known table names go here.
    int sayi(const QString &tablo) { return dm->ScalarSQL(QStringLiteral("select count(*) from ") + tablo).toInt(); }
    QString deger(const QString &sql) { return dm->ScalarSQL(sql).toString(); }

    // Earlier build plus one row in each table the upgrade touches. MANAGER's password sits at the
    // old width 50, and the IBAN is exactly 26 characters, the old width. ESKI_ALAN is a column
    // the definition lacks, and KAYIT_APERSONEL_REF points at a personnel row, so the audit key
    // must hold after the upgrade.
    void oncekiSurumVerisi()
    {
        YapiDb::Kur(*dm, YapiDb::OncekiSurum());
        dm->RunSQL(QStringLiteral("insert into TBL_PARAM (REF, UNVAN, SMS_PASSWORD, MUH_DB_PASSWORD) "
                                  "values (1, 'Vemo', 'sms-eski', 'muh-eski')"));
        dm->RunSQL(QStringLiteral("insert into TBL_PERSONEL (TIP, ADI, LOGIN_ID, LOGIN_PASSWORD) "
                                  "values (0, 'Yönetici', 'MANAGER', 'düz-şifre')"));
        dm->RunSQL(QStringLiteral("insert into TBL_PERSONEL (TIP, ADI, LOGIN_ID, ROL_REF) values (1, 'Ayşe', 'AYSE', 1)"));
        dm->RunSQL(QStringLiteral("insert into TBL_ISYERI (KOD, ADI, SSK_ISVEREN_ORAN) values ('M', 'Merkez', 20.5)"));
        dm->RunSQL(QStringLiteral("insert into TBL_SICIL (KOD, BORDRO_TURU, ADI, SOYADI, ISYERI_REF, EMEKLI_MI, "
                                  "BANKA_IBAN, ESKI_ALAN, KAYIT_APERSONEL_REF) values ('1', 1, 'Işıl', 'Çağ', 1, 0, "
                                  "'TR330006100519786457841326', 'eski değer', 1)"));
        dm->RunSQL(QStringLiteral("insert into TBL_BELGE (KOD, OZEL_KOD1) values ('B1', 'ö1')"));
    }

    QStringList log;
    QStringList mesajlar;
};

TEST_P(YapiKontroluTest, FreshDatabaseShowsNoDifference)
{
    dm->CreateSchema();
    TYapiKontrolu k(*dm);
    ASSERT_TRUE(oku(k)) << mesajlar.join(u'\n').toStdString();
    EXPECT_TRUE(k.Fark().Bos()) << k.Sonuc().toStdString();
    EXPECT_TRUE(k.Sonuc().isEmpty()) << k.Sonuc().toStdString();
    EXPECT_FALSE(k.Uygulanabilir());
    // With no difference, the log is only the open, read and compare lines, in this order.
    EXPECT_EQ(log, (QStringList{QStringLiteral("Database: Target opened."), QStringLiteral("< Okuma tamamlandı. >"),
                                QStringLiteral("< Karşılaştırma tamamlandı. >")}));
}

TEST_P(YapiKontroluTest, EarlierBuildBroughtUpToDateWithEveryRow)
{
    oncekiSurumVerisi();
    const QStringList tablolar = CatalogReader(*dm).tableNames();
    // Row counts taken beforehand, to show that the upgrade loses or duplicates no row in any
    // table.
    QMap<QString, int> satirlar;
    for (const QString &t : tablolar)
        satirlar[t] = sayi(t);

    TYapiKontrolu k(*dm);
    ASSERT_TRUE(oku(k));
    ASSERT_TRUE(k.Uygulanabilir());
    EXPECT_FALSE(k.Fark().Komutlar.contains(QString()));
    const QString betik = k.Sonuc();
    for (const char *beklenen : {"TBL_PERSONEL.LOGIN_PASSWORD: uzunluk 50 → 200", "TBL_PARAM.SMS_PASSWORD: uzunluk 50 → 250",
                                 "TBL_PARAM.MUH_DB_PASSWORD: uzunluk 50 → 250", "TBL_SICIL.BANKA_IBAN: uzunluk 26 → 50",
                                 "TBL_BELGE.OZEL_KOD2 sütunu yok; eklenecek.", "IDX_SICIL__ADI indeksi yok.",
                                 "TBL_SICIL.ESKI_ALAN sütunu ana yapıda yok; değerleriyle korunuyor."})
        EXPECT_TRUE(betik.contains(QString::fromUtf8(beklenen), Qt::CaseInsensitive)) << beklenen << "\n" << betik.toStdString();
    // Statements are separated by go lines, the form GoBloklari splits.
    EXPECT_TRUE(betik.contains(QStringLiteral("\ngo")));

    k.Uygula();
    dm->RunPostUpgradeStatements();

    for (const QString &t : tablolar)
        EXPECT_EQ(sayi(t), satirlar[t]) << t.toStdString();
    EXPECT_EQ(YapiDb::Uzunluk(*dm, QStringLiteral("TBL_PERSONEL"), QStringLiteral("LOGIN_PASSWORD")), 200);
    EXPECT_EQ(YapiDb::Uzunluk(*dm, QStringLiteral("TBL_PARAM"), QStringLiteral("SMS_PASSWORD")), 250);
    EXPECT_EQ(YapiDb::Uzunluk(*dm, QStringLiteral("TBL_PARAM"), QStringLiteral("MUH_DB_PASSWORD")), 250);
    EXPECT_EQ(YapiDb::Uzunluk(*dm, QStringLiteral("TBL_SICIL"), QStringLiteral("BANKA_IBAN")), 50);
    EXPECT_TRUE(CatalogReader(*dm).hasColumn(QStringLiteral("TBL_BELGE"), QStringLiteral("OZEL_KOD2")));
    EXPECT_EQ(deger(QStringLiteral("select LOGIN_PASSWORD from TBL_PERSONEL where LOGIN_ID = 'MANAGER'")),
              QStringLiteral("düz-şifre"));
    EXPECT_EQ(deger(QStringLiteral("select SMS_PASSWORD from TBL_PARAM")), QStringLiteral("sms-eski"));
    EXPECT_EQ(deger(QStringLiteral("select ESKI_ALAN from TBL_SICIL")), QStringLiteral("eski değer"));
    EXPECT_EQ(deger(QStringLiteral("select BANKA_IBAN from TBL_SICIL")), QStringLiteral("TR330006100519786457841326"));
    EXPECT_EQ(deger(QStringLiteral("select ADSOY from VW_PUANTAJ")), QString()); // the view is back
    // the widened columns take what the program writes now
    dm->RunSQL(QStringLiteral("update TBL_PERSONEL set LOGIN_PASSWORD = '%1' where LOGIN_ID = 'AYSE'").arg(QString(180, u'x')));
    // keys go on after the ones there, and the audit keys still hold
    dm->RunSQL(QStringLiteral("insert into TBL_SICIL (KOD, BORDRO_TURU, ADI, SOYADI, EMEKLI_MI) values ('2', 1, 'A', 'B', 0)"));
    // The one earlier sicil row is followed by key 2, so numbering goes on from the existing rows.
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select max(REF) from TBL_SICIL")).toInt(), 2);
    // 99 names no personnel row, so the restored audit foreign key must refuse it.
    EXPECT_THROW(dm->RunSQL(QStringLiteral("update TBL_SICIL set KAYIT_APERSONEL_REF = 99")), VemoError);
    // The sicil row's audit key refers to MANAGER, so deleting that row must fail.
    EXPECT_THROW(dm->RunSQL(QStringLiteral("delete from TBL_PERSONEL where LOGIN_ID = 'MANAGER'")), VemoError);

    TYapiKontrolu ikinci(*dm);
    ASSERT_TRUE(oku(ikinci));
    // Bos looks at statements only: the kept ESKI_ALAN stays as a note, yet the difference counts
    // as empty.
    EXPECT_TRUE(ikinci.Fark().Bos()) << ikinci.Sonuc().toStdString();
    EXPECT_EQ(ikinci.Fark().Notlar,
              QStringList{QStringLiteral("TBL_SICIL.ESKI_ALAN sütunu ana yapıda yok; değerleriyle korunuyor.")});
}

// A column added to an existing table stands last; "Column Position" puts it back in its place where
// tables are rebuilt (SQLite) and says so where they are not (PostgreSQL).
TEST_P(YapiKontroluTest, ColumnPositionOnRequest)
{
    oncekiSurumVerisi();
    TYapiKontrolu k(*dm);
    ASSERT_TRUE(oku(k));
    k.Uygula();
    auto sutunlar = [this] {
        QStringList r;
        for (const CatalogColumn &c : CatalogReader(*dm).columns(QStringLiteral("TBL_BELGE")))
            r << c.name;
        return r;
    };
    ASSERT_EQ(sutunlar().last(), QStringLiteral("OZEL_KOD2"));
    ASSERT_TRUE(oku(k));
    EXPECT_TRUE(k.Fark().Bos()); // the order is not compared unless asked

    k.SutunSirasi = true;
    ASSERT_TRUE(oku(k));
    EXPECT_TRUE(k.Fark().Notlar.contains(QStringLiteral("TBL_BELGE: sütun sırası farklı.")));
    // On PostgreSQL the order is only reported. No statement is made, and a second note says this
    // server does not reorder columns.
    if (isPg()) {
        EXPECT_TRUE(k.Fark().Bos());
        EXPECT_TRUE(k.Fark().Notlar.contains(QStringLiteral("TBL_BELGE: sütun sırası bu sunucuda değiştirilmez.")));
        return;
    }
    // On SQLite the table is rebuilt to put OZEL_KOD2 back in its defined place, and OZEL_KOD1's
    // data must come across.
    EXPECT_EQ(k.Fark().YenidenKurulan, QStringList{QStringLiteral("TBL_BELGE")});
    k.Uygula();
    QStringList tanim;
    for (const schema::Column &c : schema::definition().table(u"TBL_BELGE")->columns)
        tanim << c.name;
    EXPECT_EQ(sutunlar(), tanim);
    EXPECT_EQ(deger(QStringLiteral("select OZEL_KOD1 from TBL_BELGE")), QStringLiteral("ö1"));
    ASSERT_TRUE(oku(k));
    EXPECT_TRUE(k.Fark().Bos()) << k.Sonuc().toStdString();
}

TEST_P(YapiKontroluTest, ScriptFailingInTheMiddleLeavesTheDatabaseAsItWas)
{
    // The unique index on the workplace code comes after the column changes, and two workplaces share a code.
    schema::Schema eski = YapiDb::OncekiSurum();
    // Without the unique index on the workplace code, the earlier build accepts two workplaces
    // coded M, so creating that index fails inside the script.
    eski.indexes.removeIf([](const schema::Index &ix) { return ix.name == u"IDX_ISYERI__KOD"; });
    YapiDb::Kur(*dm, eski);
    dm->RunSQL(QStringLiteral("insert into TBL_PERSONEL (TIP, ADI, LOGIN_ID, LOGIN_PASSWORD) values (0, 'Y', 'MANAGER', 'p')"));
    for (const char *ad : {"Merkez", "Şube"})
        dm->RunSQL(QStringLiteral("insert into TBL_ISYERI (KOD, ADI, SSK_ISVEREN_ORAN) values ('M', '%1', 20.5)")
                       .arg(QString::fromUtf8(ad)));
    dm->RunSQL(QStringLiteral("insert into TBL_SICIL (KOD, BORDRO_TURU, ADI, SOYADI, ISYERI_REF, EMEKLI_MI, ESKI_ALAN) "
                              "values ('1', 1, 'Işıl', 'Çağ', 2, 0, 'x')"));
    const QStringList once = YapiDb::Yapi(*dm);

    TYapiKontrolu k(*dm);
    ASSERT_TRUE(oku(k));
    const QStringList &komutlar = k.Fark().Komutlar;
    // Finds the statement for the first index the definition gives for TBL_ISYERI, written in this
    // backend's dialect, so that its position among the statements can be checked.
    const qsizetype indeks = komutlar.indexOf(dm->dialect().indexStatement(*schema::definition().indexesOf(QStringLiteral("TBL_ISYERI")).first()));
    ASSERT_GT(indeks, 0);
    ASSERT_LT(indeks, komutlar.size() - 1); // statements before it and after it
    // The duplicate codes make that statement fail after the column changes have already run.
    EXPECT_THROW(k.Uygula(), VemoError);

    // Everything done before the failure is undone: the structure, the width 50, both rows and the
    // ESKI_ALAN value, with no transaction left open.
    EXPECT_EQ(YapiDb::Yapi(*dm), once);
    EXPECT_EQ(YapiDb::Uzunluk(*dm, QStringLiteral("TBL_PERSONEL"), QStringLiteral("LOGIN_PASSWORD")), 50);
    EXPECT_EQ(sayi(QStringLiteral("TBL_ISYERI")), 2);
    EXPECT_EQ(deger(QStringLiteral("select ESKI_ALAN from TBL_SICIL")), QStringLiteral("x"));
    EXPECT_EQ(dm->TransactionCount, 0);
    if (!isPg()) // the foreign keys are on again
        EXPECT_EQ(dm->ScalarSQL(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    // with the duplicate gone the same script goes through
    dm->RunSQL(QStringLiteral("update TBL_ISYERI set KOD = 'S' where ADI = 'Şube'"));
    // A new controller reads the corrected data, and the same changes then apply without error.
    TYapiKontrolu tekrar(*dm);
    ASSERT_TRUE(oku(tekrar));
    EXPECT_NO_THROW(tekrar.Uygula());
    EXPECT_EQ(YapiDb::Uzunluk(*dm, QStringLiteral("TBL_PERSONEL"), QStringLiteral("LOGIN_PASSWORD")), 200);
}

TEST_P(YapiKontroluTest, PartialSchemaCompleted)
{
    // without the users' table, so that the audit keys of the tables there are missing too
    YapiDb::Kur(*dm, YapiDb::Parca({QStringLiteral("TBL_PARAM"), QStringLiteral("TBL_ISYERI"), QStringLiteral("TBL_SICIL")}));
    dm->RunSQL(QStringLiteral("insert into TBL_ISYERI (KOD, ADI, SSK_ISVEREN_ORAN) values ('M', 'Merkez', 20.5)"));
    TYapiKontrolu k(*dm);
    ASSERT_TRUE(oku(k));
    // Missing tables are to be created, and the audit foreign keys to the absent personnel table
    // are reported as missing.
    EXPECT_TRUE(k.Sonuc().contains(QStringLiteral("TBL_PUANTAJ tablosu yok; oluşturulacak.")));
    EXPECT_TRUE(k.Sonuc().contains(QStringLiteral("FK_ISYERI__KAYIT_APERSONEL_REF yabancı anahtarı yok.")));
    EXPECT_FALSE(k.Fark().Komutlar.contains(QString()));
    k.Uygula();
    // Each table of the definition now exists, and the workplace row is kept.
    EXPECT_EQ(CatalogReader(*dm).tableNames().size(), schema::definition().tables.size());
    EXPECT_EQ(sayi(QStringLiteral("TBL_ISYERI")), 1);
    dm->RunSQL(QStringLiteral("insert into TBL_PERSONEL (TIP, ADI, LOGIN_ID) values (0, 'Y', 'MANAGER')"));
    // With one personnel row, the value 5 must be refused by the newly added audit foreign key.
    EXPECT_THROW(dm->RunSQL(QStringLiteral("update TBL_ISYERI set KAYIT_APERSONEL_REF = 5")), VemoError);
    TYapiKontrolu ikinci(*dm);
    ASSERT_TRUE(oku(ikinci));
    EXPECT_TRUE(ikinci.Fark().Bos()) << ikinci.Sonuc().toStdString();
    // what the new tables carry: defaults, keys, the view and the function
    dm->RunSQL(QStringLiteral("insert into TBL_KAZANC_TANIM (TIP, SIRA, ADI, KAYIT_DURUM, KAYIT_APERSONEL_REF, KAYIT_ATRH, "
                              "KAYIT_UPERSONEL_REF, KAYIT_UTRH) values (1, 1, 'A', 0, 1, %1, 1, %1)")
                   .arg(dm->QuotedSQLDate(QDate(2024, 3, 1))));
    // CARPAN is not given in the insert, so 1.0 comes from the column default.
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select CARPAN from TBL_KAZANC_TANIM")).toDouble(), 1.0);
    EXPECT_THROW(dm->RunSQL(QStringLiteral("update TBL_KAZANC_TANIM set KAYIT_APERSONEL_REF = 5")), VemoError);
    // FN_DATE_STR with 'M' turns 1 March 2024 into "2024 / 03", which shows that the function was
    // created.
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select FN_DATE_STR(%1, 'M')").arg(dm->QuotedSQLDate(QDate(2024, 3, 1)))).toString(),
              QStringLiteral("2024 / 03"));
}

TEST_P(YapiKontroluTest, ScriptFileAsReference)
{
    dm->CreateSchema();
    // One index is dropped, so the script reference must report exactly that one difference.
    dm->RunSQL(QStringLiteral("DROP INDEX IDX_BELGE__KOD"));
    QTemporaryDir dir;
    const QString tam = dir.filePath(QStringLiteral("tam.sql"));
    QFile f(tam);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The program's own script is written out as the reference file.
    f.write(TYapiKontrolu::IcBetik(*dm).toUtf8());
    f.close();
    TYapiKontrolu k(*dm);
    k.Kaynak = TAnaKaynak::BetikDosyasi;
    k.BetikDosyasi = tam;
    ASSERT_TRUE(oku(k)) << mesajlar.join(u'\n').toStdString();
    EXPECT_EQ(k.Fark().Notlar, QStringList{QStringLiteral("IDX_BELGE__KOD indeksi yok.")});
    k.Uygula();
    ASSERT_TRUE(oku(k));
    EXPECT_TRUE(k.Fark().Bos()) << k.Sonuc().toStdString();
    // the scratch place is gone again
    EXPECT_EQ(CatalogReader(*dm).tableNames().size(), schema::definition().tables.size());
}

TEST_P(YapiKontroluTest, ScriptOfFewerThanFourTablesIsNoReference)
{
    dm->CreateSchema();
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("az.sql"));
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two tables in blocks split by go lines of either case: a valid script, but too small to
    // count as a reference.
    f.write("create table TBL_A (REF integer)\ngo\ncreate table TBL_B (REF integer)\nGO\n");
    f.close();
    TYapiKontrolu k(*dm);
    k.Kaynak = TAnaKaynak::BetikDosyasi;
    k.BetikDosyasi = yol;
    EXPECT_FALSE(oku(k));
    EXPECT_EQ(mesajlar, QStringList{QStringLiteral("DB yapısı ana veritabanından okunamadı!")});
    // The log carries the same message wrapped in angle brackets.
    EXPECT_EQ(log.last(), QStringLiteral("< DB yapısı ana veritabanından okunamadı! >"));
    EXPECT_FALSE(k.Uygulanabilir());
    const QStringList once = YapiDb::Yapi(*dm);
    // Uygula after a failed read changes nothing.
    k.Uygula();
    EXPECT_EQ(YapiDb::Yapi(*dm), once);
}

// A script file runs in a scratch place only: what would leave it (another transaction, another schema,
// another database file) is refused, and the live tables stay as they were.
TEST_P(YapiKontroluTest, ScriptFileCannotReachTheLiveDatabase)
{
    dm->CreateSchema();
    dm->RunSQL(QStringLiteral("insert into TBL_ISYERI (KOD, ADI, SSK_ISVEREN_ORAN) values ('M', 'Merkez', 20.5)"));
    const QString tam = TYapiKontrolu::IcBetik(*dm);
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("kotu.sql"));
    const struct
    {
        const char *ek;
        bool pg; // the case belongs to this backend
    } cases[] = {
        {"COMMIT;\ndrop table TBL_ISYERI", true},
        {"create table TBL_X (A integer);\n  commit ;", true},
        {"set search_path to public;\ndrop table TBL_ISYERI", true},
        {"begin; drop table TBL_ISYERI; end", true},
        {"attach database '%1' as canli;\ndrop table canli.TBL_ISYERI", false},
    };
    for (const auto &c : cases) {
        if (c.pg != isPg())
            continue;
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each case is the full program script followed by the case's statements, with %1 filled
        // in by the live database path. The file is truncated each time, so no earlier case
        // remains.
        f.write((tam + QStringLiteral("\n") + QString::fromUtf8(c.ek).arg(db->info().Database) + QStringLiteral("\ngo\n")).toUtf8());
        f.close();
        TYapiKontrolu k(*dm);
        k.Kaynak = TAnaKaynak::BetikDosyasi;
        k.BetikDosyasi = yol;
        // Only the messages are cleared; the log keeps growing across cases.
        mesajlar.clear();
        EXPECT_FALSE(oku(k)) << c.ek;
        ASSERT_EQ(mesajlar.size(), 1) << c.ek;
        EXPECT_TRUE(mesajlar.first().startsWith(QStringLiteral("Betik çalıştırılamadı: "))) << mesajlar.first().toStdString();
        if (c.pg) // refused before anything ran
            EXPECT_TRUE(mesajlar.first().contains(QStringLiteral("komutu içeriyor"))) << mesajlar.first().toStdString();
        // The live workplace row and the table count stay as they were after each case.
        EXPECT_EQ(sayi(QStringLiteral("TBL_ISYERI")), 1) << c.ek;
        EXPECT_EQ(CatalogReader(*dm).tableNames().size(), schema::definition().tables.size()) << c.ek;
    }
}

TEST_P(YapiKontroluTest, BrokenScriptFileSaysWhy)
{
    dm->CreateSchema();
    TYapiKontrolu k(*dm);
    k.Kaynak = TAnaKaynak::BetikDosyasi;
    k.BetikDosyasi = QStringLiteral("/yok/boyle/bir/dosya.sql");
    EXPECT_FALSE(oku(k));
    // A missing file gives one message naming the path, and the log repeats it after "Hata: ".
    EXPECT_EQ(mesajlar, QStringList{QStringLiteral("\"/yok/boyle/bir/dosya.sql\" betik dosyası okunamadı.")});
    EXPECT_EQ(log.last(), QStringLiteral("Hata: \"/yok/boyle/bir/dosya.sql\" betik dosyası okunamadı."));
}

TEST_P(YapiKontroluTest, OtherDatabaseAsReference)
{
    oncekiSurumVerisi();
    // A second database of the same backend serves as the reference and is opened through its
    // connection info.
    TestDb ana(GetParam());
    TYapiKontrolu k(*dm);
    k.Kaynak = TAnaKaynak::Veritabani;
    k.AnaBaglanti = ana.info();
    ASSERT_TRUE(oku(k)) << mesajlar.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Veritabanı: Ana veritabanı açıldı.")));
    k.Uygula();
    // A fresh controller with the default source checks the result against the program's
    // definition.
    TYapiKontrolu tanim(*dm);
    ASSERT_TRUE(oku(tanim));
    EXPECT_TRUE(tanim.Fark().Bos()) << tanim.Sonuc().toStdString();
}

TEST_P(YapiKontroluTest, UnreachableReferenceDatabaseStopsTheRead)
{
    dm->CreateSchema();
    TYapiKontrolu k(*dm);
    k.Kaynak = TAnaKaynak::Veritabani;
    // A PostgreSQL database name or a SQLite file that does not exist.
    k.AnaBaglanti = isPg() ? DBConnectionInfo::fromPgConnString(pgConnString(QStringLiteral("vemo_olmayan_vt")))
                           : DBConnectionInfo{QStringLiteral("SQLITE"), {}, 0, QStringLiteral("/yok/TAV.db")};
    // Opening the reference fails, so Oku returns false with one message, and an error line ends
    // the log.
    EXPECT_FALSE(oku(k));
    ASSERT_EQ(mesajlar.size(), 1);
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("Hata: "))) << log.last().toStdString();
    EXPECT_FALSE(k.Uygulanabilir());
}

VEMO_DB_SUITE(YapiKontroluTest);

TEST(YapiKarsilastirici, NamesCompareWithoutCase)
{
    for (const char *sunucu : {"SQLITE", "PGSQL"}) {
        const std::unique_ptr<Dialect> d = Dialect::create(QString::fromLatin1(sunucu));
        const TYapiModeli ana = TYapiModeli::Tanimdan(schema::definition(), *d);
        // The target is the definition's model with each table, column and index name lowercased,
        // and the comparer must still find no difference.
        TYapiModeli hedef = ana;
        for (TYapiTablosu &t : hedef.Tablolar) {
            t.Adi = t.Adi.toLower();
            for (CatalogColumn &c : t.Sutunlar)
                c.name = c.name.toLower();
        }
        for (schema::Index &ix : hedef.Indeksler) {
            ix.name = ix.name.toLower();
            ix.table = ix.table.toLower();
        }
        const TYapiFarki f = TYapiKarsilastirici(ana, hedef, *d).Karsilastir();
        EXPECT_TRUE(f.Bos()) << sunucu << f.Metin().toStdString();
    }
}

TEST(GoBloklari, SplitsOnGoLines)
{
    // A line is a separator only when it holds go alone, in any case, with surrounding blanks.
    // CRLF endings are accepted, blank lines and empty blocks are dropped, and each block is
    // trimmed. So 'go' inside a statement, or a name such as GOZ, stays.
    const struct
    {
        const char *metin;
        QStringList bloklar;
    } cases[] = {
        {"select 1\ngo\nupdate T set A = 1", {QStringLiteral("select 1"), QStringLiteral("update T set A = 1")}},
        {"select 1\r\nGo\r\n\r\n  \r\nselect 2\r\n", {QStringLiteral("select 1"), QStringLiteral("select 2")}},
        {"go\nGO\n", {}},
        {"select 'go'\nfrom T\n  go  \n", {QStringLiteral("select 'go'\nfrom T")}},
        {"insert into GOZ values (1)", {QStringLiteral("insert into GOZ values (1)")}},
        // A line that only begins with the letters is part of its statement.
        {"select ADI,\nGOREV_ADI from T\ngo", {QStringLiteral("select ADI,\nGOREV_ADI from T")}},
        // Comments alone are no statement; before one they belong to it.
        {"-- DELETE FROM T\n-- GO\n\nDELETE FROM U\nGO\n-- x\n  --y\ngo\n",
         {QStringLiteral("-- DELETE FROM T\n-- GO\nDELETE FROM U")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GoBloklari(QString::fromUtf8(c.metin)), c.bloklar) << c.metin;
}

} // namespace
