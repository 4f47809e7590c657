#pragma once
#include "sayfa.h"

#include <QList>
#include <QString>

// Laid-out pages as an OpenDocument text (Qt's ODF writer): a table per page with the columns of the
// pages (TSatirTablosu), each printed row a table row, cells with their font, alignment and fill, a
// thin grid on pages of framed cells (Qt's ODF writer keeps no frame sides per cell), every page's
// table on a new page.
class TOdtYazici
{
public:
    QString Baslik;

    QByteArray Belge(const QList<TSayfa> &sayfalar) const;
    void Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const;
};
