/*
 * Saves a voucher into the accounting database. FisKaydet first rejects an empty or unbalanced
 * line list, before it touches the server. It then takes a server lock and opens a transaction,
 * resolves the unit and the voucher number, inserts the header into ofishd and each line into
 * ofishr, and commits. The lock guard is built before the transaction guard, so they are destroyed
 * in reverse order. After a commit, or after a rollback on any throw, the lock is released only
 * once this save's rows are final.
 */
#include "fiskaydet.h"

#include "muhasebedb.h"

#include "core/formatfloat.h"
#include "core/verror.h"
#include "data/muhbaglanti.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace {

constexpr int KilitBeklemesi = 30; // seconds a save waits for another workstation's save

// The numbering lock of the accounting database, released whatever happens.
class TFisNoKilidi
{
public:
    explicit TFisNoKilidi(TMuhasebeDB &muh) : m_muh(muh)
    {
        // GET_LOCK gives 1 when the lock is taken, 0 on timeout and NULL on error. toInt() turns
        // NULL into 0, so both failures throw. The name includes database(), so savers of
        // different databases on one server do not wait on each other.
        QSqlQuery q = m_muh.Calistir(QStringLiteral("select GET_LOCK(concat('vemo_fisno_', database()), ?)"), {KilitBeklemesi});
        if (!q.next() || q.value(0).toInt() != 1)
            throw VemoError(QStringLiteral("Fiş numarası alınamadı: başka bir bilgisayar şu anda fiş kaydediyor. "
                                           "Biraz sonra tekrar deneyin."));
    }
    ~TFisNoKilidi()
    {
        // A destructor may run while an exception unwinds, and a second exception there would end
        // the program, so any error is swallowed.
        try {
            m_muh.Calistir(QStringLiteral("select RELEASE_LOCK(concat('vemo_fisno_', database()))"));
        } catch (...) {
            // the lock ends with the session anyway
        }
    }

private:
    TMuhasebeDB &m_muh;
};

// The transaction of the save, rolled back unless committed.
class TMuhIslem
{
public:
    explicit TMuhIslem(QSqlDatabase &db) : m_db(db)
    {
        if (!m_db.transaction())
            throw VemoError(QStringLiteral("Muhasebe veritabanında işlem başlatılamadı: ") + MuhHataMetni(m_db.lastError()));
    }
    ~TMuhIslem()
    {
        // A guard left without Onayla undoes everything written so far, so each throw below leaves
        // nothing behind.
        if (!m_bitti)
            m_db.rollback();
    }
    void Onayla()
    {
        if (!m_db.commit())
            throw VemoError(QStringLiteral("Fiş kaydedilemedi: ") + MuhHataMetni(m_db.lastError()));
        // The flag is set only after a successful commit. A failed commit still gets the rollback
        // from the destructor.
        m_bitti = true;
    }

private:
    QSqlDatabase &m_db;
    bool m_bitti = false;
};

// An amount of 0 is written empty.
QVariant tutar(double v) { return v == 0 ? QVariant(QMetaType::fromType<double>()) : QVariant(v); }

// A text that is not set is written empty (NULL), not as a text of no characters.
QVariant metin(const QString &s) { return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s); }

} // namespace

double FisFarki(const QList<TFisSatiri> &satirlar)
{
    // The raw doubles are summed without rounding, so the difference may carry a binary residue,
    // for example 1e-14 for lines that agree.
    double borc = 0, alacak = 0;
    for (const TFisSatiri &s : satirlar) {
        borc += s.BORC;
        alacak += s.ALACAK;
    }
    return borc - alacak;
}

// The bound is inclusive: a difference of 0.005 passes and 0.006 fails.
bool FarkDengeli(double fark) { return std::abs(fark) <= 0.005; }

bool FisDengeli(const QList<TFisSatiri> &satirlar) { return FarkDengeli(FisFarki(satirlar)); }

int FisKaydet(QSqlDatabase db, const TFisBasligi &baslik, const QList<TFisSatiri> &satirlar)
{
    // Both checks run before the lock and the transaction, so a rejected voucher never makes other
    // workstations wait.
    if (satirlar.isEmpty())
        throw VemoError(QStringLiteral("Fişte satır yok; kaydedilecek bir şey bulunmuyor."));
    if (!FisDengeli(satirlar))
        throw VemoError(QStringLiteral("Fişin borç ve alacak toplamları tutmuyor (fark: %1). Fiş kaydedilmedi.")
                            .arg(FormatFloat(QStringLiteral("#,##0.00"), FisFarki(satirlar))));
    TMuhasebeDB muh(db);
    TFisNoKilidi kilit(muh);
    TMuhIslem islem(db);
    const std::optional<TBirim> birim = muh.BirimBul(baslik.BirimSay);
    if (!birim)
        throw VemoError(QStringLiteral("Birim bulunamadı!"));
    // A proposed number is kept only if no header of the same Tur has it. With proposal 12 already
    // used and a largest FisNo of 40, the voucher gets 41. A proposal of 0 always takes the next
    // number.
    const int fisNo = baslik.FisNo > 0 && !muh.FisNoKullanilmis(baslik.Tur, baslik.FisNo) ? baslik.FisNo
                                                                                          : muh.SonrakiFisNo(baslik.Tur);
    try {
        muh.Calistir(QStringLiteral("insert into ofishd (Tur, IslemTuru, FisNo, tarih, Remark, KurumNo) "
                                    "values (?, ?, ?, ?, ?, ?)"),
                     {baslik.Tur, baslik.IslemTuru, fisNo, baslik.Tarih, metin(baslik.Aciklama), birim->KurumNo});
    } catch (const VemoError &e) {
        // The guard rolls back after this rethrow.
        throw VemoError(QStringLiteral("Fiş başlığı yazılamadı: ") + e.message());
    }
    const QString satirSQL = QStringLiteral(
        "insert into ofishr (FisNo, Tur, islemturu, tarih, muhkodu, ButKodu, Aciklama, borc, alacak, KurumsalKod, "
        "FinansKod, FonksiyonelKod, KurumNo, birimi, satirno) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // satirno is fisNo * 100 + the 1-based position, so the third line of voucher 41 gets 4103.
    for (qsizetype n = 0; n < satirlar.size(); ++n) {
        const TFisSatiri &s = satirlar.at(n);
        try {
            muh.Calistir(satirSQL, {fisNo, baslik.Tur, baslik.IslemTuru, baslik.Tarih, metin(s.HPKOD), metin(s.EKONOMIK),
                                    metin(s.HPADI), tutar(s.BORC), tutar(s.ALACAK), metin(birim->KurumsalKod), metin(s.FINANS),
                                    metin(s.FONKSIYONEL), birim->KurumNo, metin(birim->Kodu), fisNo * 100 + int(n) + 1});
        } catch (const VemoError &e) {
            // The message gives the 1-based line and its account code. The guard's rollback also
            // removes the header.
            throw VemoError(
                QStringLiteral("Fişin %1. satırı (%2) yazılamadı; fiş kaydedilmedi.\n%3").arg(n + 1).arg(s.HPKOD, e.message()));
        }
    }
    islem.Onayla();
    // The returned number may differ from the proposed one, and the caller shows this one.
    return fisNo;
}
