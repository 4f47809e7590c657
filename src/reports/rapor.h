#pragma once
#include "raportasarimi.h"

#include <QObject>

#include <memory>

class TRaporFonksiyonlari;
class TRaporMotoru;

// A report object of a screen: the design it prints (its built-in design until the report module
// loads a stored one), the key of the stored design it shows (Tag, 0 for the built-in one) and the
// report functions its expressions call. Its object name is its component name (ReportPuantajList1);
// a report form keeps its report objects as children, so the report module finds them.
class TRapor : public QObject
{
    Q_OBJECT
public:
    explicit TRapor(const QString &adi = QString(), QObject *parent = nullptr, TRaporTasarimi tasarim = {});

    TRaporTasarimi Tasarim;
    int Tag = 0;
    // Set by the report module's UserFonksiyonYukle; the plain set while it is not.
    const TRaporFonksiyonlari *Fonksiyonlar = nullptr;

    // An engine over this design with the report functions given to it; the caller adds the data
    // sources and lays it out. The report must outlive the engine.
    std::unique_ptr<TRaporMotoru> MotorOlustur() const;
};
