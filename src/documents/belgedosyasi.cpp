/*
 * Derives the names a document's row and its viewed copy use from a file name: the loaded file's
 * name, upper-case extension and description, a ten-digit code from a key, a filtered lower-case
 * extension for the temporary copy, and a test for types the desktop would run. Every function is
 * a pure string transform except CalistirilabilirTur, which asks the MIME database by extension
 * only. The extension is always what follows the last dot, so "a.tar.gz" gives "gz".
 */
#include "belgedosyasi.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <algorithm>

namespace {

// The part after the last dot of the name, without the dot; empty without one.
QString sonUzanti(const QString &ad)
{
    // lastIndexOf gives -1 without a dot; "rapor." has a dot at the end and so yields an empty
    // extension, which callers treat like none.
    const qsizetype nokta = ad.lastIndexOf(u'.');
    return nokta < 0 ? QString() : ad.mid(nokta + 1);
}

} // namespace

QString BelgeDosyaAdi(const QString &path)
{
    // Only the space character is replaced: "ay sonu.pdf" becomes "ay_sonu.pdf".
    return QFileInfo(path).fileName().replace(u' ', u'_');
}

QString BelgeUzantisi(const QString &dosyaAdi)
{
    const QString u = sonUzanti(dosyaAdi);
    // Extensions are Latin letters: the plain rule keeps ".ini" as ".INI", not the Turkish ".İNİ".
    return u.isEmpty() ? QString() : u'.' + u.toUpper();
}

QString BelgeAciklamasi(const QString &dosyaAdi)
{
    // The same last-dot rule as the extension: "ay_sonu.v2.pdf" suggests "ay sonu.v2", since
    // earlier dots stay.
    const qsizetype nokta = dosyaAdi.lastIndexOf(u'.');
    QString ad = nokta < 0 ? dosyaAdi : dosyaAdi.left(nokta);
    return ad.replace(u'_', u' ');
}

QString BelgeKodu(qint64 ref)
{
    // Field width 10, base 10, filled with '0': key 42 gives "0000000042"; a key with more than
    // ten digits is written whole, not cut.
    return QStringLiteral("%1").arg(ref, 10, 10, QLatin1Char('0'));
}

QString BmpAdiniJpgYap(const QString &dosyaAdi)
{
    // The suffix test ignores case but the result always ends in upper case: "scan.bmp" becomes
    // "scan.JPG".
    if (!dosyaAdi.endsWith(QLatin1String(".BMP"), Qt::CaseInsensitive))
        return dosyaAdi;
    return dosyaAdi.left(dosyaAdi.size() - 4) + QStringLiteral(".JPG");
}

QString GoruntulemeUzantisi(const QString &dosyaAdi, const QString &uzanti)
{
    QString ad = uzanti.isEmpty() ? dosyaAdi : uzanti;
    // Cutting after the last slash or backslash means "a.b/c" gives "c", which has no dot and so
    // no extension; with neither separator the max is -1 and the whole string is kept.
    ad = ad.mid(std::max(ad.lastIndexOf(u'/'), ad.lastIndexOf(u'\\')) + 1); // a folder part is no extension
    const QString u = sonUzanti(ad);
    QString temiz;
    // Dots, separators and non-ASCII letters are dropped: a stored type "Tar-GZ" gives ".targz".
    for (QChar c : u)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            temiz += c.toLower();
    // The limit applies after filtering, so only kept characters count toward the ten.
    temiz.truncate(10);
    return temiz.isEmpty() ? QString() : u'.' + temiz;
}

bool CalistirilabilirTur(const QString &uzanti)
{
    if (uzanti.isEmpty())
        return false;
    static const char *const calisanlar[] = {
        "application/x-executable",  "application/x-sharedlib",    "application/x-desktop",
        "application/x-shellscript", "application/x-msdownload",   "application/x-ms-dos-executable",
        "application/x-msi",         "application/x-bat",          "application/java-archive",
        "application/x-java-jnlp-file", "application/x-ms-shortcut", "application/vnd.microsoft.portable-executable",
        "application/x-perl",        "text/x-python",              "application/x-ruby",
        "application/javascript",    "text/vbscript",              "application/x-appimage",
        "application/x-powershell",  "application/x-csh",          "application/vnd.appimage"};
    // Windows' own runnable kinds, which the desktop's MIME database does not know.
    static const QStringList windows = {QStringLiteral(".bat"), QStringLiteral(".cmd"), QStringLiteral(".com"),
                                        QStringLiteral(".ps1"), QStringLiteral(".lnk"), QStringLiteral(".scr"),
                                        QStringLiteral(".pif"), QStringLiteral(".vbe"), QStringLiteral(".wsf"),
                                        QStringLiteral(".hta"), QStringLiteral(".cpl"), QStringLiteral(".run")};
    if (windows.contains(uzanti, Qt::CaseInsensitive))
        return true;
    // Only the extension matters, through the made-up name "belge" plus it; the content is never
    // read. inherits also accepts subtypes of the listed types.
    const QMimeType t = QMimeDatabase().mimeTypeForFile(QStringLiteral("belge") + uzanti, QMimeDatabase::MatchExtension);
    for (const char *ad : calisanlar)
        if (t.inherits(QLatin1String(ad)))
            return true;
    return false;
}
