#pragma once
#include "sayfa.h"

#include <QList>
#include <QString>

// Laid-out pages as an OpenDocument text (Qt's ODF writer): a table per page with the columns of the
// pages (TSatirTablosu), each printed row a table row, cells with their font, alignment, fill and
// frame sides, every page's table on a new page.
class TOdtYazici
{
public:
    QString Baslik;

    QByteArray Belge(const QList<TSayfa> &sayfalar) const;
    void Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const;
};
