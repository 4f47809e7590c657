#pragma once
#include "reports/raportasarimi.h"
#include "reports/tabloverikaynagi.h"

#include <QList>
#include <QString>

#include <memory>

class TDataGrid;

// A list printed as it is shown: the report a grid's visible columns make, and the rows it walks.

// How the columns are fitted to the page (the order of "Sığdırma").
enum class TSigdirma {
    Kucult = 0,     // "Rapor sayfaya sığmıyorsa raporu küçült"
    Buyut = 1,      // "Rapor sayfadan küçükse raporu büyüterek sayfaya genişlet"
    OlduguGibi = 2  // "Raporu olduğu gibi göster"
};
QStringList SigdirmaSecenekleri();

// One printed column: its field, caption, width on the screen in pixels and alignment.
struct TIzgaraSutunu
{
    QString Alan;
    QString Baslik;
    int Genislik = 0;
    Qt::Alignment Hiza;
};

inline const QString kIzgaraVeriKaynagi = QStringLiteral("GridData");
inline const QString kIzgaraBaslikNesnesi = QStringLiteral("MemoBaslik3");
// Report pixels per millimetre: screen widths are taken as pixels of 96 dpi.
constexpr double kRaporPikselMm = 3.77953;

// The visible columns of a grid with a width, in the order shown.
QList<TIzgaraSutunu> IzgaraSutunlari(const TDataGrid &grid);

// The factor the columns' widths are multiplied by, and the font size that follows.
struct TIzgaraOlcegi
{
    double Carpan = 1;
    int YaziBoyutu = 9;
};
TIzgaraOlcegi IzgaraOlcegi(int toplamGenislik, double kullanilabilirMm, TSigdirma sigdirma);

// A landscape page (A4 unless another is given, 10 mm margins) with a page header holding the title
// ("MemoBaslik3") and framed column captions, and a data band over "GridData" with one framed cell a
// column. Captions and titles print as they are written, never as expressions.
TRaporTasarimi IzgaraRaporTasarimi(const QList<TIzgaraSutunu> &sutunlar, const QString &baslik, TSigdirma sigdirma,
                                   TTasarimSayfasi sayfa = {});

// "GridData": the grid's data rows in the order shown (sorted, grouped; group rows are not rows),
// every field of the grid's columns with the text its first column shows. The grid's groups are left
// expanded, as a walk through them leaves them.
std::unique_ptr<TTabloVeriKaynagi> IzgaraVeriKaynagi(TDataGrid &grid);
