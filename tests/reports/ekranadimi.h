#pragma once
// What the screen tests do once a modal window shows.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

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
