#pragma once
#include "sayfa.h"

#include <QList>
#include <QString>

// Laid-out pages as plain text, as a line printer would print them: the page is a grid of characters
// (10 to the inch across, 6 lines to the inch down), every line of every text put where it lies on the
// paper, aligned in its cell; pages end with a form feed. Lines, frames and pictures are left out.
class TDuzMetinYazici
{
public:
    static constexpr double KarakterGenisligi = 2.54; // mm
    static constexpr double SatirYuksekligi = 25.4 / 6;

    QString Metin(const QList<TSayfa> &sayfalar) const;
    void Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const; // UTF-8
};
