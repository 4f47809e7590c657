#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

class QSqlQuery;

// An account of the chart (omplan) with the codes of its first economic row (obplan, ohazir).
struct THesapBilgisi
{
    int Say = 0;
    QString Kodu;
    QString Adi;
    QString Ekonomik;    // obplan.Kodu
    QString Finans;      // ohazir.FinansKod
    QString Fonksiyonel; // ohazir.FonksiyonelKod
};

// A unit of the institution (Birim).
struct TBirim
{
    int Say = 0;
    QString Kodu;
    QString Acklama;
    QVariant KurumNo;
    QString KurumsalKod;
    QString Metin() const { return Kodu + QLatin1Char(' ') + Acklama; }
};

// The reads of the accounting database: accounts, units, voucher numbers. Values are bound as
// parameters; a database error is thrown as VemoError with the server's text.
class TMuhasebeDB
{
public:
    explicit TMuhasebeDB(QSqlDatabase db) : m_db(std::move(db)) {}

    // The account of a code with its economic, financing and functional codes; none when the chart has
    // no such code (an empty code is not in the chart).
    std::optional<THesapBilgisi> HesapBul(const QString &kod);
    QList<TBirim> Birimler(); // by code
    std::optional<TBirim> BirimBul(int say);
    // The largest FisNo of the voucher headers of a kind, plus 1; 1 when there is none.
    int SonrakiFisNo(int tur);
    bool FisNoKullanilmis(int tur, int fisNo);

    // Prepares and runs a statement with its values bound in order; throws on an error.
    QSqlQuery Calistir(const QString &sql, const QVariantList &degerler = {});
    QSqlDatabase &Db() { return m_db; }

private:
    QSqlDatabase m_db;
};
