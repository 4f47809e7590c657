#pragma once
#include "sorguverikaynagi.h"

#include <memory>

class TQonDM;
class TQuery;

// The company row (TBL_PARAM) offered to every report of a report form, named "Kurum" unless the
// form calls it otherwise. The stored passwords of the row are not read at all, so no design can
// print them. Open from construction to destruction, as long as the form that offers it.
class TKurumVeriKaynagi : public TVeriKaynagi
{
public:
    // Database errors are raised.
    explicit TKurumVeriKaynagi(TQonDM &dm, QString adi = QStringLiteral("Kurum"));
    ~TKurumVeriKaynagi() override;

    QStringList AlanAdlari() const override { return m_kaynak->AlanAdlari(); }
    int AlanIndeksi(const QString &alan) const override { return m_kaynak->AlanIndeksi(alan); }
    int SatirSayisi() const override { return m_kaynak->SatirSayisi(); }
    QVariant Deger(int satir, int alan) const override { return m_kaynak->Deger(satir, alan); }

private:
    std::unique_ptr<TQuery> m_sorgu;
    std::unique_ptr<TSorguVeriKaynagi> m_kaynak;
};
