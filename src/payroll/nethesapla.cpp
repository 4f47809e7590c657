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

// Steps with the same step size after which a net pay that has not grown at all is taken as one that
// never will: 1,000 steps add at least 1,000 × 100 × 0.0001 = 10.00 to the gross.
constexpr int stallSteps = 1000;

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

bool NetHesapla(TBordroHesap &hesap, TPuantaj &r, const TNetHesaplaAlan &alan, double h,
                const NetHesaplaIlerleme &ilerleme)
{
    NetHesaplaKontrol(r, alan);
    if (!(h > 0))
        return false;
    double &F = searchedInput(r, alan);
    F = 0;
    hesap.Hesapla(r);
    const double T = targetNet(r, alan, r.NET_ODEME, h);
    double s = 100;
    int stepsWithoutGrowth = 0;
    double netAtCheck = r.NET_ODEME;
    for (;;) {
        F += s;
        hesap.Hesapla(r);
        if (ilerleme)
            ilerleme(F);
        if (std::fabs(r.NET_ODEME - T) < 0.0001)
            break;
        if (r.NET_ODEME < T) {
            if (++stepsWithoutGrowth >= stallSteps) {
                if (!(r.NET_ODEME > netAtCheck))
                    throw VemoError(QStringLiteral("Net ödeme hedefe ulaşamıyor: kazanç arttıkça net ödeme artmıyor."));
                stepsWithoutGrowth = 0;
                netAtCheck = r.NET_ODEME;
            }
            continue;
        }
        if (s <= 0.00010001)
            break;
        F -= s;
        hesap.Hesapla(r);
        s = rnd4(s / 10);
        stepsWithoutGrowth = 0;
        netAtCheck = r.NET_ODEME;
    }
    return true;
}
