// Preparing the bulk message list from a source's rows, and sending it in batches against the local
// provider.
#include "yerelhttpsunucu.h"

#include "core/verror.h"
#include "messaging/smsgateway.h"
#include "messaging/toplumesaj.h"

#include <gtest/gtest.h>

namespace {

// Each row vector must follow the column order REF (integer), ADI, SOYADI, TELEFON.
TMesajKaynagi kaynak(const QList<QVector<QVariant>> &satirlar)
{
    return {{TField{QStringLiteral("REF"), schema::ColType::Integer}, TField{QStringLiteral("ADI")},
             TField{QStringLiteral("SOYADI")}, TField{QStringLiteral("TELEFON")}},
            satirlar};
}

// The phone number comes from TELEFON and the recipient's name from ADI, and the template defaults
// to "Sayin [$ADI]". Signature and checks keep their defaults unless a test sets them.
THazirlamaAyari ayar(const QString &sablon = QStringLiteral("Sayin [$ADI]"))
{
    THazirlamaAyari a;
    a.TelefonAlani = QStringLiteral("TELEFON");
    a.AliciAdiAlani = QStringLiteral("ADI");
    a.Sablon = sablon;
    return a;
}

// Column names match regardless of case and of spaces inside the brackets. An unknown name or an
// unclosed bracket stays as typed, and in a nested form only the inner placeholder is filled.
TEST(TopluMesaj, Placeholders)
{
    const TMesajKaynagi k = kaynak({{1, QStringLiteral("Ayşe"), QStringLiteral("Kaya"), QStringLiteral("5321234567")}});
    const QVector<QVariant> &s = k.Satirlar[0];
    const struct
    {
        const char *sablon;
        const char *beklenen;
    } durumlar[] = {
        {"Sayin [$ADI] [$ SOYADI ]", "Sayin Ayşe Kaya"},
        {"[$adi]", "Ayşe"},
        {"[$YOK] [$ADI", "[$YOK] [$ADI"},
        {"[$[$ADI]]", "[$Ayşe]"},
        {"", ""},
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(YerTutuculariDoldur(QString::fromUtf8(d.sablon), k, s), QString::fromUtf8(d.beklenen)) << d.sablon;

    // A value that itself looks like a placeholder is not filled again (it would never end).
    const TMesajKaynagi dongu = kaynak({{1, QStringLiteral("x[$ADI]"), QString(), QString()}});
    // The inserted value is not scanned again, so x[$ADI] is written twice as it is.
    EXPECT_EQ(YerTutuculariDoldur(QStringLiteral("[$ADI]-[$ADI]"), dongu, dongu.Satirlar[0]),
              QStringLiteral("x[$ADI]-x[$ADI]"));

    // Values read as the lists show them: a date, a decimal with a comma, nothing for an empty value.
    const TMesajKaynagi turlu{{TField{QStringLiteral("TARIH"), schema::ColType::DateTime},
                               TField{QStringLiteral("UCRET"), schema::ColType::Float}, TField{QStringLiteral("BOS")}},
                              {{QDateTime(QDate(2026, 3, 15), QTime(0, 0)), 1234.5, QVariant()}}};
    // A date is written as dd.MM.yyyy, a Float as 1234,5 with a comma, and a null as nothing.
    EXPECT_EQ(YerTutuculariDoldur(QStringLiteral("[$TARIH]|[$UCRET]|[$BOS]"), turlu, turlu.Satirlar[0]),
              QStringLiteral("15.03.2026|1234,5|"));
}

TEST(TopluMesaj, PreparingSkipsDuplicatesAndUnchecksInvalidNumbers)
{
    const TMesajKaynagi k = kaynak({
        {1, QStringLiteral("Ali"), QStringLiteral("A"), QStringLiteral("0532 123 45 67")},
        {2, QStringLiteral("Veli"), QStringLiteral("B"), QStringLiteral("5321234567")}, // same number
        {3, QStringLiteral("Can"), QStringLiteral("C"), QVariant()},                    // no number
        {4, QStringLiteral("Cem"), QStringLiteral("D"), QString()},                      // again none
        {5, QStringLiteral("Efe"), QStringLiteral("E"), QStringLiteral("1234567")},      // seven digits
    });
    QList<TMesajSatiri> liste;
    THazirlamaAyari a = ayar();
    a.Imza = QStringLiteral("IK");
    a.ImzaYeri = iySona;
    // Row 2 normalises to the same 5321234567 as row 1 and is skipped. Rows 3 and 4 both lack a
    // number, so only the first is kept, unchecked. The seven-digit row stays unchecked as SIRA 3,
    // and with iySona the signature follows the message after a space.
    MesajlariHazirla(k, a, liste);
    ASSERT_EQ(liste.size(), 3);
    EXPECT_EQ(liste[0].GSM1, QStringLiteral("532 123 45 67"));
    EXPECT_EQ(liste[0].SEC, 1);
    EXPECT_EQ(liste[0].REF, QVariant(1));
    EXPECT_EQ(liste[0].ADI, QStringLiteral("Ali"));
    EXPECT_EQ(liste[0].MESAJ, QStringLiteral("Sayin Ali IK"));
    EXPECT_EQ(liste[1].ADI, QStringLiteral("Can"));
    EXPECT_EQ(liste[1].SEC, 0);
    EXPECT_EQ(liste[2].GSM1, QStringLiteral("1234567"));
    EXPECT_EQ(liste[2].SEC, 0);
    EXPECT_EQ(liste[2].SIRA, 3);

    // Without the two checks: every row, the short number checked; signature in front.
    a.TekrarlarEklenmesin = false;
    a.GecersizEklenmesin = false;
    a.ImzaYeri = iyBasa;
    QList<TMesajSatiri> hepsi;
    MesajlariHazirla(k, a, hepsi);
    ASSERT_EQ(hepsi.size(), 5);
    EXPECT_EQ(hepsi[4].SEC, 1);
    EXPECT_EQ(hepsi[3].SEC, 0);
    EXPECT_EQ(hepsi[0].MESAJ, QStringLiteral("IK Sayin Ali"));

    // A second run appends, numbering from 1, and skips what the list already holds.
    a.TekrarlarEklenmesin = true;
    const TMesajKaynagi yeni = kaynak({{6, QStringLiteral("Nur"), QString(), QStringLiteral("05321234567")},
                                       {7, QStringLiteral("Ece"), QString(), QStringLiteral("5059998877")}});
    // Nur's 05321234567 normalises to a number liste already holds and is skipped. Only Ece is
    // appended, and her SIRA restarts at 1.
    MesajlariHazirla(yeni, a, liste);
    ASSERT_EQ(liste.size(), 4);
    EXPECT_EQ(liste[3].SIRA, 1);
    EXPECT_EQ(liste[3].ADI, QStringLiteral("Ece"));

    // Stopped after two rows: the two stay.
    a.TekrarlarEklenmesin = false;
    QList<TMesajSatiri> yarim;
    int sorulan = 0;
    // The callback returns true twice and false from its third call on, and only two rows are
    // prepared.
    MesajlariHazirla(k, a, yarim, [&] { return ++sorulan <= 2; });
    EXPECT_EQ(yarim.size(), 2);
}

// The originator must be 2 to 11 characters. An empty result string means it is accepted.
TEST(TopluMesaj, OriginatorLimits)
{
    EXPECT_EQ(OrijinatorHatasi(QString()), QStringLiteral("Orijinatör alanını boş geçemezsiniz."));
    EXPECT_EQ(OrijinatorHatasi(QStringLiteral("A")), QStringLiteral("Orijinatör en az 2 harf uzunluğunda olabilir."));
    EXPECT_EQ(OrijinatorHatasi(QStringLiteral("ABCDEFGHIJKL")),
              QStringLiteral("Orijinatör en fazla 11 harf uzunluğunda olabilir."));
    EXPECT_EQ(OrijinatorHatasi(QStringLiteral("ABCDEFGHIJK")), QString());
}

// The local server plays provider 6. A balance query (a path containing smskalan) gets a fixed
// text, and every other request counts as one batch. A batch gets an OK answer whose id ends in P
// and the batch number, except the batch numbered hataliPaket, which gets an error text. The list
// holds 1000 rows, and only row 500 is unchecked.
class TopluGonderimTest : public ::testing::Test
{
protected:
    TopluGonderimTest()
    {
        // Slot 6 must match the provider index passed to CreateSMSGateway below.
        ayarlar.Sunucu[6] = sunucu.Adres();
        sunucu.Cevap = [this](const TYerelHttpSunucu::Istek &i) {
            if (i.Yol.contains("smskalan"))
                return std::optional<QByteArray>("Normal: 10 - Orijinatorlu: 0");
            ++paketler;
            return std::optional<QByteArray>(paketler == hataliPaket ? "ERR yetersiz kredi" : "OK 1 0123456789P" + QByteArray::number(paketler));
        };
        gonderim.GatewayYap = [this] { return CreateSMSGateway(6, false, ayarlar); };
        gonderim.Kullanici = QStringLiteral("bayi");
        gonderim.Sifre = QStringLiteral("sifre");
        gonderim.GonderimZamani = QDateTime(QDate(2026, 12, 31), QTime(10, 0));
        for (int i = 1; i <= 1000; ++i) {
            TMesajSatiri m;
            m.REF = i;
            m.SIRA = i;
            m.SEC = i == 500 ? 0 : 1;
            m.GSM1 = QStringLiteral("532 %1").arg(1000000 + i);
            m.MESAJ = QStringLiteral("Mesaj %1").arg(i);
            liste.append(m);
        }
    }

    // Each <YOLLA> element in a request body is one message of that batch.
    int mesajSayisi(int istek) const { return int(sunucu.Istekler[istek].Govde.count("<YOLLA>")); }

    TYerelHttpSunucu sunucu;
    TSmsAyarlari ayarlar;
    TTopluGonderim gonderim;
    QList<TMesajSatiri> liste;
    int paketler = 0;
    int hataliPaket = -1;
};

// The 999 checked rows split into 250, 250, 250 and 249. Each batch follows its own balance query,
// giving eight requests in pairs. A row's SONUC carries the P number of its batch, and the
// unchecked row 500 gets no result.
TEST_F(TopluGonderimTest, ThousandRowsGoInBatchesOf250EachAfterItsLogin)
{
    QList<int> gonderilen;
    gonderim.PaketGonderildi = [&](int adet) { gonderilen.append(adet); };
    EXPECT_EQ(gonderim.Gonder(liste), 999);
    EXPECT_EQ(gonderilen, (QList<int>{250, 250, 250, 249}));
    ASSERT_EQ(sunucu.Istekler.size(), 8);
    for (int i = 0; i < 8; i += 2) {
        EXPECT_TRUE(sunucu.Istekler[i].Yol.contains("islem=smskalan")) << i;
        EXPECT_TRUE(sunucu.Istekler[i + 1].Yol.contains("islem=sms")) << i;
    }
    EXPECT_EQ(mesajSayisi(1), 250);
    EXPECT_EQ(mesajSayisi(7), 249);
    EXPECT_EQ(liste[0].SONUC, QStringLiteral("Gönderildi (P1)"));
    EXPECT_EQ(liste[999].SONUC, QStringLiteral("Gönderildi (P4)"));
    EXPECT_EQ(liste[499].SONUC, QString());
    EXPECT_FALSE(gonderim.Durduruldu());
}

TEST_F(TopluGonderimTest, StopBetweenBatchesDropsTheRestAndAFailedBatchSaysWhy)
{
    bool dur = false;
    // Devam is asked between batches; setting dur after the first batch makes Gonder return 250
    // and report the stop.
    gonderim.Devam = [&] { return !dur; };
    gonderim.PaketGonderildi = [&](int) { dur = true; };
    EXPECT_EQ(gonderim.Gonder(liste), 250);
    EXPECT_TRUE(gonderim.Durduruldu());
    EXPECT_EQ(sunucu.Istekler.size(), 2);
    EXPECT_EQ(liste[249].SONUC, QStringLiteral("Gönderildi (P1)"));
    EXPECT_EQ(liste[250].SONUC, QString());

    // The second batch refused: the first stays sent, the second's rows carry the provider's text.
    sunucu.Istekler.clear();
    paketler = 0;
    // Counting restarts, so the second sms request gets the error answer.
    hataliPaket = 2;
    gonderim.Devam = {};
    gonderim.PaketGonderildi = {};
    // The provider's raw answer, with its CRLF, travels in the VemoError. The failed batch's rows
    // get "Hata: " and the trimmed text, and rows after it stay untouched.
    try {
        gonderim.Gonder(liste);
        FAIL() << "hata beklenirdi";
    } catch (const VemoError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("ERR yetersiz kredi\r\n"));
    }
    EXPECT_EQ(sunucu.Istekler.size(), 4);
    EXPECT_EQ(liste[0].SONUC, QStringLiteral("Gönderildi (P1)"));
    EXPECT_EQ(liste[250].SONUC, QStringLiteral("Hata: ERR yetersiz kredi"));
    EXPECT_EQ(liste[600].SONUC, QString());
}

} // namespace
