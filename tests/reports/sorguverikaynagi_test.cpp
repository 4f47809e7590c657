#include "reports/rapormotoru.h"
#include "reports/raportasarimi.h"
#include "reports/sorguverikaynagi.h"

#include "core/verror.h"

#include "testdb.h"

using namespace vemotest;

namespace {
class SorguVeriKaynagi : public DbTest
{};
} // namespace

// A report over a query of the data module: the rows as the query read them, typed by the schema,
// without the hidden columns.
TEST_P(SorguVeriKaynagi, ReportsTheRowsOfAQuery)
{
    dm->RunSQL(QStringLiteral(
        "INSERT INTO TBL_ISYERI (KOD, ADI, SSK_ISVEREN_ORAN) VALUES ('01', 'Merkez', 20.5), ('02', 'Şube', 20.5)"));
    TQuery q(dm.get());
    q.SQL = QStringLiteral("select KOD, ADI, REF from TBL_ISYERI order by KOD");
    q.Open();
    const TSorguVeriKaynagi k(QStringLiteral("Isyeri"), q, {QStringLiteral("ref")});
    EXPECT_EQ(k.SatirSayisi(), 2);
    EXPECT_EQ(k.AlanAdlari(), (QStringList{QStringLiteral("KOD"), QStringLiteral("ADI")}));
    EXPECT_EQ(k.AlanIndeksi(QStringLiteral("REF")), -1);
    EXPECT_EQ(k.Deger(1, k.AlanIndeksi(QStringLiteral("adi"))).toString(), QStringLiteral("Şube"));

    TRaporTasarimi t;
    TTasarimSayfasi s;
    TRaporBandi v;
    v.Tur = TBantTuru::AnaVeri;
    v.Adi = QStringLiteral("V");
    v.VeriKaynagi = QStringLiteral("Isyeri");
    TRaporNesnesi n;
    n.Adi = QStringLiteral("Satir");
    n.Genislik = 100;
    n.Yukseklik = 5;
    n.Metin = QStringLiteral("[Line#]. [KOD] [Isyeri.\"ADI\"]");
    v.Nesneler.append(n);
    s.Bantlar = {v};
    t.Sayfalar = {s};
    TRaporMotoru m(t);
    m.KaynakEkle(k);
    const QList<TSayfa> sayfalar = m.Hazirla();
    ASSERT_EQ(sayfalar.size(), 1);
    QStringList metinler;
    for (const TSayfaOgesi &o : sayfalar[0].Ogeler)
        metinler << o.Metin;
    EXPECT_EQ(metinler, (QStringList{QStringLiteral("1. 01 Merkez"), QStringLiteral("2. 02 Şube")}));

    // A hidden column is as unknown to a design as a missing one.
    t.Sayfalar[0].Bantlar[0].Nesneler[0].Metin = QStringLiteral("[REF]");
    TRaporMotoru gizli(t);
    gizli.KaynakEkle(k);
    EXPECT_THROW(gizli.Hazirla(), VemoError);
}

VEMO_DB_SUITE(SorguVeriKaynagi);
