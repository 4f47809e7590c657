/*
 * Drives the program-settings dialog TFormParamF against the single row of TBL_PARAM. It checks
 * which pages the dialog shows and how its earning flags, names, address, passwords, logos and
 * general-settings rows are stored. It also checks what the save reloads into CurrentParam and
 * later screens. The ParamScreen helpers read and write that row with plain SQL, so a test can
 * seed a column before Ac() opens the dialog and read the stored value after
 * ActionKaydetExecute(). Every test calls Ac() first and asserts it succeeds. Widgets are then
 * used directly or through typed keys, and several tests open a second dialog to see what a reload
 * shows.
 */
#include "ekrantest.h"
#include "yerelhttpsunucu.h"

#include "core/verror.h"
#include "data/paramsifre.h"
#include "forms/dbeditors.h"
#include "messaging/smsayarlari.h"
#include "payroll_ui/formparamf.h"
#include "payroll_ui/formsicilf.h"
#include "payroll_ui/genelayargrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QPushButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

using namespace vemotest;

namespace {

// Fixture whose helpers let each test bypass the dialog when seeding or checking TBL_PARAM.
class ParamScreen : public EkranTest
{
protected:
    // The update has no where clause, so it changes every row, which is the single parameter row.
    // The value is bound as :V, so a null QVariant of string type is stored as SQL null.
    void setParam(const QString &field, const QVariant &value)
    {
        dm->RunSQL(QStringLiteral("update TBL_PARAM set ") + field + QStringLiteral(" = :V"), {{QStringLiteral("V"), value}});
    }
    // The column name is put into the SQL text as given, so callers pass fixed column names only.
    QVariant param(const char *field)
    {
        return scalar(QStringLiteral("select %1 from TBL_PARAM").arg(QLatin1String(field)));
    }
    // Fields.Editor is looked up by column name and cast without a check. It is only used for
    // fields whose editor is a QLineEdit.
    QLineEdit *edit(TFormParamF &f, const QString &field) { return static_cast<QLineEdit *>(f.Fields.Editor(field)); }
};

// The seven settings pages, the first page's title and focus, and the default texts the dialog
// shows without any seeding.
TEST_P(ParamScreen, PagesHeadingsAndFocus)
{
    TFormParamF f;
    ASSERT_TRUE(f.Ac());
    f.show();
    // Making the dialog the active window lets QApplication::focusWidget report the focus that
    // FormShow sets.
    QApplication::setActiveWindow(&f);
    f.FormShow();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Program Ayarları"));
    QStringList nodes;
    for (int i = 0; i < f.Agac->topLevelItemCount(); ++i)
        nodes << f.Agac->topLevelItem(i)->text(0);
    // The order matters: index 3 is the earnings page chosen below, index 1 is the SMS page and
    // index 2 is the accounting page in later tests.
    EXPECT_EQ(nodes, QStringList({QStringLiteral("Ana Bilgi"), QStringLiteral("SMS Bağlantısı"), QStringLiteral("Muhasebe"),
                                  QStringLiteral("Kazanç/Kesinti"), QStringLiteral("Ön Değer"), QStringLiteral("Yetkililer"),
                                  QStringLiteral("Diğer")}));
    EXPECT_EQ(f.Cerceve->title(), QStringLiteral("Ana Bilgi"));
    EXPECT_EQ(QApplication::focusWidget(), edit(f, QStringLiteral("UNVAN")));
    f.Agac->setCurrentItem(f.Agac->topLevelItem(3));
    EXPECT_EQ(f.Cerceve->title(), QStringLiteral("Kazanç/Kesinti"));
    // Neither these headings nor UNVAN were seeded, so these texts come from the prepared
    // parameter row.
    EXPECT_EQ(edit(f, QStringLiteral("YETKILI1_BASLIK"))->text(), QStringLiteral("Düzenleyen"));
    EXPECT_EQ(edit(f, QStringLiteral("YETKILI2_BASLIK"))->text(), QStringLiteral("Kontrol Eden"));
    EXPECT_EQ(edit(f, QStringLiteral("YETKILI3_BASLIK"))->text(), QStringLiteral("Onaylayan"));
    EXPECT_EQ(edit(f, QStringLiteral("UNVAN"))->text(), QStringLiteral("Vemo"));
}

// Earning flags stored as strings of three 0/1 digits, renamed earnings and deductions, and the
// reload that follows a save.
TEST_P(ParamScreen, FlagsRenamedEarningAndVoucherPlace)
{
    // A null KZ_PARAM3, a complete "101" and a one-character "1" show how short or missing flag
    // strings load.
    setParam(QStringLiteral("KZ_PARAM3"), QVariant(QMetaType(QMetaType::QString)));
    setParam(QStringLiteral("KZ_PARAM4"), QStringLiteral("101"));
    setParam(QStringLiteral("KZ_PARAM5"), QStringLiteral("1"));
    setParam(QStringLiteral("MUH_FIS_KAYIT_YERI"), 0);
    TFormParamF f;
    ASSERT_TRUE(f.Ac());
    f.show();
    struct Case
    {
        int earning;
        bool s, v, d;
    };
    // Each row gives the expected s, v and d boxes for one earning: null and "1" both load as all
    // three set, and "101" leaves only the middle one clear.
    const Case shown[] = {{3, true, true, true}, {4, true, false, true}, {5, true, true, true}};
    for (const Case &c : shown) {
        // KazancBayraklari is indexed from zero, so earning 3 is element 2. Its three boxes hold
        // the digits in string order.
        const auto &b = f.KazancBayraklari[c.earning - 1];
        EXPECT_EQ(b[0]->isChecked(), c.s) << c.earning;
        EXPECT_EQ(b[1]->isChecked(), c.v) << c.earning;
        EXPECT_EQ(b[2]->isChecked(), c.d) << c.earning;
    }
    EXPECT_EQ(f.KazancBayraklari[0][1]->toolTip(), QStringLiteral("Vergi matrahına dahil mi?"));
    f.KazancBayraklari[4][2]->setChecked(false); // earning 5 leaves the stamp-duty base
    edit(f, QStringLiteral("KZ_ADI1"))->setText(QStringLiteral("Mesai"));
    edit(f, QStringLiteral("KZ_ADI6"))->setText(QStringLiteral("Yemek Yardımı"));
    edit(f, QStringLiteral("KZ_CARPAN6"))->setText(QStringLiteral("1,5"));
    edit(f, QStringLiteral("KS_ADI2"))->setText(QStringLiteral("Avans"));
    // A successful save returns true and also accepts the dialog.
    ASSERT_TRUE(f.ActionKaydetExecute());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Worked through: null loaded as 1,1,1 is written "111", "101" is written back unchanged, and
    // "1" loaded as 1,1,1 with the third box cleared becomes "110".
    EXPECT_EQ(param("KZ_PARAM3").toString(), QStringLiteral("111"));
    EXPECT_EQ(param("KZ_PARAM4").toString(), QStringLiteral("101"));
    EXPECT_EQ(param("KZ_PARAM5").toString(), QStringLiteral("110"));
    // KS_PARAM1 was never seeded, yet the save writes it in full as "111".
    EXPECT_EQ(param("KS_PARAM1").toString(), QStringLiteral("111"));
    EXPECT_EQ(param("KZ_ADI1").toString(), QStringLiteral("Mesai"));
    // MUH_FIS_KAYIT_YERI was seeded as 0 and reads back as 1 after the save.
    EXPECT_EQ(param("MUH_FIS_KAYIT_YERI").toInt(), 1);
    // The current parameters were loaded again: earning 1 keeps its fixed name.
    EXPECT_EQ(CurrentParam.Kazanc(1).Adi, QStringLiteral("Hafta İçi"));
    // The save reloads CurrentParam: earning 6 takes the typed name, and "1,5" is parsed with a
    // decimal comma as 1.5.
    EXPECT_EQ(CurrentParam.Kazanc(6).Adi, QStringLiteral("Yemek Yardımı"));
    EXPECT_DOUBLE_EQ(CurrentParam.Kazanc(6).Carpan, 1.5);
    // DVergi follows the third flag of earning 5, which was cleared before the save.
    EXPECT_FALSE(CurrentParam.Kazanc(5).DVergi);
    EXPECT_EQ(CurrentParam.Kesinti(2).Adi, QStringLiteral("Avans"));

    // The employee screen made now labels its fixed amounts with those names.
    TFormSicilF s;
    // Label arrays are zero-based: index 14 is earning 15, and index 4 of the deductions is
    // deduction 5. Neither was renamed, so both fall back to the generic "Kazanç n"/"Kesinti n"
    // text.
    EXPECT_EQ(s.KazancEtiketleri[0]->text(), QStringLiteral("Hafta İçi"));
    EXPECT_EQ(s.KazancEtiketleri[1]->text(), QStringLiteral("Hafta Sonu"));
    EXPECT_EQ(s.KazancEtiketleri[5]->text(), QStringLiteral("Yemek Yardımı"));
    EXPECT_EQ(s.KazancEtiketleri[14]->text(), QStringLiteral("Kazanç 15"));
    EXPECT_EQ(s.KesintiEtiketleri[1]->text(), QStringLiteral("Avans"));
    EXPECT_EQ(s.KesintiEtiketleri[4]->text(), QStringLiteral("Kesinti 5"));
}

// The company address is the workplace address of the SGK declaration.
TEST_P(ParamScreen, CompanyAddress)
{
    TFormParamF f;
    ASSERT_TRUE(f.Ac());
    f.show();
    QLineEdit *adres = edit(f, QStringLiteral("ADRES"));
    ASSERT_NE(adres, nullptr);
    // The address editor limits input to 200 characters.
    EXPECT_EQ(adres->maxLength(), 200);
    // insert() types at the cursor, so the stored text must match including the Turkish letters
    // and the slash.
    adres->insert(QStringLiteral("Atatürk Bulvarı No: 5 Çankaya / ANKARA")); // as typed
    ASSERT_TRUE(f.ActionKaydetExecute());
    EXPECT_EQ(param("ADRES").toString(), QStringLiteral("Atatürk Bulvarı No: 5 Çankaya / ANKARA"));
}

TEST_P(ParamScreen, EmptyParameterTableGetsItsRow)
{
    // With the table emptied, Ac() must create the row itself, not fail.
    dm->RunSQL(QStringLiteral("delete from TBL_PARAM"));
    TFormParamF f;
    ASSERT_TRUE(f.Ac());
    // Exactly one row is created, with REF 1, and its editors show the same default title as a
    // prepared table.
    EXPECT_EQ(dm->RecordCountBySql(*dm->Param, QString()), 1);
    EXPECT_EQ(param("REF").toInt(), 1);
    EXPECT_EQ(edit(f, QStringLiteral("UNVAN"))->text(), QStringLiteral("Vemo"));
}

// Rows of the "Diğer" page saved into TBL_REGISTRY: refusal of a row without a code, editor type
// by code, integer-only values, and a delete that asks first.
TEST_P(ParamScreen, GeneralSettingsRows)
{
    TFormParamF f;
    ASSERT_TRUE(f.Ac());
    f.show();
    TGenelAyarGrid &g = *f.GenelAyarlar;
    // A row without a code is refused, by the add button and by the save alike.
    g.SatirEkle();
    g.SetDeger(0, 5);
    g.SatirEkle();
    EXPECT_EQ(log.hata, QStringList({QStringLiteral("Kodu boş geçemezsiniz!")}));
    EXPECT_EQ(g.Tablo->rowCount(), 1);
    // The save refuses for the same reason and logs a second error. It switches to the page
    // holding the row and writes nothing to TBL_REGISTRY.
    EXPECT_FALSE(f.ActionKaydetExecute());
    EXPECT_EQ(log.hata.size(), 2);
    EXPECT_EQ(f.Cerceve->title(), QStringLiteral("Diğer"));
    EXPECT_EQ(dm->RecordCountBySql(*dm->Registry, QString()), 0);

    // Setting the code decides the row's type, and the type decides the value editor: type 2 gets
    // a TNumberEdit, and DIGER_FIS_GORME gets a TChoiceBox.
    g.SetKod(0, QStringLiteral("ARAMA_BEKLEME"));
    EXPECT_EQ(g.Tur(0), 2);
    EXPECT_TRUE(qobject_cast<TNumberEdit *>(g.DegerEditoru(0)));
    g.SetDeger(0, 750);
    EXPECT_EQ(static_cast<TNumberEdit *>(g.DegerEditoru(0))->text(), QStringLiteral("750")); // a whole-number column
    g.SatirEkle(); // saves the first row
    g.SetKod(1, QStringLiteral("DIGER_FIS_GORME"));
    EXPECT_TRUE(qobject_cast<TChoiceBox *>(g.DegerEditoru(1)));
    g.SetDeger(1, 1);
    g.SatirEkle();
    g.SetKod(2, QStringLiteral("TEKLIF_RENK_IPTAL_SATIR"));
    EXPECT_EQ(g.Tur(2), 5);
    // The colour is stored as the integer 255 in DEGER_INT, as checked below.
    g.SetDeger(2, 0x0000FF); // red in the low byte
    g.SatirEkle();
    g.SetKod(3, QStringLiteral("FIYAT_ONDALIK_HANE_SAYISI"));
    g.SetDeger(3, 2.5);
    // SatirKaydet refuses a fractional value for this code and leaves the row unsaved until 2 is
    // given.
    EXPECT_FALSE(g.SatirKaydet(3));
    EXPECT_EQ(log.hata.last(), QStringLiteral("Değer tamsayı olmalıdır."));
    g.SetDeger(3, 2);
    ASSERT_TRUE(f.ActionKaydetExecute());
    // Ordering by REF gives insertion order. Every row is stored with TIP 0 and its value in
    // DEGER_INT.
    auto q = dm->OpenSQL(QStringLiteral("select TIP, KOD, DEGER_INT from TBL_REGISTRY order by REF"));
    ASSERT_EQ(q->RecordCount(), 4);
    const QStringList kodlar{QStringLiteral("ARAMA_BEKLEME"), QStringLiteral("DIGER_FIS_GORME"),
                             QStringLiteral("TEKLIF_RENK_IPTAL_SATIR"), QStringLiteral("FIYAT_ONDALIK_HANE_SAYISI")};
    const QList<int> degerler{750, 1, 255, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q->Row(i)[0].toInt(), 0);
        EXPECT_EQ(q->Row(i)[1].toString(), kodlar[i]);
        EXPECT_EQ(q->Row(i)[2].toInt(), degerler[i]);
    }
    // The save reloads CurrentParam, so ARAMA_BEEKLEME's value is visible to the program at once.
    EXPECT_EQ(CurrentParam.AramaBeklemesi, 750);

    // Deleting asks first.
    TFormParamF h;
    // A fresh dialog reloads the four stored rows. Row 1 is made current so SatirSil targets
    // DIGER_FIS_GORME.
    ASSERT_TRUE(h.Ac());
    h.show();
    ASSERT_EQ(h.GenelAyarlar->Tablo->rowCount(), 4);
    h.GenelAyarlar->Tablo->setCurrentCell(1, 0);
    // With the answer "no" the row stays. The next call is answered "yes" and removes only that
    // code.
    log.answer = false;
    h.GenelAyarlar->SatirSil();
    EXPECT_EQ(dm->RecordCountBySql(*dm->Registry, QString()), 4);
    log.answer = true;
    h.GenelAyarlar->SatirSil();
    EXPECT_EQ(log.soru.last(), QStringLiteral("Bu seçeneği silmek istediğinize emin misiniz?"));
    EXPECT_EQ(dm->RecordCountBySql(*dm->Registry, QString()), 3);
    EXPECT_EQ(dm->RecordCountBySql(*dm->Registry, QStringLiteral("KOD = 'DIGER_FIS_GORME'")), 0);
}

TEST_P(ParamScreen, PasswordsAreStoredEncipheredAndOldPlainValuesStillRead)
{
    // An earlier installation left the SMS password in clear.
    setParam(QStringLiteral("SMS_PASSWORD"), QStringLiteral("eski123"));
    // ParametreYukle reloads CurrentParam, and a stored value without the "ENC:" prefix is taken
    // as the plain password.
    dm->ParametreYukle();
    EXPECT_EQ(CurrentParam.SMS_Sifre, QStringLiteral("eski123"));
    TFormParamF f;
    ASSERT_TRUE(f.Ac());
    EXPECT_EQ(f.EditSmsSifre->text(), QStringLiteral("eski123"));
    // Both password boxes mask their text.
    EXPECT_EQ(f.EditSmsSifre->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.EditMuhSifre->echoMode(), QLineEdit::Password);
    f.EditMuhSifre->setText(QStringLiteral("Muh$2024"));
    // The save writes both passwords with the "ENC:" prefix, including the SMS one that was only
    // loaded and not retyped.
    ASSERT_TRUE(f.ActionKaydetExecute());
    const QString sms = param("SMS_PASSWORD").toString();
    const QString muh = param("MUH_DB_PASSWORD").toString();
    EXPECT_TRUE(sms.startsWith(QStringLiteral("ENC:")));
    EXPECT_TRUE(muh.startsWith(QStringLiteral("ENC:")));
    EXPECT_FALSE(sms.contains(QStringLiteral("eski123")));
    // ParamSifreCoz recovers both plain texts, and CurrentParam still holds the deciphered SMS
    // password after the save's reload.
    EXPECT_EQ(ParamSifreCoz(sms), QStringLiteral("eski123"));
    EXPECT_EQ(ParamSifreCoz(muh), QStringLiteral("Muh$2024"));
    EXPECT_EQ(CurrentParam.SMS_Sifre, QStringLiteral("eski123"));
    // Opening and saving again leaves the stored forms alone.
    TFormParamF g;
    // A new dialog shows the deciphered accounting password. Saving it unchanged leaves the stored
    // string byte-for-byte the same.
    ASSERT_TRUE(g.Ac());
    EXPECT_EQ(g.EditMuhSifre->text(), QStringLiteral("Muh$2024"));
    ASSERT_TRUE(g.ActionKaydetExecute());
    EXPECT_EQ(param("MUH_DB_PASSWORD").toString(), muh);
    // A value that does not decipher here is kept unless a new one is typed.
    setParam(QStringLiteral("MUH_DB_PASSWORD"), QStringLiteral("ENC:00FF"));
    // A stored "ENC:" value that cannot be deciphered shows an empty box, and a save with that
    // empty box keeps the stored value instead of clearing it.
    TFormParamF h;
    ASSERT_TRUE(h.Ac());
    EXPECT_TRUE(h.EditMuhSifre->text().isEmpty());
    ASSERT_TRUE(h.ActionKaydetExecute());
    EXPECT_EQ(param("MUH_DB_PASSWORD").toString(), QStringLiteral("ENC:00FF"));
}

TEST_P(ParamScreen, LogosAreShrunkIntoFiveHundredAsJpeg)
{
    TFormParamF f;
    ASSERT_TRUE(f.Ac());
    // Worked through: 1000×400 is scaled by one half to fit 500, giving 500×200 with its
    // proportions kept.
    QImage wide(1000, 400, QImage::Format_RGB32);
    wide.fill(QColor(200, 30, 30));
    // An image already inside 500 keeps its 120×80 size. It has a transparent fill yet still
    // decodes from the stored bytes.
    QImage small(120, 80, QImage::Format_ARGB32);
    small.fill(Qt::transparent);
    f.LogoAta(0, wide);
    f.LogoAta(1, small);
    ASSERT_TRUE(f.ActionKaydetExecute());
    const QByteArray logo1 = param("LOGO1").toByteArray();
    const QByteArray logo2 = param("LOGO2").toByteArray();
    EXPECT_TRUE(logo1.startsWith("\xFF\xD8")); // JPEG
    EXPECT_EQ(QImage::fromData(logo1).size(), QSize(500, 200));
    EXPECT_EQ(QImage::fromData(logo2).size(), QSize(120, 80));
    TFormParamF g;
    ASSERT_TRUE(g.Ac());
    EXPECT_EQ(g.Logo(0).size(), QSize(500, 200));
    // Assigning an empty image clears LOGO2 to SQL null on save.
    g.LogoAta(1, QImage());
    ASSERT_TRUE(g.ActionKaydetExecute());
    EXPECT_TRUE(param("LOGO2").isNull());
    EXPECT_EQ(param("LOGO1").toByteArray(), logo1); // untouched logos are not encoded again
}

TEST_P(ParamScreen, AccountingTestReportsItsOutcome)
{
    TFormParamF f;
    ASSERT_TRUE(f.Ac());
    const QString mysql = qEnvironmentVariable("VEMO_TEST_MYSQL"); // host:port database user password
    const QStringList parts = mysql.split(u' ', Qt::SkipEmptyParts);
    // A port where nothing listens: the client's error is shown.
    edit(f, QStringLiteral("MUH_DB_SERVER"))->setText(QStringLiteral("127.0.0.1:1"));
    edit(f, QStringLiteral("MUH_DB_NAME"))->setText(QStringLiteral("muhasebe"));
    edit(f, QStringLiteral("MUH_DB_USER"))->setText(QStringLiteral("muh"));
    // Pressing Test with a server where nothing listens logs exactly one non-empty error and no
    // information message.
    f.ButtonMuhTest->click();
    ASSERT_EQ(log.hata.size(), 1);
    EXPECT_FALSE(log.hata[0].isEmpty());
    EXPECT_TRUE(log.bilgi.isEmpty());
    // A successful connection needs at least host, database and user in VEMO_TEST_MYSQL.
    // parts.value(3) gives an empty password when the fourth part is missing.
    if (parts.size() < 3) {
        std::printf("VEMO_TEST_MYSQL boş: başarılı bağlantı denenmedi.\n");
        return;
    }
    edit(f, QStringLiteral("MUH_DB_SERVER"))->setText(parts[0]);
    edit(f, QStringLiteral("MUH_DB_NAME"))->setText(parts[1]);
    edit(f, QStringLiteral("MUH_DB_USER"))->setText(parts[2]);
    f.EditMuhSifre->setText(parts.value(3));
    f.ButtonMuhTest->click();
    EXPECT_EQ(log.bilgi, QStringList({QStringLiteral("Test başarılı. Veri tabanı sunucusuna başarıyla bağlanıldı.")}));
    // A wrong password is the second outcome.
    f.EditMuhSifre->setText(QStringLiteral("yanlis-sifre"));
    // The wrong password adds a second error. MUH_DB_SERVER stays null afterwards because Test
    // never saves.
    f.ButtonMuhTest->click();
    EXPECT_EQ(log.hata.size(), 2);
    // The test changed nothing stored.
    EXPECT_TRUE(param("MUH_DB_SERVER").isNull());
}

// "Test" on the SMS page logs in with what the page shows and reports the credits or the provider's text.
TEST_P(ParamScreen, SmsTestAsksTheProviderWithTheTypedAccount)
{
    TYerelHttpSunucu sunucu;
    // The local server answers by request body. The correct password gets a multi-line reply whose
    // last number the form reports as credits in Turkish grouping, 1500 as "1.500"; any other
    // password gets "0".
    sunucu.Cevap = [](const TYerelHttpSunucu::Istek &i) {
        return std::optional<QByteArray>(i.Govde.contains("<PassWord>dogru</PassWord>") ? "OK\r\nGUID\r\nx\r\n1500\r\n"
                                                                                        : "0\r\n");
    };
    TSmsAyarlari ayar;
    // Sunucu[1] is pointed at the local server and written with Yaz(). The last line writes
    // default settings again, so later tests do not reach this server.
    ayar.Sunucu[1] = sunucu.Adres();
    ayar.Yaz();
    TFormParamF f;
    ASSERT_TRUE(f.Ac());
    f.show();
    auto *op = static_cast<QComboBox *>(f.Fields.Editor(QStringLiteral("SMS_OPERATOR")));
    op->setFocus();
    QTest::keyClick(op, Qt::Key_Home); // "Artı Net"
    // keyClicks types as the user does, so the form must read the boxes' current text, not saved
    // parameters.
    QTest::keyClicks(edit(f, QStringLiteral("SMS_USER")), QStringLiteral("demo"));
    QTest::keyClicks(f.EditSmsSifre, QStringLiteral("yanlis"));
    QTest::mouseClick(f.ButtonSmsTest, Qt::LeftButton);
    EXPECT_EQ(log.hata, QStringList{QStringLiteral("Hatalı Kullanıcı Adı veya Şifre")});
    f.EditSmsSifre->clear();
    QTest::keyClicks(f.EditSmsSifre, QStringLiteral("dogru"));
    QTest::mouseClick(f.ButtonSmsTest, Qt::LeftButton);
    EXPECT_EQ(log.bilgi, QStringList{QStringLiteral("Bağlantı başarılı. Kalan SMS krediniz: 1.500")});
    // Both Test clicks reached the server, and the second request carries the typed user name.
    ASSERT_EQ(sunucu.Istekler.size(), 2);
    EXPECT_TRUE(sunucu.Istekler[1].Govde.contains("<UserName>demo</UserName>"));
    // The test stored nothing.
    EXPECT_TRUE(param("SMS_USER").toString().isEmpty());
    TSmsAyarlari().Yaz();
}

// A save closes the data module's accounting connection, so its next use opens with the saved values.
TEST_P(ParamScreen, SavingReopensTheAccountingConnection)
{
    // The test needs a reachable database server. Without at least three parts in VEMO_TEST_MYSQL
    // it is skipped.
    const QStringList parts = qEnvironmentVariable("VEMO_TEST_MYSQL").split(u' ', Qt::SkipEmptyParts);
    if (parts.size() < 3)
        GTEST_SKIP() << "MariaDB test sunucusu yok (VEMO_TEST_MYSQL boş)";
    TFormParamF f;
    ASSERT_TRUE(f.Ac());
    edit(f, QStringLiteral("MUH_DB_SERVER"))->setText(parts[0]);
    edit(f, QStringLiteral("MUH_DB_NAME"))->setText(parts[1]);
    edit(f, QStringLiteral("MUH_DB_USER"))->setText(parts[2]);
    f.EditMuhSifre->setText(parts.value(3));
    ASSERT_TRUE(f.ActionKaydetExecute());
    // Baglanti opens the accounting connection with the values just saved.
    dm->MuhConnection.Baglanti();
    ASSERT_TRUE(dm->MuhConnection.Acik());
    TFormParamF g;
    ASSERT_TRUE(g.Ac());
    edit(g, QStringLiteral("MUH_DB_SERVER"))->setText(QStringLiteral("127.0.0.1:1"));
    // Saving other values closes the open connection. The next Baglanti uses the unreachable port
    // and throws VemoError.
    ASSERT_TRUE(g.ActionKaydetExecute());
    EXPECT_FALSE(dm->MuhConnection.Acik());
    EXPECT_THROW(dm->MuhConnection.Baglanti(), VemoError);
}

// The SMS and accounting pages say so while the build's default pass phrase enciphers their
// passwords, and not once the installation has its own.
TEST_P(ParamScreen, DefaultPassPhraseNoticeBesideThePasswords)
{
    // The variable is saved here and restored at the end. qgetenv returns a null array when it was
    // unset, which the last lines tell apart from an empty value.
    const QByteArray onceki = qgetenv("VEMO_CIPHER_PASSPHRASE");
    qunsetenv("VEMO_CIPHER_PASSPHRASE");
    {
        TFormParamF f;
        ASSERT_TRUE(f.Ac());
        f.show();
        f.Agac->setCurrentItem(f.Agac->topLevelItem(1));
        EXPECT_EQ(f.Cerceve->title(), QStringLiteral("SMS Bağlantısı"));
        // isVisible is only true once the dialog is shown and the SMS page is current, so both
        // steps above are needed.
        EXPECT_TRUE(f.LabelSmsAnahtarUyarisi->isVisible());
        EXPECT_TRUE(f.LabelSmsAnahtarUyarisi->text().startsWith(
            QStringLiteral("Şifreler programın varsayılan anahtar sözcüğüyle saklanıyor")));
        EXPECT_TRUE(f.LabelSmsAnahtarUyarisi->text().contains(QStringLiteral("\"TAV.passphrase\"")));
        f.Agac->setCurrentItem(f.Agac->topLevelItem(2));
        EXPECT_EQ(f.Cerceve->title(), QStringLiteral("Muhasebe"));
        EXPECT_TRUE(f.LabelMuhAnahtarUyarisi->isVisible());
    }
    // With the installation's own pass phrase set, both notices stay hidden on their pages.
    qputenv("VEMO_CIPHER_PASSPHRASE", "kurumun kendi sözcüğü");
    {
        TFormParamF f;
        ASSERT_TRUE(f.Ac());
        f.show();
        f.Agac->setCurrentItem(f.Agac->topLevelItem(1));
        EXPECT_FALSE(f.LabelSmsAnahtarUyarisi->isVisible());
        f.Agac->setCurrentItem(f.Agac->topLevelItem(2));
        EXPECT_FALSE(f.LabelMuhAnahtarUyarisi->isVisible());
    }
    if (onceki.isNull())
        qunsetenv("VEMO_CIPHER_PASSPHRASE");
    else
        qputenv("VEMO_CIPHER_PASSPHRASE", onceki);
}

VEMO_DB_SUITE(ParamScreen);

} // namespace
