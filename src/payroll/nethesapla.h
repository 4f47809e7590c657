#pragma once
#include "bordrohesap.h"

#include <atomic>
#include <functional>

// "Net Hesapla": finds the value of one earning input that brings the net pay to a target.

enum class TNetKutu {
    Tutar,    // amount box KZ_TOPLAMn: searches the unit amount, target = net now + h
    Katsayi,  // unit-amount box KZ_KATSAYIn: searches the unit amount, target = net now + quantity × h
    Carpan,   // quantity box KZ_CARPANn: searches the quantity, target = net now + unit amount × h
    NetOdeme, // net-pay box NET_ODEME: searches the quantity of earning 3, target = h
};

struct TNetHesaplaAlan
{
    TNetKutu Kutu = TNetKutu::NetOdeme;
    int KazancNo = 3;
};

// The box of a field name (NET_ODEME, KZ_TOPLAMn, KZ_KATSAYIn, KZ_CARPANn with n = 3..15, the boxes
// that offer the search); anything else fails with "Kazanç numarası bulunamadı!".
TNetHesaplaAlan NetHesaplaAlanBul(QStringView alanAdi);

// The checks made before the value is asked for; they fail with the screen's messages and change
// nothing.
void NetHesaplaKontrol(const TPuantaj &r, const TNetHesaplaAlan &alan);

// The answer to a value that is not greater than 0, which searches nothing.
inline constexpr char kNetHesaplaDegerSifir[] = "Net Hesapla için girilen değer sıfırdan büyük olmalı.";

// Called after every step with the value of the searched input.
using NetHesaplaIlerleme = std::function<void(double deger)>;
QString NetHesaplaIlerlemeMetni(double deger); // "Hesaplanıyor: 1.234,5678"

// Runs the search for the value h the user typed. Returns false, changing nothing, when h is not
// greater than 0 or when `durdur` is set during the search. A failing recalculation ends the search
// with its error, the input at its last value. A net pay already above the target with the input at 0
// is an error that changes nothing; one that stops growing with the input (coefficients that take all
// of an increase) ends with an error instead of running for ever.
bool NetHesapla(TBordroHesap &hesap, TPuantaj &r, const TNetHesaplaAlan &alan, double h,
                const NetHesaplaIlerleme &ilerleme = {}, const std::atomic_bool *durdur = nullptr);
