#pragma once
#include "sayfa.h"

#include <QList>
#include <QString>

// Laid-out pages as a CSV table: one record per row of cells (texts whose tops are level, as the
// cells of a band row are), the cells left to right, separated by ";" and quoted when they hold the
// separator, a quote or a line break. A framed empty cell is an empty field, so the columns of a list
// stay in place. Written in UTF-8 with a byte-order mark, which spreadsheet programs need to read the
// Turkish letters.
class TCsvYazici
{
public:
    QChar Ayirici = u';';

    QString Metin(const QList<TSayfa> &sayfalar) const;
    void Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const;
};
