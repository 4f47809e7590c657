/*
 * Builds the employee register's choice lists as TListeOgesi items and converts exit reasons
 * between offered text and stored code. Fixed lists go through liste, which puts the unselected
 * item first unless asked not to; payroll types come from the core list and workplaces from the
 * database. IstenCikisKodu turns a chosen text into its code, and IstenCikisMetni turns that code
 * back into the same text.
 */
#include "sicilsecenekleri.h"

#include "core/bordroturu.h"

#include <QRegularExpression>

namespace sicilsecenekleri {

namespace {
// The unselected item: a null value and -1 in the third field, so choosing it leaves the column
// null.
TListeOgesi secilmemis()
{
    return {QStringLiteral("<Seçilmemiş>"), QVariant(), -1, false};
}

// Each pair gives an item whose value and third field are both the number: {3, "Evli"} gives value
// 3. When bosIlk is false, the unselected item is left out.
QList<TListeOgesi> liste(std::initializer_list<std::pair<int, const char *>> items, bool bosIlk = true)
{
    QList<TListeOgesi> r;
    if (bosIlk)
        r << secilmemis();
    for (const auto &[value, text] : items)
        r.append({QString::fromUtf8(text), value, value, false});
    return r;
}
} // namespace

QList<TListeOgesi> BordroTurleri()
{
    // The core list's codes become both value and third field, in the core list's order.
    QList<TListeOgesi> r{secilmemis()};
    for (const TBordroTuru &t : ::BordroTurleri())
        r.append({t.Adi, t.Kod, t.Kod, false});
    return r;
}

QList<TListeOgesi> MedeniDurumlar()
{
    return liste({{1, "Bekar"}, {3, "Evli"}});
}

QList<TListeOgesi> EsCalismaDurumlari()
{
    return liste({{1, "Çalışmıyor"}, {3, "Çalışıyor"}});
}

QList<TListeOgesi> EngelliDereceleri()
{
    // An empty degree and 0 both mean none; a new choice of "<Yok>" stores empty.
    QList<TListeOgesi> r = liste({{1, "1. derece"}, {2, "2. derece"}, {3, "3. derece"}}, false);
    // Added after liste was told to leave out the unselected item, so "<Yok>" is the only first
    // item. It also has a null value and -1.
    r.prepend({QStringLiteral("<Yok>"), QVariant(), -1, false});
    return r;
}

QList<TListeOgesi> Isyerleri(TQonDM &dm)
{
    // Queried on each call, so the list follows the table.
    return dm.ListeYukle(QStringLiteral("TBL_ISYERI"), QString(), QStringLiteral("KOD"), QStringLiteral("REF"),
                         QStringLiteral("REF"), QStringLiteral("ADI"), TListeIlkOge::Secilmemis);
}

QList<TListeOgesi> Cinsiyetler()
{
    // Genders store the letters E and K, while the third field numbers them 1 and 2.
    return {secilmemis(), {QStringLiteral("Erkek"), QStringLiteral("E"), 1, false},
            {QStringLiteral("Kadın"), QStringLiteral("K"), 2, false}};
}

QString BordroTuruAdi(const QVariant &value)
{
    // A null value gives an empty caption directly. Any other value goes through toInt, so a
    // non-numeric one is looked up as 0.
    return value.isNull() ? QString() : ::BordroTuruAdi(value.toInt());
}

const QStringList &IstenCikisNedenleri()
{
    // Built once. Codes 06, 07, 35 and 36 are absent, and each text starts with its two digits and
    // a dash, which IstenCikisMetni matches against.
    static const QStringList list = {
        QStringLiteral("01- Deneme süreli iş sözleşmesinin işverence feshi"),
        QStringLiteral("02- Deneme süreli iş sözleşmesinin işçi tarafından feshi"),
        QStringLiteral("03- Belirsiz süreli iş sözleşmesinin işçi tarafından feshi (istifa)"),
        QStringLiteral("04- Belirsiz süreli iş sözleşmesinin işveren tarafından haklı sebep bildirilmeden feshi"),
        QStringLiteral("05- Belirli süreli iş sözleşmesinin sona ermesi"),
        QStringLiteral("08- Emeklilik (yaşlılık) veye toptan ödeme nedeniyle"),
        QStringLiteral("09- Malulen emeklilik nedeniyle"),
        QStringLiteral("10- Ölüm"),
        QStringLiteral("11- İş kazası sonucu ölüm"),
        QStringLiteral("12- Askerlik"),
        QStringLiteral("13- Kadın işçinin evlenmesi ."),
        QStringLiteral("14- Emeklilik için yaş dışında diğer şartların tamamlanması"),
        QStringLiteral("15- Toplu işçi çıkarma"),
        QStringLiteral("16- Sözleşme sona ermeden sigortalının aynı işverene ait diğer işyerine nakli"),
        QStringLiteral("17- İşyerinin kapanması"),
        QStringLiteral("18- İşin sona ermesi"),
        QStringLiteral("19- Mevsim bitimi (İş akdinin askıya alınması halinde kullanılır.Tekrar başlatılmayacaksa \"4\" nolu kod kullanılır)"),
        QStringLiteral("20- Kampanya bitimi (İş akdinin askıya alınması halinde kullanılır. Tekrar başlatılmayacaksa \"4\" nolu kod kullanılır)"),
        QStringLiteral("21- Statü değişikliği"),
        QStringLiteral("22- Diğer nedenler"),
        QStringLiteral("23- İşçi tarafından zorunlu nedenle fesih"),
        QStringLiteral("24- İşçi tarafından sağlık nedeniyle fesih"),
        QStringLiteral("25- İşçi tarafından işverenin ahlak ve iyiniyet kurallarına aykırı davra nedeni ile fesih"),
        QStringLiteral("26- Devamsızlık nedeni ile fesih"),
        QStringLiteral("27- İşveren tarafından zorunlu nedenlerle ve tutukluluk nedeniyle fesih"),
        QStringLiteral("28- İşveren tarafından sağlık nedeni ile fesih"),
        QStringLiteral("29- İşveren tarafından işçinin ahlak ve iyiniyet kurallarına aykırı davranışı nedeni ile fesih"),
        QStringLiteral("30- Vize süresinin bitimi ( İş akdinin askıya alınması halinde kullan Tekrar başlatılmayacaksa \"4\" nolu kod kullanılır)"),
        QStringLiteral("31- Borçlar Kanunu, Sendikalar Kanunu, Grev ve Lokavt Kanunu kapsamında kendi istek ve kusuru dışında fesih"),
        QStringLiteral("32- 4046 sayılı Kanunun 21. maddesine göre özelleştirme nedeni ile feshi"),
        QStringLiteral("33- Gazeteci tarafından sözleşmenin feshi"),
        QStringLiteral("34- İşyerinin devri, işin veya işyerinin niteliğinin değişmesi nedeniyle fesih"),
        QStringLiteral("37- KHK ile kamu görevinden çıkarma"),
        QStringLiteral("38- Doğum nedeniyle işten ayrılma"),
        QStringLiteral("39- 696 KHK ile kamu işçiliğine geçiş"),
        QStringLiteral("40- 696 KHK ile kamu işçiliğine geçilememesi sebebiyle çıkış"),
    };
    return list;
}

QString IstenCikisKodu(const QString &text)
{
    // Two digits at the start, optional spaces, then a dash: "03- istifa" and " 03 - x" both give
    // "03". "3- x" has one digit, so it is kept whole, trimmed.
    static const QRegularExpression coded(QStringLiteral(R"(^\s*(\d\d)\s*-)"));
    const auto m = coded.match(text);
    return m.hasMatch() ? m.captured(1) : text.trimmed();
}

QString IstenCikisMetni(const QString &stored)
{
    const QString code = stored.trimmed();
    // Only a two-character trimmed value can be a code, and it must be followed by a dash at a
    // text's start. So "03" finds the "03- ..." text and "99" finds none.
    if (code.size() == 2)
        for (const QString &t : IstenCikisNedenleri())
            if (t.startsWith(code + QLatin1Char('-')))
                return t;
    // Unknown codes and free texts come back as stored, untrimmed.
    return stored;
}

} // namespace sicilsecenekleri
