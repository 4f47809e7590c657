/*
 * Creates, tests and restores the program's database, either a SQLite file or a server database,
 * through one TQonDM connection held in m_cnn. Each connection is made by baglan, which closes the
 * previous one, so m_cnn stays on the database last worked on. TablolariOlustur uses the
 * connection that VeritabaniOlustur or YedektenOlustur leaves open. Server restores run pg_restore
 * or psql.
 */
#include "veritabaniyonetimi.h"
#include "pgaraci.h"
#include "backendconnection.h"

#include "core/privatefile.h"
#include "core/verror.h"
#include "data/catalogreader.h"
#include "data/qondm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kSqlite = QStringLiteral("SQLITE");

bool isSqlite(const TDBParams &p)
{
    // Blanks and letter case are ignored, so " sqlite" counts; any other type takes the server
    // branch.
    return p.DB_DBServerType.trimmed().toUpper() == kSqlite;
}

bool isSqliteFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Compares the 16-byte header that SQLite 3 files begin with, including its final zero byte;
    // an unreadable or shorter file fails.
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// The data folder made when missing: one level only.
void veriKlasoruOlustur(const QString &veriKlasoru)
{
    const QString dir = QDir::fromNativeSeparators(veriKlasoru);
    // QDir::mkdir makes only the last level, so a missing parent folder ends in the VemoError.
    if (!QDir(dir).exists() && !QDir().mkdir(dir))
        throw VemoError(veriKlasoru + QStringLiteral(" klasörü oluşturulamadı!"));
}

void dosyaYokMu(const QString &file)
{
    if (QFileInfo::exists(file))
        throw VemoError(QStringLiteral("\"%1\" veritabanı dosyası zaten var!").arg(QDir::toNativeSeparators(file)));
}

QString pgVeritabaniAdi(const TDBParams &p)
{
    const QString name = p.DB_Database.trimmed();
    if (name.isEmpty())
        throw VemoError(QStringLiteral("Veritabanı adını yazın."));
    return name;
}

} // namespace

TVeritabaniYonetimi::TVeritabaniYonetimi(const QString &progDir) : m_progDir(progDir) {}

TVeritabaniYonetimi::~TVeritabaniYonetimi() = default;

void TVeritabaniYonetimi::BaglantiyiKapat()
{
    if (m_cnn)
        m_cnn->Disconnect();
}

void TVeritabaniYonetimi::baglan(const TDBParams &p, const QString &database)
{
    // Closing first means a failed Connect leaves no earlier connection open; the TQonDM object is
    // made once and reused.
    BaglantiyiKapat();
    if (!m_cnn)
        m_cnn = std::make_unique<TQonDM>();
    DBConnectionInfo info;
    // For SQLite the database string is the file path itself (or ":memory:"). For a server, a copy
    // of the parameters with only the database replaced goes through ConnectionInfoFromParams.
    if (isSqlite(p)) {
        info.ServerType = kSqlite;
        info.Database = database;
    } else {
        TDBParams server = p;
        server.DB_Database = database;
        info = ConnectionInfoFromParams(server, m_progDir);
    }
    info.ConnectTimeoutSec = 10;
    m_cnn->Connect(info);
}

void TVeritabaniYonetimi::sunucuyaBaglan(const TDBParams &p)
{
    // This connects without needing the target database: to PostgreSQL's default "postgres"
    // database, or to an in-memory SQLite database.
    baglan(p, isSqlite(p) ? QStringLiteral(":memory:") : QStringLiteral("postgres"));
}

QString TVeritabaniYonetimi::veritabaniDosyasi(const TDBParams &p) const
{
    return ConnectionInfoFromParams(p, m_progDir).Database;
}

void TVeritabaniYonetimi::SunucuTest(const TDBParams &p)
{
    sunucuyaBaglan(p);
}

void TVeritabaniYonetimi::VeritabaniTest(const TDBParams &p)
{
    if (!isSqlite(p)) {
        baglan(p, p.DB_Database.trimmed());
        CatalogReader(*m_cnn).requireTableRights();
        return;
    }
    const QString file = veritabaniDosyasi(p);
    if (!QFileInfo::exists(file))
        throw VemoError(QStringLiteral("\"%1\" veritabanı dosyası bulunamadı!").arg(QDir::toNativeSeparators(file)));
    // An empty file passes, since SQLite opens a zero-length file as a new database; any other
    // content must carry the SQLite header.
    if (QFileInfo(file).size() > 0 && !isSqliteFile(file))
        throw VemoError(QStringLiteral("\"%1\" bir SQLite veritabanı dosyası değil!").arg(QDir::toNativeSeparators(file)));
    baglan(p, file);
    m_cnn->TableExists(QStringLiteral("TBL_PERSONEL"));
}

QStringList TVeritabaniYonetimi::VeritabaniAdlari(const TDBParams &p, const QString &veriKlasoru)
{
    // For SQLite the folder's files are listed by extension, with no connection; a missing folder
    // gives an empty list.
    if (isSqlite(p)) {
        const QDir dir(QDir::fromNativeSeparators(veriKlasoru.trimmed()));
        return dir.entryList({QStringLiteral("*.db"), QStringLiteral("*.sqlite"), QStringLiteral("*.sqlite3")},
                             QDir::Files, QDir::Name);
    }
    sunucuyaBaglan(p);
    return m_cnn->DatabaseNames();
}

void TVeritabaniYonetimi::VeritabaniOlustur(const TDBParams &p, const QString &veriKlasoru)
{
    if (isSqlite(p)) {
        veriKlasoruOlustur(veriKlasoru);
        const QString file = veritabaniDosyasi(p);
        // This check must come before baglan, because opening the file creates it.
        dosyaYokMu(file);
        baglan(p, file); // SQLite creates the file as it opens it
        return;
    }
    const QString name = pgVeritabaniAdi(p);
    // The database is created from the server connection, then the connection moves to it so that
    // TablolariOlustur builds there.
    sunucuyaBaglan(p);
    m_cnn->CreateDatabase(name);
    baglan(p, name);
}

void TVeritabaniYonetimi::TablolariOlustur()
{
    if (!m_cnn || !m_cnn->Connected())
        throw VemoError(QStringLiteral("Veritabanına bağlanılmadı."));
    // The schema comes first, so a failing group statement leaves the tables in place; the new
    // error says so and carries the server's message.
    m_cnn->CreateSchema();
    try {
        for (const QString &sql : m_cnn->dialect().userGroupStatements(ProgramUserGroup()))
            m_cnn->RunSQL(sql);
    } catch (const VemoError &e) {
        throw VemoError(QStringLiteral("Tablolar oluşturuldu, ancak programın kullanıcı grubu (\"%1\") hazırlanamadı. "
                                       "Diğer rollerin bu veritabanını kullanabilmesi için işlemi grup ve rol "
                                       "oluşturma yetkisi olan bir rolle yineleyin ya da sunucu yöneticisine "
                                       "yaptırın.\n\n%2")
                            .arg(ProgramUserGroup(), e.message()));
    }
}

void TVeritabaniYonetimi::RolGrubaEkle(const TDBParams &p, const QString &rol)
{
    if (isSqlite(p))
        throw VemoError(QStringLiteral("SQLite veritabanlarında sunucu rolü yoktur; erişimi dosyanın izinleri belirler."));
    const QString ad = rol.trimmed();
    if (ad.isEmpty())
        throw VemoError(QStringLiteral("Gruba eklenecek rolün adını yazın."));
    sunucuyaBaglan(p);
    m_cnn->RunSQL(m_cnn->dialect().addToGroupStatement(ProgramUserGroup(), ad));
}

void TVeritabaniYonetimi::YedektenOlustur(const TDBParams &p, const QString &veriKlasoru, const QString &yedekDosyasi)
{
    if (!QFileInfo::exists(yedekDosyasi))
        throw VemoError(QStringLiteral("\"%1\" yedek dosyası bulunamadı!").arg(QDir::toNativeSeparators(yedekDosyasi)));
    if (isSqlite(p))
        sqliteYedektenOlustur(p, veriKlasoru, yedekDosyasi);
    else
        pgsqlYedektenOlustur(p, yedekDosyasi);
}

void TVeritabaniYonetimi::sqliteYedektenOlustur(const TDBParams &p, const QString &veriKlasoru, const QString &yedek)
{
    if (!isSqliteFile(yedek))
        throw VemoError(QStringLiteral("\"%1\" bir SQLite veritabanı yedeği değil!").arg(QDir::toNativeSeparators(yedek)));
    veriKlasoruOlustur(veriKlasoru);
    const QString file = veritabaniDosyasi(p);
    dosyaYokMu(file);
    // Into a private file of our own: a copy would take the backup's permissions.
    CreatePrivateFile(file);
    QFile source(yedek);
    QFile target(file);
    // The whole backup is read at once. The write must match the source size and flush; otherwise
    // the partial target is removed, so a retry does not stop at dosyaYokMu.
    const bool copied = source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly)
                        && target.write(source.readAll()) == source.size() && target.flush();
    if (!copied) {
        target.close();
        QFile::remove(file);
        throw VemoError(QStringLiteral("\"%1\" dosyası \"%2\" olarak kopyalanamadı!")
                            .arg(QDir::toNativeSeparators(yedek), QDir::toNativeSeparators(file)));
    }
    target.close();
    baglan(p, file);
}

void TVeritabaniYonetimi::pgsqlYedektenOlustur(const TDBParams &p, const QString &yedek)
{
    QFile f(yedek);
    if (!f.open(QIODevice::ReadOnly))
        throw VemoError(QStringLiteral("\"%1\" yedek dosyası okunamadı!").arg(yedek));
    const bool archive = f.read(5) == "PGDMP"; // pg_dump's own format; anything else is an SQL script
    f.close();
    const QString name = pgVeritabaniAdi(p);
    sunucuyaBaglan(p);
    m_cnn->CreateDatabase(name);

    TDBParams target = p;
    target.DB_Database = name;
    const DBConnectionInfo info = ConnectionInfoFromParams(target, m_progDir);
    QStringList args = PgBaglantiSecenekleri(info);
    args << QStringLiteral("--dbname=") + name;
    QString program;
    if (archive) {
        program = PgAraci(QStringLiteral("pg_restore"));
        // --no-owner leaves the archive's owners unset, so the objects belong to the connecting
        // user; --exit-on-error stops at the first failure.
        args << QStringLiteral("--no-owner") << QStringLiteral("--exit-on-error") << yedek;
    } else {
        program = PgAraci(QStringLiteral("psql"));
        // ON_ERROR_STOP=1 makes psql exit nonzero at the first failing statement, which
        // PgAraciCalistir turns into a VemoError.
        args << QStringLiteral("--quiet") << QStringLiteral("--set=ON_ERROR_STOP=1") << QStringLiteral("--file=") + yedek;
    }
    try {
        PgAraciCalistir(program, args, info);
    } catch (const VemoError &) {
        // The database made for this restore goes again, so that the restore can be repeated.
        try {
            // A failure to drop is swallowed, so the restore tool's own error is the one rethrown.
            m_cnn->DropDatabase(name);
        } catch (const VemoError &) {
        }
        throw;
    }
}
