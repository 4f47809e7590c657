#include "yedekleme.h"

#include "core/ayardeposu.h"
#include "core/privatefile.h"
#include "core/verror.h"
#include "data/currentparam.h"
#include "data/dm.h"
#include "data/sqlitedialect.h"
#include "startup/pgaraci.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sqlite3.h>
#include <chrono>
#include <filesystem>
#include <thread>

namespace yedekleme {

namespace {

// Closes a raw SQLite handle however the step ends.
struct SqliteDosyasi
{
    sqlite3 *h = nullptr;
    ~SqliteDosyasi() { sqlite3_close_v2(h); }
    QString hata() const { return QString::fromUtf8(sqlite3_errmsg(h)); }
};

void sqliteYedekle(TQonDM &dm, const QString &gecici)
{
    sqlite3 *kaynak = SqliteDialect::handle(dm.AppConnection());
    if (!kaynak)
        throw VemoError(QStringLiteral("SQLite bağlantısına erişilemedi."));
    SqliteDosyasi hedef;
    WithPrivateFileMask(QFileInfo(gecici).absolutePath(), [&] {
        sqlite3_open_v2(gecici.toUtf8().constData(), &hedef.h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    });
    if (!hedef.h || sqlite3_errcode(hedef.h) != SQLITE_OK)
        throw VemoError(QStringLiteral("Yedek dosyası açılamadı: ") + (hedef.h ? hedef.hata() : gecici));
    sqlite3_backup *b = sqlite3_backup_init(hedef.h, "main", kaynak, "main");
    if (!b)
        throw VemoError(QStringLiteral("Yedekleme başlatılamadı: ") + hedef.hata());
    // All pages in one step: one read transaction, so the copy is one moment of the database; with
    // the write-ahead log the other connections keep writing meanwhile.
    int rc;
    while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        throw VemoError(QStringLiteral("Yedekleme tamamlanamadı: ") + hedef.hata());
    // The copy carries the source's write-ahead log mode, and any later reader would leave -wal and
    // -shm files beside it: a backup is one file, with the rollback journal.
    if (sqlite3_exec(hedef.h, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw VemoError(QStringLiteral("Yedekleme tamamlanamadı: ") + hedef.hata());
}

void sqliteDogrula(const QString &dosya)
{
    SqliteDosyasi db;
    if (sqlite3_open_v2(dosya.toUtf8().constData(), &db.h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw VemoError(QStringLiteral("Yedek dosyası doğrulanamadı: ") + db.hata());
    // The indexes sort by the Turkish collation: the check needs it.
    SqliteDialect::registerFunctions(db.h);
    sqlite3_stmt *st = nullptr;
    QString sonuc;
    if (sqlite3_prepare_v2(db.h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        sonuc = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    else
        sonuc = db.hata();
    sqlite3_finalize(st);
    if (sonuc != u"ok")
        throw VemoError(QStringLiteral("Yedek dosyası doğrulanamadı: ") + sonuc);
}

// The files SQLite keeps beside a database while it is open.
void yanDosyalariSil(const QString &dosya)
{
    for (const char *ek : {"-wal", "-shm", "-journal"})
        QFile::remove(dosya + QLatin1String(ek));
}

// Puts the verified copy in place of a file of that name in one step: there is no moment without a
// backup under the name, and a failure leaves the earlier file as it was.
void yerineKoy(const QString &gecici, const QString &dosya)
{
    std::error_code hata;
    std::filesystem::rename(std::filesystem::path(gecici.toStdU16String()), std::filesystem::path(dosya.toStdU16String()), hata);
    if (hata)
        throw VemoError(QStringLiteral("Yedek dosyası \"%1\" adıyla yazılamadı: %2")
                            .arg(QDir::toNativeSeparators(dosya), QString::fromLocal8Bit(hata.message().c_str())));
}

void pgYedekle(const DBConnectionInfo &info, const QString &gecici)
{
    // pg_dump creates the file itself: made private first, it keeps those permissions.
    CreatePrivateFile(gecici);
    QStringList args = PgBaglantiSecenekleri(info);
    args << QStringLiteral("--format=custom") << QStringLiteral("--file=") + gecici
         << QStringLiteral("--dbname=") + info.Database;
    PgAraciCalistir(PgAraci(QStringLiteral("pg_dump")), args, info);
}

void pgDogrula(const DBConnectionInfo &info, const QString &dosya)
{
    const QByteArray liste = PgAraciCalistir(PgAraci(QStringLiteral("pg_restore")), {QStringLiteral("--list"), dosya}, info);
    if (!liste.contains("TABLE DATA"))
        throw VemoError(QStringLiteral("Yedek dosyası doğrulanamadı: arşivde tablo verisi yok."));
}

} // namespace

QString KlasorDuzelt(const QString &klasor)
{
    if (klasor.isEmpty())
        return klasor;
    // Absolute: a folder typed relative to where a job happened to start is no place to look later.
    return QDir::cleanPath(QDir(klasor).absolutePath()) + u'/';
}

QString VarsayilanDosyaAdi(const QString &veritabani, const QDateTime &zaman)
{
    return veritabani.toUpper() + u'.' + zaman.toString(QStringLiteral("yyyy-MM-dd-hh-mm")) + QStringLiteral(".BAK");
}

QString VeritabaniAdi(const DBConnectionInfo &info)
{
    const QString ad = info.ServerType == u"SQLITE" ? QFileInfo(info.Database).completeBaseName() : info.Database;
    return ad.isEmpty() ? QStringLiteral("TAV") : ad;
}

QString VarsayilanKlasor()
{
    const QString belgeler = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return AyarDeposu()
        ->value(QStringLiteral("Software/Qonvera/tav/Yedek/VarsayilanKlasor"), belgeler + QStringLiteral("/Vemo Yedek/"))
        .toString();
}

void OnerilenKlasoruHazirla(const QString &klasor)
{
    if (klasor.isEmpty() || KlasorDuzelt(klasor) != KlasorDuzelt(VarsayilanKlasor()) || QDir(klasor).exists())
        return;
    CreatePrivateFolder(klasor);
}

void YedekAl(TQonDM &dm, const QString &dosya)
{
    const QFileInfo hedef(dosya);
    if (hedef.fileName().isEmpty())
        throw VemoError(QStringLiteral("Yedek dosyasının adını yazın."));
    if (!hedef.absoluteDir().exists())
        throw VemoError(QStringLiteral("\"%1\" klasörü yok.").arg(QDir::toNativeSeparators(hedef.absolutePath())));
    // Written under a name of its own first: only a verified backup replaces a file of that name.
    const QString gecici = hedef.absoluteFilePath() + QStringLiteral(".yaziliyor");
    QFile::remove(gecici);
    yanDosyalariSil(gecici);
    const DBConnectionInfo &info = dm.ConnectionInfo();
    try {
        if (info.ServerType == u"SQLITE") {
            sqliteYedekle(dm, gecici);
            sqliteDogrula(gecici);
        } else {
            pgYedekle(info, gecici);
            pgDogrula(info, gecici);
        }
        yerineKoy(gecici, hedef.absoluteFilePath());
    } catch (const VemoError &) {
        QFile::remove(gecici);
        yanDosyalariSil(gecici);
        throw;
    }
}

QDateTime YedekKaydet(TDM &dm, const QString &klasor)
{
    QDateTime zaman = QDateTime::currentDateTime();
    try {
        zaman = dm.ServerNow();
        dm.KayitGuncelle(*dm.Param, QStringLiteral("1 = 1"), {zaman}, {QStringLiteral("YEDEK_SON_ALMA")});
        if (CurrentParam.Yedek_Klasor.isEmpty() && !klasor.isEmpty())
            KlasorKaydet(dm, klasor);
    } catch (const VemoError &) {
        // The backup is made; a failure to note it must not say otherwise.
    }
    CurrentParam.Yedek_Son_Alma = zaman;
    return zaman;
}

void KlasorKaydet(TDM &dm, const QString &klasor)
{
    dm.KayitGuncelle(*dm.Param, QStringLiteral("1 = 1"), {klasor}, {QStringLiteral("YEDEK_KLASOR")});
    CurrentParam.Yedek_Klasor = klasor;
}

} // namespace yedekleme
