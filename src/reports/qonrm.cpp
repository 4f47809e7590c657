/*
 * Keeps report designs in the design table through TQonDM queries. LoadDefaultDesign first
 * refreshes the report id's original row through orijinalYenile, then loads the row flagged as
 * default. LoadDesignByRef loads one row by its key. Both read through satirdanYukle, which wraps
 * LoadReportFromBlobField and names the row in any read error, and both set the report's Tag to
 * the key of the row they loaded. orijinalYenile does nothing once Tag is nonzero, so the refresh
 * must come before any stored design is loaded into the report.
 */
#include "qonrm.h"

#include "core/verror.h"
#include "data/currentparam.h"
#include "data/currentuser.h"
#include "data/denetimsutunlari.h"
#include "data/qondm.h"

namespace {

// A stored original counts as the design of a program file up to 0.0001 day (8.64 s) older than
// its time: the original is stamped that much later than the file it came from.
constexpr qint64 kOrijinalPayiMs = 8640;

} // namespace

// ProgramZamani is copied from CurrentParam once, at construction; every original this module
// writes is dated against that value.
TQonRM::TQonRM(TQonDM &dm) : ProgramZamani(CurrentParam.ExeLastModifiedTime), GenelRapor(QStringLiteral("GenelRapor")), m_dm(dm)
{
    GenelRapor.Tasarim.Sayfalar.append(TTasarimSayfasi{}); // A4, 10 mm margins
}

TQonRM::~TQonRM() = default;

// Returns false without touching the report when XmlMi rejects the bytes. Tasarim is assigned only
// after XmldenOku returns, so a read that throws leaves the report's design as it was.
bool TQonRM::LoadReportFromBlobField(const TQuery &q, const QString &alan, TRapor &rapor)
{
    const QByteArray veri = q.Value(alan).toByteArray();
    if (!TRaporTasarimi::XmlMi(veri))
        return false;
    rapor.Tasarim = TRaporTasarimi::XmldenOku(veri);
    return true;
}

// The caller must have called Edit or Append beforehand, and must Post afterwards to store the
// value.
bool TQonRM::SaveReportToBlobField(TQuery &q, const QString &alan, const TRapor &rapor)
{
    if (q.State() != TDataSetState::Edit && q.State() != TDataSetState::Insert)
        return false;
    q.SetValue(alan, rapor.Tasarim.XmlYaz());
    return true;
}

// The filter is the id's key condition joined with "<flag> = 1", e.g. for VARSAYILAN it selects
// only the rows whose VARSAYILAN column is 1. Rows come ordered by the key field.
std::unique_ptr<TQuery> TQonRM::bayrakliSatirlar(int ReportNo, const QString &bayrak)
{
    return m_dm.CreateQuery(*m_dm.RptDsgn,
                            AnahtarKosulu(ReportNo, FieldNameRaporID) + QStringLiteral(" and ") + bayrak + QStringLiteral(" = 1"),
                            m_dm.KeyFieldName);
}

// A non-XML value still returns false. A read failure is raised again with the row's name and key
// ahead of the original message, so the stored row can be found.
bool TQonRM::satirdanYukle(const TQuery &q, TRapor &rapor) const
{
    try {
        return LoadReportFromBlobField(q, FieldNameDesign, rapor);
    } catch (const VemoError &e) {
        throw VemoError(QStringLiteral("\"%1\" adlı kayıtlı rapor tasarımı (kayıt %2) yüklenemedi. %3")
                            .arg(q.AsString(FieldNameAdi), q.AsString(m_dm.KeyFieldName), e.message()));
    }
}

void TQonRM::LoadDefaultDesign(int ReportNo, TRapor &rapor, bool orijinalKaydet)
{
    // This runs before the default is loaded, because loading a default row sets Tag and
    // orijinalYenile skips itself once Tag is nonzero.
    if (orijinalKaydet)
        orijinalYenile(ReportNo, rapor);
    auto q = bayrakliSatirlar(ReportNo, FieldNameVarsayilan);
    // With no default row, the report keeps its current design and Tag.
    if (q->IsEmpty())
        return;
    // When several rows are flagged as default, the first by key wins.
    q->First();
    // Tag changes only when the row really held a design; an empty or non-XML default leaves it as
    // before.
    if (satirdanYukle(*q, rapor))
        rapor.Tag = q->Value(m_dm.KeyFieldName).toInt();
}

void TQonRM::orijinalYenile(int ReportNo, const TRapor &rapor)
{
    // A report showing a stored design no longer holds the built-in one the original must mirror.
    if (rapor.Tag != 0)
        return;
    auto q = bayrakliSatirlar(ReportNo, FieldNameOrijinal);
    // Any original stamped later than the program time minus 8.64 s counts as current. Example:
    // for a program file at 10:00:00.000 the bound is 09:59:51.360. A row stamped 10:00:08.640 is
    // kept, while one stamped 09:30:08.640 (written for a 09:30 file) is rewritten.
    const QDateTime enEski = ProgramZamani.addMSecs(-kOrijinalPayiMs);
    // A single current original ends the refresh, even when other original rows are stale.
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
        if (q->Value(QStringLiteral("KAYIT_UTRH")).toDateTime() > enEski)
            return;
    // When none exists a new row is appended; otherwise only the first original row by key is
    // rewritten.
    if (q->IsEmpty()) {
        q->Append();
    } else {
        q->First();
        q->Edit();
    }
    q->SetValue(FieldNameAdi, ReportOriginalName(ReportNo));
    q->SetValue(FieldNameVarsayilan, 0);
    q->SetValue(FieldNameOrijinal, 1);
    q->SetValue(FieldNameRaporID, ReportNo);
    // The return value can be ignored here: the query is in Append or Edit state, so the design is
    // written.
    SaveReportToBlobField(*q, FieldNameDesign, rapor);
    // The audit columns get the program time plus the allowance rather than the clock, tying the
    // stored original to the program file and not to the moment it was written.
    DenetimSutunlariniDoldur(*q, TDenetimKipi::SonDegisiklik, CurrentUser.Ref, ProgramZamani.addMSecs(kOrijinalPayiMs));
    // Database errors of Post are not caught here; they reach LoadDefaultDesign's caller.
    q->Post();
}

bool TQonRM::LoadDesignByRef(int RecRef, TRapor &rapor)
{
    // The lookup is by key alone, so any stored design row can be loaded: a default, an original
    // or any other.
    auto q = m_dm.CreateQuery(*m_dm.RptDsgn, AnahtarKosulu(RecRef, m_dm.KeyFieldName));
    if (q->IsEmpty())
        return false;
    q->First();
    // A row holding no XML design leaves Tag unchanged.
    if (!satirdanYukle(*q, rapor))
        return false;
    rapor.Tag = RecRef;
    return true;
}

// Only the design is copied; the target's Tag and Fonksiyonlar stay as they were.
void TQonRM::CopyReport(const TRapor &kaynak, TRapor &hedef) { hedef.Tasarim = kaynak.Tasarim; }

bool TQonRM::SetFRMemo(TRapor &rapor, const QString &MemoName, const QString &StrValue)
{
    return rapor.Tasarim.MetinAta(MemoName, StrValue);
}

QString TQonRM::ReportOriginalName(int ReportNo) { return QStringLiteral("Orijinal Tasarım (#%1)").arg(ReportNo); }

void TQonRM::UserFonksiyonYukle(QObject *form) const
{
    // findChildren searches recursively, so reports under nested child objects of the form are
    // found too. Each report keeps a raw pointer to this module, so the module must outlive them.
    for (TRapor *r : form->findChildren<TRapor *>()) {
        r->Fonksiyonlar = this;
        if (r->Tasarim.Aciklama.isEmpty())
            r->Tasarim.Aciklama = r->objectName();
    }
}

const QList<TQonRM::TKullaniciFonksiyonu> &TQonRM::KullaniciFonksiyonlari()
{
    // A function-local static, built on the first call and shared by every caller. Entries with an
    // empty description are listed without one.
    static const QList<TKullaniciFonksiyonu> liste = {
        {QStringLiteral("Yaziyla"), QStringLiteral("function Yaziyla(Deger: Double): String"),
         QStringLiteral("Verdiğiniz sayıyı yazıya çevirir.")},
        {QStringLiteral("YaziylaTL"), QStringLiteral("function YaziylaTL(Para: Currency): String"),
         QStringLiteral("Verdiğiniz TL değerini yazıya çevirir.")},
        {QStringLiteral("YaziylaEn"), QStringLiteral("function YaziylaEn(Deger: Double): String"),
         QStringLiteral("Verdiğiniz sayıyı İngilizce olarak yazıya çevirir.")},
        {QStringLiteral("YaziylaUSD"), QStringLiteral("function YaziylaUSD(Para: Currency): String"), QString()},
        {QStringLiteral("YaziylaPara"),
         QStringLiteral("function YaziylaPara(Para: Currency; ParaBirim: String; KucukParaBirim: String): String"), QString()},
        {QStringLiteral("YaziylaParaEn"),
         QStringLiteral("function YaziylaParaEn(Para: Currency; ParaBirim: String; KucukParaBirim: String): String"), QString()},
        {QStringLiteral("TarihFarkStr"), QStringLiteral("function TarihFarkStr(Tarih: TDateTime; Bugun: TDateTime): String"),
         QString()},
        {QStringLiteral("SabitAck"), QStringLiteral("function SabitAck(Grup: Integer; Deger: Integer): String"), QString()},
        {QStringLiteral("DovizKuru"), QStringLiteral("function DovizKuru(ParaBirim: String; Tarih: TDateTime): Double"),
         QString()},
        {QStringLiteral("SimpleRoundTo"),
         QStringLiteral("function SimpleRoundTo(const AValue: Double; const ADigit: Integer = -2): Double;"), QString()},
        {QStringLiteral("StrToFloatDef"),
         QStringLiteral("function StrToFloatDef(const AValue: String;const DefaultValue: Double;): Double;"), QString()},
        {QStringLiteral("StringReplace"),
         QStringLiteral("function StringReplace(const Source, OldPattern, NewPattern: string, IgnoreCase: Integer): string;"),
         QString()},
        {QStringLiteral("QuotedStr"), QStringLiteral("function QuotedStr(const AString: String): String;"), QString()},
        {QStringLiteral("FileExists"), QStringLiteral("function FileExists(const FileName: string;): Boolean;"), QString()},
        {QStringLiteral("BaglantiBilgi"), QStringLiteral("function BaglantiBilgi(const BaglantiKodu: String): String;"),
         QString()},
    };
    return liste;
}
