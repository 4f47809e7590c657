#pragma once
#include "fissatiri.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The header fields of a voucher as the screen shows them.
struct TFisBasligi
{
    int FisNo = 0; // the proposed number
    QDate Tarih;
    int BirimSay = 0; // the chosen unit's key
    QString Aciklama;
    int Tur = 1;        // 2 "Muhasebe Fişi", 1 "Ödeme Emri"
    QVariant IslemTuru; // 5 for "Muhasebe Fişi", empty otherwise
};

// Debits minus credits of the lines.
double FisFarki(const QList<TFisSatiri> &satirlar);
// Whether the debits and credits agree within half a kuruş.
bool FisDengeli(const QList<TFisSatiri> &satirlar);
bool FarkDengeli(double fark);

// "&Fişi Kaydet": writes the header (ofishd) and the lines (ofishr) into the accounting database in one
// transaction, all or nothing, and returns the voucher number used.
// The number is taken under a lock of the accounting server named after the database, held until the
// transaction ends: two workstations saving at once queue there. The proposed number is kept when no
// voucher of the kind has it yet, otherwise the next free one (largest + 1) is used.
// Throws VemoError, writing nothing: "Birim bulunamadı!" when the unit is gone; the difference when the
// voucher does not balance; the failing line and the server's text when a statement fails.
int FisKaydet(QSqlDatabase db, const TFisBasligi &baslik, const QList<TFisSatiri> &satirlar);
