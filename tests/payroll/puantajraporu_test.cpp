/*
 * Tests the seven payroll reports over the March fixture month that PuantajRaporuTest stores.
 * kesikMetinler measures every printed text against its cell with the report fonts, altin reads
 * the golden page dump of a report id, and yazilanlar with nesneAdi pick out what a design object
 * printed. kodlar runs the criteria through the query of report 101 and lists each selected record
 * as code and month. The tests cover, in turn, the list of report kinds, the default criteria and
 * their SQL, each criterion on its own, the golden dumps, the printed sums against SQL sums, the
 * page titles of 102, the SGK dates and the stored default designs.
 */
#include "puantajraporu.h"

#include "core/verror.h"
#include "payroll/puantajraporsorgusu.h"
#include "reports/disaaktarma.h"
#include "reports/metinolcer.h"
#include "reports/rapormotoru.h"
#include "reports/sayfadokumu.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

// The seven payroll reports over the fixture month: the query the criteria compose, the pages of the
// built-in designs (golden dumps, nothing cut), and their sums against the stored records.

namespace {

// Texts of the pages that do not fit their cell: a line wider than the cell, a word broken inside
// (wider than the cell), or more lines than the cell is tall.
QStringList kesikMetinler(const QList<TSayfa> &sayfalar)
{
    // A 1x1 image whose dots per metre match TMetinOlcer::Cozunurluk (0.0254 m to the inch, +0.5
    // to round) serves as the paint device, so the font metrics measure at the layout's
    // resolution; dividing an advance by `mm`, the dots per millimetre, turns it into millimetres
    // like the cell rectangles.
    QImage aygit(1, 1, QImage::Format_ARGB32);
    const int noktaMetre = int(TMetinOlcer::Cozunurluk / 0.0254 + 0.5);
    aygit.setDotsPerMeterX(noktaMetre);
    aygit.setDotsPerMeterY(noktaMetre);
    const double mm = TMetinOlcer::Cozunurluk / 25.4;
    const TMetinOlcer olcer;
    QStringList kesik;
    for (int p = 0; p < sayfalar.size(); ++p)
        for (const TSayfaOgesi &o : sayfalar[p].Ogeler) {
            if (o.Tur != TOgeTuru::Metin || o.Metin.isEmpty())
                continue;
            const QFontMetricsF fm(TMetinOlcer::Font(o.YaziTipi), &aygit);
            // The width text may use: the cell less the horizontal padding on both sides, plus
            // 0.05 mm so that a line fitting exactly is not reported because of rounding.
            const double ic = o.Alan.width() - 2 * TSayfaOgesi::YatayBosluk + 0.05;
            const auto yer = [&](const QString &neden) {
                kesik << QStringLiteral("sayfa %1 %2: \"%3\" %4").arg(p + 1).arg(o.NesneAdi, o.Metin, neden);
            };
            // A single word wider than the inner width cannot fit on any line, so the layout must
            // have broken it inside.
            for (const QString &kelime : o.Metin.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (fm.horizontalAdvance(kelime) / mm > ic)
                    yer(QStringLiteral("kelimesi sığmıyor: ") + kelime);
            for (const QString &satir : o.Satirlar)
                if (fm.horizontalAdvance(satir) / mm > ic)
                    yer(QStringLiteral("satırı sığmıyor: ") + satir);
            // The laid-out lines must also fit the cell's height less the vertical padding on top
            // and bottom, with the same 0.05 mm of slack.
            if (o.Satirlar.size() * o.SatirYuksekligi > o.Alan.height() - 2 * TSayfaOgesi::DikeyBosluk + 0.05)
                yer(QStringLiteral("%1 satır yüksekliğe sığmıyor").arg(o.Satirlar.size()));
            // Lines that did not fit the height are not printed, so the printed lines joined, with
            // all whitespace removed, differ from the text; whitespace is removed on both sides
            // because wrapping turns spaces into line breaks.
            static const QRegularExpression bosluk(QStringLiteral("\\s"));
            if (o.Satirlar.join(QString()).remove(bosluk) != QString(o.Metin).remove(bosluk))
                yer(QStringLiteral("satırları yüksekliğe sığmadığı için basılmadı"));
        }
    return kesik;
}

QString altin(int raporId)
{
    // A missing golden file yields an empty string, so the comparison fails instead of the test
    // stopping.
    QFile f(QStringLiteral(VEMO_FIXTURES_DIR "/reports/puantaj-%1.txt").arg(raporId));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The texts a design object printed, in page order.
QStringList yazilanlar(const QList<TSayfa> &sayfalar, const QString &nesne)
{
    // Pages in order, then the items of each page in their order, so for a column object this
    // gives one text per printed row.
    QStringList r;
    for (const TSayfa &s : sayfalar)
        for (const TSayfaOgesi &o : s.Ogeler)
            if (o.NesneAdi == nesne)
                r << o.Metin;
    return r;
}

// The name of the first object of the design whose text contains `parca`.
QString nesneAdi(const TRaporTasarimi &t, const QString &parca)
{
    // Searches the design pages, bands and objects in order and stops at the first match; an empty
    // name is returned when no object contains the fragment.
    for (const TTasarimSayfasi &s : t.Sayfalar)
        for (const TRaporBandi &b : s.Bantlar)
            for (const TRaporNesnesi &n : b.Nesneler)
                if (n.Metin.contains(parca))
                    return n.Adi;
    return {};
}

class PuantajRaporu : public PuantajRaporuTest
{
protected:
    // The query of report 101 is used only to see which records the criteria select and in what
    // order. Each row becomes "code/3" when its period is March and "code/2" for any other period,
    // e.g. Ayşe's March record reads "S0001/3".
    QStringList kodlar(const TPuantajRaporKriteri &k)
    {
        const TPuantajRaporVerisi v(*dm, k, 101);
        QStringList r;
        const TQuery &q = v.Sorgu();
        for (int i = 0; i < q.RecordCount(); ++i)
            r << q.Row(i).at(q.FieldIndex(QStringLiteral("SICIL_KOD"))).toString()
                     + QStringLiteral("/%1").arg(q.Row(i).at(q.FieldIndex(QStringLiteral("DONEM_REF"))).toInt() == mart ? 3 : 2);
        return r;
    }
};

// Every kind must build a report whose object name and design name match its entry, whose design
// passes TasarimiDenetle and holds a "MemoBaslik3". The kinds come in display order 0 to 6, the
// load order differs from the ids' order, and unknown ids (108 for a report, 100 for report data)
// throw VemoError.
TEST_P(PuantajRaporu, TheReportKindsAndTheirBuiltInDesigns)
{
    QStringList turler;
    for (const TPuantajRaporTuru &t : PuantajRaporTurleri()) {
        turler << QStringLiteral("%1 %2 %3 %4").arg(t.Sira).arg(t.Adi, t.RaporNesnesi).arg(t.RaporId);
        const std::unique_ptr<TRapor> r = PuantajRaporuOlustur(t.RaporId);
        EXPECT_EQ(r->objectName(), t.RaporNesnesi);
        EXPECT_EQ(r->Tasarim.Adi, t.Adi);
        EXPECT_NO_THROW(TRaporMotoru::TasarimiDenetle(r->Tasarim)) << t.RaporId;
        EXPECT_NE(r->Tasarim.NesneBul(QStringLiteral("MemoBaslik3")), nullptr) << t.RaporId;
    }
    EXPECT_EQ(turler, QStringList({QStringLiteral("0 Puantaj Listesi 1 ReportPuantajList1 101"),
                                   QStringLiteral("1 Puantaj Listesi 2 ReportPuantajList2 102"),
                                   QStringLiteral("2 Puantaj Listesi (İkramiye) ReportPuantajListIkr 105"),
                                   QStringLiteral("3 Ücret Föyü ReportPuantajFoyu 103"),
                                   QStringLiteral("4 Banka Listesi ReportBankaListesi 104"),
                                   QStringLiteral("5 Puantaj İcmali ReportPuantajIcmal 107"),
                                   QStringLiteral("6 SGK Listesi ReportSGKListesi 106")}));
    EXPECT_EQ(PuantajRaporYuklemeSirasi(), QList<int>({101, 102, 105, 103, 104, 107, 106}));
    EXPECT_THROW(PuantajRaporuOlustur(108), VemoError);
    EXPECT_THROW(TPuantajRaporVerisi(*dm, martKriteri(), 100), VemoError);
}

// The default criteria check only the newest period and leave all payroll types selected. The
// query's placeholders 112233 and 223344 are replaced by the grouping and sorting columns, and the
// WHERE clause starts from "(1 = 1)" and a period list led by -100.
TEST_P(PuantajRaporu, TheDefaultCriteriaComposeTheNewestPeriodByTypeAndCode)
{
    const TPuantajRaporKriteri k = TPuantajRaporSorgusu::VarsayilanKriter(*dm);
    EXPECT_EQ(k.Donemler, QList<int>({mart}));
    EXPECT_FALSE(k.DonemTamami);
    EXPECT_TRUE(k.BordroTuruTamami);
    const QString sql = TPuantajRaporSorgusu::Sql(k);
    EXPECT_TRUE(TPuantajRaporSorgusu::OriginalQuery().contains(QStringLiteral("112233 AS GRUPLAMA")));
    EXPECT_TRUE(TPuantajRaporSorgusu::OriginalQuery().contains(QStringLiteral("223344 AS SIRALAMA")));
    EXPECT_TRUE(sql.contains(QStringLiteral("  SC.BORDRO_TURU AS GRUPLAMA,\n  SC.KOD AS SIRALAMA\n")));
    EXPECT_TRUE(sql.endsWith(QStringLiteral("\nWHERE\n  (1 = 1)\n  AND (PT.DONEM_REF IN (-100\n, %1\n  ))\n"
                                            "ORDER BY\n  SC.BORDRO_TURU,\n  SC.KOD")
                                 .arg(mart)))
        << sql.toStdString();
    // Ordered by payroll type, then code: the type 1 records S0001 to S0006 (Derya is S0004), then
    // İsmail (S0007, type 3), then Cemile (S0003, type 5).
    EXPECT_EQ(kodlar(k), QStringList({"S0001/3", "S0002/3", "S0004/3", "S0005/3", "S0006/3", "S0007/3", "S0003/3"}));
    dm->RunSQL(QStringLiteral("delete from TBL_PUANTAJ"));
    dm->RunSQL(QStringLiteral("delete from TBL_DONEM"));
    // With no stored periods the default checks none, which selects nothing.
    EXPECT_EQ(TPuantajRaporSorgusu::VarsayilanKriter(*dm).Donemler, QList<int>()); // no period: nothing checked
}

TEST_P(PuantajRaporu, CriteriaSelectWhatTheFormPromises)
{
    // Codes "9" and "10" let the cases show that codes compare as text.
    dm->RunSQL(QStringLiteral("update TBL_SICIL set KOD = '9' where REF = %1").arg(bayram));
    dm->RunSQL(QStringLiteral("update TBL_SICIL set KOD = '10' where REF = %1").arg(gulsen));
    // Derya joined on 11 March and has no February record, so this returns her only record.
    const int dersin = dm->ScalarSQL(QStringLiteral("select REF from TBL_PUANTAJ where SICIL_REF = %1").arg(derya)).toInt();
    struct Case
    {
        const char *name;
        std::function<void(TPuantajRaporKriteri &)> ayar;
        QStringList beklenen;
    };
    // Each case starts from the March criteria, changes what it names, and compares the selected
    // codes; a failure prints the case and its SQL. In the quote case the upper code "9' OR '1' =
    // '1" is compared as text: "10" and "9" lie below it and every "S…" code above it, so only
    // those two are selected.
    const Case cases[] = {
        {"Tamamı of the periods removes the period condition",
         [](TPuantajRaporKriteri &k) { k.DonemTamami = true; k.Gruplama = 1; },
         {"10/2", "9/2", "S0001/2", "S0003/2", "S0005/2", "S0007/2", "10/3", "9/3", "S0001/3", "S0003/3", "S0004/3",
          "S0005/3", "S0007/3"}},
        {"no period checked selects nothing", [](TPuantajRaporKriteri &k) { k.Donemler.clear(); }, {}},
        {"checked payroll types only",
         [](TPuantajRaporKriteri &k) { k.BordroTuruTamami = false; k.BordroTurleri = {3, 5}; }, {"S0007/3", "S0003/3"}},
        {"no payroll type checked selects nothing", [](TPuantajRaporKriteri &k) { k.BordroTuruTamami = false; }, {}},
        {"codes compare as text: 10 lies before 9",
         [](TPuantajRaporKriteri &k) { k.IlkSicilKodu = QStringLiteral("1"); k.SonSicilKodu = QStringLiteral("9"); },
         {"10/3", "9/3"}},
        {"an open upper end", [](TPuantajRaporKriteri &k) { k.IlkSicilKodu = QStringLiteral("S0005"); },
         {"S0005/3", "S0007/3"}},
        {"a quote in a code is a text, not SQL",
         [](TPuantajRaporKriteri &k) { k.SonSicilKodu = QStringLiteral("9' OR '1' = '1"); }, {"10/3", "9/3"}},
        {"sorted by surname", [](TPuantajRaporKriteri &k) { k.Siralama = 1; k.BordroTuruTamami = false; k.BordroTurleri = {1}; },
         {"9/3", "S0005/3", "10/3", "S0004/3", "S0001/3"}},
        {"sorted by first name", [](TPuantajRaporKriteri &k) { k.Siralama = 2; k.BordroTuruTamami = false; k.BordroTurleri = {1}; },
         {"S0001/3", "9/3", "S0004/3", "S0005/3", "10/3"}},
        {"one workplace (bound code)", [](TPuantajRaporKriteri &k) { k.IsyeriKodu = QStringLiteral("S"); }, {"10/3", "S0007/3"}},
        {"a single record ignores the list criteria",
         [&](TPuantajRaporKriteri &k) { k.Donemler.clear(); k.BordroTuruTamami = false; k.IsyeriKodu = QStringLiteral("S"); k.PuantajRef = dersin; },
         {"S0004/3"}},
        {"a single record of another period", [&](TPuantajRaporKriteri &k) { k.PuantajRef = dersin; k.DonemRef = subat; }, {}},
    };
    for (const Case &c : cases) {
        TPuantajRaporKriteri k = martKriteri();
        c.ayar(k);
        EXPECT_EQ(kodlar(k), c.beklenen) << c.name << "\n" << TPuantajRaporSorgusu::Sql(k).toStdString();
    }
}

// Each report must print with no text cut and exactly as its golden dump. On a mismatch the actual
// dump is written under /tmp/vemo-rapor-actual, and EXPECT_TRUE keeps the failure message to the
// path instead of two whole dumps. When VEMO_RAPOR_PNG_KLASORU is set, the first page is exported
// as PNG.
TEST_P(PuantajRaporu, EachReportPrintsAsItsGoldenDumpWithNothingCut)
{
    for (const TPuantajRaporTuru &t : PuantajRaporTurleri()) {
        const QList<TSayfa> s = sayfalar(t.RaporId, martKriteri());
        EXPECT_EQ(kesikMetinler(s), QStringList()) << t.RaporId;
        const QString dokum = SayfaDokumu(s);
        if (dokum != altin(t.RaporId)) {
            QDir().mkpath(QStringLiteral("/tmp/vemo-rapor-actual"));
            QFile f(QStringLiteral("/tmp/vemo-rapor-actual/puantaj-%1.txt").arg(t.RaporId));
            if (f.open(QIODevice::WriteOnly))
                f.write(dokum.toUtf8());
        }
        EXPECT_TRUE(dokum == altin(t.RaporId)) << t.RaporId << ": see /tmp/vemo-rapor-actual";
        const QString klasor = qEnvironmentVariable("VEMO_RAPOR_PNG_KLASORU");
        if (!klasor.isEmpty())
            DisaAktar(TDisaBicim::Png, s.mid(0, 1), klasor + QStringLiteral("/puantaj-%1.png").arg(t.RaporId), t.Adi);
    }
}

// Every "[SUM(x)]" of a design prints, per group (or once for the whole report), the sum of x over the
// stored records of that group.
TEST_P(PuantajRaporu, SumsAreTheSumsOfTheStoredRecords)
{
    // The employee table is joined so the per-group sums can be grouped by SC.BORDRO_TURU, the
    // order in which the reports group their rows.
    const QString kosul = QStringLiteral(" from TBL_PUANTAJ PT left outer join TBL_SICIL SC on PT.SICIL_REF = SC.REF "
                                         "where PT.DONEM_REF = %1")
                              .arg(mart);
    // Only objects whose whole text is one "[SUM(…)]" are checked; the capture is the summed
    // expression.
    static const QRegularExpression toplam(QStringLiteral("^\\[SUM\\((.+)\\)\\]$"));
    int denetlenen = 0;
    for (const TPuantajRaporTuru &t : PuantajRaporTurleri()) {
        std::unique_ptr<TRapor> r;
        const QList<TSayfa> s = sayfalar(t.RaporId, martKriteri(), &r);
        for (const TTasarimSayfasi &ts : r->Tasarim.Sayfalar)
            for (const TRaporBandi &b : ts.Bantlar)
                for (const TRaporNesnesi &n : b.Nesneler) {
                    const QRegularExpressionMatch m = toplam.match(n.Metin);
                    if (!m.hasMatch())
                        continue;
                    // GUNLUK_YEVMIYE is summed in SQL as KZ_KATSAYI1.
                    const QString ifade = m.captured(1).replace(QStringLiteral("GUNLUK_YEVMIYE"), QStringLiteral("KZ_KATSAYI1"));
                    QList<double> beklenen;
                    // A report-summary band prints one total over the month; any other band prints
                    // one per payroll type, e.g. three for types 1, 3 and 5.
                    if (b.Tur == TBantTuru::RaporOzeti) {
                        beklenen << dm->ScalarSQL(QStringLiteral("select sum(") + ifade + u')' + kosul).toDouble();
                    } else {
                        auto q = dm->OpenSQL(QStringLiteral("select sum(") + ifade + u')' + kosul
                                             + QStringLiteral(" group by SC.BORDRO_TURU order by SC.BORDRO_TURU"));
                        // IsEmpty is tested before Eof so an empty result yields no expected
                        // value.
                        for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
                            beklenen << q->Value(0).toDouble();
                    }
                    QList<double> basilan;
                    for (const TSayfa &sayfa : s)
                        for (const TSayfaOgesi &o : sayfa.Ogeler)
                            if (o.NesneAdi == n.Adi)
                                basilan << o.Deger.toDouble();
                    // A wrong count stops the test, since comparing index by index would then read
                    // past one of the lists.
                    ASSERT_EQ(basilan.size(), beklenen.size()) << t.RaporId << " " << n.Metin.toStdString();
                    for (int i = 0; i < basilan.size(); ++i)
                        EXPECT_NEAR(basilan[i], beklenen[i], 0.005) << t.RaporId << " " << n.Metin.toStdString();
                    ++denetlenen;
                }
    }
    // A floor on the checks made, so the test cannot pass by finding no sums.
    EXPECT_GT(denetlenen, 80); // 101, 102, 104 and the summary of 107
}

// Report 102 names the payroll type in its page header, and a type starts a new page: every page is
// titled with the type of the rows printed on it.
TEST_P(PuantajRaporu, EachPageOfTheSecondRegisterIsTitledWithTheTypeOfItsRows)
{
    // Maps each employee's full name to the caption of their payroll type, the way the rows print
    // the name in "MemoMetin1".
    QHash<QString, QString> turu; // by name
    auto q = dm->OpenSQL(QStringLiteral("select ADI || ' ' || SOYADI, BORDRO_TURU from TBL_SICIL"));
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
        turu.insert(q->Value(0).toString(), rm->SabitAck(1, q->Value(1).toInt()));
    const QList<TSayfa> s = sayfalar(102, martKriteri());
    // One page for each of the three payroll types in the fixture.
    ASSERT_EQ(s.size(), 3); // Sürekli İşçi, Geçici İşçi, Huzur Hakkı
    for (int p = 0; p < s.size(); ++p) {
        QString baslik;
        QSet<QString> turler;
        for (const TSayfaOgesi &o : s[p].Ogeler) {
            if (o.NesneAdi == u"MemoBaslik1")
                baslik = o.Metin;
            else if (o.NesneAdi == u"MemoMetin1")
                turler.insert(turu.value(o.Metin));
        }
        // All names on a page must map to a single type, and the page title must name that type.
        ASSERT_EQ(turler.size(), 1) << "page " << p + 1;
        EXPECT_EQ(baslik, QStringLiteral("İŞÇİ MAAŞ BORDROSU (%1)").arg(*turler.begin())) << "page " << p + 1;
    }
}

TEST_P(PuantajRaporu, TheSgkListShowsEntryAndLeavingDatesOnlyWithinThePeriod)
{
    std::unique_ptr<TRapor> r;
    const QList<TSayfa> s = sayfalar(106, martKriteri(), &r);
    // Finds the SGK list's column by a fragment of its expression and returns what it printed, one
    // text per row in the list's order.
    const auto sutun = [&](const char *parca) {
        return yazilanlar(s, nesneAdi(r->Tasarim, QString::fromLatin1(parca)));
    };
    // rows: Ayşe, Bayram, Derya (joined 11 March), Emre (left 20 March), Gülşen, İsmail, Cemile
    EXPECT_EQ(sutun("'dd', ISE_GIRIS_TARIHI"), QStringList({"", "", "11", "", "", "", ""}));
    EXPECT_EQ(sutun("'mm', ISE_GIRIS_TARIHI"), QStringList({"", "", "03", "", "", "", ""}));
    EXPECT_EQ(sutun("'dd', ISTEN_CIKIS_TARIHI"), QStringList({"", "", "", "20", "", "", ""}));
    EXPECT_EQ(sutun("Copy(ISTEN_CIKIS_NEDENI"), QStringList({"", "", "", "03", "", "", ""}));
    EXPECT_EQ(sutun("V_MUAF"), QStringList({"Hayır", "Hayır", "Hayır", "Hayır", "Hayır", "Hayır", "Hayır"}));
}

TEST_P(PuantajRaporu, TheStoredDefaultDesignPrintsAndTheOriginalsAreKept)
{
    // With only the built-in originals stored, every loaded default design has Tag 0.
    for (int id : PuantajRaporYuklemeSirasi())
        EXPECT_EQ(PuantajRaporuVarsayilan(*rm, id, true)->Tag, 0) << id;
    // One original per report, each stored under a name carrying its id.
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select count(*) from TBL_RPTDSGN where ORIJINAL = 1")).toInt(), 7);
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select ADI from TBL_RPTDSGN where RAPOR_ID = 106")).toString(),
              QStringLiteral("Orijinal Tasarım (#106)"));

    // A design of one's own for 104, stored as default and not as original, must be the one
    // loaded: its Tag is the new row's REF and it prints its own note text.
    TRaporTasarimi kendi = PuantajRaporuYerlesikTasarim(104);
    kendi.MetinAta(QStringLiteral("MemoNot2"), QStringLiteral("Kendi tasarımımız"));
    const int ref = dm->KayitEkle(*dm->RptDsgn,
                                  {QStringLiteral("RAPOR_ID"), QStringLiteral("ADI"), QStringLiteral("DESIGN"),
                                   QStringLiteral("VARSAYILAN"), QStringLiteral("ORIJINAL")},
                                  {104, QStringLiteral("Kendi"), kendi.XmlYaz(), 1, 0})
                          .toInt();
    std::unique_ptr<TRapor> r = PuantajRaporuVarsayilan(*rm, 104, true);
    EXPECT_EQ(r->Tag, ref);
    const TPuantajRaporVerisi veri(*dm, martKriteri(), 104);
    EXPECT_EQ(yazilanlar(veri.Hazirla(*r), QStringLiteral("MemoNot2")), QStringList({"Kendi tasarımımız"}));
}

VEMO_DB_SUITE(PuantajRaporu);

} // namespace
