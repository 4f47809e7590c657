#include "reports/kurumverikaynagi.h"
#include "reports/rapormotoru.h"
#include "reports/rm.h"

#include "core/verror.h"
#include "data/currentuser.h"

#include "testdb.h"

#include <QRegularExpression>

#include <optional>

using namespace vemotest;

namespace {

// A design of one title text, told apart by its name.
TRaporTasarimi tasarim(const QString &adi, const QString &baslik = QStringLiteral("Başlık"))
{
    TRaporNesnesi n;
    n.Adi = QStringLiteral("Baslik");
    n.Genislik = 150;
    n.Yukseklik = 6;
    n.Metin = baslik;
    TRaporBandi b;
    b.Tur = TBantTuru::RaporBasligi;
    b.Adi = QStringLiteral("RaporBasligi");
    b.Nesneler = {n};
    TTasarimSayfasi s;
    s.Bantlar = {b};
    TRaporTasarimi t;
    t.Adi = adi;
    t.Sayfalar = {s};
    return t;
}

QByteArray xml(const QString &adi) { return tasarim(adi).XmlYaz(); }

// The same with a line below the title.
TRaporTasarimi ornekTasarim()
{
    TRaporTasarimi t = tasarim(QStringLiteral("Örnek"));
    TRaporNesnesi cizgi;
    cizgi.Tur = TNesneTuru::Cizgi;
    cizgi.Adi = QStringLiteral("Cizgi");
    cizgi.Y = 6;
    cizgi.Genislik = 150;
    t.Sayfalar[0].Bantlar[0].Nesneler.append(cizgi);
    return t;
}

// The texts of the laid-out pages of a report.
QStringList metinler(const TRapor &r, const TVeriKaynagi *kaynak = nullptr)
{
    auto motor = r.MotorOlustur();
    if (kaynak)
        motor->KaynakEkle(*kaynak);
    QStringList out;
    for (const TSayfa &s : motor->Hazirla())
        for (const TSayfaOgesi &o : s.Ogeler)
            if (o.Tur == TOgeTuru::Metin)
                out << o.Metin;
    return out;
}

const QDateTime kProgramZamani(QDate(2026, 3, 1), QTime(12, 0, 0));

class RaporModulu : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        rm = std::make_unique<TRM>(*dm);
        rm->ProgramZamani = kProgramZamani;
    }
    void TearDown() override
    {
        rm.reset();
        DbTest::TearDown();
    }

    int tasarimEkle(int raporId, const QString &adi, const QVariant &design, int varsayilan = 0, int orijinal = 0,
                    const QVariant &degisiklik = QVariant())
    {
        return dm
            ->KayitEkle(*dm->RptDsgn,
                        {QStringLiteral("RAPOR_ID"), QStringLiteral("ADI"), QStringLiteral("DESIGN"),
                         QStringLiteral("VARSAYILAN"), QStringLiteral("ORIJINAL"), QStringLiteral("KAYIT_UTRH")},
                        {raporId, adi, design, varsayilan, orijinal, degisiklik})
            .toInt();
    }
    QVariant deger(int ref, const char *alan)
    {
        return dm->ScalarSQL(QStringLiteral("select %1 from TBL_RPTDSGN where REF = %2").arg(QLatin1String(alan)).arg(ref));
    }
    // The names of the rows of a report id with the flag set, by key.
    QStringList bayrakli(int raporId, const char *alan)
    {
        QStringList out;
        auto q = dm->OpenSQL(QStringLiteral("select ADI from TBL_RPTDSGN where RAPOR_ID = %1 and %2 = 1 order by REF")
                                 .arg(raporId)
                                 .arg(QLatin1String(alan)));
        for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
            out << q->AsString(QStringLiteral("ADI"));
        return out;
    }

    std::unique_ptr<TRM> rm;
};

// ------------------------------------------------------------------ the original design

struct OrijinalDurumu
{
    const char *ad;
    bool satirVar;
    std::optional<qint64> kayitliFarkMs; // the stored original's change time minus the program file's
    bool yenilenir;
};

const OrijinalDurumu kOrijinalDurumlari[] = {
    {"SatirYok", false, std::nullopt, true},
    {"AyniProgram", true, 8640, false},
    // The stored original counts as this program's up to 0.0001 day before the file's time.
    {"DosyaOnBesSaniyeYeni", true, -5000, false},
    {"DosyaOnYediSaniyedenYeni", true, -9000, true},
    {"DosyaBirGunYeni", true, -86400000, true},
    {"DosyaEski", true, 86400000, false},
    {"ZamaniBos", true, std::nullopt, true},
};

} // namespace

// The stored original of a report id mirrors the built-in design of the program file that last ran:
// made when missing, rewritten (and its default flag cleared) when the file is newer than it by more
// than about 17 seconds, left alone otherwise; other designs of the id are never touched.
TEST_P(RaporModulu, OriginalIsRefreshedByTheProgramFileTime)
{
    for (const OrijinalDurumu &d : kOrijinalDurumlari) {
        SCOPED_TRACE(d.ad);
        dm->RunSQL(QStringLiteral("delete from TBL_RPTDSGN"));
        const int kopya = tasarimEkle(101, QStringLiteral("Kopya"), xml(QStringLiteral("Kopya")));
        const int baska = tasarimEkle(102, rm->ReportOriginalName(102), xml(QStringLiteral("Başka")), 0, 1);
        std::optional<int> eski;
        if (d.satirVar) {
            const QVariant zaman = d.kayitliFarkMs ? QVariant(kProgramZamani.addMSecs(*d.kayitliFarkMs)) : QVariant();
            eski = tasarimEkle(101, rm->ReportOriginalName(101), xml(QStringLiteral("Eski")), 1, 1, zaman);
        }

        TRapor r(QStringLiteral("ReportPuantajList1"), nullptr, tasarim(QStringLiteral("Yerleşik")));
        rm->LoadDefaultDesign(101, r);

        EXPECT_EQ(bayrakli(101, "ORIJINAL"), QStringList{QStringLiteral("Orijinal Tasarım (#101)")});
        const int orijinal = dm->ScalarSQL(QStringLiteral("select REF from TBL_RPTDSGN where RAPOR_ID = 101 and ORIJINAL = 1"))
                                 .toInt();
        if (eski)
            EXPECT_EQ(orijinal, *eski) << "the row is rewritten in place";
        const QString saklanan = TRaporTasarimi::XmldenOku(deger(orijinal, "DESIGN").toByteArray()).Adi;
        if (d.yenilenir) {
            EXPECT_EQ(saklanan, QStringLiteral("Yerleşik"));
            EXPECT_EQ(deger(orijinal, "VARSAYILAN").toInt(), 0);
            EXPECT_EQ(deger(orijinal, "KAYIT_DURUM").toInt(), 0);
            const QDateTime utrh = deger(orijinal, "KAYIT_UTRH").toDateTime();
            EXPECT_LT(std::abs(utrh.msecsTo(kProgramZamani.addMSecs(8640))), 1000)
                << utrh.toString(Qt::ISODateWithMs).toStdString();
        } else {
            EXPECT_EQ(saklanan, QStringLiteral("Eski"));
            EXPECT_EQ(deger(orijinal, "VARSAYILAN").toInt(), 1);
        }
        // The report prints the id's default: the old original when it was kept as the default.
        EXPECT_EQ(r.Tasarim.Adi, d.yenilenir ? QStringLiteral("Yerleşik") : QStringLiteral("Eski"));
        EXPECT_EQ(r.Tag, d.yenilenir ? 0 : orijinal);
        EXPECT_EQ(TRaporTasarimi::XmldenOku(deger(kopya, "DESIGN").toByteArray()).Adi, QStringLiteral("Kopya"));
        EXPECT_EQ(TRaporTasarimi::XmldenOku(deger(baska, "DESIGN").toByteArray()).Adi, QStringLiteral("Başka"));
    }
}

// The refresh writes the logged-in user as the row's changing user; without OrijinalKaydet, or while
// the report shows a stored design instead of its built-in one, nothing is written.
TEST_P(RaporModulu, OriginalIsWrittenOnlyFromTheBuiltInDesign)
{
    TRapor r(QStringLiteral("ReportBankaListesi"), nullptr, tasarim(QStringLiteral("Yerleşik")));
    rm->LoadDefaultDesign(104, r, false);
    EXPECT_EQ(dm->RecordCountBySql(*dm->RptDsgn, QString()), 0);

    r.Tag = tasarimEkle(104, QStringLiteral("Kullanıcının"), xml(QStringLiteral("Kullanıcının")));
    rm->LoadDefaultDesign(104, r);
    EXPECT_EQ(dm->RecordCountBySql(*dm->RptDsgn, QStringLiteral("ORIJINAL = 1")), 0);

    const int kullanici =
        dm->KayitEkle(*dm->Personel, {QStringLiteral("TIP"), QStringLiteral("LOGIN_ID")}, {0, QStringLiteral("AYSE")}).toInt();
    const int onceki = CurrentUser.Ref;
    CurrentUser.Ref = kullanici;
    r.Tag = 0;
    rm->LoadDefaultDesign(104, r);
    CurrentUser.Ref = onceki;
    const QVariant ref = dm->ScalarSQL(QStringLiteral("select REF from TBL_RPTDSGN where ORIJINAL = 1"));
    EXPECT_EQ(deger(ref.toInt(), "RAPOR_ID").toInt(), 104);
    EXPECT_EQ(deger(ref.toInt(), "KAYIT_APERSONEL_REF").toInt(), kullanici);
    EXPECT_EQ(deger(ref.toInt(), "KAYIT_UPERSONEL_REF").toInt(), kullanici);
}

// ------------------------------------------------------------------ stored designs

namespace {
enum class Sonuc {
    Yuklenir,
    Yoksayilir,
    Hata
};

struct DesignDurumu
{
    const char *ad;
    QVariant design;
    Sonuc sonuc;
};

QList<DesignDurumu> designDurumlari()
{
    QByteArray buyukHarf = xml(QStringLiteral("Saklanan"));
    buyukHarf.replace(0, 5, "<?XML");
    QByteArray bozuk = tasarim(QStringLiteral("Bozuk"), QStringLiteral("[Bilinmeyen(1)]")).XmlYaz();
    return {
        {"Xml", xml(QStringLiteral("Saklanan")), Sonuc::Yuklenir},
        // Counts as a design by its first five letters, but no XML reader takes it.
        {"XmlBuyukHarf", buyukHarf, Sonuc::Hata},
        {"Bos", QVariant(QMetaType(QMetaType::QByteArray)), Sonuc::Yoksayilir},
        {"SifirUzunluk", QByteArray(""), Sonuc::Yoksayilir},
        // A design of the engine of an earlier program: binary, not ours.
        {"EskiIkili", QByteArray("TPF0\x0bTfrxReport\x00\x01\x02", 17), Sonuc::Yoksayilir},
        {"BastaBosluk", QByteArray(" ") + xml(QStringLiteral("Saklanan")), Sonuc::Yoksayilir},
        {"BilinmeyenFonksiyon", bozuk, Sonuc::Hata},
        {"YarimKalmis", xml(QStringLiteral("Saklanan")).left(60), Sonuc::Hata},
    };
}
} // namespace

// The default design of a report id and a design chosen by its key load the same way: our XML is
// loaded and the report's tag names the row; anything else that is stored leaves the built-in design
// in place without a word; XML that cannot be read is a Turkish error naming the row and the object,
// with the report and the stored row left as they were.
TEST_P(RaporModulu, StoredDesignsLoadOnlyWhenTheyAreOurXml)
{
    for (const DesignDurumu &d : designDurumlari()) {
        SCOPED_TRACE(d.ad);
        dm->RunSQL(QStringLiteral("delete from TBL_RPTDSGN"));
        tasarimEkle(103, QStringLiteral("Varsayılan olmayan"), xml(QStringLiteral("Başka")));
        const int ref = tasarimEkle(103, QStringLiteral("Saklanan"), d.design, 1);
        const QByteArray once = deger(ref, "DESIGN").toByteArray();

        for (const bool anahtarla : {false, true}) {
            TRapor r(QStringLiteral("ReportPuantajFoyu"), nullptr, tasarim(QStringLiteral("Yerleşik")));
            auto yukle = [&] {
                if (anahtarla)
                    return rm->LoadDesignByRef(ref, r);
                rm->LoadDefaultDesign(103, r, false);
                return r.Tag != 0;
            };
            switch (d.sonuc) {
            case Sonuc::Yuklenir:
                EXPECT_TRUE(yukle());
                EXPECT_EQ(r.Tasarim.Adi, QStringLiteral("Saklanan"));
                EXPECT_EQ(r.Tag, ref);
                break;
            case Sonuc::Yoksayilir:
                EXPECT_FALSE(yukle());
                EXPECT_EQ(r.Tasarim.Adi, QStringLiteral("Yerleşik"));
                EXPECT_EQ(r.Tag, 0);
                break;
            case Sonuc::Hata:
                try {
                    yukle();
                    ADD_FAILURE() << "no error";
                } catch (const VemoError &e) {
                    EXPECT_TRUE(e.message().contains(QStringLiteral("\"Saklanan\" adlı kayıtlı rapor tasarımı")))
                        << e.message().toStdString();
                    if (d.design.toByteArray().contains("Bilinmeyen"))
                        EXPECT_TRUE(e.message().contains(QStringLiteral("Baslik"))
                                    && e.message().contains(QStringLiteral("Bilinmeyen")))
                            << e.message().toStdString();
                }
                EXPECT_EQ(r.Tasarim.Adi, QStringLiteral("Yerleşik"));
                EXPECT_EQ(r.Tag, 0);
                break;
            }
        }
        EXPECT_EQ(deger(ref, "DESIGN").toByteArray(), once);
    }
}

TEST_P(RaporModulu, LoadingAKeyThatIsGoneKeepsTheReport)
{
    TRapor r(QStringLiteral("ReportSGKListesi"), nullptr, tasarim(QStringLiteral("Yerleşik")));
    r.Tag = 7;
    EXPECT_FALSE(rm->LoadDesignByRef(4711, r));
    EXPECT_FALSE(rm->LoadDesignByRef(0, r));
    EXPECT_EQ(r.Tasarim.Adi, QStringLiteral("Yerleşik"));
    EXPECT_EQ(r.Tag, 7);
}

// A report id has at most one default design: a second one, inserted or changed to default, takes the
// flag from the first; other report ids keep theirs; the report loads the one that has it.
TEST_P(RaporModulu, OneDefaultDesignPerReportId)
{
    const int a = tasarimEkle(101, QStringLiteral("A"), xml(QStringLiteral("A")), 1);
    const int c = tasarimEkle(102, QStringLiteral("C"), xml(QStringLiteral("C")), 1);
    tasarimEkle(101, QStringLiteral("B"), xml(QStringLiteral("B")), 1);
    EXPECT_EQ(bayrakli(101, "VARSAYILAN"), QStringList{QStringLiteral("B")});
    EXPECT_EQ(bayrakli(102, "VARSAYILAN"), QStringList{QStringLiteral("C")});

    auto q = dm->CreateQuery(*dm->RptDsgn, AnahtarKosulu(a));
    q->Edit();
    q->SetValue(QStringLiteral("VARSAYILAN"), 1);
    q->Post();
    EXPECT_EQ(bayrakli(101, "VARSAYILAN"), QStringList{QStringLiteral("A")});
    EXPECT_EQ(bayrakli(102, "VARSAYILAN"), QStringList{QStringLiteral("C")});

    TRapor r1(QStringLiteral("ReportPuantajList1"), nullptr, tasarim(QStringLiteral("Yerleşik")));
    TRapor r2(QStringLiteral("ReportPuantajList2"), nullptr, tasarim(QStringLiteral("Yerleşik")));
    rm->LoadDefaultDesign(101, r1, false);
    rm->LoadDefaultDesign(102, r2, false);
    EXPECT_EQ(r1.Tasarim.Adi, QStringLiteral("A"));
    EXPECT_EQ(r1.Tag, a);
    EXPECT_EQ(r2.Tasarim.Adi, QStringLiteral("C"));
    EXPECT_EQ(r2.Tag, c);
}

// A design is written into a row only while the row is being edited or inserted; it reads back whole.
TEST_P(RaporModulu, SavesADesignIntoARowBeingEdited)
{
    const int ref = tasarimEkle(105, QStringLiteral("Kopya"), QVariant(QMetaType(QMetaType::QByteArray)));
    TRapor r(QStringLiteral("GenelRapor"), nullptr, ornekTasarim());
    auto q = dm->CreateQuery(*dm->RptDsgn, AnahtarKosulu(ref));
    EXPECT_FALSE(TQonRM::SaveReportToBlobField(*q, rm->FieldNameDesign, r));
    EXPECT_FALSE(q->Modified());
    q->Edit();
    EXPECT_TRUE(TQonRM::SaveReportToBlobField(*q, rm->FieldNameDesign, r));
    q->Post();

    TRapor okunan;
    ASSERT_TRUE(rm->LoadDesignByRef(ref, okunan));
    EXPECT_EQ(okunan.Tasarim.XmlYaz(), r.Tasarim.XmlYaz());
}

// The company row as a report source: every column but the stored passwords, which a design cannot
// name at all.
TEST_P(RaporModulu, CompanySourceHasNoPasswordColumns)
{
    dm->RunSQL(QStringLiteral("update TBL_PARAM set UNVAN = 'Örnek Belediyesi', SMS_PASSWORD = 'ENC:gizli', "
                              "MUH_DB_PASSWORD = 'gizli'"));
    const TKurumVeriKaynagi kurum(*dm, QStringLiteral("PuantajR_Kurum"));
    EXPECT_EQ(kurum.Adi(), QStringLiteral("PuantajR_Kurum"));
    EXPECT_EQ(kurum.SatirSayisi(), 1);
    const QStringList alanlar = kurum.AlanAdlari();
    for (const QString &alan : alanlar)
        EXPECT_FALSE(alan.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive)) << alan.toStdString();
    EXPECT_TRUE(alanlar.contains(QStringLiteral("UNVAN"), Qt::CaseInsensitive));
    EXPECT_TRUE(alanlar.contains(QStringLiteral("LOGO1"), Qt::CaseInsensitive));
    EXPECT_EQ(kurum.AlanIndeksi(QStringLiteral("SMS_PASSWORD")), -1);

    TRapor r(QStringLiteral("ReportPuantajIcmal"), nullptr,
             tasarim(QStringLiteral("Kurum"), QStringLiteral("[PuantajR_Kurum.\"UNVAN\"]")));
    EXPECT_EQ(metinler(r, &kurum), QStringList{QStringLiteral("Örnek Belediyesi")});
    for (const char *alan : {"SMS_PASSWORD", "MUH_DB_PASSWORD"}) {
        TRapor sifre(QStringLiteral("ReportPuantajIcmal"), nullptr,
                     tasarim(QStringLiteral("Kurum"), QStringLiteral("[PuantajR_Kurum.\"%1\"]").arg(QLatin1String(alan))));
        EXPECT_THROW(metinler(sifre, &kurum), VemoError) << alan;
    }
}

VEMO_DB_SUITE(RaporModulu);

// ------------------------------------------------------------------ without the database

namespace {
struct SabitDurumu
{
    int grup;
    int deger;
    const char *trm;
};

const SabitDurumu kSabitler[] = {
    {1, 1, "Sürekli İşçi"},
    {1, 2, ""},
    {1, 3, "Geçici İşçi"},
    {1, 4, ""},
    {1, 5, "Huzur Hakkı"},
    {1, 6, ""},
    {1, 7, "Huzur Hakkı (Görev)"},
    {1, 0, "0"},
    {1, 9, "9"},
    {2, 3, "Sabit türü bulunamadı"},
    {0, 1, "Sabit türü bulunamadı"},
};
} // namespace

// The report functions reach a form's reports through the module: the program's module captions the
// payroll types, the generic one knows no constants; a report without a description gets its name.
TEST(RaporModuluFonksiyonlar, UserFunctionsReachEveryReportOfTheForm)
{
    TDM dm;
    TRM trm(dm);
    TQonRM genel(dm);
    QObject form;
    form.setObjectName(QStringLiteral("TFormPuantajR"));
    auto *r1 = new TRapor(QStringLiteral("ReportPuantajList1"), &form, tasarim(QString()));
    auto *r2 = new TRapor(QStringLiteral("ReportPuantajList2"), &form, tasarim(QString()));
    r2->Tasarim.Aciklama = QStringLiteral("Kendi açıklaması");
    trm.UserFonksiyonYukle(&form);
    EXPECT_EQ(r1->Fonksiyonlar, &trm);
    EXPECT_EQ(r2->Fonksiyonlar, &trm);
    EXPECT_EQ(r1->Tasarim.Aciklama, QStringLiteral("ReportPuantajList1"));
    EXPECT_EQ(r2->Tasarim.Aciklama, QStringLiteral("Kendi açıklaması"));

    for (const SabitDurumu &s : kSabitler) {
        const QString ifade = QStringLiteral("[SabitAck(%1, %2)]").arg(s.grup).arg(s.deger);
        SCOPED_TRACE(ifade.toStdString());
        EXPECT_EQ(trm.SabitAck(s.grup, s.deger), QString::fromUtf8(s.trm));
        EXPECT_EQ(genel.SabitAck(s.grup, s.deger), QString());
        r1->Tasarim = tasarim(QString(), ifade);
        const QStringList basilan = metinler(*r1);
        EXPECT_EQ(basilan.value(0), QString::fromUtf8(s.trm));
    }
}

// Copying gives the target the whole design, its own copy, and leaves the target's tag; a title is
// set by object name on text objects only.
TEST(RaporModuluFonksiyonlar, CopySetMemoAndOriginalName)
{
    TDM dm;
    TRM trm(dm);
    ASSERT_EQ(trm.GenelRapor.Tasarim.Sayfalar.size(), 1);
    EXPECT_EQ(trm.GenelRapor.Tasarim.Sayfalar[0].Kagit, QStringLiteral("A4"));
    EXPECT_EQ(trm.GenelRapor.Tasarim.Sayfalar[0].SolKenar, 10);

    TRapor kaynak(QStringLiteral("ReportPuantajList1"), nullptr, ornekTasarim());
    kaynak.Tag = 12;
    trm.GenelRapor.Tag = 3;
    TQonRM::CopyReport(kaynak, trm.GenelRapor);
    EXPECT_EQ(trm.GenelRapor.Tasarim.XmlYaz(), kaynak.Tasarim.XmlYaz());
    EXPECT_EQ(trm.GenelRapor.Tag, 3);

    EXPECT_TRUE(TQonRM::SetFRMemo(trm.GenelRapor, QStringLiteral("baslik"), QStringLiteral("Yeni başlık")));
    EXPECT_EQ(trm.GenelRapor.Tasarim.NesneBul(QStringLiteral("Baslik"))->Metin, QStringLiteral("Yeni başlık"));
    EXPECT_EQ(kaynak.Tasarim.NesneBul(QStringLiteral("Baslik"))->Metin, QStringLiteral("Başlık"));
    EXPECT_FALSE(TQonRM::SetFRMemo(trm.GenelRapor, QStringLiteral("Yok"), QStringLiteral("x")));
    EXPECT_FALSE(TQonRM::SetFRMemo(trm.GenelRapor, QStringLiteral("Cizgi"), QStringLiteral("x")));

    EXPECT_EQ(TQonRM::ReportOriginalName(101), QStringLiteral("Orijinal Tasarım (#101)"));
    EXPECT_EQ(RM, &trm);
}

// What a designer lists is what the expressions accept: every declared function exists with the
// number of arguments of its declaration (those with a default may be left out).
TEST(RaporModuluFonksiyonlar, DeclaredFunctionsMatchTheFunctionSet)
{
    ASSERT_EQ(TQonRM::KullaniciFonksiyonlari().size(), 15);
    for (const TQonRM::TKullaniciFonksiyonu &f : TQonRM::KullaniciFonksiyonlari()) {
        SCOPED_TRACE(f.Bildirim.toStdString());
        ASSERT_TRUE(f.Bildirim.startsWith(QStringLiteral("function ") + f.Ad + u'('));
        const QString parametreler = f.Bildirim.section(u'(', 1).section(u')', 0, 0);
        int sayi = 0;
        int varsayilanli = 0;
        for (const QString &p : parametreler.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
            ++sayi;
            varsayilanli += p.contains(u'=');
        }
        EXPECT_EQ(TRaporFonksiyonlari::Denetle(f.Ad, sayi), QString());
        EXPECT_EQ(TRaporFonksiyonlari::Denetle(f.Ad, sayi - varsayilanli), QString());
        EXPECT_NE(TRaporFonksiyonlari::Denetle(f.Ad, sayi + 1), QString());
    }
}
