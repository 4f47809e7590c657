#include "messagelog.h"

#include "core/verror.h"
#include "forms/vemouygulama.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vemotest;

namespace {

// A screen whose key handler, close handler and shortcut all fail the way a database error does.
class Bozuk : public QWidget
{
public:
    Bozuk()
    {
        auto *a = new QAction(this);
        a->setShortcut(Qt::Key_F2);
        addAction(a);
        connect(a, &QAction::triggered, this, [] { throw VemoError(QStringLiteral("Kısayol hatası")); });
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_A)
            throw VemoError(QStringLiteral("Tuş hatası"));
        QWidget::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent *) override { throw VemoError(QStringLiteral("Kapanış hatası")); }
};

// An error no screen caught is shown, and the program goes on.
TEST(VemoUygulama, AnErrorOutOfAnEventHandlerIsShownNotFatal)
{
    ASSERT_NE(dynamic_cast<TVemoUygulama *>(QCoreApplication::instance()), nullptr);
    MessageLog log;
    Bozuk w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_A);
    QTest::keyClick(&w, Qt::Key_F2);
    w.close();
    EXPECT_EQ(log.hata,
              (QStringList{QStringLiteral("Tuş hatası"), QStringLiteral("Kısayol hatası"), QStringLiteral("Kapanış hatası")}));
    EXPECT_TRUE(w.isVisible()); // the failed close left the window open
}

} // namespace
