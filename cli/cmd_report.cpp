/*
 * Parses the options and requires exactly one of --pdf, --xlsx or --csv, whose value is the output
 * path, plus a report id that PuantajRaporTuru knows. It then connects and builds criteria from
 * the period code and the optional workplace code. The design comes from PuantajRaporuVarsayilan,
 * the pages from TPuantajRaporVerisi, and DisaAktar writes them. Exit codes are 2 for option
 * errors, 1 for a missing database file or a VemoError, and 0 otherwise, even when no record
 * matched.
 */
#include "cliveritabani.h"
#include "commands.h"

#include "core/verror.h"
#include "data/dm.h"
#include "payroll/puantajraporturu.h"
#include "payroll/puantajraporverisi.h"
#include "payroll/sgkbildirge.h"
#include "reports/disaaktarma.h"
#include "reports/rapor.h"
#include "reports/rm.h"

// vemo-cli report: a payroll report of one period printed headless, with the design the report form
// would print (the stored default design of the report id, else the built-in one). The stored
// designs are only read: the original rows are refreshed by the report form, not by a script.

namespace {

const char *Kullanim = "Kullanım: vemo-cli report --sqlite DOSYA | --pg \"host=... dbname=...\" --rapor 101..107 "
                       "--donem KOD [--isyeri KOD] --pdf|--xlsx|--csv ÇIKTI\n";

struct TCiktiSecenegi
{
    const char *Secenek;
    TDisaBicim Bicim;
};
const TCiktiSecenegi Ciktilar[] = {{"--pdf", TDisaBicim::Pdf}, {"--xlsx", TDisaBicim::Xlsx}, {"--csv", TDisaBicim::Csv}};

} // namespace

int cmdReport(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString hata;
    const std::optional<TCliSecenekleri> s = CliSecenekleriOku(
        args,
        {QStringLiteral("--rapor"), QStringLiteral("--donem"), QStringLiteral("--isyeri"), QStringLiteral("--pdf"),
         QStringLiteral("--xlsx"), QStringLiteral("--csv")},
        {QStringLiteral("--rapor"), QStringLiteral("--donem")}, {}, 0, hata);
    if (!s) {
        err << hata << "\n" << Kullanim;
        return 2;
    }
    const TCiktiSecenegi *cikti = nullptr;
    int ciktiSayisi = 0;
    // Every output option given is counted, so two outputs at once fail with the same message as
    // none.
    for (const TCiktiSecenegi &c : Ciktilar)
        if (s->Degerler.contains(QLatin1String(c.Secenek))) {
            cikti = &c;
            ++ciktiSayisi;
        }
    if (ciktiSayisi != 1) {
        err << "Çıktı için --pdf, --xlsx ya da --csv seçeneklerinden biri verilmeli.\n" << Kullanim;
        return 2;
    }
    bool sayi = false;
    const int raporId = s->Deger("--rapor").toInt(&sayi);
    // A non-numeric --rapor and an id that PuantajRaporTuru does not know are both rejected here,
    // before the database is touched.
    if (!sayi || !PuantajRaporTuru(raporId)) {
        err << "Bilinmeyen rapor numarası: " << s->Deger("--rapor") << " (101 ile 107 arası olmalı).\n" << Kullanim;
        return 2;
    }
    if (!VeritabaniVar(*s, err))
        return 1;
    // `cikti` is non-null here because exactly one output option was found above.
    const QString dosya = s->Deger(cikti->Secenek);
    try {
        TDM dm;
        dm.Connect(s->Baglanti);
        TPuantajRaporKriteri kriter;
        // The report always covers a single period.
        kriter.Donemler = {BildirgeDonemRef(dm, s->Deger("--donem"))};
        if (s->Degerler.contains(QStringLiteral("--isyeri"))) {
            BildirgeIsyeriRef(dm, s->Deger("--isyeri")); // an unknown code is said, not printed as an empty report
            kriter.IsyeriKodu = s->Deger("--isyeri");
        }
        TRM rm(dm);
        const std::unique_ptr<TRapor> rapor = PuantajRaporuVarsayilan(rm, raporId, false);
        const TPuantajRaporVerisi veri(dm, kriter, raporId);
        const QList<TSayfa> sayfalar = veri.Hazirla(*rapor);
        DisaAktar(cikti->Bicim, sayfalar, dosya, rapor->Tasarim.Adi);
        // A positive Tag is reported as the record number of a stored design; zero or less is
        // reported as the program's built-in design.
        const QString tasarim = rapor->Tag > 0 ? QStringLiteral("kayıtlı varsayılan tasarım (kayıt %1)").arg(rapor->Tag)
                                               : QStringLiteral("programın tasarımı");
        out << "Rapor yazıldı: " << dosya << " (" << PuantajRaporTuru(raporId)->Adi << ", " << tasarim << "; "
            << veri.SatirSayisi() << " puantaj, " << sayfalar.size() << " sayfa)\n";
        // An empty report is still written and still exits with 0; only this line warns about it.
        if (veri.SatirSayisi() == 0)
            out << "Uyarı: seçilen ölçütlere uyan puantaj yok; rapor boş.\n";
        return 0;
    } catch (const VemoError &e) {
        err << "Rapor yazılamadı: " << e.message() << "\n";
        return 1;
    }
}
