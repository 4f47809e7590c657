#pragma once
#include "forms/mesaj.h"

#include <QStringList>

namespace vemotest {

// Records the message boxes of the program instead of showing them, answering every question with
// `answer` (or with the answers queued in `answers`, first to last). The question about unsaved changes
// goes into `soru` too and takes its answers from `kaydetCevaplari`, else `kaydetCevabi` (let go, as
// before the question was asked). The question about a row changed meanwhile goes into `cakisma` and is
// answered with `cakismaCevabi` (give up, storing nothing). Restores the real boxes when it goes.
struct MessageLog
{
    QStringList bilgi;
    QStringList hata;
    QStringList mesajlar; // information and errors together, in the order shown
    QStringList soru;
    bool answer = true;
    QList<bool> answers;
    mesaj::TKaydetCevabi kaydetCevabi = mesaj::TKaydetCevabi::Birak;
    QList<mesaj::TKaydetCevabi> kaydetCevaplari;
    QStringList cakisma;
    mesaj::TCakismaCevabi cakismaCevabi = mesaj::TCakismaCevabi::Vazgec;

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
                                         },
                                         [this](const QString &t) {
                                             soru << t;
                                             return kaydetCevaplari.isEmpty() ? kaydetCevabi : kaydetCevaplari.takeFirst();
                                         },
                                         [this](const QString &t) {
                                             cakisma << t;
                                             return cakismaCevabi;
                                         }});
    }
    ~MessageLog() { mesaj::SetHandlers(m_previous); }
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

private:
    mesaj::Handlers m_previous;
};

} // namespace vemotest
