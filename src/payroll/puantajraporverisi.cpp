/*
 * Opens the data a payroll report prints and keeps it alive for the object's lifetime. The
 * constructor validates the id, creates the company source, opens the report query with the
 * criteria's SQL and bound values, and wraps the open query as the payroll source. Hazirla hands
 * both sources to a fresh engine of the given report.
 */
#include "puantajraporverisi.h"

#include "puantajraporsorgusu.h"
#include "puantajraporturu.h"

#include "core/verror.h"
#include "data/dm.h"
#include "reports/kurumverikaynagi.h"
#include "reports/qonrm.h"
#include "reports/rapor.h"
#include "reports/rapormotoru.h"
#include "reports/sorguverikaynagi.h"

TPuantajRaporVerisi::TPuantajRaporVerisi(TDM &dm, const TPuantajRaporKriteri &kriter, int raporId) : m_raporId(raporId)
{
    if (!PuantajRaporTuru(raporId))
        throw VemoError(QStringLiteral("Bilinmeyen rapor numarası: %1 (101 ile 107 arası olmalı).").arg(raporId));
    m_kurum = std::make_unique<TKurumVeriKaynagi>(dm, KurumKaynagi);
    m_sorgu = std::make_unique<TQuery>(&dm, QStringLiteral("QPuantaj"));
    m_sorgu->SQL = TPuantajRaporSorgusu::Sql(kriter, &dm.dialect());
    m_sorgu->Params = TPuantajRaporSorgusu::Parametreler(kriter);
    m_sorgu->Open();
    // The query is opened before the source wraps it. Because m_sorgu is declared before
    // m_puantaj, the source is destroyed before the query it reads.
    m_puantaj = std::make_unique<TSorguVeriKaynagi>(PuantajKaynagi, *m_sorgu);
}

TPuantajRaporVerisi::~TPuantajRaporVerisi() = default;

const TVeriKaynagi &TPuantajRaporVerisi::Puantaj() const { return *m_puantaj; }

const TVeriKaynagi &TPuantajRaporVerisi::Kurum() const { return *m_kurum; }

int TPuantajRaporVerisi::SatirSayisi() const { return m_sorgu->RecordCount(); }

QList<TSayfa> TPuantajRaporVerisi::Hazirla(TRapor &rapor) const
{
    TQonRM::SetFRMemo(rapor, QStringLiteral("MemoBaslik3"), QString());
    std::unique_ptr<TRaporMotoru> motor = rapor.MotorOlustur();
    motor->KaynakEkle(*m_puantaj);
    motor->KaynakEkle(*m_kurum);
    return motor->Hazirla();
}
