/*
 * Runs the yedek command: it parses the options, connects to the database and writes the backup
 * into the --klasor folder under a name built from the database's name and the server's time. It
 * then records the folder and prints the file's absolute path. Bad options give 2; a missing
 * database or any VemoError gives 1.
 */
#include "cliveritabani.h"
#include "commands.h"

#include "core/verror.h"
#include "data/applogger.h"
#include "data/dm.h"
#include "maintenance/yedekleme.h"

#include <QDir>
#include <QFileInfo>

// vemo-cli yedek: the backup screen's "Yedek Al" for scheduled jobs; the backup is recorded in the
// parameters as the program's own action.

int cmdYedek(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const char *kullanim = "yedek --sqlite DOSYA | --pg \"host=... dbname=...\" --klasor KLASÖR\n";
    QString hata;
    const std::optional<TCliSecenekleri> s =
        CliSecenekleriOku(args, {QStringLiteral("--klasor")}, {QStringLiteral("--klasor")}, {}, 0, hata);
    if (!s) {
        err << hata << "\n" << kullanim;
        return 2;
    }
    if (!VeritabaniVar(*s, err))
        return 1;
    try {
        TDM dm;
        dm.Connect(s->Baglanti);
        // The file name is appended straight to this string, so the path depends on the form
        // KlasorDuzelt returns.
        const QString klasor = yedekleme::KlasorDuzelt(s->Deger("--klasor"));
        const QString dosya = klasor + yedekleme::VarsayilanDosyaAdi(yedekleme::VeritabaniAdi(s->Baglanti), dm.ServerNow());
        yedekleme::YedekAl(dm, dosya);
        // This object lives until the try block ends, so it spans the YedekKaydet call below.
        const TSistemIslemi sistem;
        yedekleme::YedekKaydet(dm, klasor);
        out << QDir::toNativeSeparators(QFileInfo(dosya).absoluteFilePath()) << "\n";
        return 0;
    } catch (const VemoError &e) {
        err << e.message() << "\n";
        return 1;
    }
}
