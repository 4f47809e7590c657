/*
 * Builds the document archive's list query and runs the small queries on TBL_BELGE rows:
 * uniqueness of code and file name, reading a stored file, and the key and code of a new document.
 * A code defaults to the key in ten digits, so OnerilenBelgeKodu only looks at the next key while
 * YeniBelgeAnahtari takes one and then checks the code it derived.
 */
#include "belgesorgulari.h"
#include "belgedosyasi.h"

#include "core/verror.h"
#include "data/qondm.h"
#include "data/query.h"

namespace {

bool baskaSatirda(TQonDM &dm, const QString &column, const QString &value, int ref)
{
    // The value goes through TQonDM::QuotedStr but the column name is put into the SQL as is, so
    // only the fixed names below are passed. Excluding the row's own key keeps saving an unchanged
    // row from finding its own code.
    return dm.RecordCountBySql(QStringLiteral("TBL_BELGE"), column + QStringLiteral(" = ") + TQonDM::QuotedStr(value)
                                                                + QStringLiteral(" and not (") + AnahtarKosulu(ref)
                                                                + QStringLiteral(")"))
           > 0;
}

} // namespace

listesorgusu::Tanim BelgeListesiTanimi()
{
    // The size is the database's division of the content length by 1024, so a file under one
    // kilobyte shows 0. The two outer joins keep rows whose adding or changing user has no
    // TBL_PERSONEL row, with empty login names.
    return {QStringLiteral("select TBL_BELGE.REF, TBL_BELGE.KOD, TBL_BELGE.DOSYA_ADI, TBL_BELGE.DOSYA_UZANTISI,\n"
                           "  TBL_BELGE.ACIKLAMA, TBL_BELGE.ANAHTAR_KELIMELER, TBL_BELGE.OZEL_KOD1, TBL_BELGE.OZEL_KOD2,\n"
                           "  (length(TBL_BELGE.ICERIK) / 1024) as BELGE_BUYUKLUGU_KB,\n"
                           "  TBL_BELGE.KAYIT_DURUM, TBL_BELGE.KAYIT_APERSONEL_REF, TBL_BELGE.KAYIT_ATRH,\n"
                           "  TBL_BELGE.KAYIT_UPERSONEL_REF, TBL_BELGE.KAYIT_UTRH,\n"
                           "  EK.LOGIN_ID as EKLEYEN_ID, GN.LOGIN_ID as GUNCELLEYEN_ID\n"
                           "from TBL_BELGE\n"
                           "  left outer join TBL_PERSONEL EK on EK.REF = TBL_BELGE.KAYIT_APERSONEL_REF\n"
                           "  left outer join TBL_PERSONEL GN on GN.REF = TBL_BELGE.KAYIT_UPERSONEL_REF"),
            {QStringLiteral("TBL_BELGE.KOD"), QStringLiteral("TBL_BELGE.DOSYA_ADI"), QStringLiteral("TBL_BELGE.ACIKLAMA"),
             QStringLiteral("TBL_BELGE.ANAHTAR_KELIMELER")},
            QStringLiteral("TBL_BELGE.REF DESC")};
}

bool BelgeKoduKullanilmis(TQonDM &dm, const QString &kod, int ref)
{
    return baskaSatirda(dm, QStringLiteral("KOD"), kod, ref);
}

bool BelgeDosyaAdiKullanilmis(TQonDM &dm, const QString &dosyaAdi, int ref)
{
    return baskaSatirda(dm, QStringLiteral("DOSYA_ADI"), dosyaAdi, ref);
}

std::optional<TBelgeIcerigi> BelgeIcerigiOku(TQonDM &dm, int ref)
{
    auto q = dm.OpenSQL(QStringLiteral("select DOSYA_ADI, DOSYA_UZANTISI, ICERIK from TBL_BELGE where ") + AnahtarKosulu(ref));
    // No row for the key gives no value at all, not an empty content.
    if (q->IsEmpty())
        return std::nullopt;
    return TBelgeIcerigi{q->AsString(QStringLiteral("DOSYA_ADI")), q->AsString(QStringLiteral("DOSYA_UZANTISI")),
                         q->Value(QStringLiteral("ICERIK")).toByteArray()};
}

QString OnerilenBelgeKodu(TQonDM &dm)
{
    // nextKeySql reads the key the table would give next without taking it, so another save may
    // get that key first.
    return BelgeKodu(dm.ScalarSQL(dm.dialect().nextKeySql(QStringLiteral("TBL_BELGE"), dm.KeyFieldName)).toLongLong());
}

TYeniBelgeAnahtari YeniBelgeAnahtari(TQonDM &dm, const QString &kod, const QString &onerilenKod)
{
    TYeniBelgeAnahtari yeni;
    yeni.Ref = dm.ScalarSQL(dm.dialect().takeKeySql(QStringLiteral("TBL_BELGE"), dm.KeyFieldName)).toInt();
    // A typed code equal to the proposed one counts as untyped: proposed "0000000041" while
    // another workstation took key 41, this save takes 42 and gets "0000000042".
    const bool anahtardan = kod.isEmpty() || kod == onerilenKod;
    yeni.Kod = anahtardan ? BelgeKodu(yeni.Ref) : kod;
    // Only a key-derived code is checked here, against every row (-1 excludes none); a typed code
    // is returned unchecked and this throws a VemoError.
    if (anahtardan && BelgeKoduKullanilmis(dm, yeni.Kod, -1))
        throw VemoError(QStringLiteral("Bu belge kodu daha önce kullanılmış!"));
    return yeni;
}
