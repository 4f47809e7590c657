#include "puantajraporu.h"

#include "payroll/puantajservisi.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

// The registers, wage sheets and summary as printed: the parts of every printed row add up to the totals
// printed with them, as the calculation defines them. The gross pay is the earnings printed, the employer
// cost the gross pay and the employer shares printed, the net pay the gross pay less the deductions
// printed plus the allowance. The bank list prints the net pay alone, the bonus register no amounts and
// the SGK list the declaration's own columns, so they have nothing to add up.

namespace {

// An amount as printed ("1.234,56"; nothing for zero) in kuruş.
qint64 kurus(const QString &metin)
{
    QString m = metin.trimmed();
    if (m.isEmpty())
        return 0;
    m.remove(u'.').replace(u',', u'.');
    bool sayi = false;
    const double d = m.toDouble(&sayi);
    EXPECT_TRUE(sayi) << metin.toStdString();
    return qRound64(d * 100);
}

QString tekSatir(QString s) { return s.replace(u'\n', u' ').simplified(); }

struct Kalem
{
    QString bolum; // wage sheets: the section ("HAKEDİŞLER", ...)
    QString ad;    // the heading or caption printed with the amount
    qint64 tutar = 0;
};

// One printed row: a record, or the sums of a group.
struct Satir
{
    QString yer;
    QList<Kalem> kalemler;

    // The amount printed under the heading (its n-th one when the heading is repeated); 0 when nothing
    // is printed there.
    qint64 operator()(const QString &ad, int kacinci = 0) const
    {
        for (const Kalem &k : kalemler)
            if (k.ad == ad && kacinci-- == 0)
                return k.tutar;
        return 0;
    }
    // Every line of a wage sheet's section but its "TOPLAM".
    qint64 bolumToplami(const QString &bolum) const
    {
        qint64 t = 0;
        for (const Kalem &k : kalemler)
            if (k.bolum == bolum && k.ad != u"TOPLAM")
                t += k.tutar;
        return t;
    }
    qint64 bolumTOPLAM(const QString &bolum) const
    {
        for (const Kalem &k : kalemler)
            if (k.bolum == bolum && k.ad == u"TOPLAM")
                return k.tutar;
        ADD_FAILURE() << yer.toStdString() << ": no TOPLAM of " << bolum.toStdString();
        return 0;
    }
};

// Registers (101, 102): a row per record and one of each group's sums, the amounts under their column
// headings. A cell of two amounts has a heading of two lines, one for each.
QList<Satir> sutunluSatirlar(const QList<TSayfa> &sayfalar)
{
    struct Sutun
    {
        QString baslik;
        QRectF alan;
    };
    QList<Satir> out;
    QHash<QString, int> degerSayisi; // by heading
    for (int p = 0; p < sayfalar.size(); ++p) {
        QList<Sutun> sutunlar, gruplar;
        QList<QRectF> satirlar;
        QList<const TSayfaOgesi *> tutarlar, toplamlar;
        QList<double> altliklar;
        for (const TSayfaOgesi &o : sayfalar[p].Ogeler) {
            const QString &ad = o.NesneAdi;
            if (ad.startsWith(u"MemoSutunBaslik"))
                sutunlar.append({o.Metin, o.Alan});
            else if (ad.startsWith(u"MemoGrup"))
                gruplar.append({o.Metin, o.Alan});
            else if (ad.startsWith(u"MemoSira"))
                satirlar << o.Alan;
            else if (ad.startsWith(u"MemoTutar"))
                tutarlar << &o;
            else if (ad == u"MemoToplam")
                altliklar << o.Alan.top();
            else if (ad.startsWith(u"MemoToplamTutar"))
                toplamlar << &o;
        }
        // A column without a heading of its own is named by its group ("GENEL TOPLAM").
        for (Sutun &s : sutunlar)
            if (s.baslik.isEmpty())
                for (const Sutun &g : gruplar)
                    if (g.alan.left() <= s.alan.center().x() && s.alan.center().x() <= g.alan.right())
                        s.baslik = g.baslik;
        const auto adlar = [&](const Sutun &s, qsizetype n) {
            const QStringList satir = s.baslik.split(u'\n');
            if (n == 1)
                return QStringList{tekSatir(s.baslik)};
            EXPECT_EQ(satir.size(), n) << s.baslik.toStdString();
            return satir;
        };
        for (int r = 0; r < satirlar.size(); ++r) {
            const QRectF &alan = satirlar[r];
            Satir satir{QStringLiteral("sayfa %1, satır %2").arg(p + 1).arg(r + 1), {}};
            for (const Sutun &s : sutunlar) {
                QList<const TSayfaOgesi *> hucreler;
                for (const TSayfaOgesi *o : tutarlar)
                    if (qAbs(o->Alan.left() - s.alan.left()) < 0.05 && o->Alan.top() > alan.top() - 0.01
                        && o->Alan.top() < alan.bottom() - 0.01)
                        hucreler << o;
                if (hucreler.isEmpty())
                    continue;
                std::sort(hucreler.begin(), hucreler.end(),
                          [](const TSayfaOgesi *a, const TSayfaOgesi *b) { return a->Alan.top() < b->Alan.top(); });
                degerSayisi.insert(s.baslik, int(hucreler.size()));
                const QStringList a = adlar(s, hucreler.size());
                for (int i = 0; i < hucreler.size() && i < a.size(); ++i)
                    satir.kalemler.append({QString(), tekSatir(a[i]), kurus(hucreler[i]->Metin)});
            }
            out << satir;
        }
        // The sums stand right-aligned in their column, a two-amount column's second one two lines lower.
        for (const double ust : altliklar) {
            Satir satir{QStringLiteral("sayfa %1, toplam").arg(p + 1), {}};
            for (const TSayfaOgesi *o : toplamlar) {
                const int satirNo = qRound((o->Alan.top() - ust) / o->Alan.height());
                if (satirNo < 0 || satirNo > 3)
                    continue;
                for (const Sutun &s : sutunlar)
                    if (qAbs(o->Alan.right() - s.alan.right()) < 0.05) {
                        const QStringList a = adlar(s, degerSayisi.value(s.baslik, 1));
                        if (satirNo / 2 < a.size())
                            satir.kalemler.append({QString(), tekSatir(a[satirNo / 2]), kurus(o->Metin)});
                    }
            }
            out << satir;
        }
    }
    return out;
}

// Wage sheets and the summary (103, 107): a block per record and the summary of each group, the
// amounts beside their captions in the sections "HAKEDİŞLER", "KESİNTİLER" and "VERGİ ve YASAL KESİNTİLER".
QList<Satir> kalemliSatirlar(const QList<TSayfa> &sayfalar)
{
    static const QRegularExpression kalemAdi(QStringLiteral("^MemoKalem\\d+$"));
    QList<Satir> out;
    QString bolum;
    QRectF kalemAlani;
    for (int p = 0; p < sayfalar.size(); ++p)
        for (const TSayfaOgesi &o : sayfalar[p].Ogeler) {
            const QString &ad = o.NesneAdi;
            if (ad == u"MemoPersonel" || ad == u"MemoIcmalBaslik") {
                out.append({QStringLiteral("sayfa %1, %2").arg(p + 1).arg(ad == u"MemoPersonel" ? u"kişi" : u"icmal"), {}});
                bolum.clear();
            } else if (out.isEmpty()) {
                continue;
            } else if (ad.startsWith(u"MemoBolum")) {
                bolum = o.Metin;
            } else if (kalemAdi.match(ad).hasMatch()) {
                out.last().kalemler.append({bolum, tekSatir(o.Metin), 0});
                kalemAlani = o.Alan;
            } else if (ad.startsWith(u"MemoKalemTutar")) {
                EXPECT_NEAR(o.Alan.top(), kalemAlani.top(), 0.01) << o.Metin.toStdString();
                out.last().kalemler.last().tutar = kurus(o.Metin);
            }
        }
    return out;
}

// Where a row is, with every amount read from it.
std::string yeri(int raporId, const Satir &t)
{
    std::string s = std::to_string(raporId) + ", " + t.yer.toStdString();
    for (const Kalem &k : t.kalemler)
        s += "\n  " + k.ad.toStdString() + ": " + std::to_string(k.tutar);
    return s;
}

// 101 and 102: the earnings and the employer's shares make the employer cost; the gross pay less the
// deductions (102: the employer cost less everything it is reduced by) makes the net pay.
void bordroSatiri(int raporId, const Satir &t)
{
    const std::string yer = yeri(raporId, t);
    if (raporId == 101) {
        const qint64 brut = t("Brüt Kazanç") + t("Fazla Mesai Tutarı") + t("Diğer Kazançlar");
        const qint64 gv = t("Ödeneek Gelir Vergisi"), dv = t("Ödenecek D. Vergisi %0.7,59");
        EXPECT_EQ(t("İŞVEREN MALİYET"), brut + t("İşveren SGK") + t("İssizlik Sigorta Kes. İşveren %2")) << yer;
        EXPECT_EQ(t("Hesaplanan G.V.") - t("İndirilen G.V."), gv) << yer;
        EXPECT_EQ(t("Hesaplanan D.V.") - t("İndirilen D.V."), dv) << yer;
        EXPECT_EQ(t("Kesintiler Toplamı"), t("İşçi SGK") + t("İssizlik Sigortası %1") + gv + dv) << yer;
        EXPECT_EQ(t("Personele Ödenecek Maaş Toplamı"), brut - t("Kesintiler Toplamı")) << yer;
        EXPECT_EQ(t("Net"), t("Personele Ödenecek Maaş Toplamı") - t("Kişi Borcu / İcra") + t("AGİ")) << yer;
        // The employer's shares are printed again among the deductions: the same amounts.
        EXPECT_EQ(t("İşveren SGK", 1), t("İşveren SGK")) << yer;
        EXPECT_EQ(t("İssizlik Sigorta Kes. İşveren %2", 1), t("İssizlik Sigorta Kes. İşveren %2")) << yer;
    } else {
        const qint64 brut = t("Toplam Yevmiye") + t("Kıdem") + t("Fazla Mesai") + t("Aile Yardımı") + t("Diğer Kazançlar");
        const qint64 isciKesintileri = t("Gelir Vergisi") + t("Damga Vergisi") + t("İCRA") + t("Rapor") + t("İşçi SGK")
                                       + t("İ.Sigorta %1");
        EXPECT_EQ(t("GENEL TOPLAM"), brut + t("İşveren SGK") + t("İşsiz %2")) << yer;
        EXPECT_EQ(t("Kesinti Toplamı"), isciKesintileri + t("İşveren SGK", 1) + t("İ.Sigorta %2")) << yer;
        EXPECT_EQ(t("Net Ele Geçen"), t("GENEL TOPLAM") - t("Kesinti Toplamı")) << yer;
        EXPECT_EQ(t("Net Ele Geçen", 1), t("Net Ele Geçen") + t("Asgari Geçim İndirimi")) << yer;
        EXPECT_EQ(t("Net Ele Geçen", 1), brut - isciKesintileri + t("Asgari Geçim İndirimi")) << yer;
        EXPECT_EQ(t("İşveren SGK", 1), t("İşveren SGK")) << yer;
        EXPECT_EQ(t("İ.Sigorta %2"), t("İşsiz %2")) << yer;
    }
}

// 103 and 107: each section adds up to its TOPLAM, and the taxes and premiums lead from it to the
// employer cost and the net pay.
void foySatiri(int raporId, const Satir &t)
{
    const std::string yer = yeri(raporId, t);
    const QString yasal = raporId == 103 ? QStringLiteral("Kesintiler Toplamı") : QStringLiteral("Yasal Kesintiler Toplamı");
    const QString net = t.yer.endsWith(u"icmal") ? QStringLiteral("Personel Maaş + AGİ Ödemesi (Ele Geçen)")
                                                 : QStringLiteral("Personel Maaş + AGİ Ödemesi Ele Geçen");
    const qint64 brut = t.bolumTOPLAM(QStringLiteral("HAKEDİŞLER"));
    EXPECT_EQ(t.bolumToplami(QStringLiteral("HAKEDİŞLER")), brut) << yer;
    EXPECT_EQ(t.bolumToplami(QStringLiteral("KESİNTİLER")), t.bolumTOPLAM(QStringLiteral("KESİNTİLER"))) << yer;
    EXPECT_EQ(t("Kişi Borcu / İcra"), t.bolumTOPLAM(QStringLiteral("KESİNTİLER"))) << yer;
    EXPECT_EQ(t("İŞVEREN MALİYET"), brut + t("İşveren SGK") + t("İssizlik Sig.Kes. İşv. %2")) << yer;
    EXPECT_EQ(t(yasal), t("İşçi SGK") + t("İssizlik Sigortası %1") + t("Gelir Vergisi") + t("Damga Vergisi %0.7,59")) << yer;
    EXPECT_EQ(t("Ödenecek Maaş Toplamı"), brut - t(yasal)) << yer;
    EXPECT_EQ(t(net), t("Ödenecek Maaş Toplamı") - t("Kişi Borcu / İcra") + t("Ödenecek Asgari Geçim İnd. Tutarı")) << yer;
    if (raporId == 103) {
        EXPECT_EQ(t("İndirim Öncesi Gelir Vergisi") - t("Gelir Vergisi İndirim Tutarı"), t("Gelir Vergisi")) << yer;
        EXPECT_EQ(t("Damga Vergisi İndirimsiz Tutar") - t("Damga Vergisi İndirim Tutarı"), t("Damga Vergisi %0.7,59")) << yer;
    }
}

// The fixture month with earnings beyond the fifth, deductions and overtime on some records (a retiree
// among them), and December 2021, whose records carry the minimum living allowance.
class PuantajRaporSatirlari : public PuantajRaporuTest
{
protected:
    void SetUp() override
    {
        PuantajRaporuTest::SetUp();
        if (IsSkipped())
            return;
        kazancAdlari({{6, QStringLiteral("İkramiye")}, {7, QStringLiteral("Yol Yardımı")}, {15, QStringLiteral("Prim")}});
        TPuantajServisi servis(*dm);
        struct Degisiklik
        {
            int sicil, kazanc;
            double adet, birim;
            int kesinti;
            double kesintiTutari;
        };
        const Degisiklik degisiklikler[] = {{ayse, 6, 1, 2500, 1, 1500},
                                            {bayram, 7, 2, 450.25, 2, 320.40},
                                            {gulsen, 3, 8, 243.75, 0, 0},
                                            {gulsen, 15, 1, 99.99, 0, 0}};
        for (const Degisiklik &d : degisiklikler) {
            TPuantajAcilis a = servis.Ac(mart, d.sicil);
            a.Kayit.KZ_CARPANi[d.kazanc] = d.adet;
            a.Kayit.KZ_KATSAYIi[d.kazanc] = d.birim;
            if (d.kesinti) {
                a.Kayit.KS_CARPANi[d.kesinti] = 1;
                a.Kayit.KS_KATSAYIi[d.kesinti] = d.kesintiTutari;
            }
            a.Hesap.Hesapla(a.Kayit);
            servis.Kaydet(a);
        }
        aralik2021 = donemEkle(2021, 12, katsayiRef);
        servis.TopluPuantaj(aralik2021, {ayse, bayram, cemile, gulsen, ismail});
    }

    int aralik2021 = 0;
};

TEST_P(PuantajRaporSatirlari, EveryPrintedRowAddsUpToItsTotals)
{
    const QString kosul = QStringLiteral(" from TBL_PUANTAJ where DONEM_REF = %1");
    // What the rows are to show, lest a check pass over nothing.
    EXPECT_GT(deger(QStringLiteral("select max(SSK_KVSK_TUTAR)") + kosul.arg(mart)).toDouble(), 0);
    EXPECT_GT(deger(QStringLiteral("select max(KZ_TOPLAM6 + KZ_TOPLAM7 + KZ_TOPLAM15)") + kosul.arg(mart)).toDouble(), 0);
    EXPECT_GT(deger(QStringLiteral("select max(KS_TOPLAM)") + kosul.arg(mart)).toDouble(), 0);
    EXPECT_GT(deger(QStringLiteral("select max(AGI_TUTAR)") + kosul.arg(aralik2021)).toDouble(), 0);

    struct Ay
    {
        int donem;
        int kayit, grup; // records, payroll types
    };
    for (const Ay &ay : {Ay{mart, 7, 3}, Ay{aralik2021, 5, 3}}) {
        TPuantajRaporKriteri k;
        k.Donemler = {ay.donem};
        for (const int id : {101, 102}) {
            const QList<Satir> satirlar = sutunluSatirlar(sayfalar(id, k));
            EXPECT_EQ(satirlar.size(), ay.kayit + ay.grup) << id;
            for (const Satir &s : satirlar)
                bordroSatiri(id, s);
        }
        for (const int id : {103, 107}) {
            const QList<Satir> satirlar = kalemliSatirlar(sayfalar(id, k));
            EXPECT_EQ(satirlar.size(), ay.kayit + (id == 107 ? ay.grup : 0)) << id;
            for (const Satir &s : satirlar)
                foySatiri(id, s);
        }
    }
}

VEMO_DB_SUITE(PuantajRaporSatirlari);

} // namespace
