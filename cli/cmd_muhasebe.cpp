/*
 * Resolves the period code to an entry of the accounting period list, builds the totals and the
 * voucher with TMuhasebelestirme, picks the unit by code and prints the voucher as JSON. Warnings
 * raised while building are gathered through a callback into "uyarilar". The voucher is saved only
 * when it is savable, balanced and --dry-run is absent. Otherwise the JSON carries "hata", or just
 * "kaydedildi": false. Exit codes are 2 for option errors, 1 for a VemoError or a voucher that
 * cannot be saved, and 0 otherwise, dry runs included.
 */
#include "cliveritabani.h"
#include "commands.h"

#include "accounting/muhasebelestirme.h"
#include "accounting/muhlisteleri.h"
#include "core/verror.h"
#include "data/dm.h"
#include "payroll/sgkbildirge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// vemo-cli muhasebe: "Muhasebeleştirme" headless, for offices that close their month by script. The
// voucher is built exactly as the screen builds it and written through the same save.

namespace {

const char *Kullanim = "Kullanım: vemo-cli muhasebe --sqlite DOSYA | --pg \"host=... dbname=...\" --donem KOD "
                       "[--turler 1,3] --birim KOD [--dry-run]\n";

// Empty parts are skipped and each part is trimmed. Examples: "1, 3,," gives [1, 3], an empty text
// gives an empty list, and "1,a" gives nullopt.
std::optional<QList<int>> turlerOku(const QString &metin)
{
    QList<int> turler;
    for (const QString &parca : metin.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int t = parca.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        turler << t;
    }
    return turler;
}

QJsonObject fisJson(TMuhasebelestirme &m, const TBirim &birim, const QStringList &uyarilar)
{
    QJsonArray satirlar;
    // These totals are summed only for the output; whether the voucher balances is decided by
    // Dengeli.
    double borc = 0, alacak = 0;
    const QList<TFisSatiri> liste = m.Satirlar();
    for (const TFisSatiri &s : liste) {
        satirlar << QJsonObject{{QStringLiteral("hesapKodu"), s.HPKOD},
                                {QStringLiteral("hesapAdi"), s.HPADI},
                                {QStringLiteral("fonksiyonel"), s.FONKSIYONEL},
                                {QStringLiteral("finans"), s.FINANS},
                                {QStringLiteral("ekonomik"), s.EKONOMIK},
                                {QStringLiteral("borc"), s.BORC},
                                {QStringLiteral("alacak"), s.ALACAK}};
        borc += s.BORC;
        alacak += s.ALACAK;
    }
    // "fisNo" is the header's number before saving; it is replaced by FisiKaydet's result when the
    // voucher is saved.
    return {{QStringLiteral("fisNo"), m.Baslik.FisNo},
            {QStringLiteral("tur"), m.Baslik.Tur},
            {QStringLiteral("tarih"), m.Baslik.Tarih.toString(Qt::ISODate)},
            {QStringLiteral("birim"), birim.Kodu},
            {QStringLiteral("aciklama"), m.Baslik.Aciklama},
            {QStringLiteral("satirlar"), satirlar},
            {QStringLiteral("borcToplami"), borc},
            {QStringLiteral("alacakToplami"), alacak},
            {QStringLiteral("uyarilar"), QJsonArray::fromStringList(uyarilar)}};
}

} // namespace

int cmdMuhasebe(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString hata;
    const std::optional<TCliSecenekleri> s = CliSecenekleriOku(
        args, {QStringLiteral("--donem"), QStringLiteral("--turler"), QStringLiteral("--birim")},
        {QStringLiteral("--donem"), QStringLiteral("--birim")}, {QStringLiteral("--dry-run")}, 0, hata);
    if (!s) {
        err << hata << "\n" << Kullanim;
        return 2;
    }
    // Without --turler, Deger returns an empty text, so `turler` is an empty list and `tamami`
    // tells ToplamBul to take all types.
    const bool tamami = !s->Degerler.contains(QStringLiteral("--turler"));
    const std::optional<QList<int>> turler = turlerOku(s->Deger("--turler"));
    if (!turler) {
        err << "--turler virgülle ayrılmış bordro türleri olmalı (ör. 1,3).\n" << Kullanim;
        return 2;
    }
    if (!VeritabaniVar(*s, err))
        return 1;
    try {
        TDM dm;
        dm.Connect(s->Baglanti);
        const int donemRef = BildirgeDonemRef(dm, s->Deger("--donem"));
        std::optional<TListeOgesi> donem;
        // The period list is matched on its Value against the resolved ref; if several entries
        // match, the last one wins.
        for (const TListeOgesi &d : MuhDonemListesi(dm))
            if (d.Value.toInt() == donemRef)
                donem = d;
        if (!donem)
            throw VemoError(QStringLiteral("Dönem bulunamadı: ") + s->Deger("--donem"));
        QStringList uyarilar;
        // The callback holds `uyarilar` by reference, and both live in this scope, so warnings
        // collected during ToplamBul and FisOlustur reach the output.
        TMuhasebelestirme m(dm, dm.MuhConnection, [&uyarilar](const QString &u) { uyarilar << u; });
        m.ToplamBul(donem->Value.toInt(), tamami, *turler);
        m.FisOlustur(donem->Text);
        std::optional<TBirim> birim;
        // The unit is looked up in `m.Birimler` after the voucher is built; if several units share
        // a code, the last one wins.
        for (const TBirim &b : m.Birimler)
            if (b.Kodu == s->Deger("--birim"))
                birim = b;
        if (!birim)
            throw VemoError(QStringLiteral("Birim bulunamadı!"));
        m.Baslik.BirimSay = birim->Say;
        QJsonObject sonuc = fisJson(m, *birim, uyarilar);
        int kod = 0;
        // Savability is checked before balance. An empty voucher and one with accounts missing
        // from the plan give different messages, and an unbalanced voucher is reported only when
        // it could otherwise be saved.
        if (!m.Kaydedilebilir()) {
            sonuc.insert(QStringLiteral("hata"), m.Satirlar().isEmpty()
                                                     ? QStringLiteral("Fişte satır yok.")
                                                     : QStringLiteral("Planda bulunmayan hesaplar var; fiş kaydedilemez."));
            kod = 1;
        } else if (!m.Dengeli()) {
            sonuc.insert(QStringLiteral("hata"), QStringLiteral("Fişin borç ve alacak toplamları tutmuyor."));
            kod = 1;
        } else if (!s->Bayrak("--dry-run")) {
            sonuc.insert(QStringLiteral("fisNo"), m.FisiKaydet(m.Baslik));
            sonuc.insert(QStringLiteral("kaydedildi"), true);
        }
        // Makes sure every output carries "kaydedildi", whether the run was a dry run or a
        // refusal.
        if (!sonuc.contains(QStringLiteral("kaydedildi")))
            sonuc.insert(QStringLiteral("kaydedildi"), false);
        // The voucher is printed even when the exit code is 1, so a script can see what was
        // refused.
        out << QJsonDocument(sonuc).toJson(QJsonDocument::Indented);
        return kod;
    } catch (const VemoError &e) {
        err << e.message() << "\n";
        return 1;
    }
}
