#pragma once
#include <QDate>
#include <QString>

// What an installation sets for its SMS providers (settings group "Software/Qonvera/tav/SMS"): the
// address of each provider's service, the reseller account of the MobilSms family, the Mobildev dealer
// suffix, the client-software name, the log folder and how long to wait for an answer. The paths,
// queries and element names of the protocols are fixed in the providers; only hosts are set here.
struct TSmsAyarlari
{
    // Per provider code 1..7, the address the fixed path is appended to ("https://host"); for the
    // MobilSms family (3, 4) the address of the site's service, "?function=api" is appended.
    QString Sunucu[8];
    QString SpecialApiUser;
    QString SpecialApiPass; // kept enciphered with the settings cipher; a plain value is still read
    QString BayiEki;        // "-" and the six-character dealer code
    QString Firma = QStringLiteral("Vemo IK Bordro");
    QString LogKlasoru;     // empty: the program's data folder
    int ZamanAsimiSn = 60;

    static TSmsAyarlari Oku();
    void Yaz() const;

    // The service address of a provider; a VemoError naming the setting when it is not set.
    QString SunucuAdresi(int kod) const;
    QString LogDosyasi(const QDate &gun) const;
};
