/*
 * Writes the audit entry of one visit of a record. Ac clears the entry, sets its description and
 * writes a first line. Kaydet then stores the query's row in one transaction and finishes the
 * entry. Kaydedildi finishes the entry for a row that a batch stored itself. Vazgec ends an opened
 * visit without a save, and Birak drops it with no entry. m_acik marks an open visit and
 * m_uzerineYaz allows the next change to be written over another user's change; every line goes
 * into m_log.Ayrinti with a time stamp.
 */
#include "kayitziyareti.h"

#include "currentuser.h"
#include "kayitcakismasi.h"
#include "dm.h"
#include "schema.h"

#include "core/verror.h"

namespace {

// The change list of a visit leaves out the audit columns and the history column.
const QStringList &degisiklikDisi()
{
    static const QStringList list = schema::auditColumns + QStringList{QStringLiteral("KAYIT_GECMIS")};
    return list;
}

} // namespace

TKayitZiyareti::TKayitZiyareti(TDM &dm) : m_dm(dm), m_log(dm) {}

QString TKayitZiyareti::aciklama(TTur tur) const
{
    // Indexed in the order of TTur. For example, caption "Personel", table PERSONEL and
    // TTur::Degisiklik give "Personel - PERSONEL - Değişiklik".
    static const QString turler[] = {QStringLiteral(" - Yeni kayıt"), QStringLiteral(" - Değişiklik"),
                                     QStringLiteral(" - Kayda bakma")};
    return m_baslik + QStringLiteral(" - ") + m_tablo + turler[int(tur)];
}

void TKayitZiyareti::satir(const QDateTime &zaman, const QString &text)
{
    m_log.Ayrinti.append(TAppLogger::ZamanDamgasi(zaman) + text);
}

void TKayitZiyareti::Ac(TTur tur, const QString &baslik, const QString &tablo, const QDateTime &zaman)
{
    static const QString ilkSatir[] = {QStringLiteral("Yeni kayıt açıldı."), QStringLiteral("Kayıt değiştirme açıldı."),
                                       QStringLiteral("Kayıt görüntüleme açıldı.")};
    // Resetting the overwrite flag here keeps a permission given in an earlier visit from applying
    // to this one.
    m_log.Clear();
    m_uzerineYaz = false;
    m_tur = tur;
    m_baslik = baslik;
    m_tablo = tablo;
    m_acik = true;
    // A null opening time takes the server's clock, so the start time never depends on the
    // workstation's clock.
    m_log.StartTime = zaman.isValid() ? zaman : m_dm.ServerNow();
    m_log.Aciklama = aciklama(tur);
    satir(m_log.StartTime, ilkSatir[int(tur)]);
}

void TKayitZiyareti::Birak()
{
    m_log.Clear();
    m_acik = false;
}

// Runs only inside the transaction that Kaydet opens. Any throw from here is undone there.
void TKayitZiyareti::kaydetIslem(TQuery &q, TDenetimKipi kip, int entTip, const QDateTime &zaman, QVariant &anahtar)
{
    // Only a change is checked for another user's edit and listed; an insert goes straight to the
    // audit columns.
    if (q.State() == TDataSetState::Edit) {
        if (m_uzerineYaz)
            satir(zaman, QStringLiteral("Kayıt, açıldıktan sonra başka bir kullanıcının yaptığı değişikliğin üzerine yazıldı."));
        else if (q.SaklananDegisti())
            throw TKayitCakismasi();
        // The change list is built before DenetimSutunlariniDoldur runs, and the audit and history
        // columns are left out.
        degisiklikSatirlari(zaman, m_dm.KayitDegisiklikList(m_tablo, q, degisiklikDisi()));
    }
    DenetimSutunlariniDoldur(q, kip, CurrentUser.Ref, zaman);
    q.Post();
    q.SatiriYenile(); // a later save's check for another user's change compares like with like
    // The key is read only after the row is posted and refreshed.
    anahtar = q.Value(q.KeyFieldName);
    girisiBitir(entTip, anahtar, zaman);
    // The entry is written while the transaction is still open, before Kaydet commits.
    m_log.Save();
}

void TKayitZiyareti::degisiklikSatirlari(const QDateTime &zaman, const QString &degisiklikler)
{
    satir(zaman, QStringLiteral("Değişen veri alanları.\r") + degisiklikler);
    satir(zaman, QStringLiteral("Kayıt gerçekleştirildi."));
}

void TKayitZiyareti::girisiBitir(int entTip, const QVariant &anahtar, const QDateTime &zaman)
{
    m_log.EntTableName = m_tablo;
    m_log.EntTip = entTip;
    // A key that is not an integer becomes 0 here, as QVariant::toInt gives.
    m_log.EntRef = anahtar.toInt();
    m_log.EndTime = zaman;
    satir(zaman, QStringLiteral("Kayıt gerçekleştirildi."));
}

void TKayitZiyareti::Kaydedildi(const QVariant &ref, int entTip, const QDateTime &zaman, const QList<TField> &alanlar,
                                const QVector<QVariant> &eski, const QVector<QVariant> &yeni)
{
    // Only a change visit gets change lines; they come from the caller's before and after values,
    // not from a query.
    if (m_tur == TTur::Degisiklik)
        degisiklikSatirlari(zaman, DegisiklikSatirlari(alanlar, eski, yeni, degisiklikDisi()));
    girisiBitir(entTip, ref, zaman);
    // No save point of its own; this relies on the batch's save point for the row.
    m_log.SaveIslemIcinde();
    m_acik = false;
}

QVariant TKayitZiyareti::Kaydet(TQuery &q, TDenetimKipi kip, int entTip, const QDateTime &zaman)
{
    // One time serves the opening, every line and the audit columns of this save.
    const QDateTime now = zaman.isValid() ? zaman : m_dm.ServerNow();
    // The automatic opening reuses the caption of the previous visit, which is empty when there
    // was none.
    if (!m_acik) // a save without an opening: the visit begins with it
        Ac(q.State() == TDataSetState::Insert ? TTur::YeniKayit : TTur::Degisiklik, m_baslik, q.TableName, now);
    // These snapshots let a failed save leave the query and the entry's lines exactly as before,
    // so the user can retry.
    const TQuery::TDurum once = q.Durum();
    const QStringList oncekiSatirlar = m_log.Ayrinti;
    auto geriAl = [&] {
        q.DurumaDon(once);
        m_log.Ayrinti = oncekiSatirlar;
    };
    QVariant anahtar;
    try {
        TTransactionGuard tr(m_dm);
        kaydetIslem(q, kip, entTip, now, anahtar);
        tr.Commit();
    } catch (const VemoError &e) {
        // The error line is added after the lines are restored, so it survives into the entry of a
        // later successful save.
        geriAl();
        satir(now, QStringLiteral("KAYDEDİLİRKEN HATA OLUŞTU: ") + e.message());
        throw;
    } catch (...) {
        geriAl();
        throw;
    }
    // Only a save that commits closes the visit and uses up an overwrite permission.
    m_acik = false;
    m_uzerineYaz = false;
    return anahtar;
}

void TKayitZiyareti::Vazgec(int entTip, const QVariant &ref)
{
    // Without an open visit nothing is written, so a second call, or one after a save, adds no
    // entry.
    if (!m_acik)
        return;
    m_log.EntTableName = m_tablo;
    m_log.EntTip = entTip;
    m_log.EntRef = ref.toInt();
    // An abandoned visit is always described as a look at the record, whatever kind it was opened
    // as.
    m_log.Aciklama = aciklama(TTur::Bakma);
    m_log.EndTime = m_dm.ServerNow();
    satir(m_log.EndTime, QStringLiteral("Kayıttan vazgeçildi."));
    m_acik = false;
    m_log.Save();
}
