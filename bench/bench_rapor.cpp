// The report engine on a list of 5,000 rows, as printing a list lays it out: eight framed columns
// under framed captions on every page, groups with their sums, "Sayfa n / m" below. The layout alone,
// the layout written as PDF (the goal: at most one second), and the preview opened on it until its
// first page is drawn (the goal: at most 0.3 s).
//
//   build/bench/bench_rapor [benchmark flags]
#include "reports/pdfyazici.h"
#include "reports/rapormotoru.h"
#include "reports/raportasarimi.h"
#include "reports/tabloverikaynagi.h"
#include "reports_ui/formonizleme.h"
#include "reports_ui/sayfatuvali.h"

#include <QBuffer>
#include <QDate>
#include <QApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// Eighteen given names; `liste` picks from them with `rnd.bounded(18)`, so that bound must stay
// equal to this array's length.
const char *names[] = {"Ayşe", "Mehmet", "Fatma",  "İsmail", "Işıl",  "Çağlar", "Şükrü", "Gülşen", "Ömer",
                       "Ümit", "Ali",    "Zeynep", "Irmak",  "İlkay", "Oğuz",   "Derya", "Hakan",  "Selin"};
// Eight cities, one per group; `liste` maps row i to `cities[i * 8 / n]`, so for n = 5000 each
// city gets 625 consecutive rows (rows 0–624 Ankara, 625–1249 İstanbul, …).
const char *cities[] = {"Ankara", "İstanbul", "İzmir", "Iğdır", "Ordu", "Çorum", "Şanlıurfa", "Uşak"};

TTabloVeriKaynagi liste(int n)
{
    TTabloVeriKaynagi t(QStringLiteral("Liste"),
                        {QStringLiteral("SEHIR"), QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SOYADI"),
                         QStringLiteral("GOREV"), QStringLiteral("TARIH"), QStringLiteral("BRUT"), QStringLiteral("NET")});
    // The fixed seed gives the same names, dates and amounts on every run, so figures from
    // separate runs compare.
    QRandomGenerator rnd(42);
    for (int i = 0; i < n; ++i) {
        // BRUT falls in [17002.12, 67002.12) and NET is always 0.71 of it.
        const double brut = 17002.12 + rnd.bounded(50000.0);
        // Rows arrive ordered by their group, as the report queries order them.
        t.SatirEkle(
            {QString::fromUtf8(cities[i * 8 / n]), QStringLiteral("P%1").arg(i + 1, 5, 10, QLatin1Char('0')),
             QString::fromUtf8(names[rnd.bounded(18)]), QString::fromUtf8(names[rnd.bounded(18)]) + QStringLiteral("oğlu"),
             i % 7 == 0 ? QStringLiteral("Mühendis (proje ve saha çalışmaları, şantiye sorumlusu)") : QStringLiteral("Memur"),
             QDate(2000, 1, 1).addDays(rnd.bounded(9000)), brut, brut * 0.71});
    }
    return t;
}

// Every cell is 5 high with an 8-point font and all borders; only captions are bold, and only
// non-caption cells get `BandaUzat`.
TRaporNesnesi hucre(const QString &ad, double x, double w, const QString &metin, bool baslik)
{
    TRaporNesnesi n;
    n.Adi = ad;
    n.X = x;
    n.Genislik = w;
    n.Yukseklik = 5;
    n.Metin = metin;
    n.YaziTipi.Adi = QStringLiteral("DejaVu Sans");
    n.YaziTipi.Boyut = 8;
    n.YaziTipi.Kalin = baslik;
    n.Kenarlar = KenarHepsi;
    n.BandaUzat = !baslik;
    return n;
}

// One landscape page whose five bands are page header captions, a group header on city, the data
// band over the "Liste" source, a group footer with sums, and a page footer with the page number.
TRaporTasarimi tasarim()
{
    struct Sutun
    {
        const char *alan;
        const char *baslik;
        double genislik;
        // An empty format means plain text; ",0.00" marks the amount columns that are
        // right-aligned and summed.
        const char *bicim;
    } sutunlar[] = {{"KOD", "Kod", 18, ""},
                    {"ADI", "Adı", 30, ""},
                    {"SOYADI", "Soyadı", 35, ""},
                    {"GOREV", "Görevi", 60, ""},
                    {"TARIH", "Giriş", 22, "dd.mm.yyyy"},
                    {"BRUT", "Brüt", 30, ",0.00"},
                    {"NET", "Net", 30, ",0.00"},
                    {"SEHIR", "Şehir", 32, ""}};
    TTasarimSayfasi s;
    s.Yatay = true;
    TRaporBandi baslik{TBantTuru::SayfaBasligi, QStringLiteral("Baslik")};
    TRaporBandi grup{TBantTuru::GrupBasligi, QStringLiteral("Grup")};
    // A new group starts whenever [SEHIR] changes, which groups correctly only because `liste`
    // emits rows ordered by city.
    grup.Kosul = QStringLiteral("[SEHIR]");
    grup.Nesneler.append(hucre(QStringLiteral("GrupAdi"), 0, 150, QStringLiteral("[SEHIR] ([COUNT()] kişi)"), true));
    TRaporBandi veri{TBantTuru::AnaVeri, QStringLiteral("Veri")};
    veri.VeriKaynagi = QStringLiteral("Liste");
    TRaporBandi toplam{TBantTuru::GrupAltligi, QStringLiteral("Toplam")};
    TRaporBandi alt{TBantTuru::SayfaAltligi, QStringLiteral("Alt")};
    alt.Nesneler.append(hucre(QStringLiteral("SayfaNo"), 0, 277, QStringLiteral("Sayfa [Page#] / [TotalPages#]"), false));
    // `x` accumulates the widths, so each caption and data cell starts where the previous column
    // ended: KOD at 0, ADI at 18, SOYADI at 48, up to SEHIR at 225, ending at 257.
    double x = 0;
    for (const Sutun &c : sutunlar) {
        const QString alan = QLatin1String(c.alan);
        baslik.Nesneler.append(hucre(QStringLiteral("B") + alan, x, c.genislik, QString::fromUtf8(c.baslik), true));
        TRaporNesnesi d = hucre(alan, x, c.genislik, QStringLiteral("[") + alan + u']', false);
        d.Bicim = QLatin1String(c.bicim);
        // Only GOREV may grow, the column whose long text appears on every seventh row.
        d.Buyur = alan == u"GOREV";
        // Of the formatted columns, this excludes TARIH's date format, so only BRUT and NET are
        // right-aligned and copied into the footer.
        if (!d.Bicim.isEmpty() && d.Bicim != u"dd.mm.yyyy") {
            d.Yatay = TYatayHiza::Sag;
            // The copy is taken after the alignment is set, so each sum sits right-aligned at its
            // column's x and width.
            TRaporNesnesi t = d;
            t.Adi = QStringLiteral("T") + alan;
            t.Metin = QStringLiteral("[SUM([") + alan + QStringLiteral("])]");
            toplam.Nesneler.append(t);
        }
        veri.Nesneler.append(d);
        x += c.genislik;
    }
    s.Bantlar = {baslik, grup, veri, toplam, alt};
    TRaporTasarimi t;
    t.Adi = QStringLiteral("Liste");
    t.Sayfalar = {s};
    return t;
}

// Design and data are built once, outside the timed loop; each iteration times a fresh engine's
// layout only.
void BM_Yerlesim(benchmark::State &state)
{
    const TRaporTasarimi t = tasarim();
    const TTabloVeriKaynagi k = liste(int(state.range(0)));
    for (auto _ : state) {
        TRaporMotoru m(t);
        m.KaynakEkle(k);
        benchmark::DoNotOptimize(m.Hazirla());
    }
}

// The same as the layout benchmark plus PDF writing into an in-memory buffer, so no disk time is
// counted.
void BM_Pdf(benchmark::State &state)
{
    const TRaporTasarimi t = tasarim();
    const TTabloVeriKaynagi k = liste(int(state.range(0)));
    qsizetype sayfa = 0;
    for (auto _ : state) {
        TRaporMotoru m(t);
        m.KaynakEkle(k);
        const QList<TSayfa> sayfalar = m.Hazirla();
        sayfa = sayfalar.size();
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        TPdfYazici().Yaz(sayfalar, b);
    }
    // The page count comes from the last iteration; every iteration lays out the same rows.
    state.counters["sayfa"] = double(sayfa);
}

// What the clerk waits for: the report laid out into the preview and its window drawn with page 1.
void BM_OnizlemeIlkSayfa(benchmark::State &state)
{
    const TRaporTasarimi t = tasarim();
    const TTabloVeriKaynagi k = liste(int(state.range(0)));
    for (auto _ : state) {
        // A new form each iteration at a fixed 1100 × 800 size, so the first page is drawn at the
        // same scale every time.
        TFormOnizleme f;
        f.resize(1100, 800);
        f.RaporAta(t, {&k});
        f.show();
        // `grab` renders the shown window into a pixmap, which forces the first page to be painted
        // within the timed part.
        benchmark::DoNotOptimize(f.grab());
        // Closing the window is kept out of the timing.
        state.PauseTiming();
        f.close();
        state.ResumeTiming();
    }
}

} // namespace

// `Arg(5000)` is what each benchmark reads as `state.range(0)`, the row count.
BENCHMARK(BM_OnizlemeIlkSayfa)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Yerlesim)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pdf)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The offscreen platform is chosen unless the caller set one, and it must be set before
    // QApplication is constructed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Set before any benchmark runs, so formatting through the default QLocale follows Turkish
    // conventions.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The preview benchmark creates widgets, so a QApplication must exist before the benchmarks
    // run.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
