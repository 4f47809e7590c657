/*
 * Formats values for report display. BicimliDeger chooses a path by the mask: a date mask sends
 * the value through Tarih and TarihBicimle, and any other mask sends numbers and numeric text
 * through FormatFloat. Everything else falls back to the general text of ifadedeger::Metin.
 * TarihBicimle reads the mask left to right in runs of one letter, ignoring case.
 */
#include "gorunumbicimi.h"

#include "ifade.h"

#include "core/formatfloat.h"
#include "core/sayicoz.h"

#include <QDateTime>
#include <QLocale>

namespace {

// A mask is a date mask when, outside quotes, it holds date letters and no digit placeholders.
bool tarihMaskesi(const QString &bicim)
{
    bool harf = false;
    QChar tirnak;
    for (QChar c : bicim) {
        // Inside quotes every character is skipped until the same quote closes them, so an
        // unclosed quote hides the rest of the mask.
        if (!tirnak.isNull()) {
            if (c == tirnak)
                tirnak = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            tirnak = c;
            continue;
        }
        // A digit placeholder outside quotes makes it a number mask even when date letters are
        // present: "0 d" is a number mask.
        if (c == u'0' || c == u'#')
            return false;
        if (QStringLiteral("dmyhnsDMYHNS").contains(c))
            harf = true;
    }
    return harf;
}

QString ikiHane(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

QString TarihBicimle(const QString &bicim, const QDate &d, const QTime &t)
{
    const QLocale yer;
    QString out;
    bool saatSonrasi = false; // "mm" right after an hour is the minute
    for (qsizetype i = 0; i < bicim.size();) {
        const QChar c = bicim[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype son = bicim.indexOf(c, i + 1);
            // Quoted text is copied without its quotes; with no closing quote, the rest of the
            // mask is copied.
            out += bicim.mid(i + 1, (son < 0 ? bicim.size() : son) - i - 1);
            i = son < 0 ? bicim.size() : son + 1;
            continue;
        }
        const QChar k = c.toLower();
        qsizetype n = 1;
        // Counts a run of the same letter in either case: "dd.MM" gives a run of two d, then ".",
        // then two M.
        while (i + n < bicim.size() && bicim[i + n].toLower() == k)
            ++n;
        switch (k.unicode()) {
        case u'd':
            out += n == 1   ? QString::number(d.day())
                   : n == 2 ? ikiHane(d.day())
                   : n == 3 ? yer.dayName(d.dayOfWeek(), QLocale::ShortFormat)
                            : yer.dayName(d.dayOfWeek(), QLocale::LongFormat);
            saatSonrasi = false;
            break;
        case u'm':
            // One or two m right after an hour are minutes: "hh:mm" prints 09:05 for 9:05, because
            // ":" falls to the default case and leaves saatSonrasi set.
            if (saatSonrasi && n <= 2)
                out += n == 1 ? QString::number(t.minute()) : ikiHane(t.minute());
            else
                out += n == 1   ? QString::number(d.month())
                       : n == 2 ? ikiHane(d.month())
                       : n == 3 ? yer.monthName(d.month(), QLocale::ShortFormat)
                                : yer.standaloneMonthName(d.month(), QLocale::LongFormat);
            saatSonrasi = false;
            break;
        case u'y':
            // One or two y print the last two digits (2024 gives 24); three or more print the year
            // zero-padded to four digits.
            out += n <= 2 ? ikiHane(d.year() % 100) : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            saatSonrasi = false;
            break;
        case u'h':
            out += n == 1 ? QString::number(t.hour()) : ikiHane(t.hour());
            saatSonrasi = true;
            break;
        case u'n':
            out += n == 1 ? QString::number(t.minute()) : ikiHane(t.minute());
            saatSonrasi = false;
            break;
        case u's':
            out += n == 1 ? QString::number(t.second()) : ikiHane(t.second());
            saatSonrasi = false;
            break;
        // Any other run, such as "." or ":", is copied as it is and leaves saatSonrasi unchanged.
        default: out += bicim.mid(i, n); break;
        }
        i += n;
    }
    return out;
}

QString BicimliDeger(const QVariant &deger, const QString &bicim, bool sifirsaBos)
{
    using namespace ifadedeger;
    // The zero test comes before any mask: with sifirsaBos, a 0 or false shows nothing whatever
    // the format.
    if (sifirsaBos && SayiMi(deger) && deger.toDouble() == 0)
        return QString();
    if (bicim.isEmpty())
        return Metin(deger);
    if (tarihMaskesi(bicim)) {
        // Under a date mask a null or blank text shows nothing, and a value that reads as no date
        // shows its general text.
        if (deger.isNull() || (deger.typeId() == QMetaType::QString && deger.toString().trimmed().isEmpty()))
            return QString();
        const QDate d = Tarih(deger);
        if (!d.isValid())
            return Metin(deger);
        // Only a QDateTime carries a time; dates and date numbers print midnight.
        const QTime t = deger.typeId() == QMetaType::QDateTime ? deger.toDateTime().time() : QTime(0, 0);
        return TarihBicimle(bicim, d, t);
    }
    if (SayiMi(deger))
        return FormatFloat(bicim, deger.toDouble());
    if (deger.typeId() == QMetaType::QString) {
        // Text that parses as a number is formatted like a number, and with sifirsaBos a text
        // reading 0 shows nothing too.
        if (const auto n = SayiCoz(deger.toString())) {
            if (sifirsaBos && *n == 0)
                return QString();
            return FormatFloat(bicim, *n);
        }
    }
    return Metin(deger);
}
