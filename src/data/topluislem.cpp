#include "topluislem.h"
#include "qondm.h"

#include <algorithm>

TTopluIslem::TTopluIslem(TQonDM &dm) : m_dm(dm) {}

QDateTime TTopluIslem::Zaman() const
{
    const QDateTime t = m_blokZamani.addMSecs(m_blokSaati.elapsed());
    return t.addMSecs(-t.time().msec());
}

int TTopluIslem::sonrakiBlok() const
{
    const double sigan = m_ogeNs > 0 ? BlokSuresiMs * 1e6 / m_ogeNs : EnBuyukBlok;
    return std::clamp(int(std::min<double>(sigan, 2.0 * m_blok)), 1, EnBuyukBlok);
}

bool TTopluIslem::Calistir(int adet, const std::atomic_bool *durdur)
{
    auto durduruldu = [durdur] { return durdur && durdur->load(); };
    int sira = 0;
    while (sira < adet) {
        if (durduruldu())
            return false;
        const int ilk = sira;
        const int son = std::min(adet, ilk + m_blok);
        QElapsedTimer saat;
        saat.start();
        {
            TTransactionGuard tr(m_dm);
            m_blokZamani = m_dm.ServerNow();
            m_blokSaati.start();
            if (BlokBasi)
                BlokBasi(ilk, son - ilk);
            for (; sira < son && !durduruldu(); ++sira)
                Isle(sira);
            tr.Commit();
        }
        const int yapilan = sira - ilk;
        if (yapilan > 0) {
            m_ogeNs = double(saat.nsecsElapsed()) / yapilan;
            m_blok = sonrakiBlok();
        }
        m_dm.YazmaSirasiVer();
        if (BlokSonu && yapilan > 0)
            BlokSonu(sira);
    }
    return true;
}
