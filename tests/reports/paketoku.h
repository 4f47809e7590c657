#pragma once
// Reads files out of a zip package (.xlsx, .odt) with minizip, and the cells of an .xlsx's first sheet
// with QXmlStreamReader: what a spreadsheet program finds in the file.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <unzip.h>

namespace paketoku {

// The file's bytes; empty when the package or the file cannot be read.
inline QByteArray dosya(const QString &paket, const char *ad)
{
    unzFile z = unzOpen64(QFile::encodeName(paket).constData());
    if (!z)
        return {};
    QByteArray out;
    if (unzLocateFile(z, ad, 0) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
        char tampon[8192];
        int n;
        while ((n = unzReadCurrentFile(z, tampon, sizeof tampon)) > 0)
            out.append(tampon, n);
        unzCloseCurrentFile(z);
    }
    unzClose(z);
    return out;
}

struct Hucre
{
    bool sayi = false; // a number cell (no t="s"/"str"/"inlineStr")
    QString deger;     // the text, or the number as written
    QString bicim;     // its number format's code; empty for the general one
};

// The cells of sheet1 by reference ("D4").
inline QMap<QString, Hucre> hucreler(const QString &paket)
{
    QStringList paylasilan;
    {
        QXmlStreamReader x(dosya(paket, "xl/sharedStrings.xml"));
        QString metin;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si")
                metin.clear();
            else if (x.isStartElement() && x.name() == u"t")
                metin += x.readElementText();
            else if (x.isEndElement() && x.name() == u"si")
                paylasilan << metin;
        }
    }
    // numFmtId -> code: Excel's built-in ones are not written into the file.
    QHash<int, QString> kodlar = {{1, QStringLiteral("0")}, {2, QStringLiteral("0.00")}, {3, QStringLiteral("#,##0")},
                                  {4, QStringLiteral("#,##0.00")}, {14, QStringLiteral("m/d/yyyy")}};
    QList<int> xfBicimleri;     // cellXfs index -> numFmtId
    {
        QXmlStreamReader x(dosya(paket, "xl/styles.xml"));
        bool cellXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"numFmt")
                kodlar.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(), x.attributes().value(QLatin1String("formatCode")).toString());
            else if (x.isStartElement() && x.name() == u"cellXfs")
                cellXfs = true;
            else if (x.isEndElement() && x.name() == u"cellXfs")
                cellXfs = false;
            else if (cellXfs && x.isStartElement() && x.name() == u"xf")
                xfBicimleri << x.attributes().value(QLatin1String("numFmtId")).toInt();
        }
    }
    QMap<QString, Hucre> out;
    QXmlStreamReader x(dosya(paket, "xl/worksheets/sheet1.xml"));
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != u"c")
            continue;
        const QString ref = x.attributes().value(QLatin1String("r")).toString();
        const QString tur = x.attributes().value(QLatin1String("t")).toString();
        const int stil = x.attributes().value(QLatin1String("s")).toInt();
        Hucre h;
        h.sayi = tur.isEmpty() || tur == u"n";
        h.bicim = kodlar.value(xfBicimleri.value(stil));
        while (x.readNextStartElement()) {
            if (x.name() == u"v") {
                const QString v = x.readElementText();
                h.deger = tur == u"s" ? paylasilan.value(v.toInt()) : v;
            } else {
                x.skipCurrentElement();
            }
        }
        if (!h.deger.isEmpty())
            out.insert(ref, h);
    }
    return out;
}

} // namespace paketoku
