/*
 * Fills a new payroll record's defaults from its calculation context. Fixed earnings and
 * deductions come first, then either the attendance fee or the worked days, weekend share, hourly
 * rate and child allowances, and a full calculation last. The date helpers read stored date
 * columns and measure how much of a period the employee worked, which is where workedDays gets its
 * day count.
 */
#include "puantajvarsayilan.h"

#include "core/rounding.h"
#include "core/verror.h"

#include <algorithm>

namespace {

// Covers earning slots 1-15 and deduction slots 1-5. A positive fixed amount becomes multiplier 1
// times that amount, and every other slot is reset to 0, overwriting what the record held.
void fixedAmounts(const TSicilBilgi &s, TPuantaj &r)
{
    for (int i = 1; i <= 15; ++i) {
        const bool fixed = s.KZ_SABITi[i] > 0;
        r.KZ_CARPANi[i] = fixed ? 1 : 0;
        r.KZ_KATSAYIi[i] = fixed ? s.KZ_SABITi[i] : 0;
    }
    for (int j = 1; j <= 5; ++j) {
        const bool fixed = s.KS_SABITi[j] > 0;
        r.KS_CARPANi[j] = fixed ? 1 : 0;
        r.KS_KATSAYIi[j] = fixed ? s.KS_SABITi[j] : 0;
    }
}

// Of a whole period's D days, 4 are weekend days; a part of the period gets its share of them.
constexpr double kHaftaSonuGunu = 4;

void workedDays(const TPuantajBaglam &c, TPuantaj &r)
{
    const TSicilBilgi &s = c.Sicil;
    const int D = c.Donem.DONEM_KAC_GUN;
    const int gun = DonemdeCalisilanGun(c);
    // Weekend days scale with the days worked and round to whole days. For example, D=30 and
    // gun=15 gives 4*15/30=2, so slot 1 gets 13 days and slot 2 gets 2. With D of 0 there are no
    // weekend days.
    const int haftaSonu = D > 0 ? int(RoundDecimal(kHaftaSonuGunu * gun / D, 0)) : 0;
    r.KZ_CARPANi[1] = gun - haftaSonu;
    r.KZ_KATSAYIi[1] = rnd4(s.UCRET);
    r.KZ_CARPANi[2] = haftaSonu;
    r.KZ_KATSAYIi[2] = rnd4(s.UCRET);
    r.KZ_KATSAYIi[3] = rnd4(s.UCRET / 8); // hourly rate of an eight-hour day; the hours stay as proposed
    // Role index 0 means no earning holds that role, so the allowance is skipped.
    if (const int i = c.Roller.KucukCocuk) {
        r.KZ_CARPANi[i] = s.YARDIM_KUCUK_COCUK_SAYISI;
        r.KZ_KATSAYIi[i] = c.Katsayi.COCUK_KUCUK_YARDIM_TUTAR;
    }
    if (const int i = c.Roller.BuyukCocuk) {
        r.KZ_CARPANi[i] = s.YARDIM_BUYUK_COCUK_SAYISI;
        r.KZ_KATSAYIi[i] = c.Katsayi.COCUK_BUYUK_YARDIM_TUTAR;
    }
}

} // namespace

QDate TarihDegeri(const QVariant &v)
{
    // Anything other than a date or date-time is parsed from its first ten characters; text that
    // is not an ISO date yields an invalid date.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate();
    // Stored text: "2026-01-15", with "T00:00:00" or " 00:00:00" after it.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool DonemdeCalisiyor(const QDate &giris, const QDate &cikis, const QDate &bas, const QDate &bit)
{
    if (!giris.isValid())
        return false;
    // An invalid exit date or period start leaves that side open, and an invalid period end
    // accepts any hire date.
    return (!bit.isValid() || giris <= bit) && (!cikis.isValid() || !bas.isValid() || cikis >= bas);
}

int DonemdeCalisilanGun(const TPuantajBaglam &c)
{
    const int D = c.Donem.DONEM_KAC_GUN;
    const QDate bas = TarihDegeri(c.Donem.BASLANGIC_TRH), bit = TarihDegeri(c.Donem.BITIS_TRH);
    if (!bas.isValid() || !bit.isValid())
        return D;
    const QDate giris = TarihDegeri(c.Sicil.ISE_GIRIS_TARIHI), cikis = TarihDegeri(c.Sicil.ISTEN_CIKIS_TARIHI);
    // For a period of Jan 1-31 with D=30, a hire on Jan 20 and no exit: ilk is Jan 20, son is Jan
    // 31, giving 11+1=12 days. An exit before the period's start gives a negative count, clamped
    // to 0.
    const QDate ilk = giris.isValid() && giris > bas ? giris : bas;
    const QDate son = cikis.isValid() && cikis < bit ? cikis : bit;
    if (ilk == bas && son == bit)
        return D;
    return int(std::clamp<qint64>(ilk.daysTo(son) + 1, 0, D));
}

void PuantajVarsayilanlariUygula(TBordroHesap &hesap, TPuantaj &r)
{
    const TPuantajBaglam &c = hesap.Baglam;
    r.SICIL_REF = c.Sicil.REF;
    r.DONEM_REF = c.Donem.REF;
    r.ISYERI_REF = c.Sicil.ISYERI_REF;
    r.BORDRO_TURU = c.Sicil.BORDRO_TURU;
    fixedAmounts(c.Sicil, r);
    if (HuzurHakkiBordrosu(r.BORDRO_TURU)) {
        const int i = c.Roller.Huzur;
        // The record is calculated with only its fixed amounts before the throw, so it stays
        // consistent for a caller that catches the error.
        if (i == 0) {
            hesap.Hesapla(r);
            throw VemoError(QStringLiteral("Huzur hakkı hesaplanabilmesi için en az bir kazanç adının içinde "
                                           "\"Huzur\" kelimesi geçmelidir."));
        }
        r.KZ_CARPANi[i] = 2;
        r.KZ_KATSAYIi[i] = rnd4(c.Katsayi.MM_KATSAYISI * c.Sicil.UCRET);
    } else {
        workedDays(c, r);
    }
    hesap.Hesapla(r);
}
