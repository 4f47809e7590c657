#pragma once
#include "yapifarki.h"
#include "yapimodeli.h"

#include "data/dbconnectioninfo.h"

#include <functional>

class TQonDM;

// Where the structure check reads its reference from.
enum class TAnaKaynak {
    IcBetik,      // the program's own schema definition
    BetikDosyasi, // a schema script file of the target's backend
    Veritabani    // another database of the target's backend
};

// The structure check of the live database: reads the target's catalogue and the reference, compares
// them and applies the difference script. The screen and vemo-cli drive it; what happens is told line by
// line through `Log`, what the user has to see through `Mesaj`.
class TYapiKontrolu
{
public:
    explicit TYapiKontrolu(TQonDM &hedef);

    std::function<void(const QString &)> Log;
    std::function<void(const QString &)> Mesaj;

    TAnaKaynak Kaynak = TAnaKaynak::IcBetik;
    QString BetikDosyasi;
    DBConnectionInfo AnaBaglanti; // its server type is the target's
    bool SutunSirasi = false;

    // Reads both structures and compares them ("1. Karşılaştır"); false when one could not be read
    // (said through Mesaj and Log) or the comparison failed.
    bool Oku();
    // The comparison of the models read ("2. Karşılaştır"); the script is in Fark(), an error in Sonuc().
    bool Karsilastir();
    // The reference holds a schema (at least four tables).
    bool AnaOkundu() const;
    const TYapiFarki &Fark() const { return m_fark; }
    // What the result pane shows: the script, or the comparison's error.
    const QString &Sonuc() const { return m_sonuc; }
    bool Uygulanabilir() const { return AnaOkundu() && !m_fark.Bos(); }
    // Runs the script all or nothing ("2. Uygula"); an error raises. Nothing when the reference was not read.
    void Uygula();

    // The program's schema script for this backend, batches separated by "go" lines: what a script file
    // holds.
    static QString IcBetik(const TQonDM &dm);

private:
    bool hedefiOku();
    bool anayiOku();
    void log(const QString &s) const;
    void mesaj(const QString &s) const;

    TQonDM &m_hedef;
    TYapiModeli m_ana;
    TYapiModeli m_hedefModeli;
    TYapiFarki m_fark;
    QString m_sonuc;
};
