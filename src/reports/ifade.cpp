/*
 * Reads report expressions into a tree of shared, immutable nodes and evaluates that tree against
 * a TIfadeBaglami. TIfadeCozucu is a recursive-descent parser with one method per precedence
 * level, from or down to primaries, and it throws VemoError with the text and the reason on any
 * error. The ifadedeger functions convert between numbers, texts, dates and truth values for the
 * operators. Evaluation walks the tree and asks the context for names, aggregates and function
 * calls.
 */
#include "ifade.h"

#include "ifadebaglami.h"
#include "raporfonksiyonlari.h"

#include "core/sayicoz.h"
#include "core/formatfloat.h"
#include "core/tarihcoz.h"
#include "core/verror.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <vector>

// One node of the parsed tree; which fields matter depends on tur. Nodes are shared as pointers to
// const, so the parsed tree is not changed through them.
struct TIfadeDugumu
{
    enum Tur {
        Sabit,
        Ad,
        Birli,
        Ikili,
        Cagri,
        Toplam
    };
    Tur tur = Sabit;
    QVariant deger; // Sabit
    TIfadeAdi ad;   // Ad
    QString islem;  // Birli, Ikili: "-", "+", "not", "*", "and", "=" ...; Cagri, Toplam: the name
    // Children: one for Birli, two for Ikili, and the arguments for Cagri and Toplam; Sabit and Ad
    // have none.
    std::vector<std::shared_ptr<const TIfadeDugumu>> alt;
    TIfade arguman; // Toplam: its argument (empty for COUNT())
};

using Dugum = std::shared_ptr<const TIfadeDugumu>;

namespace ifadedeger {

// Booleans count as numbers (true 1, false 0), so they add, compare and format through the number
// paths.
bool SayiMi(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

namespace {
bool tarihMi(const QVariant &v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }

// Dates count in days from 30.12.1899, as the date numbers of the reports always have.
const QDate kTarihSifiri(1899, 12, 30);
} // namespace

// Nulls and blank text read as 0. Dates become day numbers from the zero date, and a date-time
// adds its time as a fraction: noon of the day after the zero date gives 1.5. Any other text must
// parse with SayiCoz, or a VemoError is thrown quoting at most 40 characters of it.
double Sayi(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return 0;
    if (SayiMi(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QDate)
        return double(kTarihSifiri.daysTo(v.toDate()));
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime t = v.toDateTime();
        return double(kTarihSifiri.daysTo(t.date())) + t.time().msecsSinceStartOfDay() / 86400000.0;
    }
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return 0;
    if (const auto n = SayiCoz(s))
        return *n;
    throw VemoError(QStringLiteral("Sayı bekleniyordu: '%1'").arg(s.left(40)));
}

QString Metin(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    switch (v.typeId()) {
    // Booleans print as Evet or Hayır, and doubles through the mask 0.########## (up to ten
    // decimals). Dates print as dd.MM.yyyy, a date-time at midnight prints its date alone, and
    // byte arrays print nothing.
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case QMetaType::Double:
    case QMetaType::Float: return FormatFloat(QStringLiteral("0.##########"), v.toDouble());
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        if (t.time() == QTime(0, 0))
            return t.date().toString(QStringLiteral("dd.MM.yyyy"));
        return t.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    case QMetaType::QByteArray: return QString();
    default: return v.toString();
    }
}

bool Dogru(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (SayiMi(v))
        return v.toDouble() != 0;
    // Any date counts as true, the zero date included.
    if (tarihMi(v))
        return true;
    const QString s = v.toString().trimmed();
    return !s.isEmpty() && s != u"0" && s.compare(u"false", Qt::CaseInsensitive) != 0;
}

QDate Tarih(const QVariant &v)
{
    QDate d;
    if (v.typeId() == QMetaType::QDate)
        d = v.toDate();
    else if (v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else if (SayiMi(v)) {
        const double n = v.toDouble();
        // A number is a day count from the zero date with its fraction floored, so 1.75 gives the
        // day after the zero date and -0.5 the day before it. Non-finite values and magnitudes of
        // 3e6 days or more give no date.
        if (std::isfinite(n) && std::fabs(n) < 3e6)
            d = kTarihSifiri.addDays(qint64(std::floor(n)));
    } else if (!v.isNull()) {
        const QString s = v.toString().trimmed();
        // Text is first tried as an ISO date on its first ten characters, so a trailing time part
        // is ignored; then it goes through TarihCoz.
        d = QDate::fromString(s.left(10), Qt::ISODate);
        if (!d.isValid())
            d = TarihCoz(s).value_or(QDate());
    }
    // Years outside the calendar the reports print are no date (they would only stall the month counts).
    if (d.isValid() && (d.year() < 1 || d.year() > 9999))
        return QDate();
    return d;
}

} // namespace ifadedeger

using namespace ifadedeger;

// ---------------------------------------------------------------------------------------------------
// Reading

class TIfadeCozucu
{
public:
    // Holds the text by reference, so the string must outlive the parser.
    explicit TIfadeCozucu(const QString &metin) : m_s(metin) {}

    // An empty or all-blank text fails. Text left over after a full expression also fails, showing
    // up to 10 of the leftover characters.
    TIfade Coz()
    {
        bosluk();
        if (m_i >= m_s.size())
            hata(QStringLiteral("ifade boş"));
        Dugum kok = veya();
        bosluk();
        if (m_i < m_s.size())
            hata(QStringLiteral("beklenmeyen '%1'").arg(m_s.mid(m_i, 10)));
        return TIfade(m_s, kok);
    }

private:
    // The nesting limit is checked by Derinlik. Each parenthesis or argument level passes through
    // veya once, and each prefix -, + or not counts as well. Deeply nested input therefore fails
    // with a message before the recursion grows without bound.
    static constexpr int kEnDerin = 200;

    [[noreturn]] void hata(const QString &neden) const
    {
        throw VemoError(QStringLiteral("\"%1\" ifadesi okunamadı: %2.").arg(m_s.left(200), neden));
    }

    void bosluk()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
    }

    bool karakter(QChar c)
    {
        bosluk();
        if (m_i < m_s.size() && m_s[m_i] == c) {
            ++m_i;
            return true;
        }
        return false;
    }

    bool isaret(QStringView op)
    {
        bosluk();
        if (QStringView(m_s).mid(m_i).startsWith(op)) {
            m_i += op.size();
            return true;
        }
        return false;
    }

    static bool adHarfi(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#'; }

    // A keyword such as "and": whole word, any case.
    bool anahtar(QStringView kelime)
    {
        bosluk();
        const QStringView kalan = QStringView(m_s).mid(m_i);
        if (!kalan.startsWith(kelime, Qt::CaseInsensitive))
            return false;
        // A keyword must not run on into a name: "order" does not match "or", and "andx" does not
        // match "and".
        if (kalan.size() > kelime.size() && adHarfi(kalan[kelime.size()]))
            return false;
        m_i += kelime.size();
        return true;
    }

    // Raises the depth when constructed and lowers it when the scope ends.
    struct Derinlik
    {
        explicit Derinlik(TIfadeCozucu &c) : c(c)
        {
            if (++c.m_derinlik > kEnDerin)
                c.hata(QStringLiteral("çok derin iç içe ifade"));
        }
        ~Derinlik() { --c.m_derinlik; }
        TIfadeCozucu &c;
    };

    static Dugum ikili(const QString &islem, Dugum a, Dugum b)
    {
        auto d = std::make_shared<TIfadeDugumu>();
        d->tur = TIfadeDugumu::Ikili;
        d->islem = islem;
        d->alt = {std::move(a), std::move(b)};
        return d;
    }

    // Lowest precedence and left-associative: "a or b or c" parses as (a or b) or c.
    Dugum veya()
    {
        Derinlik derin(*this);
        Dugum a = ve();
        while (anahtar(u"or"))
            a = ikili(QStringLiteral("or"), a, ve());
        return a;
    }

    Dugum ve()
    {
        Dugum a = degil();
        while (anahtar(u"and"))
            a = ikili(QStringLiteral("and"), a, degil());
        return a;
    }

    // not binds looser than comparisons: "not a = b" is not (a = b).
    Dugum degil()
    {
        if (anahtar(u"not")) {
            Derinlik derin(*this);
            auto d = std::make_shared<TIfadeDugumu>();
            d->tur = TIfadeDugumu::Birli;
            d->islem = QStringLiteral("not");
            d->alt = {degil()};
            return d;
        }
        return karsilastirma();
    }

    // Only one comparison is read per level; after "a < b", a further "< c" is left unread and
    // makes the parse fail.
    Dugum karsilastirma()
    {
        Dugum a = toplama();
        // Two-character operators come first, so "<=" is not read as "<" followed by "=".
        static const char16_t *const islemler[] = {u"<>", u"<=", u">=", u"=", u"<", u">"};
        for (const char16_t *op : islemler)
            if (isaret(op))
                return ikili(QString::fromUtf16(op), a, toplama());
        return a;
    }

    // +, - and & share one level and apply left to right: "1 - 2 + 3" is 2.
    Dugum toplama()
    {
        Dugum a = carpma();
        for (;;) {
            if (karakter(u'+'))
                a = ikili(QStringLiteral("+"), a, carpma());
            else if (karakter(u'-'))
                a = ikili(QStringLiteral("-"), a, carpma());
            else if (karakter(u'&'))
                a = ikili(QStringLiteral("&"), a, carpma());
            else
                return a;
        }
    }

    Dugum carpma()
    {
        Dugum a = birli();
        for (;;) {
            if (karakter(u'*'))
                a = ikili(QStringLiteral("*"), a, birli());
            else if (karakter(u'/'))
                a = ikili(QStringLiteral("/"), a, birli());
            else if (anahtar(u"div"))
                a = ikili(QStringLiteral("div"), a, birli());
            else if (anahtar(u"mod"))
                a = ikili(QStringLiteral("mod"), a, birli());
            else
                return a;
        }
    }

    Dugum birli()
    {
        // Prefix minus can repeat, so "--5" is 5; prefix plus is dropped and leaves no node.
        if (karakter(u'-')) {
            Derinlik derin(*this);
            auto d = std::make_shared<TIfadeDugumu>();
            d->tur = TIfadeDugumu::Birli;
            d->islem = QStringLiteral("-");
            d->alt = {birli()};
            return d;
        }
        if (karakter(u'+')) {
            Derinlik derin(*this);
            return birli();
        }
        return birincil();
    }

    static Dugum sabit(QVariant v)
    {
        auto d = std::make_shared<TIfadeDugumu>();
        d->deger = std::move(v);
        return d;
    }

    static Dugum adDugumu(TIfadeAdi ad)
    {
        auto d = std::make_shared<TIfadeDugumu>();
        d->tur = TIfadeDugumu::Ad;
        d->ad = std::move(ad);
        return d;
    }

    Dugum birincil()
    {
        bosluk();
        if (m_i >= m_s.size())
            hata(QStringLiteral("ifade yarıda bitti"));
        const QChar c = m_s[m_i];
        if (c == u'(') {
            ++m_i;
            Dugum d = veya();
            if (!karakter(u')'))
                hata(QStringLiteral("')' eksik"));
            return d;
        }
        if (c == u'\'')
            return sabit(metin());
        // Only ASCII digits start a number. A number has no sign and no exponent, and a dot needs
        // a digit after it, so "3." reads 3 and leaves the dot unread.
        if (c.isDigit() && c.unicode() < 128)
            return sabit(sayi());
        if (c == u'[')
            return adDugumu(koseliAd());
        if (c.isLetter() || c == u'_')
            return adVeyaCagri();
        hata(QStringLiteral("beklenmeyen '%1'").arg(c));
    }

    QString metin()
    {
        ++m_i; // the opening quote
        QString out;
        for (;;) {
            if (m_i >= m_s.size())
                hata(QStringLiteral("kapanmayan metin"));
            const QChar c = m_s[m_i++];
            if (c == u'\'') {
                // Inside a text a doubled quote stands for one: 'it''s' reads as it's.
                if (m_i < m_s.size() && m_s[m_i] == u'\'') {
                    out += c;
                    ++m_i;
                    continue;
                }
                return out;
            }
            out += c;
        }
    }

    double sayi()
    {
        const qsizetype bas = m_i;
        while (m_i < m_s.size() && m_s[m_i].isDigit() && m_s[m_i].unicode() < 128)
            ++m_i;
        if (m_i + 1 < m_s.size() && m_s[m_i] == u'.' && m_s[m_i + 1].isDigit()) {
            ++m_i;
            while (m_i < m_s.size() && m_s[m_i].isDigit() && m_s[m_i].unicode() < 128)
                ++m_i;
        }
        bool ok = false;
        const double v = QStringView(m_s).mid(bas, m_i - bas).toDouble(&ok);
        if (!ok)
            hata(QStringLiteral("geçersiz sayı"));
        return v;
    }

    // [AD] or [Kaynak."AD"]: everything up to the closing bracket.
    TIfadeAdi koseliAd()
    {
        const qsizetype bas = ++m_i;
        // Stops at the closing bracket or at a new opening one, so "[a[b]" fails as unclosed.
        while (m_i < m_s.size() && m_s[m_i] != u']' && m_s[m_i] != u'[')
            ++m_i;
        if (m_i >= m_s.size() || m_s[m_i] != u']')
            hata(QStringLiteral("kapanmayan köşeli parantez"));
        const QString icerik = m_s.mid(bas, m_i - bas).trimmed();
        ++m_i;
        // Splits at the dot before a final double-quoted part: [X."Y"] gives Kaynak X and Ad Y,
        // and [A.B."C"] gives Kaynak A.B. Anything else is a bare name.
        static const QRegularExpression nitelikli(QStringLiteral("^(.+?)\\s*\\.\\s*\"([^\"]*)\"$"));
        const auto m = nitelikli.match(icerik);
        TIfadeAdi ad;
        if (m.hasMatch()) {
            ad.Kaynak = m.captured(1).trimmed();
            ad.Ad = m.captured(2).trimmed();
        } else {
            ad.Ad = icerik;
        }
        // Quotes are refused in a name, so a half-qualified form such as [a."b] fails here.
        if (ad.Ad.isEmpty() || ad.Ad.contains(u'"') || ad.Ad.contains(u'\''))
            hata(QStringLiteral("geçersiz ad [%1]").arg(icerik.left(40)));
        return ad;
    }

    QString tanimlayici()
    {
        const qsizetype bas = m_i;
        while (m_i < m_s.size() && adHarfi(m_s[m_i]))
            ++m_i;
        return m_s.mid(bas, m_i - bas);
    }

    static bool toplamMi(const QString &ad)
    {
        static const QStringList adlar = {QStringLiteral("SUM"), QStringLiteral("COUNT"), QStringLiteral("AVG"),
                                          QStringLiteral("MIN"), QStringLiteral("MAX")};
        return adlar.contains(ad.toUpper());
    }

    Dugum adVeyaCagri()
    {
        const QString ad = tanimlayici();
        if (ad.compare(u"true", Qt::CaseInsensitive) == 0)
            return sabit(true);
        if (ad.compare(u"false", Qt::CaseInsensitive) == 0)
            return sabit(false);
        // Kaynak."AD" without brackets, as a memo's [Kaynak."AD"] reads.
        const qsizetype geri = m_i;
        // A name followed by a dot must be followed by a double-quoted field, or reading fails;
        // with no dot, the position goes back to just after the name.
        if (karakter(u'.')) {
            bosluk();
            if (m_i < m_s.size() && m_s[m_i] == u'"') {
                const qsizetype bas = ++m_i;
                while (m_i < m_s.size() && m_s[m_i] != u'"')
                    ++m_i;
                if (m_i >= m_s.size())
                    hata(QStringLiteral("kapanmayan alan adı"));
                const QString alan = m_s.mid(bas, m_i - bas).trimmed();
                ++m_i;
                if (alan.isEmpty())
                    hata(QStringLiteral("boş alan adı"));
                return adDugumu({ad, alan});
            }
            hata(QStringLiteral("'%1.' sonrasında çift tırnaklı alan adı bekleniyordu").arg(ad));
        }
        m_i = geri;
        // A name without parentheses is a plain field with no source.
        if (!karakter(u'('))
            return adDugumu({QString(), ad});

        auto d = std::make_shared<TIfadeDugumu>();
        d->islem = ad;
        std::vector<QString> metinler;
        // The source text of each argument is kept, trimmed, so an aggregate can hold its argument
        // as a TIfade of its own.
        if (!karakter(u')')) {
            do {
                bosluk();
                const qsizetype bas = m_i;
                d->alt.push_back(veya());
                metinler.push_back(m_s.mid(bas, m_i - bas).trimmed());
            } while (karakter(u','));
            if (!karakter(u')'))
                hata(QStringLiteral("'%1(' için ')' eksik").arg(ad));
        }
        const int n = int(d->alt.size());
        if (toplamMi(ad)) {
            d->tur = TIfadeDugumu::Toplam;
            d->islem = ad.toUpper();
            const bool sayimMi = d->islem == u"COUNT";
            // Aggregates take exactly one argument, except COUNT, which may also take none: SUM()
            // and SUM(a, b) fail, while COUNT() is accepted.
            if (n > 1 || (n == 0 && !sayimMi))
                hata(QStringLiteral("%1 tek değer alır").arg(d->islem));
            if (n == 1) {
                TIfade arg(metinler[0], d->alt[0]);
                // Aggregates cannot nest: SUM(COUNT()) fails.
                if (arg.ToplamVar())
                    hata(QStringLiteral("%1 içinde başka bir toplam kullanılamaz").arg(d->islem));
                d->arguman = arg;
            }
            return d;
        }
        d->tur = TIfadeDugumu::Cagri;
        // IIF is checked here for three arguments and is evaluated lazily later.
        if (ad.compare(u"IIF", Qt::CaseInsensitive) == 0) {
            d->islem = QStringLiteral("IIF");
            if (n != 3)
                hata(QStringLiteral("IIF üç değer alır (koşul, doğruysa, yanlışsa)"));
            return d;
        }
        // Other function names and argument counts are checked by TRaporFonksiyonlari::Denetle,
        // and a non-empty answer is the error message.
        const QString sorun = TRaporFonksiyonlari::Denetle(ad, n);
        if (!sorun.isEmpty())
            hata(sorun);
        return d;
    }

    const QString &m_s;
    qsizetype m_i = 0;
    int m_derinlik = 0;
};

// Each parse gets a fresh parser, so position and depth start at zero.
TIfade TIfade::Coz(const QString &metin) { return TIfadeCozucu(metin).Coz(); }

// ---------------------------------------------------------------------------------------------------
// Names and aggregates in an expression

namespace {

// Collects names depth-first and left to right, keeping duplicates and including the names inside
// aggregate arguments.
void adlariTopla(const TIfadeDugumu &d, QList<TIfadeAdi> &out)
{
    if (d.tur == TIfadeDugumu::Ad)
        out.append(d.ad);
    for (const Dugum &a : d.alt)
        adlariTopla(*a, out);
}

bool toplamAra(const TIfadeDugumu &d)
{
    if (d.tur == TIfadeDugumu::Toplam)
        return true;
    for (const Dugum &a : d.alt)
        if (toplamAra(*a))
            return true;
    return false;
}

} // namespace

QList<TIfadeAdi> TIfade::Adlar() const
{
    QList<TIfadeAdi> out;
    if (m_kok)
        adlariTopla(*m_kok, out);
    return out;
}

bool TIfade::ToplamVar() const { return m_kok && toplamAra(*m_kok); }

// ---------------------------------------------------------------------------------------------------
// Evaluation

namespace {

QVariant degerlendir(const TIfadeDugumu &d, TIfadeBaglami &b);

// Text-like means any valid, non-null value that is neither a number, a boolean nor a date.
bool metinGibi(const QVariant &v)
{
    return !v.isNull() && v.isValid() && !SayiMi(v) && v.typeId() != QMetaType::QDate && v.typeId() != QMetaType::QDateTime;
}

bool tarihGibi(const QVariant &v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }

// Comparison of two values: numbers, dates and nulls as numbers (a null is the zero or the empty text of
// the other side), a text against a number or a date as one when it reads as such, otherwise as texts.
int sira(double x, double y) { return x < y ? -1 : (x > y ? 1 : 0); }

} // namespace

int ifadedeger::Karsilastir(const QVariant &a, const QVariant &b)
{
    // Two non-texts compare as numbers: a null against a date compares 0 with the date's day
    // number.
    if (!metinGibi(a) && !metinGibi(b))
        return sira(Sayi(a), Sayi(b));
    if (metinGibi(a) != metinGibi(b)) {
        const QVariant &diger = metinGibi(a) ? b : a;
        const QString t = Metin(metinGibi(a) ? a : b);
        // yon flips the result when the text is on the left. For a = '5' and b = 10, sira(10, 5)
        // gives 1, which is turned to -1, so a is less than b.
        const int yon = metinGibi(a) ? -1 : 1; // compare(diger, t), turned for (a, b)
        if (tarihGibi(diger)) {
            const QDate d = Tarih(t);
            if (d.isValid())
                return yon * sira(Sayi(diger), Sayi(d));
        } else if (SayiMi(diger)) {
            if (const auto n = SayiCoz(t))
                return yon * sira(Sayi(diger), *n);
        }
    }
    // Two texts, or a text that does not read as the other side's kind, compare as strings through
    // QString::compare, which is case-sensitive.
    const int c = Metin(a).compare(Metin(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

QVariant topla(const QVariant &a, const QVariant &b)
{
    // Any text on either side makes + a concatenation: '1' + 2 gives "12".
    if (metinGibi(a) || metinGibi(b))
        return Metin(a) + Metin(b);
    // A date plus a number moves the date. A QDate moves by whole days with the fraction
    // truncated; a date-time moves by seconds, so a date-time + 0.5 is 12 hours later.
    if (tarihGibi(a) && !tarihGibi(b))
        return a.typeId() == QMetaType::QDate ? QVariant(a.toDate().addDays(qint64(Sayi(b))))
                                              : QVariant(a.toDateTime().addSecs(qint64(Sayi(b) * 86400)));
    // Two dates, or a number and a date, add as day numbers and give a number.
    return Sayi(a) + Sayi(b);
}

QVariant cikar(const QVariant &a, const QVariant &b)
{
    // A date minus a number stays a date. A date minus a date is the difference of their day
    // numbers, so two dates one day apart give 1.
    if (tarihGibi(a) && !tarihGibi(b) && !metinGibi(b))
        return a.typeId() == QMetaType::QDate ? QVariant(a.toDate().addDays(-qint64(Sayi(b))))
                                              : QVariant(a.toDateTime().addSecs(-qint64(Sayi(b) * 86400)));
    return Sayi(a) - Sayi(b);
}

double tamsayi(double x)
{
    // Integer operations truncate toward zero and need values within ±9e15, where doubles still
    // hold every integer; beyond that, or for infinity or NaN, an error is raised.
    if (!std::isfinite(x) || std::fabs(x) > 9e15)
        throw VemoError(QStringLiteral("Tam sayı işlemi için sayı çok büyük"));
    return std::trunc(x);
}

QVariant ikiliIslem(const TIfadeDugumu &d, TIfadeBaglami &b)
{
    const QString &op = d.islem;
    // and and or evaluate the right side only when the left does not already decide the result.
    if (op == u"and")
        return Dogru(degerlendir(*d.alt[0], b)) && Dogru(degerlendir(*d.alt[1], b));
    if (op == u"or")
        return Dogru(degerlendir(*d.alt[0], b)) || Dogru(degerlendir(*d.alt[1], b));
    const QVariant x = degerlendir(*d.alt[0], b);
    const QVariant y = degerlendir(*d.alt[1], b);
    if (op == u"+")
        return topla(x, y);
    if (op == u"&")
        return Metin(x) + Metin(y);
    if (op == u"-")
        return cikar(x, y);
    if (op == u"*")
        return Sayi(x) * Sayi(y);
    if (op == u"/" || op == u"div" || op == u"mod") {
        const double bolen = Sayi(y);
        // A zero divisor raises an error instead of giving infinity or NaN.
        if (bolen == 0)
            throw VemoError(QStringLiteral("Sıfıra bölme"));
        if (op == u"/")
            return Sayi(x) / bolen;
        const double p = tamsayi(Sayi(x)), q = tamsayi(bolen);
        // A divisor such as 0.5 truncates to 0 for div and mod and is refused here as well.
        if (q == 0)
            throw VemoError(QStringLiteral("Sıfıra bölme"));
        // div truncates toward zero and mod keeps the sign of the dividend: 7 div -2 is -3 and -7
        // mod 2 is -1.
        return op == u"div" ? std::trunc(p / q) : std::fmod(p, q);
    }
    // Everything left is a comparison decided by Karsilastir; the final return covers >=.
    const int c = Karsilastir(x, y);
    if (op == u"=")
        return c == 0;
    if (op == u"<>")
        return c != 0;
    if (op == u"<")
        return c < 0;
    if (op == u">")
        return c > 0;
    if (op == u"<=")
        return c <= 0;
    return c >= 0;
}

QVariant degerlendir(const TIfadeDugumu &d, TIfadeBaglami &b)
{
    switch (d.tur) {
    case TIfadeDugumu::Sabit: return d.deger;
    case TIfadeDugumu::Ad: return b.Deger(d.ad.Kaynak, d.ad.Ad);
    case TIfadeDugumu::Birli: {
        const QVariant v = degerlendir(*d.alt[0], b);
        if (d.islem == u"not")
            return !Dogru(v);
        // Unary minus always yields a number, so minus a date is minus its day number.
        return -Sayi(v);
    }
    case TIfadeDugumu::Ikili: return ikiliIslem(d, b);
    // An aggregate goes to the context with its name and argument; COUNT() with no argument passes
    // nullptr.
    case TIfadeDugumu::Toplam: return b.Toplam(d.islem, d.arguman.Bos() ? nullptr : &d.arguman);
    case TIfadeDugumu::Cagri: {
        if (d.islem == u"IIF")
            return Dogru(degerlendir(*d.alt[0], b)) ? degerlendir(*d.alt[1], b) : degerlendir(*d.alt[2], b);
        QVariantList args;
        args.reserve(qsizetype(d.alt.size()));
        for (const Dugum &a : d.alt)
            args.append(degerlendir(*a, b));
        // Other calls evaluate all their arguments left to right before the context runs the
        // function.
        return b.Fonksiyon(d.islem, args);
    }
    }
    return {};
}

} // namespace

QVariant TIfade::Degerlendir(TIfadeBaglami &baglam) const
{
    // An empty expression evaluates to an invalid QVariant.
    if (!m_kok)
        return {};
    return degerlendir(*m_kok, baglam);
}
