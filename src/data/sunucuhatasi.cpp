/*
 * Reads database error texts in Turkish by walking two ordered tables of known errors. Each entry
 * is keyed both by SQLSTATE codes and by a case-insensitive regular expression over the engine's
 * message. oku gives the text of the first entry matched either way, filling in a name captured
 * from the message. SunucuHatasiTurkce looks only at the connection table. VeritabaniHatasiTurkce
 * falls back from it to the statement table and then to a general sentence, and KomutHatasiMetni
 * chooses among them by the error's dynamic type.
 */
#include "sunucuhatasi.h"
#include "kisithatasi.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

struct TSunucuHatasi
{
    QStringList sqlStates;
    QRegularExpression pattern; // the first capture, when any, is the name in the Turkish text
    QString text;               // "%1": that name
    QString textNoName;         // when only the SQLSTATE told it; empty: `text` has no name
};

const QRegularExpression::PatternOption kNoCase = QRegularExpression::CaseInsensitiveOption;

// In order: a failed login names the server too ("connection to server ... failed"), so the reasons
// come before an unreachable server.
const QList<TSunucuHatasi> &hatalar()
{
    // Built once on first use. oku stops at the first entry that matches, so when a message fits
    // two patterns, the entry placed higher wins.
    static const QList<TSunucuHatasi> list = {
        {{QStringLiteral("28P01"), QStringLiteral("28000")},
         QRegularExpression(QStringLiteral("authentication failed|no pg_hba\\.conf entry|no password supplied"), kNoCase),
         QStringLiteral("Sunucu kullanıcı adını ya da şifreyi kabul etmedi: kimlik doğrulanamadı.")},
        {{}, QRegularExpression(QStringLiteral("role \"(.*)\" does not exist"), kNoCase),
         QStringLiteral("Sunucuda \"%1\" adlı rol (kullanıcı) yok.")},
        {{QStringLiteral("42P04")}, QRegularExpression(QStringLiteral("database \"(.*)\" already exists"), kNoCase),
         QStringLiteral("Sunucuda \"%1\" adlı veritabanı zaten var."), QStringLiteral("Sunucuda bu adda bir veritabanı zaten var.")},
        {{QStringLiteral("3D000")}, QRegularExpression(QStringLiteral("database \"(.*)\" does not exist"), kNoCase),
         QStringLiteral("Sunucuda \"%1\" adlı veritabanı yok."), QStringLiteral("Sunucuda bu adda bir veritabanı yok.")},
        {{QStringLiteral("42501")}, QRegularExpression(QStringLiteral("permission denied|must be owner|must have admin option"), kNoCase),
         QStringLiteral("Sunucu bu işleme izin vermedi: bağlanılan rolün bunun için yetkisi yok.")},
        {{QStringLiteral("08001"), QStringLiteral("08006")},
         QRegularExpression(QStringLiteral("could not connect|connection refused|could not translate host name|timeout expired|"
                                           "network is unreachable|no route to host|server closed the connection"),
                            kNoCase),
         QStringLiteral("Veritabanı sunucusuna ulaşılamadı. Sunucu adresini ve port numarasını, sunucunun çalıştığını "
                        "ve ağ bağlantısını denetleyin.")},
    };
    return list;
}

// The errors of a typed statement, after those above. SQLite says them in its messages only (its result
// code 1 stands for most of them).
const QList<TSunucuHatasi> &komutHatalari()
{
    // These are searched only after hatalar() found nothing, so a denied permission on a statement
    // still reads through the 42501 entry above. Example: "near \"FORM\": syntax error" captures
    // FORM and gives 'SQL komutunun yazımı hatalı ("FORM" yakınında).'.
    static const QList<TSunucuHatasi> list = {
        {{QStringLiteral("42601")},
         QRegularExpression(QStringLiteral("near \"(.*?)\": syntax error|syntax error at or near \"(.*?)\"|"
                                           "syntax error|incomplete input|unrecognized token"),
                            kNoCase),
         QStringLiteral("SQL komutunun yazımı hatalı (\"%1\" yakınında)."), QStringLiteral("SQL komutunun yazımı hatalı.")},
        {{QStringLiteral("42P01")},
         QRegularExpression(QStringLiteral("no such table: (\\S+)|relation \"(.*?)\" does not exist|table \"(.*?)\" does not exist"),
                            kNoCase),
         QStringLiteral("Veritabanında \"%1\" adlı tablo ya da görünüm yok."),
         QStringLiteral("Komutun andığı tablo ya da görünüm veritabanında yok.")},
        {{QStringLiteral("42703")},
         QRegularExpression(QStringLiteral("no such column: (\\S+)|column \"(.*?)\" does not exist|column (\\S+) does not exist"),
                            kNoCase),
         QStringLiteral("Tabloda \"%1\" adlı sütun yok."), QStringLiteral("Komutun andığı bir sütun tabloda yok.")},
        {{QStringLiteral("42883")},
         QRegularExpression(QStringLiteral("no such function: (\\S+)|wrong number of arguments to function (\\w+)|"
                                           "function (\\w+)\\(.*\\) does not exist|operator does not exist"),
                            kNoCase),
         QStringLiteral("\"%1\" adlı fonksiyon veritabanında yok ya da bu değerlerle çağrılamaz."),
         QStringLiteral("Komutun andığı bir fonksiyon ya da işleç veritabanında yok ya da bu değerlerle kullanılamaz.")},
        {{QStringLiteral("42P07"), QStringLiteral("42710"), QStringLiteral("42723")},
         QRegularExpression(QStringLiteral("(?:table|index|view|trigger) (\\S+) already exists|\"(.*?)\" already exists"), kNoCase),
         QStringLiteral("Veritabanında \"%1\" adlı nesne zaten var."), QStringLiteral("Veritabanında bu adda bir nesne zaten var.")},
        {{QStringLiteral("42702")},
         QRegularExpression(QStringLiteral("ambiguous column name: (\\S+)|column reference \"(.*?)\" is ambiguous"), kNoCase),
         QStringLiteral("\"%1\" sütunu birden çok tabloda var; tablo adıyla birlikte yazın."),
         QStringLiteral("Bir sütun adı birden çok tabloda var; tablo adıyla birlikte yazın.")},
        {{QStringLiteral("2BP01")}, QRegularExpression(QStringLiteral("because other objects depend on it"), kNoCase),
         QStringLiteral("Başka nesneler buna bağlı olduğu için silinemez; önce onlar silinmeli.")},
        {{QStringLiteral("22012")}, QRegularExpression(QStringLiteral("division by zero"), kNoCase),
         QStringLiteral("Komutta sıfıra bölme var.")},
        {{QStringLiteral("22P02"), QStringLiteral("42804"), QStringLiteral("22003"), QStringLiteral("22007"), QStringLiteral("22008")},
         QRegularExpression(QStringLiteral("datatype mismatch|invalid input syntax|out of range"), kNoCase),
         QStringLiteral("Bir değer, sütunun ya da işlemin veri türüne uymuyor.")},
        {{QStringLiteral("55P03"), QStringLiteral("40P01"), QStringLiteral("40001")},
         QRegularExpression(QStringLiteral("database is locked|database table is locked|deadlock detected|could not obtain lock|"
                                           "could not serialize"),
                            kNoCase),
         QStringLiteral("Veritabanı başka bir işlemin kilidinde; biraz sonra yeniden deneyin.")},
        {{QStringLiteral("25006")}, QRegularExpression(QStringLiteral("readonly database|read-only transaction"), kNoCase),
         QStringLiteral("Veritabanı salt okunur açık; bu komutla değiştirilemez.")},
        {{QStringLiteral("25P02")}, QRegularExpression(QStringLiteral("current transaction is aborted"), kNoCase),
         QStringLiteral("Açık işlem (transaction) önceki bir hata yüzünden durdu; ROLLBACK ile bitirilmeli.")},
        {{QStringLiteral("57014")}, QRegularExpression(QStringLiteral("^interrupted$|canceling statement"), kNoCase),
         QStringLiteral("Komut kesildi.")},
    };
    return list;
}

// SQLite's result codes are short numbers; PostgreSQL's SQLSTATE has five characters.
QString iletiBasligi(const QString &kod)
{
    // Example: SQLite's "1" is numeric and shorter than five, so it gets the SQLite heading.
    // "08006" is numeric but five characters long, so it gets the server heading, as "42P01" does.
    bool sayi = false;
    kod.toInt(&sayi);
    return sayi && kod.size() < 5 ? QStringLiteral("\n\nSQLite'ın iletisi: ") : QStringLiteral("\n\nSunucunun iletisi: ");
}

// The Turkish text of the first entry of `list` the error matches; empty when none.
QString oku(const QList<TSunucuHatasi> &list, const QString &sqlState, const QString &detay)
{
    for (const TSunucuHatasi &h : list) {
        // The pattern is tried on every entry, even when the code alone would select it, so that a
        // name can still be captured.
        const QRegularExpressionMatch m = h.pattern.match(detay);
        // An entry applies when its pattern matches or when the code is non-empty and listed. An
        // empty code therefore selects nothing by itself, and entries with no codes match only by
        // message.
        if (!m.hasMatch() && !(h.sqlStates.contains(sqlState) && !sqlState.isEmpty()))
            continue;
        // Only a match that captured a group supplies a name. A match by code alone, or by an
        // alternative without a group, falls through to the nameless text.
        if (m.hasMatch() && m.lastCapturedIndex() >= 1) {
            QString ad; // the alternatives of a pattern capture the name in groups of their own
            // Only one alternative matches, so the other groups stay empty, and the first
            // non-empty group is taken. For example, "relation \"stok\" does not exist" leaves
            // group 1 empty and takes "stok" from group 2.
            for (int i = 1; i <= m.lastCapturedIndex() && ad.isEmpty(); ++i)
                ad = m.captured(i);
            return h.text.arg(ad);
        }
        // An empty textNoName means `text` has no %1 placeholder and is used as it stands.
        return h.textNoName.isEmpty() ? h.text : h.textNoName;
    }
    return QString();
}

} // namespace

QString SunucuHatasiTurkce(const QString &sqlState, const QString &serverText)
{
    // Trimmed once, so the appended detail carries no surrounding whitespace or trailing newline.
    const QString detay = serverText.trimmed();
    const QString metin = oku(hatalar(), sqlState, detay);
    // An unrecognised error gives an empty string, so callers can fall back to their own text.
    return metin.isEmpty() ? QString() : metin + QStringLiteral("\n\nSunucunun iletisi: ") + detay;
}

QString VeritabaniHatasiTurkce(const QString &kod, const QString &motorMetni)
{
    const QString detay = motorMetni.trimmed();
    // A connection error already carries its heading and detail, so it is returned whole.
    if (const QString sunucu = SunucuHatasiTurkce(kod, detay); !sunucu.isEmpty())
        return sunucu;
    QString metin = oku(komutHatalari(), kod, detay);
    if (metin.isEmpty())
        metin = QStringLiteral("Veritabanı bu komutu çalıştıramadı.");
    return metin + iletiBasligi(kod) + detay;
}

QString KomutHatasiMetni(const VemoError &e)
{
    // A constraint error keeps its own message. Only the heading and the trimmed engine text are
    // added below it.
    if (const auto *k = dynamic_cast<const TKisitHatasi *>(&e))
        return k->message() + iletiBasligi(k->Kod()) + k->MotorMetni().trimmed();
    // Any other database error is read again from its code and engine text, ignoring the message
    // it was raised with.
    if (const auto *v = dynamic_cast<const TVeritabaniHatasi *>(&e))
        return VeritabaniHatasiTurkce(v->Kod(), v->MotorMetni());
    // Any other error shows its own message unchanged.
    return e.message();
}
