#pragma once
// What the screen tests do again and again: typing, waiting for a dialog or menu, keeping pictures.
#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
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

// Contrast of two colours as screen-readers measure it (1 to 21; 4.5 is the floor for body text).
inline double Kontrast(const QColor &a, const QColor &b)
{
    auto l = [](const QColor &c) {
        auto k = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * k(c.redF()) + 0.7152 * k(c.greenF()) + 0.0722 * k(c.blueF());
    };
    const double x = l(a), y = l(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The colours a painted area shows: its commonest pixel is the background, the pixel that stands
// out from it most is the text.
struct TBoyaliRenkler
{
    QColor Zemin;
    QColor Yazi;
};
inline TBoyaliRenkler BoyaliRenkler(const QImage &resim, const QRect &alan)
{
    QHash<QRgb, int> sayilar;
    const QRect r = alan & resim.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++sayilar[resim.pixel(x, y)];
    QRgb zemin = 0;
    int enCok = -1;
    for (auto it = sayilar.cbegin(); it != sayilar.cend(); ++it)
        if (it.value() > enCok) {
            enCok = it.value();
            zemin = it.key();
        }
    TBoyaliRenkler sonuc{QColor(zemin), QColor(zemin)};
    double enIyi = 1;
    for (auto it = sayilar.cbegin(); it != sayilar.cend(); ++it)
        if (const double k = Kontrast(QColor(zemin), QColor(it.key())); k > enIyi) {
            enIyi = k;
            sonuc.Yazi = QColor(it.key());
        }
    return sonuc;
}

} // namespace vemotest
