/*
 * Parses the arguments of the database sub-commands into a TCliSecenekleri and checks that a
 * SQLite target exists before anything opens it. CliSecenekleriOku walks the arguments once and
 * sorts each one into flags, plain arguments or option/value pairs. It then checks the database
 * choice, the required options and the argument count, in that order, so the first rule that fails
 * sets `hata`. The connection info is built only after every check has passed. The commands call
 * VeritabaniVar after parsing and before connecting.
 */
#include "cliveritabani.h"

#include <QFileInfo>

std::optional<TCliSecenekleri> CliSecenekleriOku(const QStringList &args, const QStringList &degerli,
                                                 const QStringList &gerekli, const QStringList &bayraklar,
                                                 int argumanSayisi, QString &hata)
{
    TCliSecenekleri s;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &ad = args[i];
        // Flags are tested first, so a flag name that starts with "--" is never treated as a value
        // option and never consumes the next argument.
        if (bayraklar.contains(ad)) {
            s.Bayraklar.insert(ad);
            continue;
        }
        // A value that follows a value option is consumed by the `++i` below and never reaches
        // this test, so only stray words become plain arguments.
        if (!ad.startsWith(QLatin1String("--"))) {
            s.Argumanlar << ad;
            continue;
        }
        // --sqlite and --pg are accepted by every command, whatever `degerli` lists.
        if (ad != u"--sqlite" && ad != u"--pg" && !degerli.contains(ad)) {
            hata = QStringLiteral("Bilinmeyen seçenek: ") + ad;
            return std::nullopt;
        }
        // Example: "--donem 2024/03 --donem 2024/04" fails on the second --donem as given twice. A
        // trailing "--donem" fails as having no value. The next argument is taken as the value
        // even if it starts with "--".
        if (i + 1 >= args.size() || s.Degerler.contains(ad)) {
            hata = ad + (s.Degerler.contains(ad) ? QStringLiteral(" iki kez verilmiş.") : QStringLiteral(" için değer yok."));
            return std::nullopt;
        }
        s.Degerler.insert(ad, args[++i]);
    }
    // The two sides are equal when both options are present or neither is, so this one test
    // rejects both cases.
    if (s.Degerler.contains(QStringLiteral("--sqlite")) == s.Degerler.contains(QStringLiteral("--pg"))) {
        hata = QStringLiteral("Veritabanı olarak --sqlite ya da --pg verilmeli (yalnız biri).");
        return std::nullopt;
    }
    for (const QString &g : gerekli)
        if (s.Degerler.value(g).isEmpty()) {
            hata = g + QStringLiteral(" verilmemiş.");
            return std::nullopt;
        }
    if (s.Argumanlar.size() != argumanSayisi) {
        // With `argumanSayisi` 0 the extra words are echoed back; otherwise only the expected
        // count is stated.
        hata = argumanSayisi == 0 ? QStringLiteral("Fazladan bağımsız değişken: ") + s.Argumanlar.join(u' ')
                                  : QStringLiteral("%1 dosya adı verilmeli.").arg(argumanSayisi);
        return std::nullopt;
    }
    if (s.Degerler.contains(QStringLiteral("--sqlite"))) {
        s.Baglanti.ServerType = QStringLiteral("SQLITE");
        s.Baglanti.Database = s.Degerler.value(QStringLiteral("--sqlite"));
    } else {
        // The whole --pg value is parsed as a connection string; its database name is not checked
        // here.
        s.Baglanti = DBConnectionInfo::fromPgConnString(s.Degerler.value(QStringLiteral("--pg")));
    }
    return s;
}

bool VeritabaniVar(const TCliSecenekleri &s, QTextStream &err)
{
    // Only SQLite targets are checked; a PostgreSQL connection always passes.
    if (s.Baglanti.ServerType != u"SQLITE" || QFileInfo::exists(s.Baglanti.Database))
        return true;
    err << "Veritabanı dosyası yok: " << s.Baglanti.Database << "\n";
    return false;
}
