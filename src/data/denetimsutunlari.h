#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

class TQuery;

// How a save fills the audit columns (KAYIT_DURUM, KAYIT_APERSONEL_REF, KAYIT_ATRH, KAYIT_UPERSONEL_REF,
// KAYIT_UTRH) of the row being inserted or changed.
enum class TDenetimKipi {
    // Only the columns that are empty: the record form's own rule.
    BosOlanlar,
    // The change columns always, so the row names its last changing user. A new row gets KAYIT_DURUM 0
    // and its creation columns (a copy's were copied from another row and do not belong to it); a
    // changed row keeps them, filled only where empty.
    SonDegisiklik,
};

// Fills the audit columns of the current row of `q` for the user at the time. A user key of 0 or less
// (nobody logged in) leaves the user columns empty. Columns the table lacks are skipped.
void DenetimSutunlariniDoldur(TQuery &q, TDenetimKipi kip, int kullaniciRef, const QDateTime &zaman);
// The same rule over a row held elsewhere (`yeniSatir`: being inserted): `bos` tells whether one of its
// audit columns is empty, `yaz` fills one.
void DenetimSutunlariniDoldur(bool yeniSatir, TDenetimKipi kip, int kullaniciRef, const QDateTime &zaman,
                              const std::function<bool(const QString &)> &bos,
                              const std::function<void(const QString &, const QVariant &)> &yaz);
