/*
 * Loads and saves the SMS provider settings in one settings group through TSmsAyarlari. They are
 * one server address per provider code 1–7, the reseller API account, the dealer suffix, the
 * company name, the log folder and the timeout. Oku reads them all in one pass and Yaz writes them
 * back under the same keys. SunucuAdresi gives the operator classes a checked address, and
 * LogDosyasi names the log file for each day.
 */
#include "smsayarlari.h"

#include "core/ayardeposu.h"
#include "core/settingscipher.h"
#include "core/verror.h"

#include <QDate>
#include <QDir>
#include <QStandardPaths>

namespace {

const QString grup = QStringLiteral("Software/Qonvera/tav/SMS");

QString sunucuAnahtari(int kod)
{
    return QStringLiteral("Sunucu%1").arg(kod);
}

// An empty value stays empty, and a value that fails to decrypt is returned as it is, so both
// encrypted and plain entries load.
QString sifreCoz(const QString &saklanan)
{
    if (saklanan.isEmpty())
        return saklanan;
    try {
        return DecryptStr(saklanan, CipherPassPhrase());
    } catch (const VemoError &) {
        return saklanan; // written by hand in the clear
    }
}

} // namespace

TSmsAyarlari TSmsAyarlari::Oku()
{
    TSmsAyarlari a;
    auto depo = AyarDeposu();
    depo->beginGroup(grup);
    // Indexes 1..7 match the provider codes used by CreateSMSGateway; index 0 is not read.
    for (int kod = 1; kod <= 7; ++kod)
        a.Sunucu[kod] = depo->value(sunucuAnahtari(kod)).toString().trimmed();
    a.SpecialApiUser = depo->value(QStringLiteral("SpecialApiUser")).toString();
    a.SpecialApiPass = sifreCoz(depo->value(QStringLiteral("SpecialApiPass")).toString());
    a.BayiEki = depo->value(QStringLiteral("BayiEki")).toString().trimmed();
    a.Firma = depo->value(QStringLiteral("Firma"), a.Firma).toString();
    a.LogKlasoru = depo->value(QStringLiteral("LogKlasoru")).toString();
    // The timeout is clamped to 1..600 seconds, so a stored 0 or a non-numeric value loads as 1
    // and 1000 loads as 600. A missing key keeps the default.
    a.ZamanAsimiSn = qBound(1, depo->value(QStringLiteral("ZamanAsimiSn"), a.ZamanAsimiSn).toInt(), 600);
    return a;
}

void TSmsAyarlari::Yaz() const
{
    auto depo = AyarDeposu();
    depo->beginGroup(grup);
    for (int kod = 1; kod <= 7; ++kod)
        depo->setValue(sunucuAnahtari(kod), Sunucu[kod]);
    depo->setValue(QStringLiteral("SpecialApiUser"), SpecialApiUser);
    // The password is written encrypted, and an empty one as an empty string, which sifreCoz reads
    // back as empty.
    depo->setValue(QStringLiteral("SpecialApiPass"),
                   SpecialApiPass.isEmpty() ? QString() : EncryptStr(SpecialApiPass, CipherPassPhrase()));
    depo->setValue(QStringLiteral("BayiEki"), BayiEki);
    depo->setValue(QStringLiteral("Firma"), Firma);
    depo->setValue(QStringLiteral("LogKlasoru"), LogKlasoru);
    depo->setValue(QStringLiteral("ZamanAsimiSn"), ZamanAsimiSn);
}

QString TSmsAyarlari::SunucuAdresi(int kod) const
{
    // Codes outside 1..7 are treated like an unset address and get the same message.
    const QString adres = kod >= 1 && kod <= 7 ? Sunucu[kod] : QString();
    if (adres.isEmpty())
        throw VemoError(QStringLiteral("SMS sağlayıcısının adresi ayarlanmamış. Sağlayıcının verdiği adresi "
                                       "ayarlardaki \"%1/%2\" değerine yazınız.")
                            .arg(grup, sunucuAnahtari(kod)));
    // One trailing slash is removed so that callers can append paths beginning with "/"; "a/b/"
    // becomes "a/b".
    return adres.endsWith(u'/') ? adres.chopped(1) : adres;
}

QString TSmsAyarlari::LogDosyasi(const QDate &gun) const
{
    // Without a configured folder, the application's local data location is used. There is one
    // file per day, named SMS_LOG_ followed by the yyyy-MM-dd date and .TXT.
    const QString klasor = LogKlasoru.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                               : LogKlasoru;
    return QDir(klasor).filePath(QStringLiteral("SMS_LOG_") + gun.toString(QStringLiteral("yyyy-MM-dd")) +
                                 QStringLiteral(".TXT"));
}
