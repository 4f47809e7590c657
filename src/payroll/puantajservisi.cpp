/*
 * Loads, calculates and stores TBL_PUANTAJ records, either one at a time for the record screen or
 * in batches. Both paths build a DonemOnbellek (period, coefficient set, legal-rules flag, lazily
 * cached workplace rates), read employees with this year's earlier bases added up, and fill a
 * TPuantajBaglam through baglamKur before calculating. Ac and Kaydet carry a TPuantajAcilis from
 * opening to a row-locked, conflict-checked save inside a transaction. The batch entry points
 * drive a TTopluIslem: its BlokBasi lambda prefetches a block's rows, Isle handles one item, and
 * BlokSonu reports progress. Batch writes use prepared INSERT and UPDATE statements built from
 * yazimKolonlari.
 */
#include "puantajservisi.h"
#include "genelayarkodlari.h"
#include "puantajvarsayilan.h"

#include "core/verror.h"
#include "data/applogger.h"
#include "data/kayitcakismasi.h"
#include "data/kayitziyareti.h"
#include "data/currentparam.h"
#include "data/currentuser.h"
#include "data/dm.h"
#include "data/kisithatasi.h"
#include "data/topluislem.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

const QString TPuantajServisi::Baslik = QStringLiteral("Puantaj Girişi");

namespace {

const QString kTablo = QStringLiteral("TBL_PUANTAJ");

// A column the query lacks reads as a null QVariant instead of failing. The lambda holds q by
// reference, so it must not outlive the query.
KolonOku satirOkuyucu(const TQuery &q)
{
    return [&q](const QString &column) { return q.HasField(column) ? q.Value(column) : QVariant(); };
}

// A read-only statement run once, row by row; columns by name as the program spells them.
class Satirlar
{
public:
    // Runs the statement on the application connection at construction and throws through
    // ThrowSqlError on failure; it is forward-only because rows are read once. The index maps each
    // column name, normalised by the dialect and upper-cased, to its position, so Deger("ADI")
    // finds the column whatever case the backend reports.
    Satirlar(TQonDM &dm, const QString &sql) : m_q(dm.AppConnection())
    {
        m_q.setForwardOnly(true);
        if (!m_q.exec(sql))
            ThrowSqlError(m_q.lastError(), sql);
        const QSqlRecord rec = m_q.record();
        for (int f = 0; f < rec.count(); ++f)
            m_index.insert(dm.dialect().fieldName(rec.fieldName(f)).toUpper(), f);
    }
    bool Sonraki() { return m_q.next(); }
    QVariant Deger(int f) const { return m_q.value(f); }
    QVariant Deger(const QString &ad) const
    {
        const auto it = m_index.constFind(ad);
        // An unknown column name yields a null QVariant rather than an error.
        return it == m_index.constEnd() ? QVariant() : m_q.value(*it);
    }
    // Returns -1 for an unknown column; kayitlariOku stores these positions and reads null for
    // them.
    int Sira(const QString &ad) const { return m_index.value(ad, -1); }

private:
    QSqlQuery m_q;
    QHash<QString, int> m_index;
};

// Key lists of at most this many, so that no statement grows without bound.
constexpr int kListeParcasi = 500;

// Wraps the comma list in parentheses for an IN clause. Callers pass at most kListeParcasi keys,
// and never an empty slice, because their loops run only while p is less than the list size.
QString anahtarListesi(const QList<int> &refler)
{
    return QStringLiteral("(") + TQonDM::IntListToComma(refler) + QLatin1Char(')');
}

// TBL_PUANTAJ as the batches write it: every column but the key in the table's order, and every
// column with its type (the change lines of an entry).
struct YazimKolonlari
{
    QStringList Adlar;
    QList<const TPuantajKolon *> Kolonlar;
    QList<schema::ColType> Turler;
    QList<TField> Alanlar;
    QHash<QString, int> AlanSirasi; // name -> index into Alanlar
};

// Built once, on first use, from the schema definition; t->column(...) is dereferenced directly,
// so each of PuantajKolonlari must exist in the schema table. Alanlar includes REF, so reads and
// change lines cover the key. Adlar, Kolonlar and Turler skip REF and stay index-aligned for
// binding: position i of each describes the same column.
const YazimKolonlari &yazimKolonlari()
{
    static const YazimKolonlari k = [] {
        YazimKolonlari r;
        const schema::Table *t = schema::definition().table(kTablo);
        for (const TPuantajKolon &c : PuantajKolonlari()) {
            const schema::ColType tur = t->column(c.Ad)->type;
            // The index is taken before the append, so it is the new field's position in Alanlar.
            r.AlanSirasi.insert(c.Ad, int(r.Alanlar.size()));
            r.Alanlar.append({c.Ad, tur});
            if (c.Ad == u"REF")
                continue;
            r.Adlar << c.Ad;
            r.Kolonlar << &c;
            r.Turler << tur;
        }
        return r;
    }();
    return k;
}

// The record's values in the order of YazimKolonlari::Alanlar.
QVector<QVariant> satirDegerleri(const TPuantaj &r)
{
    // Uses the same order as Alanlar (REF included), so the result lines up with
    // OkunanKayit::Satir for the change lines.
    QVector<QVariant> v;
    v.reserve(PuantajKolonlari().size());
    for (const TPuantajKolon &c : PuantajKolonlari())
        v << PuantajDegerOku(r, c);
    return v;
}

// The audit columns of a row written by a batch, as the record screen's save fills them.
void denetimDoldur(TPuantaj &r, bool yeni, const QDateTime &zaman)
{
    // The audit-name-to-column map is built once. The lambdas dereference the found column, so
    // every schema audit column has to be one of the payroll columns.
    static const QHash<QString, const TPuantajKolon *> kolonlar = [] {
        QHash<QString, const TPuantajKolon *> h;
        for (const QString &ad : schema::auditColumns)
            h.insert(ad, PuantajKolonBul(ad));
        return h;
    }();
    // The first lambda tells the helper which audit fields are still null, and the second writes a
    // value into the record. The user is the current one, and the time is the caller's.
    DenetimSutunlariniDoldur(
        yeni, TDenetimKipi::SonDegisiklik, CurrentUser.Ref, zaman,
        [&r](const QString &alan) { return PuantajDegerOku(r, *kolonlar.value(alan)).isNull(); },
        [&r](const QString &alan, const QVariant &v) { PuantajDegerYaz(r, *kolonlar.value(alan), v); });
}

} // namespace

// What a batch reads once for its period: the period, its coefficient set and the workplaces' rates.
struct TPuantajServisi::DonemOnbellek
{
    TDonemKaydi Donem;
    bool KatsayiVar = false;
    TKatsayi Katsayi;
    bool YasalKurallar = false;
    // Declared mutable so isyeriOrani can fill it through a const DonemOnbellek; each workplace's
    // rate is then queried once per cache.
    mutable QHash<int, double> IsyeriOranlari;
};

// An employee as the calculation reads him or her, with the name.
struct TPuantajServisi::SicilKaydi
{
    TSicilBilgi Bilgi;
    QString AdSoyad;
};

// A stored record read for its rewrite: the record and its row as read (YazimKolonlari::Alanlar).
struct TPuantajServisi::OkunanKayit
{
    TPuantaj Kayit;
    QVector<QVariant> Satir;
};

struct TPuantajServisi::KayitAnahtari
{
    int Ref = 0;
    int SicilRef = 0;
    int DonemRef = 0;
};

// One recalculation run over one or more periods.
struct TPuantajServisi::YenidenHesap
{
    TTopluSonuc Sonuc;
    TopluIlerleme Ilerleme;
    const std::atomic_bool *Durdur = nullptr;
    int Yapilan = 0;            // records done in the periods before
    bool SonrakileriBirak = false; // an employee whose month fails is passed over in the later ones
    // Holds employees whose record failed in an earlier month when SonrakileriBirak is set; their
    // later records are neither read, locked nor recalculated.
    QSet<int> Birakilan;
    QString HataOnEki;          // before each error: the period's code when there are several
};

TKazancTanimlari CariKazancTanimlari()
{
    TKazancTanimlari t;
    // Fills indices 1 to KazancSayisi and 1 to KesintiSayisi from the current parameters. A
    // service built from this copy keeps those definitions for its whole lifetime.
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
        // REF is never written through the query; the key comes from the stored row, which
        // kaydetIslem reads back after the save.
        if (ad != u"REF")
            q.SetValue(ad, v);
    });
}

// Snapshots the current earning and deduction definitions for this service.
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
    // A key of zero or less means the period has no coefficient set. An empty TKatsayi is returned
    // without a query, and donemOnbellek and TekrarHesapla set KatsayiVar false for it.
    if (katsayiRef <= 0)
        return TKatsayi();
    auto q = m_dm.CreateQuery(*m_dm.Katsayi, AnahtarKosulu(katsayiRef));
    if (q->IsEmpty())
        throw VemoError(QStringLiteral("Dönemin katsayı kaydı bulunamadı! (Kayıt No: %1)").arg(katsayiRef));
    return KatsayiOku(satirOkuyucu(*q));
}

TSicilBilgi TPuantajServisi::SicilYukle(int sicilRef, const TDonemBilgi &donem, QString *adSoyad)
{
    // Reuses the batch reader with a one-element list, so a single opening gets the same
    // cumulative bases as a batch.
    const QHash<int, SicilKaydi> r = sicilleriOku({sicilRef}, donem);
    const auto it = r.constFind(sicilRef);
    if (it == r.constEnd())
        throw VemoError(QStringLiteral("Sicil bulunamadı! (Kayıt No: %1)").arg(sicilRef));
    if (adSoyad)
        *adSoyad = it->AdSoyad;
    return it->Bilgi;
}

QHash<int, TPuantajServisi::SicilKaydi> TPuantajServisi::sicilleriOku(const QList<int> &siciller, const TDonemBilgi &donem)
{
    QHash<int, SicilKaydi> r;
    // Keys go in chunks of kListeParcasi, so 1200 employees give chunks of 500, 500 and 200 keys
    // at p = 0, 500 and 1000, and each chunk runs both statements.
    for (int p = 0; p < siciller.size(); p += kListeParcasi) {
        const QString liste = anahtarListesi(siciller.mid(p, kListeParcasi));
        Satirlar s(m_dm, QStringLiteral("select S.* from TBL_SICIL S where S.REF in ") + liste);
        while (s.Sonraki()) {
            SicilKaydi k;
            k.Bilgi = SicilOku([&s](const QString &column) { return s.Deger(column); });
            k.AdSoyad = s.Deger(QStringLiteral("ADI")).toString() + QLatin1Char(' ') + s.Deger(QStringLiteral("SOYADI")).toString();
            r.insert(k.Bilgi.REF, k);
        }
        // The sums cover the employee's records of the same year up to this month, this period
        // excluded, added up month by month: the record screen and the batches reach the same
        // figure to the last bit.
        Satirlar t(m_dm, QStringLiteral("select P.SICIL_REF, P.V_MATRAH, P.V_MATRAH_IND_TUTAR from TBL_PUANTAJ P "
                                        "inner join TBL_DONEM D on D.REF = P.DONEM_REF where D.YIL = %1 and D.AY <= %2 "
                                        "and D.REF <> %3 and P.SICIL_REF in %4 order by P.SICIL_REF, D.AY, D.REF")
                             .arg(donem.YIL).arg(donem.AY).arg(donem.REF).arg(liste));
        // The sums are added to whatever SicilOku read into those fields. Rows for employees not
        // read in this chunk are skipped. Because the filter is D.AY <= month with only the
        // current period excluded, another period of the same month counts too. For example,
        // months 1 and 2 with bases 1000 and 1200 add 2200 for month 3.
        while (t.Sonraki()) {
            const auto it = r.find(t.Deger(0).toInt());
            if (it == r.end())
                continue;
            it->Bilgi.KUMULATIF_VMATRAH += t.Deger(1).toDouble();
            it->Bilgi.V_IND_KUMUL_MATRAH += t.Deger(2).toDouble();
        }
    }
    return r;
}

double TPuantajServisi::IsyeriOrani(int isyeriRef)
{
    // No workplace (key zero or less) gives a rate of 0 without a query.
    if (isyeriRef <= 0)
        return 0;
    const QVariant v = m_dm.ScalarSQL(QStringLiteral("select SSK_ISVEREN_ORAN from TBL_ISYERI where ") + AnahtarKosulu(isyeriRef));
    return v.toDouble();
}

double TPuantajServisi::isyeriOrani(const DonemOnbellek &d, int isyeriRef)
{
    // A hit returns at once. A miss queries and remembers the rate, 0 for no workplace included.
    const auto it = d.IsyeriOranlari.constFind(isyeriRef);
    if (it != d.IsyeriOranlari.constEnd())
        return *it;
    const double oran = IsyeriOrani(isyeriRef);
    d.IsyeriOranlari.insert(isyeriRef, oran);
    return oran;
}

// Copies the cached period data and the employee into the calculation context. The earning
// definitions come from the service's snapshot, so every record handled by one service uses the
// same definitions.
void TPuantajServisi::baglamKur(TPuantajBaglam &c, const DonemOnbellek &d, const TSicilBilgi &s)
{
    c.Donem = d.Donem.Bilgi;
    c.KatsayiVar = d.KatsayiVar;
    c.Katsayi = d.Katsayi;
    c.Sicil = s;
    c.SSK_ISVEREN_ORAN = isyeriOrani(d, s.ISYERI_REF);
    c.TanimlariAyarla(m_tanimlar);
    c.YasalKurallar = d.YasalKurallar;
}

TPuantajBaglam TPuantajServisi::BaglamYukle(int donemRef, int sicilRef, QString *adSoyad)
{
    // Builds a fresh cache for each call, so one context costs a period, coefficient-set and
    // settings read.
    const DonemOnbellek d = donemOnbellek(donemRef);
    TPuantajBaglam c;
    baglamKur(c, d, SicilYukle(sicilRef, d.Donem.Bilgi, adSoyad));
    return c;
}

// ---------------------------------------------------------------- one record

QVariant TPuantajServisi::mevcutKayitRef(int donemRef, int sicilRef)
{
    // The result is null when no record exists for the pair; eksikKayitEkle uses it to tell a
    // duplicate-key clash from other constraint errors.
    return m_dm.ScalarSQL(QStringLiteral("select REF from TBL_PUANTAJ where DONEM_REF = ? and SICIL_REF = ?"),
                          {donemRef, sicilRef});
}

TPuantajAcilis TPuantajServisi::yeniKayit(const DonemOnbellek &d, int sicilRef, bool agiElle)
{
    // SicilYukle throws for a missing employee, so no partly built opening is returned.
    QString adSoyad;
    const TSicilBilgi s = SicilYukle(sicilRef, d.Donem.Bilgi, &adSoyad);
    return yeniKayit(d, s, adSoyad, agiElle);
}

TPuantajAcilis TPuantajServisi::yeniKayit(const DonemOnbellek &d, const TSicilBilgi &s, const QString &adSoyad,
                                          bool agiElle)
{
    TPuantajAcilis a;
    a.Yeni = true;
    a.Hesap.AgiElle = agiElle;
    // Hand-entered AGI is flagged in ELLE_GIRILEN, so reopening the record restores AgiElle from
    // that bit.
    a.Kayit.ELLE_GIRILEN = agiElle ? TPuantaj::ElleAgi : 0;
    a.AdSoyad = adSoyad;
    baglamKur(a.Hesap.Baglam, d, s);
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
    // Looks up the record of the period and employee pair. If none exists, a new record opens with
    // the service's AgiElle. Otherwise the stored row is read, and its ELLE_GIRILEN bit decides
    // whether AGI stays manual.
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
        // Saklanan is the snapshot that kaydetIslem compares with the locked row; a difference
        // means someone changed the record after it was opened.
        a.Saklanan = a.Kayit;
    }
    // Server time of the opening; the save opens its record visit from this moment.
    a.AcilisZamani = m_dm.ServerNow();
    return a;
}

QString TPuantajServisi::varsayilanlar(TPuantajAcilis &a)
{
    const TPuantajBaglam &c = a.Hesap.Baglam;
    // Decided from the context before the defaults run: BORDRO_TURU passes HuzurHakkiBordrosu and
    // Roller.Huzur is 0. Only then does a failure of the defaults become a returned warning after
    // a plain Hesapla. Any other error propagates.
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
    // Both manual flags come from the stored bits, so a recalculation keeps values flagged ElleAgi
    // and ElleIssIsveren instead of overwriting them.
    a.Hesap.AgiElle = (a.Kayit.ELLE_GIRILEN & TPuantaj::ElleAgi) != 0;
    a.Hesap.IssIsverenElle = (a.Kayit.ELLE_GIRILEN & TPuantaj::ElleIssIsveren) != 0;
    a.Hesap.Hesapla(a.Kayit);
}

QString TPuantajServisi::TekrarHesapla(TPuantajAcilis &a)
{
    // The period and its coefficient set as they are now; the employee as loaded at the opening.
    TPuantajBaglam &c = a.Hesap.Baglam;
    const TDonemKaydi d = DonemYukle(c.Donem.REF);
    c.Donem = d.Bilgi;
    c.KatsayiVar = d.KATSAYI_REF > 0;
    c.Katsayi = KatsayiYukle(d.KATSAYI_REF);
    // The legal-rules setting is also reread, so a change made since the opening takes effect.
    c.YasalKurallar = YasalKurallarAcik(m_dm);
    return varsayilanlar(a);
}

void TPuantajServisi::KaydetmeKontrolu(const TPuantajAcilis &a)
{
    // A workplace key of zero or less blocks the save. Every path checks this after the keys are
    // set and before anything is written.
    if (a.Kayit.ISYERI_REF <= 0)
        throw VemoError(QStringLiteral("Personelin işyeri seçilmemiş, puantajı kaydedilemez: ") + a.AdSoyad);
}

void TPuantajServisi::kaydetIslem(TPuantajAcilis &a, const QDateTime &now)
{
    TPuantaj &r = a.Kayit;
    const TPuantajBaglam &c = a.Hesap.Baglam;
    // The keys come from the context rather than the edited record, so a save always targets the
    // opened period and employee.
    r.SICIL_REF = c.Sicil.REF;
    r.DONEM_REF = c.Donem.REF;
    KaydetmeKontrolu(a);

    TQuery q(&m_dm, QStringLiteral("QueryF"));
    m_dm.QueryEsitle(*m_dm.Puantaj, q);
    TKayitZiyareti ziyaret(m_dm);
    // An opening without a recorded time uses the save time.
    const QDateTime acilis = a.AcilisZamani.isValid() ? a.AcilisZamani : now;
    if (a.Yeni) {
        ziyaret.Ac(TKayitZiyareti::TTur::YeniKayit, Baslik, kTablo, acilis);
        q.OpenEmpty();
        q.Append();
    } else {
        ziyaret.Ac(TKayitZiyareti::TTur::Degisiklik, Baslik, kTablo, acilis);
        // Rereads the row under the dialect's row lock, so a concurrent save of the same record
        // waits until this transaction ends.
        q.SQL = AnahtarSorgusu(kTablo, r.REF) + m_dm.dialect().rowLockClause();
        q.Open();
        if (q.IsEmpty())
            throw VemoError(QStringLiteral("Kayıt bulunamadı!"));
        // With UzerineYaz, the conflict check is skipped and the visit is marked as an overwrite.
        // Otherwise any difference from Saklanan raises TKayitCakismasi before anything is
        // written.
        if (a.UzerineYaz)
            ziyaret.UzerineYaz();
        else if (PuantajOku(q) != a.Saklanan)
            throw TKayitCakismasi();
        q.Edit();
    }
    PuantajYaz(r, q);
    ziyaret.Kaydet(q, TDenetimKipi::SonDegisiklik, TAppLogger::EntTipEkran, now);
    r = PuantajOku(q); // the stored row: the record with its key and audit values
}

void TPuantajServisi::Kaydet(TPuantajAcilis &a)
{
    // Snapshot taken because kaydetIslem changes SICIL_REF and DONEM_REF and, on success, replaces
    // the whole record.
    const TPuantaj before = a.Kayit;
    try {
        TTransactionGuard tr(m_dm);
        kaydetIslem(a, m_dm.ServerNow());
        tr.Commit();
    } catch (...) {
        a.Kayit = before; // nothing was stored: the record keeps its state
        throw;
    }
    // Done only after the commit: the opening becomes an existing record whose snapshot is the
    // stored row, and the overwrite permission is used up.
    a.Yeni = false;
    a.Saklanan = a.Kayit;
    a.UzerineYaz = false;
    a.AcilisZamani = m_dm.ServerNow(); // a further save is a new visit of the stored record
}

// ---------------------------------------------------------------- batch actions

TPuantajServisi::DonemOnbellek TPuantajServisi::donemOnbellek(int donemRef)
{
    // IsyeriOranlari starts empty and is filled lazily by isyeriOrani.
    DonemOnbellek d;
    d.Donem = DonemYukle(donemRef);
    d.KatsayiVar = d.Donem.KATSAYI_REF > 0;
    d.Katsayi = KatsayiYukle(d.Donem.KATSAYI_REF);
    d.YasalKurallar = YasalKurallarAcik(m_dm);
    return d;
}

QSet<int> TPuantajServisi::kaydiOlanlar(int donemRef, const QList<int> &siciller)
{
    QSet<int> r;
    for (int p = 0; p < siciller.size(); p += kListeParcasi) {
        // Returns only those employees of the slice who already have a record in this period;
        // TopluPuantaj counts them as skipped.
        Satirlar s(m_dm, QStringLiteral("select SICIL_REF from TBL_PUANTAJ where ") + AnahtarKosulu(donemRef, QStringLiteral("DONEM_REF"))
                             + QStringLiteral(" and SICIL_REF in ") + anahtarListesi(siciller.mid(p, kListeParcasi)));
        while (s.Sonraki())
            r.insert(s.Deger(0).toInt());
    }
    return r;
}

QHash<int, TPuantajServisi::OkunanKayit> TPuantajServisi::kayitlariOku(const QList<int> &refler)
{
    // Read under the lock the rewrite needs, in key order (two runs lock alike): a clerk's save lands
    // either before (and is recalculated) or after (and waits), never in between to be replaced by
    // the inputs read here.
    const YazimKolonlari &k = yazimKolonlari();
    const Dialect &d = m_dm.dialect();
    QHash<int, OkunanKayit> r;
    for (int p = 0; p < refler.size(); p += kListeParcasi) {
        Satirlar s(m_dm, QStringLiteral("select * from TBL_PUANTAJ where REF in ") + anahtarListesi(refler.mid(p, kListeParcasi))
                             + QStringLiteral(" order by REF") + d.rowLockClause());
        // Column positions are resolved once per chunk; a field the result lacks gets -1 and reads
        // as null.
        QList<int> sira;
        for (const TField &f : k.Alanlar)
            sira << s.Sira(f.Name);
        while (s.Sonraki()) {
            OkunanKayit o;
            o.Satir.resize(k.Alanlar.size());
            for (int i = 0; i < k.Alanlar.size(); ++i)
                o.Satir[i] = sira[i] < 0 ? QVariant() : d.fromDb(s.Deger(sira[i]), k.Alanlar[i].Type);
            // The record is built from the converted row rather than the raw result, so Kayit and
            // Satir agree.
            o.Kayit = SatirOku(PuantajKolonlari(), [&](const QString &ad) { return o.Satir[k.AlanSirasi.value(ad)]; });
            r.insert(o.Kayit.REF.toInt(), std::move(o));
        }
    }
    return r;
}

QList<TPuantajServisi::KayitAnahtari> TPuantajServisi::sonrakiKayitlar(const TDonemBilgi &donem, const QList<int> &siciller)
{
    QList<KayitAnahtari> r;
    for (int p = 0; p < siciller.size(); p += kListeParcasi) {
        // Takes only later months of the same year (equal D.YIL, D.AY above the month), so a
        // December period has none. The rows are unordered; callers sort or deduplicate them.
        Satirlar s(m_dm, QStringLiteral("select P.REF, P.SICIL_REF, P.DONEM_REF from TBL_PUANTAJ P inner join TBL_DONEM D "
                                        "on D.REF = P.DONEM_REF where D.YIL = %1 and D.AY > %2 and P.SICIL_REF in %3")
                             .arg(donem.YIL).arg(donem.AY).arg(anahtarListesi(siciller.mid(p, kListeParcasi))));
        while (s.Sonraki())
            r.append({s.Deger(0).toInt(), s.Deger(1).toInt(), s.Deger(2).toInt()});
    }
    return r;
}

QVariant TPuantajServisi::satirEkle(TPuantaj &r, const QDateTime &zaman)
{
    // The creation audit columns are filled before binding, with the same time the caller gives
    // the record's entry.
    denetimDoldur(r, true, zaman);
    const YazimKolonlari &k = yazimKolonlari();
    const Dialect &d = m_dm.dialect();
    // The INSERT text is built once per service and kept in m_ekleSql. Binding is by position in
    // Adlar order, which Kolonlar and Turler follow.
    if (m_ekleSql.isEmpty())
        m_ekleSql = d.insertSql(kTablo, k.Adlar, QStringLiteral("REF"), true);
    const QString &sql = m_ekleSql;
    QSqlQuery &q = m_dm.PreparedQuery(sql);
    for (int i = 0; i < k.Kolonlar.size(); ++i)
        q.bindValue(i, d.toDb(PuantajDegerOku(r, *k.Kolonlar[i]), k.Turler[i]));
    if (!q.exec())
        ThrowSqlError(q.lastError(), sql);
    QVariant ref;
    // Backends whose INSERT returns the key as a row are read with next(); others report it
    // through lastInsertId. finish() releases the prepared statement for its next use.
    if (d.insertReturnsKeyRow())
        ref = q.next() ? q.value(0) : QVariant();
    else
        ref = q.lastInsertId();
    q.finish();
    r.REF = ref.toInt();
    return r.REF;
}

void TPuantajServisi::satirGuncelle(TPuantaj &r, const QDateTime &zaman)
{
    denetimDoldur(r, false, zaman);
    const YazimKolonlari &k = yazimKolonlari();
    const Dialect &d = m_dm.dialect();
    // Built once per process: every non-key column as "NAME = ?", then "WHERE REF = ?". The key is
    // bound at index Kolonlar.size(), right after the column values.
    static const QString sql = QStringLiteral("UPDATE TBL_PUANTAJ SET ") + k.Adlar.join(QStringLiteral(" = ?, "))
                               + QStringLiteral(" = ? WHERE REF = ?");
    QSqlQuery &q = m_dm.PreparedQuery(sql);
    int i = 0;
    for (; i < k.Kolonlar.size(); ++i)
        q.bindValue(i, d.toDb(PuantajDegerOku(r, *k.Kolonlar[i]), k.Turler[i]));
    q.bindValue(i, r.REF);
    if (!q.exec())
        ThrowSqlError(q.lastError(), sql);
    const int n = q.numRowsAffected();
    q.finish();
    // Zero affected rows means the row disappeared after it was read; the VemoError becomes this
    // item's error in donemiYenidenHesapla.
    if (n == 0)
        throw VemoError(QStringLiteral("Güncellenecek kayıt bulunamadı; başka bir kullanıcı silmiş olabilir."));
}

bool TPuantajServisi::eksikKayitEkle(TTopluIslem &is, const DonemOnbellek &d, const SicilKaydi *sicil, TTopluKayit &k)
{
    // An employee whose row the block could not read becomes an error for this item, not a stop of
    // the batch.
    if (!sicil)
        throw VemoError(QStringLiteral("Sicil bulunamadı! (Kayıt No: %1)").arg(k.SicilRef));
    TPuantajAcilis a = yeniKayit(d, sicil->Bilgi, sicil->AdSoyad, false);
    k.AdSoyad = a.AdSoyad;
    // Unlike the record screen, a batch does not store a record whose calculation failed; the
    // warning becomes the item's error.
    if (a.HesapHatasi)
        throw VemoError(a.Uyari);
    a.Kayit.SICIL_REF = k.SicilRef;
    a.Kayit.DONEM_REF = d.Donem.Bilgi.REF;
    KaydetmeKontrolu(a);
    try {
        is.Kaydet([&] { // row and entry, or neither
            const QDateTime zaman = is.Zaman();
            TKayitZiyareti ziyaret(m_dm);
            ziyaret.Ac(TKayitZiyareti::TTur::YeniKayit, Baslik, kTablo, zaman);
            const QVariant ref = satirEkle(a.Kayit, zaman);
            ziyaret.Kaydedildi(ref, TAppLogger::EntTipEkran, zaman);
        });
    } catch (const TKisitHatasi &e) {
        // Another run (or a clerk) stored the record after the block looked: it is there, so skipped.
        if (e.Tur() != TKisitHatasi::TTur::Benzersiz || mevcutKayitRef(d.Donem.Bilgi.REF, k.SicilRef).isNull())
            throw;
        return false;
    }
    // A warning from varsayilanlar is kept on the item, so TopluPuantaj lists it among the
    // warnings.
    k.Mesaj = a.Uyari;
    return true;
}

TTopluSonuc TPuantajServisi::TopluPuantaj(int donemRef, const QList<int> &siciller, const TopluIlerleme &ilerleme,
                                          const std::atomic_bool *durdur)
{
    const DonemOnbellek d = donemOnbellek(donemRef);
    TTopluSonuc s;
    s.Toplam = int(siciller.size());
    QSet<int> olanlar;
    QHash<int, SicilKaydi> sicil;
    QString sonAd;
    TTopluIslem is(m_dm);
    // Per block, the existing-record set and the employees are read for just that slice, so memory
    // stays bounded by the block size.
    is.BlokBasi = [&](int ilk, int adet) {
        const QList<int> blok = siciller.mid(ilk, adet);
        olanlar = kaydiOlanlar(donemRef, blok);
        sicil = sicilleriOku(blok, d.Donem.Bilgi);
    };
    is.Isle = [&](int i) {
        TTopluKayit k{siciller[i], QString(), QString()};
        // Employees who already have a record are counted as skipped without any further read.
        if (olanlar.contains(k.SicilRef)) {
            ++s.Atlanan;
            return;
        }
        const auto it = sicil.constFind(k.SicilRef);
        try {
            if (!eksikKayitEkle(is, d, it == sicil.constEnd() ? nullptr : &*it, k)) {
                ++s.Atlanan;
            } else {
                ++s.Kaydedilen;
                s.KaydedilenSiciller << k.SicilRef;
                if (!k.Mesaj.isEmpty())
                    s.Uyarilar.append(k);
            }
        } catch (const VemoError &e) {
            // The item's error is recorded, and the run continues with the next employee.
            k.Mesaj = e.message();
            s.Hatalar.append(k);
        }
        // The last name seen is what the block's progress report shows.
        if (!k.AdSoyad.isEmpty())
            sonAd = k.AdSoyad;
    };
    is.BlokSonu = [&](int yapilan) {
        if (ilerleme)
            ilerleme(yapilan, s.Toplam, sonAd);
    };
    // Calistir returns false when stopped through durdur; the counts reached so far are returned.
    s.Durduruldu = !is.Calistir(int(siciller.size()), durdur);
    return s;
}

void TPuantajServisi::kayitYenidenHesapla(TTopluIslem &is, const DonemOnbellek &d, const SicilKaydi *sicil,
                                           const OkunanKayit &o, TTopluKayit &k)
{
    if (!sicil)
        throw VemoError(QStringLiteral("Sicil bulunamadı! (Kayıt No: %1)").arg(k.SicilRef));
    TPuantajAcilis a;
    a.Yeni = false;
    a.AdSoyad = sicil->AdSoyad;
    k.AdSoyad = a.AdSoyad;
    baglamKur(a.Hesap.Baglam, d, sicil->Bilgi);
    a.Kayit = o.Kayit;
    // The stored inputs are recalculated with the current period, coefficients and employee bases,
    // and the manual bits are kept.
    elleGirileniKoruyarakHesapla(a);
    a.Kayit.SICIL_REF = k.SicilRef;
    a.Kayit.DONEM_REF = d.Donem.Bilgi.REF;
    KaydetmeKontrolu(a);
    is.Kaydet([&] { // row and entry, or neither
        const QDateTime zaman = is.Zaman();
        TKayitZiyareti ziyaret(m_dm);
        ziyaret.Ac(TKayitZiyareti::TTur::Degisiklik, Baslik, kTablo, zaman);
        const QVector<QVariant> yeni = satirDegerleri(a.Kayit);
        satirGuncelle(a.Kayit, zaman);
        // The change lines compare o.Satir, as read under lock, with the values computed just
        // before the update, column by column in Alanlar order.
        ziyaret.Kaydedildi(o.Kayit.REF, TAppLogger::EntTipEkran, zaman, yazimKolonlari().Alanlar, o.Satir, yeni);
    });
}

bool TPuantajServisi::donemiYenidenHesapla(TTopluIslem &is, const DonemOnbellek &d, const QList<KayitAnahtari> &kayitlar,
                                          YenidenHesap &h)
{
    QHash<int, OkunanKayit> okunan;
    QHash<int, SicilKaydi> sicil;
    QString sonAd;
    is.BlokBasi = [&](int ilk, int adet) {
        QList<int> refler, siciller;
        // Records of employees already passed over are not read, so their rows are not locked
        // either.
        for (int i = ilk; i < ilk + adet; ++i)
            if (!h.Birakilan.contains(kayitlar[i].SicilRef)) {
                refler << kayitlar[i].Ref;
                siciller << kayitlar[i].SicilRef;
            }
        okunan = kayitlariOku(refler);
        sicil = sicilleriOku(siciller, d.Donem.Bilgi);
    };
    is.Isle = [&](int i) {
        TTopluKayit k{kayitlar[i].SicilRef, QString(), QString()};
        const auto o = okunan.constFind(kayitlar[i].Ref);
        if (h.Birakilan.contains(k.SicilRef) || o == okunan.constEnd())
            return; // passed over, or deleted meanwhile: nothing to recalculate
        const auto it = sicil.constFind(k.SicilRef);
        try {
            kayitYenidenHesapla(is, d, it == sicil.constEnd() ? nullptr : &*it, *o, k);
            ++h.Sonuc.Kaydedilen;
            h.Sonuc.KaydedilenSiciller << k.SicilRef;
        } catch (const VemoError &e) {
            k.Mesaj = h.HataOnEki + e.message();
            h.Sonuc.Hatalar.append(k);
            // With SonrakileriBirak set, a failure drops the employee from the remaining months,
            // whose cumulative bases would include this month's record.
            if (h.SonrakileriBirak)
                h.Birakilan.insert(k.SicilRef);
        }
        if (!k.AdSoyad.isEmpty())
            sonAd = k.AdSoyad;
    };
    is.BlokSonu = [&](int yapilan) {
        // Progress adds the records of earlier periods (h.Yapilan), so a run over several months
        // reports one rising count against Sonuc.Toplam.
        if (h.Ilerleme)
            h.Ilerleme(h.Yapilan + yapilan, h.Sonuc.Toplam, sonAd);
    };
    const bool bitti = is.Calistir(int(kayitlar.size()), h.Durdur);
    // Advanced by the whole list even when the run was stopped; the caller then breaks out.
    h.Yapilan += int(kayitlar.size());
    return bitti;
}

TTopluSonuc TPuantajServisi::DonemiYenidenHesapla(int donemRef, const TopluIlerleme &ilerleme,
                                                  const std::atomic_bool *durdur)
{
    const DonemOnbellek d = donemOnbellek(donemRef);
    QList<KayitAnahtari> kayitlar;
    // Ordered by employee, then key, and processed in that order.
    Satirlar s(m_dm, QStringLiteral("select REF, SICIL_REF from TBL_PUANTAJ where ") + AnahtarKosulu(donemRef, QStringLiteral("DONEM_REF"))
                         + QStringLiteral(" order by SICIL_REF, REF"));
    while (s.Sonraki())
        kayitlar.append({s.Deger(0).toInt(), s.Deger(1).toInt(), donemRef});
    // A single period: SonrakileriBirak stays false and no error prefix is used.
    YenidenHesap h;
    h.Sonuc.Toplam = int(kayitlar.size());
    h.Ilerleme = ilerleme;
    h.Durdur = durdur;
    TTopluIslem is(m_dm);
    h.Sonuc.Durduruldu = !donemiYenidenHesapla(is, d, kayitlar, h);
    return h.Sonuc;
}

QList<int> TPuantajServisi::SonrakiAyKaydiOlanlar(int donemRef, const QList<int> &siciller)
{
    QList<int> r;
    QSet<int> gorulen;
    // Keeps each employee's first occurrence, in the order the query returned them.
    for (const KayitAnahtari &k : sonrakiKayitlar(DonemYukle(donemRef).Bilgi, siciller))
        if (!gorulen.contains(k.SicilRef)) {
            gorulen.insert(k.SicilRef);
            r << k.SicilRef;
        }
    return r;
}

int TPuantajServisi::SonrakiAyKayitSayisi(int donemRef, const QList<int> &siciller)
{
    // Counts records, so an employee with several later periods is counted more than once.
    return int(sonrakiKayitlar(DonemYukle(donemRef).Bilgi, siciller).size());
}

TTopluSonuc TPuantajServisi::SonrakiAylariHesapla(int donemRef, const QList<int> &siciller, const TopluIlerleme &ilerleme,
                                                  const std::atomic_bool *durdur)
{
    const TDonemKaydi donem = DonemYukle(donemRef);
    const QList<KayitAnahtari> kayitlar = sonrakiKayitlar(donem.Bilgi, siciller);
    // Month by month: a month's cumulative bases include the months recalculated before it.
    QSet<int> donemler;
    for (const KayitAnahtari &k : kayitlar)
        donemler.insert(k.DonemRef);
    QList<DonemOnbellek> onbellek;
    // Each later period gets its own cache, read once before any recalculation.
    for (int ref : donemler)
        onbellek << donemOnbellek(ref);
    // Sorted by month, then period key. For periods (AY 5, REF 12) and (AY 4, REF 30), month 4
    // runs first.
    std::sort(onbellek.begin(), onbellek.end(), [](const DonemOnbellek &a, const DonemOnbellek &b) {
        return std::pair(a.Donem.Bilgi.AY, a.Donem.Bilgi.REF) < std::pair(b.Donem.Bilgi.AY, b.Donem.Bilgi.REF);
    });
    YenidenHesap h;
    h.Sonuc.Toplam = int(kayitlar.size());
    h.Ilerleme = ilerleme;
    h.Durdur = durdur;
    h.SonrakileriBirak = true;
    TTopluIslem is(m_dm);
    for (const DonemOnbellek &d : onbellek) {
        QList<KayitAnahtari> ayinKayitlari;
        // Picks this month's records out of the full list and orders them by employee, then key.
        for (const KayitAnahtari &k : kayitlar)
            if (k.DonemRef == d.Donem.Bilgi.REF)
                ayinKayitlari << k;
        std::sort(ayinKayitlari.begin(), ayinKayitlari.end(), [](const KayitAnahtari &a, const KayitAnahtari &b) {
            return std::pair(a.SicilRef, a.Ref) < std::pair(b.SicilRef, b.Ref);
        });
        // Each error message of this month starts with the period code and ": ".
        h.HataOnEki = d.Donem.KOD + QStringLiteral(": ");
        // A stop ends the loop: later months stay untouched, and the result is marked Durduruldu.
        if (!donemiYenidenHesapla(is, d, ayinKayitlari, h)) {
            h.Sonuc.Durduruldu = true;
            break;
        }
    }
    return h.Sonuc;
}
