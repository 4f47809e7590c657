#pragma once
#include "applogger.h"
#include "denetimsutunlari.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <QList>
#include <QVector>

class TDM;
class TQuery;
struct TField;

// One visit of a record and its audit entry: the row is opened (new, for a change or to look at),
// then saved or given up. The record form and every service that saves a row as the record form
// would go through it, so that the entry reads the same whoever saves.
class TKayitZiyareti
{
public:
    enum class TTur { YeniKayit, Degisiklik, Bakma };

    explicit TKayitZiyareti(TDM &dm);

    // Starts a visit of a row of `tablo` opened by the screen captioned `baslik`: the entry's
    // description and its first line. `zaman` is when the row was opened; null: now.
    void Ac(TTur tur, const QString &baslik, const QString &tablo, const QDateTime &zaman = QDateTime());
    // Forgets the visit without an entry (a new row given up).
    void Birak();
    bool Acik() const { return m_acik; }

    // Saves the row being inserted or changed in `q` in one transaction: for a change the changed
    // columns as a line of the entry, the audit columns filled as `kip` says, the row, and the visit's
    // entry with `entTip` and the row's key. `zaman` is the time of the save; null: the server's now.
    // A visit not opened yet begins with the save, on the query's table. Returns the row's key. On failure nothing is stored, `q` is back as it was before, the entry
    // keeps the line "KAYDEDİLİRKEN HATA OLUŞTU: ..." for a later save, and the error goes on.
    QVariant Kaydet(TQuery &q, TDenetimKipi kip, int entTip, const QDateTime &zaman = QDateTime());
    // A change is saved only while the stored row is still the one the visit opened; otherwise the
    // save raises a TKayitCakismasi and stores nothing. After this call the next save stores the row
    // as it is over the other change, and the entry says so.
    void UzerineYaz() { m_uzerineYaz = true; }
    // Ends the visit of an opened row without saving it: its entry ends with "Kayıttan vazgeçildi.".
    void Vazgec(int entTip, const QVariant &ref);
    // For a batch that writes the row itself, inside a save point of its own per row: the entry of the
    // row just stored with key `ref` at `zaman`, as Kaydet writes it. A change gives the row before and
    // after (values in the order of `alanlar`) for its change lines. The entry goes in without a save
    // point of its own (TAppLogger::SaveIslemIcinde).
    void Kaydedildi(const QVariant &ref, int entTip, const QDateTime &zaman, const QList<TField> &alanlar = {},
                    const QVector<QVariant> &eski = {}, const QVector<QVariant> &yeni = {});

private:
    QString aciklama(TTur tur) const;
    void satir(const QDateTime &zaman, const QString &text);
    void degisiklikSatirlari(const QDateTime &zaman, const QString &degisiklikler);
    void girisiBitir(int entTip, const QVariant &anahtar, const QDateTime &zaman);
    void kaydetIslem(TQuery &q, TDenetimKipi kip, int entTip, const QDateTime &zaman, QVariant &anahtar);

    TDM &m_dm;
    TAppLogger m_log;
    QString m_baslik;
    QString m_tablo;
    TTur m_tur = TTur::YeniKayit;
    bool m_acik = false;
    bool m_uzerineYaz = false;
};
