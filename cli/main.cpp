/*
 * Dispatches vemo-cli's sub-commands. The first argument is looked up by name in a fixed table,
 * and the rest is handed to that command's function, whose return value becomes the exit code.
 * Before that, main picks a GUI or a console application (GUI only for report) and sets the
 * Turkish locale as the default for every command. Help and usage go to the standard error.
 */
#include "commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>

#include <cstdio>
#include <memory>

namespace {

// One sub-command: the name matched against the first argument, the function given the remaining
// arguments, and the help text usage prints.
struct Command
{
    const char *name;
    // The returned int is the process's exit code, which main passes on unchanged.
    int (*run)(const QStringList &, QTextStream &, QTextStream &);
    const char *usage;
};

// The help lists commands in this order. Lookup stops at the first name that matches, so with a
// duplicate name only the first entry would ever run.
const Command commands[] = {
    {"init-db", cmdInitDb,
     "init-db --sqlite DOSYA | --pg \"host=... port=... dbname=... user=... password=...\"\n"
     "    Boş bir veritabanında bütün şema nesnelerini oluşturur."},
    {"calc", cmdCalc,
     "calc [DOSYA]\n"
     "    Bir puantaj kaydını hesaplar: JSON girdiyi DOSYA'dan ya da standart girdiden okur, sonucu JSON yazar."},
    {"sgk-xml", cmdSgkXml,
     "sgk-xml --sqlite DOSYA | --pg \"host=... dbname=...\" --donem KOD --isyeri KOD --out DOSYA\n"
     "    Dönemin bir işyeri için aylık SGK bildirgesini (XML) yazar ve satırların denetimini gösterir;\n"
     "    sorun varsa dosya yine yazılır ve çıkış kodu 3 olur."},
    {"veri-yukle", cmdVeriYukle,
     "veri-yukle --sqlite DOSYA | --pg \"host=... dbname=...\" VERI.json\n"
     "    Kurum bilgilerini, genel ayarları, işyerlerini, dönemleri, sicilleri ve puantajları bir JSON belgesinden\n"
     "    ya hep ya hiç yükler;\n"
     "    ekranların denetimleri uygulanır, bütün sorunlar {\"hata\": [...]} olarak yazılır."},
    {"toplu-puantaj", cmdTopluPuantaj,
     "toplu-puantaj --sqlite DOSYA | --pg \"host=... dbname=...\" --donem KOD [--sonraki-aylar]\n"
     "    Dönem listesindeki puantajı olmayan her personelin puantajını varsayılanlarıyla hesaplayıp kaydeder;\n"
     "    --sonraki-aylar ile yılın sonraki aylarındaki puantajlarını da yeniden hesaplar."},
    {"yeniden-hesapla", cmdYenidenHesapla,
     "yeniden-hesapla --sqlite DOSYA | --pg \"host=... dbname=...\" --donem KOD [--sonraki-aylar]\n"
     "    Dönemin bütün puantajlarını kayıtlı girdileriyle yeniden hesaplayıp kaydeder; --sonraki-aylar ile\n"
     "    yılın sonraki aylarındaki puantajlarını da."},
    {"muhasebe", cmdMuhasebe,
     "muhasebe --sqlite DOSYA | --pg \"host=... dbname=...\" --donem KOD [--turler 1,3] --birim KOD [--dry-run]\n"
     "    Dönemin tahakkuk fişini oluşturup yazdırır ve muhasebe veritabanına kaydeder; --dry-run ile yalnızca\n"
     "    yazdırır. Muhasebe bağlantısı ve hesap kodları parametrelerden okunur."},
    {"report", cmdReport,
     "report --sqlite DOSYA | --pg \"host=... dbname=...\" --rapor 101..107 --donem KOD [--isyeri KOD]\n"
     "        --pdf|--xlsx|--csv ÇIKTI\n"
     "    Dönemin puantaj raporunu (101 Puantaj Listesi 1 ... 107 Puantaj İcmali) kayıtlı varsayılan\n"
     "    tasarımıyla, yoksa programın tasarımıyla yazar; --isyeri yalnızca o işyerinin personelini alır."},
    {"yedek", cmdYedek,
     "yedek --sqlite DOSYA | --pg \"host=... dbname=...\" --klasor KLASÖR\n"
     "    Veritabanının tam yedeğini KLASÖR'e yazar (SQLite: çevrimiçi kopya, PostgreSQL: pg_dump arşivi),\n"
     "    yedeği doğrular, dosyanın yolunu yazar ve son yedek alma zamanını parametrelere kaydeder."},
    {"yapi-kontrol", cmdYapiKontrol,
     "yapi-kontrol --sqlite DOSYA | --pg \"host=... dbname=...\" [--uygula]\n"
     "    Veritabanının yapısını programın şemasıyla karşılaştırır ve fark betiğini yazar (fark varsa çıkış\n"
     "    kodu 3); --uygula ile betiği ya hep ya hiç uygular, ardından eski sürüm verilerini tamamlar."},
    {"excel-oku", cmdExcelOku,
     "excel-oku DOSYA\n"
     "    Excel 97-2003 (.xls) tablosunun ilk sayfasını okur ve programın kendi ikili biçiminde standart\n"
     "    çıktıya yazar; program .xls dosyalarını bu komutla, ayrı bir süreçte okur."},
    {"default-ini", cmdDefaultIni,
     "default-ini KLASÖR\n"
     "    Klasörde bağlantı dosyası yoksa gömülü SQLite veritabanının TAV.ini dosyasını yazar."},
};

// Writes the help for every command to the error stream and flushes it, so the text is out before
// main returns its exit code.
void usage(QTextStream &err)
{
    err << "Kullanım: vemo-cli KOMUT [SEÇENEKLER]\n\nKomutlar:\n";
    for (const Command &c : commands)
        err << "  " << c.usage << "\n";
    err.flush();
}

} // namespace

int main(int argc, char **argv)
{
    // Reports measure their texts with fonts, which need the GUI application; without a display it
    // draws on the off-screen platform.
    const bool rapor = argc > 1 && qstrcmp(argv[1], "report") == 0;
    // Only when the variable is empty, so a platform the caller chose is kept.
    if (rapor && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform's notes (no runtime folder and the like) are no output of a script's command.
    if (rapor)
        qInstallMessageHandler([](QtMsgType tur, const QMessageLogContext &, const QString &mesaj) {
            if (tur == QtCriticalMsg || tur == QtFatalMsg)
                fprintf(stderr, "%s\n", qPrintable(mesaj));
        });
    // The pointer is typed as the base class so that both kinds of application are handled the
    // same way below.
    std::unique_ptr<QCoreApplication> app =
        rapor ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    // Set once here, before any command runs, so every command formats with this locale.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QTextStream out(stdout);
    QTextStream err(stderr);
    // mid(1) drops the program's own name from the arguments.
    QStringList args = app->arguments().mid(1);
    // Help is recognised only as the first argument. No arguments at all exits with 2, while an
    // explicit -h or --help exits with 0.
    if (args.isEmpty() || args[0] == u"-h" || args[0] == u"--help") {
        usage(err);
        return args.isEmpty() ? 2 : 0;
    }
    // takeFirst removes the command name, so the command sees only its own options.
    const QString name = args.takeFirst();
    for (const Command &c : commands)
        if (name == QLatin1String(c.name))
            return c.run(args, out, err);
    // An unknown command prints its name and then the full help, and exits with 2 like other bad
    // options.
    err << "Bilinmeyen komut: " << name << "\n";
    usage(err);
    return 2;
}
