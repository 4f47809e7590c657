#include "commands.h"

#include "core/verror.h"
#include "data/qondm.h"
#include "payroll/sgkbildirge.h"

#include <QFileInfo>
#include <QHash>

#include <optional>

// vemo-cli sgk-xml: the monthly SGK declaration of one workplace and period, written headless, with
// the checks the screen shows before writing.

namespace {

const char *const kKullanim =
    "Kullanım: vemo-cli sgk-xml --sqlite DOSYA | --pg \"host=... dbname=... user=... password=...\" "
    "--donem KOD --isyeri KOD --out DOSYA\n";

struct Secenekler
{
    DBConnectionInfo Baglanti;
    QString Donem;
    QString Isyeri;
    QString Cikti;
};

// The options, each given once with its value; nullopt with the reason in `hata` otherwise.
std::optional<Secenekler> seceneklerOku(const QStringList &args, QString &hata)
{
    QHash<QString, QString> v;
    for (qsizetype i = 0; i < args.size(); i += 2) {
        const QString &ad = args[i];
        if (ad != u"--sqlite" && ad != u"--pg" && ad != u"--donem" && ad != u"--isyeri" && ad != u"--out") {
            hata = QStringLiteral("Bilinmeyen seçenek: ") + ad;
            return std::nullopt;
        }
        if (i + 1 >= args.size() || v.contains(ad)) {
            hata = ad + (v.contains(ad) ? QStringLiteral(" iki kez verilmiş.") : QStringLiteral(" için değer yok."));
            return std::nullopt;
        }
        v.insert(ad, args[i + 1]);
    }
    if (v.contains(QStringLiteral("--sqlite")) == v.contains(QStringLiteral("--pg"))) {
        hata = QStringLiteral("Veritabanı olarak --sqlite ya da --pg verilmeli (yalnız biri).");
        return std::nullopt;
    }
    for (const char *gerekli : {"--donem", "--isyeri", "--out"})
        if (v.value(QLatin1String(gerekli)).isEmpty()) {
            hata = QLatin1String(gerekli) + QStringLiteral(" verilmemiş.");
            return std::nullopt;
        }
    Secenekler s;
    if (v.contains(QStringLiteral("--sqlite"))) {
        s.Baglanti.ServerType = QStringLiteral("SQLITE");
        s.Baglanti.Database = v.value(QStringLiteral("--sqlite"));
    } else {
        s.Baglanti = DBConnectionInfo::fromPgConnString(v.value(QStringLiteral("--pg")));
    }
    s.Donem = v.value(QStringLiteral("--donem"));
    s.Isyeri = v.value(QStringLiteral("--isyeri"));
    s.Cikti = v.value(QStringLiteral("--out"));
    return s;
}

} // namespace

int cmdSgkXml(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString hata;
    const std::optional<Secenekler> s = seceneklerOku(args, hata);
    if (!s) {
        err << hata << "\n" << kKullanim;
        return 2;
    }
    // Opening a file that is not there would make an empty database of it.
    if (s->Baglanti.ServerType == u"SQLITE" && !QFileInfo::exists(s->Baglanti.Database)) {
        err << "Veritabanı dosyası yok: " << s->Baglanti.Database << "\n";
        return 1;
    }
    try {
        TQonDM dm;
        dm.Connect(s->Baglanti);
        const TBildirge b = BildirgeHazirla(dm, BildirgeDonemRef(dm, s->Donem), BildirgeIsyeriRef(dm, s->Isyeri));
        const QStringList sorunlar = BildirgeSorunlari(b);
        SgkBildirgeDosyasiYaz(s->Cikti, b);
        out << "Bildirge yazıldı: " << s->Cikti << " (" << b.SigortaliSayisi() << " sigortalı";
        for (const TBildirgeBelgesi &belge : b.Belgeler)
            out << "; " << belge.BelgeTuru << " belgesi, kanun " << belge.Kanun << ": " << belge.Sigortalilar.size();
        out << ")\n";
        if (b.DisaridaKalan > 0)
            out << "Huzur hakkı bordrosu ya da SGK'dan muaf olduğu için bildirgeye girmeyen: " << b.DisaridaKalan
                << " kişi\n";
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
