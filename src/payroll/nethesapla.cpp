#include "nethesapla.h"

#include "core/rounding.h"
#include "core/verror.h"

#include <QLocale>

#include <cmath>

namespace {

double &searchedInput(TPuantaj &r, const TNetHesaplaAlan &alan)
{
    const bool quantity = alan.Kutu == TNetKutu::Carpan || alan.Kutu == TNetKutu::NetOdeme;
    return quantity ? r.KZ_CARPANi[alan.KazancNo] : r.KZ_KATSAYIi[alan.KazancNo];
}

double targetNet(const TPuantaj &r, const TNetHesaplaAlan &alan, double N0, double h)
{
    const int a = alan.KazancNo;
    switch (alan.Kutu) {
    case TNetKutu::Tutar: return rnd2(N0 + h);
    case TNetKutu::Katsayi: return rnd2(r.KZ_CARPANi[a] * h + N0);
    case TNetKutu::Carpan: return rnd2(r.KZ_KATSAYIi[a] * h + N0);
    case TNetKutu::NetOdeme: return h;
    }
    return h;
}

// The search never goes beyond this many steps of one size: a net pay still short of the target there
// does not grow with the input (coefficients that take all of an increase).
constexpr double maxSteps = 17592186044416.0; // 2^44

struct Durduruldu
{
};

QString tl(double v) { return QLocale(QLocale::Turkish, QLocale::Turkey).toString(v, 'f', 2); }

} // namespace

TNetHesaplaAlan NetHesaplaAlanBul(QStringView alanAdi)
{
    if (alanAdi == u"NET_ODEME")
        return {TNetKutu::NetOdeme, 3};
    struct Prefix { const char16_t *text; TNetKutu kutu; };
    for (const Prefix &p : {Prefix{u"KZ_TOPLAM", TNetKutu::Tutar}, Prefix{u"KZ_KATSAYI", TNetKutu::Katsayi},
                            Prefix{u"KZ_CARPAN", TNetKutu::Carpan}}) {
        const QStringView prefix(p.text);
        if (!alanAdi.startsWith(prefix))
            continue;
        const QStringView digits = alanAdi.mid(prefix.size());
        bool ok = false;
        const int n = digits.toInt(&ok);
        if (ok && !digits.startsWith(u'+') && !digits.startsWith(u'-') && n >= 3 && n <= 15)
            return {p.kutu, n};
    }
    throw VemoError(QStringLiteral("Kazanç numarası bulunamadı!"));
}

void NetHesaplaKontrol(const TPuantaj &r, const TNetHesaplaAlan &alan)
{
    const int a = alan.KazancNo;
    if (a < 1 || a > 15)
        throw VemoError(QStringLiteral("Kazanç numarası bulunamadı!"));
    const bool quantity = alan.Kutu == TNetKutu::Carpan || alan.Kutu == TNetKutu::NetOdeme;
    if (!quantity && r.KZ_CARPANi[a] < 0.0001)
        throw VemoError(QStringLiteral("%1 numaralı kazancın çarpanı sıfırdan büyük olmalı!").arg(a));
    if (quantity && r.KZ_KATSAYIi[a] < 0.0001)
        throw VemoError(QStringLiteral("%1 numaralı kazancın katsayısı sıfırdan büyük olmalı!").arg(a));
}

QString NetHesaplaIlerlemeMetni(double deger)
{
    return QStringLiteral("Hesaplanıyor: ") + QLocale(QLocale::Turkish, QLocale::Turkey).toString(deger, 'f', 4);
}

// The steps of 100, 10, ..., 0.0001 in turn: from a value whose net pay is short of the target, the
// fewest steps of the size that reach it (within 0.0001, or past it), found by doubling the number of
// steps and halving back rather than one step at a time, so that a far target costs a few dozen
// recalculations. For a net pay that grows with the input the result is the stepwise search's.
bool NetHesapla(TBordroHesap &hesap, TPuantaj &r, const TNetHesaplaAlan &alan, double h,
                const NetHesaplaIlerleme &ilerleme, const std::atomic_bool *durdur)
{
    NetHesaplaKontrol(r, alan);
    if (!(h > 0))
        return false;
    double &F = searchedInput(r, alan);
    const double onceki = F;
    auto geriAl = [&] {
        F = onceki;
        hesap.Hesapla(r);
    };
    F = 0;
    hesap.Hesapla(r);
    const double N0 = r.NET_ODEME;
    const double T = targetNet(r, alan, N0, h);
    const auto ulasti = [&] { return r.NET_ODEME >= T || std::fabs(r.NET_ODEME - T) < 0.0001; };
    if (r.NET_ODEME - T >= 0.0001) {
        geriAl();
        throw VemoError(QStringLiteral("Girilen net ödeme (%1), bu kazanç hiç yokken hesaplanan net ödemeden (%2) az; "
                                       "aranacak bir değer yok.")
                            .arg(tl(T), tl(N0)));
    }
    // Net pay with `n` steps of `s` from `base`, the input on the 0.0001 grid.
    const auto dene = [&](double base, double s, double n) {
        if (durdur && durdur->load())
            throw Durduruldu();
        F = rnd4(base + n * s);
        hesap.Hesapla(r);
        if (ilerleme)
            ilerleme(F);
        return ulasti();
    };
    double base = 0;
    try {
        for (double s = 100;; s = rnd4(s / 10)) {
            double kisa = 0, yeter = 1; // short of the target with `kisa` steps, reaching it with `yeter`
            while (!dene(base, s, yeter)) {
                kisa = yeter;
                yeter *= 2;
                if (yeter > maxSteps)
                    throw VemoError(QStringLiteral("Net ödeme hedefe ulaşamıyor: kazanç arttıkça net ödeme artmıyor."));
            }
            while (yeter - kisa > 1) {
                const double orta = std::floor((kisa + yeter) / 2);
                (dene(base, s, orta) ? yeter : kisa) = orta;
            }
            if (F != rnd4(base + yeter * s)) // the last try was a shorter one
                dene(base, s, yeter);
            if (std::fabs(r.NET_ODEME - T) < 0.0001 || s <= 0.00010001)
                break;
            base = rnd4(base + kisa * s);
        }
    } catch (const Durduruldu &) {
        geriAl(); // stopped: the record as it was
        return false;
    }
    return true;
}
