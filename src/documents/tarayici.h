#pragma once
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// A scanner or camera as SANE names it.
struct TTarayiciCihazi
{
    QString Ad;      // SANE's device name ("test:0"), the one to open it with
    QString Uretici; // vendor
    QString Model;
    QString Tur;     // "flatbed scanner", "virtual device", ...
};

// What a device offers of the settings the screens show; empty lists where it offers no choice.
struct TTaramaSecenekleri
{
    QStringList Kaynaklar; // "Flatbed", "ADF", ...
    QStringList Kipler;    // "Color", "Gray", "Lineart"
    QList<int> Cozunurlukler; // dpi
    QString Kaynak, Kip;      // the device's current values
    int Cozunurluk = 0;
};

// The settings of one scan; empty / zero leaves the device's own value.
struct TTaramaAyari
{
    QString Kaynak;
    QString Kip;
    int Cozunurluk = 0;
};

// The scanners and cameras of the machine through SANE, for as long as the object lives. SANE's
// failures throw VemoError with a Turkish text and SANE's own reason.
class TTarayici
{
public:
    TTarayici();
    ~TTarayici();
    TTarayici(const TTarayici &) = delete;
    TTarayici &operator=(const TTarayici &) = delete;

    QList<TTarayiciCihazi> Cihazlar();
    TTaramaSecenekleri Secenekler(const QString &cihaz);
    // One page (the first frame only); `log` hears what the device reported.
    QImage Tara(const QString &cihaz, const TTaramaAyari &ayar, const std::function<void(const QString &)> &log = {});

    static QString TarayiciYokMetni();
};
