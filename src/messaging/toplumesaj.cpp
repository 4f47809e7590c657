/*
 * Turns the rows of a source list into bulk message rows and sends the checked ones.
 * MesajlariHazirla builds each row's number, name and text, filling "[$FIELD]" placeholders
 * through YerTutuculariDoldur. TTopluGonderim then walks the same list, hands the checked rows to
 * one gateway and sends them in batches, each after its own Login. Each row's result goes into its
 * SONUC, and the caller's callbacks decide whether to go on and receive the progress texts.
 */
#include "toplumesaj.h"
#include "smsgateway.h"
#include "smsmetni.h"

#include "core/verror.h"

#include <QSet>

int TMesajKaynagi::AlanNo(const QString &alan) const
{
    for (int i = 0; i < Alanlar.size(); ++i)
        if (Alanlar[i].Name.compare(alan, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {

QString alanMetni(const TMesajKaynagi &kaynak, const QVector<QVariant> &satir, int no)
{
    // Bounds are checked because a row may hold fewer values than there are fields.
    return no >= 0 && no < satir.size() ? FieldValueText(satir[no], kaynak.Alanlar[no].Type) : QString();
}

} // namespace

QString YerTutuculariDoldur(const QString &sablon, const TMesajKaynagi &kaynak, const QVector<QVariant> &satir)
{
    QString r = sablon;
    qsizetype bas = r.indexOf(QStringLiteral("[$"));
    while (bas >= 0) {
        // Without a replacement, the search resumes one past this "[$". In "[$ [$ADI]", the first
        // match takes " [$ADI" as its name, finds no such field, and the next search finds
        // "[$ADI]".
        qsizetype devam = bas + 1;
        if (const qsizetype son = r.indexOf(u']', bas + 2); son >= 0) {
            const int no = kaynak.AlanNo(r.mid(bas + 2, son - bas - 2).trimmed().toUpper());
            if (no >= 0 && no < satir.size()) {
                const QString deger = alanMetni(kaynak, satir, no);
                r.replace(bas, son - bas + 1, deger);
                // Resuming after the inserted value keeps a "[$" inside a field's text from being
                // replaced.
                devam = bas + deger.size();
            }
        }
        bas = r.indexOf(QStringLiteral("[$"), devam);
    }
    return r;
}

void MesajlariHazirla(const TMesajKaynagi &kaynak, const THazirlamaAyari &ayar, QList<TMesajSatiri> &liste,
                      const std::function<bool()> &devam)
{
    const int telefon = kaynak.AlanNo(ayar.TelefonAlani);
    const int ad = ayar.AliciAdiAlani.isEmpty() ? -1 : kaynak.AlanNo(ayar.AliciAdiAlani);
    const int ref = kaynak.AlanNo(QStringLiteral("REF"));
    const bool imzali = ayar.ImzaYeri != iyYok && !ayar.Imza.isEmpty();
    QSet<QString> numaralar;
    if (ayar.TekrarlarEklenmesin)
        for (const TMesajSatiri &m : liste)
            numaralar.insert(m.GSM1.toLower());
    int sira = 0;
    liste.reserve(liste.size() + kaynak.Satirlar.size());
    for (const QVector<QVariant> &satir : kaynak.Satirlar) {
        if (devam && !devam())
            return;
        const QString numara = telefon >= 0 ? GsmNoFormatla(alanMetni(kaynak, satir, telefon)) : QString();
        if (ayar.TekrarlarEklenmesin) {
            // Keys are the display form, so "0532 123 45 67" and "+90 532 123 45 67" count as one
            // number. An empty number is also a key, so only the first row without a number is
            // added.
            const QString anahtar = numara.toLower();
            if (numaralar.contains(anahtar))
                continue;
            numaralar.insert(anahtar);
        }
        TMesajSatiri m;
        // Skipped duplicates take no number, so SIRA has no gaps.
        m.SIRA = ++sira;
        if (ref >= 0)
            m.REF = satir.value(ref);
        // A row without a number is never checked. With GecersizEklenmesin set, a number of nine
        // characters or fewer, such as 12345, is also left unchecked; a formatted ten-digit number
        // has 13 characters.
        m.SEC = numara.isEmpty() || (ayar.GecersizEklenmesin && numara.size() <= 9) ? 0 : 1;
        if (ad >= 0)
            m.ADI = alanMetni(kaynak, satir, ad);
        m.GSM1 = numara;
        m.MESAJ = YerTutuculariDoldur(ayar.Sablon, kaynak, satir);
        if (imzali)
            m.MESAJ = ayar.ImzaYeri == iyBasa ? ayar.Imza + u' ' + m.MESAJ : m.MESAJ + u' ' + ayar.Imza;
        liste.append(std::move(m));
    }
}

QString OrijinatorHatasi(const QString &orijinator)
{
    if (orijinator.isEmpty())
        return QStringLiteral("Orijinatör alanını boş geçemezsiniz.");
    if (orijinator.size() > 11)
        return QStringLiteral("Orijinatör en fazla 11 harf uzunluğunda olabilir.");
    if (orijinator.size() < 2)
        return QStringLiteral("Orijinatör en az 2 harf uzunluğunda olabilir.");
    return {};
}

int TTopluGonderim::Gonder(QList<TMesajSatiri> &liste)
{
    m_toplam = 0;
    m_durduruldu = false;
    for (TMesajSatiri &m : liste)
        m.SONUC.clear();
    std::unique_ptr<TSMSGateway> g = GatewayYap();
    g->Originator = Orijinator;
    const auto ilerle = [this](const QString &metin) {
        if (Ilerleme)
            Ilerleme(metin);
    };
    ilerle(QStringLiteral("Mesajlar hazırlanıyor!"));
    QList<int> paket;
    for (int i = 0; i < liste.size(); ++i) {
        if (Devam && !Devam()) {
            m_durduruldu = true;
            // These rows are already in the gateway's list but were never sent.
            for (int j : paket)
                liste[j].SONUC = QStringLiteral("Durduruldu");
            return m_toplam;
        }
        ilerle(QStringLiteral("Mesajlar hazırlanıyor: ") + liste[i].GSM1);
        const TMesajSatiri &m = liste[i];
        if (m.SEC != 1)
            continue;
        g->AddSmsToList(m.REF.toInt(), m.GSM1, m.MESAJ, m.ADI, GonderimZamani);
        paket.append(i);
        // With PaketBoyu 250 and 600 checked rows, the batches are 250 and 250, then 100 after the
        // loop.
        if (paket.size() == PaketBoyu) {
            paketGonder(*g, liste, paket);
            paket.clear();
        }
    }
    if (!paket.isEmpty())
        paketGonder(*g, liste, paket);
    return m_toplam;
}

void TTopluGonderim::paketGonder(TSMSGateway &g, QList<TMesajSatiri> &liste, const QList<int> &paket)
{
    if (Ilerleme)
        Ilerleme(QStringLiteral("Biriktirilen %1 adet mesaj gönderiliyor.").arg(paket.size()));
    m_toplam += int(paket.size());
    try {
        // Login runs before every batch, with the originator set in Gonder.
        g.Login(Kullanici, Sifre, g.Originator);
        g.TopluGonder();
    } catch (const VemoError &e) {
        for (int j : paket)
            liste[j].SONUC = QStringLiteral("Hata: ") + e.message().trimmed();
        // Rethrown so the caller shows the error; earlier accepted batches keep their "Gönderildi"
        // result.
        throw;
    }
    const QString sonuc = g.LastDeliveryID.isEmpty() ? QStringLiteral("Gönderildi")
                                                     : QStringLiteral("Gönderildi (") + g.LastDeliveryID.trimmed() + u')';
    for (int j : paket)
        liste[j].SONUC = sonuc;
    // Without this, the next batch would send this batch's messages again.
    g.SMSList.clear();
    if (PaketGonderildi)
        PaketGonderildi(int(paket.size()));
}
