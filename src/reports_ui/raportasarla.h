#pragma once
#include <QList>

class QWidget;
class TRapor;
class TVeriKaynagi;

// The way into the report designer: opens it modally on a copy of the report's design, with the data
// sources its fields and preview come from (not owned). When the designer closes, the edited design
// is written back and true returned; when nothing changed the report is left as it was and false
// returned. Storing the design is the caller's (the design list asks "Rapor kaydedilsin mi?").
//
// The window's title carries the design's description when it has one (the design list writes
// "101 - name" there), else its name, else the report object's name.
bool RaporTasarla(QWidget *parent, TRapor &rapor, const QList<const TVeriKaynagi *> &kaynaklar = {});
