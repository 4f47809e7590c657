#pragma once
#include "sayfa.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// Laid-out pages as pictures, a file per page: PNG, JPEG, TIFF (drawn at Cozunurluk dots per inch on
// white) or SVG (drawn as vector shapes). One page is written to the file named; more pages to that
// name with the page number before its extension: "liste-01.png", "liste-02.png".
class TResimYazici
{
public:
    QByteArray Bicim = "png"; // png, jpg, tiff, svg
    int Cozunurluk = 150;
    int Kalite = 95; // JPEG
    QString Baslik;  // SVG's title

    // The files written; failures raise VemoError naming the file.
    QStringList Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const;

    static QImage Resim(const TSayfa &sayfa, int cozunurluk);
    static QString SayfaDosyasi(const QString &dosya, int sayfa, int sayfaSayisi); // sayfa from 0
};
