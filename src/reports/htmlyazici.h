#pragma once
#include "sayfa.h"

#include <QList>
#include <QString>

// Laid-out pages as an HTML document: a table per page with the columns of the pages
// (TSatirTablosu), each printed row a table row, cells with their font, alignment, fill and frame
// sides; a page break between the pages when the document is printed. UTF-8.
class THtmlYazici
{
public:
    QString Baslik;

    QString Metin(const QList<TSayfa> &sayfalar) const;
    void Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const;
};
