#pragma once
#include <QApplication>

// The program's application object. An error that no screen caught on its way out of an event handler
// or a slot is shown as a message instead of ending the program: a half-done action must not take the
// clerk's other open records with it.
class TVemoUygulama : public QApplication
{
public:
    TVemoUygulama(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *e) override;
};
