#pragma once
#include "tasarimsayfasi.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A report design: its pages with their bands and objects. Stored as an XML document of our own
// (format described in TASARIM.md beside this file) that begins with "<?xml".
class TRaporTasarimi
{
public:
    static constexpr int Surum = 1; // format version written; older ones are read

    QString Adi;
    QString Aciklama;
    QList<TTasarimSayfasi> Sayfalar;

    // Whether stored bytes hold a design at all: they begin with "<?xml", whatever the letter case.
    static bool XmlMi(const QByteArray &veri);
    // Reads a design. Anything that is not a design of this format, is cut short, holds an unknown
    // element or value, or an expression that cannot be read raises VemoError with a Turkish text
    // naming the object and the expression.
    static TRaporTasarimi XmldenOku(const QByteArray &xml);
    QByteArray XmlYaz() const;

    // The object of that name on any page, nullptr when none.
    TRaporNesnesi *NesneBul(const QString &adi);
    const TRaporNesnesi *NesneBul(const QString &adi) const;
    // Replaces the text of a text object (a title set before printing); false when there is none.
    bool MetinAta(const QString &nesneAdi, const QString &metin);
};
