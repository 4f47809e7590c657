/*
 * Renders pages as plain text. Each page gets a header line with its number, counted from 1, and
 * its size, then one indented line per primitive built by satir, which switches on the kind. All
 * geometry passes through mm and alan, so every number has exactly two decimals and the output can
 * be compared as text.
 */
#include "sayfadokumu.h"

namespace {

// Fixed two decimals; rounding a tiny negative value gives "-0.00".
QString mm(double v)
{
    QString s = QString::number(v, 'f', 2);
    // Turned into "0.00", so a value that ends just below zero dumps the same as one that ends
    // just above it.
    return s == u"-0.00" ? QStringLiteral("0.00") : s;
}

// Rectangle as x, y, width, height, for example [10.00 20.00 30.00 5.00].
QString alan(const QRectF &r) { return QStringLiteral("[%1 %2 %3 %4]").arg(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height())); }

QString yaziTipi(const TYaziTipi &y)
{
    QString s = QStringLiteral("%1 %2").arg(y.Adi, QString::number(y.Boyut));
    if (y.Kalin)
        s += QStringLiteral(" kalın");
    if (y.Italik)
        s += QStringLiteral(" italik");
    if (y.AltiCizili)
        s += QStringLiteral(" altıçizili");
    return s;
}

QString hiza(const TSayfaOgesi &o)
{
    // Indexed by the enums' integer values, so these tables must follow the order of the
    // enumerators.
    static const char *const yatay[] = {"sol", "orta", "sağ", "iki yana"};
    static const char *const dikey[] = {"üst", "orta", "alt"};
    return QString::fromUtf8(yatay[int(o.Yatay)]) + u'/' + QString::fromUtf8(dikey[int(o.Dikey)]);
}

QString kenarlar(int k)
{
    static const char *const adlar[] = {"sol", "üst", "sağ", "alt"};
    QStringList out;
    // Bit i of the mask names side i in the order of adlar: a mask of 5 gives "sol,sağ".
    for (int i = 0; i < 4; ++i)
        if (k & (1 << i))
            out << QString::fromUtf8(adlar[i]);
    return out.join(u',');
}

QString satir(const TSayfaOgesi &o)
{
    const QString ad = QStringLiteral("\"%1\"").arg(o.NesneAdi);
    switch (o.Tur) {
    case TOgeTuru::Metin: {
        QString s = QStringLiteral("Metin %1 %2").arg(ad, alan(o.Alan));
        if (o.Kenarlar != KenarYok)
            s += QStringLiteral(" kenar %1 %2").arg(kenarlar(o.Kenarlar), mm(o.Kalinlik));
        if (o.Dolgu.isValid())
            s += QStringLiteral(" dolgu ") + o.Dolgu.name();
        // A cell without lines stops after its geometry, frame and fill.
        if (o.Satirlar.isEmpty())
            return s;
        QStringList satirlar;
        for (const QString &m : o.Satirlar)
            satirlar << u'"' + m + u'"';
        return s
               + QStringLiteral(" %1 %2 satır %3: %4")
                     .arg(yaziTipi(o.YaziTipi), hiza(o), mm(o.SatirYuksekligi), satirlar.join(QStringLiteral(" | ")));
    }
    case TOgeTuru::Cizgi:
        return QStringLiteral("Çizgi %1 (%2 %3)-(%4 %5) %6")
            .arg(ad, mm(o.Cizgi.x1()), mm(o.Cizgi.y1()), mm(o.Cizgi.x2()), mm(o.Cizgi.y2()), mm(o.Kalinlik));
    case TOgeTuru::Dikdortgen:
        return QStringLiteral("Dikdörtgen %1 %2 kenar %3%4")
            .arg(ad, alan(o.Alan), mm(o.Kalinlik), o.Dolgu.isValid() ? QStringLiteral(" dolgu ") + o.Dolgu.name() : QString());
    case TOgeTuru::Resim:
        // Images are listed by their pixel size only, not by their content.
        return QStringLiteral("Resim %1 %2 %3x%4").arg(ad, alan(o.Alan)).arg(o.Resim.width()).arg(o.Resim.height());
    case TOgeTuru::OnayKutusu:
        return QStringLiteral("OnayKutusu %1 %2 %3")
            .arg(ad, alan(o.Alan), o.Isaretli ? QStringLiteral("işaretli") : QStringLiteral("boş"));
    }
    // Reached only for a kind value outside the switch.
    return QString();
}

} // namespace

QString SayfaDokumu(const QList<TSayfa> &sayfalar)
{
    QString out;
    for (int i = 0; i < sayfalar.size(); ++i) {
        const TSayfa &s = sayfalar[i];
        out += QStringLiteral("Sayfa %1 (%2 x %3 mm)\n").arg(i + 1).arg(mm(s.Genislik), mm(s.Yukseklik));
        for (const TSayfaOgesi &o : s.Ogeler)
            out += QStringLiteral("  ") + satir(o) + u'\n';
    }
    return out;
}
