// The report engine over any text: the first byte chooses an expression (as the text of a summary
// object, laid out over a small table) or a whole design (read, then laid out when it reads). A
// Turkish error is an answer; anything else (a crash, a hang, a sanitizer report) is a failure.
#include "core/verror.h"
#include "reports/rapormotoru.h"
#include "reports/raportasarimi.h"
#include "reports/tabloverikaynagi.h"

#include <QDate>
#include <QGuiApplication>

#include <cstdint>

namespace {

void uygulama()
{
    static int argc = 1;
    static char name[] = "fuzz_rapor";
    static char *argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

const TTabloVeriKaynagi &liste()
{
    static const TTabloVeriKaynagi t(
        QStringLiteral("Liste"),
        {QStringLiteral("BORDRO_TURU"), QStringLiteral("ADSOY"), QStringLiteral("ACIKLAMA"), QStringLiteral("TUTAR"),
         QStringLiteral("TARIH")},
        {{1, QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Yemek yardımı"), 17002.12, QDate(2024, 1, 31)},
         {1, QStringLiteral("Ali Çelik"), QString(), 0.0, QVariant()},
         {3, QStringLiteral("Işık Öz"), QStringLiteral("Uzun bir açıklama satırı\nve ikincisi"), -5.5, QDate(1999, 12, 31)}});
    return t;
}

const TTabloVeriKaynagi &kurum()
{
    static const TTabloVeriKaynagi t(QStringLiteral("Kurum"), {QStringLiteral("UNVAN")}, {{QStringLiteral("Örnek A.Ş.")}});
    return t;
}

void yerlesim(const TRaporTasarimi &t)
{
    TRaporMotoru m(t);
    m.KaynakEkle(liste());
    m.KaynakEkle(kurum());
    m.DegiskenAta(QStringLiteral("SAYI"), 12.5);
    m.Hazirla();
}

TRaporTasarimi ifadeTasarimi(const QString &metin)
{
    TRaporTasarimi t;
    TTasarimSayfasi s;
    TRaporBandi g;
    g.Tur = TBantTuru::GrupBasligi;
    g.Adi = QStringLiteral("G");
    g.Kosul = QStringLiteral("[BORDRO_TURU]");
    TRaporBandi v;
    v.Tur = TBantTuru::AnaVeri;
    v.Adi = QStringLiteral("V");
    v.VeriKaynagi = QStringLiteral("Liste");
    TRaporBandi o;
    o.Tur = TBantTuru::GrupAltligi;
    o.Adi = QStringLiteral("A");
    TRaporNesnesi n;
    n.Adi = QStringLiteral("Deger");
    n.Genislik = 50;
    n.Yukseklik = 5;
    n.Buyur = true;
    n.Metin = metin;
    o.Nesneler.append(n);
    s.Bantlar = {g, v, o};
    t.Sayfalar = {s};
    return t;
}

} // namespace

// fontconfig keeps its caches until the process ends; they are not leaks of ours.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    uygulama();
    if (size == 0)
        return 0;
    const QByteArray girdi(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    try {
        if (data[0] % 2 == 0)
            yerlesim(ifadeTasarimi(QStringLiteral("[") + QString::fromUtf8(girdi) + QStringLiteral("]")));
        else
            yerlesim(TRaporTasarimi::XmldenOku(girdi));
    } catch (const VemoError &) {
    }
    return 0;
}
