#pragma once
#include "forms/mesaj.h"

#include <QStringList>

namespace vemotest {

// Records the message boxes of the program instead of showing them, answering every question with
// `answer` (or with the answers queued in `answers`, first to last). Restores the real boxes when it goes.
struct MessageLog
{
    QStringList bilgi;
    QStringList hata;
    QStringList mesajlar; // information and errors together, in the order shown
    QStringList soru;
    bool answer = true;
    QList<bool> answers;

    MessageLog()
    {
        m_previous = mesaj::SetHandlers({[this](const QString &t) {
                                             bilgi << t;
                                             mesajlar << t;
                                         },
                                         [this](const QString &t) {
                                             hata << t;
                                             mesajlar << t;
                                         },
                                         [this](const QString &t) {
                                             soru << t;
                                             return answers.isEmpty() ? answer : answers.takeFirst();
                                         }});
    }
    ~MessageLog() { mesaj::SetHandlers(m_previous); }
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

private:
    mesaj::Handlers m_previous;
};

} // namespace vemotest
