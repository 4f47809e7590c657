#pragma once
#include <QSqlDatabase>
#include <QString>
#include <functional>

// The values that reach the accounting database (MySQL/MariaDB). `Server` is "host" or "host:port".
struct TMuhBaglantiAyari
{
    QString Server;
    QString Database;
    QString User;
    QString Password;
};

// Opens `db`, a connection of the QMYSQL driver, with the values. Throws VemoError with a Turkish
// message that says what is missing: the driver, the server, the database or the right credentials.
void MuhBaglantiAc(QSqlDatabase &db, const TMuhBaglantiAyari &ayar);

// The server's text of an error of the accounting connection (the driver's own words when the server
// gave none). The driver reads the server's UTF-8 messages as Latin-1; they are read again as UTF-8.
QString MuhHataMetni(const class QSqlError &e);

// A new QMYSQL connection under a name of its own, opened with the values; for a caller that needs
// one beside the data module's (the parameters screen's test, a second writer). Remove it with
// QSqlDatabase::removeDatabase(name) once every copy of the handle is gone.
QSqlDatabase MuhBaglantisiOlustur(const QString &name, const TMuhBaglantiAyari &ayar);

// The data module's connection to the accounting database. It opens on first use with the values
// `ayarOku` returns at that moment (the parameter row, read each time it opens), so a change of the
// parameters counts from the next opening.
class TMuhBaglanti
{
public:
    explicit TMuhBaglanti(std::function<TMuhBaglantiAyari()> ayarOku);
    ~TMuhBaglanti();
    TMuhBaglanti(const TMuhBaglanti &) = delete;
    TMuhBaglanti &operator=(const TMuhBaglanti &) = delete;

    // The open connection; opens it first when it is closed (throws VemoError as MuhBaglantiAc).
    QSqlDatabase &Baglanti();
    bool Acik() const;
    void Kapat();

private:
    std::function<TMuhBaglantiAyari()> m_ayarOku;
    QString m_name;
    QSqlDatabase m_db;
};
