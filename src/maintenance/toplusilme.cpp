/*
 * Drops every object of one kind (foreign keys, indexes, procedures, statistics, functions or
 * views) from the connected database. A static table supplies each kind's captions and messages,
 * the dialect lists the targets with their drop statements, and TTopluSilme runs those statements
 * one by one. Progress and log lines go to the optional Ilerleme and Yaz callbacks, and after a
 * failed drop, DevamSor decides whether to go on.
 */
#include "toplusilme.h"

#include "core/verror.h"
#include "data/qondm.h"
#include "data/sunucuhatasi.h"

namespace {

Dialect::DropKind turu(TSilmeAraci tur)
{
    switch (tur) {
    case TSilmeAraci::YabanciAnahtar: return Dialect::DropKind::ForeignKeys;
    case TSilmeAraci::Indeks: return Dialect::DropKind::Indexes;
    case TSilmeAraci::Prosedur: return Dialect::DropKind::Procedures;
    case TSilmeAraci::Istatistik: return Dialect::DropKind::Statistics;
    case TSilmeAraci::Udf: return Dialect::DropKind::Functions;
    case TSilmeAraci::Gorunum: break;
    }
    // Views, and any value outside the enum, end here.
    return Dialect::DropKind::Views;
}

} // namespace

const QList<TSilmeAraciTanimi> &SilmeAraclari()
{
    static const QList<TSilmeAraciTanimi> araclar = {
        {TSilmeAraci::YabanciAnahtar, "ActionFKSil", QStringLiteral("Tüm Yabancı Anahtarları Sil"),
         QStringLiteral("Yabancı anahtarlar silinecektir. Devam edilsin mi?"), QStringLiteral("Yabancı anahtarlar siliniyor."),
         QStringLiteral("Yabancı anahtar siliniyor: "), QStringLiteral(" adet yabancı anahtar okundu.")},
        {TSilmeAraci::Indeks, "ActionIndexSil", QStringLiteral("Tüm Indexleri Sil"),
         QStringLiteral("İndeksler silinecektir. Devam edilsin mi?"), QStringLiteral("İndeksler siliniyor..."),
         QStringLiteral("İndeksler siliniyor: "), QStringLiteral(" adet indeks okundu.")},
        {TSilmeAraci::Prosedur, "ActionSPSil", QStringLiteral("Tüm Prosedürleri Sil"),
         QStringLiteral("Prosedürler (SP) silinecektir. Devam edilsin mi?"), QStringLiteral("Prosedürler siliniyor..."),
         QStringLiteral("Prosedürler siliniyor: "), QStringLiteral(" adet prosedür okundu.")},
        {TSilmeAraci::Istatistik, "ActionStatSil", QStringLiteral("Tüm İstatistikleri Sil"),
         QStringLiteral("İstatistikler silinecektir. Devam edilsin mi?"), QStringLiteral("İstatistikler siliniyor..."),
         QStringLiteral("İstatistikler siliniyor: "), QStringLiteral(" adet istatistik okundu.")},
        {TSilmeAraci::Udf, "ActionUDFSil", QStringLiteral("Tüm UDF'leri Sil"),
         QStringLiteral("UDF'ler silinecektir. Devam edilsin mi?"), QStringLiteral("UDF'ler siliniyor..."),
         QStringLiteral("UDF'ler siliniyor: "), QStringLiteral(" adet UDF okundu.")},
        {TSilmeAraci::Gorunum, "ActionVWSil", QStringLiteral("Tüm Görünümleri Sil"),
         QStringLiteral("Görünümler silinecektir. Devam edilsin mi?"), QStringLiteral("Görünümler siliniyor..."),
         QStringLiteral("Görünümler siliniyor: "), QStringLiteral(" adet görünüm okundu.")},
    };
    return araclar;
}

const TSilmeAraciTanimi &SilmeAraci(TSilmeAraci tur)
{
    for (const TSilmeAraciTanimi &t : SilmeAraclari())
        if (t.Tur == tur)
            return t;
    // An unknown kind falls back to the first entry, the foreign-key tool.
    return SilmeAraclari().first();
}

// The definition is a reference into the static list, which lives for the whole program.
TTopluSilme::TTopluSilme(TQonDM &dm, TSilmeAraci tur) : m_dm(dm), m_tanim(SilmeAraci(tur)) {}

QString TTopluSilme::Eksik() const
{
    return m_dm.dialect().dropMissing(turu(m_tanim.Tur));
}

void TTopluSilme::yaz(const QString &satir) const
{
    if (Yaz)
        Yaz(satir);
}

void TTopluSilme::ilerleme(const QString &metin) const
{
    if (Ilerleme)
        Ilerleme(metin);
}

bool TTopluSilme::devam(const QString &hata) const
{
    const QString satir = QStringLiteral("HATA OLUŞTU: ") + hata;
    yaz(satir);
    // With no DevamSor handler, the run goes on after every failure.
    return !DevamSor || DevamSor(satir + QStringLiteral("\n\nDiğer işlemlere devam edilsin mi?"));
}

bool TTopluSilme::Calistir()
{
    const Dialect::DropKind tur = turu(m_tanim.Tur);
    yaz(m_tanim.Ilerleme);
    ilerleme(m_tanim.Ilerleme);
    QList<Dialect::DropTarget> nesneler;
    try {
        // A failure to list the targets is logged and rethrown, so nothing is dropped.
        nesneler = m_dm.dialect().dropTargets(m_dm.AppConnection(), tur);
    } catch (const VemoError &e) {
        yaz(QStringLiteral("HATA OLUŞTU: ") + KomutHatasiMetni(e));
        throw;
    }
    yaz(QString::number(nesneler.size()) + m_tanim.SayiMetni);
    // Any note the dialect gives for this kind is logged; an empty text writes nothing.
    if (const QString kalan = m_dm.dialect().dropKept(tur); !kalan.isEmpty())
        yaz(kalan);
    for (const Dialect::DropTarget &n : nesneler) {
        ilerleme(m_tanim.NesneIlerlemesi + n.name);
        // Each statement is logged before it runs, so the log shows which one failed.
        yaz(n.statement);
        try {
            m_dm.RunSQL(n.statement);
        } catch (const VemoError &e) {
            // A false answer stops the run: the remaining objects stay, and the closing line is
            // not written.
            if (!devam(KomutHatasiMetni(e)))
                return false;
        }
    }
    yaz(QStringLiteral("İşlem sona erdi."));
    // Returns true only when every target was tried.
    return true;
}
