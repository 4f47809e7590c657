#pragma once
#include "puantajraporkriteri.h"

#include "reports/sayfa.h"

#include <QList>
#include <QString>

#include <memory>

class TDM;
class TKurumVeriKaynagi;
class TQuery;
class TRapor;
class TSorguVeriKaynagi;
class TVeriKaynagi;

// What a payroll report prints: the report query opened for the criteria ("PuantajR_Puantaj") and the
// company row ("PuantajR_Kurum"), open as long as the object lives. The report form makes one per
// "Göster" and drops it when the preview closes; vemo-cli report makes one per run.
class TPuantajRaporVerisi
{
public:
    static inline const QString PuantajKaynagi = QStringLiteral("PuantajR_Puantaj");
    static inline const QString KurumKaynagi = QStringLiteral("PuantajR_Kurum");

    // Opens both for the criteria and a report id of PuantajRaporTurleri(). An unknown id and database
    // errors raise VemoError; criteria that select no rows give an empty source.
    TPuantajRaporVerisi(TDM &dm, const TPuantajRaporKriteri &kriter, int raporId);
    ~TPuantajRaporVerisi();
    TPuantajRaporVerisi(const TPuantajRaporVerisi &) = delete;
    TPuantajRaporVerisi &operator=(const TPuantajRaporVerisi &) = delete;

    int RaporId() const { return m_raporId; }
    const TQuery &Sorgu() const { return *m_sorgu; }
    const TVeriKaynagi &Puantaj() const;
    const TVeriKaynagi &Kurum() const;
    int SatirSayisi() const;

    // The pages of the report over both sources with the report's functions; the report's subtitle
    // "MemoBaslik3" is emptied first, as the form does before its preview. Design errors raise VemoError.
    QList<TSayfa> Hazirla(TRapor &rapor) const;

private:
    int m_raporId;
    std::unique_ptr<TQuery> m_sorgu;
    std::unique_ptr<TSorguVeriKaynagi> m_puantaj;
    std::unique_ptr<TKurumVeriKaynagi> m_kurum;
};
