#pragma once
#include "data/listesorgusu.h"

#include <QByteArray>
#include <QString>
#include <optional>

class TQonDM;

// The document archive's list and the reads and checks of its rows (TBL_BELGE).

// The list without the content: its size in whole kilobytes (BELGE_BUYUKLUGU_KB) and the login names
// of the adding and last changing users; newest first.
listesorgusu::Tanim BelgeListesiTanimi();

// Another row than `ref` (-1 for a new row) already has this code / file name.
bool BelgeKoduKullanilmis(TQonDM &dm, const QString &kod, int ref);
bool BelgeDosyaAdiKullanilmis(TQonDM &dm, const QString &dosyaAdi, int ref);

struct TBelgeIcerigi
{
    QString DosyaAdi;
    QString Uzanti;
    QByteArray Icerik;
};
// The stored file of a document; none when the row is gone.
std::optional<TBelgeIcerigi> BelgeIcerigiOku(TQonDM &dm, int ref);

// A document saved without a code takes its key written with ten digits.
void BosBelgeKodunuDoldur(TQonDM &dm, int ref);
