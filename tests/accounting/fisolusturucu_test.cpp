// The rules of "Fiş Oluştur" over totals given directly, looked up in the fixture chart.
#include "muhasebetest.h"

#include "accounting/calismafisi.h"
#include "accounting/fiskaydet.h"
#include "accounting/fisolusturucu.h"
#include "accounting/muhparametreleri.h"
#include "accounting/tahakkuktoplami.h"
#include "core/verror.h"

#include <functional>

namespace {

// The totals of a payroll type.
TTahakkukToplami tur(int bordroTuru, const QHash<QString, double> &tutarlar)
{
    // Each type counts one person; only the amounts differ between cases.
    TTahakkukToplami t;
    t.BordroTuru = bordroTuru;
    t.KisiSayisi = 1;
    t.Tutar = tutarlar;
    return t;
}

// The period's totals as the sum of its types.
TTahakkukToplamlari toplamlar(const QList<TTahakkukToplami> &turler)
{
    // Donem.Tutar sums each key over all types. For example, types with KZ_TOPLAM1 1000 and 400
    // give a period KZ_TOPLAM1 of 1400.
    TTahakkukToplamlari r;
    r.Turler = turler;
    for (const TTahakkukToplami &t : turler)
        for (auto it = t.Tutar.cbegin(); it != t.Tutar.cend(); ++it)
            r.Donem.Tutar[it.key()] += it.value();
    return r;
}

// A voucher line reduced to code, debit and credit. The defaulted == compares all three, with
// exact double equality.
struct Satir
{
    QString kod;
    double borc;
    double alacak;
    bool operator==(const Satir &) const = default;
};

// Lets gtest print a differing Satir as code, debit and credit in failure output.
void PrintTo(const Satir &s, std::ostream *os) { *os << s.kod.toStdString() << " B " << s.borc << " A " << s.alacak; }

// One case: parameter overrides, type totals, the expected lines in order, the expected messages
// and the expected HataVar.
struct Durum
{
    const char *ad;
    QList<QPair<QString, QVariant>> parametreler; // over the fixture's accounts
    QList<TTahakkukToplami> turler;
    QList<Satir> satirlar;
    QStringList mesajlar;
    bool hataVar = false;
};

class FisOlusturucu : public MuhasebeTest
{};

TEST_P(FisOlusturucu, Rules)
{
    const QString ucret = QStringLiteral("630.01.01"), huzur = QStringLiteral("630.01.05"), net = QStringLiteral("333.01.01"),
                  gv = QStringLiteral("360.01.01");
    // In the income-tax case, V_TUTAR 100 and SSK_ISS_ISCI 10 share 361.01.04 and appear as one
    // credit of 110. SSK_ISS_ISVEREN 20 gets a separate 361.01.04 line even though the code is the
    // same. Net is 1000 − 100 − 10 = 890.
    const Durum durumlar[] = {
        {"net ödeme yok: satır yok", {}, {tur(1, {{"KZ_TOPLAM1", 1000}, {"V_TUTAR", 1000}})}, {}, {}},
        {"iki kazanç aynı hesapta tek satır",
         {{QStringLiteral("KZ_HP_KOD2"), QStringLiteral("630.01.07")},
          {QStringLiteral("KZ_HP_KOD3"), QStringLiteral("630.01.07")}},
         {tur(1, {{"KZ_TOPLAM2", 300}, {"KZ_TOPLAM3", 200}, {"NET_ODEME", 500}})},
         {{QStringLiteral("630.01.07"), 500, 0}, {net, 0, 500}},
         {}},
        {"sürekli işçi ile huzur hakkı ayrı gider satırlarında",
         {},
         {tur(1, {{"KZ_TOPLAM1", 1000}, {"NET_ODEME", 1000}}), tur(5, {{"KZ_TOPLAM1", 400}, {"NET_ODEME", 400}})},
         {{ucret, 1000, 0}, {huzur, 400, 0}, {net, 0, 1400}},
         {}},
        {"kendi gider hesabı olmayan tür birinci hesaba",
         {},
         {tur(7, {{"KZ_TOPLAM1", 250}, {"NET_ODEME", 250}})},
         {{ucret, 250, 0}, {net, 0, 250}},
         {}},
        {"çok küçük kazanç yazılmaz",
         {},
         {tur(1, {{"KZ_TOPLAM1", 100}, {"KZ_TOPLAM4", 0.00001}, {"NET_ODEME", 100}})},
         {{ucret, 100, 0}, {net, 0, 100}},
         {}},
        {"iki tarafta kullanılan hesap son yazılan tarafı tutar",
         {{QStringLiteral("MUH_HP_KOD9"), QStringLiteral("630.02.01")}},
         {tur(1, {{"KZ_TOPLAM1", 1000}, {"SSK_ISVEREN", 155}, {"NET_ODEME", 1000}})},
         {{ucret, 1000, 0}, {QStringLiteral("630.02.01"), 0, 155}, {net, 0, 1000}},
         {}},
        {"gelir vergisi ve işsizlik işveren payı hep yeni satırda",
         {{QStringLiteral("MUH_HP_KOD6"), QStringLiteral("361.01.04")},
          {QStringLiteral("MUH_HP_KOD10"), QStringLiteral("361.01.04")}},
         {tur(1, {{"KZ_TOPLAM1", 1000}, {"V_TUTAR", 100}, {"SSK_ISS_ISCI", 10}, {"SSK_ISS_ISVEREN", 20}, {"NET_ODEME", 890}})},
         {{ucret, 1000, 0},
          {QStringLiteral("630.02.02"), 20, 0},
          {QStringLiteral("361.01.04"), 0, 110},
          {QStringLiteral("361.01.04"), 0, 20},
          {net, 0, 890}},
         {}},
        {"hesabı olmayan kesinti yazılmaz",
         {{QStringLiteral("KS_HP_KOD1"), QString()}},
         {tur(1, {{"KZ_TOPLAM1", 1000}, {"KS_TOPLAM1", 50}, {"KS_TOPLAM2", 30}, {"NET_ODEME", 920}})},
         {{ucret, 1000, 0}, {QStringLiteral("333.02.02"), 0, 30}, {net, 0, 920}},
         {}},
        {"asgari geçim indirimi borca",
         {},
         {tur(1, {{"KZ_TOPLAM1", 1000}, {"V_TUTAR", 150}, {"AGI_TUTAR", 80}, {"NET_ODEME", 930}})},
         {{ucret, 1000, 0}, {gv, 0, 150}, {QStringLiteral("630.03.01"), 80, 0}, {net, 0, 930}},
         {}},
        {"planda olmayan hesap",
         {{QStringLiteral("MUH_HP_KOD1"), QStringLiteral("630.99")}},
         {tur(1, {{"KZ_TOPLAM1", 1000}, {"NET_ODEME", 1000}})},
         {{QStringLiteral("630.99"), 1000, 0}, {net, 0, 1000}},
         {QStringLiteral("Hesap bulunamadı! (630.99)")},
         true},
        {"tutarı olmayan hesabın tanımlı olması gerekmez",
         {{QStringLiteral("MUH_HP_KOD4"), QString()}, {QStringLiteral("MUH_HP_KOD3"), QStringLiteral("yok")}},
         {tur(1, {{"KZ_TOPLAM1", 1000}, {"NET_ODEME", 1000}})},
         {{ucret, 1000, 0}, {net, 0, 1000}},
         {}},
    };
    // One voucher, one chart and one generator serve every case. The expectations therefore rely
    // on each Olustur call leaving only that case's lines, and on Olustur setting HataVar afresh.
    TCalismaFisi fis(*dm);
    TMuhasebeDB plan(muh->db());
    QStringList mesajlar;
    TFisOlusturucu o(
        fis, [&plan](const QString &k) { return plan.HesapBul(k); }, [&mesajlar](const QString &m) { mesajlar << m; });
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Each case starts from the fixture accounts with KZ_HP_KOD3 emptied, and then its own
        // overrides apply, so no case sees another case's settings. The second case sets
        // KZ_HP_KOD3 again.
        parametre(hesaplar());
        parametre({{QStringLiteral("KZ_HP_KOD3"), QString()}});
        parametre(d.parametreler);
        mesajlar.clear();
        // MuhParametreOku reads back the parameters just written.
        o.Olustur(toplamlar(d.turler), MuhParametreOku(*dm));
        QList<Satir> satirlar;
        for (const TFisSatiri &s : fis.Satirlar())
            satirlar << Satir{s.HPKOD, s.BORC, s.ALACAK};
        EXPECT_EQ(satirlar, d.satirlar);
        EXPECT_EQ(mesajlar, d.mesajlar);
        EXPECT_EQ(o.HataVar, d.hataVar);
    }
}

// Every account filled and distinct: the debits equal the credits.
TEST_P(FisOlusturucu, EveryAccountFilledBalances)
{
    TCalismaFisi fis(*dm);
    TMuhasebeDB plan(muh->db());
    TFisOlusturucu o(
        fis, [&plan](const QString &k) { return plan.HesapBul(k); }, [](const QString &) {});
    const QHash<QString, double> t = {{"KZ_TOPLAM1", 20000.10}, {"KZ_TOPLAM3", 1234.57},  {"SSK_ISCI", 2972.88},
                                      {"SSK_ISVEREN", 3928.31}, {"SSK_ISS_ISCI", 212.35}, {"SSK_ISS_ISVEREN", 424.69},
                                      {"DV_TUTAR", 161.15},     {"V_TUTAR", 2710.04},     {"AGI_TUTAR", 0.05},
                                      {"KS_TOPLAM1", 33.33},    {"KS_TOPLAM2", 44.44}};
    QHash<QString, double> kayit = t;
    // Net is earnings plus AGI minus the employee deductions and taxes, which comes to 15100.53.
    // SSK_ISVEREN and SSK_ISS_ISVEREN are not subtracted.
    kayit.insert(QStringLiteral("NET_ODEME"), 20000.10 + 1234.57 + 0.05 - 2972.88 - 212.35 - 161.15 - 2710.04 - 33.33 - 44.44);
    o.Olustur(toplamlar({tur(1, kayit), tur(3, kayit)}), MuhParametreOku(*dm));
    // Types 1 and 3 together are expected to give 15 lines. FisFarki explains any imbalance in the
    // failure output.
    EXPECT_EQ(fis.Satirlar().size(), 15);
    EXPECT_TRUE(FisDengeli(fis.Satirlar())) << FisFarki(fis.Satirlar());
    EXPECT_FALSE(o.HataVar);
}

// A database error of the look-up: the line keeps the configured code and the voucher stays writable.
TEST_P(FisOlusturucu, ALookUpErrorKeepsTheCode)
{
    TCalismaFisi fis(*dm);
    QStringList mesajlar;
    TFisOlusturucu o(
        fis, [](const QString &) -> std::optional<THesapBilgisi> { throw VemoError(QStringLiteral("bağlantı koptu")); },
        [&mesajlar](const QString &m) { mesajlar << m; });
    o.Olustur(toplamlar({tur(1, {{"KZ_TOPLAM1", 10}, {"NET_ODEME", 10}})}), MuhParametreOku(*dm));
    // There is one message per look-up, two for the two lines. HataVar stays false because this is
    // a read error, not a missing account.
    EXPECT_EQ(mesajlar, QStringList(2, QStringLiteral("Hesap okunamadı! (bağlantı koptu)")));
    EXPECT_FALSE(o.HataVar);
    const QList<TFisSatiri> s = fis.Satirlar();
    ASSERT_EQ(s.size(), 2);
    // When the look-up fails, both the code and the name hold the configured code.
    EXPECT_EQ(s[0].HPKOD, QStringLiteral("630.01.01"));
    EXPECT_EQ(s[0].HPADI, QStringLiteral("630.01.01"));
}

// Two working vouchers of one connection (two screens open at once) are separate tables.
TEST_P(FisOlusturucu, TwoScreensNeverShareAWorkingVoucher)
{
    // a lives on the heap so that it can be destroyed partway through the test.
    auto a = std::make_unique<TCalismaFisi>(*dm);
    TCalismaFisi b(*dm);
    EXPECT_NE(a->TabloAdi(), b.TabloAdi());
    // The line is written to a only.
    a->Yaz({1, QStringLiteral("630.01.01"), QStringLiteral("x"), 10, 0, {}, {}, {}}, true);
    EXPECT_EQ(a->Satirlar().size(), 1);
    EXPECT_TRUE(b.Satirlar().isEmpty());
    const QString ad = a->TabloAdi();
    a.reset(); // the screen closes: its table goes
    // Once a is destroyed, its table no longer exists and selecting from it throws, while b stays
    // empty and usable.
    EXPECT_THROW(dm->OpenSQL(QStringLiteral("select * from ") + ad), VemoError);
    EXPECT_TRUE(b.Satirlar().isEmpty());
}

} // namespace

VEMO_DB_SUITE(FisOlusturucu);
