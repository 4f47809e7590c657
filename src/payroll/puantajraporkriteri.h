#pragma once
#include <QList>
#include <QString>

// One choice of the payroll report's drop-downs: its caption and the SQL expression it stands for.
struct TRaporSecenegi
{
    QString Adi;
    QString Ifade;
};

// The criteria of the payroll reports ("Puantaj Raporu"), as the report form holds them. The default
// value is what the form starts with, apart from the newest period, which the form checks once it
// has read the periods.
struct TPuantajRaporKriteri
{
    // "Dönemler": "Tamamı" checked selects every period; otherwise only the checked periods (keys).
    bool DonemTamami = false;
    QList<int> Donemler;
    // "Bordro Türü": "Tamamı" checked selects every type; otherwise only the checked codes.
    bool BordroTuruTamami = true;
    QList<int> BordroTurleri;
    // "Sicil Kodu ... arası ... ile": compared as text; empty leaves that end open.
    QString IlkSicilKodu;
    QString SonSicilKodu;
    // Positions in Gruplamalar() and Siralamalar().
    int Gruplama = 0;
    int Siralama = 0;
    // Only the employees of the workplace with this code (vemo-cli report --isyeri); empty: all.
    QString IsyeriKodu;
    // A caller that prints one payroll record sets its key (and may set its period): the list criteria
    // above are then ignored. -1 when unused.
    int PuantajRef = -1;
    int DonemRef = -1;

    // "Ara Toplam": "Bordro Türü", "Dönem Kodu", "Sicil Kodu".
    static const QList<TRaporSecenegi> &Gruplamalar();
    // "Sıralama": "Personel Kodu", "Personel Soyadı", "Personel Adı".
    static const QList<TRaporSecenegi> &Siralamalar();
    // The "Bordro Türü" list after "Tamamı" is BordroTurleri() of core/bordroturu.h.

    // The expressions of the chosen grouping and sort (the first choice for a position out of range).
    QString GruplamaIfadesi() const;
    QString SiralamaIfadesi() const;
};
