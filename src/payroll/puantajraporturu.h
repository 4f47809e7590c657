#pragma once
#include <QList>
#include <QString>

#include <memory>

class QObject;
class TQonRM;
class TRapor;
class TRaporTasarimi;

// One report kind of the payroll report form: its position in the "Rapor Türü" chooser, caption,
// report object (component name) and report id (TBL_RPTDSGN.RAPOR_ID).
struct TPuantajRaporTuru
{
    int Sira;
    QString Adi;
    QString RaporNesnesi;
    int RaporId;
};

// The seven kinds in chooser order: "Puantaj Listesi 1" (101) first.
const QList<TPuantajRaporTuru> &PuantajRaporTurleri();
// The kind of a report id; nullptr when the id is none of them.
const TPuantajRaporTuru *PuantajRaporTuru(int raporId);
// The order in which the form loads the default designs of its reports: 101, 102, 105, 103, 104, 107, 106.
QList<int> PuantajRaporYuklemeSirasi();

// The built-in design of a report id, as it ships (":/payroll/raporlar/<id>.xml"). An unknown id
// raises VemoError.
TRaporTasarimi PuantajRaporuYerlesikTasarim(int raporId);
// The report object of a report id (named ReportPuantajList1 and so on) holding its built-in design.
std::unique_ptr<TRapor> PuantajRaporuOlustur(int raporId, QObject *parent = nullptr);
// The report object of the id with the design that prints: the stored default design when there is one
// (the report module's lookup, the original row refreshed when orijinalKaydet), else the built-in one.
// The report functions are the module's.
std::unique_ptr<TRapor> PuantajRaporuVarsayilan(TQonRM &rm, int raporId, bool orijinalKaydet, QObject *parent = nullptr);
