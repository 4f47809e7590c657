#pragma once
#include "data/dbparams.h"

#include <QString>
#include <QStringList>
#include <memory>

class TQonDM;

// The database administration of the connection settings screen, apart from its window: the tests of
// the server and of the database, the list of databases, a new database with its tables, and a new
// database from a backup. Works on a test connection of its own, never on the application's. Each
// operation raises a VemoError with the text to show.
//
// The parameters are those of the screen's boxes (server type "SQLITE" or "PGSQL"); for SQLite the
// database is a file, its relative name lying in the program's Data/ folder, and `veriKlasoru` is the
// data folder as typed.
class TVeritabaniYonetimi
{
public:
    explicit TVeritabaniYonetimi(const QString &progDir);
    ~TVeritabaniYonetimi();

    // PostgreSQL: a connection to the server's own database "postgres". SQLite has no server: the
    // driver is tried on a database in memory.
    void SunucuTest(const TDBParams &p);
    // SQLite: the file must exist (a test never creates one) and, unless empty, be an SQLite database;
    // its catalogue is read. PostgreSQL: a connection to the database.
    void VeritabaniTest(const TDBParams &p);
    // The databases of the server, or the database files of the data folder; by name.
    QStringList VeritabaniAdlari(const TDBParams &p, const QString &veriKlasoru);
    // SQLite: the data folder made when missing (one level only, as a server would not build a mistyped
    // path either) and the file created; PostgreSQL: the database created in UTF-8. An existing database
    // is an error. The test connection stays on the new database.
    void VeritabaniOlustur(const TDBParams &p, const QString &veriKlasoru);
    // Every application table in the database of the test connection; on a server also the group role
    // of the program's users (ProgramUserGroup) with what the program needs in that database.
    void TablolariOlustur();
    // PostgreSQL: an existing server role of a user becomes a member of the program's user group, so
    // that it may use every database that "Yeni Veritabanı Oluştur" made. Roles are the server's, so
    // any of its databases serves.
    void RolGrubaEkle(const TDBParams &p, const QString &rol);
    // A new database from a backup, never over an existing one. SQLite: a copy of an SQLite file.
    // PostgreSQL: pg_dump's archive through pg_restore, anything else as an SQL script through psql
    // (the password in PGPASSWORD, never on the command line); a failed restore drops the database
    // made for it again, so that it can be repeated.
    void YedektenOlustur(const TDBParams &p, const QString &veriKlasoru, const QString &yedekDosyasi);

    void BaglantiyiKapat();

private:
    void baglan(const TDBParams &p, const QString &database);
    void sunucuyaBaglan(const TDBParams &p);
    QString veritabaniDosyasi(const TDBParams &p) const;
    void sqliteYedektenOlustur(const TDBParams &p, const QString &veriKlasoru, const QString &yedek);
    void pgsqlYedektenOlustur(const TDBParams &p, const QString &yedek);

    QString m_progDir;
    std::unique_ptr<TQonDM> m_cnn;
};
