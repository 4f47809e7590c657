#pragma once
#include "sayfa.h"

#include <QList>
#include <QString>

class QIODevice;

// Writes laid-out pages as a PDF document through QPdfWriter: one PDF page per page, in its own
// paper size, with the program's name as author and creator and the report system as subject.
class TPdfYazici
{
public:
    static const QString Yazar; // also the creator
    static const QString Konu;

    QString Baslik; // the document title: the report's name

    // Failures to write raise VemoError.
    QByteArray Belge(const QList<TSayfa> &sayfalar) const;
    void Yaz(const QList<TSayfa> &sayfalar, QIODevice &cikis) const;
    void Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const;
};
