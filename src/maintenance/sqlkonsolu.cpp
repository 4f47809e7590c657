/*
 * Backs the SQL console. TSqlKonsolu runs one statement or a GO-separated script, keeps the last
 * query's result open, and writes edited cells back through it; it reports through the optional
 * Log and Durum callbacks. Free functions read the catalogue for the objects menu and build the
 * ready-made scripts, which branch on whether the backend is SQLite. The scripts are only returned
 * as text for the editor.
 */
#include "sqlkonsolu.h"

#include "gobloklari.h"
#include "yedekleme.h"

#include "core/verror.h"
#include "data/catalogreader.h"
#include "data/currentparam.h"
#include "data/dialect.h"
#include "data/komutsuresi.h"
#include "data/qondm.h"
#include "data/query.h"
#include "data/sunucuhatasi.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>

TSqlKonsolu::TSqlKonsolu(TQonDM &dm) : m_dm(dm) {}

TSqlKonsolu::~TSqlKonsolu() = default;

void TSqlKonsolu::log(const QString &satir) const
{
    if (Log)
        Log(satir);
}

void TSqlKonsolu::durum(const QString &metin) const
{
    if (Durum)
        Durum(metin);
}

TSqlKonsolu::TSonuc TSqlKonsolu::Calistir(const QString &metin)
{
    // The counter only grows over the console's life, so each status line shows a new number.
    durum(QStringLiteral("SQL komutu çalıştırılıyor! (%1) ").arg(++m_calistirmaNo));
    // Dropped first, so a failing or non-query run leaves Sorgu() null instead of showing an
    // earlier result.
    m_sorgu.reset();
    const QString sql = metin.trimmed();
    TSonuc s;
    s.Sorgu = SorguMu(sql);
    log(u'"' + sql + QStringLiteral("\" çalıştırılıyor. "));
    // Created before the statement so it runs under the typed-statement limit; its HataMetni turns
    // the caught error into the reported text.
    TKomutSuresi sure(m_dm);
    try {
        if (s.Sorgu) {
            auto q = std::make_unique<TQuery>(&m_dm, QStringLiteral("QuerySQL"));
            q->SQL = sql;
            q->Open();
            s.Sayi = q->RecordCount();
            // Kept only after Open has succeeded; the caller reads the rows through Sorgu() until
            // the next Calistir.
            m_sorgu = std::move(q);
            log(QStringLiteral("%1 kayıt listelendi!").arg(s.Sayi));
        } else {
            s.Sayi = qMax(0, m_dm.RunSQL(sql));
            log(QStringLiteral("%1 kayıt işlem gördü! ").arg(s.Sayi));
        }
    } catch (const VemoError &e) {
        s.Hata = sure.HataMetni(KomutHatasiMetni(e));
        log(QStringLiteral("HATA OLUŞTU: ") + s.Hata);
    }
    durum(QString());
    return s;
}

void TSqlKonsolu::ScriptCalistir(const QString &metin)
{
    // This numbering is per script and separate from Calistir's counter; an earlier Calistir
    // result stays open.
    int no = 0;
    BloklariCalistir(
        m_dm, metin, [this, &no](const QString &) { durum(QStringLiteral("SQL komutu çalıştırılıyor! (%1) ").arg(++no)); },
        [this](const TBlokSonucu &s) {
            if (!s.Hata.isEmpty()) {
                log(QStringLiteral("HATA OLUŞTU: (") + s.Hata + u')');
                return;
            }
            log(u'"' + s.Blok + QStringLiteral("\" çalıştırıldı. "));
            log(QStringLiteral("%1 kayıt işlem gördü!").arg(s.Etkilenen));
        });
    durum(QString());
}

void TSqlKonsolu::HucreDegistir(int satir, const QString &alan, const QVariant &deger)
{
    // Refused when there is no open result or the row is outside 0 to RecordCount() - 1.
    if (!m_sorgu || satir < 0 || satir >= m_sorgu->RecordCount())
        throw VemoError(QStringLiteral("Değiştirilecek kayıt bulunamadı."));
    // The write-back goes by the row's key, so a result without the key field cannot be saved.
    if (!m_sorgu->HasField(m_sorgu->KeyFieldName))
        throw VemoError(QStringLiteral("Sonuçta %1 alanı olmadığı için değişiklik kaydedilemiyor.").arg(m_sorgu->KeyFieldName));
    m_sorgu->SetRecNo(satir);
    m_sorgu->Edit();
    // Any failure while setting or posting cancels the edit before rethrowing, so the query is not
    // left in edit mode for the next change.
    try {
        m_sorgu->SetValue(alan, deger);
        // Only the post, which writes to the database, runs under the time limit.
        TKomutSuresi sure(m_dm);
        m_sorgu->Post();
    } catch (...) {
        m_sorgu->Cancel();
        throw;
    }
}

// ---------------------------------------------------------------- objects menu

QList<TKonsolTablosu> KonsolNesneleri(TQonDM &dm, const std::function<void(const QString &)> &ilerleme)
{
    QList<TKonsolTablosu> tablolar;
    // The outer try ends the walk at the first catalogue failure and returns the tables gathered
    // so far.
    try {
        const CatalogReader katalog(dm);
        for (const QString &ad : katalog.tableNames()) {
            if (ilerleme)
                ilerleme(ad);
            TKonsolTablosu t{ad, {}};
            try {
                for (const CatalogColumn &c : katalog.columns(ad))
                    t.Sutunlar << c.name;
            } catch (const VemoError &) {
                // A table that cannot be read keeps its name and "*" only.
            }
            tablolar << t;
        }
    } catch (const VemoError &) {
        // The menu is a convenience: what could be read is offered.
    }
    return tablolar;
}

QStringList KonsolMenuMetinleri(const TKonsolTablosu &t)
{
    // For example, table T with columns A and B gives "T", "T.*", "T.A" and "T.B".
    QStringList r{t.Ad, t.Ad + QStringLiteral(".*")};
    for (const QString &s : t.Sutunlar)
        r << t.Ad + u'.' + s;
    return r;
}

int KonsolOzetSutunu(const QStringList &alanlar)
{
    // Names are tried in priority order, not column order, so {"REF", "ADI"} gives 1. With no
    // match the result is the first column, 0, and it is -1 only when there are no fields.
    for (const char *ad : {"ADI", "KOD", "REF"})
        for (int i = 0; i < alanlar.size(); ++i)
            if (alanlar[i].compare(QLatin1String(ad), Qt::CaseInsensitive) == 0)
                return i;
    return alanlar.isEmpty() ? -1 : 0;
}

// ---------------------------------------------------------------- ready-made scripts

const QList<THazirScriptTanimi> &HazirScriptler()
{
    static const QList<THazirScriptTanimi> liste = {
        {THazirScript::LogDosyasi, QStringLiteral("Truncate LDF File")},
        {THazirScript::TabloDurumu, QStringLiteral("Table Status")},
        {THazirScript::YedekAl, QStringLiteral("Backup DB")},
        {THazirScript::YedekProseduru, QStringLiteral("Create Backup SP")},
        {THazirScript::AnahtarVeIndeksSil, QStringLiteral("Drop All Foreign Keys and Indexes")},
        {THazirScript::TablolariBosalt, QStringLiteral("Empty All Tables")},
        {THazirScript::KullaniciRef, QStringLiteral("Update User Ref")},
    };
    return liste;
}

bool BosaltmaSifresiDogru(const TQonDM &dm, const QString &sifre)
{
    // Compared exactly with the connection's stored password.
    return sifre == dm.ConnectionInfo().Password;
}

namespace {

bool sqliteMi(TQonDM &dm)
{
    // Any other server type takes the non-SQLite branches below.
    return dm.dialect().serverType() == u"SQLITE";
}

QString bloklar(const QStringList &komutlar)
{
    // Each command gets its own GO line after it; for example, {"A", "B"} gives "A\nGO\nB\nGO\n".
    QString r;
    for (const QString &k : komutlar)
        r += k + QStringLiteral("\nGO\n");
    return r;
}

QString logDosyasiScripti(TQonDM &dm)
{
    if (sqliteMi(dm))
        return QStringLiteral("-- Günlük (WAL) dosyasını veritabanına işleyip boşaltır, sonra dosyayı sıkıştırır.\n")
               + bloklar({QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), QStringLiteral("VACUUM")});
    return QStringLiteral("-- Günlüğü diske işler, sonra boş alanı geri kazanır (CHECKPOINT sunucu yetkisi ister).\n")
           + bloklar({QStringLiteral("CHECKPOINT"), QStringLiteral("VACUUM")});
}

QString yedekScripti(TQonDM &dm)
{
    const QString ad = yedekleme::VeritabaniAdi(dm.ConnectionInfo());
    // Off SQLite the script is comments only, which GoBloklari drops, so running it does nothing.
    if (!sqliteMi(dm))
        return QStringLiteral("-- PostgreSQL veritabanının yedeği bir SQL komutuyla alınamaz; pg_dump ile alınır:\n"
                              "-- Yönetim > Veritabanı İşlemleri > Verilerin Yedeğini Alma ekranını ya da\n"
                              "-- vemo-cli yedek --pg BAĞLANTI --klasor KLASÖR\n"
                              "-- komutunu kullanın.\n");
    // The folder comes from the parameters, or is the default when that is empty, and passes
    // through KlasorDuzelt before the dated file name is appended.
    const QString klasor = yedekleme::KlasorDuzelt(CurrentParam.Yedek_Klasor.isEmpty() ? yedekleme::VarsayilanKlasor()
                                                                                      : CurrentParam.Yedek_Klasor);
    // VACUUM INTO writes a copy of the SQLite database to the quoted path, whose file name is
    // built from the database name and the current time.
    return QStringLiteral("-- Veritabanının tutarlı bir kopyası (doğrulaması yapılmaz; doğrulanmış yedek için\n"
                          "-- \"Verilerin Yedeğini Alma\" ekranını kullanın).\n")
           + QStringLiteral("VACUUM INTO ") + Dialect::quoted(klasor + yedekleme::VarsayilanDosyaAdi(ad, QDateTime::currentDateTime()))
           + u'\n';
}

QString yedekProseduruScripti()
{
    // Comments only, so running it does nothing; it tells the user how to schedule backups
    // instead.
    return QStringLiteral(
        "-- Bu veritabanı sunucusunda yedek alan saklı yordam kurulamaz. Zamanlanmış yedek için\n"
        "-- programla gelen komutu işletim sisteminin zamanlayıcısına ekleyin, örneğin her gece 02:00'de:\n"
        "--   0 2 * * *  vemo-cli yedek --sqlite /yol/TAV.db --klasor /yedek/klasoru/\n"
        "--   0 2 * * *  vemo-cli yedek --pg \"host=SUNUCU dbname=TAV user=KULLANICI\" --klasor /yedek/klasoru/\n"
        "-- (PostgreSQL şifresi komut satırına yazılmaz; PGPASSFILE ile verin.)\n");
}

QString anahtarVeIndeksScripti(TQonDM &dm)
{
    const CatalogReader katalog(dm);
    QStringList komutlar;
    QString r;
    if (sqliteMi(dm)) {
        r = QStringLiteral("-- SQLite'ta yabancı ve birincil anahtarlar tablo yeniden kurulmadan kaldırılamaz;\n"
                           "-- burada yalnızca indeksler siliniyor.\n");
    } else {
        // Foreign keys are dropped before the primary keys they may depend on.
        for (const schema::ForeignKey &fk : katalog.foreignKeys())
            komutlar << dm.dialect().dropConstraintStatement(fk.table, fk.name);
        for (const schema::PrimaryKey &pk : katalog.primaryKeys())
            komutlar << dm.dialect().dropConstraintStatement(pk.table, pk.name);
    }
    // On either backend, indexes are dropped by their bare name.
    for (const schema::Index &ix : katalog.indexes())
        komutlar << QStringLiteral("DROP INDEX ") + ix.name;
    return r + bloklar(komutlar);
}

// The tables, those that refer to others before the ones they refer to, so that each delete finds
// no rows pointing at it left.
QStringList silmeSirasi(const CatalogReader &katalog)
{
    QStringList kalan = katalog.tableNames();
    const QList<schema::ForeignKey> fks = katalog.foreignKeys();
    QStringList sira;
    // Each pass takes the tables that no other remaining table refers to, and self-references do
    // not count. For example, if A refers to B, pass one yields A and pass two yields B.
    while (!kalan.isEmpty()) {
        QStringList bu;
        for (const QString &t : kalan) {
            const bool bagli = std::any_of(fks.begin(), fks.end(), [&](const schema::ForeignKey &fk) {
                return fk.refTable.compare(t, Qt::CaseInsensitive) == 0 && fk.table.compare(t, Qt::CaseInsensitive) != 0
                       && kalan.contains(fk.table, Qt::CaseInsensitive);
            });
            if (!bagli)
                bu << t;
        }
        if (bu.isEmpty()) // a cycle: the rest in any order
            bu = kalan;
        for (const QString &t : bu)
            kalan.removeAll(t);
        sira << bu;
    }
    return sira;
}

QString bosaltmaScripti(TQonDM &dm)
{
    static const QSet<QString> korunan = {
        QStringLiteral("TBL_PARAM"), QStringLiteral("PARAM"), QStringLiteral("RPTDSGN"), QStringLiteral("TBL_RPTDSGN"),
        QStringLiteral("TBL_PERSONEL"), QStringLiteral("KULLANICI"), QStringLiteral("TBL_BAGLANTI"),
        QStringLiteral("TBL_DEPO"), QStringLiteral("TBL_KASA"), QStringLiteral("TBL_MESAJ_SABLON"),
        QStringLiteral("TBL_SMTP"), QStringLiteral("TBL_PARA_BIRIM"), QStringLiteral("TBL_DOVIZ_KURU")};
    // This banner is not SQL, and GoBloklari joins it to the first batch, so that batch fails
    // unless the user removes it.
    QString r = QStringLiteral("*********** BURAYI SİLİN *************\n\n");
    for (const QString &t : silmeSirasi(CatalogReader(dm))) {
        // Kept tables are matched by exact name. Their DELETE and GO lines are written as
        // comments, and since "-- GO" is no separator, they end up inside the next table's batch.
        const bool kalsin = korunan.contains(t);
        r += (kalsin ? QStringLiteral("-- DELETE FROM ") : QStringLiteral("DELETE FROM ")) + t + u'\n';
        r += (kalsin ? QStringLiteral("-- GO") : QStringLiteral("GO")) + QStringLiteral("\n\n");
    }
    return r;
}

QString kullaniciRefScripti(TQonDM &dm)
{
    // TBL_APPLOG gets PERSONEL_REF here and its two KAYIT columns in the loop below.
    QList<QPair<QString, QString>> alanlar = {{QStringLiteral("TBL_APPLOG"), QStringLiteral("PERSONEL_REF")}};
    for (const char *t : {"TBL_APPLOG", "TBL_STOK", "TBL_STOKFIS", "TBL_FIRMA", "TBL_GOREV", "TBL_BELGE", "TBL_KISI",
                          "TBL_ILETISIM", "TBL_AKTIVITE", "TBL_RPTDSGN"})
        for (const char *s : {"KAYIT_APERSONEL_REF", "KAYIT_UPERSONEL_REF"})
            alanlar.append({QLatin1String(t), QLatin1String(s)});
    for (const char *s : {"SATICI_REF", "ONAY_PERSONEL_REF"})
        alanlar.append({QStringLiteral("TBL_STOKFIS"), QLatin1String(s)});
    for (const char *s : {"KIMDEN_REF", "KIME_REF"})
        alanlar.append({QStringLiteral("TBL_GOREV"), QLatin1String(s)});
    // Each existing column gives one update, for example "update TBL_GOREV set KIME_REF = 1 where
    // KIME_REF IN (6, 7, 9) ", with %2 filled at both places.
    const CatalogReader katalog(dm);
    QStringList komutlar;
    // Only the columns this database has: the others belong to other products of the family.
    for (const auto &[tablo, sutun] : alanlar)
        if (katalog.hasColumn(tablo, sutun))
            komutlar << QStringLiteral("update %1 set %2 = 1 where %2 IN (6, 7, 9) ").arg(tablo, sutun);
    return bloklar(komutlar);
}

} // namespace

QString HazirScriptMetni(TQonDM &dm, THazirScript tur)
{
    switch (tur) {
    case THazirScript::LogDosyasi: return logDosyasiScripti(dm);
    // The table-status query comes from the dialect as it is, built for the application
    // connection.
    case THazirScript::TabloDurumu: return dm.dialect().tableStatusSql(dm.AppConnection());
    case THazirScript::YedekAl: return yedekScripti(dm);
    case THazirScript::YedekProseduru: return yedekProseduruScripti();
    case THazirScript::AnahtarVeIndeksSil: return anahtarVeIndeksScripti(dm);
    case THazirScript::TablolariBosalt: return bosaltmaScripti(dm);
    case THazirScript::KullaniciRef: return kullaniciRefScripti(dm);
    }
    // Reached only for a value outside the enum, and gives empty text.
    return QString();
}
