/*
 * Runs the accounting steps without a window, in order: ToplamBul, then FisOlustur, then
 * FisiKaydet. ToplamBul reads the parameters and the totals. FisOlustur builds the lines into the
 * working voucher and proposes a header. m_kaydedilebilir is cleared at each step and set only by
 * FisOlustur.
 */
#include "muhasebelestirme.h"

#include "data/muhbaglanti.h"
#include "data/qondm.h"

TMuhasebelestirme::TMuhasebelestirme(TQonDM &dm, TMuhBaglanti &muh, std::function<void(const QString &)> uyari)
    : m_dm(dm), m_muh(muh), m_uyari(std::move(uyari)), m_fis(dm),
      m_olusturucu(
          m_fis, [this](const QString &kod) { return muhDB().HesapBul(kod); }, [this](const QString &m) { m_uyari(m); })
{}

TMuhasebeDB TMuhasebelestirme::muhDB() { return TMuhasebeDB(m_muh.Baglanti()); }

void TMuhasebelestirme::ToplamBul(int donemRef, bool tamami, const QList<int> &turler)
{
    m_kaydedilebilir = false;
    m_toplamVar = false;
    m_fark = 0;
    m_fis.Bosalt();
    m_olusturucu.ERef = 0;
    m_param = MuhParametreOku(m_dm);
    m_toplamlar = TahakkukToplamBul(m_dm, donemRef, tamami, turler);
    m_toplamVar = true; // the period's totals always have their one row
}

void TMuhasebelestirme::FisOlustur(const QString &donemMetni)
{
    m_kaydedilebilir = false;
    // An accounting database that cannot be reached is said once, not once per line.
    TMuhasebeDB muh = muhDB();
    m_olusturucu.Olustur(m_toplamlar, m_param);
    Baslik = TFisBasligi();
    Baslik.Tarih = QDate::currentDate();
    Baslik.Tur = m_param.FisTuru();
    Baslik.IslemTuru = m_param.IslemTuru();
    // This number is only a proposal; FisKaydet may pick another.
    Baslik.FisNo = muh.SonrakiFisNo(Baslik.Tur);
    Birimler = muh.Birimler();
    Baslik.BirimSay = Birimler.isEmpty() ? 0 : Birimler.first().Say;
    Baslik.Aciklama = donemMetni + QStringLiteral(" tahakkuku.");
    const QList<TFisSatiri> satirlar = m_fis.Satirlar();
    m_fark = FisFarki(satirlar);
    // Balance is not required here, because FisKaydet checks it when saving.
    m_kaydedilebilir = !m_olusturucu.HataVar && !satirlar.isEmpty();
}

int TMuhasebelestirme::FisiKaydet(const TFisBasligi &baslik)
{
    TFisBasligi b = baslik;
    // Tur and IslemTuru always come from the parameters, whatever the caller passed.
    b.Tur = m_param.FisTuru();
    b.IslemTuru = m_param.IslemTuru();
    // If the save throws, m_kaydedilebilir is left unchanged, so the save stays on offer.
    const int no = FisKaydet(m_muh.Baglanti(), b, m_fis.Satirlar());
    m_kaydedilebilir = false;
    Baslik.FisNo = no;
    return no;
}
