/*
 * Builds a printable report from what a TDataGrid shows. IzgaraSutunlari picks the visible
 * columns, and IzgaraOlcegi works out the factor that fits their screen widths to the page, with
 * the font size that goes with it. IzgaraRaporTasarimi lays out a header band with the title and
 * framed captions, and a data band whose cells name fields of the "GridData" source.
 * IzgaraVeriKaynagi fills that source with the grid's rows as text. Widths stay in screen pixels
 * until they are turned into millimetres through kRaporPikselMm.
 */
#include "izgararaporu.h"

#include "datagrid.h"
#include "gridmodel.h"

#include "reports/metinolcer.h"
#include "reports/sayfaogesi.h"

#include <algorithm>

QStringList SigdirmaSecenekleri()
{
    return {QStringLiteral("Rapor sayfaya sığmıyorsa raporu küçült"),
            QStringLiteral("Rapor sayfadan küçükse raporu büyüterek sayfaya genişlet"),
            QStringLiteral("Raporu olduğu gibi göster")};
}

QList<TIzgaraSutunu> IzgaraSutunlari(const TDataGrid &grid)
{
    const TGridModel *model = grid.Model();
    QList<TIzgaraSutunu> out;
    for (int c : model->ShownColumns()) {
        const TGridColumn &k = model->Column(c);
        // Zero-width columns are left out, as they would take no room on the page.
        if (k.Width > 0)
            out.append({k.FieldName, k.Caption, k.Width, k.EffectiveAlignment(model->FieldType(c))});
    }
    return out;
}

TIzgaraOlcegi IzgaraOlcegi(int toplamGenislik, double kullanilabilirMm, TSigdirma sigdirma)
{
    TIzgaraOlcegi o;
    // The usable width in report pixels: 200 mm gives about 755.9.
    const double sayfa = kullanilabilirMm * kRaporPikselMm;
    if (toplamGenislik <= 0)
        return o;
    if (sigdirma == TSigdirma::Kucult && toplamGenislik > sayfa) {
        // A total of 1512 pixels on a 756-pixel page gives 0.5, and the font becomes int(4.5) = 4.
        o.Carpan = sayfa / toplamGenislik;
        // A very wide list still prints in a font that exists.
        o.YaziBoyutu = std::max(1, int(9 * o.Carpan));
    }
    if (sigdirma == TSigdirma::Buyut && toplamGenislik < sayfa)
        o.Carpan = sayfa / toplamGenislik; // widened columns keep the font
    return o;
}

namespace {

TYatayHiza yatayHiza(Qt::Alignment a)
{
    // Right wins over centre when both are set; anything else prints left.
    if (a & Qt::AlignRight)
        return TYatayHiza::Sag;
    if (a & Qt::AlignHCenter)
        return TYatayHiza::Orta;
    return TYatayHiza::Sol;
}

TDikeyHiza dikeyHiza(Qt::Alignment a)
{
    // Bottom wins over vertical centre; the default is top.
    if (a & Qt::AlignBottom)
        return TDikeyHiza::Alt;
    if (a & Qt::AlignVCenter)
        return TDikeyHiza::Orta;
    return TDikeyHiza::Ust;
}

TRaporNesnesi hucre(const QString &adi, double x, double y, double genislik, const TYaziTipi &yazi)
{
    // Every cell starts 5 high, on one line, with all borders; callers override what differs.
    TRaporNesnesi n;
    n.Adi = adi;
    n.X = x;
    n.Y = y;
    n.Genislik = genislik;
    n.Yukseklik = 5;
    n.YaziTipi = yazi;
    n.KelimeKaydir = false;
    n.Kenarlar = KenarHepsi;
    return n;
}

// A caption wider than its column is set smaller until it fits on its one line (down to 4 pt): a
// caption running over its neighbours' is what a narrow date column would otherwise print.
TYaziTipi sigdirilmis(const QString &metin, TYaziTipi yazi, double genislikMm)
{
    // One measurer is shared by all calls. The loop lowers the size 0.5 pt at a time while the
    // caption breaks into more than one line within the width less both paddings, and it stops at
    // 4 pt even if the caption is still too wide.
    static const TMetinOlcer olcer;
    const double alan = genislikMm - 2 * TSayfaOgesi::YatayBosluk;
    while (yazi.Boyut > 4 && olcer.Satirlar(metin, yazi, alan, true).size() > 1)
        yazi.Boyut = std::max(4.0, yazi.Boyut - 0.5);
    return yazi;
}

} // namespace

TRaporTasarimi IzgaraRaporTasarimi(const QList<TIzgaraSutunu> &sutunlar, const QString &baslik, TSigdirma sigdirma,
                                   TTasarimSayfasi sayfa)
{
    // The page is always landscape, whatever page is passed in.
    sayfa.Yatay = true;
    int toplam = 0;
    for (const TIzgaraSutunu &s : sutunlar)
        toplam += s.Genislik;
    const TIzgaraOlcegi olcek = IzgaraOlcegi(toplam, sayfa.YaziAlaniGenisligi(), sigdirma);
    TYaziTipi yazi;
    yazi.Boyut = olcek.YaziBoyutu;
    TYaziTipi kalin = yazi;
    kalin.Kalin = true;

    TRaporBandi ust;
    ust.Tur = TBantTuru::SayfaBasligi;
    ust.Adi = QStringLiteral("SayfaBasligi");
    ust.Yukseklik = 26;
    // The title spans the full text width at the top of the header band, without a frame; the
    // captions at Y = 20, 5 high, end within the band's 26.
    TRaporNesnesi b = hucre(kIzgaraBaslikNesnesi, 0, 0, sayfa.YaziAlaniGenisligi(), kalin);
    b.Kenarlar = KenarYok;
    b.Metin = baslik;
    b.Ifadeler = false;
    ust.Nesneler.append(b);

    TRaporBandi veri;
    veri.Tur = TBantTuru::AnaVeri;
    veri.Adi = QStringLiteral("AnaVeri");
    veri.VeriKaynagi = kIzgaraVeriKaynagi;

    int x = 0; // report pixels: each width is truncated there, as the cells line up on the screen
    for (int i = 0; i < sutunlar.size(); ++i) {
        const TIzgaraSutunu &s = sutunlar[i];
        // Truncated before it is added, so each cell starts where the last one ended: two
        // 101-pixel columns at 0.5 become 50 each, at x = 0 and 50.
        const int w = int(s.Genislik * olcek.Carpan);
        const double xMm = x / kRaporPikselMm;
        const double wMm = w / kRaporPikselMm;

        TRaporNesnesi baslikHucresi =
            hucre(QStringLiteral("Baslik%1").arg(i + 1), xMm, 20, wMm, sigdirilmis(s.Baslik, kalin, wMm));
        baslikHucresi.Metin = s.Baslik;
        baslikHucresi.Ifadeler = false;
        baslikHucresi.Yatay = TYatayHiza::Orta;
        ust.Nesneler.append(baslikHucresi);

        TRaporNesnesi veriHucresi = hucre(QStringLiteral("Veri%1").arg(i + 1), xMm, 0, wMm, yazi);
        // Binds the cell to the column's field, quoted, in the GridData source.
        veriHucresi.Metin = QStringLiteral("[%1.\"%2\"]").arg(kIzgaraVeriKaynagi, s.Alan);
        veriHucresi.Yatay = yatayHiza(s.Hiza);
        veriHucresi.Dikey = dikeyHiza(s.Hiza);
        veriHucresi.Buyur = true;
        veriHucresi.BandaUzat = true;
        veri.Nesneler.append(veriHucresi);
        x += w;
    }
    sayfa.Bantlar = {ust, veri};

    TRaporTasarimi t;
    t.Adi = QStringLiteral("Kayıt listesi");
    t.Sayfalar = {sayfa};
    return t;
}

std::unique_ptr<TTabloVeriKaynagi> IzgaraVeriKaynagi(TDataGrid &grid)
{
    const TGridModel *model = grid.Model();
    QStringList alanlar;
    QList<int> sutunlar; // the first column of each field
    // Logical column order; a field shown by several columns is taken once, from its first column,
    // compared case-insensitively, and columns without a field are skipped.
    for (int c = 0; c < model->Columns().size(); ++c) {
        const QString &alan = model->Column(c).FieldName;
        if (alan.isEmpty() || alanlar.contains(alan, Qt::CaseInsensitive))
            continue;
        alanlar.append(alan);
        sutunlar.append(c);
    }
    auto kaynak = std::make_unique<TTabloVeriKaynagi>(kIzgaraVeriKaynagi, alanlar);
    // DisplayOrder holds only source rows, so group rows never become report rows. CellText stores
    // what the cell shows, not the raw value.
    for (int satir : model->DisplayOrder()) {
        QVariantList degerler;
        degerler.reserve(sutunlar.size());
        for (int c : sutunlar)
            degerler.append(model->CellText(satir, c));
        kaynak->SatirEkle(std::move(degerler));
    }
    // Called after the rows are copied, so the grid is left with all its groups expanded.
    grid.ExpandAll();
    return kaynak;
}
