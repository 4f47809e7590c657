/*
 * Checks that mesaj::Bilgi shows a short text in a QMessageBox and a long one in a plain QDialog
 * whose text sits in a QPlainTextEdit, no taller than the screen. gosterVeKapat arms a zero-time
 * timer before the modal call, so the callback runs inside the box's own event loop. There it
 * records the active modal widget and accepts it, which lets Bilgi return.
 */
#include "forms/mesaj.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What the real box looked like when it came up: its class, the text it offered and its height.
struct GorulenKutu
{
    QString sinif;
    QString metin;
    int yukseklik = 0;
};

GorulenKutu gosterVeKapat(const QString &text)
{
    GorulenKutu g;
    QTimer::singleShot(0, [&g] {
        QWidget *box = QApplication::activeModalWidget();
        // With no modal widget, every field stays empty and the class check fails.
        if (!box)
            return;
        g.sinif = QString::fromLatin1(box->metaObject()->className());
        g.yukseklik = box->frameGeometry().height();
        // The text view is tried first because a long text comes in a plain QDialog rather than a
        // QMessageBox.
        if (auto *view = box->findChild<QPlainTextEdit *>())
            g.metin = view->toPlainText();
        else if (auto *mb = qobject_cast<QMessageBox *>(box))
            g.metin = mb->text();
        // Accepting ends the modal loop, so mesaj::Bilgi returns to gosterVeKapat.
        static_cast<QDialog *>(box)->accept();
    });
    mesaj::Bilgi(nullptr, text);
    return g;
}

TEST(Mesaj, ALongTextScrollsInsideTheScreenAShortOneIsAMessageBox)
{
    const GorulenKutu kisa = gosterVeKapat(QStringLiteral("Kayıt eklendi!"));
    EXPECT_EQ(kisa.sinif, QStringLiteral("QMessageBox"));
    EXPECT_EQ(kisa.metin, QStringLiteral("Kayıt eklendi!"));

    QStringList satirlar;
    // 300 lines make a text far taller than one message box holds.
    for (int i = 1; i <= 300; ++i)
        satirlar << QStringLiteral("ALAN_%1 = değer %1").arg(i);
    const GorulenKutu uzun = gosterVeKapat(satirlar.join(QLatin1Char('\n')));
    EXPECT_EQ(uzun.sinif, QStringLiteral("QDialog"));
    EXPECT_EQ(uzun.metin, satirlar.join(QLatin1Char('\n')));
    EXPECT_GT(uzun.yukseklik, 0);
    EXPECT_LE(uzun.yukseklik, QApplication::primaryScreen()->availableGeometry().height());
}

} // namespace
