#include "gridsample.h"

#include "forms/datagrid.h"
#include "forms/gridmodel.h"
#include "forms/izgararaporu.h"
#include "reports/rapormotoru.h"

#include <QTreeView>
#include <gtest/gtest.h>

// A list printed as shown: widths fitted to the page, only the shown columns, the rows in the grid's
// order with the texts its cells show.

namespace {

TEST(IzgaraRaporu, ColumnsFitThePageByTheChosenOption)
{
    const double a4Yatay = 297 - 20; // usable width in mm, about 1047 report pixels
    const double sayfa = a4Yatay * kRaporPikselMm;
    struct Durum { const char *ad; int genislik; TSigdirma sigdirma; double carpan; int yazi; };
    const Durum durumlar[] = {
        {"too wide, shrink", 2000, TSigdirma::Kucult, sayfa / 2000, 4},
        {"narrow, shrink leaves it", 500, TSigdirma::Kucult, 1, 9},
        {"narrow, widen keeps the font", 500, TSigdirma::Buyut, sayfa / 500, 9},
        {"too wide, widen leaves it", 2000, TSigdirma::Buyut, 1, 9},
        {"as it is", 2000, TSigdirma::OlduguGibi, 1, 9},
        {"a hundred times too wide still has a font", 100000, TSigdirma::Kucult, sayfa / 100000, 1},
    };
    for (const Durum &d : durumlar) {
        const TIzgaraOlcegi o = IzgaraOlcegi(d.genislik, a4Yatay, d.sigdirma);
        EXPECT_NEAR(o.Carpan, d.carpan, 1e-9) << d.ad;
        EXPECT_EQ(o.YaziBoyutu, d.yazi) << d.ad;
    }
    EXPECT_NEAR(IzgaraOlcegi(2000, a4Yatay, TSigdirma::Kucult).Carpan, 0.52, 0.01);
}

// Two columns of 1000 pixels shrunk to the page: each cell about 0.52 of its width, truncated in
// report pixels, side by side, the title over the whole width.
TEST(IzgaraRaporu, DesignOfAShrunkList)
{
    const QList<TIzgaraSutunu> sutunlar{{QStringLiteral("ADI"), QStringLiteral("Adı"), 1000, Qt::AlignLeft},
                                        {QStringLiteral("UCRET"), QStringLiteral("Ücret [TL]"), 1000,
                                         Qt::AlignRight | Qt::AlignVCenter}};
    const TRaporTasarimi t = IzgaraRaporTasarimi(sutunlar, QStringLiteral("Personel [Liste]"), TSigdirma::Kucult);
    ASSERT_EQ(t.Sayfalar.size(), 1);
    const TTasarimSayfasi &s = t.Sayfalar[0];
    EXPECT_TRUE(s.Yatay);
    ASSERT_EQ(s.Bantlar.size(), 2);
    const TRaporBandi &ust = s.Bantlar[0];
    const TRaporBandi &veri = s.Bantlar[1];
    EXPECT_EQ(ust.Tur, TBantTuru::SayfaBasligi);
    EXPECT_EQ(ust.Yukseklik, 26);
    EXPECT_EQ(veri.VeriKaynagi, kIzgaraVeriKaynagi);

    const TRaporNesnesi *baslik = t.NesneBul(kIzgaraBaslikNesnesi);
    ASSERT_NE(baslik, nullptr);
    EXPECT_FALSE(baslik->Ifadeler); // "[Liste]" is no field
    EXPECT_DOUBLE_EQ(baslik->Genislik, 277);
    EXPECT_TRUE(baslik->YaziTipi.Kalin);

    const int w = int(1000 * (277 * kRaporPikselMm / 2000)); // 523 report pixels
    ASSERT_EQ(veri.Nesneler.size(), 2);
    EXPECT_DOUBLE_EQ(veri.Nesneler[0].Genislik, w / kRaporPikselMm);
    EXPECT_DOUBLE_EQ(veri.Nesneler[1].X, w / kRaporPikselMm);
    EXPECT_EQ(veri.Nesneler[1].Yatay, TYatayHiza::Sag);
    EXPECT_EQ(veri.Nesneler[1].Dikey, TDikeyHiza::Orta);
    EXPECT_EQ(veri.Nesneler[1].YaziTipi.Boyut, 4);
    EXPECT_EQ(veri.Nesneler[1].Kenarlar, KenarHepsi);
    EXPECT_FALSE(veri.Nesneler[1].KelimeKaydir);
    EXPECT_EQ(veri.Nesneler[1].Metin, QStringLiteral("[GridData.\"UCRET\"]"));
    EXPECT_EQ(ust.Nesneler[2].Metin, QStringLiteral("Ücret [TL]"));
    EXPECT_FALSE(ust.Nesneler[2].Ifadeler);
    EXPECT_EQ(ust.Nesneler[2].Y, 20);
    // A caption too wide for its column is set smaller to stay on its line; one that fits keeps the font.
    const QList<TIzgaraSutunu> dar{{QStringLiteral("T"), QStringLiteral("İşten Çıkış Trh."), 60, Qt::AlignLeft},
                                   {QStringLiteral("A"), QStringLiteral("Adı"), 60, Qt::AlignLeft}};
    const TRaporTasarimi d = IzgaraRaporTasarimi(dar, QString(), TSigdirma::OlduguGibi);
    EXPECT_LT(d.NesneBul(QStringLiteral("Baslik1"))->YaziTipi.Boyut, 9);
    EXPECT_GE(d.NesneBul(QStringLiteral("Baslik1"))->YaziTipi.Boyut, 4);
    EXPECT_EQ(d.NesneBul(QStringLiteral("Baslik2"))->YaziTipi.Boyut, 9);
    // The design is one the engine takes as it is.
    EXPECT_NO_THROW(TRaporMotoru::TasarimiDenetle(t));
}

class IzgaraYazdirma : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.SetColumns(gridtest::Columns());
        grid.SetGridData(gridtest::Sample());
    }

    // The pages the grid prints, and the texts of its data cells row by row.
    QList<TSayfa> yazdir(const QString &baslik = QStringLiteral("Personel Listesi"))
    {
        const auto kaynak = IzgaraVeriKaynagi(grid);
        TRaporMotoru m(IzgaraRaporTasarimi(IzgaraSutunlari(grid), baslik, TSigdirma::Kucult));
        m.KaynakEkle(*kaynak);
        return m.Hazirla();
    }
    static QList<QStringList> satirlar(const QList<TSayfa> &sayfalar)
    {
        QList<QStringList> out;
        for (const TSayfa &s : sayfalar) {
            for (const TSayfaOgesi &o : s.Ogeler) {
                if (!o.NesneAdi.startsWith(QLatin1String("Veri")))
                    continue;
                if (o.NesneAdi == QLatin1String("Veri1"))
                    out.append(QStringList());
                out.back().append(o.Metin);
            }
        }
        return out;
    }
    // The title and the column captions of a page.
    static QStringList basliklar(const TSayfa &s)
    {
        QStringList out;
        for (const TSayfaOgesi &o : s.Ogeler)
            if (o.NesneAdi == kIzgaraBaslikNesnesi || o.NesneAdi.startsWith(QLatin1String("Baslik")))
                out.append(o.Metin);
        return out;
    }

    TDataGrid grid;
};

// A hidden column and one of width 0 are left out; look-up columns print their captions, numbers and
// dates as the cells show them.
TEST_F(IzgaraYazdirma, PrintsTheShownColumnsWithTheirTexts)
{
    grid.SetColumnVisible(QStringLiteral("REF"), false);
    grid.SetColumnWidth(QStringLiteral("AKTIF"), 0);
    const QList<TSayfa> sayfalar = yazdir();
    ASSERT_EQ(sayfalar.size(), 1);
    EXPECT_EQ(basliklar(sayfalar[0]),
              (QStringList{QStringLiteral("Personel Listesi"), QStringLiteral("Adı"), QStringLiteral("Şehir"),
                           QStringLiteral("Ücret"), QStringLiteral("İşe Giriş"), QStringLiteral("Kayıt Durum")}));
    const QList<QStringList> s = satirlar(sayfalar);
    ASSERT_EQ(s.size(), 12);
    EXPECT_EQ(s[1], (QStringList{QStringLiteral("Çağla"), QStringLiteral("Ankara"), QStringLiteral("1.500,50"),
                                 QStringLiteral("10.12.2023"), QStringLiteral("Kapalı")}));
}

// Grouped by city: only data rows, in the grid's group order, every group left open.
TEST_F(IzgaraYazdirma, GroupedGridPrintsDataRowsInGroupOrder)
{
    grid.GroupBy(QStringLiteral("SEHIR"));
    grid.SortBy(QStringLiteral("ADI"), TGridSortOrder::Asc);
    grid.CollapseAll();
    QStringList beklenen;
    for (int satir : grid.Model()->DisplayOrder())
        beklenen << grid.CellText(satir, QStringLiteral("ADI"));
    const QList<QStringList> s = satirlar(yazdir());
    QStringList adlar;
    for (const QStringList &r : s)
        adlar << r.value(1); // REF, ADI, ...: the city column is grouped and not shown
    EXPECT_EQ(adlar, beklenen);
    EXPECT_EQ(adlar.first(), QStringLiteral("Çağla")); // Ankara first, its names sorted
    const QTreeView *v = grid.View();
    for (int i = 0; i < grid.Model()->rowCount(); ++i)
        EXPECT_TRUE(v->isExpanded(grid.Model()->index(i, 0))) << i;
}

TEST_F(IzgaraYazdirma, EmptyGridPrintsTitleAndCaptions)
{
    grid.SetGridData(TGridData{gridtest::Sample().Fields, {}});
    const QList<TSayfa> sayfalar = yazdir();
    ASSERT_EQ(sayfalar.size(), 1);
    EXPECT_EQ(basliklar(sayfalar[0]).size(), 1 + 7);
    EXPECT_TRUE(satirlar(sayfalar).isEmpty());
}

} // namespace
