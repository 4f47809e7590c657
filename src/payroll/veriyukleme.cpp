/*
 * Loads a JSON document of workplaces, periods, employees, payroll records, company data, general
 * settings and two flags into the database in one transaction. The flags cover official
 * coefficients and legal rules. TVeriYukleme::Yukle locks the tables, then lets Yukleme::Denetle
 * read and check every member without writing. If anything was found, it throws TVeriYuklemeHatasi
 * with all problems at once. Only then does Yukleme::Yaz insert the rows, in an order where each
 * reference by code finds its row, and return row counts per table. Rows name one another by KOD;
 * keys are looked up only while writing.
 */
#include "veriyukleme.h"

#include "donemvarsayilan.h"
#include "genelayarkodlari.h"
#include "puantajservisi.h"
#include "puantajvarsayilan.h"
#include "resmikatsayilar.h"
#include "sgkbildirge.h"
#include "sicilsecenekleri.h"

#include "core/textrules.h"
#include "core/turkishcase.h"
#include "core/validation.h"
#include "data/applogger.h"
#include "data/currentparam.h"
#include "data/dm.h"
#include "data/kayitziyareti.h"
#include "data/schema.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// The document's top-level members; Denetle reports any other key as unknown.
const QString kIsyerleri = QStringLiteral("isyerleri");
const QString kDonemler = QStringLiteral("donemler");
const QString kSiciller = QStringLiteral("siciller");
const QString kPuantajlar = QStringLiteral("puantajlar");
const QString kResmi = QStringLiteral("resmiKatsayilar");
const QString kYasal = QStringLiteral("yasalKurallar");
const QString kKurum = QStringLiteral("kurum");
const QString kGenelAyarlar = QStringLiteral("genelAyarlar");

// The company's own columns of the parameter row ("Program Ayarları": "Ana Bilgi" and "Yetkililer").
// The connection secrets, the earnings definitions and the program's own columns are not a company's data.
const QStringList &kurumKolonlari()
{
    // Built once on first use: 11 fixed columns plus YETKILI1_BASLIK through YETKILI3_UNVAN, 20
    // names in all.
    static const QStringList kolonlar = [] {
        QStringList k{QStringLiteral("UNVAN"),      QStringLiteral("ADRES"),   QStringLiteral("ILCE"),
                      QStringLiteral("SEHIR"),      QStringLiteral("ULKE"),    QStringLiteral("EPOSTA"),
                      QStringLiteral("VERGIDAIRE"), QStringLiteral("VERGINO"), QStringLiteral("TELEFON"),
                      QStringLiteral("FAKS"),       QStringLiteral("IL_KODU")};
        for (int i = 1; i <= 3; ++i)
            for (const char *part : {"BASLIK", "ADI", "UNVAN"})
                k << QStringLiteral("YETKILI%1_%2").arg(i).arg(QLatin1String(part));
        return k;
    }();
    return kolonlar;
}

// A code as the database compares it: Turkish case rules, so "i1" and "İ1" are one code.
QString kodAnahtari(const QString &kod)
{
    // Trimmed first, so " A1" and "a1" give one key. Used for every duplicate and membership set
    // below.
    return AnsiUpperCaseTr(kod.trimmed());
}

QString tarihMetni(const QDate &d)
{
    // The day.month.year form used in the messages.
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// Columns a document may not set: the key and what the save fills in itself.
bool yazilamaz(const QString &kolon)
{
    return kolon == u"REF" || schema::auditColumns.contains(kolon) || kolon == u"KAYIT_GECMIS";
}

// One row of a member, checked: its columns as the table takes them and the references by code.
struct Satir
{
    QString Etiket; // "siciller[3]" for the messages
    // Column name as the schema spells it, mapped to the converted value. A rejected value is
    // stored as null next to its problem.
    QVariantMap Degerler;
    QString Ref1, Ref2; // ISYERI_KOD; DONEM_KOD and SICIL_KOD; KATSAYI_TARIH as ISO text
};

// One load. Denetle fills the member lists and Sorunlar, and Yaz writes what Denetle gathered
// without checking again. Yukle calls Yaz only when Sorunlar is empty.
class Yukleme
{
public:
    Yukleme(TDM &dm, const QJsonObject &belge) : m_dm(dm), m_belge(belge) {}

    // Every problem found, labelled by member and index. Checks go on after a problem, so one run
    // reports them all.
    QStringList Sorunlar;

    void Denetle();
    QList<QPair<QString, int>> Yaz();

private:
    const QList<TField> &alanlar(const TTable &t);
    QList<QJsonObject> satirlar(const QString &uye);
    QVariant deger(const QJsonValue &v, const TField &f, const QString &etiket);
    Satir tabloSatiri(const TTable &t, const QJsonObject &o, const QString &etiket, const QStringList &referanslar);
    void kodDenetle(const TTable &t, const QString &uye, QList<Satir> &rows);
    QVariant refBul(const TTable &t, const QString &kod);
    QVariant katsayiBul(const QDate &tarih);
    bool resmiKatsayiVar(const QDate &tarih) const;
    void donemVarsayilanlari();
    void kurumDenetle();
    void genelAyarlarDenetle();
    // Two date columns of the row with the code (a period's pay interval, an employee's hire and exit),
    // from the document's rows, else from the database.
    std::pair<QDate, QDate> tarihler(const QList<Satir> &belgedekiler, const TTable &t, const QString &kod,
                                     const QString &ilk, const QString &son);
    void calismaDenetle(const Satir &puantaj);
    int ekle(const TTable &t, const QString &baslik, const QVariantMap &degerler);
    void kurumYaz();
    void genelAyarlarYaz();

    TDM &m_dm;
    QJsonObject m_belge;
    // Fields per table name, read once per load.
    QHash<QString, QList<TField>> m_alanlar;
    // Filled by Denetle in document order, and written by Yaz in that order.
    QList<Satir> m_isyerleri, m_donemler, m_siciller, m_puantajlar;
    // Upper-cased column name, mapped to trimmed text or null for an empty text.
    QVariantMap m_kurum;
    QList<QPair<QString, int>> m_genelAyarlar; // code as the list spells it, value
};

const QList<TField> &Yukleme::alanlar(const TTable &t)
{
    auto it = m_alanlar.find(t.TableName);
    if (it == m_alanlar.end()) {
        TQuery q(&m_dm);
        // Opening the table's query with no rows yields its field list without reading data.
        m_dm.QueryEsitle(t, q);
        q.OpenEmpty();
        it = m_alanlar.insert(t.TableName, q.Fields());
    }
    return *it;
}

QList<QJsonObject> Yukleme::satirlar(const QString &uye)
{
    QList<QJsonObject> r;
    const QJsonValue v = m_belge.value(uye);
    // A missing or null member means nothing to load, not a problem.
    if (v.isUndefined() || v.isNull())
        return r;
    if (!v.isArray()) {
        Sorunlar << QStringLiteral("\"%1\" bir dizi olmalı.").arg(uye);
        return r;
    }
    const QJsonArray a = v.toArray();
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!a[i].isObject())
            Sorunlar << QStringLiteral("%1[%2]: bir nesne olmalı.").arg(uye).arg(i);
        r << a[i].toObject(); // an empty object for a wrong one: its own problems follow
    }
    return r;
}

QVariant Yukleme::deger(const QJsonValue &v, const TField &f, const QString &etiket)
{
    // JSON null stays null for every column type, including blobs.
    if (v.isNull())
        return QVariant();
    const auto sorun = [&](const QString &beklenen) {
        Sorunlar << QStringLiteral("%1: %2 için %3 bekleniyor.").arg(etiket, f.Name, beklenen);
        return QVariant();
    };
    switch (f.Type) {
    case schema::ColType::Text:
    case schema::ColType::Memo:
        return v.isString() ? QVariant(v.toString()) : sorun(QStringLiteral("metin"));
    case schema::ColType::Integer:
        // true and false are taken as 1 and 0 for integer columns.
        if (v.isBool())
            return v.toBool() ? 1 : 0;
        // Fractions and magnitudes beyond int fail: 2.5 and 3e9 are problems, while 7.0 gives 7.
        if (!v.isDouble() || v.toDouble() != std::trunc(v.toDouble()) || std::fabs(v.toDouble()) > 2147483647)
            return sorun(QStringLiteral("tam sayı"));
        return int(v.toDouble());
    case schema::ColType::Float:
        return v.isDouble() ? QVariant(v.toDouble()) : sorun(QStringLiteral("sayı"));
    case schema::ColType::DateTime: {
        // A full ISO date-time is tried first, then a bare YYYY-MM-DD date at midnight. A
        // non-string gives an empty text, which fails both.
        QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODate);
        if (!t.isValid()) {
            const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
            if (d.isValid())
                t = QDateTime(d, QTime(0, 0));
        }
        return t.isValid() ? QVariant(t) : sorun(QStringLiteral("\"YYYY-AA-GG\" biçiminde tarih"));
    }
    // Blob columns cannot be filled from JSON; any non-null value is reported.
    case schema::ColType::Blob: return sorun(QStringLiteral("(yüklenemeyen bir sütun:) boş değer"));
    }
    return QVariant();
}

Satir Yukleme::tabloSatiri(const TTable &t, const QJsonObject &o, const QString &etiket, const QStringList &referanslar)
{
    const QList<TField> &fs = alanlar(t);
    // Reference keys are codes rather than columns. They are kept trimmed in Ref1 when listed
    // first, else in Ref2, and resolved to keys only when writing.
    Satir s{etiket, {}, {}, {}};
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString ad = it.key();
        if (referanslar.contains(ad)) {
            const QString kod = it.value().isString() ? it.value().toString().trimmed() : QString();
            // A missing or non-string code is reported but still stored as empty.
            if (kod.isEmpty())
                Sorunlar << QStringLiteral("%1: %2 metin olarak verilmeli.").arg(etiket, ad);
            (ad == referanslar.first() ? s.Ref1 : s.Ref2) = kod;
            continue;
        }
        // Names match case-insensitively, and the value is stored under the schema's spelling, so
        // later lookups such as "KOD" find it.
        const auto f = std::find_if(fs.begin(), fs.end(), [&](const TField &x) { return x.Name.compare(ad, Qt::CaseInsensitive) == 0; });
        if (f == fs.end() || yazilamaz(f->Name)) {
            Sorunlar << QStringLiteral("%1: %2 tablosunda yüklenebilecek bir \"%3\" sütunu yok.").arg(etiket, t.TableName, ad);
            continue;
        }
        s.Degerler.insert(f->Name, deger(it.value(), *f, etiket));
    }
    return s;
}

QVariant Yukleme::refBul(const TTable &t, const QString &kod)
{
    // The code is passed as a bound parameter; the result is null when no row has it.
    return m_dm.ScalarSQL(QStringLiteral("select REF from %1 where KOD = ?").arg(t.TableName), {kod});
}

QVariant Yukleme::katsayiBul(const QDate &tarih)
{
    // min(REF) picks one set when several share the date, and gives null when none does.
    return m_dm.ScalarSQL(QStringLiteral("select min(REF) from TBL_KATSAYI where TARIH = ") + m_dm.QuotedSQLDate(tarih));
}

bool Yukleme::resmiKatsayiVar(const QDate &tarih) const
{
    // Official sets count only when the document loads them, because Yaz adds them before writing
    // the periods.
    if (!m_belge.value(kResmi).toBool())
        return false;
    for (const TResmiKatsayi &k : ResmiKatsayilar())
        if (k.Tarih == tarih)
            return true;
    return false;
}

// KOD given, and neither stored already nor twice in the document.
void Yukleme::kodDenetle(const TTable &t, const QString &uye, QList<Satir> &rows)
{
    // Document codes are compared by kodAnahtari. A repeat is reported as a duplicate, and only a
    // first occurrence is looked up in the table.
    QSet<QString> gorulen;
    for (const Satir &s : rows) {
        const QString kod = s.Degerler.value(QStringLiteral("KOD")).toString().trimmed();
        if (kod.isEmpty()) {
            Sorunlar << QStringLiteral("%1: KOD verilmemiş.").arg(s.Etiket);
            continue;
        }
        if (gorulen.contains(kodAnahtari(kod)))
            Sorunlar << QStringLiteral("%1: \"%2\" kodu belgede birden çok kez var.").arg(s.Etiket, kod);
        else if (!refBul(t, kod).isNull())
            Sorunlar << QStringLiteral("%1: \"%2\" kodlu kayıt zaten var (%3).").arg(s.Etiket, kod, uye);
        gorulen.insert(kodAnahtari(kod));
    }
}

// The dates and the description the period screen proposes for its year and month, where the
// document gives none: the records' checks and the write see the same period.
void Yukleme::donemVarsayilanlari()
{
    // Reads YIL and AY after conversion; a missing one reaches DonemAyVarsayilanlari as 0.
    for (Satir &s : m_donemler) {
        const TDonemVarsayilan v = DonemAyVarsayilanlari(s.Degerler.value(QStringLiteral("YIL")).toInt(),
                                                         s.Degerler.value(QStringLiteral("AY")).toInt());
        // A zero Yil means no proposal, and the row keeps only what the document gave.
        if (v.Yil == 0)
            continue;
        // Only absent columns are filled; a column the document set, even to null, is kept.
        for (const auto &[kolon, deger] : {std::pair{"BASLANGIC_TRH", QVariant(v.BaslangicTrh.startOfDay())},
                                           std::pair{"BITIS_TRH", QVariant(v.BitisTrh.startOfDay())},
                                           std::pair{"BORDRO_TRH", QVariant(v.BordroTrh.startOfDay())},
                                           std::pair{"ACIKLAMA", QVariant(v.Aciklama)}})
            if (!s.Degerler.contains(QLatin1String(kolon)))
                s.Degerler.insert(QLatin1String(kolon), deger);
    }
}

void Yukleme::kurumDenetle()
{
    const QJsonValue v = m_belge.value(kKurum);
    if (v.isUndefined() || v.isNull())
        return;
    if (!v.isObject()) {
        Sorunlar << QStringLiteral("\"%1\" bir nesne olmalı.").arg(kKurum);
        return;
    }
    const schema::Table *param = schema::definition().table(u"TBL_PARAM");
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // Keys are upper-cased, so "unvan" and "UNVAN" name one column.
        const QString ad = it.key().toUpper();
        if (!kurumKolonlari().contains(ad)) {
            Sorunlar << QStringLiteral("%1: yüklenebilecek bir \"%2\" kurum bilgisi yok (%3).")
                            .arg(kKurum, it.key(), kurumKolonlari().join(QStringLiteral(", ")));
            continue;
        }
        // null is accepted and stored as null, clearing the column.
        if (!it.value().isString() && !it.value().isNull()) {
            Sorunlar << QStringLiteral("%1: %2 için metin bekleniyor.").arg(kKurum, ad);
            continue;
        }
        const QString metin = it.value().toString().trimmed();
        const schema::Column *c = param->column(ad);
        // The schema's length limits the text: with length 50, a 60-character text is reported and
        // not kept. A column with no length is not limited.
        if (c && c->length > 0 && metin.size() > c->length)
            Sorunlar << QStringLiteral("%1: %2 en çok %3 karakter olabilir (%4).").arg(kKurum, ad).arg(c->length).arg(metin.size());
        else
            m_kurum.insert(ad, metin.isEmpty() ? QVariant() : QVariant(metin));
    }
}

void Yukleme::genelAyarlarDenetle()
{
    const QJsonValue v = m_belge.value(kGenelAyarlar);
    if (v.isUndefined() || v.isNull())
        return;
    if (!v.isObject()) {
        Sorunlar << QStringLiteral("\"%1\" bir nesne olmalı.").arg(kGenelAyarlar);
        return;
    }
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // Each key must name a known setting; its stored spelling comes from kod->Kod, not from
        // the key.
        const TGenelAyarKodu *kod = GenelAyarKodu(it.key());
        if (!kod) {
            Sorunlar << QStringLiteral("%1: \"%2\" adlı bir genel ayar yok.").arg(kGenelAyarlar, it.key());
            continue;
        }
        const QJsonValue d = it.value();
        // The settings hold integers: Evet/Hayır as 1/0, colours as their number.
        if (kod->Tur == gaOnay && d.isBool()) {
            m_genelAyarlar << qMakePair(kod->Kod, d.toBool() ? 1 : 0);
        } else if (kod->Tur != gaOnay && d.isDouble() && d.toDouble() == std::trunc(d.toDouble())
                   && std::fabs(d.toDouble()) <= 2147483647) {
            m_genelAyarlar << qMakePair(kod->Kod, int(d.toDouble()));
        } else {
            Sorunlar << QStringLiteral("%1: %2 (%3) için %4 bekleniyor.")
                            .arg(kGenelAyarlar, kod->Kod, kod->Aciklama,
                                 kod->Tur == gaOnay ? QStringLiteral("true ya da false") : QStringLiteral("tam sayı"));
        }
    }
}

std::pair<QDate, QDate> Yukleme::tarihler(const QList<Satir> &belgedekiler, const TTable &t, const QString &kod,
                                          const QString &ilk, const QString &son)
{
    // Document rows win over the database, matched by kodAnahtari, so a period in this load uses
    // its own or its proposed dates.
    for (const Satir &s : belgedekiler)
        if (kodAnahtari(s.Degerler.value(QStringLiteral("KOD")).toString()) == kodAnahtari(kod))
            return {TarihDegeri(s.Degerler.value(ilk)), TarihDegeri(s.Degerler.value(son))};
    auto q = m_dm.OpenSQL(QStringLiteral("select %1, %2 from %3 where KOD = ").arg(ilk, son, t.TableName)
                          + TQonDM::QuotedStr(kod));
    // An unknown code gives two invalid dates.
    if (q->IsEmpty())
        return {};
    return {TarihDegeri(q->Value(0)), TarihDegeri(q->Value(1))};
}

// A record for an employee the period's list does not show would be paid and declared for a month
// the employee did not work in.
void Yukleme::calismaDenetle(const Satir &p)
{
    // Ref1 is DONEM_KOD and Ref2 is SICIL_KOD. Without both period dates the check is skipped;
    // otherwise DonemdeCalisiyor decides from the employee's dates.
    const auto [bas, bit] = tarihler(m_donemler, *m_dm.Donem, p.Ref1, QStringLiteral("BASLANGIC_TRH"), QStringLiteral("BITIS_TRH"));
    const auto [giris, cikis] = tarihler(m_siciller, *m_dm.Sicil, p.Ref2, QStringLiteral("ISE_GIRIS_TARIHI"),
                                         QStringLiteral("ISTEN_CIKIS_TARIHI"));
    if (!bas.isValid() || !bit.isValid() || DonemdeCalisiyor(giris, cikis, bas, bit))
        return;
    // The message names the employee's dates, or says that no hire date is known.
    QString calisma = giris.isValid() ? QStringLiteral("işe giriş ") + tarihMetni(giris) : QStringLiteral("işe giriş tarihi yok");
    if (cikis.isValid())
        calisma += QStringLiteral(", işten çıkış ") + tarihMetni(cikis);
    Sorunlar << QStringLiteral("%1: %2 kodlu sicil (%3) %4 dönemi (%5–%6) bu dönemde çalışmıyor.")
                    .arg(p.Etiket, p.Ref2, calisma, p.Ref1, tarihMetni(bas), tarihMetni(bit));
}

void Yukleme::Denetle()
{
    // Unknown top-level keys are reported before any member is read.
    static const QSet<QString> uyeler = {kResmi, kYasal, kKurum, kGenelAyarlar, kIsyerleri, kDonemler, kSiciller, kPuantajlar};
    for (auto it = m_belge.begin(); it != m_belge.end(); ++it)
        if (!uyeler.contains(it.key()))
            Sorunlar << QStringLiteral("Bilinmeyen üye: \"%1\".").arg(it.key());
    // The flags are checked only when present; Yaz acts on kYasal only when given and on kResmi
    // only when true.
    for (const QString &b : {kResmi, kYasal})
        if (m_belge.contains(b) && !m_belge.value(b).isBool())
            Sorunlar << QStringLiteral("\"%1\" true ya da false olmalı.").arg(b);

    // Each row is labelled like "donemler[2]" for its messages.
    const auto oku = [&](const QString &uye, const TTable &t, const QStringList &refs, QList<Satir> &hedef) {
        const QList<QJsonObject> rows = satirlar(uye);
        for (qsizetype i = 0; i < rows.size(); ++i)
            hedef << tabloSatiri(t, rows[i], QStringLiteral("%1[%2]").arg(uye).arg(i), refs);
    };
    // Workplaces, periods and employees are all read before the code checks, because the cross
    // checks below use all three lists.
    oku(kIsyerleri, *m_dm.Isyeri, {}, m_isyerleri);
    oku(kDonemler, *m_dm.Donem, {QStringLiteral("KATSAYI_TARIH")}, m_donemler);
    oku(kSiciller, *m_dm.Sicil, {QStringLiteral("ISYERI_KOD")}, m_siciller);
    kodDenetle(*m_dm.Isyeri, kIsyerleri, m_isyerleri);
    kodDenetle(*m_dm.Donem, kDonemler, m_donemler);
    kodDenetle(*m_dm.Sicil, kSiciller, m_siciller);
    // Runs before the payroll checks, so calismaDenetle reads the proposed dates.
    donemVarsayilanlari();
    kurumDenetle();
    genelAyarlarDenetle();

    for (Satir &s : m_isyerleri) {
        const QString girilen = s.Degerler.value(QStringLiteral("KANUN_NO")).toString();
        // The stored value becomes BildirgeKanunNo's form, and an empty result is reported with
        // the text as given.
        const QString kanun = BildirgeKanunNo(girilen);
        if (kanun.isEmpty())
            Sorunlar << QStringLiteral("%1: Teşvik kanun numarası en çok 5 rakam olmalıdır (%2).").arg(s.Etiket, girilen);
        else
            s.Degerler.insert(QStringLiteral("KANUN_NO"), kanun);
    }
    for (const Satir &s : m_donemler) {
        // For periods, Ref1 is KATSAYI_TARIH. The set must exist already or be among the official
        // sets this load adds.
        if (s.Ref1.isEmpty())
            continue;
        const QDate tarih = QDate::fromString(s.Ref1, Qt::ISODate);
        if (!tarih.isValid())
            Sorunlar << QStringLiteral("%1: KATSAYI_TARIH \"YYYY-AA-GG\" biçiminde olmalı (%2).").arg(s.Etiket, s.Ref1);
        else if (katsayiBul(tarih).isNull() && !resmiKatsayiVar(tarih))
            Sorunlar << QStringLiteral("%1: %2 tarihli katsayı seti yok.").arg(s.Etiket, tarih.toString(QStringLiteral("dd.MM.yyyy")));
    }
    // Workplaces of this document count as existing, so employees may name them by code before
    // they are written.
    QSet<QString> belgedekiIsyerleri;
    for (const Satir &s : m_isyerleri)
        belgedekiIsyerleri.insert(kodAnahtari(s.Degerler.value(QStringLiteral("KOD")).toString()));
    for (Satir &s : m_siciller) {
        const QString tc = s.Degerler.value(QStringLiteral("TC_KIMLIK")).toString();
        if (!tc.isEmpty() && !TCKimlikGecerli(tc))
            Sorunlar << QStringLiteral("%1: Geçersiz TC kimlik numarası (%2)").arg(s.Etiket, tc);
        const QString iban = s.Degerler.value(QStringLiteral("BANKA_IBAN")).toString();
        // Spaces are removed only for the check; the stored IBAN keeps them.
        if (!iban.isEmpty() && !IBANGecerli(QString(iban).remove(QLatin1Char(' '))))
            Sorunlar << QStringLiteral("%1: Geçersiz IBAn numarası (%2)").arg(s.Etiket, iban);
        if (!s.Ref1.isEmpty() && !belgedekiIsyerleri.contains(kodAnahtari(s.Ref1)) && refBul(*m_dm.Isyeri, s.Ref1).isNull())
            Sorunlar << QStringLiteral("%1: \"%2\" kodlu işyeri yok.").arg(s.Etiket, s.Ref1);
    }

    // Payroll records: the pair by code, then the record's own columns.
    QSet<QString> belgedekiDonemler, belgedekiSiciller, ciftler;
    for (const Satir &s : m_donemler)
        belgedekiDonemler.insert(kodAnahtari(s.Degerler.value(QStringLiteral("KOD")).toString()));
    for (const Satir &s : m_siciller)
        belgedekiSiciller.insert(kodAnahtari(s.Degerler.value(QStringLiteral("KOD")).toString()));
    const QList<QJsonObject> rows = satirlar(kPuantajlar);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString etiket = QStringLiteral("%1[%2]").arg(kPuantajlar).arg(i);
        Satir s{etiket, {}, {}, {}};
        for (auto it = rows[i].begin(); it != rows[i].end(); ++it) {
            const QString ad = it.key();
            // Codes are not type-checked here: toString gives an empty text for a non-string,
            // which is then reported as missing.
            if (ad == u"DONEM_KOD" || ad == u"SICIL_KOD") {
                (ad == u"DONEM_KOD" ? s.Ref1 : s.Ref2) = it.value().toString().trimmed();
                continue;
            }
            // Columns come from the payroll column list, not the schema, and the key references
            // may be set only through the codes.
            const TPuantajKolon *k = PuantajKolonBul(ad);
            if (!k || yazilamaz(ad) || ad == u"DONEM_REF" || ad == u"SICIL_REF") {
                Sorunlar << QStringLiteral("%1: puantajda yüklenebilecek bir \"%2\" sütunu yok.").arg(etiket, ad);
                continue;
            }
            // EKSIK_GUN_NEDENI is the only text column; every other must be a JSON number or null.
            // A wrong value is reported and left out.
            const bool metin = ad == u"EKSIK_GUN_NEDENI";
            if (!it.value().isNull() && (metin ? !it.value().isString() : !it.value().isDouble()))
                Sorunlar << QStringLiteral("%1: %2 için %3 bekleniyor.").arg(etiket, ad, metin ? QStringLiteral("metin") : QStringLiteral("sayı"));
            else
                s.Degerler.insert(ad, it.value().toVariant());
        }
        const QString donem = kodAnahtari(s.Ref1), sicil = kodAnahtari(s.Ref2);
        if (donem.isEmpty() || sicil.isEmpty()) {
            Sorunlar << QStringLiteral("%1: DONEM_KOD ve SICIL_KOD verilmeli.").arg(etiket);
            continue;
        }
        // Document codes are not looked up because their rows do not exist yet. Their keys stay
        // null, which skips the existing-record query below.
        const QVariant donemRef = belgedekiDonemler.contains(donem) ? QVariant() : refBul(*m_dm.Donem, s.Ref1);
        const QVariant sicilRef = belgedekiSiciller.contains(sicil) ? QVariant() : refBul(*m_dm.Sicil, s.Ref2);
        if (!belgedekiDonemler.contains(donem) && donemRef.isNull())
            Sorunlar << QStringLiteral("%1: \"%2\" kodlu dönem yok.").arg(etiket, s.Ref1);
        if (!belgedekiSiciller.contains(sicil) && sicilRef.isNull())
            Sorunlar << QStringLiteral("%1: \"%2\" kodlu sicil yok.").arg(etiket, s.Ref2);
        // The pair is joined by a newline, so "A" with "B1" and "AB" with "1" stay different
        // pairs.
        if (ciftler.contains(donem + u'\n' + sicil))
            Sorunlar << QStringLiteral("%1: %2 dönemi ve %3 sicili için belgede birden çok puantaj var.").arg(etiket, s.Ref1, s.Ref2);
        else if (!donemRef.isNull() && !sicilRef.isNull()
                 && m_dm.RecordCountBySql(*m_dm.Puantaj, AnahtarKosulu(donemRef.toInt(), QStringLiteral("DONEM_REF")) + QStringLiteral(" and ")
                                                             + AnahtarKosulu(sicilRef.toInt(), QStringLiteral("SICIL_REF"))) > 0)
            Sorunlar << QStringLiteral("%1: %2 dönemi ve %3 sicili için puantaj zaten var.").arg(etiket, s.Ref1, s.Ref2);
        // Inserted even after a problem, so later repeats are reported too.
        ciftler.insert(donem + u'\n' + sicil);
        calismaDenetle(s);
        // Kept even with problems; Yaz runs only when none were found.
        m_puantajlar << s;
    }
}

// Inserts one row and saves it as a new record visit titled baslik, returning Kaydet's result as
// int.
int Yukleme::ekle(const TTable &t, const QString &baslik, const QVariantMap &degerler)
{
    TQuery q(&m_dm);
    m_dm.QueryEsitle(t, q);
    q.OpenEmpty();
    q.Append();
    for (auto it = degerler.begin(); it != degerler.end(); ++it)
        q.SetValue(it.key(), it.value());
    TKayitZiyareti ziyaret(m_dm);
    ziyaret.Ac(TKayitZiyareti::TTur::YeniKayit, baslik, t.TableName);
    return ziyaret.Kaydet(q, TDenetimKipi::SonDegisiklik, TAppLogger::EntTipEkran).toInt();
}

// The company's data on the parameter row, saved as "Program Ayarları" saves it.
void Yukleme::kurumYaz()
{
    TQuery q(&m_dm);
    m_dm.QueryEsitle(*m_dm.Param, q);
    // Only the parameter row is opened, with the dialect's row lock clause added.
    q.SQL = AnahtarSorgusu(m_dm.Param->TableName, m_dm.ParametreKaydiRef()) + m_dm.dialect().rowLockClause();
    q.Open();
    TKayitZiyareti ziyaret(m_dm);
    ziyaret.Ac(TKayitZiyareti::TTur::Degisiklik, QStringLiteral("Program Ayarları"), m_dm.Param->TableName);
    q.Edit();
    // Only the columns in m_kurum change; the row's others keep their stored values.
    for (auto it = m_kurum.begin(); it != m_kurum.end(); ++it)
        q.SetValue(it.key(), it.value());
    ziyaret.Kaydet(q, TDenetimKipi::SonDegisiklik, TAppLogger::EntTipEkran);
}

void Yukleme::genelAyarlarYaz()
{
    QHash<QString, int> mevcut; // code -> row of the setting
    for (const TDM::GenelAyarSatiri &s : m_dm.GenelAyarSatirlari())
        mevcut.insert(s.Kod.toUpper(), s.Ref);
    for (const auto &[kod, deger] : m_genelAyarlar)
        m_dm.GenelAyarYaz(mevcut.value(kod.toUpper()), kod, QVariant(), deger);
}

QList<QPair<QString, int>> Yukleme::Yaz()
{
    QList<QPair<QString, int>> sayilar;
    // The step being written, prefixed to any error so the message names the member or row.
    QString etiket;
    try {
        // Left uncommitted when a step throws.
        TTransactionGuard tr(m_dm);
        // Official sets come first, so katsayiBul finds them for the periods' KATSAYI_TARIH below.
        if (m_belge.value(kResmi).toBool()) {
            etiket = kResmi;
            sayilar << qMakePair(QStringLiteral("TBL_KATSAYI"), ResmiKatsayilariYukle(m_dm));
        }
        if (m_belge.contains(kYasal)) {
            etiket = kYasal;
            YasalKurallarAyarla(m_dm, m_belge.value(kYasal).toBool());
        }
        // Workplaces come before employees, whose ISYERI_REF is looked up by code below.
        for (const Satir &s : m_isyerleri) {
            etiket = s.Etiket;
            ekle(*m_dm.Isyeri, QStringLiteral("İşyeri Ayrıntısı"), s.Degerler);
        }
        if (!m_kurum.isEmpty()) {
            etiket = kKurum;
            kurumYaz();
        }
        if (!m_genelAyarlar.isEmpty()) {
            etiket = kGenelAyarlar;
            genelAyarlarYaz();
        }
        // Taken by value, so adding KATSAYI_REF leaves the checked row unchanged.
        for (Satir s : m_donemler) {
            etiket = s.Etiket;
            if (!s.Ref1.isEmpty())
                s.Degerler.insert(QStringLiteral("KATSAYI_REF"), katsayiBul(QDate::fromString(s.Ref1, Qt::ISODate)));
            ekle(*m_dm.Donem, QStringLiteral("Dönem Ayrıntısı"), s.Degerler);
        }
        for (Satir s : m_siciller) {
            etiket = s.Etiket;
            if (!s.Ref1.isEmpty())
                s.Degerler.insert(QStringLiteral("ISYERI_REF"), refBul(*m_dm.Isyeri, s.Ref1));
            // Names and the exit reason kept as the employee screen keeps them.
            for (const char *f : {"ADI", "SOYADI"})
                if (const QString ad = s.Degerler.value(QLatin1String(f)).toString(); !ad.isEmpty())
                    s.Degerler.insert(QLatin1String(f), IsimDuzelt(ad, CurrentParam.IsimDuzelt));
            if (const QString neden = s.Degerler.value(QStringLiteral("ISTEN_CIKIS_NEDENI")).toString(); !neden.isEmpty())
                s.Degerler.insert(QStringLiteral("ISTEN_CIKIS_NEDENI"), sicilsecenekleri::IstenCikisKodu(neden));
            ekle(*m_dm.Sicil, QStringLiteral("Sicil Ayrıntısı"), s.Degerler);
        }
        TPuantajServisi servis(m_dm, CariKazancTanimlari());
        for (const Satir &s : m_puantajlar) {
            etiket = s.Etiket;
            // Periods and employees of this document exist by now, so both codes resolve.
            TPuantajAcilis a = servis.Ac(refBul(*m_dm.Donem, s.Ref1).toInt(), refBul(*m_dm.Sicil, s.Ref2).toInt());
            // A calculation error stops the whole load through the catch below, labelled with the
            // row.
            if (a.HesapHatasi)
                throw VemoError(a.Uyari);
            for (auto it = s.Degerler.begin(); it != s.Degerler.end(); ++it)
                PuantajDegerYaz(a.Kayit, *PuantajKolonBul(it.key()), it.value());
            // The record is calculated after the document's values are set and before it is saved.
            a.Hesap.Hesapla(a.Kayit);
            servis.Kaydet(a);
        }
        tr.Commit();
    } catch (const VemoError &e) {
        // Only VemoError is turned into a load error, with the failing step's label.
        throw TVeriYuklemeHatasi({etiket + QStringLiteral(": ") + e.message()});
    }
    // Counts appear only for members present in the document, even with no rows.
    for (const auto &[uye, tablo, n] : {std::tuple{kIsyerleri, QStringLiteral("TBL_ISYERI"), m_isyerleri.size()},
                                        std::tuple{kDonemler, QStringLiteral("TBL_DONEM"), m_donemler.size()},
                                        std::tuple{kSiciller, QStringLiteral("TBL_SICIL"), m_siciller.size()},
                                        std::tuple{kPuantajlar, QStringLiteral("TBL_PUANTAJ"), m_puantajlar.size()}})
        if (m_belge.contains(uye))
            sayilar << qMakePair(tablo, int(n));
    return sayilar;
}

} // namespace

namespace {

// The tables whose codes and rows the checks read, locked against other writers until the load ends
// (PostgreSQL; SQLite's writing transaction holds the whole database), in one order for every writer.
void kodTablolariniKilitle(TDM &dm)
{
    // One order of locks for every writer.
    for (const char *tablo : {"TBL_ISYERI", "TBL_DONEM", "TBL_KATSAYI", "TBL_SICIL", "TBL_PUANTAJ"})
        if (const QString sql = dm.dialect().tableWriteLockSql(QLatin1String(tablo)); !sql.isEmpty())
            dm.RunSQL(sql);
}

} // namespace

QList<QPair<QString, int>> TVeriYukleme::Yukle(const QJsonObject &belge)
{
    // The checks run inside the writing transaction: a second load of the same codes at the same time
    // waits for this one and then finds its codes taken, instead of both passing their checks first.
    TTransactionGuard tr(m_dm);
    // Locks are taken before any check reads codes.
    kodTablolariniKilitle(m_dm);
    Yukleme y(m_dm, belge);
    y.Denetle();
    // Nothing is written when any problem was found, and all problems travel together.
    if (!y.Sorunlar.isEmpty())
        throw TVeriYuklemeHatasi(y.Sorunlar);
    const QList<QPair<QString, int>> sayilar = y.Yaz();
    // The outer transaction commits after Yaz has committed its own guard.
    tr.Commit();
    return sayilar;
}
