#include "duzmetinyazici.h"

#include "dosyayaz.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace {

// Puts a text on a line at a column; when something is already written there, right after it, so
// that no text is lost under another.
void yerlestir(QString &satir, int sutun, const QString &metin)
{
    sutun = std::max(sutun, 0);
    int dolu = int(satir.size());
    while (dolu > 0 && satir[dolu - 1] == u' ')
        --dolu;
    if (dolu > sutun)
        sutun = dolu + 1;
    if (satir.size() < sutun)
        satir += QString(sutun - satir.size(), u' ');
    satir = satir.left(sutun) + metin + satir.mid(sutun + metin.size());
}

QString sayfaMetni(const TSayfa &s)
{
    QMap<int, QList<const TSayfaOgesi *>> satirlar; // row -> texts that have a line there, left to right
    QMap<int, QList<int>> hangiSatir;               // row -> index of the line within its text
    for (const TSayfaOgesi &o : s.Ogeler) {
        if (o.Tur != TOgeTuru::Metin)
            continue;
        for (int i = 0; i < o.Satirlar.size(); ++i) {
            const int r = int(std::floor(o.SatirAlani(i).center().y() / TDuzMetinYazici::SatirYuksekligi));
            satirlar[r].append(&o);
            hangiSatir[r].append(i);
        }
    }
    QString out;
    int son = 0;
    for (auto it = satirlar.cbegin(); it != satirlar.cend(); ++it) {
        out += QString(std::max(0, it.key() - son), u'\n');
        son = std::max(son, it.key());
        // Left to right, so that a text pushed by its neighbour goes the right way.
        QList<int> sira(it.value().size());
        for (int i = 0; i < sira.size(); ++i)
            sira[i] = i;
        std::stable_sort(sira.begin(), sira.end(),
                         [&](int a, int b) { return it.value()[a]->Alan.left() < it.value()[b]->Alan.left(); });
        QString satir;
        for (int i : sira) {
            const TSayfaOgesi &o = *it.value()[i];
            const QString metin = o.Satirlar[hangiSatir[it.key()][i]];
            const QRectF alan = o.SatirAlani(hangiSatir[it.key()][i]);
            const int bas = int(std::lround(alan.left() / TDuzMetinYazici::KarakterGenisligi));
            const int en = int(std::lround(alan.width() / TDuzMetinYazici::KarakterGenisligi));
            int sutun = bas;
            if (o.Yatay == TYatayHiza::Sag)
                sutun = bas + std::max(0, en - int(metin.size()));
            else if (o.Yatay == TYatayHiza::Orta)
                sutun = bas + std::max(0, (en - int(metin.size())) / 2);
            yerlestir(satir, sutun, metin);
        }
        while (satir.endsWith(u' '))
            satir.chop(1);
        out += satir;
    }
    return out + u'\n';
}

} // namespace

QString TDuzMetinYazici::Metin(const QList<TSayfa> &sayfalar) const
{
    QString out;
    for (int i = 0; i < sayfalar.size(); ++i) {
        if (i > 0)
            out += u'\f';
        out += sayfaMetni(sayfalar[i]);
    }
    return out;
}

void TDuzMetinYazici::Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const
{
    DosyayaYaz(dosya, Metin(sayfalar).toUtf8());
}
