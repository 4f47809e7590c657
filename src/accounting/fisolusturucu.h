#pragma once
#include "muhasebedb.h"

#include <functional>
#include <optional>

class TCalismaFisi;
struct TFisSatiri;
struct TMuhParametreleri;
struct TTahakkukToplamlari;

// "Fiş Oluştur": the lines of the accrual voucher from the period's totals and the account codes of
// the parameters, written into the working voucher.
class TFisOlusturucu
{
public:
    // The chart look-up: the account of a code or none; throws VemoError on a database error.
    using THesapBul = std::function<std::optional<THesapBilgisi>(const QString &)>;
    using TUyari = std::function<void(const QString &)>;

    TFisOlusturucu(TCalismaFisi &fis, THesapBul hesapBul, TUyari uyari);

    // Empties the working voucher and builds the lines again; nothing when the net pay is not positive.
    void Olustur(const TTahakkukToplamlari &t, const TMuhParametreleri &p);

    int ERef = 0;         // the last line number used
    bool HataVar = false; // an account of the voucher is not in the chart

private:
    void borc(const QString &kod, double tutar, bool yeniSatir = false) { ekle(kod, tutar, true, yeniSatir); }
    void alacak(const QString &kod, double tutar, bool yeniSatir = false) { ekle(kod, tutar, false, yeniSatir); }
    void ekle(const QString &kod, double tutar, bool borcMu, bool yeniSatir);
    void hesapDetayi(TFisSatiri &s, const QString &kod);

    TCalismaFisi &m_fis;
    THesapBul m_hesapBul;
    TUyari m_uyari;
};
