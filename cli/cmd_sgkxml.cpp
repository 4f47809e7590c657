/*
 * Resolves the period and workplace codes to refs, prepares the declaration with BildirgeHazirla
 * and lists its problems with BildirgeSorunlari. If any payroll record was left out, nothing is
 * written and the exit code is 1. Otherwise the file is written and a summary per document is
 * printed. The exit code is then 0 when no problems were found, or 3 when the file was written but
 * holds data SGK would reject. Option errors give 2.
 */
#include "cliveritabani.h"
#include "commands.h"

#include "core/verror.h"
#include "data/qondm.h"
#include "payroll/sgkbildirge.h"

// vemo-cli sgk-xml: the monthly SGK declaration of one workplace and period, written headless, with
// the checks the screen shows before writing.

namespace {

const char *const kKullanim =
    "Kullanım: vemo-cli sgk-xml --sqlite DOSYA | --pg \"host=... dbname=... user=... password=...\" "
    "--donem KOD --isyeri KOD --out DOSYA\n";

} // namespace

int cmdSgkXml(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString hata;
    const std::optional<TCliSecenekleri> s = CliSecenekleriOku(
        args, {QStringLiteral("--donem"), QStringLiteral("--isyeri"), QStringLiteral("--out")},
        {QStringLiteral("--donem"), QStringLiteral("--isyeri"), QStringLiteral("--out")}, {}, 0, hata);
    if (!s) {
        err << hata << "\n" << kKullanim;
        return 2;
    }
    if (!VeritabaniVar(*s, err))
        return 1;
    try {
        TQonDM dm;
        dm.Connect(s->Baglanti);
        // Both codes are turned into refs by the Bildirge helpers before the declaration is
        // prepared.
        const TBildirge b = BildirgeHazirla(dm, BildirgeDonemRef(dm, s->Deger("--donem")), BildirgeIsyeriRef(dm, s->Deger("--isyeri")));
        const QStringList sorunlar = BildirgeSorunlari(b);
        if (!b.Birakilan.isEmpty()) {
            // A declaration without a record that should be in it understates the month: not written.
            err << "Bildirge yazılmadı: dönemin " << b.Birakilan.size() << " puantajı bildirgeye alınamadı.\n";
            // The problem list goes to `err` here to explain which records could not be included.
            for (const QString &satir : sorunlar)
                err << "  " << satir << "\n";
            return 1;
        }
        // The file is written before the problems are printed, so exit code 3 means a file now
        // exists that still needs correcting.
        SgkBildirgeDosyasiYaz(s->Deger("--out"), b);
        out << "Bildirge yazıldı: " << s->Deger("--out") << " (" << b.SigortaliSayisi() << " sigortalı";
        for (const TBildirgeBelgesi &belge : b.Belgeler)
            out << "; " << belge.BelgeTuru << " belgesi, kanun " << belge.Kanun << ": " << belge.Sigortalilar.size();
        out << ")\n";
        // Employees excluded by law are listed with their reason; they do not change the exit
        // code.
        for (const TBildirgeDisinda &d : b.KanunGeregi)
            out << "Bildirgeye girmeyen (" << d.Neden << "): " << d.AdSoyad << "\n";
        if (sorunlar.isEmpty()) {
            out << "Denetim: sorun yok.\n";
            return 0;
        }
        out << "Denetim: SGK'nın kabul etmeyeceği bilgiler var:\n";
        for (const QString &satir : sorunlar)
            out << "  " << satir << "\n";
        return 3;
    } catch (const VemoError &e) {
        err << "Bildirge yazılamadı: " << e.message() << "\n";
        return 1;
    }
}
