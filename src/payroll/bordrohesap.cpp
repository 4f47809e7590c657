#include "bordrohesap.h"

#include "core/rounding.h"
#include "core/verror.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char16_t bracketError[] = u"Katsayılardaki gelir vergisi matrahlarında hata var.";

// An exemption never takes more than the earning's own amount.
double atMost(double exemption, double amount) { return exemption > amount ? amount : exemption; }

// Child count for an exemption: whole children, limited by the set's maximum when that is 1 or more.
double childCount(double quantity, double maximum)
{
    double n = std::trunc(quantity);
    if (maximum >= 1 && maximum < n)
        n = maximum;
    return n;
}

double familyBase(const TPuantaj &r, const TKatsayi &k)
{
    return (r.KZ_CARPANi[2] + r.KZ_CARPANi[1]) * k.ASGARI_UCRET;
}

// The days the minimum-wage exemptions are granted for: the whole period, or under the lawful rules
// the paid days of earnings 1 and 2 when the month is a partial one.
double exemptionDays(const TPuantajBaglam &c, const TPuantaj &r)
{
    const double D = c.Donem.DONEM_KAC_GUN;
    if (!c.YasalKurallar)
        return D;
    const double G = r.KZ_CARPANi[1] + r.KZ_CARPANi[2];
    return G > 0 && G < D ? G : D;
}

// The SGK ceiling of the month, for the paid days (at most 30); none when the set has no ceiling or
// the lawful rules are off.
double sgkCeiling(const TPuantajBaglam &c, const TPuantaj &r)
{
    if (!c.YasalKurallar || !(c.Katsayi.SSK_TAVAN_MATRAH > 0))
        return std::numeric_limits<double>::infinity();
    return rnd2(c.Katsayi.SSK_TAVAN_MATRAH * std::min(exemptionDays(c, r), 30.0) / 30);
}

// Every amount the record stores is whole kuruş, rounded once where it is made: an earning or a
// deduction at its own line (so the printed lines add up to the printed total), a base when its
// exemptions are off, a premium or a tax from the base as stored. Sums and differences of whole kuruş
// go through `kurus` only to drop the binary residue (2,884.899999999999 for 2,884.90), which is no
// second rounding.
double kurus(double sumOfWholeKurus) { return rnd2(sumOfWholeKurus); }

void earnings(TPuantaj &r)
{
    double sum = 0;
    for (int i = 1; i <= 15; ++i) {
        r.KZ_TOPLAMi[i] = rnd2(r.KZ_CARPANi[i] * r.KZ_KATSAYIi[i]);
        sum += r.KZ_TOPLAMi[i];
    }
    r.KZ_TOPLAM = kurus(sum);
}

void deductions(TPuantaj &r)
{
    double sum = 0;
    for (int j = 1; j <= 5; ++j) {
        r.KS_TOPLAMi[j] = rnd2(r.KS_CARPANi[j] * r.KS_KATSAYIi[j]);
        sum += r.KS_TOPLAMi[j];
    }
    r.KS_TOPLAM = kurus(sum);
}

void sgk(const TPuantajBaglam &c, TPuantaj &r)
{
    const TKatsayi &k = c.Katsayi;
    if (HuzurHakkiBordrosu(r.BORDRO_TURU) || c.Sicil.SGK_MUAF == 1) {
        r.SSK_MATRAH = r.SSK_ISCI = r.SSK_ISVEREN = r.SSK_ISS_ISCI = r.SSK_ISS_ISVEREN = r.SSK_KVSK_TUTAR = 0;
        return;
    }
    double base = r.KZ_TOPLAM;
    for (int i = 1; i <= 15; ++i) {
        const double a = r.KZ_TOPLAMi[i];
        if (!c.Tanimlar.Kazanclar[i].SSK) {
            base -= a;
            continue;
        }
        if (i == c.Roller.Yemek)
            base -= atMost(r.KZ_CARPANi[i] * k.YEMEK_SSK_MUAFIYET_TUTAR, a);
        if (i == c.Roller.Aile)
            base -= atMost(k.AILE_SSK_MUAFIYET_ORAN * familyBase(r, k) / 100, a);
        if (i == c.Roller.KucukCocuk)
            base -= atMost(k.COCUK_KUCUK_SSK_MUAFIYET_TUTAR * childCount(r.KZ_CARPANi[i], k.COCUK_KUCUK_SSK_MUAFIYET_MAX), a);
        if (i == c.Roller.BuyukCocuk)
            base -= atMost(k.COCUK_BUYUK_SSK_MUAFIYET_TUTAR * childCount(r.KZ_CARPANi[i], k.COCUK_BUYUK_SSK_MUAFIYET_MAX), a);
    }
    r.SSK_MATRAH = rnd2(std::min(base, sgkCeiling(c, r)));
    base = r.SSK_MATRAH;
    if (c.Sicil.EMEKLI_MI == 1) {
        r.SSK_ISCI = rnd2(base * k.EMK_SGDP_ISCI_ORAN / 100);
        r.SSK_ISVEREN = rnd2(k.EMK_SGDP_ISVEREN_ORAN * base / 100);
        r.SSK_ISS_ISCI = 0;
        r.SSK_ISS_ISVEREN = 0;
        r.SSK_KVSK_TUTAR = rnd2(k.EMK_KVSK_ORAN * base / 100);
    } else {
        r.SSK_ISCI = rnd2(k.SSK_ISCI_ORAN * base / 100);
        r.SSK_ISVEREN = rnd2(c.SSK_ISVEREN_ORAN * base / 100);
        r.SSK_ISS_ISCI = rnd2(k.SSK_ISS_ISCI_ORAN * base / 100);
        r.SSK_ISS_ISVEREN = rnd2(k.SSK_ISS_ISVEREN_ORAN * base / 100);
        r.SSK_KVSK_TUTAR = 0;
    }
}

bool minimumWageExemptions(const TPuantajBaglam &c) { return c.Donem.YIL > 2021 && c.Donem.AGI_HESAPLA == 1; }

void stampDuty(const TPuantajBaglam &c, TPuantaj &r)
{
    const TKatsayi &k = c.Katsayi;
    if (c.Sicil.DV_MUAF == 1) {
        r.DV_TUTAR = r.DV_TUTAR_INDIRIMSIZ = r.DV_TUTAR_INDIRIM = 0;
        return;
    }
    double base = r.KZ_TOPLAM;
    for (int i = 1; i <= 15; ++i) {
        const double a = r.KZ_TOPLAMi[i];
        if (!c.Tanimlar.Kazanclar[i].DVergi)
            base -= a;
        else if (i == c.Roller.Yemek)
            base -= atMost(r.KZ_CARPANi[i] * k.YEMEK_V_MUAFIYET_TUTAR, a);
    }
    r.DV_TUTAR_INDIRIMSIZ = rnd2(k.DAMGA_V_ORAN * base / 100);
    if (minimumWageExemptions(c) && !HuzurHakkiBordrosu(r.BORDRO_TURU)) {
        const double m = k.ASGARI_UCRET * exemptionDays(c, r);
        base = base > m ? base - m : 0;
    }
    r.DV_TUTAR = rnd2(k.DAMGA_V_ORAN * base / 100);
    r.DV_TUTAR_INDIRIM = rnd2(r.DV_TUTAR_INDIRIMSIZ - r.DV_TUTAR);
}

// SSK_YEMEK_HESAPLAMA_TURU = 1: the meal above its SGK-exempt part bears the employee's SGK and
// unemployment premiums; that premium share is allowed as a further reduction of the income-tax base.
// It is kept sound: nothing when there is no excess, never more than the employee premiums actually
// charged on this record (so nothing for SGK-exempt, attendance-fee or retired employees, whose record
// carries no such premiums at the ordinary rates), and never below a zero base.
double mealPremiumReduction(const TPuantajBaglam &c, const TPuantaj &r, int i, double base)
{
    const TKatsayi &k = c.Katsayi;
    if (k.SSK_YEMEK_HESAPLAMA_TURU != 1)
        return 0;
    const double excess = r.KZ_TOPLAMi[i] - r.KZ_CARPANi[i] * k.YEMEK_SSK_MUAFIYET_TUTAR;
    if (!(excess > 0))
        return 0;
    if (c.Sicil.EMEKLI_MI == 1 || r.SSK_ISCI + r.SSK_ISS_ISCI <= 0)
        return 0;
    double reduction = rnd2(excess * (k.SSK_ISCI_ORAN + k.SSK_ISS_ISCI_ORAN) / 100);
    reduction = std::min(reduction, r.SSK_ISCI + r.SSK_ISS_ISCI);
    return std::clamp(reduction, 0.0, std::max(base, 0.0));
}

double taxBaseAfterExemptions(const TPuantajBaglam &c, const TPuantaj &r)
{
    const TKatsayi &k = c.Katsayi;
    double base = r.KZ_TOPLAM - (r.SSK_ISS_ISCI + r.SSK_ISCI);
    for (int i = 1; i <= 15; ++i) {
        const double a = r.KZ_TOPLAMi[i];
        if (!c.Tanimlar.Kazanclar[i].Vergi) {
            base -= a;
            continue;
        }
        if (i == c.Roller.Yemek) {
            base -= atMost(r.KZ_CARPANi[i] * k.YEMEK_V_MUAFIYET_TUTAR, a);
            base -= mealPremiumReduction(c, r, i, base);
        }
        if (i == c.Roller.Aile)
            base -= atMost(k.AILE_V_MUAFIYET_ORAN * familyBase(r, k) / 100, a);
        if (i == c.Roller.KucukCocuk)
            base -= atMost(k.COCUK_KUCUK_V_MUAFIYET_TUTAR * childCount(r.KZ_CARPANi[i], k.COCUK_KUCUK_V_MUAFIYET_MAX), a);
        if (i == c.Roller.BuyukCocuk)
            base -= atMost(k.COCUK_BUYUK_V_MUAFIYET_TUTAR * childCount(r.KZ_CARPANi[i], k.COCUK_BUYUK_V_MUAFIYET_MAX), a);
    }
    return base;
}

double disabilityDeduction(const TPuantajBaglam &c)
{
    switch (c.Sicil.ENGELLI_DERECESI) {
    case 1: return c.Katsayi.ENGELLI_V_IND_1;
    case 2: return c.Katsayi.ENGELLI_V_IND_2;
    case 3: return c.Katsayi.ENGELLI_V_IND_3;
    default: return 0;
    }
}

double allowancePercentage(const TSicilBilgi &s)
{
    double p = 50;
    if (s.MEDENI_DURUM == 3 && s.ES_CALISMA_DURUMU == 1)
        p = 60;
    for (int child = 1; child <= s.AGI_COCUK_SAYISI; ++child)
        p += child <= 2 ? 7.5 : child == 3 ? 10 : 5;
    return std::min(p, 85.0);
}

void incomeTax(const TPuantajBaglam &c, bool agiElle, TPuantaj &r)
{
    const TKatsayi &k = c.Katsayi;
    const TSicilBilgi &s = c.Sicil;
    const int D = c.Donem.DONEM_KAC_GUN;
    if (s.V_MUAF == 1) {
        r.V_MATRAH = 0;
        r.V_TUTAR = 0;
        if (!agiElle)
            r.AGI_TUTAR = 0;
        r.KV_MATRAH = kurus(s.KUMULATIF_VMATRAH);
        r.V_ENG_IND_TUTAR = 0;
        r.V_MATRAH_IND_TUTAR = 0;
        r.V_IND_TUTAR = 0;
        r.V_IND_KV_MATRAH = kurus(s.V_IND_KUMUL_MATRAH);
        return;
    }
    r.V_MATRAH = rnd2(taxBaseAfterExemptions(c, r));

    if (minimumWageExemptions(c)) {
        // The minimum wage of the days net of the employee's premiums, each premium whole kuruş as on a
        // payroll of the minimum wage: 2024's 20,002.50 less 2,800.35 and 200.03 is the published 17,002.12.
        const double asgari = HuzurHakkiBordrosu(r.BORDRO_TURU) ? 0 : rnd2(k.ASGARI_UCRET * exemptionDays(c, r));
        double exemption = asgari;
        if (r.SSK_ISCI > 0 || c.YasalKurallar)
            exemption -= rnd2(asgari * k.SSK_ISCI_ORAN / 100) + rnd2(asgari * k.SSK_ISS_ISCI_ORAN / 100);
        r.V_MATRAH_IND_TUTAR = kurus(exemption);
        if (r.V_MATRAH < r.V_MATRAH_IND_TUTAR)
            r.V_MATRAH_IND_TUTAR = r.V_MATRAH;
    } else {
        r.V_MATRAH_IND_TUTAR = 0;
        r.V_IND_TUTAR = 0;
    }

    r.V_ENG_IND_TUTAR = rnd2(disabilityDeduction(c));
    if (r.V_MATRAH < r.V_ENG_IND_TUTAR)
        r.V_ENG_IND_TUTAR = r.V_MATRAH;
    r.V_MATRAH = kurus(r.V_MATRAH - r.V_ENG_IND_TUTAR);

    // The earlier months' bases as stored, each whole kuruş; their sum read from the database is not.
    double C = s.KUMULATIF_VMATRAH;
    if (s.DEVIR_VMATRAH_YIL == c.Donem.YIL)
        C += s.DEVIR_VMATRAH_TOPLAM;
    C = kurus(C);
    const double indKumul = kurus(s.V_IND_KUMUL_MATRAH);

    if (!agiElle) {
        const double S = GelirVergisiDilimToplami(k, C, r.V_MATRAH);
        const double T0 = rnd2(std::max(0.0, S - k.GELIR_V_ORANk[1] * r.V_MATRAH_IND_TUTAR / 100));
        if (c.Donem.AGI_HESAPLA == 1 && c.Donem.YIL < 2022 && !HuzurHakkiBordrosu(r.BORDRO_TURU)) {
            double a = ((D * k.ASGARI_UCRET) * k.GELIR_V_ORANk[1] / 100) * allowancePercentage(s) / 100;
            if (T0 < a)
                a = T0;
            r.AGI_TUTAR = rnd2(a);
        } else {
            r.AGI_TUTAR = 0;
        }
    }

    r.KV_MATRAH = kurus(r.V_MATRAH + C);
    r.V_TUTAR = GelirVergisi(k, C, r.V_MATRAH);
    r.V_IND_KV_MATRAH = kurus(r.V_MATRAH_IND_TUTAR + indKumul);
    // The exemption offsets at most the tax computed: its base is capped before the disability
    // deduction lowers the tax, and a negative tax would pay a disabled employee more than a colleague.
    r.V_IND_TUTAR = std::min(GelirVergisi(k, indKumul, r.V_MATRAH_IND_TUTAR), r.V_TUTAR);
    r.V_TUTAR = kurus(r.V_TUTAR - r.V_IND_TUTAR);
}

void netPay(TPuantaj &r)
{
    const double x = ((r.SSK_ISCI + r.SSK_ISS_ISCI) + r.V_TUTAR) + r.DV_TUTAR;
    r.NET_ODEME = (r.KZ_TOPLAM - x) + r.AGI_TUTAR;
    r.ISV_MALIYET = kurus(((r.KZ_TOPLAM + r.SSK_ISVEREN) + r.SSK_KVSK_TUTAR) + r.SSK_ISS_ISVEREN);
    r.NET_ODEME = kurus(r.NET_ODEME - r.KS_TOPLAM);
}

struct GuardFlag
{
    explicit GuardFlag(bool &f) : flag(f) { flag = true; }
    ~GuardFlag() { flag = false; }
    bool &flag;
};

} // namespace

double GelirVergisiDilimToplami(const TKatsayi &k, double C, double B)
{
    double tax = 0;
    double remaining = B;
    double position = C;
    for (int b = 1; b <= 5; ++b) {
        const double L = k.GELIR_V_MATRAHk[b];
        if (L < position)
            continue;
        const double part = L < position + remaining ? L - position : remaining;
        tax += k.GELIR_V_ORANk[b] * part / 100;
        remaining -= part;
        position += part;
        if (remaining == 0)
            break;
    }
    if (remaining > 0)
        throw VemoError(QString::fromUtf16(bracketError));
    return tax;
}

double GelirVergisi(const TKatsayi &k, double C, double B)
{
    const double tax = GelirVergisiDilimToplami(k, C, B);
    return rnd2(tax < 0 ? 0 : tax);
}

namespace {

// An amount is kept to the kuruş in a double only below 2^53 kuruş (about 9 × 10^13): a record beyond
// ten trillion is no payroll but a typing slip or an overflow.
constexpr double kEnBuyukTutar = 1e13;

// Finite inputs can still overflow (a rate of 1e308), and a hand-typed allowance of 1e308 is finite
// but no amount: such a result is nothing to store or print.
void sonuclarSonlu(const TPuantaj &r)
{
    QStringList bozuk;
    for (const TPuantajKolon &k : PuantajKolonlari()) {
        const QVariant v = PuantajDegerOku(r, k);
        if (v.typeId() == QMetaType::Double && !(std::fabs(v.toDouble()) < kEnBuyukTutar))
            bozuk << k.Ad;
    }
    if (!bozuk.isEmpty())
        throw VemoError(QStringLiteral("Hesaplama sonucu sayı sınırlarını aşıyor (%1). Girilen oranları ve tutarları "
                                       "kontrol ediniz.")
                            .arg(bozuk.join(QStringLiteral(", "))));
}

} // namespace

void TBordroHesap::Hesapla(TPuantaj &r)
{
    if (m_hesapliyor)
        return;
    GuardFlag guard(m_hesapliyor);
    earnings(r);
    deductions(r);
    const double issIsveren = r.SSK_ISS_ISVEREN;
    sgk(Baglam, r);
    // Amounts typed by hand are kept, as whole kuruş like every stored amount.
    if (IssIsverenElle)
        r.SSK_ISS_ISVEREN = rnd2(issIsveren);
    if (AgiElle)
        r.AGI_TUTAR = rnd2(r.AGI_TUTAR);
    stampDuty(Baglam, r);
    incomeTax(Baglam, AgiElle, r);
    netPay(r);
    sonuclarSonlu(r);
}
