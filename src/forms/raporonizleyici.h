#pragma once
#include <QList>
#include <QWidget>

#include <functional>

class TRaporTasarimi;
class TVeriKaynagi;

// Shows a report in the preview (print, export). The preview's screens stand above the form
// framework, so the program hands the preview over at start-up; tests put their own here.
using TRaporOnizleyici =
    std::function<void(QWidget *parent, const TRaporTasarimi &tasarim, const QList<const TVeriKaynagi *> &kaynaklar)>;
TRaporOnizleyici &RaporOnizleyici();
