// The audit log viewer: its filters as conditions, whole days at both ends, the 500-row limit, the
// history of one record, the detail screen that writes nothing, and the right that guards the lists'
// "Değişiklik Geçmişi".
#include "ekranyardimi.h"
#include "oturumtest.h"
#include "scopedhook.h"

#include "data/currentuser.h"
#include "data/pgsqldialect.h"
#include "data/sqlitedialect.h"
#include "forms/datagrid.h"
#include "forms/gridmodel.h"
#include "forms/dbeditors.h"
#include "maintenance/applogsorgusu.h"
#include "maintenance_ui/formapplogf.h"
#include "maintenance_ui/formapplogg.h"
#include "payroll_ui/formisyerig.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

using namespace vemotest;

namespace {

// FiltreKosulu returns text to append to an existing WHERE, each condition led by " AND "; an
// empty filter gives an empty string. The last day is kept whole by moving one day on: 2026-12-31
// becomes "< '2027-01-01T00:00:00'". The pg dialect writes a date as 'yyyyMMdd'. The table name is
// trimmed and its quotes doubled, so the injected text stays one literal.
TEST(AppLogSorgusu, FiltersBecomeConditions)
{
    const SqliteDialect sqlite;
    const PgSqlDialect pg;
    using F = applogsorgusu::TFiltre;
    EXPECT_EQ(applogsorgusu::FiltreKosulu(F{}, sqlite), QString());
    EXPECT_EQ(applogsorgusu::FiltreKosulu(F{7, {}, {}, {}}, sqlite), QStringLiteral(" AND TBL_APPLOG.PERSONEL_REF = 7"));
    EXPECT_EQ(applogsorgusu::FiltreKosulu(F{0, QDate(2026, 12, 1), QDate(2026, 12, 31), {}}, sqlite),
              QStringLiteral(" AND TBL_APPLOG.TARIH >= '2026-12-01T00:00:00' AND TBL_APPLOG.TARIH < '2027-01-01T00:00:00'"));
    EXPECT_EQ(applogsorgusu::FiltreKosulu(F{0, QDate(2026, 12, 1), {}, {}}, pg), QStringLiteral(" AND TBL_APPLOG.TARIH >= '20261201'"));
    EXPECT_EQ(applogsorgusu::FiltreKosulu(F{0, {}, {}, QStringLiteral(" TBL_X' or '1'='1 ")}, sqlite),
              QStringLiteral(" AND TBL_APPLOG.ENT_TABLE_NAME = 'TBL_X'' or ''1''=''1'"));
    EXPECT_EQ(applogsorgusu::TipAdi(3), QStringLiteral("Kritik işlem"));
    EXPECT_EQ(applogsorgusu::TipAdi(2), QString());
}

// Each test starts with TBL_APPLOG empty, so the row orders and counts it checks come only from
// the rows it inserts.
class AppLogTest : public OturumTest
{
protected:
    void SetUp() override
    {
        OturumTest::SetUp();
        if (IsSkipped())
            return;
        dm->RunSQL(QStringLiteral("delete from TBL_APPLOG"));
    }
    // Inserts one log row of TIP 1 and ENT_TIP 0, with TARIH, BASLAMA and BITIS all set to t and a
    // fixed AYRINTI. A personel of 0 or less binds a null QVariant, which gives a row with no user
    // for the personnel filter to drop.
    void giris(const QDateTime &t, const char *tablo, int ref, int personel, const QString &aciklama)
    {
        dm->RunSQL(QStringLiteral("insert into TBL_APPLOG (TIP, TARIH, ENT_TIP, ENT_REF, ENT_TABLE_NAME, PERSONEL_REF, "
                                  "BASLAMA, BITIS, ACIKLAMA, AYRINTI) values (1, :T, 0, :R, :TB, :P, :T, :T, :A, :AY)"),
                   {{QStringLiteral("T"), t}, {QStringLiteral("R"), ref}, {QStringLiteral("TB"), QString::fromLatin1(tablo)},
                    {QStringLiteral("P"), personel > 0 ? QVariant(personel) : QVariant()},
                    {QStringLiteral("A"), aciklama}, {QStringLiteral("AY"), QStringLiteral("KOD: eski -> yeni")}});
    }
    // Reads ACIKLAMA from every loaded row in query order, so the comparisons check the order as
    // well as the content.
    QStringList aciklamalar(TFormAppLogG &f)
    {
        QStringList r;
        for (int i = 0; i < f.QueryG->RecordCount(); ++i)
            r << f.QueryG->Row(i)[f.QueryG->FieldIndex(QStringLiteral("ACIKLAMA"))].toString();
        return r;
    }
    // Counts every log row; a count taken before and after an action shows that the action wrote
    // nothing.
    int kayitSayisi() { return dm->ScalarSQL(QStringLiteral("select count(*) from TBL_APPLOG")).toInt(); }
};

TEST_P(AppLogTest, FiltersKeepWholeDaysAndTheNewestComeFirst)
{
    const int ben = CurrentUser.Ref;
    // Four entries around 1–3 December: one second before, the very first second, the very last
    // second, and the first second after.
    giris(QDateTime(QDate(2026, 11, 30), QTime(23, 59, 59)), "TBL_ISYERI", 1, ben, QStringLiteral("önceki gün"));
    giris(QDateTime(QDate(2026, 12, 1), QTime(0, 0, 0)), "TBL_ISYERI", 1, ben, QStringLiteral("ilk gün başı"));
    giris(QDateTime(QDate(2026, 12, 3), QTime(23, 59, 59)), "TBL_SICIL", 2, ben, QStringLiteral("son gün sonu"));
    giris(QDateTime(QDate(2026, 12, 4), QTime(0, 0, 0)), "TBL_SICIL", 2, 0, QStringLiteral("sonraki gün"));

    TFormAppLogG f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("İşlem Akışı İzleme"));
    // With no filter the list holds every row, newest first.
    EXPECT_EQ(aciklamalar(f), (QStringList{QStringLiteral("sonraki gün"), QStringLiteral("son gün sonu"),
                                           QStringLiteral("ilk gün başı"), QStringLiteral("önceki gün")}));
    EXPECT_EQ(f.Grid->FooterText(QStringLiteral("TARIH")), QStringLiteral("4 Kayıt"));

    // Days typed as a clerk types them; each box applies when left.
    f.EditIlkTarih->setFocus();
    // The digits are typed into the date box and Tab leaves it, which applies the filter. Only 1
    // Dec 00:00:00 and 3 Dec 23:59:59 survive, so both ends keep their whole day.
    QTest::keyClicks(f.EditIlkTarih, QStringLiteral("01122026"));
    QTest::keyClick(f.EditIlkTarih, Qt::Key_Tab);
    f.EditSonTarih->setFocus();
    QTest::keyClicks(f.EditSonTarih, QStringLiteral("03122026"));
    QTest::keyClick(f.EditSonTarih, Qt::Key_Tab);
    EXPECT_EQ(aciklamalar(f), (QStringList{QStringLiteral("son gün sonu"), QStringLiteral("ilk gün başı")}));

    f.EditTabloAdi->setFocus();
    QTest::keyClicks(f.EditTabloAdi, QStringLiteral("TBL_SICIL"));
    QTest::keyClick(f.EditTabloAdi, Qt::Key_Tab);
    EXPECT_EQ(aciklamalar(f), QStringList{QStringLiteral("son gün sonu")});

    f.EditTabloAdi->clear();
    f.EditIlkTarih->Clear();
    f.EditSonTarih->Clear();
    // findData locates the current user's entry, and the assert requires it not to be index 0;
    // setting index 0 later lifts the personnel filter.
    f.EditPersonel->setCurrentIndex(f.EditPersonel->findData(ben));
    ASSERT_GT(f.EditPersonel->currentIndex(), 0);
    EXPECT_EQ(aciklamalar(f).size(), 3); // the entry without a user drops out

    // The search box looks in the description alone.
    f.EditPersonel->setCurrentIndex(0);
    // The upper-case Turkish text still matches "ilk gün başı". The search runs only on Bul(),
    // unlike the boxes that apply when left.
    f.EditArama->setText(QStringLiteral("GÜN BAŞI"));
    f.Bul();
    EXPECT_EQ(aciklamalar(f), QStringList{QStringLiteral("ilk gün başı")});
}

TEST_P(AppLogTest, FiveHundredUnlessAllAreAskedForAndGroupedByWeek)
{
    // 520 entries two hours apart from 2 Nov 09:00 span about 43 days, into mid December, and are
    // committed as one transaction.
    const QDateTime bas(QDate(2026, 11, 2), QTime(9, 0));
    dm->StartTransaction();
    for (int i = 0; i < 520; ++i)
        giris(bas.addSecs(i * 3600 * 2), "TBL_ISYERI", i, CurrentUser.Ref, QStringLiteral("giriş %1").arg(i));
    dm->CommitTransaction();
    TFormAppLogG f;
    f.show();
    // Opening loads only 500 rows, newest first, so entry 519 is on top.
    EXPECT_EQ(f.QueryG->RecordCount(), 500);
    EXPECT_EQ(aciklamalar(f).first(), QStringLiteral("giriş 519"));
    // ActionBulTamami reloads without the limit.
    f.ActionBulTamami->trigger();
    EXPECT_EQ(f.QueryG->RecordCount(), 520);
    f.Grid->SetGroupBandVisible(true);
    f.Grid->GroupBy(QStringLiteral("TARIH_HAFTA"));
    // One group per week of a month that has entries, the newest first.
    const int haftalar = dm->ScalarSQL(QStringLiteral("select count(distinct FN_DATE_STR(TARIH, 'W')) from TBL_APPLOG")).toInt();
    EXPECT_GE(haftalar, 7);
    EXPECT_EQ(f.Grid->Model()->rowCount(), haftalar);
    f.Grid->ExpandAll();
    ResimKaydet(f, QStringLiteral("islem-akisi-hafta.png"));
}

TEST_P(AppLogTest, OneRecordsHistoryAndTheDetailThatWritesNothing)
{
    // Decoys share the table with a different ref (4) or the ref with a different table
    // (TBL_SICIL); only "42 değişti" may appear.
    giris(QDateTime(QDate(2026, 12, 1), QTime(10, 0)), "TBL_ISYERI", 42, CurrentUser.Ref, QStringLiteral("42 değişti"));
    giris(QDateTime(QDate(2026, 12, 1), QTime(11, 0)), "TBL_ISYERI", 4, CurrentUser.Ref, QStringLiteral("4 değişti"));
    giris(QDateTime(QDate(2026, 12, 1), QTime(12, 0)), "TBL_SICIL", 42, CurrentUser.Ref, QStringLiteral("sicil 42"));
    const int once = kayitSayisi();
    bool acildi = false;
    // KayitGecmisiAc shows the list modally and blocks, so the checks run from a zero timer inside
    // its event loop. acildi proves the timer fired.
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TFormAppLogG *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        acildi = true;
        EXPECT_TRUE(f->QueryG->SQL.contains(QStringLiteral("TBL_APPLOG.ENT_REF = 042"))) << f->QueryG->SQL.toStdString();
        EXPECT_EQ(aciklamalar(*f), QStringList{QStringLiteral("42 değişti")});
        EXPECT_FALSE(f->ActionKayitEkle->isVisible());
        EXPECT_FALSE(f->ActionKayitSil->isEnabled());
        EXPECT_EQ(f->ActionKayitDegistir->text(), QStringLiteral("Kayda Bak"));
        // "Kayda Bak": every column, read only.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFormAppLogF *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Akış Kaydı Ayrıntısı"));
            EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("EditTIP"))->text(), QStringLiteral("VT işlemi"));
            EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("EditENT_TABLE_NAME"))->text(), QStringLiteral("TBL_ISYERI"));
            // The source field joins ENT_TIP and ENT_REF: 0 and 42 give "0  /  42".
            EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("EditKAYNAK"))->text(), QStringLiteral("0  /  42"));
            EXPECT_EQ(d->findChild<QPlainTextEdit *>(QStringLiteral("MemoAYRINTI"))->toPlainText(), QStringLiteral("KOD: eski -> yeni"));
            EXPECT_TRUE(d->findChild<QPlainTextEdit *>(QStringLiteral("MemoAYRINTI"))->isReadOnly());
            // reject() closes the detail without saving; f->reject() then ends the list, so
            // KayitGecmisiAc returns.
            d->reject();
        });
        f->ActionKayitDegistir->trigger();
        f->reject();
    });
    TFormAppLogG::KayitGecmisiAc(nullptr, QStringLiteral("TBL_ISYERI"), 42);
    EXPECT_TRUE(acildi);
    EXPECT_EQ(kayitSayisi(), once);
}

TEST_P(AppLogTest, ListsHistoryNeedsTheRightToWatchTheLog)
{
    dm->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                  {QStringLiteral("M"), QStringLiteral("Merkez"), 20.5});
    int acilan = 0;
    // The hook replaces the history opener for this scope and only counts the calls and checks the
    // table name.
    ScopedHook acici(TFormQueryG_V11::KayitGecmisiAcici(), [&](QWidget *, const QString &tablo, int) {
        EXPECT_EQ(tablo, QStringLiteral("TBL_ISYERI"));
        ++acilan;
    });
    TFormIsyeriG liste;
    liste.show();
    liste.KayitGecmisi();
    EXPECT_EQ(acilan, 1); // the manager may

    // A clerk whose rights do not show the log's action.
    const TCurrentUser yonetici = CurrentUser;
    CurrentUser.UserType = 1;
    // With UserType changed, KayitGecmisi refuses: the opener is not called and the refusal goes
    // to the error log.
    liste.KayitGecmisi();
    EXPECT_EQ(acilan, 1);
    EXPECT_EQ(log.hata.last(), QStringLiteral("İşlem geçmişini izleme yetkiniz yok."));
    // Given the right in the user's own menu rights.
    dm->RunSQL(QStringLiteral("update TBL_PERSONEL set LOGIN_MENU = 'ActionAppLogG~1' where ") + AnahtarKosulu(CurrentUser.Ref));
    liste.KayitGecmisi();
    EXPECT_EQ(acilan, 2);
    CurrentUser = yonetici;
}

VEMO_DB_SUITE(AppLogTest);

} // namespace
