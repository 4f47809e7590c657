#pragma once
#include "core/verror.h"

#include <QString>

// The errors a database server gives when connecting or administering it (authentication, a missing
// role or database, a database that exists, no right, an unreachable server) in Turkish, the server's
// own text following as detail. Recognised by SQLSTATE where the driver passes one, otherwise by the
// message of libpq and the server. Empty for any other error.
QString SunucuHatasiTurkce(const QString &sqlState, const QString &serverText);

// Any error of a statement read in Turkish, the engine's own text below it: the errors above, those of a
// typed statement (its syntax; a table, column or function that is not there; a name already taken; a
// value of the wrong type; a lock; a read-only database; ...) on SQLite and PostgreSQL, and a general
// sentence for any other. `kod`: SQLite's result code or PostgreSQL's SQLSTATE, when known.
QString VeritabaniHatasiTurkce(const QString &kod, const QString &motorMetni);

// A failed statement as the data module raises it when no constraint was broken: the text it shows
// (the engine's own, or the Turkish reading of a server error) with the engine's code and text.
class TVeritabaniHatasi : public VemoError
{
public:
    TVeritabaniHatasi(QString metin, QString kod, QString motorMetni)
        : VemoError(std::move(metin)), m_kod(std::move(kod)), m_motorMetni(std::move(motorMetni))
    {}
    const QString &Kod() const { return m_kod; }
    const QString &MotorMetni() const { return m_motorMetni; }

private:
    QString m_kod;
    QString m_motorMetni;
};

// What the tools that run typed statements (the SQL console, the structure screen) show of a failed one:
// the Turkish reading first, the engine's text below it; a broken constraint named by its column. Any
// other error as it is.
QString KomutHatasiMetni(const VemoError &e);
