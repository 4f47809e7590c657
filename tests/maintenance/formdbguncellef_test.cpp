#include "ekranyardimi.h"
#include "messagelog.h"
#include "scopedhook.h"
#include "yapidb.h"

#include "data/dm.h"
#include "forms/ekrankayitlari.h"
#include "maintenance_ui/formdbguncellef.h"
#include "maintenance_ui/maintenanceekranlari.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTemporaryDir>
#include <QToolButton>

#include "maintenance/yapikontrolu.h"

using namespace vemotest;

namespace {

// The structure check as an administrator uses it on a database of an earlier build.
class FormDBGuncelleF : public DbTest
{
protected:
    bool withSchema() const override { return false; }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        YapiDb::Kur(*dm, YapiDb::OncekiSurum());
        dm->RunSQL(QStringLiteral("insert into TBL_PERSONEL (TIP, ADI, LOGIN_ID, LOGIN_PASSWORD) values (0, 'Y', 'MANAGER', 'p')"));
        dm->RunSQL(QStringLiteral("insert into TBL_SICIL (KOD, BORDRO_TURU, ADI, SOYADI, EMEKLI_MI, ESKI_ALAN) "
                                  "values ('1', 1, 'Işıl', 'Çağ', 0, 'x')"));
        MaintenanceEkranlariniKaydet();
        form.reset(qobject_cast<TFormDBGuncelleF *>(ekrankayitlari::Bul(QStringLiteral("ActionDBUpgrade"))->Olustur(nullptr)));
        ASSERT_TRUE(form);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override
    {
        form.reset();
        DbTest::TearDown();
    }
    QPushButton *dugme(const char *ad) { return form->findChild<QPushButton *>(QString::fromLatin1(ad)); }
    void resim(const char *ad)
    {
        ResimKaydet(*form, QString::fromLatin1(ad));
    }

    MessageLog log;
    std::unique_ptr<TFormDBGuncelleF> form;
};

TEST_P(FormDBGuncelleF, CompareShowsTheScriptThenApplyUpgrades)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Veritabanı Yapısı Güncelleme"));
    EXPECT_EQ(form->EditMasterDBName->text(), QStringLiteral("TAV"));
    EXPECT_TRUE(form->rbScriptInternal->isChecked());
    EXPECT_FALSE(form->EditScriptFileName->isEnabled());
    EXPECT_FALSE(form->EditMasterHost->isEnabled());
    EXPECT_EQ(form->EditMasterPassword->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(form->MemoMasterScript->isVisible());
    EXPECT_TRUE(form->MemoMasterScript->toPlainText().contains(QStringLiteral("CREATE TABLE TBL_SICIL")));
    EXPECT_EQ(form->GroupDikkat->title(), QStringLiteral("  *** DİKKAT ***"));
    QPushButton *oku = dugme("ButtonExtract");
    QPushButton *uygula = dugme("ButtonApply");
    ASSERT_TRUE(oku && uygula);
    EXPECT_EQ(oku->text(), QStringLiteral("1. Karşılaştır"));
    EXPECT_EQ(uygula->text(), QStringLiteral("2. Uygula"));
    EXPECT_FALSE(uygula->isEnabled());

    QTest::mouseClick(oku, Qt::LeftButton);
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'\n').toStdString();
    EXPECT_EQ(form->MemoLog->toPlainText(), QStringLiteral("Database: Target opened.\n< Okuma tamamlandı. >\n"
                                                           "< Karşılaştırma tamamlandı. >"));
    const QString betik = form->MemoResult->toPlainText();
    EXPECT_TRUE(betik.contains(QStringLiteral("TBL_PERSONEL.LOGIN_PASSWORD: uzunluk 50 → 200"))) << betik.toStdString();
    EXPECT_TRUE(uygula->isEnabled());
    resim("yapi_kontrol.png");

    // Shift + double-click on the settings shows the reference script, and again hides it.
    QTest::mouseDClick(form->GroupAyarlar, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 10));
    EXPECT_TRUE(form->MemoMasterScript->isVisible());
    QTest::mouseDClick(form->GroupAyarlar, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 10));
    EXPECT_FALSE(form->MemoMasterScript->isVisible());

    QTest::mouseClick(uygula, Qt::LeftButton);
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'\n').toStdString();
    EXPECT_EQ(YapiDb::Uzunluk(*dm, QStringLiteral("TBL_PERSONEL"), QStringLiteral("LOGIN_PASSWORD")), 200);
    // the statements for older data ran after the upgrade
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select KZ_SABIT11 from TBL_SICIL")).toString(), QStringLiteral("0"));
    // read again: only what is kept remains, nothing to apply
    EXPECT_EQ(form->MemoResult->toPlainText(),
              QStringLiteral("-- TBL_SICIL.ESKI_ALAN sütunu ana yapıda yok; değerleriyle korunuyor."));
    EXPECT_FALSE(uygula->isEnabled());
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select ESKI_ALAN from TBL_SICIL")).toString(), QStringLiteral("x"));
}

TEST_P(FormDBGuncelleF, SelectedLinesRunAsBatches)
{
    form->ActionRunSQL->trigger();
    EXPECT_EQ(log.bilgi, QStringList{QStringLiteral("Bu işlem için çalıştırılacak SQL kodunu seçmelisiniz.\r")});
    log.bilgi.clear();

    form->MemoResult->setPlainText(QStringLiteral("select count(*) from TBL_SICIL\ngo\nupdate TBL_SICIL set TEL1 = '1'\n"
                                                  "go\nupdate TBL_YOK set A = 1"));
    form->MemoResult->selectAll();
    form->ActionRunSQL->trigger();
    EXPECT_EQ(log.bilgi, QStringList{QStringLiteral("1 kayıt işlem gördü!\r")});
    ASSERT_EQ(log.hata.size(), 1); // the third batch fails, and is said
    const QString logMetni = form->MemoLog->toPlainText();
    EXPECT_TRUE(logMetni.contains(QStringLiteral("\"select count(*) from TBL_SICIL\" çalıştırıyor. "))) << logMetni.toStdString();
    EXPECT_TRUE(logMetni.contains(QStringLiteral("1 kayıt işlem gördü! ")));
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select TEL1 from TBL_SICIL")).toString(), QStringLiteral("1"));
}

TEST_P(FormDBGuncelleF, ScriptFileChosenThroughTheEllipsis)
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("sema.sql"));
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(TYapiKontrolu::IcBetik(*dm).toUtf8());
    f.close();
    ScopedHook secici(TFormDBGuncelleF::DosyaSecici(), [&](QWidget *) { return yol; });

    QTest::mouseClick(form->rbScript, Qt::LeftButton);
    ASSERT_TRUE(form->EditScriptFileName->isEnabled());
    QTest::mouseClick(form->ButtonScriptFileName, Qt::LeftButton);
    EXPECT_EQ(form->EditScriptFileName->text(), yol);
    QTest::mouseClick(dugme("ButtonExtract"), Qt::LeftButton);
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'\n').toStdString();
    EXPECT_TRUE(form->MemoResult->toPlainText().contains(QStringLiteral("TBL_SICIL.BANKA_IBAN: uzunluk 26 → 50")));
    EXPECT_TRUE(dugme("ButtonApply")->isEnabled());

    // an unreadable file is said and logged
    form->EditScriptFileName->setText(dir.filePath(QStringLiteral("yok.sql")));
    QTest::mouseClick(dugme("ButtonExtract"), Qt::LeftButton);
    ASSERT_EQ(log.hata.size(), 1);
    EXPECT_TRUE(form->MemoLog->toPlainText().endsWith(QStringLiteral("Hata: ") + log.hata.first()));
    EXPECT_FALSE(dugme("ButtonApply")->isEnabled());
    EXPECT_TRUE(dugme("ButtonExtract")->isEnabled());
}

VEMO_DB_SUITE(FormDBGuncelleF);

} // namespace
