/*
 * Takes exactly one plain argument, the JSON file, and reads and parses it before touching the
 * database. It then connects and runs TVeriYukleme::Yukle while a TSistemIslemi is in scope,
 * printing the number of rows added per table. Both kinds of failure are printed to `out` as a
 * "hata" array and give exit code 1. A TVeriYuklemeHatasi contributes its list of problems, and
 * any other VemoError a single message. Option and file errors give 2.
 */
#include "cliveritabani.h"
#include "commands.h"

#include "data/applogger.h"
#include "data/dm.h"
#include "payroll/veriyukleme.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// vemo-cli veri-yukle: a JSON document of workplaces, periods, employees and payroll records loaded all
// or nothing, through the screens' checks; the audit entries are the program's own (nobody logs in).

namespace {

const char *const kKullanim =
    "Kullanım: vemo-cli veri-yukle --sqlite DOSYA | --pg \"host=... dbname=... user=... password=...\" VERI.json\n";

void jsonYaz(QTextStream &out, const QJsonObject &o)
{
    out << QJsonDocument(o).toJson(QJsonDocument::Indented);
}

} // namespace

int cmdVeriYukle(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString hata;
    // No value options, no flags and exactly one plain argument; only --sqlite or --pg is accepted
    // as an option.
    const std::optional<TCliSecenekleri> s = CliSecenekleriOku(args, {}, {}, {}, 1, hata);
    if (!s) {
        err << hata << "\n" << kKullanim;
        return 2;
    }
    QFile dosya(s->Argumanlar[0]);
    if (!dosya.open(QIODevice::ReadOnly)) {
        err << "Dosya okunamadı: " << dosya.fileName() << " (" << dosya.errorString() << ")\n";
        return 2;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(dosya.readAll(), &parseError);
    // One test covers both failures. The message is the parser's text when parsing failed, and
    // "tek bir nesne olmalı" when the JSON parsed but is not an object.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        err << "JSON okunamadı: "
            << (doc.isObject() || parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                                 : QStringLiteral("tek bir nesne olmalı"))
            << "\n";
        return 2;
    }
    if (!VeritabaniVar(*s, err))
        return 1;
    try {
        TDM dm;
        dm.Connect(s->Baglanti);
        // Being a named local, it stays alive across the whole Yukle call and is destroyed when
        // the try block ends.
        const TSistemIslemi sistem;
        QJsonObject sayilar;
        // `insert` replaces an existing key, so if a table name came back twice only its last
        // count would show.
        for (const auto &[tablo, n] : TVeriYukleme(dm).Yukle(doc.object()))
            sayilar.insert(tablo, n);
        jsonYaz(out, QJsonObject{{QStringLiteral("eklenen"), sayilar}});
        return 0;
    } catch (const TVeriYuklemeHatasi &e) {
        jsonYaz(out, QJsonObject{{QStringLiteral("hata"), QJsonArray::fromStringList(e.Sorunlar())}});
    } catch (const VemoError &e) {
        jsonYaz(out, QJsonObject{{QStringLiteral("hata"), QJsonArray{e.message()}}});
    }
    // Both error paths end here, with the JSON already written to `out`.
    return 1;
}
