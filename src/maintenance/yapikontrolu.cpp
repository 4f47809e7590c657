/*
 * Drives the structure check and turns its failures into false returns reported through the
 * optional Mesaj and Log callbacks rather than exceptions. Oku clears the earlier models,
 * difference and result text, then reads the target's catalogue, then the reference from the
 * internal definition, a script file or a second database, and compares them through
 * TYapiKarsilastirici. Uygula hands the stored difference to TYapiGuncelleme, so a read and
 * comparison must come first.
 */
#include "yapikontrolu.h"
#include "betikyapisi.h"
#include "yapiguncelleme.h"
#include "yapikarsilastirici.h"

#include "core/verror.h"
#include "data/qondm.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Fewer tables than this: the reference is no schema of the program.
constexpr int kEnAzTablo = 4;

// The definition's view name; both models are read under it so their view columns compare by the
// same name.
QString gorunumAdi() { return schema::definition().viewName; }

} // namespace

TYapiKontrolu::TYapiKontrolu(TQonDM &hedef) : m_hedef(hedef) {}

void TYapiKontrolu::log(const QString &s) const
{
    if (Log)
        Log(s);
}

void TYapiKontrolu::mesaj(const QString &s) const
{
    if (Mesaj)
        Mesaj(s);
}

QString TYapiKontrolu::IcBetik(const TQonDM &dm)
{
    // Puts a go line between statements and after the last: statements a, b, c give
    // "a\ngo\nb\ngo\nc\ngo\n".
    return dm.dialect().schemaStatements(schema::definition()).join(QStringLiteral("\ngo\n")) + QStringLiteral("\ngo\n");
}

bool TYapiKontrolu::AnaOkundu() const
{
    // With kEnAzTablo at 4, a reference of three tables counts as unread, which also makes Uygula
    // do nothing.
    return m_ana.Tablolar.size() >= kEnAzTablo;
}

bool TYapiKontrolu::Oku()
{
    m_ana = {};
    m_hedefModeli = {};
    m_fark = {};
    m_sonuc.clear();
    // The target is read first; if it fails, the reference is never read and the cleared members
    // stay empty.
    if (!hedefiOku() || !anayiOku())
        return false;
    if (!AnaOkundu()) {
        mesaj(QStringLiteral("DB yapısı ana veritabanından okunamadı!"));
        log(QStringLiteral("< DB yapısı ana veritabanından okunamadı! >"));
        return false;
    }
    log(QStringLiteral("< Okuma tamamlandı. >"));
    return Karsilastir();
}

bool TYapiKontrolu::hedefiOku()
{
    // A target that cannot be read is not compared: an empty model would ask for every table again.
    try {
        if (!m_hedef.Connected())
            throw VemoError(QStringLiteral("Veritabanı bağlantısı açık değil."));
        log(QStringLiteral("Database: Target opened."));
        m_hedefModeli = TYapiModeli::Katalogdan(m_hedef.AppConnection(), m_hedef.dialect(), gorunumAdi(),
                                                m_hedef.dialect().routineNames(schema::definition()));
        return true;
    } catch (const VemoError &e) {
        mesaj(e.message());
        log(QStringLiteral("Error: ") + e.message());
        return false;
    }
}

bool TYapiKontrolu::anayiOku()
{
    const QStringList fonksiyonlar = m_hedef.dialect().routineNames(schema::definition());
    try {
        switch (Kaynak) {
        case TAnaKaynak::IcBetik:
            m_ana = TYapiModeli::Tanimdan(schema::definition(), m_hedef.dialect());
            break;
        case TAnaKaynak::BetikDosyasi: {
            QFile f(BetikDosyasi);
            if (!f.open(QIODevice::ReadOnly))
                throw VemoError(QStringLiteral("\"%1\" betik dosyası okunamadı.").arg(BetikDosyasi));
            m_ana = TBetikYapisi::Oku(QString::fromUtf8(f.readAll()), m_hedef, gorunumAdi(), fonksiyonlar);
            break;
        }
        case TAnaKaynak::Veritabani: {
            TQonDM ana;
            DBConnectionInfo info = AnaBaglanti;
            // The second database always uses the target's backend, whatever AnaBaglanti names,
            // with a ten-second connect timeout.
            info.ServerType = m_hedef.DB_DBServerType;
            info.ConnectTimeoutSec = 10;
            // SQLite would make an empty database of a file that is not there.
            if (info.ServerType == u"SQLITE" && !QFileInfo::exists(info.Database))
                throw VemoError(QStringLiteral("\"%1\" veritabanı dosyası bulunamadı!").arg(info.Database));
            ana.Connect(info);
            log(QStringLiteral("Veritabanı: Ana veritabanı açıldı."));
            m_ana = TYapiModeli::Katalogdan(ana.AppConnection(), ana.dialect(), gorunumAdi(), fonksiyonlar);
            break;
        }
        }
        return true;
    } catch (const VemoError &e) {
        mesaj(e.message());
        log(QStringLiteral("Hata: ") + e.message());
        return false;
    }
}

bool TYapiKontrolu::Karsilastir()
{
    m_sonuc.clear();
    bool tamam = true;
    try {
        // A new comparer on each call, so Karsilastir can run again on the same models, for
        // example with SutunSirasi changed, without rereading them.
        m_fark = TYapiKarsilastirici(m_ana, m_hedefModeli, m_hedef.dialect()).Karsilastir(SutunSirasi);
        m_sonuc = m_fark.Metin();
    } catch (const VemoError &e) {
        // Emptied on failure so no script from an earlier comparison stays behind for Uygula.
        m_fark = {};
        mesaj(e.message());
        m_sonuc = QStringLiteral("Hata: ") + e.message();
        tamam = false;
    }
    log(QStringLiteral("< Karşılaştırma tamamlandı. >"));
    return tamam;
}

void TYapiKontrolu::Uygula()
{
    if (!AnaOkundu())
        return;
    TYapiGuncelleme::Uygula(m_hedef, m_fark);
}
