#include "puantajservisi.h"
#include "puantajvarsayilan.h"

#include "core/verror.h"
#include "data/applogger.h"
#include "data/kayitcakismasi.h"
#include "data/kayitziyareti.h"
#include "data/currentparam.h"
#include "data/dm.h"
#include "data/kisithatasi.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

const QString TPuantajServisi::Baslik = QStringLiteral("Puantaj Girişi");

namespace {

const QString kTablo = QStringLiteral("TBL_PUANTAJ");

KolonOku satirOkuyucu(const TQuery &q)
{
    return [&q](const QString &column) { return q.HasField(column) ? q.Value(column) : QVariant(); };
}

} // namespace

// What a batch reads once for its period: the period, its coefficient set and the workplaces' rates.
struct TPuantajServisi::DonemOnbellek
{
    TDonemKaydi Donem;
    bool KatsayiVar = false;
    TKatsayi Katsayi;
    mutable QHash<int, double> IsyeriOranlari;
};

TKazancTanimlari CariKazancTanimlari()
{
    TKazancTanimlari t;
    for (int i = 1; i <= TCurrentParam::KazancSayisi; ++i)
        t.Kazanclar[i] = CurrentParam.Kazanc(i);
    for (int j = 1; j <= TCurrentParam::KesintiSayisi; ++j)
        t.Kesintiler[j] = CurrentParam.Kesinti(j);
    return t;
}

TPuantaj PuantajOku(const TQuery &q)
{
    return SatirOku(PuantajKolonlari(), [&q](const QString &ad) { return q.Value(ad); });
}

void PuantajYaz(const TPuantaj &r, TQuery &q)
{
    SatirYaz(r, PuantajKolonlari(), [&q](const QString &ad, const QVariant &v) {
        if (ad != u"REF")
            q.SetValue(ad, v);
    });
}

TPuantajServisi::TPuantajServisi(TDM &dm) : TPuantajServisi(dm, CariKazancTanimlari()) {}

TPuantajServisi::TPuantajServisi(TDM &dm, const TKazancTanimlari &tanimlar) : m_dm(dm), m_tanimlar(tanimlar) {}

// ---------------------------------------------------------------- context

TDonemKaydi TPuantajServisi::DonemYukle(int donemRef)
{
    auto q = m_dm.CreateQuery(*m_dm.Donem, AnahtarKosulu(donemRef));
    if (q->IsEmpty())
        throw VemoError(QStringLiteral("Dönem bulunamadı! (Kayıt No: %1)").arg(donemRef));
    TDonemKaydi d;
    d.Bilgi = DonemOku(satirOkuyucu(*q));
    d.KOD = q->AsString(QStringLiteral("KOD"));
    d.ACIKLAMA = q->AsString(QStringLiteral("ACIKLAMA"));
    d.BASLANGIC_TRH = q->Value(QStringLiteral("BASLANGIC_TRH")).toDate();
    d.BITIS_TRH = q->Value(QStringLiteral("BITIS_TRH")).toDate();
    d.KATSAYI_REF = q->AsInteger(QStringLiteral("KATSAYI_REF"));
    return d;
}

TKatsayi TPuantajServisi::KatsayiYukle(int katsayiRef)
{
    if (katsayiRef <= 0)
        return TKatsayi();
    auto q = m_dm.CreateQuery(*m_dm.Katsayi, AnahtarKosulu(katsayiRef));
    if (q->IsEmpty())
        throw VemoError(QStringLiteral("Dönemin katsayı kaydı bulunamadı! (Kayıt No: %1)").arg(katsayiRef));
    return KatsayiOku(satirOkuyucu(*q));
}

TSicilBilgi TPuantajServisi::SicilYukle(int sicilRef, const TDonemBilgi &donem, QString *adSoyad)
{
    // The sums cover the employee's records of the same year up to this month, this period excluded.
    // The periods are a list so that the lookup goes through the (DONEM_REF, SICIL_REF) index instead of
    // reading every record for each employee; the statement is prepared once, since a batch runs it
    // for every employee.
    static const QString donemler = QStringLiteral("select D.REF from TBL_DONEM D where D.YIL = ? and D.AY <= ? and D.REF <> ?");
    auto toplam = [](const char *column) -> QString {
        return QStringLiteral("COALESCE((select sum(P.") + QLatin1String(column)
               + QStringLiteral(") from TBL_PUANTAJ P where P.SICIL_REF = S.REF and P.DONEM_REF in (") + donemler
               + QStringLiteral(")), 0)");
    };
    static const QString sql = QStringLiteral("select S.*, ") + toplam("V_MATRAH") + QStringLiteral(" as KUMULATIF_VMATRAH, ")
                               + toplam("V_MATRAH_IND_TUTAR")
                               + QStringLiteral(" as V_IND_KUMUL_MATRAH\nfrom TBL_SICIL S where S.REF = ?");
    QSqlQuery &q = m_dm.PreparedQuery(sql);
    int i = 0;
    for (int n = 0; n < 2; ++n) {
        q.bindValue(i++, donem.YIL);
        q.bindValue(i++, donem.AY);
        q.bindValue(i++, donem.REF);
    }
    q.bindValue(i, sicilRef);
    if (!q.exec())
        ThrowSqlError(q.lastError(), sql);
    if (!q.next()) {
        q.finish();
        throw VemoError(QStringLiteral("Sicil bulunamadı! (Kayıt No: %1)").arg(sicilRef));
    }
    const QSqlRecord rec = q.record();
    QHash<QString, QVariant> row;
    for (int f = 0; f < rec.count(); ++f)
        row.insert(m_dm.dialect().fieldName(rec.fieldName(f)).toUpper(), q.value(f));
    q.finish();
    if (adSoyad)
        *adSoyad = row.value(QStringLiteral("ADI")).toString() + QLatin1Char(' ') + row.value(QStringLiteral("SOYADI")).toString();
    return SicilOku([&row](const QString &column) { return row.value(column); });
}

double TPuantajServisi::IsyeriOrani(int isyeriRef)
{
    if (isyeriRef <= 0)
        return 0;
    const QVariant v = m_dm.ScalarSQL(QStringLiteral("select SSK_ISVEREN_ORAN from TBL_ISYERI where ") + AnahtarKosulu(isyeriRef));
    return v.toDouble();
}

double TPuantajServisi::isyeriOrani(const DonemOnbellek &d, int isyeriRef)
{
    const auto it = d.IsyeriOranlari.constFind(isyeriRef);
    if (it != d.IsyeriOranlari.constEnd())
        return *it;
    const double oran = IsyeriOrani(isyeriRef);
    d.IsyeriOranlari.insert(isyeriRef, oran);
    return oran;
}

void TPuantajServisi::baglamKur(TPuantajBaglam &c, const DonemOnbellek &d, const TSicilBilgi &s)
{
    c.Donem = d.Donem.Bilgi;
    c.KatsayiVar = d.KatsayiVar;
    c.Katsayi = d.Katsayi;
    c.Sicil = s;
    c.SSK_ISVEREN_ORAN = isyeriOrani(d, s.ISYERI_REF);
    c.TanimlariAyarla(m_tanimlar);
}

TPuantajBaglam TPuantajServisi::BaglamYukle(int donemRef, int sicilRef, QString *adSoyad)
{
    const DonemOnbellek d = donemOnbellek(donemRef);
    TPuantajBaglam c;
    baglamKur(c, d, SicilYukle(sicilRef, d.Donem.Bilgi, adSoyad));
    return c;
}

// ---------------------------------------------------------------- one record

QVariant TPuantajServisi::mevcutKayitRef(int donemRef, int sicilRef)
{
    static const QString sql = QStringLiteral("select REF from TBL_PUANTAJ where DONEM_REF = ? and SICIL_REF = ?");
    QSqlQuery &q = m_dm.PreparedQuery(sql);
    q.bindValue(0, donemRef);
    q.bindValue(1, sicilRef);
    if (!q.exec())
        ThrowSqlError(q.lastError(), sql);
    const QVariant ref = q.next() ? q.value(0) : QVariant();
    q.finish();
    return ref;
}

TPuantajAcilis TPuantajServisi::yeniKayit(const DonemOnbellek &d, int sicilRef, bool agiElle)
{
    TPuantajAcilis a;
    a.Yeni = true;
    a.Hesap.AgiElle = agiElle;
    a.Kayit.ELLE_GIRILEN = agiElle ? TPuantaj::ElleAgi : 0;
    baglamKur(a.Hesap.Baglam, d, SicilYukle(sicilRef, d.Donem.Bilgi, &a.AdSoyad));
    try {
        a.Uyari = varsayilanlar(a);
    } catch (const VemoError &e) {
        // The record stays open with what the calculation reached, as the record screen keeps it.
        a.Uyari = e.message();
        a.HesapHatasi = true;
    }
    return a;
}

TPuantajAcilis TPuantajServisi::Ac(int donemRef, int sicilRef)
{
    const DonemOnbellek d = donemOnbellek(donemRef);
    auto q = m_dm.CreateQuery(*m_dm.Puantaj, AnahtarKosulu(donemRef, QStringLiteral("DONEM_REF"))
                                                 + QStringLiteral(" and ") + AnahtarKosulu(sicilRef, QStringLiteral("SICIL_REF")));
    TPuantajAcilis a;
    if (q->IsEmpty()) {
        a = yeniKayit(d, sicilRef, AgiElle);
    } else {
        a.Yeni = false;
        baglamKur(a.Hesap.Baglam, d, SicilYukle(sicilRef, d.Donem.Bilgi, &a.AdSoyad));
        a.Kayit = PuantajOku(*q);
        a.Hesap.AgiElle = (a.Kayit.ELLE_GIRILEN & TPuantaj::ElleAgi) != 0;
        a.Saklanan = a.Kayit;
    }
    a.AcilisZamani = m_dm.ServerNow();
    return a;
}

QString TPuantajServisi::varsayilanlar(TPuantajAcilis &a)
{
    const TPuantajBaglam &c = a.Hesap.Baglam;
    const bool huzurEksik = HuzurHakkiBordrosu(c.Sicil.BORDRO_TURU) && c.Roller.Huzur == 0;
    try {
        PuantajVarsayilanlariUygula(a.Hesap, a.Kayit);
    } catch (const VemoError &e) {
        if (!huzurEksik)
            throw;
        // Only the fixed amounts are proposed; the calculation over them has to stand on its own.
        a.Hesap.Hesapla(a.Kayit);
        return e.message();
    }
    return QString();
}

void TPuantajServisi::elleGirileniKoruyarakHesapla(TPuantajAcilis &a)
{
    TPuantaj &r = a.Kayit;
    a.Hesap.AgiElle = (r.ELLE_GIRILEN & TPuantaj::ElleAgi) != 0;
    const double issIsveren = r.SSK_ISS_ISVEREN;
    a.Hesap.Hesapla(r);
    if (r.ELLE_GIRILEN & TPuantaj::ElleIssIsveren) {
        // The calculation has no manual mode for the employer share: the typed value goes back in,
        // and the employer cost (its last step) is summed over it.
        r.SSK_ISS_ISVEREN = issIsveren;
        r.ISV_MALIYET = ((r.KZ_TOPLAM + r.SSK_ISVEREN) + r.SSK_KVSK_TUTAR) + r.SSK_ISS_ISVEREN;
    }
}

QString TPuantajServisi::TekrarHesapla(TPuantajAcilis &a)
{
    // The period and its coefficient set as they are now; the employee as loaded at the opening.
    TPuantajBaglam &c = a.Hesap.Baglam;
    const TDonemKaydi d = DonemYukle(c.Donem.REF);
    c.Donem = d.Bilgi;
    c.KatsayiVar = d.KATSAYI_REF > 0;
    c.Katsayi = KatsayiYukle(d.KATSAYI_REF);
    return varsayilanlar(a);
}

void TPuantajServisi::KaydetmeKontrolu(const TPuantajAcilis &a)
{
    if (a.Kayit.ISYERI_REF <= 0)
        throw VemoError(QStringLiteral("Personelin işyeri seçilmemiş, puantajı kaydedilemez: ") + a.AdSoyad);
}

void TPuantajServisi::kaydetIslem(TPuantajAcilis &a, const QDateTime &now, TQuery *okunan)
{
    TPuantaj &r = a.Kayit;
    const TPuantajBaglam &c = a.Hesap.Baglam;
    r.SICIL_REF = c.Sicil.REF;
    r.DONEM_REF = c.Donem.REF;
    KaydetmeKontrolu(a);

    TQuery own(&m_dm, QStringLiteral("QueryF"));
    TQuery &q = okunan ? *okunan : own;
    if (!okunan)
        m_dm.QueryEsitle(*m_dm.Puantaj, q);
    TKayitZiyareti ziyaret(m_dm);
    const QDateTime acilis = a.AcilisZamani.isValid() ? a.AcilisZamani : now;
    if (a.Yeni) {
        ziyaret.Ac(TKayitZiyareti::TTur::YeniKayit, Baslik, kTablo, acilis);
        q.OpenEmpty();
        q.Append();
    } else {
        ziyaret.Ac(TKayitZiyareti::TTur::Degisiklik, Baslik, kTablo, acilis);
        if (!okunan) {
            q.SQL = AnahtarSorgusu(kTablo, r.REF) + m_dm.dialect().rowLockClause();
            q.Open();
        }
        if (q.IsEmpty())
            throw VemoError(QStringLiteral("Kayıt bulunamadı!"));
        if (a.UzerineYaz)
            ziyaret.UzerineYaz();
        else if (!okunan && PuantajOku(q) != a.Saklanan)
            throw TKayitCakismasi();
        q.Edit();
    }
    PuantajYaz(r, q);
    ziyaret.Kaydet(q, TDenetimKipi::SonDegisiklik, TAppLogger::EntTipEkran, now);
    r = PuantajOku(q); // the stored row: the record with its key and audit values
}

void TPuantajServisi::Kaydet(TPuantajAcilis &a)
{
    const TPuantaj before = a.Kayit;
    try {
        TTransactionGuard tr(m_dm);
        kaydetIslem(a, m_dm.ServerNow());
        tr.Commit();
    } catch (...) {
        a.Kayit = before; // nothing was stored: the record keeps its state
        throw;
    }
    a.Yeni = false;
    a.Saklanan = a.Kayit;
    a.UzerineYaz = false;
    a.AcilisZamani = m_dm.ServerNow(); // a further save is a new visit of the stored record
}

// ---------------------------------------------------------------- batch actions

TPuantajServisi::DonemOnbellek TPuantajServisi::donemOnbellek(int donemRef)
{
    DonemOnbellek d;
    d.Donem = DonemYukle(donemRef);
    d.KatsayiVar = d.Donem.KATSAYI_REF > 0;
    d.Katsayi = KatsayiYukle(d.Donem.KATSAYI_REF);
    return d;
}

bool TPuantajServisi::eksikKayitOlustur(const DonemOnbellek &d, TTopluKayit &k)
{
    try {
        return eksikKayitEkle(d, k);
    } catch (const TKisitHatasi &e) {
        // Another run (or a clerk) stored the record after the check: it is there, so skipped.
        if (e.Tur() != TKisitHatasi::TTur::Benzersiz || mevcutKayitRef(d.Donem.Bilgi.REF, k.SicilRef).isNull())
            throw;
        return false;
    }
}

bool TPuantajServisi::eksikKayitEkle(const DonemOnbellek &d, TTopluKayit &k)
{
    TTransactionGuard tr(m_dm);
    if (!mevcutKayitRef(d.Donem.Bilgi.REF, k.SicilRef).isNull())
        return false;
    const QDateTime opened = m_dm.ServerNow();
    TPuantajAcilis a = yeniKayit(d, k.SicilRef, false);
    k.AdSoyad = a.AdSoyad;
    if (a.HesapHatasi)
        throw VemoError(a.Uyari);
    a.AcilisZamani = opened;
    kaydetIslem(a, opened);
    tr.Commit();
    k.Mesaj = a.Uyari;
    return true;
}

bool TPuantajServisi::kayitYenidenHesapla(const DonemOnbellek &d, int ref, TTopluKayit &k)
{
    TTransactionGuard tr(m_dm);
    const QDateTime opened = m_dm.ServerNow();
    // Read under the lock the rewrite needs: a clerk's save lands either before (and is recalculated)
    // or after (and waits), never in between to be replaced by the inputs read here.
    auto q = m_dm.KilitliSorgu(*m_dm.Puantaj, AnahtarKosulu(ref));
    if (q->IsEmpty()) // deleted meanwhile: nothing to recalculate
        return false;
    TPuantajAcilis a;
    a.Yeni = false;
    a.AcilisZamani = opened;
    baglamKur(a.Hesap.Baglam, d, SicilYukle(k.SicilRef, d.Donem.Bilgi, &a.AdSoyad));
    k.AdSoyad = a.AdSoyad;
    a.Kayit = PuantajOku(*q);
    elleGirileniKoruyarakHesapla(a);
    kaydetIslem(a, opened, q.get()); // the row just read is the one changed
    tr.Commit();
    return true;
}

// Progress is reported between the employees' transactions, so that a screen may process its events
// (the stop button) without anything of the batch being open.
TTopluSonuc TPuantajServisi::TopluPuantaj(int donemRef, const QList<int> &siciller, const TopluIlerleme &ilerleme,
                                          const std::atomic_bool *durdur)
{
    const DonemOnbellek d = donemOnbellek(donemRef);
    TTopluSonuc s;
    s.Toplam = int(siciller.size());
    for (int i = 0; i < siciller.size(); ++i) {
        if (durdur && durdur->load()) {
            s.Durduruldu = true;
            break;
        }
        TTopluKayit k{siciller[i], QString(), QString()};
        try {
            if (!eksikKayitOlustur(d, k)) {
                ++s.Atlanan;
            } else {
                ++s.Kaydedilen;
                if (!k.Mesaj.isEmpty())
                    s.Uyarilar.append(k);
            }
        } catch (const VemoError &e) {
            k.Mesaj = e.message();
            s.Hatalar.append(k);
        }
        m_dm.YazmaSirasiVer();
        if (ilerleme)
            ilerleme(i + 1, s.Toplam, k.AdSoyad);
    }
    return s;
}

TTopluSonuc TPuantajServisi::DonemiYenidenHesapla(int donemRef, const TopluIlerleme &ilerleme,
                                                  const std::atomic_bool *durdur)
{
    const DonemOnbellek d = donemOnbellek(donemRef);
    auto list = m_dm.OpenSQL(QStringLiteral("select REF, SICIL_REF from TBL_PUANTAJ where ") + AnahtarKosulu(donemRef, QStringLiteral("DONEM_REF"))
                             + QStringLiteral(" order by SICIL_REF, REF"));
    QList<QPair<int, int>> records;
    for (list->First(); !list->IsEmpty() && !list->Eof(); list->Next())
        records.append({list->Value(0).toInt(), list->Value(1).toInt()});

    TTopluSonuc s;
    s.Toplam = int(records.size());
    for (int i = 0; i < records.size(); ++i) {
        if (durdur && durdur->load()) {
            s.Durduruldu = true;
            break;
        }
        TTopluKayit k{records[i].second, QString(), QString()};
        try {
            if (kayitYenidenHesapla(d, records[i].first, k))
                ++s.Kaydedilen;
        } catch (const VemoError &e) {
            k.Mesaj = e.message();
            s.Hatalar.append(k);
        }
        m_dm.YazmaSirasiVer();
        if (ilerleme)
            ilerleme(i + 1, s.Toplam, k.AdSoyad);
    }
    return s;
}
