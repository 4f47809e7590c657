// Whole processes on one database, for scripts/reliability: two (or more) of them saving one payroll
// record, recalculating its period and running "Toplu Puantaj" at once, or one killed (kill -9) in the
// middle of its batches; afterwards a check finds the database sound, every record whole and with its
// audit entries, and no save lost. Each process works through the services the payroll screens use.
//
//   vemo_guvenilirlik hazirla VT [--calisan N] [--donem P]
//       the schema (when missing), a user, the coefficient set, a workplace, P monthly periods from
//       January 2024 on and N employees
//   vemo_guvenilirlik kaydet VT --surec K --kez N
//       "Toplu Puantaj" of the first period; then N rounds in it: the record of the first employee
//       (shared by the processes) and that of employee K+1 (this process's own) opened, the round's
//       number typed as deduction K of the shared one and deduction 1 of the own one, both saved
//       through the payroll service (opened again when another process changed them meanwhile); every
//       tenth round the first period recalculated, and "Toplu Puantaj" of the next period in between.
//       Each opening checks that the values this process saved last are still there.
//   vemo_guvenilirlik toplu VT [--tur T]
//       "Toplu Puantaj" and the recalculation of each period in turn, each followed by 100 saves of the
//       first employee's record in the first period (deduction 1 one more each time), T times over
//       (until killed when T is not given); the first time over from the first period that lacks
//       records, as a clerk starts a batch again after a failure
//   vemo_guvenilirlik denetle VT [--toplu-tamam] [--kayit-sayisi R] [--kez N --surec-sayisi S --hesaplama H]
//       the checks of denetim.h; with --toplu-tamam every period with records has one per employee;
//       with --kez the values the S "kaydet" processes left and the audit entries of their records
//       (one of the creation, one per save and one per recalculation of the period, H in all)
//
// VT is --sqlite FILE or --pg "host=... port=... dbname=... user=...". Exit 0: done (or all checks
// met); 1: an error or a lost save (on standard error) or a finding of the checks.
#include "denetim.h"
#include "ornekveri.h"

#include "core/verror.h"
#include "data/currentuser.h"
#include "data/dm.h"
#include "data/kayitcakismasi.h"
#include "payroll/puantajservisi.h"

#include <QCoreApplication>
#include <QHash>

#include <cstdio>

namespace {

const QString kKullanici = QStringLiteral("GUVENILIRLIK");

struct Secenekler
{
    DBConnectionInfo Vt;
    QHash<QString, QString> Degerler; // "--name value"
    QStringList Bayraklar;            // "--name" alone

    int sayi(const char *ad, int varsayilan) const
    {
        const QString v = Degerler.value(QString::fromLatin1(ad));
        return v.isEmpty() ? varsayilan : v.toInt();
    }
};

bool secenekleriOku(const QStringList &args, Secenekler &s)
{
    static const QStringList bayraklar = {QStringLiteral("--toplu-tamam")};
    bool vt = false;
    for (int i = 0; i < args.size(); ++i) {
        if (bayraklar.contains(args[i])) {
            s.Bayraklar << args[i];
            continue;
        }
        if (i + 1 >= args.size() || !args[i].startsWith(QStringLiteral("--")))
            return false;
        const QString &deger = args[++i];
        if (args[i - 1] == u"--sqlite") {
            s.Vt.ServerType = QStringLiteral("SQLITE");
            s.Vt.Database = deger;
            vt = true;
        } else if (args[i - 1] == u"--pg") {
            s.Vt = DBConnectionInfo::fromPgConnString(deger);
            vt = true;
        } else {
            s.Degerler.insert(args[i - 1], deger);
        }
    }
    return vt;
}

std::unique_ptr<TDM> baglan(const DBConnectionInfo &info)
{
    auto dm = std::make_unique<TDM>();
    dm->Connect(info);
    return dm;
}

QList<int> refler(TDM &dm, const QString &sql)
{
    QList<int> out;
    auto q = dm.OpenSQL(sql);
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
        out << q->Value(0).toInt();
    return out;
}

// The run's user, so that the saves write their audit entries.
void oturumAc(TDM &dm)
{
    CurrentUser.Ref = dm.ScalarSQL(QStringLiteral("select REF from TBL_PERSONEL where LOGIN_ID = ") + TDM::QuotedStr(kKullanici))
                          .toInt();
    if (CurrentUser.Ref <= 0)
        throw VemoError(QStringLiteral("Kullanıcı %1 yok: önce \"hazirla\".").arg(kKullanici));
}

QList<int> donemler(TDM &dm)
{
    return refler(dm, QStringLiteral("select REF from TBL_DONEM order by YIL, AY"));
}

QList<int> siciller(TDM &dm)
{
    return refler(dm, QStringLiteral("select REF from TBL_SICIL order by REF"));
}

// A batch whose record failed is an error of the run.
void hatasiz(const TTopluSonuc &s, const char *islem)
{
    if (!s.Hatalar.isEmpty())
        throw VemoError(QStringLiteral("%1: %2 kayıt hatalı, ilki %3: %4")
                            .arg(QLatin1String(islem))
                            .arg(s.Hatalar.size())
                            .arg(s.Hatalar.first().AdSoyad, s.Hatalar.first().Mesaj));
}

int hazirla(const Secenekler &s)
{
    auto dm = baglan(s.Vt);
    if (!dm->SchemaExists()) {
        dm->CreateSchema();
        dm = baglan(s.Vt); // the parameters of the new schema
    }
    const int calisan = s.sayi("--calisan", 10);
    const int donem = s.sayi("--donem", 12);
    TTransactionGuard tr(*dm);
    dm->KayitEkle(*dm->Personel, {QStringLiteral("LOGIN_ID")}, {kKullanici});
    const int katsayi = ornekveri::Katsayi(*dm);
    const int isyeri = ornekveri::Isyeri(*dm, "M");
    for (int p = 0; p < donem; ++p)
        ornekveri::Donem(*dm, 2024 + p / 12, p % 12 + 1, katsayi);
    for (int n = 1; n <= calisan; ++n)
        ornekveri::Sicil(*dm, n, QStringLiteral("Kişi %1").arg(n), 1000 + 10 * (n % 50), isyeri);
    tr.Commit();
    std::printf("hazır: %d çalışan, %d dönem\n", calisan, donem);
    return 0;
}

int kaydet(const Secenekler &s)
{
    const int surec = s.sayi("--surec", 0);
    const int kez = s.sayi("--kez", 0);
    if (surec < 1 || surec > 5 || kez < 1) {
        std::fprintf(stderr, "kaydet: --surec 1..5 ve --kez N gerekli\n");
        return 2;
    }
    auto dm = baglan(s.Vt);
    oturumAc(*dm);
    const QList<int> d = donemler(*dm);
    const QList<int> sc = siciller(*dm);
    if (sc.size() <= surec)
        throw VemoError(QStringLiteral("Süreç %1 için en az %2 çalışan gerekli.").arg(surec).arg(surec + 1));
    TPuantajServisi servis(*dm);
    int cakisma = 0, kayip = 0, yenidenHesaplama = 0, topluKaydedilen = 0, topluAtlanan = 0;
    auto toplu = [&](int donem) {
        const TTopluSonuc r = servis.TopluPuantaj(donem, sc);
        hatasiz(r, "Toplu Puantaj");
        topluKaydedilen += r.Kaydedilen;
        topluAtlanan += r.Atlanan;
    };
    // The record opened; the value this process saved last in the column must still be there.
    auto ac = [&](int sicil, int kolon, double beklenen, int tur) {
        TPuantajAcilis a = servis.Ac(d[0], sicil);
        if (a.Yeni)
            throw VemoError(QStringLiteral("Çalışan %1 için kayıt yok.").arg(sicil));
        if (a.Kayit.KS_KATSAYIi[kolon] != beklenen) {
            ++kayip;
            std::fprintf(stderr, "tur %d, çalışan %d: KS_KATSAYI%d %g olmalıydı, %g okundu\n", tur, sicil, kolon, beklenen,
                         a.Kayit.KS_KATSAYIi[kolon]);
        }
        return a;
    };
    // The deduction typed and saved; a save refused because another process changed the record
    // meanwhile opens it again and types the value again, as "Yeniden Yükle" would.
    auto kaydetTekrarla = [&](TPuantajAcilis &a, int sicil, int kolon, int deger) {
        for (;;) {
            a.Kayit.KS_CARPANi[kolon] = 1;
            a.Kayit.KS_KATSAYIi[kolon] = deger;
            a.Hesap.Hesapla(a.Kayit);
            try {
                servis.Kaydet(a);
                return;
            } catch (const TKayitCakismasi &) {
                ++cakisma;
                a = servis.Ac(d[0], sicil);
            }
        }
    };
    toplu(d[0]);
    // The shared record (first employee) carries each process's value in deduction `surec`, the
    // process's own record (employee `surec` + 1) in deduction 1. The shared one stays open while the
    // own one is saved, as with a clerk between two screens, so that the other process's saves land
    // between its opening and its save.
    for (int i = 1; i <= kez; ++i) {
        TPuantajAcilis ortak = ac(sc[0], surec, i - 1, i);
        TPuantajAcilis kendi = ac(sc[surec], 1, i - 1, i);
        kaydetTekrarla(kendi, sc[surec], 1, i);
        kaydetTekrarla(ortak, sc[0], surec, i);
        if (i % 10 == 0) {
            hatasiz(servis.DonemiYenidenHesapla(d[0]), "Dönemi Yeniden Hesapla");
            ++yenidenHesaplama;
        } else if (i % 10 == 5 && d.size() > 1) {
            toplu(d[1 + (i / 10) % (d.size() - 1)]);
        }
    }
    std::printf("SONUC surec=%d kaydetme=%d cakisma=%d kayip=%d yenidenhesaplama=%d toplu_kaydedilen=%d toplu_atlanan=%d\n",
                surec, 2 * kez, cakisma, kayip, yenidenHesaplama, topluKaydedilen, topluAtlanan);
    return kayip == 0 ? 0 : 1;
}

int toplu(const Secenekler &s)
{
    const int turlar = s.sayi("--tur", 0);
    auto dm = baglan(s.Vt);
    oturumAc(*dm);
    const QList<int> d = donemler(*dm);
    const QList<int> sc = siciller(*dm);
    TPuantajServisi servis(*dm);
    // Each step is announced before it starts, so that the last line tells what a kill interrupted.
    auto adim = [](const char *ad, int donem) {
        std::printf("ADIM %s %d\n", ad, donem);
        std::fflush(stdout);
    };
    // A run started again after a kill carries on with the first period that lacks records.
    qsizetype ilk = 0;
    while (ilk < d.size() && dm->RecordCountBySql(*dm->Puantaj, AnahtarKosulu(d[ilk], QStringLiteral("DONEM_REF"))) == sc.size())
        ++ilk;
    adim("basladi", 0);
    for (int tur = 1; turlar == 0 || tur <= turlar; ++tur) {
        for (qsizetype j = tur == 1 && ilk < d.size() ? ilk : 0; j < d.size(); ++j) {
            const int donem = d[j];
            adim("toplu", donem);
            hatasiz(servis.TopluPuantaj(donem, sc), "Toplu Puantaj");
            adim("hesaplama", donem);
            hatasiz(servis.DonemiYenidenHesapla(donem), "Dönemi Yeniden Hesapla");
            // Saves of one record, each typing the next number as its deduction 1.
            adim("kaydetme", donem);
            for (int i = 0; i < 100; ++i) {
                TPuantajAcilis a = servis.Ac(d[0], sc[0]);
                a.Kayit.KS_CARPANi[1] = 1;
                ++a.Kayit.KS_KATSAYIi[1];
                a.Hesap.Hesapla(a.Kayit);
                servis.Kaydet(a);
            }
        }
    }
    adim("bitti", 0);
    return 0;
}

// What the "kaydet" processes left: their last values in the shared record and in their own, and the
// audit entries of each: one of its creation, one per save, one per recalculation of the period.
QStringList kaydetmeSonucu(TDM &dm, const Secenekler &s)
{
    const int kez = s.sayi("--kez", 0);
    const int surecSayisi = s.sayi("--surec-sayisi", 2);
    const int hesaplama = s.sayi("--hesaplama", 0);
    const QList<int> d = donemler(dm);
    const QList<int> sc = siciller(dm);
    TPuantajServisi servis(dm);
    QStringList found;
    auto kayit = [&](int sicil, const QList<int> &kolonlar, int kaydetme) {
        const TPuantajAcilis a = servis.Ac(d[0], sicil);
        double toplam = 0;
        for (int k : kolonlar) {
            if (a.Kayit.KS_KATSAYIi[k] != kez)
                found << QStringLiteral("çalışan %1: KS_KATSAYI%2 %3, beklenen %4").arg(sicil).arg(k).arg(a.Kayit.KS_KATSAYIi[k]).arg(kez);
            toplam += a.Kayit.KS_KATSAYIi[k];
        }
        if (a.Kayit.KS_TOPLAM != toplam)
            found << QStringLiteral("çalışan %1: KS_TOPLAM %2, beklenen %3").arg(sicil).arg(a.Kayit.KS_TOPLAM).arg(toplam);
        const int girdi = dm.ScalarSQL(QStringLiteral("select count(*) from TBL_APPLOG where ENT_TABLE_NAME = 'TBL_PUANTAJ' and ")
                                       + AnahtarKosulu(a.Kayit.REF, QStringLiteral("ENT_REF")))
                              .toInt();
        if (girdi != 1 + kaydetme + hesaplama)
            found << QStringLiteral("çalışan %1: %2 denetim girdisi, beklenen %3").arg(sicil).arg(girdi).arg(1 + kaydetme + hesaplama);
    };
    QList<int> hepsi;
    for (int k = 1; k <= surecSayisi; ++k) {
        hepsi << k;
        kayit(sc[k], {1}, kez);
    }
    kayit(sc[0], hepsi, surecSayisi * kez);
    return found;
}

int denetle(const Secenekler &s)
{
    auto dm = baglan(s.Vt);
    QStringList found = denetim::Butunluk(*dm);
    found << denetim::KayitlarTam(*dm) << denetim::DenetimKayitlari(*dm);
    const int calisan = int(siciller(*dm).size());
    if (s.Bayraklar.contains(QStringLiteral("--toplu-tamam"))) {
        const QList<int> eksik = refler(*dm, QStringLiteral("select DONEM_REF from TBL_PUANTAJ group by DONEM_REF "
                                                            "having count(*) <> %1").arg(calisan));
        if (!eksik.isEmpty())
            found << QStringLiteral("%1 dönemde kayıt sayısı çalışan sayısından (%2) farklı").arg(eksik.size()).arg(calisan);
    }
    const int kayit = dm->ScalarSQL(QStringLiteral("select count(*) from TBL_PUANTAJ")).toInt();
    const int beklenen = s.sayi("--kayit-sayisi", -1);
    if (beklenen >= 0 && kayit != beklenen)
        found << QStringLiteral("%1 puantaj kaydı, beklenen %2").arg(kayit).arg(beklenen);
    if (s.sayi("--kez", 0) > 0)
        found << kaydetmeSonucu(*dm, s);
    for (const QString &f : found)
        std::printf("%s\n", qPrintable(f));
    const int girdi = dm->ScalarSQL(QStringLiteral("select count(*) from TBL_APPLOG where ENT_TABLE_NAME = 'TBL_PUANTAJ'")).toInt();
    std::printf("denetim: %d puantaj kaydı, %d denetim girdisi, %lld bulgu\n", kayit, girdi, qlonglong(found.size()));
    return found.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString mod = args.isEmpty() ? QString() : args.takeFirst();
    Secenekler s;
    const struct
    {
        const char *ad;
        int (*calistir)(const Secenekler &);
    } modlar[] = {{"hazirla", hazirla}, {"kaydet", kaydet}, {"toplu", toplu}, {"denetle", denetle}};
    for (const auto &m : modlar) {
        if (mod != QLatin1String(m.ad))
            continue;
        if (!secenekleriOku(args, s))
            break;
        try {
            return m.calistir(s);
        } catch (const VemoError &e) {
            std::fprintf(stderr, "%s: %s\n", m.ad, qPrintable(e.message()));
            return 1;
        }
    }
    std::fprintf(stderr, "Kullanım: vemo_guvenilirlik hazirla|kaydet|toplu|denetle --sqlite DOSYA | --pg BAĞLANTI "
                         "[seçenekler]\n");
    return 2;
}
