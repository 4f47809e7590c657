#pragma once
#include "sayfa.h"

#include <QList>
#include <QString>
#include <QStringList>

// The file formats laid-out pages are exported to, with their writers.
enum class TDisaBicim {
    Pdf,
    Xlsx,
    Csv,
    Html,
    Odt,
    DuzMetin,
    Png,
    Jpeg,
    Tiff,
    Svg
};

struct TDisaBicimBilgisi
{
    TDisaBicim Bicim;
    QString Kod;    // names the preview's menu action: "ActionDisaAktar" + Kod
    QString Adi;    // menu text and file-type name
    QString Uzanti; // without the dot
    bool SayfaBasina = false; // a file per page
};

// In menu order.
const QList<TDisaBicimBilgisi> &DisaBicimleri();
const TDisaBicimBilgisi &DisaBicimBilgisi(TDisaBicim bicim);

// Writes the pages to the file (per-page formats: to files named after it, see TResimYazici) and
// returns the files written; failures raise VemoError naming the file. `baslik` is the document's title.
QStringList DisaAktar(TDisaBicim bicim, const QList<TSayfa> &sayfalar, const QString &dosya, const QString &baslik);
