/*
 * Drives the "XML Oluşturma" action of the period payroll form over the March 2024 month that
 * BildirgeAyiTest seeds, replacing the workplace and file dialogs with hooks. xmlOlustur answers
 * the workplace question with M and the file question with a temporary path, then reports whether
 * the file was asked for. The tests check four things: the written bytes against the golden file,
 * the single collected question of problems with its Evet or Hayır answer through log, that the
 * search box does not narrow the declaration, and that a record the list no longer shows is named.
 * VEMO_DB_SUITE instantiates the parameterised tests.
 */
#include "bildirgeayi.h"
#include "scopedhook.h"

#include "payroll_ui/formpuantajg.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

// "XML Oluşturma" on the period payroll list, clicked as a clerk would, offscreen, on both backends.

namespace {

class BildirgeEkrani : public BildirgeAyiTest
{
protected:
    // Clicks "XML Oluşturma" on the list's tool bar; the workplace asked for is M, the file the one
    // given. Returns whether the file was asked for.
    bool xmlOlustur(TFormPuantajG &g, const QString &dosya)
    {
        bool dosyaSoruldu = false;
        vemotest::ScopedHook isyeriSorucu(TFormPuantajG::IsyeriSorucu(), [&](QWidget *, const QStringList &adlar) {
            sorulanIsyerleri = adlar;
            // If M is not among the offered names, indexOf gives -1.
            return int(adlar.indexOf(QStringLiteral("M - İşyeri M")));
        });
        vemotest::ScopedHook dosyaSorucu(TFormPuantajG::XmlDosyaSorucu(), [&](QWidget *, const QString &) {
            dosyaSoruldu = true;
            return dosya;
        });
        // widgetForAction gives null when the action has no button on the tool bar, and the click
        // would then fail.
        QWidget *dugme = g.ToolBar->widgetForAction(g.ActionXmlOlustur);
        EXPECT_NE(dugme, nullptr);
        QTest::mouseClick(dugme, Qt::LeftButton);
        return dosyaSoruldu;
    }

    QTemporaryDir dir;
    QString dosya = dir.filePath(QStringLiteral("bildirge.xml"));
    QStringList sorulanIsyerleri;
};

TEST_P(BildirgeEkrani, TheWholeListWritesTheGoldenMonthWithoutAQuestion)
{
    TFormPuantajG g;
    g.show();
    ASSERT_EQ(g.DonemRef(), donem);
    ASSERT_TRUE(xmlOlustur(g, dosya));
    // Both workplaces are offered, so the answer picks M out of two.
    EXPECT_EQ(sorulanIsyerleri, QStringList({QStringLiteral("M - İşyeri M"), QStringLiteral("S - İşyeri S")}));
    EXPECT_TRUE(log.soru.isEmpty()) << log.soru.join(u'\n').toStdString();
    EXPECT_EQ(oku(dosya), altin());
    // Five insured people are declared: Abdurrahman, Bayram, Derya, Emre and Fatma. Cemile
    // (attendance fee) and Gül (SGK-exempt) are counted as left out. Hakan belongs to S, and İpek
    // has no record.
    EXPECT_EQ(log.mesajlar, QStringList({QStringLiteral("Bildirge dosyası oluşturuldu (5 sigortalı):\n") + dosya
                                         + QStringLiteral("\n\nHuzur hakkı bordrosu ya da SGK'dan muaf olduğu için "
                                                          "bildirgeye girmeyen: 2 kişi.")}));
}

TEST_P(BildirgeEkrani, ProblemsAreListedInOneQuestion)
{
    // Three problems are injected: a bad TC number, a missing occupation code and a missing
    // address. The expected question lists them all together.
    dm->RunSQL(QStringLiteral("update TBL_SICIL set TC_KIMLIK = '123' where REF = %1").arg(fatma));
    dm->RunSQL(QStringLiteral("update TBL_SICIL set MESLEK_KODU = NULL where REF = %1").arg(derya));
    dm->RunSQL(QStringLiteral("update TBL_PARAM set ADRES = NULL"));
    const QString soru = QStringLiteral("SGK'nın kabul etmeyeceği bilgiler var:\n"
                                        "  İşyeri adresi yok: Program Ayarları'nda kurumun adresini giriniz.\n"
                                        "  Derya Yeni: meslek kodu yok\n"
                                        "  Fatma Eksik: TC kimlik numarası geçersiz (123)\n"
                                        "\n"
                                        "Dosya yine de yazılsın mı?");
    struct Case
    {
        const char *name;
        bool cevap;
    };
    // Hayır leaves no file and no message; Evet writes the file and reports it. The Hayır case
    // runs first, so the file cannot be left over from it.
    for (const Case c : {Case{"Hayır stops before the file is asked for", false}, Case{"Evet writes it anyway", true}}) {
        SCOPED_TRACE(c.name);
        log.soru.clear();
        log.mesajlar.clear();
        log.answer = c.cevap;
        TFormPuantajG g;
        g.show();
        EXPECT_EQ(xmlOlustur(g, dosya), c.cevap);
        EXPECT_EQ(log.soru, QStringList({soru}));
        EXPECT_EQ(QFile::exists(dosya), c.cevap);
        EXPECT_EQ(log.mesajlar.size(), c.cevap ? 1 : 0);
    }
    // After Evet the rejected TC number is written as it was entered.
    EXPECT_TRUE(oku(dosya).contains("TCKNO=\"123\""));
}

// A searched list shows some employees; the workplace's declaration is still the whole month, the
// shown rows first in their order.
TEST_P(BildirgeEkrani, ASearchedListStillDeclaresEveryRecord)
{
    TFormPuantajG g;
    g.show();
    // "EM": Bayram Emekli, Cemile Huzur, Emre Ayrılan.
    QTest::keyClicks(g.EditArama, QStringLiteral("em"));
    QTest::keyClick(g.EditArama, Qt::Key_Return);
    ASSERT_EQ(g.QueryG->RecordCount(), 3);
    ASSERT_TRUE(xmlOlustur(g, dosya));
    EXPECT_TRUE(log.soru.isEmpty()) << log.soru.join(u'\n').toStdString();
    const QByteArray xml = oku(dosya);
    // All five records are still declared, and the first SIGORTALI is Emre, a row the search
    // shows.
    EXPECT_EQ(xml.count("<SIGORTALI "), 5);
    EXPECT_TRUE(xml.contains("<BILDIRGELER BELGETURU=\"01\" KANUN=\"05510\">\r\n    <SIGORTALILAR>\r\n"
                             "      <SIGORTALI SIRA=\"1\" SIGORTALISICIL=\"5678901234567\" TCKNO=\"56789123416\" AD=\"Emre\""))
        << xml.toStdString();
    ASSERT_EQ(log.mesajlar.size(), 1);
    EXPECT_TRUE(log.mesajlar[0].startsWith(QStringLiteral("Bildirge dosyası oluşturuldu (5 sigortalı)")));
}

// An exit date corrected after the record was made: the list no longer shows the employee, the
// declaration names the record instead of leaving it out silently.
TEST_P(BildirgeEkrani, ARecordTheListDoesNotShowIsNamed)
{
    // An exit date in February puts Emre outside the March range. He is named in the question, and
    // with Hayır no file is written.
    dm->RunSQL(QStringLiteral("update TBL_SICIL set ISTEN_CIKIS_TARIHI = %1 where REF = %2")
                   .arg(dm->QuotedSQLDate(QDate(2024, 2, 20)))
                   .arg(emre));
    log.answer = false;
    TFormPuantajG g;
    g.show();
    EXPECT_FALSE(xmlOlustur(g, dosya));
    EXPECT_EQ(log.soru, QStringList({QStringLiteral("SGK'nın kabul etmeyeceği bilgiler var:\n"
                                                    "  Emre Ayrılan: bildirgeye alınmadı, dönemin aralığında "
                                                    "(01.03.2024–31.03.2024) çalışmıyor: işe giriş 01.05.2019, işten "
                                                    "çıkış 20.02.2024\n\nDosya yine de yazılsın mı?")}));
    EXPECT_FALSE(QFile::exists(dosya));
}

VEMO_DB_SUITE(BildirgeEkrani);

} // namespace
