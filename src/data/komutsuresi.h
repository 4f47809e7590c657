#pragma once
#include <QElapsedTimer>
#include <QString>
#include <utility>

class TQonDM;

// A time limit for the statements run on the application connection while it lives: PostgreSQL's
// statement_timeout (the previous value set back afterwards), SQLite's progress handler interrupting
// the statement at the deadline. For the statements an administrator types, which may run for ever.
class TKomutSuresi
{
public:
    TKomutSuresi(TQonDM &dm, int saniye);
    ~TKomutSuresi();
    TKomutSuresi(const TKomutSuresi &) = delete;
    TKomutSuresi &operator=(const TKomutSuresi &) = delete;

    // The message of a failed statement: when the limit cut it, a Turkish sentence saying so before the
    // engine's own text.
    QString HataMetni(const QString &motorMesaji) const;

private:
    TQonDM &m_dm;
    int m_saniye;
    QString m_eskiPg; // PostgreSQL's value before, to set back
    QElapsedTimer m_sure;
    bool m_sqlite = false;
    std::pair<QElapsedTimer, qint64> m_sinir; // what SQLite's handler reads: started, milliseconds
};
