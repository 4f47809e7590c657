// "Muhasebeleştirme" and "Hesap Seçimi" driven as a clerk drives them: clicks on the buttons, keys in
// the lists and boxes, the voucher read back from the accounting database.
#include "ekranyardimi.h"
#include "messagelog.h"
#include "muhasebetest.h"

#include "accounting/hesapplani.h"
#include "accounting/muhasebedb.h"
#include "accounting_ui/formmuhent.h"
#include "accounting_ui/formmuhhesapsecg.h"
#include "data/currentparam.h"
#include "data/currentuser.h"
#include "forms/checklistbox.h"
#include "forms/datagrid.h"
#include "forms/dbeditors.h"
#include "users/login.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QScrollBar>
#include <QTreeView>

namespace {

class FormMuhEnt : public MuhasebeTest
{
protected:
    // SetUp logs in through GirisKontrol with LoginHazirla and YoneticiIlkSifresi. A failed login
    // aborts the test.
    void SetUp() override
    {
        MuhasebeTest::SetUp();
        // When the base setup skips the test, the login is skipped too.
        if (IsSkipped())
            return;
        ASSERT_EQ(GirisKontrol(*dm, LoginHazirla(*dm), YoneticiIlkSifresi()), TGirisSonucu::Basarili);
    }
    void TearDown() override
    {
        // The form goes before the base teardown so that it is destroyed while the connection
        // still exists. CurrentUser and CurrentParam are then restored to the values captured when
        // the fixture was built.
        form.reset();
        MuhasebeTest::TearDown();
        CurrentUser = m_kullanici;
        CurrentParam = m_parametreler;
    }

    // Each call destroys the previous form, opens a new one and waits until it is exposed, so
    // mouse and key events reach real widgets. The reference stays valid until the next ac or
    // TearDown.
    TFormMuhEnt &ac()
    {
        form = std::make_unique<TFormMuhEnt>();
        EXPECT_TRUE(form->Ac());
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }
    // Finds the button by its object name and left-clicks it.
    void tikla(const char *buton) { QTest::mouseClick(form->findChild<QPushButton *>(buton), Qt::LeftButton); }
    // Ticks or unticks the items at those rows of the type list, with the keyboard.
    void turDegistir(const QList<int> &satirlar)
    {
        // Space toggles the current row's tick, so a row listed twice ends as it started.
        TCheckListBox *l = form->EditBordroTuru;
        l->setFocus();
        for (int satir : satirlar) {
            l->setCurrentRow(satir);
            QTest::keyClick(l, Qt::Key_Space);
        }
    }
    static void yaz(QWidget *w, const QString &metin)
    {
        w->setFocus();
        // Ctrl+A selects the existing text, so the typed text replaces it.
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, metin);
    }

    // Every column of the grid is in sight and every cell shows whole in its column as the screen
    // opens, without widening.
    static void okunakli(TDataGrid *g)
    {
        QTreeView *v = g->View();
        // A horizontal scroll maximum of 0 means all columns fit the view's width. Each visible
        // column's size hint must not exceed its width.
        EXPECT_EQ(v->horizontalScrollBar()->maximum(), 0) << g->objectName().toStdString();
        for (int c = 0; c < v->model()->columnCount(); ++c)
            if (!v->isColumnHidden(c))
                EXPECT_LE(static_cast<QAbstractItemView *>(v)->sizeHintForColumn(c), v->columnWidth(c)) << g->objectName().toStdString() << " " << c;
    }
    // A picture of the screen for a look by eye, when asked for one.
    void resim(const char *ad)
    {
        vemotest::ResimKaydet(*form, QString::fromLatin1(ad));
    }

    // The log collects shown messages by kind (hata, bilgi, soru) and supplies queued answers to
    // save questions through kaydetCevaplari.
    vemotest::MessageLog log;
    std::unique_ptr<TFormMuhEnt> form;

private:
    // These initialisers run when the fixture is constructed, before SetUp logs in, so TearDown
    // undoes the login's changes.
    TCurrentUser m_kullanici = CurrentUser;
    TCurrentParam m_parametreler = CurrentParam;
};

TEST_P(FormMuhEnt, WithoutAnyPeriodTheScreenSaysSoAndDoesNotOpen)
{
    dm->RunSQL(QStringLiteral("delete from TBL_DONEM"));
    TFormMuhEnt f;
    // With TBL_DONEM emptied, Ac fails and shows exactly one error.
    EXPECT_FALSE(f.Ac());
    EXPECT_EQ(log.hata, QStringList{QStringLiteral("Hiç dönem yok!")});
}

TEST_P(FormMuhEnt, TotalsVoucherAndSaveThroughTheButtons)
{
    ornekAy();
    TFormMuhEnt &f = ac();
    EXPECT_EQ(f.EditDonem->count(), 2);
    EXPECT_TRUE(f.EditDonem->currentText().startsWith(QStringLiteral("2024/03"))) << f.EditDonem->currentText().toStdString();
    EXPECT_TRUE(f.EditBordroTuru->IsChecked(0));
    // Both voucher actions start disabled. Totals enable only Fiş Oluştur, and building the
    // voucher enables Fiş Kaydet.
    EXPECT_FALSE(f.ActionFisOlustur->isEnabled());
    EXPECT_FALSE(f.ActionFisKaydet->isEnabled());

    tikla("ButtonToplamBul");
    EXPECT_EQ(log.bilgi, QStringList{QStringLiteral("Toplamlar hesaplandı.")});
    EXPECT_EQ(f.GridTahakkuk->RowCount(), 3); // types 1, 3 and 5
    EXPECT_EQ(f.GridTahakkuk->CellText(0, QStringLiteral("BORDRO_TURU")), QStringLiteral("Sürekli İşçi"));
    // Footers use dot thousands and comma decimals; 81.000,00 is the earnings of four people over
    // three types.
    EXPECT_EQ(f.GridTahakkuk->FooterText(QStringLiteral("KZ_TOPLAM")), QStringLiteral("81.000,00"));
    EXPECT_EQ(f.GridTahakkuk->FooterText(QStringLiteral("KISI_SAYISI")), QStringLiteral("4"));
    EXPECT_TRUE(f.ActionFisOlustur->isEnabled());
    EXPECT_FALSE(f.ActionFisKaydet->isEnabled());

    tikla("ButtonFisOlustur");
    EXPECT_TRUE(log.hata.isEmpty()) << log.hata.join(u'\n').toStdString();
    EXPECT_EQ(f.GridFis->RowCount(), 15);
    EXPECT_EQ(f.GridFis->CellText(0, QStringLiteral("HPKOD")), QStringLiteral("630.01.01"));
    EXPECT_EQ(f.GridFis->CellText(0, QStringLiteral("BORC")), QStringLiteral("55.000,00"));
    EXPECT_EQ(f.GridFis->CellText(0, QStringLiteral("ALACAK")), QString());
    // Equal debit and credit footers keep LabelFark hidden.
    EXPECT_EQ(f.GridFis->FooterText(QStringLiteral("BORC")), f.GridFis->FooterText(QStringLiteral("ALACAK")));
    EXPECT_FALSE(f.LabelFark->isVisible());
    // The defaults are voucher number 1, the period text followed by " tahakkuku." as the
    // description, and the first unit.
    EXPECT_EQ(f.EditFisNo->text(), QStringLiteral("1"));
    EXPECT_EQ(f.EditAciklama->text(), f.EditDonem->currentText() + QStringLiteral(" tahakkuku."));
    EXPECT_EQ(f.EditBirim->currentText(), QStringLiteral("01 Mali Hizmetler Müdürlüğü"));
    ASSERT_TRUE(f.ActionFisKaydet->isEnabled());
    okunakli(f.GridTahakkuk);
    okunakli(f.GridFis);
    resim("muhasebelestirme.png");

    yaz(f.EditFisNo, QStringLiteral("57"));
    yaz(f.EditAciklama, QStringLiteral("Mart 2024 maas tahakkuku"));
    f.EditBirim->setFocus();
    // Key_Down moves the unit to the next entry, and the saved unit code is checked against it
    // below.
    QTest::keyClick(f.EditBirim, Qt::Key_Down);
    tikla("ButtonFisKaydet");
    EXPECT_EQ(log.bilgi.last(), QStringLiteral("Fiş başarıyla kaydedildi!"));
    // A save disables Fiş Kaydet again.
    EXPECT_FALSE(f.ActionFisKaydet->isEnabled());
    EXPECT_EQ(muh->scalar(QStringLiteral("select Remark from ofishd where FisNo = 57")).toString(),
              QStringLiteral("Mart 2024 maas tahakkuku"));
    // For voucher 57, the lowest satirno must be 5701.
    EXPECT_EQ(muh->scalar(QStringLiteral("select min(satirno) from ofishr where FisNo = 57")).toInt(), 5701);
    EXPECT_EQ(muh->scalar(QStringLiteral("select count(*) from ofishr where FisNo = 57")).toInt(), 15);
    // birimi holds the first space-separated word of the unit text.
    EXPECT_EQ(muh->scalar(QStringLiteral("select max(birimi) from ofishr where FisNo = 57")).toString(),
              f.EditBirim->currentText().section(u' ', 0, 0));
}

// "Tarih" is typed as every date box of the program takes it: with the dots or without them.
TEST_P(FormMuhEnt, VoucherDateTypedWithOrWithoutDots)
{
    ornekAy();
    TFormMuhEnt &f = ac();
    tikla("ButtonToplamBul");
    const std::pair<const char *, int> girilenler[] = {{"31.01.2026", 57}, {"31012026", 58}};
    for (const auto &[girilen, fisNo] : girilenler) {
        // Each round rebuilds the voucher, because the previous save disabled Fiş Kaydet.
        tikla("ButtonFisOlustur");
        yaz(f.EditFisNo, QString::number(fisNo));
        yaz(f.EditTarih, QString::fromLatin1(girilen));
        // Leaving the box normalises both typings to 31.01.2026.
        f.EditAciklama->setFocus();
        EXPECT_EQ(f.EditTarih->text(), QStringLiteral("31.01.2026")) << girilen;
        tikla("ButtonFisKaydet");
        EXPECT_EQ(log.bilgi.last(), QStringLiteral("Fiş başarıyla kaydedildi!")) << girilen;
        EXPECT_EQ(muh->scalar(QStringLiteral("select tarih from ofishd where FisNo = %1").arg(fisNo)).toDate(),
                  QDate(2026, 1, 31))
            << girilen;
    }
    // A date that does not exist stops the save at the box.
    tikla("ButtonFisOlustur");
    // 31.02.2026 does not exist. The error quotes the typed text, focus returns to the box, and
    // ofishd still holds only the two earlier headers.
    yaz(f.EditTarih, QStringLiteral("31022026"));
    tikla("ButtonFisKaydet");
    EXPECT_EQ(log.hata.last(), QStringLiteral("Geçerli bir tarih giriniz (gg.aa.yyyy): 31022026"));
    EXPECT_TRUE(f.EditTarih->hasFocus());
    EXPECT_EQ(muh->scalar(QStringLiteral("select count(*) from ofishd")).toInt(), 2);
}

// A voucher built and not written is unsaved work: Escape asks as a record screen does; without one
// Escape closes at once.
TEST_P(FormMuhEnt, EscapeAsksAboutABuiltVoucherOnly)
{
    using C = mesaj::TKaydetCevabi;
    ornekAy();
    TFormMuhEnt &f = ac();
    // Without a voucher, Escape closes the screen without asking.
    QTest::keyClick(f.EditAciklama, Qt::Key_Escape);
    EXPECT_TRUE(log.soru.isEmpty()) << log.soru.join(u'|').toStdString();
    EXPECT_FALSE(f.isVisible());

    TFormMuhEnt &g = ac();
    tikla("ButtonToplamBul");
    QTest::keyClick(g.EditAciklama, Qt::Key_Escape); // totals alone are no voucher
    EXPECT_TRUE(log.soru.isEmpty());
    EXPECT_FALSE(g.isVisible());

    TFormMuhEnt &h = ac();
    tikla("ButtonToplamBul");
    tikla("ButtonFisOlustur");
    yaz(h.EditFisNo, QStringLiteral("57"));
    const QString soru = QStringLiteral("Muhasebeleştirme: kaydedilmemiş değişiklikler var.\n\nKaydedilsin mi?");
    // The queued answer Iptal keeps the screen open with its 15 lines.
    log.kaydetCevaplari = {C::Iptal};
    QTest::keyClick(h.EditAciklama, Qt::Key_Escape);
    EXPECT_EQ(log.soru, QStringList{soru});
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(h.GridFis->RowCount(), 15);

    // The answer Kaydet saves the voucher and then closes the screen; the question appears a
    // second time.
    log.kaydetCevaplari = {C::Kaydet};
    QTest::keyClick(h.EditAciklama, Qt::Key_Escape);
    EXPECT_EQ(log.soru, (QStringList{soru, soru}));
    EXPECT_EQ(log.bilgi.last(), QStringLiteral("Fiş başarıyla kaydedildi!"));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(muh->scalar(QStringLiteral("select count(*) from ofishr where FisNo = 57")).toInt(), 15);
}

TEST_P(FormMuhEnt, PayrollTypesTickedInTheList)
{
    ornekAy();
    TFormMuhEnt &f = ac();
    turDegistir({0, 3}); // "Tamamı" off, "Huzur Hakkı" on
    tikla("ButtonToplamBul");
    ASSERT_EQ(f.GridTahakkuk->RowCount(), 1);
    // Only the "Huzur Hakkı" row remains, with earnings of 6.000,00.
    EXPECT_EQ(f.GridTahakkuk->FooterText(QStringLiteral("KZ_TOPLAM")), QStringLiteral("6.000,00"));

    turDegistir({3}); // nothing ticked now
    // With nothing ticked, the totals are empty, no line is built, the number still defaults to 1
    // and saving stays disabled.
    EXPECT_TRUE(f.EditBordroTuru->CheckedTags().isEmpty());
    tikla("ButtonToplamBul");
    EXPECT_EQ(f.GridTahakkuk->RowCount(), 0);
    tikla("ButtonFisOlustur");
    EXPECT_EQ(f.GridFis->RowCount(), 0);
    EXPECT_EQ(f.EditFisNo->text(), QStringLiteral("1"));
    EXPECT_FALSE(f.ActionFisKaydet->isEnabled());
}

TEST_P(FormMuhEnt, MissingAccountsAndAnUnbalancedVoucherBlockTheSave)
{
    ornekAy();
    // MUH_HP_KOD12 points at an account missing from the chart. Building gives exactly one error
    // and leaves saving disabled.
    parametre({{QStringLiteral("MUH_HP_KOD12"), QStringLiteral("999.99")}});
    TFormMuhEnt &f = ac();
    tikla("ButtonToplamBul");
    tikla("ButtonFisOlustur");
    ASSERT_EQ(log.hata.size(), 1);
    EXPECT_EQ(log.hata[0], QStringLiteral("Hesap bulunamadı! (999.99)"));
    EXPECT_FALSE(f.ActionFisKaydet->isEnabled());

    // A deduction without an account is not booked: the debits exceed the credits by it.
    parametre({{QStringLiteral("MUH_HP_KOD12"), QStringLiteral("333.01.01")}, {QStringLiteral("KS_HP_KOD1"), QString()}});
    // The totals are recomputed after the parameters change. LabelFark shows 150,00, and nothing
    // reaches ofishd.
    tikla("ButtonToplamBul");
    tikla("ButtonFisOlustur");
    EXPECT_TRUE(f.LabelFark->isVisible());
    EXPECT_TRUE(f.LabelFark->text().contains(QStringLiteral("150,00"))) << f.LabelFark->text().toStdString();
    EXPECT_FALSE(f.ActionFisKaydet->isEnabled());
    EXPECT_EQ(muh->scalar(QStringLiteral("select count(*) from ofishd")).toInt(), 0);
}

// ---- "Hesap Seçimi"

TEST_P(FormMuhEnt, ChartSearchTreatsTheFourIsAsOneLetter)
{
    struct Durum
    {
        const char *aranan;
        QStringList kodlar;
    };
    const QStringList isci = {"361.01.01", "361.01.03", "630.01.01", "630.01.03", "630.01.07"};
    // The three case spellings of işçi match the same five accounts, while % and _ alone match
    // nothing.
    const Durum durumlar[] = {
        {"işçi", isci},
        {"IŞÇI", isci},
        {"İŞÇİ", isci},
        {"630.02", {"630.02.01", "630.02.02"}},
        {"kasa", {"100.01"}},
        {"%", {}},
        {"_", {}},
    };
    TMuhasebeDB db(dm->MuhConnection.Baglanti());
    for (const Durum &d : durumlar) {
        const THesapPlaniSatirlari r = HesapPlaniAra(db, QString::fromUtf8(d.aranan));
        QStringList kodlar;
        for (int i = 0; i < r.Satirlar.size(); ++i)
            kodlar << r.Secim(i).Kodu;
        EXPECT_EQ(kodlar, d.kodlar) << d.aranan;
    }
    // An empty search returns 17 rows.
    EXPECT_EQ(HesapPlaniAra(db, QString()).Satirlar.size(), 17);
}

TEST_P(FormMuhEnt, PickerOpensOnTheCodeAndReturnsTheChosenAccount)
{
    std::optional<THesapSecimi> secim;
    QStringList gorunen;
    // The picker runs its own modal loop, so these checks are queued with a zero-delay timer that
    // fires inside that loop. The lambda checks that the picker opened on the given code, types
    // "sigorta", records the visible codes, then presses Down and Return.
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TFormMuhHesapSecG *>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Hesap Seçimi"));
        EXPECT_EQ(f->EditArama->text(), QStringLiteral("361.01.02"));
        EXPECT_EQ(f->Grid->CellText(f->Grid->CurrentRow(), QStringLiteral("Kodu")), QStringLiteral("361.01.02"));
        QTest::keyClick(f->EditArama, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f->EditArama, QStringLiteral("sigorta"));
        for (int i = 0; i < f->Grid->RowCount(); ++i)
            gorunen << f->Grid->CellText(i, QStringLiteral("Kodu"));
        QTest::keyClick(f->EditArama, Qt::Key_Down);
        QTest::keyClick(f->EditArama, Qt::Key_Return);
    });
    secim = TFormMuhHesapSecG::HesapSec(nullptr, QStringLiteral("361.01.02"));
    EXPECT_EQ(gorunen, (QStringList{"361.01.03", "361.01.04", "630.02.02"}));
    ASSERT_TRUE(secim);
    // Down and Return pick 361.01.04, the second of the three visible codes.
    EXPECT_EQ(secim->Kodu, QStringLiteral("361.01.04"));
    EXPECT_EQ(secim->Adi, QStringLiteral("İşsizlik Sigortası İşveren Payı"));
    EXPECT_GT(secim->Say, 0);

    // Escape closes the picker without a choice, so HesapSec returns an empty optional.
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_FALSE(TFormMuhHesapSecG::HesapSec(nullptr, QStringLiteral("630")));
}

} // namespace

VEMO_DB_SUITE(FormMuhEnt);
