/*
 * Implements the report functions that design expressions call. A fixed table maps each name to
 * its argument range and to a function pointer; each entry converts its arguments with the
 * ifadedeger helpers and calls the shared routines. Denetle checks a name and an argument count
 * and returns a message, empty when the call is valid. Cagir repeats the lookup, throws VemoError
 * on the same failures and otherwise runs the entry. Names match without regard to case. Adlar
 * adds IIF and the aggregate names, which the table itself does not serve.
 */
#include "raporfonksiyonlari.h"

#include "gorunumbicimi.h"
#include "ifade.h"

#include "core/formatfloat.h"
#include "core/inwords.h"
#include "core/rounding.h"
#include "core/turkishcase.h"
#include "core/verror.h"

#include <QDateTime>
#include <QFileInfo>

#include <cmath>

using namespace ifadedeger;

namespace {

using Uygulama = QVariant (*)(const TRaporFonksiyonlari &, const QVariantList &);

// One table entry: the name, the least and most argument counts, and the function run with the
// module and the already-evaluated arguments.
struct Fonksiyon
{
    const char *ad;
    int enAz;
    int enCok;
    Uygulama uygula;
};

QString metin(const QVariantList &a, int i) { return Metin(a.at(i)); }

double sayi(const QVariantList &a, int i) { return Sayi(a.at(i)); }

// Truncates toward zero, so 3.9 gives 3 and -3.9 gives -3. NaN, infinity or a magnitude beyond 2e9
// raises VemoError, which keeps the result inside int range.
int tamsayi(const QVariantList &a, int i)
{
    const double x = sayi(a, i);
    if (!std::isfinite(x) || std::fabs(x) > 2e9)
        throw VemoError(QStringLiteral("Tam sayı bekleniyordu: %1").arg(Metin(a.at(i))));
    return int(std::trunc(x));
}

QDate tarih(const QVariantList &a, int i)
{
    // Null or blank input gives an invalid QDate without an error; only non-blank text that is not
    // a date raises. FormatDateTime turns the invalid date into empty text.
    const QDate d = Tarih(a.at(i));
    if (!d.isValid() && !a.at(i).isNull() && !Metin(a.at(i)).trimmed().isEmpty())
        throw VemoError(QStringLiteral("Tarih bekleniyordu: %1").arg(Metin(a.at(i)).left(40)));
    return d;
}

// Zero or negative basamak rounds to -basamak decimals, so -2 turns 3.14159 into 3.14. A positive
// basamak rounds to a power of ten, so 2 turns 1234 into 12.34, which rounds to 12, giving 1200.
// Past 15 decimals the value comes back unrounded, and past 20 tens the result is 0.
QVariant simpleRoundTo(double v, int basamak)
{
    if (!std::isfinite(v))
        return v;
    if (basamak <= 0) {
        const int ondalik = -basamak;
        return ondalik > 15 ? v : RoundDecimal(v, ondalik);
    }
    if (basamak > 20)
        return 0.0;
    const double carpan = std::pow(10.0, basamak);
    return RoundDecimal(v / carpan, 0) * carpan;
}

QVariant copy(const QString &s, int bas, int uzunluk)
{
    // 1-based start as the designs write it; out of range gives what is there.
    if (bas < 1)
        bas = 1;
    // A non-positive length or a start past the end gives empty text. mid stops at the end, so
    // Copy('abcdef', 5, 10) gives 'ef', and a start of 0 is raised to 1, so Copy('abc', 0, 2)
    // gives 'ab'.
    if (uzunluk <= 0 || bas > s.size())
        return QString();
    return s.mid(bas - 1, uzunluk);
}

// No printed text is this long; a design that makes one (replacements feeding replacements) is stopped
// before it takes the machine's memory.
constexpr qsizetype kEnUzunMetin = 1000000;

QVariant stringReplace(const QString &kaynak, const QString &eski, const QString &yeni, bool harfDuyarsiz)
{
    // An empty pattern would match everywhere, so the source comes back unchanged.
    if (eski.isEmpty())
        return kaynak;
    const Qt::CaseSensitivity cs = harfDuyarsiz ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The result length is worked out before any replacing: source length plus matches times
    // growth per match. A 10-character text with 3 matches of 'a' replaced by 'xyz' gives 10 + 3*2
    // = 16. Shrinking replacements lower the total.
    if (kaynak.size() + kaynak.count(eski, cs) * (yeni.size() - eski.size()) > kEnUzunMetin)
        throw VemoError(QStringLiteral("StringReplace sonucu çok uzun"));
    QString s = kaynak;
    return s.replace(eski, yeni, cs);
}

// Lookup runs in table order, so each name must appear only once. Cagir checks the bounds before
// an entry runs, so an entry reads its arguments up to enAz without checking; only arguments
// between enAz and enCok need a size test.
const Fonksiyon kFonksiyonlar[] = {
    // Amounts in words
    {"Yaziyla", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant { return Yaziyla(std::trunc(sayi(a, 0))); }},
    {"YaziylaTL", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant { return YaziylaTL(sayi(a, 0)); }},
    {"YaziylaEn", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant { return YaziylaEn(sayi(a, 0)); }},
    {"YaziylaUSD", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant { return YaziylaUSD(sayi(a, 0)); }},
    {"YaziylaPara", 3, 3, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant {
         // The amount is the first argument here, though the routine takes it last.
         return YaziylaPara(metin(a, 1), metin(a, 2), sayi(a, 0));
     }},
    {"YaziylaParaEn", 3, 3, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant {
         return YaziylaParaEn(metin(a, 1), metin(a, 2), sayi(a, 0));
     }},
    // Dates and constants
    {"TarihFarkStr", 2, 2, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant {
         // The order is swapped: the second argument (Bugun) goes first, then the first (Tarih).
         return TarihFarkStr(tarih(a, 1), tarih(a, 0));
     }},
    {"SabitAck", 2, 2, [](const TRaporFonksiyonlari &f, const QVariantList &a) -> QVariant {
         // Calls SabitAck of the module passed in; the base version gives empty text.
         return f.SabitAck(tamsayi(a, 0), tamsayi(a, 1));
     }},
    {"DovizKuru", 2, 2, [](const TRaporFonksiyonlari &, const QVariantList &) -> QVariant { return 1.0; }},
    {"BaglantiBilgi", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &) -> QVariant { return QString(); }},
    // Numbers
    {"SimpleRoundTo", 1, 2, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant {
         // The second argument defaults to -2 (two decimals), as in the declaration listed to
         // designers.
         return simpleRoundTo(sayi(a, 0), a.size() > 1 ? tamsayi(a, 1) : -2);
     }},
    {"StrToFloatDef", 2, 2, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant {
         return StrToFloatDef(metin(a, 0), sayi(a, 1));
     }},
    {"FormatFloat", 2, 2, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant {
         return FormatFloat(metin(a, 0), sayi(a, 1));
     }},
    {"Round", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant { return simpleRoundTo(sayi(a, 0), 0); }},
    {"Int", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant { return std::trunc(sayi(a, 0)); }},
    {"Abs", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant { return std::fabs(sayi(a, 0)); }},
    {"IntToStr", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant {
         // Truncates toward zero, so IntToStr(-2.7) gives the text of -2.
         return Metin(std::trunc(sayi(a, 0)));
     }},
    {"FloatToStr", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant { return Metin(sayi(a, 0)); }},
    // Texts
    {"StringReplace", 4, 4, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant {
         // The match ignores case only when the fourth argument truncates to exactly 1; any other
         // number keeps it case-sensitive.
         return stringReplace(metin(a, 0), metin(a, 1), metin(a, 2), tamsayi(a, 3) == 1);
     }},
    {"QuotedStr", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant {
         QString s = metin(a, 0);
         // Each single quote is doubled and the whole is wrapped in quotes, so it's gives 'it''s'.
         return u'\'' + s.replace(u'\'', QStringLiteral("''")) + u'\'';
     }},
    {"UpperCase", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant { return AnsiUpperCaseTr(metin(a, 0)); }},
    {"LowerCase", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant { return AnsiLowerCaseTr(metin(a, 0)); }},
    {"Trim", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant { return metin(a, 0).trimmed(); }},
    {"Length", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant { return double(metin(a, 0).size()); }},
    {"Copy", 3, 3, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant {
         return copy(metin(a, 0), tamsayi(a, 1), tamsayi(a, 2));
     }},
    {"Pos", 2, 2, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant {
         // Pos(sub, s) searches the second argument for the first. indexOf returns -1 when there
         // is no match, which becomes 0; a match at the start gives 1.
         return double(metin(a, 1).indexOf(metin(a, 0)) + 1);
     }},
    // Dates
    {"FormatDateTime", 2, 2, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant {
         const QDate d = tarih(a, 1);
         if (!d.isValid())
             return QString();
         // The time part is kept only for a datetime argument; a date or a text prints midnight.
         const QTime t = a.at(1).typeId() == QMetaType::QDateTime ? a.at(1).toDateTime().time() : QTime(0, 0);
         return TarihBicimle(metin(a, 0), d, t);
     }},
    {"EncodeDate", 3, 3, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant {
         const QDate d(tamsayi(a, 0), tamsayi(a, 1), tamsayi(a, 2));
         // QDate rejects impossible days such as 31.2, and years outside 1-9999 are refused as
         // well. The message shows the date as day.month.year.
         if (!d.isValid() || d.year() < 1 || d.year() > 9999)
             throw VemoError(QStringLiteral("Geçersiz tarih: %1.%2.%3").arg(tamsayi(a, 2)).arg(tamsayi(a, 1)).arg(tamsayi(a, 0)));
         return d;
     }},
    {"Date", 0, 0, [](const TRaporFonksiyonlari &, const QVariantList &) -> QVariant { return QDate::currentDate(); }},
    // Files
    {"FileExists", 1, 1, [](const TRaporFonksiyonlari &, const QVariantList &a) -> QVariant {
         const QString f = metin(a, 0);
         // An empty name gives false without touching the file system, and isFile is false for
         // directories.
         return !f.isEmpty() && QFileInfo(f).isFile();
     }},
};

const Fonksiyon *bul(const QString &ad)
{
    // Linear scan: the first entry whose name matches without regard to case is returned, and
    // nullptr when none does.
    for (const Fonksiyon &f : kFonksiyonlar)
        if (ad.compare(QLatin1String(f.ad), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace

QString TRaporFonksiyonlari::Denetle(const QString &ad, int argumanSayisi)
{
    const Fonksiyon *f = bul(ad);
    if (!f)
        return QStringLiteral("bilinmeyen fonksiyon %1").arg(ad);
    if (argumanSayisi < f->enAz || argumanSayisi > f->enCok) {
        // A range is printed as "enAz-enCok", e.g. SimpleRoundTo given 3 arguments reports 1-2; a
        // fixed count prints just the number.
        const QString sayi = f->enAz == f->enCok ? QString::number(f->enAz) : QStringLiteral("%1-%2").arg(f->enAz).arg(f->enCok);
        return QStringLiteral("%1 %2 değer alır, %3 verildi").arg(QLatin1String(f->ad), sayi).arg(argumanSayisi);
    }
    return QString();
}

QStringList TRaporFonksiyonlari::Adlar()
{
    QStringList out;
    for (const Fonksiyon &f : kFonksiyonlar)
        out << QLatin1String(f.ad);
    out << QStringLiteral("IIF") << QStringLiteral("SUM") << QStringLiteral("COUNT") << QStringLiteral("AVG")
        << QStringLiteral("MIN") << QStringLiteral("MAX");
    return out;
}

QVariant TRaporFonksiyonlari::Cagir(const QString &ad, const QVariantList &argumanlar) const
{
    const Fonksiyon *f = bul(ad);
    // The check is repeated at run time because a call can arrive without Denetle; the thrown
    // message is Denetle's text.
    if (!f || argumanlar.size() < f->enAz || argumanlar.size() > f->enCok)
        throw VemoError(QStringLiteral("Rapor fonksiyonu çağrılamadı: %1").arg(Denetle(ad, int(argumanlar.size()))));
    return f->uygula(*this, argumanlar);
}

// The base has no constants, so every group and value gives empty text.
QString TRaporFonksiyonlari::SabitAck(int, int) const { return QString(); }

// The last '.' or ',' is taken as the decimal mark and every other non-digit is dropped, so
// 1.234,56 and 1,234.56 both read as 1234.56, while a lone 1.234 reads as 1.234. A minus counts
// only as the first character, and non-ASCII digits are dropped. When nothing parses (empty text,
// letters only, a lone '-'), the default is returned.
double StrToFloatDef(const QString &metin, double varsayilan)
{
    const qsizetype nokta = metin.lastIndexOf(u'.');
    const qsizetype virgul = metin.lastIndexOf(u',');
    const qsizetype ondalik = std::max(nokta, virgul); // -1: none
    QString temiz;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin[i];
        if (c == u'-' && i == 0)
            temiz += c;
        else if (c.isDigit() && c.unicode() < 128)
            temiz += c;
        else if (i == ondalik)
            temiz += u'.';
    }
    bool ok = false;
    const double v = temiz.toDouble(&ok);
    return ok ? v : varsayilan;
}
