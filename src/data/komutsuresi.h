#pragma once
#include <QElapsedTimer>
#include <QString>

class TQonDM;

// A time limit for the statements run on the application connection while it lives: PostgreSQL's
// statement_timeout (the previous value set back afterwards), SQLite's progress handler interrupting
// the statement at the deadline. For the statements an administrator types, which may run for ever.
class TKomutSuresi
{
public:
    static constexpr int kYazilanKomutSn = 120; // what an administrator types: the console, the structure check's pane

    TKomutSuresi(TQonDM &dm, int saniye = kYazilanKomutSn);
    ~TKomutSuresi();
    TKomutSuresi(const TKomutSuresi &) = delete;
    TKomutSuresi &operator=(const TKomutSuresi &) = delete;

    // The message of a failed statement: when the limit cut it, a Turkish sentence saying so before the
    // engine's own text.
    QString HataMetni(const QString &motorMesaji) const;

private:
    static int sqliteKes(void *self);
    qint64 sinirMs() const { return qint64(m_saniye) * 1000; }

    TQonDM &m_dm;
    int m_saniye;
    QString m_eskiPg; // PostgreSQL's value before, to set back
    QElapsedTimer m_sure;
    bool m_sqlite = false;
};
