/*
 * Checks that choosing the first entry of a form's context menu builds a print preview of the
 * form: one page holding the form's caption as text and its picture. The hook on RaporOnizleyici
 * receives the report design and data sources the form produces, runs the report engine on them
 * and keeps the prepared pages. That way the pages can be inspected directly, with no preview
 * window to read. The menu is answered by a zero timer queued before the context menu event is
 * sent.
 */
#include "scopedhook.h"

#include "forms/formorj.h"
#include "forms/raporonizleyici.h"
#include "reports/rapormotoru.h"
#include "reports/raportasarimi.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// "Formu Yazdır" from a form's context menu: the form's picture under its caption in the preview.
TEST(FormuYazdir, ContextMenuShowsTheFormsPictureInThePreview)
{
    QList<TSayfa> sayfalar;
    // The lambda fills sayfalar by reference, so the assertions below see the pages prepared while
    // the event was being handled.
    vemotest::ScopedHook onizleyici(RaporOnizleyici(), [&](QWidget *, const TRaporTasarimi &t,
                                                           const QList<const TVeriKaynagi *> &kaynaklar) {
        TRaporMotoru m(t);
        for (const TVeriKaynagi *k : kaynaklar)
            m.KaynakEkle(*k);
        sayfalar = m.Hazirla();
    });
    TFormOrj f;
    f.setWindowTitle(QStringLiteral("Sicil Kartı"));
    (new QVBoxLayout(&f))->addWidget(new QLabel(QStringLiteral("Ad Soyad: Çağla Işık"), &f));
    f.resize(600, 300);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));

    // Queued before sendEvent because the menu is expected to be open while that call runs; the
    // zero timer fires inside it, then Down moves onto the first entry and Return triggers it.
    QTimer::singleShot(0, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().value(0)->text(), QStringLiteral("Formu Yazdır"));
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint p(50, 50);
    QContextMenuEvent sag(QContextMenuEvent::Mouse, p, f.mapToGlobal(p));
    QApplication::sendEvent(&f, &sag);

    // One page only: the small form fits and nothing else is added.
    ASSERT_EQ(sayfalar.size(), 1);
    const TSayfa &s = sayfalar[0];
    EXPECT_GT(s.Genislik, s.Yukseklik); // a wide form prints on a landscape page
    const TSayfaOgesi *resim = nullptr;
    QStringList metinler;
    for (const TSayfaOgesi &o : s.Ogeler) {
        if (o.Tur == TOgeTuru::Resim)
            resim = &o;
        if (o.Tur == TOgeTuru::Metin)
            metinler << o.Metin;
    }
    // The caption is the only text item on the page; the label inside the form reaches the page
    // only as part of the picture.
    EXPECT_EQ(metinler, QStringList{QStringLiteral("Sicil Kartı")});
    ASSERT_NE(resim, nullptr);
    EXPECT_EQ(resim->Resim.size(), f.grab().size() * f.devicePixelRatio());
}
