/*
 * Tests the rules and forms for staff and user records: packing permission boxes into YETKI1, menu
 * rights into LOGIN_MENU text, password changes, the single-record form, the list form and the
 * menu rights form. Each TEST_P case inserts TBL_PERSONEL rows through addRow and reads single
 * columns back through value. Forms are driven as a user would drive them: their line edits are
 * found by object name, filled in, and then the save action is called. Messages are read from the
 * fixture's log lists (hata, bilgi, soru), and log.answer sets the reply to questions, so cases
 * clear these lists before they check them. ScopedHook replaces the modal display of a child form
 * for its scope, so the callback can fill in and save that form in place.
 */
#include "oturumtest.h"
#include "scopedhook.h"

#include "core/passwordhash.h"
#include "core/verror.h"
#include "data/currentparam.h"
#include "data/currentuser.h"
#include "forms/datagrid.h"
#include "messaging_ui/formtoplumesajf.h"
#include "users_ui/formmenuyetkif.h"
#include "users_ui/formpersonelf.h"
#include "users_ui/formpersonelg.h"
#include "users_ui/formsifredegis.h"
#include "users/personelkurallari.h"
#include "documents_ui/formimageeditf.h"
#include "users/sifredegis.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace vemotest;

namespace {

// The cases show that writing keeps the text beyond the four boxes: "" plus the fourth box gives
// "0001", padded with zeros. "1" with only the second box gives "0100", so the first position is
// overwritten with false. The trailing "111" and "x1" pass through unchanged, even when they are
// not digits.
TEST(PersonelKurallari, YetkiKonumlari)
{
    // yetki1 is the stored text before the write and checks are the four box states. expected is
    // the written result, and reading expected back must give checks again.
    const struct
    {
        const char *yetki1;
        std::array<bool, 4> checks;
        const char *expected;
    } cases[] = {
        {"", {false, false, false, true}, "0001"},
        {"1", {false, true, false, false}, "0100"},
        {"0000111", {true, true, true, true}, "1111111"},
        {"1111x1", {false, false, false, false}, "0000x1"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(YetkiKonumlariYaz(QString::fromUtf8(c.yetki1), c.checks), QString::fromUtf8(c.expected)) << c.yetki1;
        EXPECT_EQ(YetkiKonumlariOku(QString::fromUtf8(c.expected)), c.checks) << c.expected;
    }
    // A text shorter than four positions reads its missing positions as unchecked.
    EXPECT_EQ(YetkiKonumlariOku(QStringLiteral("1")), (std::array<bool, 4>{true, false, false, false}));
}

// Lines with Durum 0 are dropped. The others are written as Name~Durum, joined by CRLF, in the
// order of the list rather than sorted.
TEST(PersonelKurallari, MenuYetkiMetniKeepsListOrderAndSkipsDefaults)
{
    const QList<TMenuYetkiSatiri> lines = {{QStringLiteral("ActionSicilG"), 1},
                                           {QStringLiteral("ActionIsyeriG"), 0},
                                           {QStringLiteral("ActionKatsayiG"), -1},
                                           {QStringLiteral("ActionDonemG"), 1}};
    EXPECT_EQ(MenuYetkiMetni(lines), QStringLiteral("ActionSicilG~1\r\nActionKatsayiG~-1\r\nActionDonemG~1"));
    // A list with only default lines gives an empty string, with no separators.
    EXPECT_EQ(MenuYetkiMetni({{QStringLiteral("ActionSicilG"), 0}}), QString());
    // What is written reads back as it was meant.
    const QList<TMenuYetkiSatiri> back = MenuYetkiSatirlari(MenuYetkiMetni(lines));
    // There are three lines because the Durum 0 line was never written, which puts ActionKatsayiG
    // at index 1.
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[1].Name, QStringLiteral("ActionKatsayiG"));
    EXPECT_EQ(back[1].Durum, -1);
}

// Encodes a solid image of the given size into memory in the given Qt image format. It is used to
// produce a photo file larger than the size the form stores.
QByteArray pictureBytes(int w, int h, const char *format)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class PersonelTest : public OturumTest
{
protected:
    // Inserts one TBL_PERSONEL row and returns its new REF. An empty loginId or kisaltma is stored
    // as null rather than as an empty string. password is stored as given, so callers can set a
    // hash, a clear text or null.
    int addRow(int tip, const QString &loginId, const QString &adi, int state, const QVariant &password = QVariant(),
               const QString &kisaltma = QString())
    {
        return dm->KayitEkle(*dm->Personel,
                             {QStringLiteral("TIP"), QStringLiteral("LOGIN_ID"), QStringLiteral("ADI"), QStringLiteral("LOGIN_STATE"),
                              QStringLiteral("LOGIN_PASSWORD"), QStringLiteral("KISALTMA")},
                             {tip, loginId.isEmpty() ? QVariant() : QVariant(loginId), adi, state, password,
                              kisaltma.isEmpty() ? QVariant() : QVariant(kisaltma)})
            .toInt();
    }
    QVariant value(int ref, const char *field)
    {
        // field is pasted into the SQL text, so only literal column names belong here.
        return dm->ScalarSQL(QStringLiteral("select ") + QLatin1String(field) + QStringLiteral(" from TBL_PERSONEL where REF = ")
                             + QString::number(ref));
    }
    // Returns null when the widget has no QLineEdit child with that object name.
    static QLineEdit *edit(QWidget &w, const char *name) { return w.findChild<QLineEdit *>(QLatin1String(name)); }
};

// Every failing case must leave the stored hash untouched and write no audit line. The case order
// also pins the order of the checks: an empty new password gives BosSifre even when the two new
// boxes differ.
TEST_P(PersonelTest, PasswordChangeRules)
{
    const int ref = addRow(1, QStringLiteral("ALİ"), QStringLiteral("Ali"), 1, HashPassword(QStringLiteral("eski")));
    const struct
    {
        const char *eski, *yeni, *tekrar;
        TSifreDegisSonucu expected;
    } cases[] = {
        {"Eski", "yeni", "yeni", TSifreDegisSonucu::EskiSifreHatali}, // letter case counts
        {"", "yeni", "yeni", TSifreDegisSonucu::EskiSifreHatali},
        {"eski", "eski", "eski", TSifreDegisSonucu::AyniSifre},
        {"eski", "", "yeni", TSifreDegisSonucu::BosSifre},
        {"eski", "yeni", "", TSifreDegisSonucu::BosSifre},
        {"eski", "yeni", "Yeni", TSifreDegisSonucu::FarkliSifre},
    };
    const QString before = value(ref, "LOGIN_PASSWORD").toString();
    for (const auto &c : cases) {
        EXPECT_EQ(SifreDegistir(*dm, ref, QString::fromUtf8(c.eski), QString::fromUtf8(c.yeni), QString::fromUtf8(c.tekrar)),
                  c.expected)
            << c.eski << "/" << c.yeni << "/" << c.tekrar;
        EXPECT_EQ(value(ref, "LOGIN_PASSWORD").toString(), before);
    }
    // Failed attempts must not have written any audit line whose ACIKLAMA mentions Şifre.
    EXPECT_EQ(dm->RecordCountBySql(*dm->Applog, QStringLiteral("ACIKLAMA like '%Şifre%'")), 0);
    CurrentUser.Ref = ref;
    EXPECT_EQ(SifreDegistir(*dm, ref, QStringLiteral("eski"), QStringLiteral("Yeni Şifre"), QStringLiteral("Yeni Şifre")),
              TSifreDegisSonucu::Degisti);
    const QString stored = value(ref, "LOGIN_PASSWORD").toString();
    // The change is audited without its hash.
    auto entry = dm->CreateQuery(*dm->Applog, QStringLiteral("ACIKLAMA = 'TBL_PERSONEL - Şifre değiştirme'"));
    ASSERT_EQ(entry->RecordCount(), 1);
    EXPECT_EQ(entry->AsInteger(QStringLiteral("ENT_REF")), ref);
    // The audit detail may name the row but must not contain the new hash text.
    EXPECT_FALSE(entry->AsString(QStringLiteral("AYRINTI")).contains(stored));
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_EQ(CheckPassword(QStringLiteral("Yeni Şifre"), stored), TPasswordCheck::Right);
    EXPECT_EQ(CheckPassword(QStringLiteral("eski"), stored), TPasswordCheck::Wrong);

    // Without a password only an empty old password opens the change; a clear text left by an
    // earlier installation is still recognised.
    const int bos = addRow(1, QStringLiteral("VELİ"), QStringLiteral("Veli"), 1);
    // The row has a null password, so "x" is refused while an empty old password is accepted.
    EXPECT_EQ(SifreDegistir(*dm, bos, QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("a")), TSifreDegisSonucu::EskiSifreHatali);
    EXPECT_EQ(SifreDegistir(*dm, bos, QString(), QStringLiteral("a"), QStringLiteral("a")), TSifreDegisSonucu::Degisti);
    // A clear-text password still matches as typed, and after the change the column holds a hash
    // instead.
    const int acik = addRow(1, QStringLiteral("AYŞE"), QStringLiteral("Ayşe"), 1, QStringLiteral("düz"));
    EXPECT_EQ(SifreDegistir(*dm, acik, QStringLiteral("düz"), QStringLiteral("b"), QStringLiteral("b")), TSifreDegisSonucu::Degisti);
    EXPECT_TRUE(IsPasswordHash(value(acik, "LOGIN_PASSWORD").toString()));
}

// Every attempt must show exactly one message, in either hata or bilgi. cleared marks the cases
// that empty both new-password boxes. A wrong old password and mismatched new passwords leave the
// boxes filled.
TEST_P(PersonelTest, PasswordChangeFormMessages)
{
    CurrentUser.Ref = addRow(1, QStringLiteral("ALİ"), QStringLiteral("Ali"), 1, HashPassword(QStringLiteral("eski")));
    CurrentUser.ID = QStringLiteral("ALİ");
    TFormSifreDegis f;
    f.show();
    // The user name comes from CurrentUser.ID and cannot be edited.
    EXPECT_EQ(f.EditKullaniciAdi->text(), QStringLiteral("ALİ"));
    EXPECT_TRUE(f.EditKullaniciAdi->isReadOnly());
    const struct
    {
        const char *eski, *yeni, *tekrar, *message;
        bool cleared;
    } cases[] = {
        {"yanlış", "a", "a", "Eski şifrenizi hatalı girdiniz!", false},
        {"eski", "eski", "eski", "Eski şifreniz ile yeni şifreniz aynı!", true},
        {"eski", "", "", "Şifreyi boş bırakamazsınız!", true},
        {"eski", "a", "b", "Yeni şifrelerinizi aynı girmelisiniz!", false},
        {"eski", "yeni", "yeni", "Şifreniz değiştirildi!", false},
    };
    for (const auto &c : cases) {
        log.hata.clear();
        log.bilgi.clear();
        f.EditEskiSifre->setText(QString::fromUtf8(c.eski));
        f.EditYeniSifre->setText(QString::fromUtf8(c.yeni));
        f.EditYeniSifreTekrar->setText(QString::fromUtf8(c.tekrar));
        f.Kaydet();
        const QStringList shown = log.hata + log.bilgi;
        EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.message)});
        if (c.cleared) {
            EXPECT_TRUE(f.EditYeniSifre->text().isEmpty());
            EXPECT_TRUE(f.EditYeniSifreTekrar->text().isEmpty());
        }
    }
    // Only the last case succeeds, and after it the dialog has been accepted.
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(CheckPassword(QStringLiteral("yeni"), value(CurrentUser.Ref, "LOGIN_PASSWORD").toString()), TPasswordCheck::Right);
}

// The existing row is ALİ with kisaltma AY. "ali" and " ALİ " must both count as that login, so
// the check trims and ignores letter case. The cases run in order and the last one really inserts
// ALI/AYŞ, so it has to stay last.
TEST_P(PersonelTest, UserFormChecksDuplicatesWithoutLetterCase)
{
    addRow(1, QStringLiteral("ALİ"), QStringLiteral("Ali"), 1, QVariant(), QStringLiteral("AY"));
    const struct
    {
        const char *loginId;
        const char *kisaltma;
        const char *message; // empty: saved
    } cases[] = {
        {"ali", "", "Bu kullanıcı adı daha önce kullanılmış!"},
        {" ALİ ", "", "Bu kullanıcı adı daha önce kullanılmış!"},
        {"ALI", "ay", "Bu kısaltma daha önce kullanılmış!"}, // ALI (dotless) is another name than ALİ
        {"ALI", "AYŞ", ""},
    };
    for (const auto &c : cases) {
        log.hata.clear();
        // A fresh form for each case, so no field or state carries over from the previous attempt.
        TFormPersonelF f;
        ASSERT_TRUE(f.YeniKayitAc());
        f.show();
        edit(f, "EditADI")->setText(QStringLiteral("Yeni Kişi"));
        edit(f, "EditLOGIN_ID")->setText(QString::fromUtf8(c.loginId));
        edit(f, "EditKISALTMA")->setText(QString::fromUtf8(c.kisaltma));
        const bool saved = f.ActionKaydetExecute();
        // An empty message string marks the case that must save, and that case must log no error.
        EXPECT_EQ(saved, *c.message == 0) << c.loginId;
        EXPECT_EQ(log.hata.join(u'|'), QString::fromUtf8(c.message)) << c.loginId;
    }
    // Changing a row does not collide with itself.
    const int ali = dm->ScalarSQL(QStringLiteral("select REF from TBL_PERSONEL where LOGIN_ID = 'ALİ'")).toInt();
    log.hata.clear();
    TFormPersonelF f;
    // Saving an existing row unchanged must not report its own login or kisaltma as a duplicate.
    ASSERT_TRUE(f.KayitDegistir(ali));
    f.show();
    EXPECT_TRUE(f.ActionKaydetExecute()) << log.hata.join(u'|').toStdString();
}

// Traces how the form normalises its input. "  zi " is trimmed and uppercased with the dotted İ,
// giving Zİ. The login becomes ZEYNEP, the e-mail is trimmed and lowercased, and the password is
// hashed. Boxes 1 and 3 on an empty YETKI1 give "0101".
TEST_P(PersonelTest, UserFormStoresWhatTheRulesSay)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("foto.png"));
    {
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pictureBytes(800, 400, "PNG"));
    }
    TFormPersonelF f;
    ASSERT_TRUE(f.YeniKayitAc());
    f.show();
    edit(f, "EditADI")->setText(QStringLiteral("Zeynep Işık"));
    edit(f, "EditLOGIN_ID")->setText(QStringLiteral("zeynep"));
    edit(f, "EditKISALTMA")->setText(QStringLiteral("  zi "));
    edit(f, "EditEPOSTA")->setText(QStringLiteral(" Zeynep@Ornek.com "));
    edit(f, "EditLOGIN_PASSWORD")->setText(QStringLiteral("gizli"));
    f.CheckYetki[1]->setChecked(true);
    f.CheckYetki[3]->setChecked(true);
    ASSERT_TRUE(f.ResimFoto->DosyadanAc(photo));
    ASSERT_TRUE(f.ActionKaydetExecute()) << log.hata.join(u'|').toStdString();
    const int ref = f.SonKayitRef;
    EXPECT_EQ(value(ref, "TIP").toInt(), 1);
    EXPECT_EQ(value(ref, "YETKI1").toString(), QStringLiteral("0101"));
    EXPECT_EQ(value(ref, "KISALTMA").toString(), QStringLiteral("Zİ"));
    EXPECT_EQ(value(ref, "LOGIN_ID").toString(), QStringLiteral("ZEYNEP"));
    EXPECT_EQ(value(ref, "EPOSTA").toString(), QStringLiteral("zeynep@ornek.com"));
    const QString hash = value(ref, "LOGIN_PASSWORD").toString();
    EXPECT_EQ(CheckPassword(QStringLiteral("gizli"), hash), TPasswordCheck::Right);
    const QByteArray stored = value(ref, "RESIM").toByteArray();
    // The 800x400 picture comes back as 500x250, scaled by 0.625 with its 2:1 ratio kept.
    EXPECT_EQ(QImage::fromData(stored).size(), QSize(500, 250));
    // Only a photo was loaded, so the signature column stays null.
    EXPECT_TRUE(value(ref, "IMZA_RESIM").isNull());

    // Opened again: the password is not shown, an untouched box keeps it, the boxes come from YETKI1.
    TFormPersonelF g;
    ASSERT_TRUE(g.KayitDegistir(ref));
    g.show();
    EXPECT_TRUE(edit(g, "EditLOGIN_PASSWORD")->text().isEmpty());
    EXPECT_FALSE(g.CheckYetki[0]->isChecked());
    EXPECT_TRUE(g.CheckYetki[1]->isChecked());
    EXPECT_TRUE(g.CheckYetki[3]->isChecked());
    // The reopened form holds exactly the stored bytes, so the second save below writes the same
    // RESIM.
    EXPECT_EQ(g.ResimFoto->Resim().Jpeg, stored);
    ASSERT_TRUE(g.ActionKaydetExecute());
    // The password box stayed empty, so the save kept the earlier hash instead of hashing an empty
    // text.
    EXPECT_EQ(value(ref, "LOGIN_PASSWORD").toString(), hash);
    EXPECT_EQ(value(ref, "RESIM").toByteArray(), stored);
}

// A row added through ActionGrupEkle is stored as TIP 3 with its login field disabled. The list
// reuses one form, so the later ActionKayitEkle must reset the kind to 1. The two hook scopes are
// separate blocks, so the first hook is gone before the second one is installed.
TEST_P(PersonelTest, GroupRowsKeepTheirKind)
{
    TFormPersonelG list;
    list.show();
    int saved = -1;
    {
        // The callback stands in for the modal run of the form and returns its dialog result as an
        // int.
        ScopedHook grup(TFormQueryG_V11::ModalGosterici(), [&](TFormQueryF &rf) {
            rf.show();
            edit(rf, "EditADI")->setText(QStringLiteral("Muhasebe"));
            EXPECT_FALSE(edit(rf, "EditLOGIN_ID")->isEnabled());
            EXPECT_TRUE(rf.ActionKaydetExecute()) << log.hata.join(u'|').toStdString();
            saved = rf.SonKayitRef;
            return int(QDialog::Accepted);
        });
        list.ActionGrupEkle->trigger();
    }
    ASSERT_GT(saved, 0);
    EXPECT_EQ(value(saved, "TIP").toInt(), 3);
    EXPECT_EQ(value(saved, "LOGIN_STATE").toInt(), 2); // a role never logs in

    // "Ekle" right after still makes a user row with the same (reused) form.
    {
        ScopedHook kullanici(TFormQueryG_V11::ModalGosterici(), [&](TFormQueryF &rf) {
            rf.show();
            edit(rf, "EditADI")->setText(QStringLiteral("Can"));
            edit(rf, "EditLOGIN_ID")->setText(QStringLiteral("CAN"));
            EXPECT_TRUE(rf.ActionKaydetExecute());
            saved = rf.SonKayitRef;
            return int(QDialog::Accepted);
        });
        list.ActionKayitEkle->trigger();
    }
    EXPECT_EQ(value(saved, "TIP").toInt(), 1);

    // An everybody row edited in the form stays the everybody row; a second one is refused.
    const int herkes = addRow(5, QString(), QStringLiteral("Herkes"), 2);
    TFormPersonelF f;
    ASSERT_TRUE(f.KayitDegistir(herkes));
    f.show();
    EXPECT_TRUE(f.ActionKaydetExecute());
    EXPECT_EQ(value(herkes, "TIP").toInt(), 5);
    const int rol = addRow(3, QString(), QStringLiteral("Rol"), 2);
    TFormPersonelF h;
    ASSERT_TRUE(h.KayitDegistir(rol));
    h.show();
    // Setting TIP to 5 on another row must be refused while a TIP 5 row already exists.
    h.ComboTIP->SetValue(5);
    log.hata.clear();
    EXPECT_FALSE(h.ActionKaydetExecute());
    EXPECT_EQ(log.hata, QStringList{QStringLiteral("Herkes kaydı daha önce eklenmiş!")});
}

// Three rows are expected: the two added here plus one that existed before the test. ROL_REF links
// the user to the group row, and the list shows the group's name as ROL_ADI. The grid captions are
// compared in full, so adding, removing or reordering a column fails this test.
TEST_P(PersonelTest, ListShowsKindsAndGroupNames)
{
    const int rol = addRow(3, QString(), QStringLiteral("Bordro Ekibi"), 2);
    const int user = addRow(1, QStringLiteral("ALİ"), QStringLiteral("Ali"), 1);
    dm->KayitGuncelle2(*dm->Personel, QStringLiteral("REF = ") + QString::number(user), {rol}, {QStringLiteral("ROL_REF")});
    TFormPersonelG list;
    list.show();
    ASSERT_EQ(list.QueryG->RecordCount(), 3);
    EXPECT_TRUE(list.QueryG->SQL.endsWith(QStringLiteral("ORDER BY TBL_PERSONEL.REF"))) << list.QueryG->SQL.toStdString();
    // The list query must not select the password column at all.
    EXPECT_FALSE(list.QueryG->HasField(QStringLiteral("LOGIN_PASSWORD")));
    list.QueryG->SetRecNo(2);
    EXPECT_EQ(list.QueryG->AsString(QStringLiteral("ROL_ADI")), QStringLiteral("Bordro Ekibi"));
    QStringList captions;
    for (const TGridColumn &c : list.Grid->Columns())
        captions << c.Caption;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Referans"), QStringLiteral("Kayıt Türü"), QStringLiteral("Kull.Grubu"),
                                     QStringLiteral("Personel Adı"), QStringLiteral("Kısaltma"), QStringLiteral("Açılış Ekranı"),
                                     QStringLiteral("Telefon"), QStringLiteral("İç Hat"), QStringLiteral("E-Posta"),
                                     QStringLiteral("Diğer E-Posta"), QStringLiteral("Açıklama"), QStringLiteral("Programa Giriş"),
                                     QStringLiteral("Giriş Kodu"), QStringLiteral("Ünvan"), QStringLiteral("Görev"),
                                     QStringLiteral("Özel Kod 1"), QStringLiteral("Özel Kod 2"), QStringLiteral("Grup Kodu"),
                                     QStringLiteral("Son Tema")}));
    // "Toplu SMS": the bulk message screen over this list's grid, phone and name fields and the greeting set.
    bool acildi = false;
    // The zero-delay timer is queued before trigger, so it runs inside the modal loop that trigger
    // starts. It ends that loop with reject, and acildi proves it ran.
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TFormTopluMesajF *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        acildi = true;
        EXPECT_EQ(f->SourceView, list.Grid);
        EXPECT_EQ(f->EditTelefonAlani->currentData().toString(), QStringLiteral("TELEFON"));
        EXPECT_EQ(f->EditAliciAdi->currentData().toString(), QStringLiteral("ADI"));
        EXPECT_EQ(f->MemoMesaj->toPlainText(),
                  QStringLiteral("Sayin [$ADI]. Sizi saygiyla selamlar hayirli bir gun dileriz."));
        f->reject();
    });
    ASSERT_TRUE(list.ActionTopluSms->isEnabled());
    list.ActionTopluSms->trigger();
    EXPECT_TRUE(acildi);
}

// There are seven actions. ActionCikis has tag -1 and ActionSqlPenceresi is hidden, so both are
// left out, which leaves 5 list items in creation order. The stored text also has ActionYok, which
// matches no action. After marking, items 0 and 4 (DosyaMenu, KatsayiG) are set to -1 and item 2
// (IsyeriG) goes back to default. The save writes the shown lines in list order and then appends
// the unseen lines in their stored order.
TEST_P(PersonelTest, RightsFormWritesLoginMenuInListOrder)
{
    // A stand-in main window: its actions in their order, one always available, one hidden.
    QWidget anaMenu;
    const char *names[] = {"ActionDosyaMenu", "ActionProgramAyarlari", "ActionCikis", "ActionIsyeriG", "ActionSicilG",
                           "ActionKatsayiG", "ActionSqlPenceresi"};
    for (const char *name : names) {
        // mid(6) drops the "Action" prefix, so the caption is "DosyaMenu &Menü". The list shows it
        // without the ampersand.
        auto *a = new QAction(QString::fromLatin1(name).mid(6) + QStringLiteral(" &Menü"), &anaMenu);
        a->setObjectName(QString::fromLatin1(name));
        // The test uses tag -1 to mark the action that the rights list leaves out.
        a->setProperty("tag", QString::fromLatin1(name) == u"ActionCikis" ? -1 : 0);
        a->setProperty("category", QStringLiteral("İşlemler"));
    }
    anaMenu.findChild<QAction *>(QStringLiteral("ActionSqlPenceresi"))->setVisible(false);
    const int ali = addRow(1, QStringLiteral("ALİ"), QStringLiteral("Ali"), 1);
    dm->KayitGuncelle2(*dm->Personel, QStringLiteral("REF = ") + QString::number(ali),
                       {QStringLiteral("ActionSicilG~-1\r\nActionYok~1\r\nActionIsyeriG~1\r\nActionSqlPenceresi~1")}, {QStringLiteral("LOGIN_MENU")});

    TFormMenuYetkiF f(&anaMenu);
    f.PersonelRef = ali;
    f.show();
    ASSERT_EQ(f.ListeMenu->topLevelItemCount(), 5); // not the free action, not the hidden one
    EXPECT_EQ(f.ListeMenu->topLevelItem(0)->text(1), QStringLiteral("DosyaMenu Menü"));
    EXPECT_EQ(f.ListeMenu->topLevelItem(0)->text(0), QStringLiteral("İşlemler"));
    EXPECT_EQ(f.EditKullaniciAdi->text(), QStringLiteral("ALİ"));
    // addRow stored LOGIN_STATE 1 for this row, and the form shows it as this text.
    EXPECT_EQ(f.EditProgramaGiris->text(), QStringLiteral("Normal Kullanıcı"));
    EXPECT_EQ(f.Durum(QStringLiteral("ActionSicilG")), -1);
    EXPECT_EQ(f.Durum(QStringLiteral("ActionIsyeriG")), 1);

    // Marking: several selected lines, or the current one alone.
    f.ListeMenu->clearSelection();
    f.ListeMenu->topLevelItem(0)->setSelected(true);
    f.ListeMenu->topLevelItem(4)->setSelected(true);
    f.ActionIsaretiniKaldir->trigger();
    f.ListeMenu->clearSelection();
    f.ListeMenu->setCurrentItem(f.ListeMenu->topLevelItem(2));
    f.ActionVarsayilanYap->trigger();
    // Marking the current item must not move the current item.
    EXPECT_EQ(f.ListeMenu->currentItem(), f.ListeMenu->topLevelItem(2));
    f.ActionTumunuSec->trigger();
    EXPECT_EQ(f.ListeMenu->selectedItems().size(), 5);

    // A refused confirmation leaves LOGIN_MENU exactly as it was stored.
    log.answer = false;
    EXPECT_FALSE(f.Kaydet());
    EXPECT_EQ(value(ali, "LOGIN_MENU").toString(), QStringLiteral("ActionSicilG~-1\r\nActionYok~1\r\nActionIsyeriG~1\r\nActionSqlPenceresi~1"));
    log.answer = true;
    EXPECT_TRUE(f.Kaydet());
    EXPECT_EQ(log.soru.last(), QStringLiteral("Yetkiler kaydedilecektir. Kabul ediyor musunuz?"));
    // The lines of actions the editing manager does not see (hidden, or unknown to this build) stay.
    EXPECT_EQ(value(ali, "LOGIN_MENU").toString(),
              QStringLiteral("ActionDosyaMenu~-1\r\nActionSicilG~-1\r\nActionKatsayiG~-1\r\nActionYok~1\r\nActionSqlPenceresi~1"));
}

// The rights form takes its actions from CurrentParam.AnaMenuFormu, which holds one action here,
// so the form shows one line. The hook returns Rejected, so nothing is saved. It stays installed
// until the end of the test. The second trigger must reuse the same form object with PersonelRef
// changed to the newly selected row.
TEST_P(PersonelTest, ListOpensRightsOfTheSelectedRow)
{
    QWidget anaMenu;
    auto *a = new QAction(QStringLiteral("İşyeri Bilgileri"), &anaMenu);
    a->setObjectName(QStringLiteral("ActionIsyeriG"));
    CurrentParam.AnaMenuFormu = &anaMenu;
    const int ali = addRow(1, QStringLiteral("ALİ"), QStringLiteral("Ali"), 1);
    TFormPersonelG list;
    list.show();
    ASSERT_TRUE(list.Grid->Locate(QStringLiteral("REF"), ali));
    QList<int> shownFor;
    ScopedHook yetkiFormu(TFormPersonelG::YetkiFormuGosterici(), [&](TFormMenuYetkiF &f) {
        shownFor << f.PersonelRef;
        return int(QDialog::Rejected);
    });
    list.ActionYetkiler->trigger();
    TFormMenuYetkiF *first = list.YetkiFormu();
    list.Grid->Locate(QStringLiteral("REF"), CurrentUser.Ref);
    list.ActionYetkiler->trigger();
    EXPECT_EQ(list.YetkiFormu(), first); // created once, reused
    EXPECT_EQ(shownFor, (QList<int>{ali, CurrentUser.Ref}));
    EXPECT_EQ(first->ListeMenu->topLevelItemCount(), 1);
}

VEMO_DB_SUITE(PersonelTest);

} // namespace
