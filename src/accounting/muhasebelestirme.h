#pragma once
#include "calismafisi.h"
#include "fiskaydet.h"
#include "fisolusturucu.h"
#include "muhasebedb.h"
#include "muhparametreleri.h"
#include "tahakkuktoplami.h"

#include <QDate>
#include <functional>
#include <memory>

class TQonDM;
class TMuhBaglanti;

// The work of "Muhasebeleştirme" without its window, for the screen and vemo-cli: totals of a period,
// the voucher lines in the working voucher, the proposed header and the save.
class TMuhasebelestirme
{
public:
    // `uyari` receives every message of the building (missing accounts, read errors).
    TMuhasebelestirme(TQonDM &dm, TMuhBaglanti &muh, std::function<void(const QString &)> uyari);

    // "Toplam Bul": empties the working voucher, rereads the parameter row and adds up the period.
    void ToplamBul(int donemRef, bool tamami, const QList<int> &turler);
    // "Fiş Oluştur": the lines, then the proposed date, number, units and description.
    // `donemMetni` is the period as the list shows it ("KOD ACIKLAMA").
    void FisOlustur(const QString &donemMetni);
    // "&Fişi Kaydet": writes the voucher with the header fields as finally chosen; returns the number
    // used (see FisKaydet). The save is not offered again until the lines are built again.
    int FisiKaydet(const TFisBasligi &baslik);

    const TTahakkukToplamlari &Toplamlar() const { return m_toplamlar; }
    bool ToplamVar() const { return m_toplamVar; }
    QList<TFisSatiri> Satirlar() { return m_fis.Satirlar(); }
    bool HataVar() const { return m_olusturucu.HataVar; }
    int ERef() const { return m_olusturucu.ERef; }
    // "&Fişi Kaydet" is offered: lines exist, every account was found and nothing was saved since.
    bool Kaydedilebilir() const { return m_kaydedilebilir; }
    // Debits minus credits of the lines built last (0 before any).
    double Fark() const { return m_fark; }
    bool Dengeli() const { return FarkDengeli(m_fark); }

    // The proposed header after "Fiş Oluştur" and the units it offers.
    TFisBasligi Baslik;
    QList<TBirim> Birimler;
    const TMuhParametreleri &Parametreler() const { return m_param; }
    TCalismaFisi &CalismaFisi() { return m_fis; }

private:
    TMuhasebeDB muhDB();

    TQonDM &m_dm;
    TMuhBaglanti &m_muh;
    std::function<void(const QString &)> m_uyari;
    TCalismaFisi m_fis;
    TFisOlusturucu m_olusturucu;
    TMuhParametreleri m_param;
    TTahakkukToplamlari m_toplamlar;
    bool m_toplamVar = false;
    bool m_kaydedilebilir = false;
    double m_fark = 0;
};
