/*
 * Builds the sample report inputs that the report tests combine. fixture reads a file under
 * VEMO_FIXTURES_DIR/reports, and tasarim parses ornek.xml from it. liste and kurum give the two
 * data sources, and Fonksiyonlar captions the payroll types. sayfalar hands the design, both
 * sources and the functions to TRaporMotoru in that order, then returns the pages Hazirla lays
 * out.
 */
#pragma once
// The sample of the report tests: the design tests/fixtures/reports/ornek.xml over a list of 27
// employees in two payroll types (21 and 6), and the company row as a second source.
#include "reports/raporfonksiyonlari.h"
#include "reports/rapormotoru.h"
#include "reports/raportasarimi.h"
#include "reports/tabloverikaynagi.h"

#include <QFile>

namespace ornekrapor {

// A fixture that cannot be opened gives an empty array rather than an error.
inline QByteArray fixture(const char *ad)
{
    QFile f(QStringLiteral(VEMO_FIXTURES_DIR "/reports/") + QLatin1String(ad));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline TRaporTasarimi tasarim() { return TRaporTasarimi::XmldenOku(fixture("ornek.xml")); }

inline TTabloVeriKaynagi liste()
{
    // Holds 27 names, one per row; the loop index picks both the name and the row's other values.
    static const char *const adlar[] = {
        "Ayşe Yılmaz",   "Mehmet Öztürk", "Fatma Şahin",   "Ali Çelik",     "Zeynep Kaya", "Mustafa Demir", "Emine Arslan",
        "Hüseyin Doğan", "Hatice Kılıç",  "İbrahim Aslan", "Elif Çetin",    "Hasan Kara",  "Merve Koç",     "Osman Kurt",
        "Esra Özdemir",  "Yusuf Şimşek",  "Büşra Polat",   "Murat Erdoğan", "Gül Aydın",   "Ömer Yıldız",   "Sevgi Güneş",
        "Kemal Aksoy",   "Derya Ekinci",  "Burak Uçar",    "Selin Bulut",   "Tuncay Işık", "Nur Acar"};
    TTabloVeriKaynagi t(QStringLiteral("Liste"), {QStringLiteral("BORDRO_TURU"), QStringLiteral("ADSOY"),
                                                  QStringLiteral("ACIKLAMA"), QStringLiteral("TUTAR")});
    for (int i = 0; i < 27; ++i) {
        QString aciklama;
        // Rows 2 and 20 get a long and a two-line description, every fourth row from 1 gets a
        // short one, and the rest get none.
        if (i == 2)
            aciklama = QStringLiteral("Yıl içinde iki kez görev yeri değişti; bordroda fazla mesai, gece çalışması ve "
                                      "yol yardımı ayrı satırlarda gösterilir, ikramiye aralık ayında ödenir.");
        else if (i == 20)
            aciklama = QStringLiteral("Kısmi süreli çalışır.\nHaftada üç gün.");
        else if (i % 4 == 1)
            aciklama = QStringLiteral("Yemek yardımı");
        // Row 5 has a zero amount; every other row rises by 1234.5 from 17002.12, so row 2, for
        // example, is 19471.12.
        const double tutar = i == 5 ? 0.0 : 17002.12 + i * 1234.5;
        // Rows 0–20 are payroll type 1 and rows 21–26 are type 3, giving the 21 and 6 of the
        // header.
        t.SatirEkle({i < 21 ? 1 : 3, QString::fromUtf8(adlar[i]), aciklama, tutar});
    }
    return t;
}

inline TTabloVeriKaynagi kurum()
{
    // A single row, so a design reads the company name from the only record of this source.
    return TTabloVeriKaynagi(QStringLiteral("Kurum"), {QStringLiteral("UNVAN"), QStringLiteral("SMS_SIFRE")},
                             {{QStringLiteral("Örnek Belediyesi"), QStringLiteral("gizli")}});
}

// The payroll-type captions, as the application's report module gives them.
class Fonksiyonlar : public TRaporFonksiyonlari
{
public:
    QString SabitAck(int grup, int deger) const override
    {
        // Only group 1 is known; values other than 1 and 3 come back as their number, so 2 gives
        // "2".
        if (grup != 1)
            return QStringLiteral("Sabit türü bulunamadı");
        return deger == 1 ? QStringLiteral("Sürekli İşçi") : deger == 3 ? QStringLiteral("Geçici İşçi") : QString::number(deger);
    }
};

// The sample design laid out over its list and company row with the sample functions.
inline QList<TSayfa> sayfalar()
{
    const TTabloVeriKaynagi l = liste();
    const TTabloVeriKaynagi k = kurum();
    const Fonksiyonlar f;
    TRaporMotoru m(tasarim());
    m.KaynakEkle(l);
    m.KaynakEkle(k);
    m.FonksiyonlariAta(f);
    return m.Hazirla();
}

} // namespace ornekrapor
