/*
 * Screen and data tests for documents kept as rows of TBL_BELGE, parameterised over the database
 * backend, with isPg telling which one runs. BelgeTest adds helpers that write files into a
 * temporary directory, read single columns of a document row, count or add rows through dm without
 * the forms, and send drag-and-drop events. The tests drive TFormBelgeG, its TFormBelgeF dialog,
 * TFormImageEditF and TFormPersonelF. ScopedHook replaces the file chooser, the desktop opener and
 * the scanner dialog so no real window or program is needed. Outcomes are checked in the stored
 * rows and in the messages collected in log.
 */
#include "ekranyardimi.h"
#include "ekrantest.h"
#include "resimornekleri.h"

#include "core/verror.h"
#include "documents/belgedosyasi.h"
#include "documents/belgesorgulari.h"
#include "documents/gecicikopya.h"
#include "documents/resimsaklama.h"
#include "documents_ui/formbelgef.h"
#include "documents_ui/formbelgeg.h"
#include "documents_ui/formimageeditf.h"
#include "documents_ui/formscanwiaf.h"
#include "documents_ui/masaustuacici.h"
#include "documents_ui/resimalani.h"
#include "forms/datagrid.h"
#include "users_ui/formpersonelf.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QMenu>
#include <QMutex>
#include <QProcess>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QtEndian>
#include <thread>

using namespace vemotest;

namespace {

class BelgeTest : public EkranTest
{
protected:
    // Writes the bytes to a file of that name in the test's temporary directory and returns its
    // full path.
    QString file(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    // The field name is pasted into the SQL, so only fixed column names from the tests are passed.
    QVariant belge(int ref, const char *field)
    {
        return scalar(QStringLiteral("select ") + QLatin1String(field) + QStringLiteral(" from TBL_BELGE where REF = ")
                      + QString::number(ref));
    }
    int belgeSayisi() { return scalar(QStringLiteral("select count(*) from TBL_BELGE")).toInt(); }
    // The newest key is the highest REF, since each new row here gets a larger key.
    int sonBelge() { return scalar(QStringLiteral("select max(REF) from TBL_BELGE")).toInt(); }
    int belgeEkle(const QString &kod, const QString &ad, const QByteArray &icerik)
    {
        // KAYIT_ATRH is a fixed base time plus as many days as the code's last digit.
        // BT-001…BT-006 thus get increasing dates and a known newest-first order, while a code
        // ending in a non-digit gets the base time. Extension and description come from the file
        // name, as the form derives them.
        const int ref = dm->KayitEkle(*dm->Belge,
                                      {QStringLiteral("KOD"), QStringLiteral("DOSYA_ADI"), QStringLiteral("DOSYA_UZANTISI"),
                                       QStringLiteral("ACIKLAMA"), QStringLiteral("ICERIK"), QStringLiteral("KAYIT_APERSONEL_REF"),
                                       QStringLiteral("KAYIT_ATRH")},
                                      {kod, ad, BelgeUzantisi(ad), BelgeAciklamasi(ad), icerik, CurrentUser.Ref,
                                       QDateTime(QDate(2026, 12, 1), QTime(9, 30)).addDays(kod.right(1).toInt())})
                            .toInt();
        return ref;
    }
    static void drop(QWidget *target, const QStringList &paths)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        mime.setUrls(urls);
        // Both events go to the widget's centre, as a real drag would deliver them.
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A refused DragEnter would make the drop meaningless, so the test stops there.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        EXPECT_TRUE(dropped.isAccepted()); // acknowledged in every case
    }
    // Clicks the button the toolbar made for the action, so the toolbar path is exercised and not
    // only the action's trigger.
    static void click(QToolBar *bar, QAction *a) { QTest::mouseClick(bar->widgetForAction(a), Qt::LeftButton); }

    // Removed together with the fixture, taking every written file with it.
    QTemporaryDir dir;
};

TEST_P(BelgeTest, DroppedFilesBecomeDocumentsOneByOne)
{
    TFormBelgeG list;
    list.show();
    const QString pdf = file(QStringLiteral("Yıllık izin.pdf"), "%PDF-1.4 izin formu");
    const QString jpg = file(QStringLiteral("buyuk foto.jpg"), encoded(filled(3000, 2000), "JPG"));
    // A JPEG whose header declares 50,000 × 50,000 pixels.
    QByteArray huge = encoded(filled(16, 16), "JPG");
    // Locates the JPEG SOF0 marker. Its segment holds the height at offset 5 and the width at
    // offset 7, so the header claims 50000 × 50000 while the data is 16 × 16.
    const qsizetype sof = huge.indexOf(QByteArrayView("\xFF\xC0", 2));
    qToBigEndian<quint16>(50000, huge.data() + sof + 5);
    qToBigEndian<quint16>(50000, huge.data() + sof + 7);
    const QString dev = file(QStringLiteral("dev.jpg"), huge);

    QStringList shown;
    // Each dialog records the file name it shows and saves, so the shown list proves one dialog
    // per accepted file, in drop order.
    modal([&](TFormQueryF &f) {
        auto &b = static_cast<TFormBelgeF &>(f);
        shown << b.EditDOSYA_ADI->text();
        QTest::mouseClick(b.ButtonKaydet, Qt::LeftButton);
        return f.result();
    });
    // The single yes answers the shrink question for the 3000 × 2000 JPEG.
    log.answers = {true}; // shrink the large JPEG
    drop(list.Grid, {pdf, jpg, dev});
    // Drop handling may run after the event returns, so the checks poll until the error and the
    // rows appear.
    QTRY_COMPARE(log.hata.size(), 1);
    QTRY_COMPARE(belgeSayisi(), 2);
    // Spaces in the dropped names become underscores in DOSYA_ADI.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Yıllık_izin.pdf"), QStringLiteral("buyuk_foto.jpg")}));
    EXPECT_EQ(log.soru, QStringList{QStringLiteral("Yüklemiş olduğunuz Bitmap (.JPG) türündeki resim daha az yer kaplaması küçültülsün mü?")});
    EXPECT_TRUE(log.hata[0].contains(QStringLiteral("Resim çok büyük (50000 × 50000 piksel)"))) << log.hata[0].toStdString();

    // The two accepted files got consecutive keys, the PDF first.
    const int first = sonBelge() - 1;
    EXPECT_EQ(belge(first, "DOSYA_ADI").toString(), QStringLiteral("Yıllık_izin.pdf"));
    EXPECT_EQ(belge(first, "DOSYA_UZANTISI").toString(), QStringLiteral(".PDF"));
    // The description keeps the original spaces and drops the extension.
    EXPECT_EQ(belge(first, "ACIKLAMA").toString(), QStringLiteral("Yıllık izin"));
    // A document saved without a code gets its REF padded with zeros to ten digits: REF 7 gives
    // "0000000007".
    EXPECT_EQ(belge(first, "KOD").toString(), QStringLiteral("%1").arg(first, 10, 10, QLatin1Char('0')));
    EXPECT_EQ(belge(first, "ICERIK").toByteArray(), QByteArray("%PDF-1.4 izin formu"));
    // Shrunk to width 1000 with the aspect kept: 2000 × 1000 / 3000 = 666.7, rounded to 667.
    EXPECT_EQ(QImage::fromData(belge(first + 1, "ICERIK").toByteArray()).size(), QSize(1000, 667));
    EXPECT_EQ(list.QueryG->RecordCount(), 2); // the list shows them

    // More than ten at once: none is taken.
    log.hata.clear();
    QStringList many;
    // Eleven copies of one path: the limit is checked before any file is taken, so no dialog opens
    // and the count stays 2.
    for (int i = 0; i < 11; ++i)
        many << pdf;
    drop(list.Grid, many);
    QTRY_COMPARE(log.hata.size(), 1);
    EXPECT_EQ(log.hata[0], QStringLiteral("Bir seferde en fazla 10 dosya sürükleyebilirsiniz!"));
    EXPECT_EQ(belgeSayisi(), 2);
}

TEST_P(BelgeTest, CodeAndFileNameRules)
{
    TFormBelgeG list;
    list.show();
    const QString pdf = file(QStringLiteral("sozlesme.pdf"), "%PDF-1.4 sözleşme");
    // The file chooser is replaced, so "Dosya Yükle" loads the PDF without a window.
    ScopedHook secici(TFormBelgeF::DosyaSecici(), [&](QWidget *) { return pdf; });
    // Types the code, loads the file and saves. If no row appeared, the dialog is cancelled
    // through ActionVazgecExecute so the next call starts clean; the result says whether a row was
    // added.
    auto enter = [&](const char *kod) {
        const int before = belgeSayisi();
        modal([&, kod](TFormQueryF &f) {
            auto &b = static_cast<TFormBelgeF &>(f);
            QTest::keyClicks(b.EditKOD, QString::fromLatin1(kod));
            QTest::mouseClick(b.ButtonDosyaYukle, Qt::LeftButton);
            QTest::mouseClick(b.ButtonKaydet, Qt::LeftButton);
            if (belgeSayisi() > before)
                return int(QDialog::Accepted);
            EXPECT_TRUE(f.ActionVazgecExecute());
            return int(QDialog::Rejected);
        });
        list.ActionKayitEkle->trigger();
        return belgeSayisi() > before;
    };
    ASSERT_TRUE(enter("A-1")) << log.hata.join(u'|').toStdString();
    EXPECT_EQ(log.bilgi.first(), QStringLiteral("Dosya yüklendi!"));
    EXPECT_TRUE(log.soru.isEmpty());

    // A code already stored is refused with an error, and no second row is made.
    EXPECT_FALSE(enter("A-1"));
    EXPECT_EQ(log.hata.last(), QStringLiteral("Bu belge kodu daha önce kullanılmış!"));

    // Declines the question about a file name already uploaded, so "A-2" is not saved and the
    // question is asked exactly once.
    log.answer = false;
    EXPECT_FALSE(enter("A-2"));
    EXPECT_EQ(log.soru.count(QStringLiteral("Önceden aynı isimli bir yüklenmiş! Bunu da yüklemeye devam etmek istiyor musunuz?")), 1);
    EXPECT_EQ(belgeSayisi(), 1);

    log.answer = true;
    // An empty code is accepted, and the stored code is then made from the new row's key.
    EXPECT_TRUE(enter(""));
    const int ref = sonBelge();
    EXPECT_EQ(belge(ref, "KOD").toString(), QStringLiteral("%1").arg(ref, 10, 10, QLatin1Char('0')));

    // A file name edited by hand gives the type on save.
    modal([&](TFormQueryF &f) {
        auto &b = static_cast<TFormBelgeF &>(f);
        b.EditDOSYA_ADI->selectAll();
        QTest::keyClicks(b.EditDOSYA_ADI, QStringLiteral("sozlesme.odt"));
        QTest::mouseClick(b.ButtonKaydet, Qt::LeftButton);
        return f.result();
    });
    list.ActionKayitDegistir->trigger();
    EXPECT_EQ(belge(ref, "DOSYA_UZANTISI").toString(), QStringLiteral(".ODT"));
}

// A document's code made from its key is the key the row gets: "…" proposes the key the database will
// give (not the highest plus one: a deleted newest document's key is not given again), a row saved
// without a code takes its key's code in the save itself, and a proposal another workstation took
// meanwhile moves on to the key the row gets, and says so.
TEST_P(BelgeTest, CodeAndKeyAgree)
{
    // Nothing may write a code after its row was stored.
    if (isPg()) {
        // The trigger fails any later UPDATE of KOD, so a code written after the insert would make
        // the save fail and show up in log.hata.
        dm->RunSQL(QStringLiteral("CREATE FUNCTION kod_sonradan() RETURNS trigger LANGUAGE plpgsql AS "
                                  "$$ BEGIN RAISE EXCEPTION 'KOD sonradan yazıldı'; END $$"));
        dm->RunSQL(QStringLiteral("CREATE TRIGGER kod_sonradan BEFORE UPDATE OF KOD ON TBL_BELGE FOR EACH ROW "
                                  "EXECUTE FUNCTION kod_sonradan()"));
    } else {
        dm->RunSQL(QStringLiteral("CREATE TRIGGER kod_sonradan BEFORE UPDATE OF KOD ON TBL_BELGE "
                                  "BEGIN SELECT RAISE(ABORT, 'KOD sonradan yazıldı'); END"));
    }
    // Three rows, then the newest is deleted. With keys k, k+1 and k+2, deleting k+2 leaves a
    // highest key of k+1, yet the database gives k+3 next, which BelgeKodu(silinen + 1) expects.
    for (const char *kod : {"A-1", "A-2", "A-3"})
        belgeEkle(QString::fromLatin1(kod), QStringLiteral("eski.pdf"), "x");
    const int silinen = sonBelge();
    dm->KayitSil(*dm->Belge, AnahtarKosulu(silinen));

    TFormBelgeG list;
    list.show();
    const QString pdf = file(QStringLiteral("bordro.pdf"), "%PDF-1.4 bordro");
    ScopedHook secici(TFormBelgeF::DosyaSecici(), [&](QWidget *) { return pdf; });
    // A new document through the list: "…" pressed or not, `arada` run before "Kaydet"; the code shown.
    const auto yeniBelge = [&](bool varsayilanKod, const std::function<void()> &arada) {
        QString gosterilen;
        modal([&](TFormQueryF &f) {
            auto &b = static_cast<TFormBelgeF &>(f);
            if (varsayilanKod)
                QTest::mouseClick(b.ButtonVarsayilanKod, Qt::LeftButton);
            gosterilen = b.EditKOD->text();
            QTest::mouseClick(b.ButtonDosyaYukle, Qt::LeftButton);
            arada();
            QTest::mouseClick(b.ButtonKaydet, Qt::LeftButton);
            return f.result();
        });
        list.ActionKayitEkle->trigger();
        return gosterilen;
    };

    // With "…" pressed, the code shown equals the code of the key the row then gets.
    EXPECT_EQ(yeniBelge(true, [] {}), BelgeKodu(silinen + 1));
    EXPECT_EQ(sonBelge(), silinen + 1);
    EXPECT_EQ(belge(silinen + 1, "KOD").toString(), BelgeKodu(silinen + 1));

    // Without "…" the box stays empty, yet the row still stores its key's code, written in the
    // insert itself since the trigger forbids an update.
    EXPECT_EQ(yeniBelge(false, [] {}), QString());
    EXPECT_EQ(sonBelge(), silinen + 2);
    EXPECT_EQ(belge(silinen + 2, "KOD").toString(), BelgeKodu(silinen + 2));
    EXPECT_TRUE(log.hata.isEmpty()) << log.hata.join(u'\n').toStdString();

    // Another workstation saves a document between "…" and "Kaydet".
    log.bilgi.clear();
    // The row inserted meanwhile takes silinen + 3, so the form's row moves on to silinen + 4 and
    // an info message names both codes.
    const QString onerilen = yeniBelge(true, [&] { belgeEkle(QStringLiteral("B-1"), QStringLiteral("baska.pdf"), "y"); });
    EXPECT_EQ(onerilen, BelgeKodu(silinen + 3));
    EXPECT_EQ(sonBelge(), silinen + 4);
    EXPECT_EQ(belge(silinen + 4, "KOD").toString(), BelgeKodu(silinen + 4));
    EXPECT_EQ(log.bilgi.last(), QStringLiteral("Önerilen belge kodu %1 bu arada başka bir kayıtta kullanıldı; kayıt %2 koduyla kaydedildi.")
                                    .arg(BelgeKodu(silinen + 3), BelgeKodu(silinen + 4)));
    EXPECT_TRUE(log.hata.isEmpty()) << log.hata.join(u'\n').toStdString();
    // Only the three rows saved through the form are logged in TBL_APPLOG; rows added with
    // belgeEkle bypass that log.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TBL_APPLOG where ACIKLAMA = 'Belge Ayrıntısı - TBL_BELGE - Yeni kayıt'")).toInt(), 3);
}

// Two workstations saving documents without a code at the same moment: every row's code is its own key.
TEST_P(BelgeTest, TwoWorkstationsSavingAtOnceKeepCodeAndKey)
{
    QMutex baglanti; // opening a connection reads the parameters into the program's shared state
    const auto istasyon = [&](int no) {
        try {
            // Each thread has its own TDM connection. Only its creation and Connect are
            // serialised, while the saves themselves run concurrently.
            std::unique_ptr<TDM> d;
            {
                QMutexLocker kilit(&baglanti);
                d = std::make_unique<TDM>();
                d->Connect(db->info());
            }
            // Each save asks for key and code together inside its own transaction and inserts the
            // row with that key explicitly.
            for (int i = 0; i < 25; ++i) {
                TTransactionGuard tr(*d);
                const TYeniBelgeAnahtari yeni = YeniBelgeAnahtari(*d, QString(), QString());
                d->KayitEkle(*d->Belge, {d->KeyFieldName, QStringLiteral("KOD"), QStringLiteral("DOSYA_ADI")},
                             {yeni.Ref, yeni.Kod, QStringLiteral("%1-%2.pdf").arg(no).arg(i)});
                tr.Commit();
            }
        } catch (const VemoError &e) {
            ADD_FAILURE() << no << ": " << e.message().toStdString();
        }
    };
    std::thread birinci(istasyon, 1);
    std::thread ikinci(istasyon, 2);
    birinci.join();
    ikinci.join();
    // Fifty rows in all, each with a KOD equal to BelgeKodu of its own REF, so no two saves got
    // the same key or a mismatched pair.
    auto q = dm->OpenSQL(QStringLiteral("select REF, KOD from TBL_BELGE"));
    EXPECT_EQ(q->RecordCount(), 50);
    for (int i = 0; i < q->RecordCount(); ++i)
        EXPECT_EQ(q->Row(i)[1].toString(), BelgeKodu(q->Row(i)[0].toInt()));
}

TEST_P(BelgeTest, GoruntuleOpensAPrivateCopyByItsType)
{
    // The name carries path parts and characters not allowed in file names; the copy must be named
    // safely anyway.
    const int ref = belgeEkle(QStringLiteral("B1"), QStringLiteral("../../a:b?.pdf"), "%PDF-1.4 içerik");
    dm->RunSQL(QStringLiteral("update TBL_BELGE set DOSYA_UZANTISI = '.PDF' where REF = ") + QString::number(ref));
    QList<QUrl> opened;
    // The desktop opener is replaced: it records each URL it is given and reports success.
    ScopedHook acici(MasaustuAcici(), [&](const QUrl &u) {
        opened << u;
        return true;
    });
    TFormBelgeG list;
    list.show();
    ASSERT_EQ(list.QueryG->RecordCount(), 1);
    list.ActionGoruntule->trigger();
    ASSERT_EQ(opened.size(), 1);
    const QFileInfo copy(opened[0].toLocalFile());
    EXPECT_EQ(copy.absolutePath(), GeciciKlasor());
    // The copy's suffix follows the row's type, '.PDF', lowercased.
    EXPECT_EQ(copy.suffix(), QStringLiteral("pdf"));
    EXPECT_FALSE(copy.fileName().contains(QLatin1String("a:b")));
    QFile f(copy.filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4 içerik"));

    // A program or script is never handed to the desktop.
    dm->RunSQL(QStringLiteral("update TBL_BELGE set DOSYA_ADI = 'kur.sh', DOSYA_UZANTISI = '.SH'"));
    // The update has no WHERE clause and changes every row, of which there is one here.
    list.ActionGoruntule->trigger();
    EXPECT_TRUE(log.hata.last().contains(QStringLiteral("güvenlik nedeniyle açılmaz"))) << log.hata.last().toStdString();
    // Still one URL: a refused script never reaches the opener.
    EXPECT_EQ(opened.size(), 1);

    // Removed by someone else meanwhile.
    dm->RunSQL(QStringLiteral("delete from TBL_BELGE"));
    list.ActionGoruntule->trigger();
    EXPECT_EQ(log.hata.last(), QStringLiteral("Belge kaydı bulunamadı!"));
    EXPECT_EQ(opened.size(), 1);
}

TEST_P(BelgeTest, TaraScansAPageIntoANewDocument)
{
    // The scan tests need SANE's test backend, configured by the test script through
    // SANE_CONFIG_DIR.
    ASSERT_FALSE(qEnvironmentVariable("SANE_CONFIG_DIR").isEmpty()) << "run through scripts/test (SANE's test backend)";
    TFormBelgeG list;
    list.show();
    QString logText;
    // Stands in for showing the scanner dialog. It chooses colour at 75 dpi, scans, keeps the log
    // text and a screenshot, then hands the picture over with "Aktar".
    ScopedHook tarayici(TFormScanWiaF::Gosterici(), [&](TFormScanWiaF &f) {
        f.show();
        EXPECT_EQ(f.ComboCihaz->currentData().toString(), QStringLiteral("test:0"));
        f.ComboKip->setCurrentText(QStringLiteral("Color"));
        f.ComboCozunurluk->setCurrentIndex(f.ComboCozunurluk->findData(75));
        QTest::mouseClick(f.ButtonTara, Qt::LeftButton);
        logText = f.memLog->toPlainText();
        ResimKaydet(f, QStringLiteral("belge-tarama.png"));
        QTest::mouseClick(f.ButtonAktar, Qt::LeftButton);
        return f.result();
    });
    // The document dialog opened after the scan gets a code and is saved.
    modal([&](TFormQueryF &f) {
        auto &b = static_cast<TFormBelgeF &>(f);
        QTest::keyClicks(b.EditKOD, QStringLiteral("TARAMA-1"));
        QTest::mouseClick(b.ButtonKaydet, Qt::LeftButton);
        return f.result();
    });
    list.ActionTara->trigger();
    ASSERT_EQ(belgeSayisi(), 1) << log.hata.join(u'|').toStdString();
    EXPECT_TRUE(logText.contains(QStringLiteral("Cihaz Sayısı: 2")));
    EXPECT_TRUE(logText.contains(QStringLiteral("Nr. 1 cihazının özellikler:")));
    EXPECT_TRUE(logText.contains(QStringLiteral("Bağlantı kuruldu.")));
    EXPECT_TRUE(logText.contains(QStringLiteral("Fotoğraf cihazdan alındı.")));
    const int ref = sonBelge();
    EXPECT_EQ(belge(ref, "KOD").toString(), QStringLiteral("TARAMA-1"));
    EXPECT_EQ(belge(ref, "DOSYA_UZANTISI").toString(), QStringLiteral(".JPG"));
    const QImage page = QImage::fromData(belge(ref, "ICERIK").toByteArray(), "JPG");
    EXPECT_NEAR(page.width(), 236, 2); // 80 mm at 75 dpi
    // 295 pixels at 75 dpi is about 100 mm.
    EXPECT_NEAR(page.height(), 295, 2);

    // "Aktar" without scanning hands an empty picture: no document is made of it.
    ScopedHook bos(TFormScanWiaF::Gosterici(), [&](TFormScanWiaF &f) {
        QTest::mouseClick(f.ButtonAktar, Qt::LeftButton);
        return f.result();
    });
    list.ActionTara->trigger();
    EXPECT_EQ(belgeSayisi(), 1);
    EXPECT_EQ(log.bilgi.last(), QStringLiteral("Taranmış bir resim yok!"));
}

TEST_P(BelgeTest, ArchiveShowsTheFileTypes)
{
    // The row sizes are 48, 20, 130, 3 and 1 KB plus one JPEG; the dates rise with the code's last
    // digit, so BT-006 is listed first.
    belgeEkle(QStringLiteral("BT-001"), QStringLiteral("izin_dilekcesi.pdf"), QByteArray(48 * 1024, 'p'));
    belgeEkle(QStringLiteral("BT-002"), QStringLiteral("personel_fotografi.jpg"), encoded(filled(300, 300), "JPG"));
    belgeEkle(QStringLiteral("BT-003"), QStringLiteral("bordro_ozeti.xlsx"), QByteArray(20 * 1024, 'x'));
    belgeEkle(QStringLiteral("BT-004"), QStringLiteral("is_sozlesmesi.odt"), QByteArray(130 * 1024, 'o'));
    belgeEkle(QStringLiteral("BT-005"), QStringLiteral("notlar.txt"), QByteArray(3 * 1024, 't'));
    belgeEkle(QStringLiteral("BT-006"), QStringLiteral("eski_kayit.qqq"), QByteArray(1024, 'q'));
    TFormBelgeG list;
    list.resize(1100, 420);
    list.show();
    ASSERT_EQ(list.QueryG->RecordCount(), 6);
    EXPECT_EQ(list.Grid->FooterText(QStringLiteral("DOSYA_ADI")), QStringLiteral("6 Kayıt"));
    QAbstractItemModel *model = list.Grid->findChild<QAbstractItemView *>()->model();
    ASSERT_NE(model, nullptr);
    // Newest first; the type column shows the desktop's description and icon, an unknown type its bare value.
    QStringList types;
    int icons = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex i = model->index(r, 0);
        types << i.data().toString();
        icons += i.data(Qt::DecorationRole).isValid() ? 1 : 0;
    }
    EXPECT_EQ(types.first(), QStringLiteral(".QQQ"));
    EXPECT_NE(types[5], QStringLiteral(".PDF"));
    EXPECT_FALSE(types[5].isEmpty());
    // Every known type shows an icon, and the unknown .QQQ shows none, giving 5.
    EXPECT_EQ(icons, 5);
    // Newest first, row 2 is BT-004, whose 130 × 1024 bytes give "130".
    EXPECT_EQ(model->index(2, 7).data().toString(), QStringLiteral("130")); // size in whole kilobytes
    ResimKaydet(list, QStringLiteral("belge-listesi.png"));
}

TEST_P(BelgeTest, UserFormPicturesThroughTheEditor)
{
    // A portrait of sorts: a head and shoulders before a light background.
    QImage portrait = filled(300, 300, QColor(200, 215, 230));
    {
        QPainter p(&portrait);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 80, 120));
        p.drawEllipse(QRect(50, 200, 200, 180));
        p.setBrush(QColor(225, 185, 150));
        p.drawEllipse(QRect(100, 60, 100, 125));
        p.setBrush(QColor(70, 50, 40));
        p.drawChord(QRect(95, 50, 110, 80), 0, 180 * 16);
    }
    // Encoded once and kept, so the stored bytes can be compared exactly later.
    const QByteArray photo = encoded(portrait, "JPG");
    const QString photoFile = file(QStringLiteral("foto.jpg"), photo);
    QImage signature(800, 200, QImage::Format_RGB32);
    signature.fill(Qt::white);
    {
        QPainter p(&signature);
        p.setPen(QPen(Qt::darkBlue, 8));
        p.drawLine(40, 150, 300, 40);
        p.drawLine(300, 40, 520, 160);
        p.drawLine(520, 160, 760, 60);
    }
    // The picture editor's file chooser is replaced, so opening a file takes foto.jpg.
    ScopedHook secici(TFormImageEditF::DosyaSecici(), [&](QWidget *) { return photoFile; });

    TFormPersonelF f;
    ASSERT_TRUE(f.YeniKayitAc());
    f.show();
    QTest::keyClicks(f.findChild<QLineEdit *>(QStringLiteral("EditADI")), QStringLiteral("Ayse Kaya"));
    QTest::keyClicks(f.EditLOGIN_ID, QStringLiteral("ayse"));
    QTest::mouseDClick(f.ResimFoto->Image1, Qt::LeftButton); // a double click is "Dosyadan Aç"
    QApplication::clipboard()->setImage(signature);
    click(f.ResimImza->ToolBar, f.ResimImza->ActionResimYapistir);
    EXPECT_FALSE(f.ResimImza->Resim().IsEmpty());
    // Pasting the signature marks the form as changed.
    EXPECT_TRUE(f.DegisiklikVar());
    // "Sığdır" twice is the fitted view again.
    click(f.ResimFoto->ToolBar, f.ResimFoto->ActionResimSigdir);
    EXPECT_FALSE(f.ResimFoto->Image1->Stretch());
    click(f.ResimFoto->ToolBar, f.ResimFoto->ActionResimSigdir);
    EXPECT_TRUE(f.ResimFoto->Image1->Stretch());
    ResimKaydet(f, QStringLiteral("kullanici-resimleri.png"));
    QTest::mouseClick(f.ButtonKaydet, Qt::LeftButton);
    ASSERT_EQ(f.result(), QDialog::Accepted) << log.hata.join(u'|').toStdString();
    const int ref = f.SonKayitRef;
    auto column = [&](const char *c) {
        return scalar(QStringLiteral("select ") + QLatin1String(c) + QStringLiteral(" from TBL_PERSONEL where REF = ")
                      + QString::number(ref));
    };
    // A JPEG that already fits is stored as given, not encoded again.
    EXPECT_EQ(column("RESIM").toByteArray(), photo); // the JPEG that fits, byte for byte
    // The 800 × 200 signature is scaled to width 500 with its 4 : 1 aspect kept, giving height
    // 125, and stored as JPEG.
    EXPECT_EQ(QImage::fromData(column("IMZA_RESIM").toByteArray(), "JPG").size(), QSize(500, 125));

    // Opened again and saved untouched: the stored pictures stay as they are.
    const QByteArray imza = column("IMZA_RESIM").toByteArray();
    TFormPersonelF g;
    ASSERT_TRUE(g.KayitDegistir(ref));
    g.show();
    EXPECT_FALSE(g.DegisiklikVar());
    // The signature is loaded from the stored bytes at its stored size.
    EXPECT_EQ(g.ResimImza->Resim().Bitmap.size(), QSize(500, 125));
    // "Kopyala" puts it on the clipboard; "Sil" empties the signature, which is stored as NULL.
    click(g.ResimImza->ToolBar, g.ResimImza->ActionResimKopyala);
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(500, 125));
    g.ResimImza->ActionResimSil->trigger();
    QTest::mouseClick(g.ButtonKaydet, Qt::LeftButton);
    EXPECT_EQ(column("RESIM").toByteArray(), photo);
    // The photo is untouched, while the emptied signature column is NULL rather than an empty
    // value.
    EXPECT_TRUE(column("IMZA_RESIM").isNull());
    // The stored signature was not empty before "Sil", so the NULL comes from the deletion.
    EXPECT_NE(imza, QByteArray());
}

TEST_P(BelgeTest, EditorTakesBackWhatTheDesktopEditorSaved)
{
    QString copy;
    // Records the path of the copy handed to the desktop, which is where the outside editor would
    // work.
    ScopedHook acici(MasaustuAcici(), [&](const QUrl &u) {
        copy = u.toLocalFile();
        return true;
    });
    TFormImageEditF e;
    e.show();
    e.ResimDegistir(TResim::FromBitmap(filled(200, 100)));
    // Writes the current picture to a copy under GeciciKlasor and hands that copy to the opener.
    click(e.ToolBar, e.ActionResimDegistir);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(QFileInfo(copy).absolutePath(), GeciciKlasor());
    EXPECT_EQ(QImage(copy).size(), QSize(200, 100));
    // The desktop's editor saves its work in the file.
    ASSERT_TRUE(filled(120, 90, Qt::red).save(copy, "PNG"));
    // The editor takes the new picture some time after the file changes, so the check polls.
    QTRY_COMPARE(e.Resim().Bitmap.size(), QSize(120, 90));

    // Without a program for it: the message.
    ScopedHook yok(MasaustuAcici(), [](const QUrl &) { return false; });
    click(e.ToolBar, e.ActionResimDegistir);
    EXPECT_EQ(log.hata.last(), QStringLiteral("Resim düzenleme programı çalıştırılamadı!"));

    // A file that is not a picture leaves the picture as it was.
    const QString bad = file(QStringLiteral("bozuk.png"), "not a png");
    // A failed load returns false and keeps the 120 × 90 picture taken back above.
    EXPECT_FALSE(e.DosyadanAc(bad));
    EXPECT_EQ(e.Resim().Bitmap.size(), QSize(120, 90));
}

TEST_P(BelgeTest, EditorScansFromTheChosenDevice)
{
    ASSERT_FALSE(qEnvironmentVariable("SANE_CONFIG_DIR").isEmpty()) << "run through scripts/test (SANE's test backend)";
    TFormImageEditF e;
    e.show();
    QStringList offered;
    // The device chooser is replaced: it keeps the names offered and picks the second device.
    ScopedHook secici(TFormImageEditF::CihazSecici(), [&](QWidget *, const QStringList &adlar) {
        offered = adlar;
        return QStringLiteral("test:1");
    });
    // The action is triggered while its context menu is open, as from the menu itself.
    e.PopupMenu->popup(QPoint(0, 0));
    e.PopupMenu->activateWindow();
    e.ActionTarayiciSec->trigger(); // "Kamera veya Tarayıcı Seç" of the context menu
    e.PopupMenu->close();
    // SANE's test backend offers these two devices.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("test:0"), QStringLiteral("test:1")}));
    QString device;
    ScopedHook tarayici(TFormScanWiaF::Gosterici(), [&](TFormScanWiaF &f) {
        f.show();
        device = f.ComboCihaz->currentData().toString();
        // At 50 dpi, 80 mm gives 80 / 25.4 × 50 ≈ 157 pixels, which is checked below.
        f.ComboCozunurluk->setCurrentIndex(f.ComboCozunurluk->findData(50));
        QTest::mouseClick(f.ButtonGo, Qt::LeftButton);
        QTest::mouseClick(f.ButtonAktar, Qt::LeftButton);
        return f.result();
    });
    click(e.ToolBar, e.ActionResimTaraTwain);
    EXPECT_EQ(device, QStringLiteral("test:1"));
    EXPECT_NEAR(e.Resim().Bitmap.width(), 157, 2); // 80 mm at 50 dpi
    EXPECT_TRUE(e.Degisti());

    // "Vazgeç" keeps the picture as it was.
    const QImage before = e.Resim().Bitmap;
    // Cancelling in the scanner dialog must leave the editor's picture unchanged.
    ScopedHook vazgec(TFormScanWiaF::Gosterici(), [&](TFormScanWiaF &f) {
        QTest::mouseClick(f.ButtonVazgec, Qt::LeftButton);
        return f.result();
    });
    click(e.ToolBar, e.ActionResimTaraWia);
    EXPECT_EQ(e.Resim().Bitmap, before);
}

// SANE reads its configuration once per process: the machine without scanners is a run of this test
// program of its own, with a configuration that names no backend.
TEST_P(BelgeTest, NoScannerGivesTheMessage)
{
    // Runs only on SQLite, since the child run below filters for the sqlite instance.
    if (isPg())
        GTEST_SKIP() << "the screens' part is the same on both backends";
    // Parent run: it writes an empty dll.conf, which names no backend, and starts this same
    // program on only this test with the flag set. It then waits up to 120 seconds and requires
    // exit code 0 and one passed test in the output.
    if (qEnvironmentVariableIsEmpty("VEMO_TEST_SANE_BOS")) {
        QTemporaryDir empty;
        {
            QFile conf(empty.filePath(QStringLiteral("dll.conf")));
            ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SANE_CONFIG_DIR"), empty.path());
        env.insert(QStringLiteral("VEMO_TEST_SANE_BOS"), QStringLiteral("1"));
        env.insert(QStringLiteral("VEMO_TEST_BACKEND"), QStringLiteral("sqlite"));
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=*NoScannerGivesTheMessage/sqlite")});
        ASSERT_TRUE(run.waitForFinished(120000));
        const QByteArray out = run.readAll();
        EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
        return;
    }
    // Child run: the dialog must never appear, since the check for devices comes first.
    bool shown = false;
    ScopedHook tarayici(TFormScanWiaF::Gosterici(), [&](TFormScanWiaF &) {
        shown = true;
        return int(QDialog::Rejected);
    });
    TFormBelgeG list;
    list.show();
    list.ActionTara->trigger();
    TFormImageEditF e;
    e.show();
    click(e.ToolBar, e.ActionResimTaraWia);
    EXPECT_FALSE(shown);
    // The list's Tara and the editor's scan each give the message once, and no document row is
    // made.
    EXPECT_EQ(log.hata, (QStringList{QStringLiteral("Hiç tarayıcı veya kamera bağlı değil!"),
                                     QStringLiteral("Hiç tarayıcı veya kamera bağlı değil!")}));
    EXPECT_EQ(belgeSayisi(), 0);
}

// Instantiates the parameterised tests for the backends; the instance names include sqlite, which
// the child run's filter relies on.
VEMO_DB_SUITE(BelgeTest);

} // namespace
