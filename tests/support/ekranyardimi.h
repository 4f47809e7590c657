#pragma once
// What the screen tests do again and again: typing, waiting for a dialog or menu, keeping pictures.
#include <QApplication>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace vemotest {

// Runs `adim` once the event loop shows a modal dialog or popup menu (opened by what the test does
// next), instead of waiting for a fixed time.
inline void acilincaYap(std::function<void(QWidget *)> adim)
{
    auto *zamanlayici = new QTimer(qApp);
    zamanlayici->setInterval(10);
    QObject::connect(zamanlayici, &QTimer::timeout, zamanlayici, [zamanlayici, adim] {
        QWidget *w = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        zamanlayici->stop();
        zamanlayici->deleteLater();
        adim(w);
    });
    zamanlayici->start();
}

// A picture of the widget as `dosyaAdi` in the folder VEMO_SHOTS_DIR names, for a look by eye; nothing
// when it names none.
inline void ResimKaydet(QWidget &w, const QString &dosyaAdi)
{
    const QString klasor = qEnvironmentVariable("VEMO_SHOTS_DIR");
    if (!klasor.isEmpty())
        w.grab().save(klasor + u'/' + dosyaAdi);
}

// Types a text key by key, Turkish letters too (QTest::keyClicks knows ASCII only); "\n" is Enter.
inline void Yaz(QWidget *w, const QString &metin)
{
    for (QChar c : metin) {
        if (c == u'\n') {
            QTest::keyClick(w, Qt::Key_Return);
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace vemotest
