#pragma once
#include <QDateTime>
#include <QElapsedTimer>

#include <atomic>
#include <functional>

class TQonDM;

// The loop of a long batch that writes many items one after another. The items go in blocks, each
// block one transaction: a block first reads in bulk what its items need (BlokBasi), then handles its
// items in order (Isle; an item writes through Kaydet, in a save point of its own, so that a failing
// item leaves the others), and commits. A block lasts about BlokSuresiMs: on SQLite its
// transaction holds the whole database, and between blocks the data module lets a waiting clerk in
// (TQonDM::YazmaSirasiVer). The first block holds one item and each next one at most twice as many
// as the last, as many as fit in the time at the pace measured so far. BlokSonu runs after each commit,
// outside any transaction: where a screen may process its events (the stop button).
class TTopluIslem
{
public:
    static constexpr int BlokSuresiMs = 40;
    static constexpr int EnBuyukBlok = 500;

    explicit TTopluIslem(TQonDM &dm);

    std::function<void(int ilk, int adet)> BlokBasi; // items [ilk, ilk + adet), inside the transaction
    std::function<void(int sira)> Isle;              // one item, inside the transaction
    std::function<void(int yapilan)> BlokSonu;       // items done so far, the block committed

    // Items [0, adet) in blocks; `durdur` is looked at before every item. False when it stopped the
    // run early (what was done before is committed). An error other than one Isle handles rolls the
    // block back and goes on to the caller. Several runs of one object go on at the pace reached.
    bool Calistir(int adet, const std::atomic_bool *durdur = nullptr);

    // An item's writes, from Isle: stored whole with the block, or, when `yaz` fails, undone before the
    // error goes on. One save point serves the block's items in turn (renewed after each item that
    // wrote), so that an item costs no more round trips than its own statements and one.
    void Kaydet(const std::function<void()> &yaz);

    // The server's time now, to the second, without a round trip: read when the block began and
    // carried on by the clock.
    QDateTime Zaman() const;

private:
    void kayitNoktasiniKapat(bool sakla);

    int sonrakiBlok() const;

    TQonDM &m_dm;
    int m_blok = 1;
    double m_ogeNs = 0; // time per item of the last block
    QDateTime m_blokZamani;
    QElapsedTimer m_blokSaati;
    bool m_kayitNoktasi = false; // the items' save point is open
    bool m_yazildi = false;      // an item stored its writes in it since it was opened

};
