/*
 * Runs the data module's behaviour against a real database for each backend the suite is built
 * for, with PostgreSQL told apart from SQLite by isPg(). Each case starts from the fixture's
 * connection, adds rows through KayitEkle or through a query's Append, SetValue and Post, and then
 * checks the effect with RecordCountBySql, ScalarSQL or a reopened query. The helpers of the
 * DataModule fixture build the parent rows a payroll row needs, in order: workplace, employee,
 * period, then payroll. Constraint failures are expected as VemoError or, when the engine's text
 * can be read, as TKisitHatasi. The last suite keeps password values out of the audit texts.
 */
#include "testdb.h"

#include "core/fndatestr.h"
#include "core/verror.h"
#include "data/catalogreader.h"
#include "data/kisithatasi.h"
#include "data/listesorgusu.h"

#include <QDateTime>

using namespace vemotest;

namespace {

// Fixture whose helpers each insert one row with the fewest columns its table will accept and
// return the new key, so later cases can chain them.
class DataModule : public DbTest
{
protected:
    QVariant addUser(const QString &login)
    {
        // Adds a user row of TIP 1 with the given login.
        return dm->KayitEkle(*dm->Personel, {QStringLiteral("TIP"), QStringLiteral("LOGIN_ID")}, {1, login});
    }
    QVariant addIsyeri(const QString &kod)
    {
        // The employer rate 15.5 set here is the value the view test reads back as
        // ISYERI_ISVEREN_ORAN.
        return dm->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                             {kod, QStringLiteral("Merkez"), 15.5});
    }
    // The workplace key defaults to null, so an employee can be added without a workplace; every
    // employee gets the surname Yılmaz, which the view test relies on to expect "Ayşe Yılmaz".
    QVariant addSicil(const QString &kod, const QString &adi, const QVariant &isyeri = {})
    {
        return dm->KayitEkle(*dm->Sicil,
                             {QStringLiteral("KOD"), QStringLiteral("BORDRO_TURU"), QStringLiteral("ADI"),
                              QStringLiteral("SOYADI"), QStringLiteral("ISYERI_REF")},
                             {kod, 1, adi, QStringLiteral("Yılmaz"), isyeri});
    }
    QVariant addDonem(const QString &kod)
    {
        // A midnight start on 1 March 2024; the end and payroll dates are 30 days later, on 31
        // March.
        const QDateTime d(QDate(2024, 3, 1), QTime());
        return dm->KayitEkle(*dm->Donem,
                             {QStringLiteral("YIL"), QStringLiteral("AY"), QStringLiteral("KOD"), QStringLiteral("ACIKLAMA"),
                              QStringLiteral("BASLANGIC_TRH"), QStringLiteral("BITIS_TRH"), QStringLiteral("BORDRO_TRH")},
                             {2024, 3, kod, QStringLiteral("Mart"), d, d.addDays(30), d.addDays(30)});
    }
    QVariant addPuantaj(const QVariant &donem, const QVariant &sicil, const QVariant &isyeri)
    {
        // The condition REF = -1 matches no row, so the query opens empty with the table's fields,
        // ready for Append.
        auto q = dm->CreateQuery(*dm->Puantaj, QStringLiteral("REF = -1"));
        q->Append();
        // Sets every Float column to 0.0 before the keys are filled, so the payroll row carries no
        // null amounts.
        for (const TField &f : q->Fields())
            if (f.Type == schema::ColType::Float)
                q->SetValue(f.Name, 0.0);
        q->SetValue(QStringLiteral("DONEM_REF"), donem);
        q->SetValue(QStringLiteral("SICIL_REF"), sicil);
        q->SetValue(QStringLiteral("ISYERI_REF"), isyeri);
        q->SetValue(QStringLiteral("BORDRO_TURU"), 1);
        q->Post();
        // After Post the query holds the key the database gave the new row.
        return q->Value(QStringLiteral("REF"));
    }
};

TEST_P(DataModule, KeysNumberedByTheDatabaseComeBack)
{
    const QVariant a = addIsyeri(QStringLiteral("A"));
    const QVariant b = addIsyeri(QStringLiteral("B"));
    // The database numbers keys from 1 in a fresh database, so the second workplace gets 2.
    EXPECT_EQ(a.toInt(), 1);
    EXPECT_EQ(b.toInt(), 2);
    // TBL_PARAM's key is not numbered by the database: KayitEkle fills it with GetREF. (The row the
    // connection created goes first.)
    dm->RunSQL(QStringLiteral("delete from TBL_PARAM"));
    // With the table emptied, GetREF finds no rows and gives 1.
    EXPECT_EQ(dm->KayitEkle(*dm->Param, {QStringLiteral("UNVAN")}, {QStringLiteral("Vemo")}).toInt(), 1);
}

TEST_P(DataModule, GetRefIsMaximumPlusOne)
{
    dm->RunSQL(QStringLiteral("delete from TBL_PARAM")); // the row the connection created
    // No rows means a maximum of nothing, which gives 1.
    EXPECT_EQ(dm->GetREF(*dm->Param), 1);
    dm->KayitEkle(*dm->Param, {QStringLiteral("REF")}, {41});
    // Row 41 is the only one, so the next key is 41 + 1 = 42.
    EXPECT_EQ(dm->GetREF(*dm->Param), 42);
    // The condition REF < 0 leaves no rows to take the maximum of, so the result falls back to 1.
    EXPECT_EQ(dm->GetREF(QStringLiteral("TBL_PARAM"), QStringLiteral("REF"), QStringLiteral("REF < 0")), 1);
}

TEST_P(DataModule, UniqueCodesCompareWithoutLetterCase)
{
    addDonem(QStringLiteral("2024/a"));
    // The period code differs from the first only in letter case, so the unique check refuses it.
    EXPECT_THROW(addDonem(QStringLiteral("2024/A")), VemoError);
    addIsyeri(QStringLiteral("merkez"));
    EXPECT_THROW(addIsyeri(QStringLiteral("MERKEZ")), VemoError);
    // Turkish letters too: ş and Ş are one letter, but I and i are not.
    addIsyeri(QStringLiteral("şube"));
    EXPECT_THROW(addIsyeri(QStringLiteral("ŞUBE")), VemoError);
    // KIZILAY and kizilay both go in: the upper case of i is İ, not I, so the two codes differ.
    EXPECT_NO_THROW(addIsyeri(QStringLiteral("KIZILAY")));
    EXPECT_NO_THROW(addIsyeri(QStringLiteral("kizilay")));
    // Employee codes are not unique.
    addSicil(QStringLiteral("00001"), QStringLiteral("Ali"));
    EXPECT_NO_THROW(addSicil(QStringLiteral("00001"), QStringLiteral("Veli")));
    // Both rows with the same employee code are kept.
    EXPECT_EQ(dm->RecordCountBySql(*dm->Sicil, QStringLiteral("KOD = '00001'")), 2);
    // Equality of codes ignores case as well.
    EXPECT_EQ(dm->RecordCountBySql(*dm->Donem, QStringLiteral("KOD = '2024/A'")), 1);
}

TEST_P(DataModule, SecondPayrollRecordOfTheSamePeriodIsRefused)
{
    const QVariant isyeri = addIsyeri(QStringLiteral("M"));
    const QVariant sicil = addSicil(QStringLiteral("1"), QStringLiteral("Ali"), isyeri);
    const QVariant donem = addDonem(QStringLiteral("2024/03"));
    addPuantaj(donem, sicil, isyeri);
    // A second payroll row for the same period, employee and workplace is refused.
    EXPECT_THROW(addPuantaj(donem, sicil, isyeri), VemoError);
    // The refused insert leaves nothing behind: only the first row remains.
    EXPECT_EQ(dm->RecordCountBySql(*dm->Puantaj, QString()), 1);
}

TEST_P(DataModule, KeyConditionOfAnEmptyKeyMatchesNoRow)
{
    const QVariant isyeri = addIsyeri(QStringLiteral("A"));
    struct Case
    {
        QVariant key;
        int rows;
    } cases[] = {{isyeri, 1}, {QVariant(), 0}, {QVariant(0), 0}, {QVariant(-1), 0}};
    for (const Case &c : cases)
        EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, AnahtarKosulu(c.key)), c.rows) << c.key.toString().toStdString();
    // The expected texts show the key's text placed after "= 0": a null key gives "= 0" and 42
    // gives "= 042".
    EXPECT_EQ(AnahtarKosulu(QVariant(), QStringLiteral("SICIL_REF")), QStringLiteral("SICIL_REF = 0"));
    EXPECT_EQ(AnahtarKosulu(42, QStringLiteral("SICIL_REF")), QStringLiteral("SICIL_REF = 042"));
}

TEST_P(DataModule, InnerRollbackKeepsTheOuterWork)
{
    dm->StartTransaction();
    addIsyeri(QStringLiteral("DIS"));
    dm->StartTransaction();
    addIsyeri(QStringLiteral("IC"));
    // Each StartTransaction raises the level by one.
    EXPECT_EQ(dm->TransactionCount, 2);
    // Only the inner level is undone: the row IC goes, while DIS stays and the outer transaction
    // stays open.
    dm->RollbackTransaction();
    addIsyeri(QStringLiteral("DIS2"));
    dm->CommitTransaction();
    EXPECT_EQ(dm->TransactionCount, 0);
    auto q = dm->CreateQuery(*dm->Isyeri, QString(), QStringLiteral("KOD"));
    // DIS and DIS2 remain, sorted by KOD, so DIS is the current row.
    ASSERT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->AsString(QStringLiteral("KOD")), QStringLiteral("DIS"));
}

TEST_P(DataModule, FailedOperationRollsBackItsOwnLevelOnly)
{
    dm->StartTransaction();
    addIsyeri(QStringLiteral("A"));
    // The duplicate differs only in case; its failure undoes just the insert's own level and
    // leaves the caller's transaction open at level 1.
    EXPECT_THROW(addIsyeri(QStringLiteral("a")), VemoError); // its own level rolls back
    EXPECT_EQ(dm->TransactionCount, 1);
    addIsyeri(QStringLiteral("B"));
    dm->CommitTransaction();
    // A and B are both kept after the commit.
    EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, QString()), 2);
}

TEST_P(DataModule, QuotedDateLiteralsCompareWithStoredValues)
{
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9));
    // Date-times are quoted in ISO form, with a T between date and time and whole seconds.
    EXPECT_EQ(dm->QuotedSQLDateTime(t), QStringLiteral("'2024-03-05T14:07:09'"));
    dm->KayitEkle(*dm->Applog, {QStringLiteral("TARIH")}, {t});
    dm->KayitEkle(*dm->Applog, {QStringLiteral("TARIH")}, {QDateTime(QDate(2024, 3, 5), QTime(0, 0))});
    auto count = [&](const QString &cond) { return dm->RecordCountBySql(*dm->Applog, cond); };
    EXPECT_EQ(count(QStringLiteral("TARIH = ") + dm->QuotedSQLDateTime(t)), 1);
    // Only the 14:07:09 row is later than one second before it; the midnight row is not.
    EXPECT_EQ(count(QStringLiteral("TARIH > ") + dm->QuotedSQLDateTime(t.addSecs(-1))), 1);
    EXPECT_EQ(count(QStringLiteral("TARIH < ") + dm->QuotedSQLDateTime(t.addSecs(1))), 2);
    EXPECT_EQ(count(QStringLiteral("TARIH >= ") + dm->QuotedSQLDate(QDate(2024, 3, 5))), 2);
    // A date literal compares as midnight of that day, so only the midnight row is at or before
    // it.
    EXPECT_EQ(count(QStringLiteral("TARIH <= ") + dm->QuotedSQLDate(QDate(2024, 3, 5))), 1); // midnight only
    // Both rows fall before midnight of 6 March.
    EXPECT_EQ(count(QStringLiteral("TARIH < ") + dm->QuotedSQLDate(QDate(2024, 3, 6))), 2);
    // Read back as the same date-time.
    auto q = dm->CreateQuery(*dm->Applog, QString(), QStringLiteral("REF"));
    // The stored value reads back to the same second.
    EXPECT_EQ(q->Value(QStringLiteral("TARIH")).toDateTime(), t);
}

TEST_P(DataModule, TurkishSearchMatchesEveryI)
{
    int kod = 0;
    // The names cover the four Turkish forms of I, an apostrophe, square brackets and Ş, each
    // given the next number as its code.
    for (const char *city : {"İSTANBUL", "ISTANBUL", "istanbul", "ıstanbul", "İzmir", "O'Neil Sokak", "Şişli",
                             "Depo [A] Blok", "Depo B"})
        dm->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                      {QString::number(++kod), QString::fromUtf8(city), 0});
    auto search = [&](const QString &text) {
        // The search builds ADI's search expression LIKE a quoted pattern, with % on both sides of
        // the typed text.
        const QString cond = dm->SearchExpr(QStringLiteral("ADI")) + QStringLiteral(" like (")
                             + dm->QuotedSearchStr(QStringLiteral("%") + text + QStringLiteral("%")) + QStringLiteral(")");
        QStringList found;
        auto q = dm->CreateQuery(*dm->Isyeri, cond, QStringLiteral("REF"));
        // IsEmpty is checked before Eof so a query with no rows ends the loop at once.
        for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
            found << q->AsString(QStringLiteral("ADI"));
        return found;
    };
    // Lower-case "istanbul" finds all four spellings, in key order.
    EXPECT_EQ(search(QStringLiteral("istanbul")),
              QStringList({QStringLiteral("İSTANBUL"), QStringLiteral("ISTANBUL"), QStringLiteral("istanbul"),
                           QStringLiteral("ıstanbul")}));
    EXPECT_EQ(search(QStringLiteral("IZMIR")), QStringList({QStringLiteral("İzmir")}));
    // The apostrophe is kept as typed text and still matches.
    EXPECT_EQ(search(QStringLiteral("o'neil")), QStringList({QStringLiteral("O'Neil Sokak")}));
    EXPECT_EQ(search(QStringLiteral("ŞİŞ")), QStringList({QStringLiteral("Şişli")}));
    // Search folds only the forms of I: ş and s stay different letters.
    EXPECT_TRUE(search(QStringLiteral("sis")).isEmpty()); // ş is not s
    // The quotes inside the typed text stay part of the one quoted pattern, so it matches no name.
    EXPECT_TRUE(search(QStringLiteral("x' or '1'='1")).isEmpty());
    // "[" is typed text on both backends, never a character class.
    EXPECT_EQ(search(QStringLiteral("[A]")), QStringList({QStringLiteral("Depo [A] Blok")}));
    EXPECT_EQ(search(QStringLiteral("depo [")), QStringList({QStringLiteral("Depo [A] Blok")}));
    // If [AB] were a character class it would match both depot names; as typed text it matches
    // neither.
    EXPECT_TRUE(search(QStringLiteral("[AB]")).isEmpty());
    // A pasted NUL is dropped, not a statement error.
    const QString withNul = listesorgusu::AramaKosulu(
        QStringLiteral("Depo") + QChar(0) + QStringLiteral(" B"), {QStringLiteral("ADI")}, [&](const QString &x) { return dm->SearchExpr(x); },
        [&](const QString &t) { return dm->QuotedSearchStr(t); });
    auto q = dm->CreateQuery(*dm->Isyeri, withNul, QStringLiteral("REF"));
    // The NUL is dropped, which leaves "Depo B" to search for.
    ASSERT_FALSE(q->IsEmpty());
    EXPECT_EQ(q->AsString(QStringLiteral("ADI")), QStringLiteral("Depo B"));
}

TEST_P(DataModule, QuotedSearchStrOfADotlessIMatchesEveryI)
{
    // The two backends turn the typed text into different patterns. On PostgreSQL each ı becomes i
    // and the text stays in lower case. On SQLite the text is upper-cased and each I-like letter
    // becomes a class of all four forms of I.
    if (isPg())
        EXPECT_EQ(dm->QuotedSearchStr(QStringLiteral("ışık")), QStringLiteral("'işik'"));
    else
        EXPECT_EQ(dm->QuotedSearchStr(QStringLiteral("ışık")), QStringLiteral("'[Iİıi]Ş[Iİıi]K'"));
}

TEST_P(DataModule, TextSortsTheTurkishWay)
{
    // Names in mixed case with every Turkish letter that has a plain partner; all get code "1",
    // which the employee table allows twice or more.
    const QStringList names = {QStringLiteral("Zeki"), QStringLiteral("Çetin"), QStringLiteral("cemil"),
                               QStringLiteral("Ömer"), QStringLiteral("osman"), QStringLiteral("İlker"),
                               QStringLiteral("Ilgın"), QStringLiteral("Şule"),  QStringLiteral("Sena"),
                               QStringLiteral("Ülkü"), QStringLiteral("Umut"),  QStringLiteral("Gül"),
                               QStringLiteral("Ğ")};
    for (const QString &n : names)
        addSicil(QStringLiteral("1"), n);
    auto q = dm->CreateQuery(*dm->Sicil, QString(), QStringLiteral("ADI"));
    QStringList sorted;
    for (q->First(); !q->Eof(); q->Next())
        sorted << q->AsString(QStringLiteral("ADI"));
    // Letter case is ignored and each Turkish letter sorts after its plain partner: c before ç, g
    // before ğ, ı before i, o before ö, s before ş and u before ü.
    EXPECT_EQ(sorted, QStringList({QStringLiteral("cemil"), QStringLiteral("Çetin"), QStringLiteral("Gül"),
                                   QStringLiteral("Ğ"), QStringLiteral("Ilgın"), QStringLiteral("İlker"),
                                   QStringLiteral("osman"), QStringLiteral("Ömer"), QStringLiteral("Sena"),
                                   QStringLiteral("Şule"), QStringLiteral("Umut"), QStringLiteral("Ülkü"),
                                   QStringLiteral("Zeki")}));
}

TEST_P(DataModule, FnDateStrInSql)
{
    const QDate today = QDate::currentDate();
    // The birth date is 2 years, 3 months and 4 days before today, so the age text does not depend
    // on when the test runs.
    const QDate birth = today.addYears(-2).addMonths(-3).addDays(-4);
    dm->KayitEkle(*dm->Applog, {QStringLiteral("TARIH"), QStringLiteral("BASLAMA")},
                  {QDateTime(QDate(2024, 3, 1), QTime(10, 0)), birth.startOfDay()});
    dm->KayitEkle(*dm->Applog, {QStringLiteral("TARIH")}, {QDateTime(QDate(2024, 3, 17), QTime(23, 59))});
    // Runs FN_DATE_STR on one column of one log row and returns its text; the defaults read TARIH
    // of row 1.
    auto fn = [&](const char *kind, const char *column = "TARIH", int ref = 1) {
        return dm->ScalarSQL(QStringLiteral("select FN_DATE_STR(%1, '%2') from TBL_APPLOG where REF = %3")
                                 .arg(QLatin1String(column), QLatin1String(kind)).arg(ref))
            .toString();
    };
    // Row 1's TARIH is 1 March 2024, so the month kinds give year and month.
    EXPECT_EQ(fn("M"), QStringLiteral("2024 / 03"));
    EXPECT_EQ(fn("AY"), QStringLiteral("2024 / 03"));
    // The birthday kinds give month and day.
    EXPECT_EQ(fn("DG"), QStringLiteral("03 / 01"));
    EXPECT_EQ(fn("DOGUM GUNU"), QStringLiteral("03 / 01"));
    EXPECT_EQ(fn("W"), QStringLiteral("2024 / 03 / 01"));
    // The third part counts weeks in the month with each Sunday starting a new one: 1–2 March is
    // week 1 and each of the Sundays 3, 10 and 17 starts another, so the 17th falls in week 4.
    EXPECT_EQ(fn("HAFTA", "TARIH", 2), QStringLiteral("2024 / 03 / 04")); // Sundays 3, 10 and 17 March
    // An unknown kind gives an error text as the result, not a statement error.
    EXPECT_EQ(fn("Q"), QStringLiteral("(FN_DATE_STR) YANLIŞ ARGÜMAN"));
    // The expected age is counted the same way whatever today is.
    EXPECT_EQ(fn("Y", "BASLAMA"), FnDateStr(birth, QStringLiteral("Y"), today));
    // Row 1 has no BITIS, so the result is null.
    EXPECT_TRUE(dm->ScalarSQL(QStringLiteral("select FN_DATE_STR(BITIS, 'M') from TBL_APPLOG where REF = 1")).isNull());
}

TEST_P(DataModule, DeletingAUserReferencedByAuditColumnsFails)
{
    const QVariant user = addUser(QStringLiteral("ALI"));
    // The workplace row names the user in its audit column KAYIT_APERSONEL_REF.
    dm->KayitEkle(*dm->Isyeri,
                  {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN"),
                   QStringLiteral("KAYIT_APERSONEL_REF")},
                  {QStringLiteral("M"), QStringLiteral("Merkez"), 20.5, user});
    // The condition is "REF = 0" followed by the key's text; deleting the user that is still
    // referenced fails and the row stays.
    EXPECT_THROW(dm->KayitSil(*dm->Personel, QStringLiteral("REF = 0") + user.toString()), VemoError);
    EXPECT_EQ(dm->RecordCountBySql(*dm->Personel, QString()), 1);
    const QVariant other = addUser(QStringLiteral("VELI"));
    // A user no row refers to is deleted, and the count of deleted rows is returned.
    EXPECT_EQ(dm->KayitSil(*dm->Personel, QStringLiteral("REF = 0") + other.toString()), 1);
}

TEST_P(DataModule, ConstraintErrorsNameTheirKindTableAndColumn)
{
    using T = TKisitHatasi::TTur;
    // The workplace M01 and an employee that refers to it are the rows the later cases collide
    // with.
    const QVariant isyeri = addIsyeri(QStringLiteral("M01"));
    addSicil(QStringLiteral("1"), QStringLiteral("Ali"), isyeri);
    // A scratch table with a named CHECK constraint, since the schema's tables give the check case
    // nothing to break.
    dm->RunSQL(QStringLiteral("CREATE TABLE TMP_KONTROL (REF INTEGER, ADET INTEGER CONSTRAINT CK_TMP_KONTROL__ADET "
                              "CHECK (ADET >= 0))"));
    // 31 characters: one more than the 30 that the following test shows fit in the workplace code.
    const QString uzun(31, QLatin1Char('K'));
    struct Case
    {
        const char *name;
        std::function<void()> provoke;
        T tur;
        const char *tablo;
        const char *alan; // empty: the engine does not tell
        bool sqliteAccepts = false; // SQLite keeps no text length
    };
    const Case cases[] = {
        {"not null",
         [&] {
             // BORDRO_TURU is left out, which provokes the not-null case.
             dm->KayitEkle(*dm->Sicil, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SOYADI")},
                           {QStringLiteral("2"), QStringLiteral("Veli"), QStringLiteral("Kaya")});
         },
         T::BosOlamaz, "TBL_SICIL", "BORDRO_TURU"},
        {"unique", [&] { addIsyeri(QStringLiteral("M01")); }, T::Benzersiz, "TBL_ISYERI", "KOD"},
        {"missing referenced row", [&] { addSicil(QStringLiteral("3"), QStringLiteral("Can"), 999); }, T::YokKayit,
         "TBL_SICIL", "ISYERI_REF"},
        {"row still referenced", [&] { dm->KayitSil(*dm->Isyeri, AnahtarKosulu(isyeri)); }, T::Kullaniliyor,
         "TBL_ISYERI", ""},
        {"check", [&] { dm->RunSQL(QStringLiteral("INSERT INTO TMP_KONTROL (REF, ADET) VALUES (1, -1)")); }, T::Kontrol,
         "TMP_KONTROL", ""},
        {"too long",
         [&] {
             // Goes through KayitEkle, so the length is caught on both backends.
             dm->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                           {uzun, QStringLiteral("Şube"), 15.5});
         },
         T::Uzunluk, "TBL_ISYERI", "KOD"},
        {"too long past the data module",
         [&] {
             // Plain SQL, so only the engine can refuse the length; the row takes key 77.
             dm->RunSQL(QStringLiteral("INSERT INTO TBL_ISYERI (REF, KOD, ADI, SSK_ISVEREN_ORAN) VALUES (77, '%1', 'Şube', 1)")
                            .arg(uzun));
         },
         T::Uzunluk, "TBL_ISYERI", "", true},
    };
    for (const Case &c : cases) {
        // On SQLite the too-long insert is taken, so only the lack of an error is checked.
        if (c.sqliteAccepts && !isPg()) {
            EXPECT_NO_THROW(c.provoke()) << c.name;
            continue;
        }
        try {
            c.provoke();
            // Reached only when the case raised nothing.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const TKisitHatasi &e) {
            // The engine's own text is printed so a wrong kind can be traced.
            EXPECT_EQ(e.Tur(), c.tur) << c.name << ": " << e.MotorMetni().toStdString();
            EXPECT_EQ(e.Tablo(), QString::fromLatin1(c.tablo)) << c.name;
            EXPECT_EQ(e.Alan(), QString::fromLatin1(c.alan)) << c.name << ": " << e.MotorMetni().toStdString();
            // The text is Turkish and names the column; the screen's caption replaces it.
            EXPECT_EQ(e.message(), e.Mesaj(e.Alan())) << c.name;
            // Only cases whose engine names the column are checked for the caption in quotes.
            if (*c.alan)
                EXPECT_TRUE(e.Mesaj(QStringLiteral("Başlık")).startsWith(QStringLiteral("\"Başlık\""))) << c.name;
            // The message never repeats the word "constraint".
            EXPECT_FALSE(e.message().contains(QStringLiteral("constraint"), Qt::CaseInsensitive)) << c.name;
        } catch (const VemoError &e) {
            // A VemoError that is not a TKisitHatasi means the engine text was not recognised.
            ADD_FAILURE() << c.name << ": not read as a constraint: " << e.message().toStdString();
        }
    }
    // Nothing of the failed statements was kept (SQLite took the one past the data module).
    EXPECT_EQ(dm->RecordCountBySql(*dm->Sicil, QString()), 1);
    // On PostgreSQL only M01 is left; SQLite also keeps row 77.
    EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, QString()), isPg() ? 1 : 2);
}

// The schema's lengths count characters, as PostgreSQL does: letters outside the basic plane fit.
TEST_P(DataModule, TextAsLongAsItsColumnIsKept)
{
    // Each 𝄞 takes two UTF-16 units, so the text is 60 QChars but 30 characters, and it fits the
    // code column.
    const QString dolu = QString::fromUtf8("𝄞").repeated(30);
    EXPECT_NO_THROW(dm->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                                  {dolu, QStringLiteral("Şube"), 1}));
}

// Coz turns an engine code, its text and the statement into a constraint error; for these errors
// it gives nothing.
TEST(KisitHatasi, TextsThatAreNoConstraintStayPlainErrors)
{
    struct Case
    {
        const char *kod;
        const char *metin;
        const char *sql;
    };
    // Both SQLite and PostgreSQL texts appear, as well as an empty code and statement with a
    // Turkish message.
    const Case cases[] = {
        {"1", "no such table: TBL_YOK", "SELECT * FROM TBL_YOK"},
        {"5", "database is locked", "UPDATE TBL_SICIL SET KOD = '1'"},
        {"42P01", "ERROR:  relation \"tbl_yok\" does not exist\n(42P01)", "SELECT * FROM TBL_YOK"},
        {"", "Veritabanı hatası.", ""},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(TKisitHatasi::Coz(QString::fromLatin1(c.kod), QString::fromUtf8(c.metin), QString::fromLatin1(c.sql)))
            << c.metin;
}

TEST_P(DataModule, FieldDegerListText)
{
    dm->KayitEkle(*dm->Registry,
                  {QStringLiteral("TIP"), QStringLiteral("KOD"), QStringLiteral("DEGER_FLOAT"), QStringLiteral("DEGER_BLOB")},
                  {0, QStringLiteral("ÇALIŞMA \"A\""), 1234.5, QByteArray("\x01\x02", 2)});
    auto q = dm->CreateQuery(*dm->Registry);
    // The listed names are left out even in lower case. Each field is one CRLF line with name and
    // value in quotes, inner quotes are kept as they are, nulls give empty quotes, floats use a
    // decimal comma and binary data shows as a placeholder.
    EXPECT_EQ(TQonDM::FieldDegerList(*q, {QStringLiteral("sira"), QStringLiteral("DEGER_INT")}),
              QStringLiteral("Veri Alanı: \"REF\"    =   \"1\"\r\n"
                             "Veri Alanı: \"TIP\"    =   \"0\"\r\n"
                             "Veri Alanı: \"KAYIT_REF\"    =   \"\"\r\n"
                             "Veri Alanı: \"PERSONEL_REF\"    =   \"\"\r\n"
                             "Veri Alanı: \"KOD\"    =   \"ÇALIŞMA \"A\"\"\r\n"
                             "Veri Alanı: \"DEGER_FLOAT\"    =   \"1234,5\"\r\n"
                             "Veri Alanı: \"DEGER_STR\"    =   \"\"\r\n"
                             "Veri Alanı: \"DEGER_BLOB\"    =   \"<BLOB VERİ>\"\r\n"));
}

TEST_P(DataModule, KayitDegisiklikListText)
{
    dm->KayitEkle(*dm->Registry, {QStringLiteral("KOD"), QStringLiteral("DEGER_INT"), QStringLiteral("DEGER_STR")},
                  {QStringLiteral("A"), 5, QStringLiteral("eski")});
    auto q = dm->CreateQuery(*dm->Registry);
    // The change list compares the query's row with the row stored under the same REF.
    q->Edit();
    // Unchanged: only the binary field appears.
    EXPECT_EQ(dm->KayitDegisiklikList(QStringLiteral("TBL_REGISTRY"), *q),
              QStringLiteral("Veri Alanı: \"DEGER_BLOB\"      \"<BLOB VERİ>\"   -->   \"<BLOB VERİ>\"\r\n"));
    q->SetValue(QStringLiteral("DEGER_INT"), 7);
    q->SetValue(QStringLiteral("DEGER_STR"), QStringLiteral("yeni"));
    // Excluding deger_blob in lower case drops the blob line, and each changed field shows old -->
    // new.
    EXPECT_EQ(dm->KayitDegisiklikList(QStringLiteral("TBL_REGISTRY"), *q, {QStringLiteral("deger_blob")}),
              QStringLiteral("Veri Alanı: \"DEGER_INT\"      \"5\"   -->   \"7\"\r\n"
                             "Veri Alanı: \"DEGER_STR\"      \"eski\"   -->   \"yeni\"\r\n"));
    q->Post();
    // Removing the stored row lets Edit go on, but the change list then finds no row with REF 1
    // and raises an error.
    dm->RunSQL(QStringLiteral("delete from TBL_REGISTRY"));
    q->Edit();
    try {
        dm->KayitDegisiklikList(QStringLiteral("TBL_REGISTRY"), *q);
        FAIL() << "no error";
    } catch (const VemoError &e) {
        // The message uses bare CR between its parts and ends with the table name and key.
        EXPECT_EQ(e.message(), QStringLiteral("Kayıt değişiklik logu oluşturma esnasında kayıt bulunamadı!\r"
                                              "Tablo Adı = TBL_REGISTRY\rREF = 1"));
    }
}

TEST_P(DataModule, GenelAyarOkuKindsAndCache)
{
    const QStringList f = {QStringLiteral("TIP"), QStringLiteral("KOD"), QStringLiteral("DEGER_INT"),
                           QStringLiteral("DEGER_STR")};
    // Rows of TIP 0 are settings; the TIP 1 row with the same columns is there to be ignored.
    dm->KayitEkle(*dm->Registry, f, {0, QStringLiteral("arama_bekleme"), 750, QStringLiteral("metin")});
    dm->KayitEkle(*dm->Registry, f, {1, QStringLiteral("GRID"), 3, QStringLiteral("x")});
    dm->GenelAyarCacheTemizle(); // filled when the connection loaded the parameters
    EXPECT_EQ(dm->GenelAyarOku(QStringLiteral("ARAMA_BEKLEME"), gaTamsayi).toInt(), 750);
    // Each kind reads its own value column: the text kind gives DEGER_STR, while the colour kind
    // reads DEGER_INT like the integer kind.
    EXPECT_EQ(dm->GenelAyarOku(QStringLiteral("ARAMA_BEKLEME"), gaMetin).toString(), QStringLiteral("metin"));
    EXPECT_EQ(dm->GenelAyarOku(QStringLiteral("ARAMA_BEKLEME"), gaRenk).toInt(), 750);
    EXPECT_TRUE(dm->GenelAyarOku(QStringLiteral("GRID"), gaTamsayi).isNull()); // kind 1 rows are not settings
    // Codes are compared as they are passed, so the lower-case code does not match.
    EXPECT_TRUE(dm->GenelAyarOku(QStringLiteral("arama_bekleme"), gaTamsayi).isNull()); // callers pass upper case
    // Cached until the cache is emptied.
    dm->RunSQL(QStringLiteral("update TBL_REGISTRY set DEGER_INT = 10 where TIP = 0"));
    // The direct SQL update goes around the cache, so the old 750 is still read.
    EXPECT_EQ(dm->GenelAyarOku(QStringLiteral("ARAMA_BEKLEME"), gaTamsayi).toInt(), 750);
    dm->GenelAyarCacheTemizle();
    // After the cache is emptied the next read goes to the table and gets 10.
    EXPECT_EQ(dm->GenelAyarOku(QStringLiteral("ARAMA_BEKLEME"), gaTamsayi).toInt(), 10);
}

TEST_P(DataModule, GenelAyarYazAndSilAreReadAtOnce)
{
    // The setting does not exist yet, and this read fills the cache with that answer.
    EXPECT_TRUE(dm->GenelAyarOku(QStringLiteral("ARAMA_BEKLEME"), gaTamsayi).isNull()); // fills the cache
    // A key of 0 writes a new row and returns its key.
    const int ref = dm->GenelAyarYaz(0, QStringLiteral("ARAMA_BEKLEME"), 2, 750);
    EXPECT_GT(ref, 0);
    // The write is seen at once, even though the cache was filled before it.
    EXPECT_EQ(dm->GenelAyarOku(QStringLiteral("ARAMA_BEKLEME"), gaTamsayi).toInt(), 750);
    // Passing an existing key updates that row and returns the same key.
    EXPECT_EQ(dm->GenelAyarYaz(ref, QStringLiteral("ARAMA_BEKLEME"), 2, 900), ref);
    EXPECT_EQ(dm->GenelAyarOku(QStringLiteral("ARAMA_BEKLEME"), gaTamsayi).toInt(), 900);
    // A key of -1 also writes a new row.
    const int second = dm->GenelAyarYaz(-1, QStringLiteral("GENEL_ATTACH_MAX_FILE_SIZE"), 1, 64);
    const QList<TDM::GenelAyarSatiri> rows = dm->GenelAyarSatirlari();
    ASSERT_EQ(rows.size(), 2);
    // The row written with 1 sorts ahead of the one written with 2.
    EXPECT_EQ(rows[0].Ref, second); // by SIRA
    EXPECT_EQ(rows[0].Kod, QStringLiteral("GENEL_ATTACH_MAX_FILE_SIZE"));
    EXPECT_EQ(rows[1].Deger.toInt(), 900);
    dm->GenelAyarSil(ref);
    // After deletion the read gives null at once.
    EXPECT_TRUE(dm->GenelAyarOku(QStringLiteral("ARAMA_BEKLEME"), gaTamsayi).isNull());
    EXPECT_EQ(dm->GenelAyarSatirlari().size(), 1);
}

TEST_P(DataModule, ParameterRowMadeOnceWithTheNewDatabaseValues)
{
    dm->RunSQL(QStringLiteral("delete from TBL_PARAM"));
    // With TBL_PARAM emptied, no parameter row is reported.
    EXPECT_FALSE(dm->ParametreKaydiVar());
    // The first call creates the row and returns its key; the second returns the same key with no
    // new row.
    const int ref = dm->ParametreKaydiRef();
    EXPECT_TRUE(dm->ParametreKaydiVar());
    EXPECT_EQ(dm->ParametreKaydiRef(), ref);
    EXPECT_EQ(dm->RecordCountBySql(*dm->Param, QString()), 1);
    auto q = dm->OpenSQL(AnahtarSorgusu(dm->Param->TableName, ref));
    // The new row carries the default name, the default e-mail address and ISIM_DUZELT set to 1.
    EXPECT_EQ(q->AsString(QStringLiteral("UNVAN")), QStringLiteral("Vemo"));
    EXPECT_EQ(q->AsString(QStringLiteral("EPOSTA")), TDM::VarsayilanKurumEPosta);
    EXPECT_EQ(q->Value(QStringLiteral("ISIM_DUZELT")).toInt(), 1);
}

TEST_P(DataModule, KayitGuncelleAndKayitSilCountRows)
{
    for (const char *k : {"A", "B", "C"})
        addIsyeri(QString::fromLatin1(k));
    // Values come before the column names; A and B match the condition, so 2 rows are changed.
    EXPECT_EQ(dm->KayitGuncelle(*dm->Isyeri, QStringLiteral("KOD <> 'C'"), {QStringLiteral("Şube")},
                                {QStringLiteral("ADI")}),
              2);
    // The uppercase 'ŞUBE' matches the stored 'Şube' because text comparison ignores case.
    EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, QStringLiteral("ADI = 'ŞUBE'")), 2);
    EXPECT_EQ(dm->KayitGuncelle2(*dm->Isyeri, QStringLiteral("KOD = 'C'"), {12.5}, {QStringLiteral("SSK_ISVEREN_ORAN")}),
              1);
    EXPECT_DOUBLE_EQ(dm->ScalarSQL(QStringLiteral("select SSK_ISVEREN_ORAN from TBL_ISYERI where KOD = 'C'")).toDouble(),
                     12.5);
    // Deleting returns the number of rows removed, and 0 when the condition matches none.
    EXPECT_EQ(dm->KayitSil(*dm->Isyeri, QStringLiteral("KOD in ('A', 'B')")), 2);
    EXPECT_EQ(dm->KayitSil(*dm->Isyeri, QStringLiteral("KOD = 'X'")), 0);
    EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, QString()), 1);
}

TEST_P(DataModule, ReportHasOneDefaultDesign)
{
    auto add = [&](const char *name, int varsayilan) {
        // Adds a design of report 7 through an empty query.
        auto q = dm->CreateQuery(*dm->RptDsgn, QStringLiteral("REF = -1"));
        q->Append();
        q->SetValue(QStringLiteral("RAPOR_ID"), 7);
        q->SetValue(QStringLiteral("ADI"), QString::fromLatin1(name));
        q->SetValue(QStringLiteral("VARSAYILAN"), varsayilan);
        q->Post();
    };
    add("A", 1);
    add("B", 0);
    add("C", 1);
    // Adding C as default cleared the flag of A, so report 7 keeps one default design.
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select ADI from TBL_RPTDSGN where VARSAYILAN = 1")).toString(),
              QStringLiteral("C"));
    EXPECT_EQ(dm->RecordCountBySql(*dm->RptDsgn, QStringLiteral("VARSAYILAN = 1")), 1);
}

TEST_P(DataModule, QueryEditDeleteAndCurrentRow)
{
    for (const char *k : {"A", "B", "C"})
        addIsyeri(QString::fromLatin1(k));
    auto q = dm->CreateQuery(*dm->Isyeri, QString(), QStringLiteral("KOD"));
    q->Last();
    // Deletes C, the last row by KOD.
    q->Delete();
    // After the delete, the previous row B becomes current.
    EXPECT_EQ(q->AsString(QStringLiteral("KOD")), QStringLiteral("B")); // the previous row becomes current
    q->First();
    q->Edit();
    q->SetValue(QStringLiteral("ADI"), QStringLiteral("Yeni Ad"));
    q->Post();
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select ADI from TBL_ISYERI where KOD = 'A'")).toString(),
              QStringLiteral("Yeni Ad"));
    auto copy = dm->CreateQuery(*dm->Isyeri, QStringLiteral("REF = -1"));
    copy->Append();
    // KOD is listed with ref in lower case, so KOD is not copied and is then set by hand; ADI
    // "Yeni Ad" carries over from A.
    TQonDM::KayitKopyala(*q, *copy, {QStringLiteral("ref"), QStringLiteral("KOD")});
    copy->SetValue(QStringLiteral("KOD"), QStringLiteral("D"));
    copy->Post();
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select ADI from TBL_ISYERI where KOD = 'D'")).toString(),
              QStringLiteral("Yeni Ad"));

    // A query emptied again for the next new row (a record form used twice) keeps one set of fields.
    q->OpenEmpty();
    const qsizetype alanlar = q->Fields().size();
    q->OpenEmpty();
    EXPECT_EQ(q->Fields().size(), alanlar);
    q->Append();
    // The new row's values go in after the second OpenEmpty, and one row with KOD E results.
    for (auto [col, v] : {std::pair{"KOD", QVariant(QStringLiteral("E"))}, {"ADI", QStringLiteral("Şube E")},
                          {"SSK_ISVEREN_ORAN", 15.5}})
        q->SetValue(QString::fromLatin1(col), v);
    q->Post();
    EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, QStringLiteral("KOD = 'E'")), 1);
}

TEST_P(DataModule, CatalogueChecks)
{
    EXPECT_TRUE(dm->TableExists(QStringLiteral("TBL_SICIL")));
    EXPECT_FALSE(dm->TableExists(QStringLiteral("TBL_YOK")));
    EXPECT_TRUE(dm->FieldExists(QStringLiteral("TBL_SICIL"), QStringLiteral("KZ_SABIT15")));
    EXPECT_FALSE(dm->FieldExists(QStringLiteral("TBL_SICIL"), QStringLiteral("YOK")));
    EXPECT_FALSE(dm->DBExists(QStringLiteral("vemo_hic_yok")));
    const QDateTime now = dm->ServerNow();
    // The server clock must be within 5 seconds of the local one.
    EXPECT_LT(std::abs(now.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(dm->ServerDate(), now.date());
    const TSQLServerProperties p = dm->GetSQLServerProperties();
    EXPECT_NE(p.ProductVersion, QStringLiteral("UNKNOWN"));
    // The server properties text must be 2 + 2 + 2 + 6 + 18 = 30 characters long.
    EXPECT_EQ(p.AsString.size(), 2 + 2 + 2 + 6 + 18);
}

TEST_P(DataModule, TableStatusListsEveryTableLargestFirst)
{
    addIsyeri(QStringLiteral("A"));
    addIsyeri(QStringLiteral("B"));
    addUser(QStringLiteral("X"));
    auto q = dm->TabloDurumlari();
    // One status row for each table, 13 in all, with the largest first: the workplace table with
    // its 2 rows.
    EXPECT_EQ(q->RecordCount(), 13);
    EXPECT_EQ(q->AsString(QStringLiteral("TableName")), QStringLiteral("TBL_ISYERI"));
    EXPECT_EQ(q->AsInteger(QStringLiteral("NoOfRows")), 2);
    EXPECT_TRUE(q->AsString(QStringLiteral("DataSpace")).endsWith(QStringLiteral(" KB")));
    EXPECT_TRUE(q->HasField(QStringLiteral("IDXSpace")));
}

TEST_P(DataModule, PostUpgradeStatementsOnlyFillEmptyValues)
{
    const QVariant isyeri = addIsyeri(QStringLiteral("M"));
    const QVariant sicil = addSicil(QStringLiteral("1"), QStringLiteral("Ali"), isyeri);
    const QVariant donem = addDonem(QStringLiteral("2024/03"));
    // The null values are what the post-upgrade statements are expected to fill.
    dm->RunSQL(QStringLiteral("update TBL_DONEM set AGI_HESAPLA = NULL"));
    dm->RunSQL(QStringLiteral("update TBL_SICIL set KZ_SABIT12 = NULL"));
    addPuantaj(donem, sicil, isyeri);
    const int columnsBefore = dm->OpenSQL(QStringLiteral("select * from TBL_PUANTAJ"))->Fields().size();
    dm->RunPostUpgradeStatements();
    // The statements add no columns when none are missing.
    EXPECT_EQ(dm->OpenSQL(QStringLiteral("select * from TBL_PUANTAJ"))->Fields().size(), columnsBefore);
    // Empty AGI_HESAPLA becomes 1 and empty KZ_SABIT12 becomes 0.
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select AGI_HESAPLA from TBL_DONEM")).toInt(), 1);
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select KZ_SABIT12 from TBL_SICIL")).toDouble(), 0.0);
    // No transaction is left open afterwards.
    EXPECT_EQ(dm->TransactionCount, 0);
}

TEST_P(DataModule, PostUpgradeAddsOnlyTheMissingColumns)
{
    addSicil(QStringLiteral("1"), QStringLiteral("Ali"), addIsyeri(QStringLiteral("M")));
    // Drops one column so the upgrade has exactly one to add back.
    dm->RunSQL(QStringLiteral("alter table TBL_SICIL drop column KZ_SABIT13"));
    dm->RunPostUpgradeStatements();
    const QList<CatalogColumn> columns = CatalogReader(*dm).columns(QStringLiteral("TBL_SICIL"));
    // After the upgrade the table has as many columns as the schema defines.
    ASSERT_EQ(columns.size(), schema::definition().table(u"TBL_SICIL")->columns.size());
    EXPECT_EQ(columns.constLast().name, QStringLiteral("KZ_SABIT13"));
    // The column comes back last, as a nullable Float.
    EXPECT_EQ(columns.constLast().type, std::optional(schema::ColType::Float));
    EXPECT_TRUE(columns.constLast().nullable);
    // the data fixes fill the new column of the row that was there
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select KZ_SABIT13 from TBL_SICIL")).toDouble(), 0.0);
    EXPECT_FALSE(dm->ScalarSQL(QStringLiteral("select KZ_SABIT13 from TBL_SICIL")).isNull());
}

TEST_P(DataModule, ViewHasThePayrollColumnsInOrder)
{
    auto q = dm->OpenSQL(QStringLiteral("select * from VW_PUANTAJ"));
    const schema::Schema &s = schema::definition();
    // The view's columns match the schema's view columns in count and in order.
    ASSERT_EQ(q->Fields().size(), s.viewColumns.size());
    for (int i = 0; i < s.viewColumns.size(); ++i)
        EXPECT_EQ(q->Fields()[i].Name, s.viewColumns[i].name);
    const QVariant isyeri = addIsyeri(QStringLiteral("M"));
    const QVariant sicil = addSicil(QStringLiteral("1"), QStringLiteral("Ayşe"), isyeri);
    addPuantaj(addDonem(QStringLiteral("2024/03")), sicil, isyeri);
    q = dm->OpenSQL(QStringLiteral("select ADSOY, DONEM_KOD, ISYERI_ISVEREN_ORAN from VW_PUANTAJ"));
    // ADSOY joins the first name and surname with a space.
    EXPECT_EQ(q->AsString(QStringLiteral("ADSOY")), QStringLiteral("Ayşe Yılmaz"));
    EXPECT_EQ(q->AsString(QStringLiteral("DONEM_KOD")), QStringLiteral("2024/03"));
    EXPECT_DOUBLE_EQ(q->AsFloat(QStringLiteral("ISYERI_ISVEREN_ORAN")), 15.5);
}

TEST_P(DataModule, ListLoaders)
{
    addIsyeri(QStringLiteral("B"));
    addIsyeri(QStringLiteral("A"));
    // The arguments are table, condition, display column, value column, tag column and order
    // column; the first item is the "<Seçilmemiş>" choice.
    const auto list = dm->ListeYukle(QStringLiteral("TBL_ISYERI"), QString(), QStringLiteral("KOD"), QStringLiteral("REF"),
                                     QStringLiteral("REF"), QStringLiteral("KOD"), TListeIlkOge::Secilmemis);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].Text, QStringLiteral("<Seçilmemiş>"));
    // The added first item has tag -1.
    EXPECT_EQ(list[0].Tag, -1);
    EXPECT_EQ(list[1].Text, QStringLiteral("A"));
    // B was added first and took key 1, so A, sorted first by KOD, has tag 2.
    EXPECT_EQ(list[1].Tag, 2);
    // Values are the list positions, so "İki" is 2 and the empty string keeps its place; with
    // Tamami the first item comes checked.
    const auto fixed = TQonDM::ListeYukle({QStringLiteral("Sıfır"), QString(), QStringLiteral("İki")}, TListeIlkOge::Tamami);
    ASSERT_EQ(fixed.size(), 3);
    EXPECT_TRUE(fixed[0].Checked);
    EXPECT_EQ(fixed[2].Value.toInt(), 2);
}

TEST_P(DataModule, TemporaryWorkTable)
{
    auto q = dm->OpenSQL(QStringLiteral("select REF, KOD, ADI from TBL_ISYERI"));
    // Creates a table with the query's columns and returns its name, which starts with TMP.
    const QString name = dm->CreateTable(*q);
    EXPECT_TRUE(name.startsWith(QStringLiteral("TMP")));
    dm->RunSQL(QStringLiteral("insert into ") + name + QStringLiteral(" (REF, KOD, ADI) values (1, 'a', 'b')"));
    EXPECT_EQ(dm->RecordCountBySql(name, QString()), 1);
    // EmptyTable removes the rows but keeps the table; DeleteTable then drops it.
    dm->EmptyTable(name);
    EXPECT_EQ(dm->RecordCountBySql(name, QString()), 0);
    dm->DeleteTable(name);
}

// Creates the runs of the TEST_P cases above for each backend.
VEMO_DB_SUITE(DataModule);

TEST(DataHelpers, IntListToComma)
{
    EXPECT_EQ(TQonDM::IntListToComma({3, 5, 8}), QStringLiteral("3, 5, 8"));
    // An empty list gives an empty string.
    EXPECT_EQ(TQonDM::IntListToComma({}), QString());
}

} // namespace

namespace {

// A separate fixture with no helpers, for the audit cases that concern passwords.
class AuditSecrets : public vemotest::DbTest
{
};

TEST_P(AuditSecrets, PasswordValuesNeverReachTheAuditTexts)
{
    dm->KayitEkle(*dm->Personel, {QStringLiteral("LOGIN_ID"), QStringLiteral("LOGIN_PASSWORD")},
                  {QStringLiteral("ALI"), QStringLiteral("$argon2id$eski")});
    auto q = dm->CreateQuery(*dm->Personel);
    // The stored password shows only as the "<GİZLİ VERİ>" placeholder, never as its value.
    EXPECT_FALSE(TQonDM::FieldDegerList(*q).contains(QStringLiteral("argon2id")));
    EXPECT_TRUE(TQonDM::FieldDegerList(*q).contains(QStringLiteral("\"LOGIN_PASSWORD\"    =   \"<GİZLİ VERİ>\"")));
    q->Edit();
    q->SetValue(QStringLiteral("LOGIN_PASSWORD"), QStringLiteral("$argon2id$yeni"));
    // RESIM and IMZA_RESIM are left out, so the changed password is the only line, with the
    // placeholder on both sides.
    const QString changes = dm->KayitDegisiklikList(QStringLiteral("TBL_PERSONEL"), *q, {QStringLiteral("RESIM"),
                                                                                        QStringLiteral("IMZA_RESIM")});
    EXPECT_EQ(changes, QStringLiteral("Veri Alanı: \"LOGIN_PASSWORD\"      \"<GİZLİ VERİ>\"   -->   \"<GİZLİ VERİ>\"\r\n"));
}

VEMO_DB_SUITE(AuditSecrets);

} // namespace
