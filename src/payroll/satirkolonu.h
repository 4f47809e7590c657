#pragma once
#include "kolondeger.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <type_traits>

// Rows mapped to the payroll's structs: each struct has a list of its columns, and a whole row is read
// into it (and a record written back) by walking that list.

// The kind of a mapped column follows the type of its member.
struct TKolonTuru
{
    enum Tur {
        Tamsayi, // int
        Ondalik, // double
        Serbest  // QVariant: carried as it came, null included
    };
};

// One column of a row and the member of T that holds it: a plain member, or one element of a numbered
// member array (numbered as the payroll numbers them; the column's name is the prefix and the number).
// Numeric values go through SayiDeger and TamsayiDeger: an empty value reads as 0 and anything that is
// not a number is refused naming the column.
template <typename T>
struct TSatirKolonu : TKolonTuru
{
    using Kayit = T;

    QString Ad;
    Tur Tip = Ondalik;
    int Sira = 0;            // the element of a numbered member
    bool BosIseAtla = false; // an empty value (null or "") leaves the member as it is: its default

    QVariant Oku(const T &r) const { return okuyucu(r, Sira); }
    void Yaz(T &r, const QVariant &v) const
    {
        if (BosIseAtla && (v.isNull() || v.toString().isEmpty()))
            return;
        yazici(r, Sira, v, Ad);
    }

    // Typed access to the member, made by SatirKolonu from the pointer to member.
    QVariant (*okuyucu)(const T &r, int sira) = nullptr;
    void (*yazici)(T &r, int sira, const QVariant &v, const QString &ad) = nullptr;
};

namespace satirkolonu_detay {

template <typename P>
struct Uye;
template <typename M, typename C>
struct Uye<M C::*>
{
    using Sinif = C;
    using Tip = M;
};

// The member, or its element `sira` for a numbered member; const follows R.
template <auto P, typename R>
auto &yer(R &r, [[maybe_unused]] int sira)
{
    if constexpr (std::is_array_v<typename Uye<decltype(P)>::Tip>)
        return (r.*P)[sira];
    else
        return r.*P;
}

template <typename T, auto P>
QVariant oku(const T &r, int sira)
{
    return QVariant(yer<P>(r, sira));
}

template <typename T, auto P>
void yaz(T &r, int sira, const QVariant &v, const QString &ad)
{
    auto &m = yer<P>(r, sira);
    using E = std::remove_reference_t<decltype(m)>;
    if constexpr (std::is_same_v<E, int>)
        m = TamsayiDeger(v, ad);
    else if constexpr (std::is_same_v<E, double>)
        m = SayiDeger(v, ad);
    else {
        static_assert(std::is_same_v<E, QVariant>, "a mapped member is int, double or QVariant");
        m = v;
    }
}

} // namespace satirkolonu_detay

// The column of member P of T (by default the class that declares P; a derived struct names itself).
// For a numbered member `ad` is the prefix and `sira` the number: SatirKolonu<&TKatsayi::GELIR_V_ORANk>
// ("GELIR_V_ORAN", 3) is the column GELIR_V_ORAN3.
template <auto P, typename T = typename satirkolonu_detay::Uye<decltype(P)>::Sinif>
TSatirKolonu<T> SatirKolonu(const char *ad, int sira = 0)
{
    using M = typename satirkolonu_detay::Uye<decltype(P)>::Tip;
    using E = std::remove_all_extents_t<M>;
    TSatirKolonu<T> k;
    k.Ad = QString::fromLatin1(ad);
    if constexpr (std::is_array_v<M>) {
        Q_ASSERT(sira > 0 && sira < int(std::extent_v<M>));
        k.Ad += QString::number(sira);
    }
    k.Tip = std::is_same_v<E, int>      ? TKolonTuru::Tamsayi
            : std::is_same_v<E, double> ? TKolonTuru::Ondalik
                                        : TKolonTuru::Serbest;
    k.Sira = sira;
    k.okuyucu = &satirkolonu_detay::oku<T, P>;
    k.yazici = &satirkolonu_detay::yaz<T, P>;
    return k;
}

// A row read into a new struct column by column, in the list's order; `kolon(ad)` gives a column's value.
template <typename K, typename F>
typename K::Kayit SatirOku(const QList<K> &kolonlar, F &&kolon)
{
    typename K::Kayit r;
    for (const K &k : kolonlar)
        k.Yaz(r, kolon(k.Ad));
    return r;
}

// r written out column by column, in the list's order, through `yaz(ad, value)`.
template <typename T, typename K, typename F>
void SatirYaz(const T &r, const QList<K> &kolonlar, F &&yaz)
{
    for (const K &k : kolonlar)
        yaz(k.Ad, k.Oku(r));
}
