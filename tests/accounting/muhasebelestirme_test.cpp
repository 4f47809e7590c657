// The accrual voucher of a payroll month: totals, lines, proposed header and the save into the
// accounting database, on both application backends and the throwaway MariaDB.
#include "muhasebetest.h"

#include "accounting/muhasebelestirme.h"
#include "core/verror.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <latch>
#include <thread>

namespace {

// One expected voucher line: working reference, account code and name, debit, credit, then the
// finance, functional and economic codes, with "" where the line has none.
struct BeklenenSatir
{
    int ref;
    const char *kod;
    const char *adi;
    double borc;
    double alacak;
    const char *finans;
    const char *fonksiyonel;
    const char *ekonomik;
};

// The voucher of the fixture month with every account of the chart, in order of creation. Line 15, the
// allowance, has no amount and is discarded.
const BeklenenSatir OrnekFis[] = {
    {1, "630.01.01", "Sürekli İşçi Ücretleri", 55000, 0, "5", "01.3.9.00", "01.3.1.01"},
    {2, "630.01.07", "İşçi Fazla Çalışma Ücretleri", 2000, 0, "5", "01.3.9.00", "01.3.1.07"},
    {3, "630.01.03", "Geçici İşçi Ücretleri", 18000, 0, "5", "01.3.9.00", "01.3.1.03"},
    {4, "630.01.05", "Meclis Üyeleri Huzur Hakları", 6000, 0, "", "", "01.1.5.01"},
    {5, "630.02.01", "Sosyal Güvenlik İşveren Payı Giderleri", 12375, 0, "5", "01.3.9.00", "02.3.1.01"},
    {6, "630.02.02", "İşsizlik Sigortası İşveren Payı Giderleri", 1500, 0, "5", "01.3.9.00", "02.3.1.02"},
    {7, "333.02.01", "Sendika Aidatı Kesintileri", 0, 150, "", "", ""},
    {8, "333.02.02", "İcra Kesintileri", 0, 1000, "", "", ""},
    {9, "360.01.01", "Ödenecek Gelir Vergisi", 0, 10475, "", "", ""},
    {10, "360.01.02", "Ödenecek Damga Vergisi", 0, 614.79, "", "", ""},
    {11, "361.01.01", "SGK İşçi Payı", 0, 10500, "", "", ""},
    {12, "361.01.02", "SGK İşveren Payı", 0, 12375, "", "", ""},
    {13, "361.01.03", "İşsizlik Sigortası İşçi Payı", 0, 750, "", "", ""},
    {14, "361.01.04", "İşsizlik Sigortası İşveren Payı", 0, 1500, "", "", ""},
    {16, "333.01.01", "Personele Borçlar - Net Ücretler", 0, 57510.21, "", "", ""},
};

class Muhasebelestirme : public MuhasebeTest
{
protected:
    // Builds the voucher builder on the data module and its accounting connection. Every message
    // it reports is collected in mesajlar, so an empty list shows that no account lookup failed.
    std::unique_ptr<TMuhasebelestirme> yeni()
    {
        return std::make_unique<TMuhasebelestirme>(*dm, dm->MuhConnection, [this](const QString &m) { mesajlar << m; });
    }

    // Totals and lines of the fixture month for every payroll type.
    std::unique_ptr<TMuhasebelestirme> olustur()
    {
        auto m = yeni();
        // All payroll types are selected; with the first argument true the type list is not
        // consulted.
        m->ToplamBul(donem, true, {});
        // The given text becomes the start of the header description, followed by " tahakkuku.".
        m->FisOlustur(QStringLiteral("2024/03 Dönem 3"));
        return m;
    }

    int sayi(const QString &sql) { return muh->scalar(sql).toInt(); }

    // Every stored voucher, header and lines, as text: to show that a failed save changed nothing.
    QString muhasebeDokumu()
    {
        QString r;
        // The header columns are named, while the lines take every column. Both queries are
        // ordered by say so that two dumps of the same rows compare equal.
        for (const char *sql : {"select say, Tur, IslemTuru, FisNo, tarih, Remark, KurumNo from ofishd order by say",
                                "select * from ofishr order by say"}) {
            QSqlQuery q(muh->db());
            // An EXPECT rather than an ASSERT, because an ASSERT cannot be used in a function that
            // returns a value.
            EXPECT_TRUE(q.exec(QString::fromLatin1(sql)));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    r += q.value(i).toString() + QLatin1Char('|');
            r += QLatin1Char('\n');
        }
        return r;
    }

    // A voucher of the accounting application itself, number 56 of kind 2.
    void eskiFis()
    {
        // Its line number 5601 follows the voucher number times 100 plus position. Unit number 7
        // matches the KurumNo the saved voucher below is expected to carry.
        muh->exec(QStringLiteral("insert into ofishd (Tur, IslemTuru, FisNo, tarih, Remark, KurumNo) values "
                                 "(2, 5, 56, '2024-02-29', 'Şubat tahakkuku.', 7)"));
        muh->exec(QStringLiteral("insert into ofishr (FisNo, Tur, islemturu, tarih, muhkodu, borc, satirno) values "
                                 "(56, 2, 5, '2024-02-29', '630.01.01', 100, 5601)"));
    }

    // Messages reported through the builder's callback, in the order they were raised.
    QStringList mesajlar;
};

TEST_P(Muhasebelestirme, TotalsOfThePeriodAndPerPayrollType)
{
    ornekAy();
    auto m = yeni();
    m->ToplamBul(donem, true, {});
    const TTahakkukToplamlari &t = m->Toplamlar();
    // Four people: the February record of 99999 is in another period and is left out.
    EXPECT_EQ(t.Donem.KisiSayisi, 4);
    // The total earnings are 30000+2000+25000+18000+6000 = 81000.
    EXPECT_DOUBLE_EQ(t.Donem[QStringLiteral("KZ_TOPLAM")], 81000);
    EXPECT_DOUBLE_EQ(t.Donem.Kazanc(3), 2000);
    // Net pay per person is earnings minus deductions, income tax, stamp tax and the two employee
    // shares. For example 32000-150-4092-242.88-4480-320 = 22715.12 for the first worker; the four
    // come to 57510.21.
    EXPECT_NEAR(t.Donem[QStringLiteral("NET_ODEME")], 57510.21, 1e-6);
    EXPECT_DOUBLE_EQ(t.Donem.Kesinti(2), 1000);
    ASSERT_EQ(t.Turler.size(), 3);
    // The types appear in ascending order. Type 1 has two people (32000+25000 earnings), types 3
    // and 5 one each.
    const int turler[] = {1, 3, 5}, kisiler[] = {2, 1, 1};
    const double kazanclar[] = {57000, 18000, 6000};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.Turler[i].BordroTuru, turler[i]);
        EXPECT_EQ(t.Turler[i].KisiSayisi, kisiler[i]);
        EXPECT_DOUBLE_EQ(t.Turler[i][QStringLiteral("KZ_TOPLAM")], kazanclar[i]);
    }
}

// The payroll-type selection: "Tamamı", some types, and none at all (which matches no record).
TEST_P(Muhasebelestirme, PayrollTypeSelection)
{
    ornekAy();
    struct Durum
    {
        bool tamami;
        QList<int> turler;
        int kisi;
        double net;
    };
    // With "Tamamı" the list is ignored, even {7}. Types {1,3} give 22715.12+16872.25+12868.38 =
    // 52455.75. Type 7 has no records, and an empty list matches nothing.
    const Durum durumlar[] = {{true, {}, 4, 57510.21},  {true, {7}, 4, 57510.21}, {false, {1, 3}, 3, 52455.75},
                              {false, {5}, 1, 5054.46}, {false, {7}, 0, 0},       {false, {}, 0, 0}};
    // One builder is reused throughout: each ToplamBul replaces the totals of the call before it.
    auto m = yeni();
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.tamami << " " << d.turler.size());
        m->ToplamBul(donem, d.tamami, d.turler);
        EXPECT_EQ(m->Toplamlar().Donem.KisiSayisi, d.kisi);
        EXPECT_NEAR(m->Toplamlar().Donem[QStringLiteral("NET_ODEME")], d.net, 1e-6);
        // ToplamVar is true even when the selection matched no record.
        EXPECT_TRUE(m->ToplamVar());
    }
    // No net pay: no lines, but number, date and description are proposed; nothing can be saved.
    m->FisOlustur(QStringLiteral("2024/03 Dönem 3"));
    EXPECT_TRUE(m->Satirlar().isEmpty());
    // Number 1, because the accounting database has no voucher yet.
    EXPECT_EQ(m->Baslik.FisNo, 1);
    EXPECT_EQ(m->Baslik.Tarih, QDate::currentDate());
    EXPECT_EQ(m->Baslik.Aciklama, QStringLiteral("2024/03 Dönem 3 tahakkuku."));
    EXPECT_FALSE(m->Kaydedilebilir());
    EXPECT_TRUE(mesajlar.isEmpty());
}

TEST_P(Muhasebelestirme, VoucherOfTheFixtureMonthLineByLine)
{
    ornekAy();
    eskiFis();
    auto m = olustur();
    EXPECT_TRUE(mesajlar.isEmpty()) << mesajlar.join(u'\n').toStdString();
    EXPECT_FALSE(m->HataVar());
    // The working reference reached 16 even though reference 15, which has no amount, produced no
    // line.
    EXPECT_EQ(m->ERef(), 16);
    const QList<TFisSatiri> satirlar = m->Satirlar();
    ASSERT_EQ(satirlar.size(), int(std::size(OrnekFis)));
    for (int i = 0; i < satirlar.size(); ++i) {
        const BeklenenSatir &b = OrnekFis[i];
        SCOPED_TRACE(b.kod);
        // Worked amounts: the employer SGK share is 5280+4125+2970 = 12375, and income tax is
        // 4092+3188+2295+900 = 10475.
        EXPECT_EQ(satirlar[i], (TFisSatiri{b.ref, QString::fromLatin1(b.kod), QString::fromUtf8(b.adi), b.borc, b.alacak,
                                           QString::fromLatin1(b.finans), QString::fromLatin1(b.fonksiyonel),
                                           QString::fromLatin1(b.ekonomik)}));
    }
    EXPECT_TRUE(FisDengeli(satirlar));
    // The proposed header: the number after the application's own voucher 56, the first unit by code.
    EXPECT_EQ(m->Baslik.FisNo, 57);
    // Kind 2 and operation kind 5 follow from MUH_FIS_KAYIT_YERI being 2 in the fixture setup.
    EXPECT_EQ(m->Baslik.Tur, 2);
    EXPECT_EQ(m->Baslik.IslemTuru, QVariant(5));
    ASSERT_EQ(m->Birimler.size(), 2);
    EXPECT_EQ(m->Birimler[0].Metin(), QStringLiteral("01 Mali Hizmetler Müdürlüğü"));
    // The proposed unit is the first of the two units listed.
    EXPECT_EQ(m->Baslik.BirimSay, m->Birimler[0].Say);
    ASSERT_TRUE(m->Kaydedilebilir());

    EXPECT_EQ(m->FisiKaydet(m->Baslik), 57);
    // After a successful save the same built voucher can no longer be saved.
    EXPECT_FALSE(m->Kaydedilebilir());
    QSqlQuery h(muh->db());
    ASSERT_TRUE(h.exec(QStringLiteral("select Tur, IslemTuru, tarih, Remark, KurumNo from ofishd where FisNo = 57")));
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), 2);
    EXPECT_EQ(h.value(1).toInt(), 5);
    EXPECT_EQ(h.value(2).toDate(), QDate::currentDate());
    EXPECT_EQ(h.value(3).toString(), QStringLiteral("2024/03 Dönem 3 tahakkuku."));
    EXPECT_EQ(h.value(4).toInt(), 7);
    EXPECT_FALSE(h.next());

    QSqlQuery r(muh->db());
    ASSERT_TRUE(r.exec(QStringLiteral("select satirno, muhkodu, ButKodu, Aciklama, borc, alacak, KurumsalKod, FinansKod, "
                                      "FonksiyonelKod, KurumNo, birimi, Tur, islemturu, tarih from ofishr "
                                      "where FisNo = 57 order by satirno")));
    for (int n = 0; n < int(std::size(OrnekFis)); ++n) {
        const BeklenenSatir &b = OrnekFis[n];
        SCOPED_TRACE(b.kod);
        ASSERT_TRUE(r.next());
        // The line number is the voucher number times 100 plus the position. Reference 16 is
        // therefore written as 5715, not 5716.
        EXPECT_EQ(r.value(0).toInt(), 5701 + n); // by position, whatever the working line numbers
        EXPECT_EQ(r.value(1).toString(), QString::fromLatin1(b.kod));
        EXPECT_EQ(r.value(2).toString(), QString::fromLatin1(b.ekonomik));
        // An empty economic code is stored as NULL rather than as an empty string.
        EXPECT_EQ(r.value(2).isNull(), *b.ekonomik == 0);
        EXPECT_EQ(r.value(3).toString(), QString::fromUtf8(b.adi));
        // An amount of 0 is written empty.
        EXPECT_EQ(r.value(4).isNull(), b.borc == 0);
        EXPECT_EQ(r.value(5).isNull(), b.alacak == 0);
        EXPECT_NEAR(r.value(4).toDouble(), b.borc, 1e-9);
        EXPECT_NEAR(r.value(5).toDouble(), b.alacak, 1e-9);
        // Every line carries the corporate code of the proposed unit 01.
        EXPECT_EQ(r.value(6).toString(), QStringLiteral("46.01.00.01"));
        EXPECT_EQ(r.value(7).toString(), QString::fromLatin1(b.finans));
        EXPECT_EQ(r.value(8).toString(), QString::fromLatin1(b.fonksiyonel));
        EXPECT_EQ(r.value(9).toInt(), 7);
        EXPECT_EQ(r.value(10).toString(), QStringLiteral("01"));
        EXPECT_EQ(r.value(11).toInt(), 2);
        EXPECT_EQ(r.value(12).toInt(), 5);
        EXPECT_EQ(r.value(13).toDate(), QDate::currentDate());
    }
    EXPECT_FALSE(r.next());
}

// "Ödeme Emri" (any kind but 2) writes Tur 1 and no operation kind, numbered among its own kind.
TEST_P(Muhasebelestirme, PaymentOrderKind)
{
    ornekAy();
    eskiFis();
    // Kind 1 is the "Ödeme Emri" kind. Voucher 56 belongs to kind 2, so the first number of kind 1
    // is 1.
    parametre({{QStringLiteral("MUH_FIS_KAYIT_YERI"), 1}});
    auto m = olustur();
    EXPECT_EQ(m->Baslik.FisNo, 1);
    EXPECT_EQ(m->FisiKaydet(m->Baslik), 1);
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from ofishd where Tur = 1 and FisNo = 1 and IslemTuru is null")), 1);
    // All fifteen lines carry the same kind and, like the header, no operation kind.
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from ofishr where Tur = 1 and islemturu is null")), 15);
}

TEST_P(Muhasebelestirme, MissingAccountsAreNamedAndBlockTheSave)
{
    ornekAy();
    // The net-pay account is set to a code missing from the chart, and the stamp-tax account is
    // emptied.
    parametre({{QStringLiteral("MUH_HP_KOD12"), QStringLiteral("999.99")}, {QStringLiteral("MUH_HP_KOD7"), QString()}});
    auto m = olustur();
    // The messages follow line order: stamp tax (reference 10) before net pay (reference 16). An
    // empty code is shown as "()".
    EXPECT_EQ(mesajlar, QStringList({QStringLiteral("Hesap bulunamadı! ()"), QStringLiteral("Hesap bulunamadı! (999.99)")}));
    EXPECT_TRUE(m->HataVar());
    EXPECT_FALSE(m->Kaydedilebilir());
    const QList<TFisSatiri> s = m->Satirlar();
    // Lines with unknown accounts are kept. The code stands in place of the name, and no economic
    // code is given.
    ASSERT_EQ(s.size(), 15);
    EXPECT_EQ(s.last().HPKOD, QStringLiteral("999.99"));
    EXPECT_EQ(s.last().HPADI, QStringLiteral("999.99"));
    EXPECT_TRUE(s.last().EKONOMIK.isEmpty());
    // Corrected and built again, the voucher can be saved.
    parametre(hesaplar());
    mesajlar.clear();
    m->ToplamBul(donem, true, {});
    m->FisOlustur(QStringLiteral("2024/03"));
    EXPECT_TRUE(mesajlar.isEmpty());
    EXPECT_TRUE(m->Kaydedilebilir());
}

TEST_P(Muhasebelestirme, MissingUnitWritesNothing)
{
    ornekAy();
    auto m = olustur();
    TFisBasligi b = m->Baslik;
    // A unit number that is not present in the accounting database.
    b.BirimSay = 9999;
    try {
        m->FisiKaydet(b);
        FAIL() << "kaydedildi";
    } catch (const VemoError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Birim bulunamadı!"));
    }
    // A unit deleted in the accounting application after the voucher was built.
    muh->exec(QStringLiteral("delete from Birim"));
    EXPECT_THROW(m->FisiKaydet(m->Baslik), VemoError);
    // Neither refusal left a header or a line behind.
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from ofishd")), 0);
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from ofishr")), 0);
}

// The accounting database refuses the fourth line: the header and the three lines before it go too,
// the message names the line, and a save after the cause is gone uses the same number.
TEST_P(Muhasebelestirme, AFailureAfterTheThirdLineLeavesTheAccountingDatabaseUnchanged)
{
    ornekAy();
    eskiFis();
    muh->exec(QStringLiteral("create trigger ofishr_dorduncu before insert on ofishr for each row "
                             "if NEW.satirno % 100 = 4 then "
                             "signal sqlstate '45000' set message_text = 'dördüncü satır reddedildi'; end if"));
    const QString once = muhasebeDokumu();
    auto m = olustur();
    try {
        m->FisiKaydet(m->Baslik);
        FAIL() << "kaydedildi";
    } catch (const VemoError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Fişin 4. satırı (630.01.05) yazılamadı; fiş kaydedilmedi.")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("dördüncü satır reddedildi"))) << e.message().toStdString();
    }
    // The existing voucher 56 is still there and nothing was added, so the header and the three
    // lines written before the failure were undone too.
    EXPECT_EQ(muhasebeDokumu(), once);
    EXPECT_TRUE(m->Kaydedilebilir());
    muh->exec(QStringLiteral("drop trigger ofishr_dorduncu"));
    // The failed attempt did not use up number 57.
    EXPECT_EQ(m->FisiKaydet(m->Baslik), 57);
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from ofishr where FisNo = 57 and satirno between 5701 and 5715")), 15);
}

// An accounting server that does not answer stops "Fiş Oluştur" with one message, not one per line.
TEST_P(Muhasebelestirme, AnUnreachableAccountingDatabaseIsSaidOnce)
{
    ornekAy();
    // Port 1 on the local machine, where no database server is expected to answer.
    parametre({{QStringLiteral("MUH_DB_SERVER"), QStringLiteral("127.0.0.1:1")}});
    auto m = yeni();
    m->ToplamBul(donem, true, {});
    try {
        m->FisOlustur(QStringLiteral("2024/03"));
        FAIL() << "oluşturuldu";
    } catch (const VemoError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("bağlanılamadı"))) << e.message().toStdString();
    }
    // The connection failure surfaces as the one exception, not as a missing-account message for
    // each line.
    EXPECT_TRUE(mesajlar.isEmpty()) << mesajlar.join(u'\n').toStdString();
    EXPECT_FALSE(m->Kaydedilebilir());
}

// A deduction without an account is not booked, so the debits exceed the credits by it: not written.
TEST_P(Muhasebelestirme, AnUnbalancedVoucherIsNotWritten)
{
    ornekAy();
    // With the enforcement deduction's account emptied, its 1000 is no longer credited.
    parametre({{QStringLiteral("KS_HP_KOD2"), QString()}});
    auto m = olustur();
    // Unlike an account missing from the chart, an empty deduction account does not mark the
    // voucher as in error. Only the balance check refuses it.
    EXPECT_TRUE(m->Kaydedilebilir());
    EXPECT_NEAR(FisFarki(m->Satirlar()), 1000, 1e-6);
    try {
        m->FisiKaydet(m->Baslik);
        FAIL() << "kaydedildi";
    } catch (const VemoError &e) {
        // The difference is written with a dot for thousands and a comma for decimals.
        EXPECT_EQ(e.message(), QStringLiteral("Fişin borç ve alacak toplamları tutmuyor (fark: 1.000,00). Fiş kaydedilmedi."));
    }
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from ofishd")), 0);
}

// Two workstations save the same proposed voucher at the same moment: each gets its own number.
TEST_P(Muhasebelestirme, ConcurrentSavesGetDistinctNumbers)
{
    ornekAy();
    auto m = olustur();
    const TFisBasligi baslik = m->Baslik;
    const QList<TFisSatiri> satirlar = m->Satirlar();
    // Each thread opens its own connection from these settings, since one connection cannot be
    // used from two threads.
    const TMuhBaglantiAyari ayar = muh->ayar();
    // Both threads wait at the latch until each has its connection, so the two saves start
    // together.
    std::latch basla(2);
    int numaralar[2] = {0, 0};
    QString hatalar[2];
    auto kaydet = [&](int i) {
        const QString ad = QStringLiteral("Eszamanli%1").arg(i);
        try {
            // Named per thread so the two connections do not replace each other.
            QSqlDatabase db = MuhBaglantisiOlustur(ad, ayar);
            basla.arrive_and_wait();
            numaralar[i] = FisKaydet(db, baslik, satirlar);
            db.close();
        } catch (const VemoError &e) {
            hatalar[i] = e.message();
        }
        // Called after db has gone out of scope at the end of the try block, so no handle to the
        // connection is still alive when it is removed.
        QSqlDatabase::removeDatabase(ad);
    };
    std::thread a(kaydet, 0), b(kaydet, 1);
    a.join();
    b.join();
    EXPECT_TRUE(hatalar[0].isEmpty()) << hatalar[0].toStdString();
    EXPECT_TRUE(hatalar[1].isEmpty()) << hatalar[1].toStdString();
    // Neither save reused the other's number, whichever order they finished in.
    EXPECT_EQ(QSet<int>({numaralar[0], numaralar[1]}), QSet<int>({1, 2}));
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from ofishd")), 2);
    // All 30 lines were numbered from their own voucher's number.
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from ofishr where satirno div 100 = FisNo")), 30);
}

} // namespace

VEMO_DB_SUITE(Muhasebelestirme);
