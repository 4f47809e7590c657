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

// A document's code is its key written with ten digits unless one is typed. The code "…" proposes for
// a new document: that of the key the database will give it, nothing taken yet.
QString OnerilenBelgeKodu(TQonDM &dm);

struct TYeniBelgeAnahtari
{
    int Ref = 0;
    QString Kod;
};
// A new document's key, taken inside its save's transaction, and its code: `kod` as typed, or the key's
// code when none was typed or the proposed one (`onerilenKod`) was kept, which another workstation may
// have taken meanwhile. "Bu belge kodu daha önce kullanılmış!" when another document has that code.
TYeniBelgeAnahtari YeniBelgeAnahtari(TQonDM &dm, const QString &kod, const QString &onerilenKod);
