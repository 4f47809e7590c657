/*
 * Holds the fixed table of the seven payroll report kinds and builds report objects from it. A
 * report id is looked up in the table, its built-in XML design is read from the Qt resources, and
 * a TRapor named after the kind's report object is created around that design.
 * PuantajRaporuVarsayilan then lets the report module load a stored default design and attaches
 * the module as the report's function provider.
 */
#include "puantajraporturu.h"

#include "core/verror.h"
#include "reports/qonrm.h"
#include "reports/rapor.h"

#include <QFile>

// Registers the "payroll" resource file before each read, which Qt requires when those resources
// are linked from a static library.
static void kaynaklariYukle() { Q_INIT_RESOURCE(payroll); }

const QList<TPuantajRaporTuru> &PuantajRaporTurleri()
{
    static const QList<TPuantajRaporTuru> liste = {
        {0, QStringLiteral("Puantaj Listesi 1"), QStringLiteral("ReportPuantajList1"), 101},
        {1, QStringLiteral("Puantaj Listesi 2"), QStringLiteral("ReportPuantajList2"), 102},
        {2, QStringLiteral("Puantaj Listesi (İkramiye)"), QStringLiteral("ReportPuantajListIkr"), 105},
        {3, QStringLiteral("Ücret Föyü"), QStringLiteral("ReportPuantajFoyu"), 103},
        {4, QStringLiteral("Banka Listesi"), QStringLiteral("ReportBankaListesi"), 104},
        {5, QStringLiteral("Puantaj İcmali"), QStringLiteral("ReportPuantajIcmal"), 107},
        {6, QStringLiteral("SGK Listesi"), QStringLiteral("ReportSGKListesi"), 106},
    };
    return liste;
}

const TPuantajRaporTuru *PuantajRaporTuru(int raporId)
{
    for (const TPuantajRaporTuru &t : PuantajRaporTurleri())
        if (t.RaporId == raporId)
            return &t;
    return nullptr;
}

// This differs from chooser order: 105 loads third, and 107 loads before 106.
QList<int> PuantajRaporYuklemeSirasi() { return {101, 102, 105, 103, 104, 107, 106}; }

TRaporTasarimi PuantajRaporuYerlesikTasarim(int raporId)
{
    // The id is checked first, so an unknown id gets the range message rather than the
    // missing-design one.
    if (!PuantajRaporTuru(raporId))
        throw VemoError(QStringLiteral("Bilinmeyen rapor numarası: %1 (101 ile 107 arası olmalı).").arg(raporId));
    kaynaklariYukle();
    QFile f(QStringLiteral(":/payroll/raporlar/%1.xml").arg(raporId));
    if (!f.open(QIODevice::ReadOnly))
        throw VemoError(QStringLiteral("%1 numaralı raporun tasarımı programda yok.").arg(raporId));
    return TRaporTasarimi::XmldenOku(f.readAll());
}

std::unique_ptr<TRapor> PuantajRaporuOlustur(int raporId, QObject *parent)
{
    TRaporTasarimi tasarim = PuantajRaporuYerlesikTasarim(raporId);
    // PuantajRaporTuru cannot return nullptr here, because PuantajRaporuYerlesikTasarim has
    // already thrown for an unknown id.
    return std::make_unique<TRapor>(PuantajRaporTuru(raporId)->RaporNesnesi, parent, std::move(tasarim));
}

std::unique_ptr<TRapor> PuantajRaporuVarsayilan(TQonRM &rm, int raporId, bool orijinalKaydet, QObject *parent)
{
    std::unique_ptr<TRapor> rapor = PuantajRaporuOlustur(raporId, parent);
    rm.LoadDefaultDesign(raporId, *rapor, orijinalKaydet);
    rapor->Fonksiyonlar = &rm;
    // A design without a description takes the object name, e.g. "ReportPuantajList1" for id 101.
    if (rapor->Tasarim.Aciklama.isEmpty())
        rapor->Tasarim.Aciklama = rapor->objectName();
    return rapor;
}
