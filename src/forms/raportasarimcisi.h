#pragma once
#include <QList>
#include <QWidget>

#include <functional>

class TRaporTasarimi;
class TVeriKaynagi;

// Opens the report designer on a design, modally, with the data sources it may show; the edited
// design comes back in `tasarim`, and the result says whether it changed. The designer stands above
// the form framework, so the program hands it over at start-up; tests put their own here.
using TRaporTasarimcisi =
    std::function<bool(QWidget *parent, TRaporTasarimi &tasarim, const QList<const TVeriKaynagi *> &kaynaklar)>;
TRaporTasarimcisi &RaporTasarimcisi();
