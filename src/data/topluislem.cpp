/*
 * Runs a batch as a chain of transactions whose size follows the measured pace. Calistir drives
 * the blocks, Kaydet wraps each item's writes in the block's shared save point, and
 * kayitNoktasiniKapat ends that save point when the block ends or an item fails.
 */
#include "topluislem.h"
#include "qondm.h"

#include <algorithm>

TTopluIslem::TTopluIslem(TQonDM &dm) : m_dm(dm) {}

void TTopluIslem::Kaydet(const std::function<void()> &yaz)
{
    // The first Kaydet of a block opens the save point. A later one renews it only when the
    // previous item wrote, so an item that wrote nothing reuses the open one.
    if (!m_kayitNoktasi) {
        m_dm.StartTransaction();
        m_kayitNoktasi = true;
    } else if (m_yazildi) {
        m_dm.KayitNoktasiYenile(); // the item before stays
    }
    m_yazildi = false;
    try {
        yaz();
    } catch (...) {
        // The failing item's writes roll back and the save point closes. The next Kaydet opens a
        // fresh one.
        kayitNoktasiniKapat(false);
        throw;
    }
    m_yazildi = true;
}

void TTopluIslem::kayitNoktasiniKapat(bool sakla)
{
    if (!m_kayitNoktasi)
        return;
    if (sakla)
        m_dm.CommitTransaction();
    else
        m_dm.RollbackTransaction();
    m_kayitNoktasi = false;
    m_yazildi = false;
}

QDateTime TTopluIslem::Zaman() const
{
    const QDateTime t = m_blokZamani.addMSecs(m_blokSaati.elapsed());
    // Drops the milliseconds, so 12:00:05.734 becomes 12:00:05.
    return t.addMSecs(-t.time().msec());
}

int TTopluIslem::sonrakiBlok() const
{
    // Example: 0.2 ms per item gives 40·1e6/200000 = 200 items. After a block of 50, the doubling
    // cap keeps the next block at 100.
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
            try {
                for (; sira < son && !durduruldu(); ++sira)
                    Isle(sira);
                kayitNoktasiniKapat(true);
            } catch (...) {
                kayitNoktasiniKapat(false);
                throw; // the block goes with it
            }
            tr.Commit();
        }
        const int yapilan = sira - ilk;
        if (yapilan > 0) {
            // The timer started before the transaction, so the pace also includes ServerNow,
            // BlokBasi and the commit, spread over the items done.
            m_ogeNs = double(saat.nsecsElapsed()) / yapilan;
            m_blok = sonrakiBlok();
        }
        m_dm.YazmaSirasiVer();
        if (BlokSonu && yapilan > 0)
            BlokSonu(sira);
    }
    return true;
}
