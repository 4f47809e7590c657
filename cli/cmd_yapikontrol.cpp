#include "cliveritabani.h"
#include "commands.h"

#include "core/verror.h"
#include "data/qondm.h"
#include "maintenance/yapikontrolu.h"

// vemo-cli yapi-kontrol: the structure check for scheduled jobs. The difference script is printed; with
// --uygula it runs all or nothing, followed by the statements that bring older data up to date.

namespace {

const char *const kKullanim = "Kullanım: vemo-cli yapi-kontrol --sqlite DOSYA | --pg \"host=... dbname=...\" [--uygula]\n";

} // namespace

int cmdYapiKontrol(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString hata;
    const std::optional<TCliSecenekleri> s = CliSecenekleriOku(args, {}, {}, {QStringLiteral("--uygula")}, 0, hata);
    if (!s) {
        err << hata << "\n" << kKullanim;
        return 2;
    }
    if (!VeritabaniVar(*s, err))
        return 1;
    try {
        TQonDM dm;
        dm.Connect(s->Baglanti);
        TYapiKontrolu k(dm);
        k.Log = [&err](const QString &satir) { err << satir << "\n"; };
        k.Mesaj = [&err](const QString &m) { err << m << "\n"; };
        if (!k.Oku())
            return 1;
        if (k.Fark().Bos()) {
            if (!k.Sonuc().isEmpty())
                out << k.Sonuc() << "\n";
            out << "Veritabanının yapısı programınkiyle aynı.\n";
            return 0;
        }
        out << k.Sonuc() << "\n";
        if (!s->Bayrak("--uygula")) {
            out << k.Fark().Komutlar.size() << " komut uygulanmadı (--uygula ile uygulanır).\n";
            return 3;
        }
        k.Uygula();
        dm.RunPostUpgradeStatements();
        out << "Yapı güncellendi: " << k.Fark().Komutlar.size() << " komut çalıştırıldı.\n";
        return 0;
    } catch (const VemoError &e) {
        err << "Yapı güncellenmedi: " << e.message() << "\n";
        return 1;
    }
}
