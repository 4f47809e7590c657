// The bulk message screen driven as a clerk drives it: fields chosen, the template typed with a field
// from the menu, the list prepared and marked, sent against the local provider, stopped mid-run.
#include "ekranyardimi.h"
#include "messagelog.h"
#include "yerelhttpsunucu.h"

#include "data/currentparam.h"
#include "forms/datagrid.h"
#include "forms/dbeditors.h"
#include "forms/gridfooter.h"
#include "messaging/smsayarlari.h"
#include "messaging_ui/formtoplumesajf.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// The fixture points SMS provider slot 3 at a local HTTP server whose answers each test controls.
class FormTopluMesaj : public ::testing::Test
{
protected:
    FormTopluMesaj()
    {
        TSmsAyarlari a;
        // The slot index matches SMS_Operator below, so the screen talks to this server.
        a.Sunucu[3] = sunucu.Adres();
        a.ZamanAsimiSn = 5;
        a.Yaz();
        CurrentParam.SMS_Operator = 3;
        CurrentParam.SMS_User = QStringLiteral("demo");
        CurrentParam.SMS_Sifre = QStringLiteral("gizli");
        // The two originators are separated by ';', giving the screen two choices with "VEMO"
        // first.
        CurrentParam.SMS_Originator = QStringLiteral("VEMO;FIRMA");
        // A balance request gets XML built from the current kontor. Any other request counts as a
        // batch: paket is incremented before paketteBas runs, so the hook sees the current batch
        // number. The answer "01:SIP<n>" is why rows show SIP1, SIP2 and so on.
        sunucu.Cevap = [this](const TYerelHttpSunucu::Istek &i) {
            if (i.Yol.contains("getUserBalance"))
                return std::optional<QByteArray>("<userBalance><normalSms>" + QByteArray::number(kontor) +
                                                 "</normalSms><orginatorSms>300</orginatorSms><balance>45.5</balance>"
                                                 "<debt>0</debt></userBalance>");
            ++paket;
            if (paketteBas)
                paketteBas();
            return std::optional<QByteArray>("01:SIP" + QByteArray::number(paket));
        };
        kaynak.SetColumns({TGridColumn::Integer(QStringLiteral("REF"), QStringLiteral("Referans")),
                           TGridColumn::Text(QStringLiteral("ADI"), QStringLiteral("Personel Adı")),
                           TGridColumn::Text(QStringLiteral("SOYADI"), QStringLiteral("Soyadı")),
                           TGridColumn::Text(QStringLiteral("TELEFON"), QStringLiteral("Telefon"))});
    }
    ~FormTopluMesaj() override
    {
        // m_parametreler was copied before the constructor body changed CurrentParam, so this
        // restores the values from before the test.
        CurrentParam = m_parametreler;
        // Default settings are written back so that the local server's address does not persist
        // past the test.
        TSmsAyarlari().Yaz();
    }

    void satirlar(const QList<QVector<QVariant>> &rows)
    {
        TGridData d;
        for (const char *f : {"REF", "ADI", "SOYADI", "TELEFON"})
            d.Fields << TField{QString::fromLatin1(f), schema::ColType::Text};
        d.Rows = rows;
        kaynak.SetGridData(d);
    }

    std::unique_ptr<TFormTopluMesajF> ac()
    {
        auto f = std::make_unique<TFormTopluMesajF>();
        // The source must be set before AlanYukle reads its fields; the phone and name fields are
        // then chosen from them.
        f->SourceView = &kaynak;
        f->AlanYukle();
        f->SetTelefonAlani(QStringLiteral("TELEFON"));
        f->SetAliciAdiAlani(QStringLiteral("ADI"));
        f->show();
        // The tests type into widgets, which needs an active window.
        QApplication::setActiveWindow(f.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }

    static void tikla(TFormTopluMesajF &f, const char *dugme)
    {
        auto *b = f.findChild<QPushButton *>(QString::fromLatin1(dugme));
        // A failed ASSERT here returns only from this helper.
        ASSERT_NE(b, nullptr) << dugme;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    static QString hucre(TFormTopluMesajF &f, int satir, const char *alan)
    {
        return f.Grid->CellText(satir, QString::fromLatin1(alan));
    }

    TYerelHttpSunucu sunucu;
    TDataGrid kaynak;
    vemotest::MessageLog log;
    // The balance answer reads kontor when it is requested, so a test can change it before opening
    // a screen.
    int kontor = 1200;
    int paket = 0;
    std::function<void()> paketteBas;

private:
    TCurrentParam m_parametreler = CurrentParam;
};

TEST_F(FormTopluMesaj, OpensWithTheBalanceAndTheCompanysChoices)
{
    auto f = ac();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Toplu Mesaj Gönderme"));
    // The balance arrives after the screen opens, hence the retrying compare. Numbers use '.' for
    // thousands and ',' for decimals.
    QTRY_COMPARE(f->EditKontorNormal->text(), QStringLiteral("1.200"));
    EXPECT_EQ(f->EditKontorOrijinator->text(), QStringLiteral("300"));
    EXPECT_EQ(f->EditAlacak->text(), QStringLiteral("45,50"));
    EXPECT_EQ(f->EditBorc->text(), QStringLiteral("0,00"));
    // With normal credits available, normal SMS is chosen and the originator box stays disabled.
    EXPECT_EQ(f->EditMesajTuru->currentText(), QStringLiteral("Normal SMS"));
    EXPECT_FALSE(f->EditOrijinator->isEnabled());
    EXPECT_EQ(f->EditOrijinator->currentText(), QStringLiteral("VEMO"));
    EXPECT_EQ(f->EditOrijinator->count(), 2);
    EXPECT_EQ(f->EditTelefonAlani->currentText(), QStringLiteral("Telefon"));
    EXPECT_EQ(f->EditAliciAdi->itemText(0), QStringLiteral("<Seçilmemiş>"));
    // The placeholder sits at index 0, and the field chosen by SetAliciAdiAlani is selected.
    EXPECT_EQ(f->EditAliciAdi->currentData().toString(), QStringLiteral("ADI"));
    EXPECT_FALSE(f->EditImza->isEnabled());
    EXPECT_TRUE(f->cbTekrar->isChecked());
    EXPECT_TRUE(f->cbGecersiz->isChecked());
    EXPECT_EQ(f->GroupMesaj->title(), QStringLiteral(" Mesaj İçeriği (0/160) "));

    // Only originator credits left: the type follows.
    kontor = 0;
    auto g = ac();
    QTRY_COMPARE(g->EditMesajTuru->currentText(), QStringLiteral("Orijinatörlü SMS"));
    EXPECT_TRUE(g->EditOrijinator->isEnabled());
}

TEST_F(FormTopluMesaj, TemplateTypedWithAFieldFromTheMenuAndTheLengthShown)
{
    auto f = ac();
    QTest::mouseClick(f->MemoMesaj->viewport(), Qt::LeftButton);
    QTest::keyClicks(f->MemoMesaj, QStringLiteral("Sayin "));
    // "Alan Ekle": the menu of the source's fields, the third (SOYADI) chosen with the keys.
    QTimer::singleShot(0, [] {
        QWidget *menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("ButtonAlanEkle")), Qt::LeftButton);
    QTest::keyClicks(f->MemoMesaj, QStringLiteral(" bey"));
    EXPECT_EQ(f->MemoMesaj->toPlainText(), QStringLiteral("Sayin [$SOYADI] bey"));
    // "Sayin " (6 characters) plus "[$SOYADI]" (9) plus " bey" (4) gives 19.
    EXPECT_EQ(f->GroupMesaj->title(), QStringLiteral(" Mesaj İçeriği (19/160) "));
    EXPECT_FALSE(f->MemoMesaj->property("uzun").toBool());

    // Over 156 less the signature and its blank: shown, not cut.
    f->EditImzaYeri->setFocus();
    // Choosing "Başa ekle" enables the signature field.
    QTest::keyClick(f->EditImzaYeri, Qt::Key_Down); // "Başa ekle"
    ASSERT_TRUE(f->EditImza->isEnabled());
    QTest::keyClicks(f->EditImza->lineEdit(), QStringLiteral("IK"));
    // "IK" plus its blank takes 3 characters, leaving 153 of 156. So 153 is within the limit and
    // 154 is marked as too long but kept whole.
    f->SetSablon(QString(153, u'a'));
    EXPECT_FALSE(f->MemoMesaj->property("uzun").toBool());
    f->SetSablon(QString(154, u'a'));
    EXPECT_TRUE(f->MemoMesaj->property("uzun").toBool());
    EXPECT_EQ(f->MemoMesaj->toPlainText().size(), 154);
}

TEST_F(FormTopluMesaj, PreparedListSkipsDuplicatesMarksInvalidNumbersAndAppendsOnNo)
{
    // Rows 1 and 2 have the same number once the leading 0 and spaces are removed. Rows 3 and 4
    // share an empty number. With both checks on, each second row is skipped, leaving 3 rows.
    satirlar({{1, QStringLiteral("Ali"), QStringLiteral("Kaya"), QStringLiteral("0532 123 45 67")},
              {2, QStringLiteral("Veli"), QStringLiteral("Koç"), QStringLiteral("5321234567")},
              {3, QStringLiteral("Can"), QStringLiteral("Ak"), QString()},
              {4, QStringLiteral("Cem"), QStringLiteral("Er"), QString()},
              {5, QStringLiteral("Efe"), QStringLiteral("Su"), QStringLiteral("1234567")}});
    auto f = ac();
    // Blanks inside "[$ ADI ]" are allowed. An unknown field such as [$YOK] is left as typed.
    f->SetSablon(QStringLiteral("Sayin [$ ADI ] [$SOYADI] [$YOK]"));
    tikla(*f, "ButtonHazirla");
    ASSERT_EQ(f->QMesajList().size(), 3);
    // The number is shown without its leading 0, grouped for reading.
    EXPECT_EQ(hucre(*f, 0, "GSM1"), QStringLiteral("532 123 45 67"));
    EXPECT_EQ(hucre(*f, 0, "MESAJ"), QStringLiteral("Sayin Ali Kaya [$YOK]"));
    EXPECT_EQ(f->QMesajList()[0].SEC, 1);
    EXPECT_EQ(f->QMesajList()[1].SEC, 0); // no number
    EXPECT_EQ(f->QMesajList()[2].SEC, 0); // seven digits
    EXPECT_EQ(f->Grid->FooterText(QStringLiteral("SIRA")), QStringLiteral("3 Kayıt"));

    // Both checks cleared with the mouse; "No" keeps the list and appends, numbering from 1.
    QTest::mouseClick(f->cbTekrar, Qt::LeftButton, {}, QPoint(5, f->cbTekrar->height() / 2));
    QTest::mouseClick(f->cbGecersiz, Qt::LeftButton, {}, QPoint(5, f->cbGecersiz->height() / 2));
    // The next confirmation question is answered "No".
    log.answers = {false};
    tikla(*f, "ButtonHazirla");
    EXPECT_EQ(log.soru, QStringList{QStringLiteral("Varolan mesajlar silinsin mi?")});
    // The 3 existing rows plus all 5 rows appended give 8. The appended rows are numbered 1 to 5.
    ASSERT_EQ(f->QMesajList().size(), 8);
    EXPECT_EQ(f->QMesajList()[3].SIRA, 1);
    EXPECT_EQ(f->QMesajList()[7].SIRA, 5);
    EXPECT_EQ(f->QMesajList()[7].SEC, 1); // seven digits, now checked

    // "Yes" starts again.
    log.answers = {true};
    tikla(*f, "ButtonHazirla");
    // "Yes" clears the list first. With both checks still off, all 5 rows come back.
    EXPECT_EQ(f->QMesajList().size(), 5);

    // A double click turns a row's mark; two rows selected and unmarked at once.
    QTreeView *v = f->Grid->View();
    const QRect r0 = v->visualRect(v->model()->index(0, 1));
    // A double click is a press, a release and the second press.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r0.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r0.center());
    EXPECT_EQ(f->QMesajList()[0].SEC, 0);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r0.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r0.center());
    EXPECT_EQ(f->QMesajList()[0].SEC, 1);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r0.center());
    // A shift-click selects rows 0 and 1.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ShiftModifier, v->visualRect(v->model()->index(1, 1)).center());
    log.answers = {true};
    tikla(*f, "ButtonSecme");
    EXPECT_EQ(log.soru.last(), QStringLiteral("2 adet kaydın işaretini değiştirmek istediğinize emin misiniz?"));
    EXPECT_EQ(f->QMesajList()[0].SEC, 0);
    EXPECT_EQ(f->QMesajList()[1].SEC, 0);
    // Row 4 was not selected, so it keeps its mark.
    EXPECT_EQ(f->QMesajList()[4].SEC, 1);
    tikla(*f, "ButtonHicbiriniSecme");
    EXPECT_EQ(f->QMesajList()[4].SEC, 0);
    tikla(*f, "ButtonTumunuSec");
    EXPECT_EQ(f->QMesajList()[2].SEC, 1);
}

// "Gönd.Zamanı" is typed as the program's date boxes take a date, the time after a blank; a time that
// does not exist sends nothing.
TEST_F(FormTopluMesaj, SendTimeTypedWithOrWithoutMarks)
{
    satirlar({{1, QStringLiteral("Ali"), QStringLiteral("K"), QStringLiteral("05321234567")}});
    auto f = ac();
    f->SetSablon(QStringLiteral("x"));
    tikla(*f, "ButtonHazirla");
    struct Girilen
    {
        const char *tuslar, *gorunen, *govdede;
    };
    // Each case gives the keys typed, the text shown after leaving the field, and the form it
    // takes in the request body.
    const Girilen girilenler[] = {
        {"31.01.2026 14:30", "31.01.2026 14:30", "<startdate>31/01/2026 14:30:00</startdate>"},
        {"31012026 0905", "31.01.2026 09:05", "<startdate>31/01/2026 09:05:00</startdate>"},
        {"31012026", "31.01.2026 00:00", "<startdate>31/01/2026 00:00:00</startdate>"}};
    for (const Girilen &g : girilenler) {
        QApplication::setActiveWindow(f.get()); // the progress box of the last send had it
        f->EditGonderimZamani->setFocus();
        // Ctrl+A selects the whole text, so the typed value replaces the old one.
        QTest::keyClick(f->EditGonderimZamani, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f->EditGonderimZamani, QString::fromLatin1(g.tuslar));
        // Leaving the field with Tab is what makes it show the completed date and time.
        QTest::keyClick(f->EditGonderimZamani, Qt::Key_Tab);
        EXPECT_EQ(f->EditGonderimZamani->text(), QString::fromLatin1(g.gorunen)) << g.tuslar;
        // With the requests cleared, index 0 is the login and index 1 the first batch.
        sunucu.Istekler.clear();
        tikla(*f, "ButtonGonder");
        ASSERT_GE(sunucu.Istekler.size(), 2) << g.tuslar;
        EXPECT_TRUE(sunucu.Istekler[1].Govde.contains(g.govdede)) << g.tuslar << sunucu.Istekler[1].Govde.toStdString();
    }

    QApplication::setActiveWindow(f.get());
    f->EditGonderimZamani->setFocus();
    QTest::keyClick(f->EditGonderimZamani, Qt::Key_A, Qt::ControlModifier);
    // Hour 25 does not exist. Because the field is not left first, the check happens only when
    // sending.
    QTest::keyClicks(f->EditGonderimZamani, QStringLiteral("31.01.2026 25:00"));
    sunucu.Istekler.clear();
    tikla(*f, "ButtonGonder");
    EXPECT_EQ(log.hata.last(), QStringLiteral("Geçerli bir tarih ve saat giriniz (gg.aa.yyyy ss:dd): 31.01.2026 25:00"));
    EXPECT_EQ(f->focusWidget(), f->EditGonderimZamani);
    // Nothing is sent, not even the login request.
    EXPECT_TRUE(sunucu.Istekler.isEmpty());
}

TEST_F(FormTopluMesaj, SixHundredRowsGoInThreeBatchesAndTheResultsShow)
{
    QList<QVector<QVariant>> rows;
    for (int i = 1; i <= 600; ++i)
        rows << QVector<QVariant>{i, QStringLiteral("Kişi %1").arg(i), QStringLiteral("S"), QStringLiteral("0532%1").arg(1000000 + i)};
    satirlar(rows);
    auto f = ac();
    QTRY_COMPARE(f->EditKontorNormal->text(), QStringLiteral("1.200"));
    f->SetSablon(QStringLiteral("Sayin [$ADI], maasiniz yatirildi."));
    tikla(*f, "ButtonHazirla");
    sunucu.Istekler.clear();
    // The confirmation question is answered without a preset answer.
    tikla(*f, "ButtonGonder");
    EXPECT_EQ(log.soru.last(), QStringLiteral("SMS mesajları sunucuya gönderilecektir."));
    EXPECT_EQ(log.bilgi.last(), QStringLiteral("Toplam 600 adet mesaj gönderildi!"));
    QList<QByteArray> yollar;
    for (const auto &i : sunucu.Istekler)
        yollar << (i.Yol.contains("getUserBalance") ? "giris" : "paket");
    // Each batch after its own login, then the balance refreshed.
    EXPECT_EQ(yollar, (QList<QByteArray>{"giris", "paket", "giris", "paket", "giris", "paket", "giris"}));
    // The third batch holds 100 messages, consistent with batches of 250, 250 and 100.
    EXPECT_EQ(sunucu.Istekler[5].Govde.count("<mp>"), 100);
    // "Kişi" is sent as "Kisi": the Turkish letters are replaced in the message text.
    EXPECT_TRUE(sunucu.Istekler[1].Govde.contains("<msg><![CDATA[Sayin Kisi 1, maasiniz yatirildi.]]></msg>"));
    // A normal SMS goes with an empty header.
    EXPECT_TRUE(sunucu.Istekler[1].Govde.contains("<msgheader></msgheader>"));
    EXPECT_EQ(hucre(*f, 0, "SONUC"), QStringLiteral("Gönderildi (SIP1)"));
    // Row 600 is in the third batch, so its order id is SIP3.
    EXPECT_EQ(hucre(*f, 599, "SONUC"), QStringLiteral("Gönderildi (SIP3)"));
    EXPECT_FALSE(f->Islemdeyim());

    vemotest::ResimKaydet(*f, QStringLiteral("toplu-mesaj.png"));
}

TEST_F(FormTopluMesaj, APressDuringTheRunStopsItAfterTheBatchOnTheWire)
{
    QList<QVector<QVariant>> rows;
    for (int i = 1; i <= 600; ++i)
        rows << QVector<QVariant>{i, QStringLiteral("K"), QStringLiteral("S"), QStringLiteral("0532%1").arg(1000000 + i)};
    satirlar(rows);
    auto f = ac();
    f->SetSablon(QStringLiteral("x"));
    tikla(*f, "ButtonHazirla");
    // The clerk presses "Mesajları Gönder" again while the first batch is with the provider.
    paketteBas = [&] {
        paketteBas = {};
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ButtonGonder")), Qt::LeftButton);
    };
    tikla(*f, "ButtonGonder");
    EXPECT_EQ(paket, 1);
    EXPECT_TRUE(log.bilgi.contains(QStringLiteral("İşlem durduruldu!")));
    // The first batch of 250 had already been sent, so it still counts.
    EXPECT_EQ(log.bilgi.last(), QStringLiteral("Toplam 250 adet mesaj gönderildi!"));
    EXPECT_EQ(hucre(*f, 249, "SONUC"), QStringLiteral("Gönderildi (SIP1)"));
    // Row 251 was never sent and has no result.
    EXPECT_EQ(hucre(*f, 250, "SONUC"), QString());
}

TEST_F(FormTopluMesaj, OriginatorIsCheckedOnlyForOriginatorMessagesAndErrorsAreShown)
{
    satirlar({{1, QStringLiteral("Ali"), QStringLiteral("K"), QStringLiteral("05321234567")}});
    auto f = ac();
    tikla(*f, "ButtonHazirla");
    // The name has 12 letters, one over the limit of 11.
    f->EditOrijinator->setEditText(QStringLiteral("ABCDEFGHIJKL"));
    sunucu.Istekler.clear();
    f->EditMesajTuru->setFocus();
    // Down selects index 1, the originator type.
    QTest::keyClick(f->EditMesajTuru, Qt::Key_Down);
    ASSERT_EQ(f->EditMesajTuru->currentIndex(), 1);
    tikla(*f, "ButtonGonder");
    EXPECT_EQ(log.hata.last(), QStringLiteral("Orijinatör en fazla 11 harf uzunluğunda olabilir."));
    EXPECT_TRUE(f->EditOrijinator->hasFocus());
    EXPECT_TRUE(sunucu.Istekler.isEmpty());
    // The check fails before any request is made and before the confirmation question is asked.
    EXPECT_TRUE(log.soru.isEmpty());

    // The same name with a normal message: no check, sent without an originator.
    QTest::keyClick(f->EditMesajTuru, Qt::Key_Up);
    tikla(*f, "ButtonGonder");
    EXPECT_EQ(log.bilgi.last(), QStringLiteral("Toplam 1 adet mesaj gönderildi!"));

    // The provider refuses: its text, the row says why, the screen is idle again.
    sunucu.Cevap = [](const TYerelHttpSunucu::Istek &i) {
        return std::optional<QByteArray>(i.Yol.contains("getUserBalance") ? "1 ok" : "00:Yetersiz bakiye");
    };
    tikla(*f, "ButtonGonder");
    EXPECT_EQ(log.hata.last(), QStringLiteral("00:Yetersiz bakiye"));
    EXPECT_EQ(hucre(*f, 0, "SONUC"), QStringLiteral("Hata: 00:Yetersiz bakiye"));
    EXPECT_FALSE(f->Islemdeyim());
}

} // namespace
