/*
 * Opens and describes connections to the accounting database through Qt's QMYSQL driver.
 * MuhBaglantiAc checks the driver and the settings, splits a "host:port" server, and opens the
 * connection. It turns a failed open into a Turkish message chosen by the server's error number.
 * MuhHataMetni recovers UTF-8 server text that the driver handed over as Latin-1.
 * MuhBaglantisiOlustur registers a named connection for a one-off caller and drops the name again
 * if the open fails. TMuhBaglanti keeps one connection under a UUID-based name and reads the
 * settings again each time it has to open.
 */
#include "muhbaglanti.h"

#include "core/verror.h"

#include <QSqlError>
#include <QStringDecoder>
#include <QUuid>
#include <algorithm>

namespace {

const QString Surucu = QStringLiteral("QMYSQL");

// MySQL client and server error numbers that name what is missing.
bool sunucuYok(const QString &kod) { return kod == u"2002" || kod == u"2003" || kod == u"2005"; }

QString acmaHatasi(const QSqlError &e, const TMuhBaglantiAyari &ayar)
{
    // The choice depends only on the native error code; the message text is added just for the
    // server-missing and login cases.
    const QString kod = e.nativeErrorCode();
    const QString metin = MuhHataMetni(e);
    if (sunucuYok(kod))
        return QStringLiteral("Muhasebe veritabanı sunucusuna (%1) bağlanılamadı. Sunucunun çalıştığını ve "
                              "parametrelerdeki sunucu adını kontrol edin.\n%2")
            .arg(ayar.Server, metin);
    // The server reports an unknown database name under this code; the message names the database
    // instead of repeating the server's text.
    if (kod == u"1049")
        return QStringLiteral("Muhasebe veritabanı \"%1\" sunucuda bulunamadı. Parametrelerdeki veritabanı "
                              "adını kontrol edin.")
            .arg(ayar.Database);
    if (kod == u"1045" || kod == u"1044")
        return QStringLiteral("Muhasebe veritabanına giriş reddedildi: kullanıcı adı veya şifre hatalı ya da "
                              "kullanıcının bu veritabanına yetkisi yok.\n%1")
            .arg(metin);
    return metin.isEmpty() ? QStringLiteral("Muhasebe veritabanına bağlanılamadı.")
                           : QStringLiteral("Muhasebe veritabanına bağlanılamadı: ") + metin;
}

void surucuKontrol()
{
    if (!QSqlDatabase::isDriverAvailable(Surucu))
        throw VemoError(QStringLiteral("MySQL veritabanı sürücüsü (QMYSQL) yüklü değil."));
}

} // namespace

QString MuhHataMetni(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        return e.text().trimmed();
    // When every character is below 0x100, toLatin1 gives back the exact bytes the driver
    // received. If those bytes form valid UTF-8, a two-byte letter shown as two characters becomes
    // one again. Otherwise hasError is set and the text stays as it was.
    if (std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() < 0x100; })) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString okunan = utf8(t.toLatin1());
        if (!utf8.hasError())
            t = okunan;
    }
    return t;
}

void MuhBaglantiAc(QSqlDatabase &db, const TMuhBaglantiAyari &ayar)
{
    // The driver is checked before the settings, so a missing driver is reported even when the
    // settings are empty too.
    surucuKontrol();
    QString host = ayar.Server.trimmed();
    if (host.isEmpty())
        throw VemoError(QStringLiteral("Muhasebe veritabanı sunucusu tanımlı değil. Parametrelerin muhasebe "
                                       "bölümüne sunucu adını girin."));
    if (ayar.Database.trimmed().isEmpty())
        throw VemoError(QStringLiteral("Muhasebe veritabanı adı tanımlı değil. Parametrelerin muhasebe "
                                       "bölümüne veritabanı adını girin."));
    // The last colon is used, and only at a position above 0. "db1:3307" gives host "db1" and port
    // 3307, while "db1:abc" fails toInt and leaves the host whole with no port set.
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        const int port = host.mid(colon + 1).toInt(&ok);
        if (ok) {
            db.setPort(port);
            host.truncate(colon);
        }
    }
    db.setHostName(host);
    db.setDatabaseName(ayar.Database.trimmed());
    db.setUserName(ayar.User);
    db.setPassword(ayar.Password);
    // A 10-second limit on connecting, so an unreachable server fails instead of hanging the
    // caller.
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"));
    if (!db.open()) {
        // The message is built from lastError before close is called, and close runs before the
        // throw.
        const QString hata = acmaHatasi(db.lastError(), ayar);
        db.close();
        throw VemoError(hata);
    }
}

QSqlDatabase MuhBaglantisiOlustur(const QString &name, const TMuhBaglantiAyari &ayar)
{
    surucuKontrol();
    QString hata;
    {
        // The handle lives only inside this block, so no copy of it exists any more when
        // removeDatabase runs after a failure.
        QSqlDatabase db = QSqlDatabase::addDatabase(Surucu, name);
        try {
            MuhBaglantiAc(db, ayar);
            // On success the handle is returned and the name stays registered; the caller removes
            // it.
            return db;
        } catch (const VemoError &e) {
            hata = e.message();
        }
    }
    // A connection that did not open leaves no name behind.
    QSqlDatabase::removeDatabase(name);
    // The caught message is thrown again once the name has been removed.
    throw VemoError(hata);
}

TMuhBaglanti::TMuhBaglanti(std::function<TMuhBaglantiAyari()> ayarOku)
    : m_ayarOku(std::move(ayarOku)), m_name(QStringLiteral("MuhConnection_") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{}

TMuhBaglanti::~TMuhBaglanti()
{
    if (!m_db.isValid())
        return;
    // The member handle is reset before removeDatabase, so the connection is not removed while a
    // copy of it is still alive.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase &TMuhBaglanti::Baglanti()
{
    // An open connection is returned as it is; the settings are read only when an opening is
    // needed.
    if (m_db.isOpen())
        return m_db;
    surucuKontrol();
    const TMuhBaglantiAyari ayar = m_ayarOku();
    // The name is registered only once; after Kapat, or after a failed open, the same registration
    // is reused and opened with fresh settings.
    if (!m_db.isValid())
        m_db = QSqlDatabase::addDatabase(Surucu, m_name);
    // If this throws, m_db stays registered but closed, and the next call tries again.
    MuhBaglantiAc(m_db, ayar);
    return m_db;
}

bool TMuhBaglanti::Acik() const { return m_db.isValid() && m_db.isOpen(); }

// The registration is kept, so the next Baglanti call reopens it.
void TMuhBaglanti::Kapat()
{
    if (m_db.isValid())
        m_db.close();
}
