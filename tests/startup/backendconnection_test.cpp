/*
 * Tests how connection parameters become a DBConnectionInfo and how a written connection file
 * leads to a working database. ConnectionInfoFromParams is checked case by case: SQLite names are
 * joined with the program folder's Data folder, PGSQL host text is split into host and port,
 * Windows authentication drops user and password, and unsupported types, bad ports and blank names
 * raise a VemoError. The ConnectionFromFile fixture then writes a TAV.ini for the running backend,
 * reads it back through ReadConnectionParams, connects TQonDM and creates the schema.
 */
#include "core/settingscipher.h"
#include "core/verror.h"
#include "data/qondm.h"
#include "startup/backendconnection.h"
#include "startup/connectionfiles.h"
#include "testdb.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a TDBParams from C strings. Only the database name is read as UTF-8, so non-ASCII names
// such as "yıl/2024.db" survive; the other fields are read as Latin-1.
TDBParams params(const char *type, const char *host, int authType, const char *user, const char *password,
                 const char *database)
{
    TDBParams p;
    p.DB_DBServerType = QString::fromLatin1(type);
    p.DB_Host = QString::fromLatin1(host);
    p.DB_AuthType = authType;
    p.DB_User = QString::fromLatin1(user);
    p.DB_Password = QString::fromLatin1(password);
    p.DB_Database = QString::fromUtf8(database);
    return p;
}

} // namespace

TEST(ConnectionInfoFromParams, OurBackends)
{
    struct Case
    {
        TDBParams params;
        const char *serverType;
        const char *host;
        int port;
        const char *database;
        const char *user;
        const char *password;
        int authType;
    };
    // Traced rows: SQLITE ignores host, user and password, and joins a relative name as
    // "/opt/vemo/" + "Data/" + "bordro.db". Lower-case "sqlite" is reported as "SQLITE", and an
    // absolute path stays as it is. "db.local:5433" splits into host and port 5433, and no port
    // gives 0. AuthType 0, or the password "Windows" with AuthType 1, yields AuthType 0 with user
    // and password emptied.
    const Case cases[] = {
        {params("SQLITE", "ignored", 1, "u", "p", "bordro.db"), "SQLITE", "", 0, "/opt/vemo/Data/bordro.db", "", "", 1},
        {params("sqlite", "", 1, "", "", "yıl/2024.db"), "SQLITE", "", 0, "/opt/vemo/Data/yıl/2024.db", "", "", 1},
        {params("SQLITE", "", 1, "", "", "/srv/veri/tav.db"), "SQLITE", "", 0, "/srv/veri/tav.db", "", "", 1},
        {params("PGSQL", "db.local:5433", 1, "bordro", "gizli", "TAV"), "PGSQL", "db.local", 5433, "TAV", "bordro", "gizli", 1},
        {params("PGSQL", "db.local", 1, "bordro", "gizli", "TAV"), "PGSQL", "db.local", 0, "TAV", "bordro", "gizli", 1},
        {params("PGSQL", "", 0, "bordro", "gizli", "TAV"), "PGSQL", "", 0, "TAV", "", "", 0},
        {params("PGSQL", "h", 1, "bordro", "Windows", "TAV"), "PGSQL", "h", 0, "TAV", "", "", 0},
    };
    for (const Case &c : cases) {
        const DBConnectionInfo info = ConnectionInfoFromParams(c.params, QStringLiteral("/opt/vemo/"));
        // Type and database name label each failed expectation, since all the rows share one loop.
        const std::string label = c.params.DB_DBServerType.toStdString() + " " + c.params.DB_Database.toStdString();
        EXPECT_EQ(info.ServerType, QString::fromLatin1(c.serverType)) << label;
        EXPECT_EQ(info.Host, QString::fromLatin1(c.host)) << label;
        EXPECT_EQ(info.Port, c.port) << label;
        EXPECT_EQ(info.Database, QString::fromUtf8(c.database)) << label;
        EXPECT_EQ(info.User, QString::fromLatin1(c.user)) << label;
        EXPECT_EQ(info.Password, QString::fromLatin1(c.password)) << label;
        EXPECT_EQ(info.AuthType, c.authType) << label;
    }
}

TEST(ConnectionInfoFromParams, ErrorsNameTheProblem)
{
    struct Case { TDBParams params; const char *inMessage; };
    // MSSQL and ORACLE are named as unsupported. A port that is not a number, or is 70000, is
    // rejected. A database name of one space counts as empty, as does an empty one.
    const Case cases[] = {
        {params("MSSQL", "SRV", 1, "sa", "pw", "TAV"), "\"MSSQL\" sunucu türü bu sistemde desteklenmiyor"},
        {params("ORACLE", "SRV", 1, "sa", "pw", "TAV"), "\"ORACLE\" sunucu türü bu sistemde desteklenmiyor"},
        {params("PGSQL", "h:port", 1, "u", "p", "TAV"), "port numarası geçersiz"},
        {params("PGSQL", "h:70000", 1, "u", "p", "TAV"), "port numarası geçersiz"},
        {params("SQLITE", "", 1, "", "", " "), "veritabanı adı boş"},
        {params("PGSQL", "h", 1, "u", "p", ""), "veritabanı adı boş"},
    };
    for (const Case &c : cases) {
        // Reaching ADD_FAILURE means no exception was thrown. A VemoError must carry the expected
        // text, and any other exception type leaves the test body and gtest reports it as a
        // failure.
        try {
            ConnectionInfoFromParams(c.params, QStringLiteral("/opt/vemo/"));
            ADD_FAILURE() << "no error for " << c.inMessage;
        } catch (const VemoError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.inMessage))) << e.what();
        }
    }
}

// A connection file of each backend turns into a working connection.
class ConnectionFromFile : public vemotest::DbTest
{
protected:
    // Without the schema the fresh database has no tables, which the test relies on when it checks
    // TBL_PERSONEL before CreateSchema.
    bool withSchema() const override { return false; }

    // The parameters that reach the fresh test database of this backend.
    TDBParams paramsForTestDatabase() const
    {
        TDBParams p;
        if (!isPg()) {
            p.DB_DBServerType = QStringLiteral("SQLITE");
            p.DB_Database = QStringLiteral("Bordro.db"); // relative: inside the data folder
            return p;
        }
        // For PGSQL the port goes back onto the host as host:port only when it is above 0, the
        // form that the host split in ConnectionInfoFromParams reads. For example, host "db" with
        // port 5433 gives "db:5433".
        const DBConnectionInfo info = db->info();
        p.DB_DBServerType = QStringLiteral("PGSQL");
        p.DB_Host = info.Port > 0 ? info.Host + u':' + QString::number(info.Port) : info.Host;
        p.DB_AuthType = 1;
        p.DB_User = info.User;
        p.DB_Password = info.Password;
        p.DB_Database = info.Database;
        return p;
    }
};

TEST_P(ConnectionFromFile, TavIniOpensTheDatabase)
{
    QTemporaryDir prog, user;
    // Both folders are fresh temporary folders, and the program folder path ends in '/'. The file
    // is written with that folder's CipherPassPhrase, and ReadConnectionParams reads it back from
    // the same folder.
    const QString progDir = prog.path() + u'/';
    WriteTavIni(progDir + QStringLiteral("TAV.ini"), paramsForTestDatabase(), CipherPassPhrase(progDir));

    TDBParams read;
    // Only the program folder holds a file, so the kind found must be Ini.
    ASSERT_EQ(ReadConnectionParams(progDir, read, user.path() + u'/'), TConnectionFileKind::Ini);
    const DBConnectionInfo info = ConnectionInfoFromParams(read, progDir);
    // Called before Connect. On SQLite the database path lies in a Data folder that the fresh
    // temporary folder does not yet contain.
    EnsureDatabaseFolder(info);
    if (!isPg()) {
        EXPECT_EQ(info.Database, progDir + QStringLiteral("Data/Bordro.db"));
    }

    // Connects to the empty database, shows the table is absent, creates the schema, shows the
    // table is present, then disconnects before the temporary folders are removed.
    TQonDM dm;
    dm.Connect(info);
    ASSERT_TRUE(dm.Connected());
    EXPECT_FALSE(dm.TableExists(QStringLiteral("TBL_PERSONEL")));
    dm.CreateSchema();
    EXPECT_TRUE(dm.TableExists(QStringLiteral("TBL_PERSONEL")));
    dm.Disconnect();
}

VEMO_DB_SUITE(ConnectionFromFile);
