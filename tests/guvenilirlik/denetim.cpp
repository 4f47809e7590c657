#include "denetim.h"

#include "core/verror.h"
#include "data/dm.h"
#include "payroll/puantajservisi.h"

#include <QHash>
#include <QRegularExpression>
#include <QtMath>

#include <cstdio>

namespace denetim {

namespace {

// The first column of every row of a query, as text.
QStringList satirlar(TDM &dm, const QString &sql)
{
    QStringList out;
    auto q = dm.OpenSQL(sql);
    // On an empty result the loop stops at once; otherwise it walks from the first row to Eof.
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
        out << q->Value(0).toString();
    return out;
}

// One finding for the rows a query names (the first ten of them), none when it names no row.
QStringList bulgu(TDM &dm, const QString &what, const QString &sql)
{
    const QStringList refs = satirlar(dm, sql);
    if (refs.isEmpty())
        return {};
    // With 12 refs the result is "what: 12 kayıt (r1, ..., r10, ...)". With 3 refs no trailing ",
    // ..." is added; the two-string arg fills %3 and %4.
    return {QStringLiteral("%1: %2 kayıt (%3%4)")
                .arg(what)
                .arg(refs.size())
                .arg(refs.mid(0, 10).join(QStringLiteral(", ")), refs.size() > 10 ? QStringLiteral(", ...") : QString())};
}

QStringList sqliteButunlugu(TDM &dm)
{
    QStringList found;
    const QStringList integrity = satirlar(dm, QStringLiteral("PRAGMA integrity_check"));
    // A sound database gives exactly the single row "ok". Any other list, including an empty one,
    // is reported joined by semicolons.
    if (integrity != QStringList{QStringLiteral("ok")})
        found << QStringLiteral("PRAGMA integrity_check: ") + integrity.join(QStringLiteral("; "));
    const QStringList keys = satirlar(dm, QStringLiteral("PRAGMA foreign_key_check"));
    if (!keys.isEmpty())
        found << QStringLiteral("PRAGMA foreign_key_check: %1 satır (%2)").arg(keys.size()).arg(keys.join(QStringLiteral(", ")));
    return found;
}

QStringList pgButunlugu(TDM &dm)
{
    try {
        dm.RunSQL(QStringLiteral("CREATE EXTENSION IF NOT EXISTS amcheck"));
    } catch (const VemoError &e) {
        // A failed CREATE EXTENSION is not a finding: a note is printed and nothing is returned.
        std::printf("amcheck kurulamadı, indeksler denetlenmedi: %s\n", qPrintable(e.message()));
        return {};
    }
    // Every entry of each B-tree index in order, and every row of its table found in it.
    try {
        // count() makes the function run on every public B-tree index. The first error thrown
        // becomes the single finding.
        dm.ScalarSQL(QStringLiteral("select count(bt_index_check(c.oid, true)) from pg_index i join pg_class c on c.oid = "
                                    "i.indexrelid join pg_namespace n on n.oid = c.relnamespace join pg_am a on a.oid = "
                                    "c.relam where n.nspname = 'public' and a.amname = 'btree'"));
    } catch (const VemoError &e) {
        return {QStringLiteral("amcheck: ") + e.message()};
    }
    return {};
}

// The deduction-1 changes the entries of each record list, in the order they were written.
QHash<int, QList<QPair<double, double>>> kesintiDegisiklikleri(TDM &dm)
{
    // Captures the old and new values in a log text such as "KS_KATSAYI1" "1" --> "2".
    static const QRegularExpression degisiklik(QStringLiteral(R"re("KS_KATSAYI1"\s+"([^"]*)"\s+-->\s+"([^"]*)")re"));
    // Commas become points so that "2,5" reads as 2.5 rather than failing to 0.
    auto sayi = [](const QString &text) { return QString(text).replace(u',', u'.').toDouble(); };
    QHash<int, QList<QPair<double, double>>> out;
    // Ordering by ENT_REF then REF groups the entries per record and keeps them in REF order.
    auto q = dm.OpenSQL(QStringLiteral("select ENT_REF, AYRINTI from TBL_APPLOG where ENT_TABLE_NAME = 'TBL_PUANTAJ' "
                                       "order by ENT_REF, REF"));
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next()) {
        const QRegularExpressionMatch m = degisiklik.match(q->Value(1).toString());
        if (m.hasMatch())
            out[q->Value(0).toInt()].append({sayi(m.captured(1)), sayi(m.captured(2))});
    }
    return out;
}

} // namespace

QStringList Butunluk(TDM &dm)
{
    // Every server type other than SQLITE takes the PostgreSQL path.
    return dm.DB_DBServerType == u"SQLITE" ? sqliteButunlugu(dm) : pgButunlugu(dm);
}

QStringList KayitlarTam(TDM &dm)
{
    QStringList found;
    TPuantajServisi servis(dm);
    auto list = dm.OpenSQL(QStringLiteral("select REF, DONEM_REF, SICIL_REF from TBL_PUANTAJ order by REF"));
    for (list->First(); !list->IsEmpty() && !list->Eof(); list->Next()) {
        const int ref = list->Value(0).toInt();
        try {
            // A failure to open or recalculate throws. It becomes one finding for this ref, and
            // the loop goes on to the next record.
            TPuantajAcilis a = servis.Ac(list->Value(1).toInt(), list->Value(2).toInt());
            // hesap is a copy, so the recalculation leaves a.Kayit as stored for the comparison.
            TPuantaj hesap = a.Kayit;
            a.Hesap.Hesapla(hesap);
            for (const TPuantajKolon &k : PuantajKolonlari()) {
                if (k.Tip != TKolonTuru::Ondalik)
                    continue;
                const double saklanan = k.Oku(a.Kayit).toDouble();
                const double hesaplanan = k.Oku(hesap).toDouble();
                // A difference above half a cent counts. For example, 100.004 against 100.0
                // passes, while 100.01 does not. break keeps it to one finding per record.
                if (qAbs(saklanan - hesaplanan) > 0.005) {
                    found << QStringLiteral("puantaj %1: %2 saklanan %3, hesaplanan %4").arg(ref).arg(k.Ad).arg(saklanan).arg(hesaplanan);
                    break;
                }
            }
        } catch (const VemoError &e) {
            found << QStringLiteral("puantaj %1: %2").arg(ref).arg(e.message());
        }
    }
    return found;
}

QStringList DenetimKayitlari(TDM &dm)
{
    const QString girdi = QStringLiteral("A.ENT_TABLE_NAME = 'TBL_PUANTAJ' and A.ENT_REF = P.REF");
    const QString yeni = TDM::QuotedStr(TPuantajServisi::Baslik + QStringLiteral(" - TBL_PUANTAJ - Yeni kayıt"));
    QStringList found;
    // Creation entries are found by their exact description text. Zero such entries and two alike
    // are reported.
    found << bulgu(dm, QStringLiteral("oluşturma girdisi bir değil"),
                   QStringLiteral("select P.REF from TBL_PUANTAJ P where (select count(*) from TBL_APPLOG A where ") + girdi
                       + QStringLiteral(" and A.ACIKLAMA = ") + yeni + QStringLiteral(") <> 1 order by P.REF"));
    // The last change must have an entry whose BITIS equals the row's KAYIT_UTRH.
    found << bulgu(dm, QStringLiteral("son değişikliğin girdisi yok"),
                   QStringLiteral("select P.REF from TBL_PUANTAJ P where not exists (select 1 from TBL_APPLOG A where ")
                       + girdi + QStringLiteral(" and A.BITIS = P.KAYIT_UTRH) order by P.REF"));
    found << bulgu(dm, QStringLiteral("kaydı olmayan girdi"),
                   QStringLiteral("select A.REF from TBL_APPLOG A where A.ENT_TABLE_NAME = 'TBL_PUANTAJ' and not exists "
                                  "(select 1 from TBL_PUANTAJ P where P.REF = A.ENT_REF) order by A.REF"));
    const auto degisiklikler = kesintiDegisiklikleri(dm);
    auto q = dm.OpenSQL(QStringLiteral("select REF, KS_KATSAYI1 from TBL_PUANTAJ order by REF"));
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next()) {
        const int ref = q->Value(0).toInt();
        const double n = q->Value(1).toDouble();
        const QList<QPair<double, double>> liste = degisiklikler.value(ref);
        // The entry count must equal the stored value. For n = 3 the list must be exactly (0,1),
        // (1,2), (2,3). A record with n = 0 and no entries passes.
        bool sirali = liste.size() == n;
        for (qsizetype i = 0; sirali && i < liste.size(); ++i)
            sirali = liste[i] == qMakePair(double(i), double(i + 1));
        if (!sirali)
            found << QStringLiteral("puantaj %1: KS_KATSAYI1 %2, girdilerde %3 değişiklik (0 → 1 → ... → %2 beklenirdi)")
                         .arg(ref)
                         .arg(n)
                         .arg(liste.size());
    }
    return found;
}

} // namespace denetim
