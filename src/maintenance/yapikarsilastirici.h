#pragma once
#include "yapifarki.h"
#include "yapimodeli.h"

class Dialect;

// Compares a reference structure with a target and writes the difference script in the target's
// dialect. What only the target has (tables, columns, indexes, keys) is kept and named in the notes:
// the check adds and widens, it never drops data. Where ALTER TABLE cannot make a change (SQLite), the
// table is rebuilt: new table, copy of the rows, drop, rename, its indexes again.
class TYapiKarsilastirici
{
public:
    TYapiKarsilastirici(const TYapiModeli &ana, const TYapiModeli &hedef, const Dialect &dialect);
    // `sutunSirasi`: a table whose columns stand in another order is rebuilt in the reference's order
    // (only where tables are rebuilt anyway; PostgreSQL keeps its order).
    TYapiFarki Karsilastir(bool sutunSirasi = false);

    // The name a table is built under before it takes the old one's place.
    static QString GeciciTabloAdi() { return QStringLiteral("VEMO_YAPI_YENI"); }

private:
    void tablolar();
    void eksikTablo(const schema::Table &t);
    void tablo(const schema::Table &t, const TYapiTablosu &canli);
    bool yerindeDegisir(const schema::Table &t, const TYapiTablosu &canli, QStringList &komutlar,
                        QStringList &anahtarlar);
    void yenidenKur(const schema::Table &t, const TYapiTablosu &canli);
    void indeksler();
    void yabanciAnahtarlar();
    void gorunumVeFonksiyonlar();
    QString varsayilan(const QString &tablo, const QString &sutun) const;

    const TYapiModeli &m_ana;
    const TYapiModeli &m_hedef;
    const Dialect &m_dialect;
    schema::Schema m_sema; // the reference as the dialect's builders take it
    bool m_sutunSirasi = false;
    TYapiFarki m_fark;
    QStringList m_tabloKomutlari; // tables and columns
    QStringList m_sonKomutlar;    // indexes and keys, after every table is there
    QStringList m_yeniTablolar;   // made or rebuilt here: their indexes and keys come with them
};
