// Printing a list as it is shown, from the employee list, pressed and clicked as a clerk does.
#include "ekrantest.h"

#include "forms/datagrid.h"
#include "forms/formprintcxgridf.h"
#include "forms/gridmodel.h"
#include "forms/raporonizleyici.h"
#include "forms/raportasarimcisi.h"
#include "payroll_ui/formsicilg.h"
#include "reports/rapormotoru.h"
#include "reports/sayfadokumu.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTreeView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vemotest;

namespace {

class ListeYazdirma : public EkranTest
{
protected:
    void personel()
    {
        const int m01 = isyeri("Merkez"), m02 = isyeri("Depo");
        sicil("A01", "Zeynep", m01, 1);
        sicil("A02", "Ali", m02, 3);
        sicil("A03", "Mehmet", m01, 1);
    }
    int isyeri(const char *adi)
    {
        return dm
            ->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                        {QString::fromLatin1(adi), QString::fromLatin1(adi), 20.5})
            .toInt();
    }
    void sicil(const char *kod, const char *adi, int isyeriRef, int bordroTuru)
    {
        dm->KayitEkle(*dm->Sicil,
                      {QStringLiteral("KOD"), QStringLiteral("BORDRO_TURU"), QStringLiteral("ADI"), QStringLiteral("SOYADI"),
                       QStringLiteral("ISYERI_REF"), QStringLiteral("EMEKLI_MI"), QStringLiteral("UCRET")},
                      {QString::fromLatin1(kod), bordroTuru, QString::fromLatin1(adi), QStringLiteral("Kaya"), isyeriRef, 0,
                       1234.5});
    }

    // What the preview was given, laid out.
    struct Onizleme
    {
        int kez = 0;
        QString baslik;
        QList<TSayfa> sayfalar;
    };
    Onizleme onizleme;
    std::optional<ScopedHook<TRaporOnizleyici>> m_onizleyici;
    void onizlemeyiYakala()
    {
        m_onizleyici.emplace(RaporOnizleyici(), [this](QWidget *, const TRaporTasarimi &t,
                                                       const QList<const TVeriKaynagi *> &kaynaklar) {
            ++onizleme.kez;
            onizleme.baslik = t.NesneBul(kIzgaraBaslikNesnesi)->Metin;
            TRaporMotoru m(t);
            for (const TVeriKaynagi *k : kaynaklar)
                m.KaynakEkle(*k);
            onizleme.sayfalar = m.Hazirla();
        });
    }
    static QStringList hucreler(const QList<TSayfa> &sayfalar, const QString &nesne)
    {
        QStringList out;
        for (const TSayfa &s : sayfalar)
            for (const TSayfaOgesi &o : s.Ogeler)
                if (o.NesneAdi == nesne)
                    out << o.Metin;
        return out;
    }
};

// Ctrl+Y on the list grouped by workplace opens "Kayıt Listesi Yazdırma" with the list's caption as
// the title; the clerk types another title, picks "Raporu olduğu gibi göster" and presses Ctrl+P: the
// preview gets the typed title, the data rows in group order with the cells' texts (the payroll type's
// caption, not its code), and every group stays open. "Kapat" closes the form.
TEST_P(ListeYazdirma, CtrlYPrintsTheListAsShown)
{
    personel();
    onizlemeyiYakala();
    TFormSicilG f;
    f.SaveGridSettingsOnClose = false;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Grid->GroupBy(QStringLiteral("ISYERI_ADI"));
    f.Grid->CollapseAll();

    bool surdu = false;
    QTimer::singleShot(0, [&] {
        auto *p = qobject_cast<TFormPrintcxGridF *>(QApplication::activeModalWidget());
        if (!p) {
            ADD_FAILURE() << "the print form did not open";
            return;
        }
        QApplication::setActiveWindow(p);
        EXPECT_TRUE(QTest::qWaitForWindowActive(p));
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Kayıt Listesi Yazdırma"));
        EXPECT_EQ(p->EditBaslik->currentText(), QStringLiteral("Sicil Bilgileri"));
        EXPECT_EQ(p->LabelRaporTur->text(), QStringLiteral("Rapor Türü (1)"));

        p->EditSigdir->setFocus();
        QTest::keyClick(p->EditSigdir, Qt::Key_End);
        EXPECT_EQ(p->EditSigdir->currentText(), QStringLiteral("Raporu olduğu gibi göster"));
        // As it is: each column as wide as on the screen (200 pixels: 52.92 mm).
        EXPECT_NEAR(p->Tasarim().NesneBul(QStringLiteral("Veri2"))->Genislik, 200 / kRaporPikselMm, 1e-9);

        QLineEdit *baslik = p->EditBaslik->lineEdit();
        baslik->setFocus();
        baslik->selectAll();
        QTest::keyClicks(baslik, QStringLiteral("Personel Listesi - Ocak"));
        QTest::keyClick(p, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(onizleme.kez, 1);
        EXPECT_EQ(onizleme.baslik, QStringLiteral("Personel Listesi - Ocak"));
        QTest::mouseClick(p->ButtonKapat, Qt::LeftButton);
        surdu = true;
    });
    QTest::keyClick(f.Grid->View(), Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(surdu);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    EXPECT_EQ(hucreler(onizleme.sayfalar, QStringLiteral("Veri2")),
              (QStringList{QStringLiteral("Ali Kaya"), QStringLiteral("Mehmet Kaya"), QStringLiteral("Zeynep Kaya")}))
        << SayfaDokumu(onizleme.sayfalar).toStdString();
    EXPECT_EQ(hucreler(onizleme.sayfalar, QStringLiteral("Veri1")).first(), QStringLiteral("Geçici İşçi"));
    EXPECT_EQ(hucreler(onizleme.sayfalar, QStringLiteral("MemoBaslik3")), QStringList{QStringLiteral("Personel Listesi - Ocak")});
    for (int i = 0; i < f.Grid->Model()->rowCount(); ++i)
        EXPECT_TRUE(f.Grid->View()->isExpanded(f.Grid->Model()->index(i, 0))) << i;
}

// Ctrl+T opens the designer on the generated report with the grid's rows as its source, and what
// was designed there is what "&Göster" shows.
TEST_P(ListeYazdirma, CtrlTDesignsTheGeneratedReport)
{
    personel();
    onizlemeyiYakala();
    TFormSicilG f;
    f.SaveGridSettingsOnClose = false;
    f.show();
    TFormPrintcxGridF p(&f);
    p.cxViewToFastReport();
    p.show();
    QApplication::setActiveWindow(&p);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    int satir = -1;
    QString baslik;
    ScopedHook tasarimci(RaporTasarimcisi(), [&](QWidget *parent, TRaporTasarimi &t, const QList<const TVeriKaynagi *> &kaynaklar) {
        EXPECT_EQ(parent, &p);
        satir = kaynaklar.size() == 1 ? kaynaklar.first()->SatirSayisi() : -1;
        baslik = t.NesneBul(kIzgaraBaslikNesnesi)->Metin;
        t.NesneBul(QStringLiteral("Veri2"))->YaziTipi.Kalin = true;
        return true;
    });
    QTest::keyClick(&p, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(satir, 3);
    EXPECT_EQ(baslik, QStringLiteral("Sicil Bilgileri"));
    EXPECT_TRUE(p.Tasarim().NesneBul(QStringLiteral("Veri2"))->YaziTipi.Kalin);
    QTest::mouseClick(p.ButtonGoster, Qt::LeftButton);
    ASSERT_EQ(onizleme.kez, 1);
    for (const TSayfaOgesi &o : onizleme.sayfalar.first().Ogeler)
        if (o.NesneAdi == u"Veri2")
            EXPECT_TRUE(o.YaziTipi.Kalin);
}

VEMO_DB_SUITE(ListeYazdirma);

} // namespace
