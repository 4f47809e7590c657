#include "cliveritabani.h"
#include "commands.h"

#include "core/verror.h"
#include "data/applogger.h"
#include "data/dm.h"
#include "payroll/puantajlistesi.h"
#include "payroll/puantajservisi.h"
#include "payroll/sgkbildirge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// vemo-cli toplu-puantaj / yeniden-hesapla: the period list's two batch actions, headless, through the
// same service (one transaction per employee, the audit entries the program's own).

namespace {

QString sicilKodu(TDM &dm, int ref)
{
    return dm.ScalarSQL(QStringLiteral("select KOD from TBL_SICIL where ") + AnahtarKosulu(ref)).toString();
}

// `eskiyen`: records of the later months of the year left stale by the batch (not recalculated).
void sonucYaz(TDM &dm, const TTopluSonuc &s, int eskiyen, QTextStream &out)
{
    QJsonArray hatalar;
    for (const TTopluKayit &k : s.Hatalar)
        hatalar << QJsonObject{{QStringLiteral("sicil"), sicilKodu(dm, k.SicilRef)}, {QStringLiteral("mesaj"), k.Mesaj}};
    out << QJsonDocument(QJsonObject{{QStringLiteral("kaydedilen"), s.Kaydedilen},
                                     {QStringLiteral("atlanan"), s.Atlanan},
                                     {QStringLiteral("hatalar"), hatalar},
                                     {QStringLiteral("eskiyenSonrakiKayit"), eskiyen}})
               .toJson(QJsonDocument::Indented);
}

using TopluIs = TTopluSonuc (*)(TDM &dm, TPuantajServisi &servis, int donemRef);

// A batch of the period, then the later months of the year of the employees it stored: recalculated
// month by month with --sonraki-aylar (the screen's answer "Evet" to "Sonraki aylar da yeniden
// hesaplansın mı?"), otherwise counted as stale.
int calistir(const QStringList &args, const char *kullanim, TopluIs is, QTextStream &out, QTextStream &err)
{
    QString hata;
    const std::optional<TCliSecenekleri> s = CliSecenekleriOku(args, {QStringLiteral("--donem")}, {QStringLiteral("--donem")},
                                                               {QStringLiteral("--sonraki-aylar")}, 0, hata);
    if (!s) {
        err << hata << "\n" << kullanim;
        return 2;
    }
    if (!VeritabaniVar(*s, err))
        return 1;
    try {
        TDM dm;
        dm.Connect(s->Baglanti);
        const TSistemIslemi sistem;
        TPuantajServisi servis(dm, CariKazancTanimlari());
        const int donemRef = BildirgeDonemRef(dm, s->Deger("--donem"));
        TTopluSonuc sonuc = is(dm, servis, donemRef);
        int eskiyen = 0;
        if (s->Bayrak("--sonraki-aylar") && !sonuc.KaydedilenSiciller.isEmpty()) {
            const TTopluSonuc sonraki = servis.SonrakiAylariHesapla(donemRef, sonuc.KaydedilenSiciller);
            sonuc.Kaydedilen += sonraki.Kaydedilen;
            sonuc.Hatalar += sonraki.Hatalar;
        } else if (!sonuc.KaydedilenSiciller.isEmpty()) {
            eskiyen = servis.SonrakiAyKayitSayisi(donemRef, sonuc.KaydedilenSiciller);
        }
        sonucYaz(dm, sonuc, eskiyen, out);
        return sonuc.Hatalar.isEmpty() ? 0 : 1;
    } catch (const VemoError &e) {
        err << e.message() << "\n";
        return 1;
    }
}

} // namespace

int cmdTopluPuantaj(const QStringList &args, QTextStream &out, QTextStream &err)
{
    return calistir(
        args,
        "Kullanım: vemo-cli toplu-puantaj --sqlite DOSYA | --pg \"host=... dbname=...\" --donem KOD "
        "[--sonraki-aylar]\n",
        [](TDM &dm, TPuantajServisi &servis, int donemRef) {
            const TDonemKaydi d = servis.DonemYukle(donemRef);
            return servis.TopluPuantaj(donemRef, PuantajListesiSicilleri(dm, donemRef, d.BASLANGIC_TRH, d.BITIS_TRH));
        },
        out, err);
}

int cmdYenidenHesapla(const QStringList &args, QTextStream &out, QTextStream &err)
{
    return calistir(
        args,
        "Kullanım: vemo-cli yeniden-hesapla --sqlite DOSYA | --pg \"host=... dbname=...\" --donem KOD "
        "[--sonraki-aylar]\n",
        [](TDM &, TPuantajServisi &servis, int donemRef) { return servis.DonemiYenidenHesapla(donemRef); }, out, err);
}
