/*
 * Creates the application schema in a new SQLite file, or in an empty PostgreSQL database named by
 * a connection string. After connecting, it refuses any database that already has tables. It then
 * runs CreateSchema and reports the table, index and key counts from schema::definition next to
 * the number of statements run. Exit codes are 2 for usage errors and 1 for a non-empty database
 * or a VemoError.
 */
#include "commands.h"

#include "core/verror.h"
#include "data/qondm.h"

#include <QFileInfo>

int cmdInitDb(const QStringList &args, QTextStream &out, QTextStream &err)
{
    DBConnectionInfo info;
    // Only the exact two-argument forms are accepted; unlike the other database commands, this one
    // does not use CliSecenekleriOku.
    if (args.size() == 2 && args[0] == u"--sqlite") {
        info.ServerType = QStringLiteral("SQLITE");
        info.Database = args[1];
    } else if (args.size() == 2 && args[0] == u"--pg") {
        info = DBConnectionInfo::fromPgConnString(args[1]);
        if (info.Database.isEmpty()) {
            err << "Bağlantı metninde veritabanı adı (dbname=...) yok.\n";
            return 2;
        }
    } else {
        err << "Kullanım: vemo-cli init-db --sqlite DOSYA | --pg \"host=... port=... dbname=... user=... "
               "password=...\"\n";
        return 2;
    }

    // Taken before connecting, because opening a missing SQLite file creates it. On failure, only
    // a file that this run created is removed.
    const bool sqliteFileExisted = info.ServerType == u"SQLITE" && QFileInfo::exists(info.Database);
    try {
        TQonDM dm;
        dm.Connect(info);
        // A database that already has tables is left untouched and is not removed.
        if (!dm.dialect().tableNames(dm.AppConnection()).isEmpty()) {
            err << "Veritabanı boş değil: içinde tablolar var. Şema yalnızca boş bir veritabanında oluşturulur.\n";
            return 1;
        }
        const QStringList done = dm.CreateSchema();
        const schema::Schema &s = schema::definition();
        // The counts printed come from the schema definition; `done.size()` is the number of
        // statements CreateSchema reports having run.
        out << "Şema oluşturuldu (" << dm.DB_DBServerType << ": " << info.Database << "): " << s.tables.size()
            << " tablo, " << s.indexes.size() << " indeks, " << s.foreignKeys.size() << " yabancı anahtar, 1 görünüm ("
            << s.viewName << "); " << done.size() << " komut çalıştırıldı.\n";
        return 0;
    } catch (const VemoError &e) {
        if (info.ServerType == u"SQLITE" && !sqliteFileExisted)
            QFile::remove(info.Database);
        err << "Şema oluşturulamadı: " << e.message() << "\n";
        return 1;
    }
}
