#include "fisolusturucu.h"

#include "calismafisi.h"
#include "muhparametreleri.h"
#include "tahakkuktoplami.h"

#include "core/rounding.h"
#include "core/verror.h"

namespace {
constexpr double Esik = 0.00001; // an amount at or below this is none
}

TFisOlusturucu::TFisOlusturucu(TCalismaFisi &fis, THesapBul hesapBul, TUyari uyari)
    : m_fis(fis), m_hesapBul(std::move(hesapBul)), m_uyari(std::move(uyari))
{}

void TFisOlusturucu::Olustur(const TTahakkukToplamlari &t, const TMuhParametreleri &p)
{
    HataVar = false;
    m_fis.Bosalt();
    ERef = 0;
    const TTahakkukToplami &d = t.Donem;
    if (d[QStringLiteral("NET_ODEME")] <= 0)
        return;
    // Earnings on the expense account of their payroll type, unless the earning has an account of its own.
    for (const TTahakkukToplami &tur : t.Turler) {
        const QString gider = p.GiderHesabi(tur.BordroTuru);
        for (int i = 1; i <= 15; ++i)
            if (tur.Kazanc(i) > Esik)
                borc(p.KzHpKod.at(i - 1).isEmpty() ? gider : p.KzHpKod.at(i - 1), tur.Kazanc(i));
    }
    borc(p.Muh(2), d[QStringLiteral("SSK_ISVEREN")]);
    borc(p.Muh(3), d[QStringLiteral("SSK_ISS_ISVEREN")]);
    for (int j = 1; j <= 5; ++j)
        if (!p.KsHpKod.at(j - 1).isEmpty() && d.Kesinti(j) > 0)
            alacak(p.KsHpKod.at(j - 1), d.Kesinti(j));
    alacak(p.Muh(6), d[QStringLiteral("V_TUTAR")], true);
    alacak(p.Muh(7), d[QStringLiteral("DV_TUTAR")]);
    alacak(p.Muh(8), d[QStringLiteral("SSK_ISCI")]);
    alacak(p.Muh(9), d[QStringLiteral("SSK_ISVEREN")]);
    alacak(p.Muh(10), d[QStringLiteral("SSK_ISS_ISCI")]);
    alacak(p.Muh(11), d[QStringLiteral("SSK_ISS_ISVEREN")], true);
    borc(p.Muh(4), d[QStringLiteral("AGI_TUTAR")], true);
    alacak(p.Muh(12), d[QStringLiteral("NET_ODEME")]);
}

// Adds to the line of the account (or starts one). A debit clears the credit and a credit the debit,
// so an account used on both sides keeps the side written last.
void TFisOlusturucu::ekle(const QString &kod, double tutar, bool borcMu, bool yeniSatir)
{
    TFisSatiri s = yeniSatir ? TFisSatiri() : m_fis.Bul(kod);
    const bool yeni = s.Ref == 0;
    if (yeni) {
        s.Ref = ++ERef;
        // A new line without an amount is discarded before its account is looked up: an account that
        // books nothing this month (the allowance since 2022) need not be in the chart.
        if (tutar <= Esik)
            return;
        hesapDetayi(s, kod);
    }
    if (borcMu) {
        s.BORC = rnd2(s.BORC + tutar);
        s.ALACAK = 0;
    } else {
        s.ALACAK = rnd2(s.ALACAK + tutar);
        s.BORC = 0;
    }
    if (s.BORC <= Esik && s.ALACAK <= Esik)
        return; // discarded; its line number is not reused
    m_fis.Yaz(s, yeni);
}

void TFisOlusturucu::hesapDetayi(TFisSatiri &s, const QString &kod)
{
    s.HPKOD = kod;
    s.HPADI = kod;
    try {
        const std::optional<THesapBilgisi> h = m_hesapBul(kod);
        if (!h) {
            HataVar = true;
            m_uyari(QStringLiteral("Hesap bulunamadı! (") + kod + QLatin1Char(')'));
            return;
        }
        s.HPKOD = h->Kodu;
        s.HPADI = h->Adi;
        s.EKONOMIK = h->Ekonomik;
        s.FINANS = h->Finans;
        s.FONKSIYONEL = h->Fonksiyonel;
    } catch (const VemoError &e) {
        m_uyari(QStringLiteral("Hesap okunamadı! (") + e.message() + QLatin1Char(')'));
    }
}
