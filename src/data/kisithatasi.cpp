/*
 * Turns a database engine's error into a constraint error with a kind, a table and columns, and
 * writes a Turkish message for it. Coz first tries SQLite: the low byte of the result code and the
 * English message. It then tries PostgreSQL: the SQLSTATE and the names that the message quotes,
 * matched against the schema's tables, indexes, primary keys and foreign keys. When the engine
 * names no table, the target table of the statement is used. kisitMetni builds the text for each
 * kind, both for the constructor and for Mesaj.
 */
#include "kisithatasi.h"
#include "schema.h"

#include <QRegularExpression>
#include <QSqlError>

namespace {

using TTur = TKisitHatasi::TTur;

// The table an INSERT, UPDATE or DELETE works on.
QString hedefTablo(const QString &sql)
{
    // For example, `insert into "personel" (...)` gives PERSONEL. A statement that is not an
    // INSERT, UPDATE or DELETE gives an empty string.
    static const QRegularExpression re(QStringLiteral(R"(^\s*(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+"?(\w+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).captured(1).toUpper();
}

bool silme(const QString &sql)
{
    return sql.trimmed().startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive);
}

// SQLite: result code 19 (SQLITE_CONSTRAINT) or one of its extended codes, and its English message.
std::optional<TKisitHatasi> sqliteHatasi(const QString &kod, const QString &metin, const QString &sql)
{
    bool sayi = false;
    const int code = kod.toInt(&sayi);
    // A code that does not parse as a number, empty included, falls through to the message check.
    // For example, 2067 & 0xff = 19 is accepted, while the PostgreSQL code 23505 & 0xff = 209 is
    // refused.
    if (sayi && (code & 0xff) != 19)
        return std::nullopt;
    static const QRegularExpression re(QStringLiteral(R"(^(NOT NULL|UNIQUE|FOREIGN KEY|CHECK|PRIMARY KEY) constraint failed:?\s*(.*)$)"));
    const QRegularExpressionMatch m = re.match(metin.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString kind = m.captured(1);
    const QString rest = m.captured(2).trimmed();
    QString tablo = hedefTablo(sql);
    QStringList alanlar;
    static const QRegularExpression kolon(QStringLiteral(R"((\w+)\.(\w+))"));
    // For example, "UNIQUE constraint failed: PERSONEL.TCNO, PERSONEL.SICIL" gives table PERSONEL
    // and the columns TCNO and SICIL. The last table in the message wins over the statement's
    // target.
    for (auto it = kolon.globalMatch(rest); it.hasNext();) {
        const QRegularExpressionMatch k = it.next();
        tablo = k.captured(1).toUpper();
        alanlar << k.captured(2).toUpper();
    }
    if (kind == u"NOT NULL")
        return TKisitHatasi(TTur::BosOlamaz, tablo, alanlar, metin, kod);
    if (kind == u"UNIQUE" || kind == u"PRIMARY KEY")
        return TKisitHatasi(TTur::Benzersiz, tablo, alanlar, metin, kod);
    if (kind == u"FOREIGN KEY")
        return TKisitHatasi(silme(sql) ? TTur::Kullaniliyor : TTur::YokKayit, tablo, {}, metin, kod);
    return TKisitHatasi(TTur::Kontrol, tablo, {}, metin, kod);
}

// PostgreSQL: the SQLSTATE gives the kind; the names the message quotes (in any language of the
// server) give the table, the constraint and the column.
std::optional<TKisitHatasi> pgHatasi(QString kod, const QString &metin, const QString &sql)
{
    // When no code is given, it is taken from five characters in parentheses at the end of the
    // message.
    static const QRegularExpression sonKod(QStringLiteral(R"(\((\d{5}|\w{5})\)\s*$)"));
    if (kod.isEmpty())
        kod = sonKod.match(metin).captured(1);
    static const QMap<QString, TTur> turler{{QStringLiteral("23502"), TTur::BosOlamaz},
                                            {QStringLiteral("23505"), TTur::Benzersiz},
                                            {QStringLiteral("23503"), TTur::YokKayit},
                                            {QStringLiteral("23514"), TTur::Kontrol},
                                            {QStringLiteral("22001"), TTur::Uzunluk}};
    // Only these five SQLSTATEs count as constraint errors; any other code gives none.
    if (!turler.contains(kod))
        return std::nullopt;
    TTur tur = turler.value(kod);
    const schema::Schema &s = schema::definition();
    QStringList adlar;
    static const QRegularExpression tirnak(QStringLiteral(R"re("([^"]+)")re"));
    // The first line: the DETAIL lines quote the row's values.
    for (auto it = tirnak.globalMatch(metin.section(QLatin1Char('\n'), 0, 0)); it.hasNext();)
        adlar << it.next().captured(1).toUpper();
    QString tablo;
    // The first quoted name that is a schema table becomes the table.
    for (const QString &a : adlar)
        if (s.table(a)) {
            tablo = a;
            break;
        }
    if (tablo.isEmpty())
        tablo = hedefTablo(sql);
    QStringList alanlar;
    // A name that matches an index, primary key or foreign key replaces the table and columns.
    // When several match, the last match wins.
    for (const QString &a : adlar) {
        for (const schema::Index &ix : s.indexes)
            if (ix.name.compare(a, Qt::CaseInsensitive) == 0) {
                tablo = ix.table;
                alanlar = ix.columns;
            }
        for (const schema::PrimaryKey &pk : s.primaryKeys)
            if (pk.name.compare(a, Qt::CaseInsensitive) == 0) {
                tablo = pk.table;
                alanlar = {pk.column};
            }
        for (const schema::ForeignKey &fk : s.foreignKeys)
            if (fk.name.compare(a, Qt::CaseInsensitive) == 0) {
                // The first table the message names is the one the statement changed: the referencing
                // table for a new or changed row, the referenced one for a deleted row.
                if (tablo == fk.refTable && tablo != fk.table) {
                    tur = TTur::Kullaniliyor;
                } else {
                    tablo = fk.table;
                    alanlar = {fk.column};
                }
            }
    }
    // For NOT NULL, the first quoted name that is a column of the table gives the column.
    if (tur == TTur::BosOlamaz)
        if (const schema::Table *t = s.table(tablo))
            for (const QString &a : adlar)
                if (a != tablo && t->column(a)) {
                    alanlar = {a};
                    break;
                }
    // A missing-row foreign key error raised by a DELETE is reported as a row still in use.
    if (tur == TTur::YokKayit && silme(sql))
        tur = TTur::Kullaniliyor;
    // The "in use" text names no column, so none is kept.
    if (tur == TTur::Kullaniliyor)
        alanlar.clear();
    return TKisitHatasi(tur, tablo, alanlar, metin, kod);
}

QString kisitMetni(TTur tur, const QString &tablo, const QString &alan, const QString &alanAdi)
{
    const bool adli = !alanAdi.isEmpty();
    // With an empty caption, the unnamed text is chosen in every case, so this quoted form is
    // never shown.
    const QString ad = QStringLiteral("\"%1\"").arg(alanAdi);
    switch (tur) {
    case TTur::BosOlamaz:
        return adli ? ad + QStringLiteral(" boş bırakılamaz.") : QStringLiteral("Zorunlu bir alan boş bırakılmış.");
    case TTur::Benzersiz:
        return adli ? ad + QStringLiteral(" alanında bu değerle kayıtlı başka bir kayıt var; farklı bir değer giriniz.")
                    : QStringLiteral("Aynı değerlerle kayıtlı başka bir kayıt var.");
    case TTur::YokKayit:
        return adli ? ad + QStringLiteral(" alanında seçilen kayıt bulunamadı; silinmiş olabilir. Yeniden seçiniz.")
                    : QStringLiteral("Kaydın bağlı olduğu bir kayıt bulunamadı; silinmiş olabilir.");
    case TTur::Kullaniliyor:
        return QStringLiteral("Bu kayıt başka kayıtlarda kullanıldığı için silinemez.");
    case TTur::Kontrol:
        return adli ? ad + QStringLiteral(" alanının değeri geçerli değil.")
                    : QStringLiteral("Kaydın bir değeri veritabanının kurallarına uymuyor.");
    case TTur::Uzunluk: {
        const schema::Table *t = schema::definition().table(tablo);
        // The column name is used only here, to look up the length. For example, a column of
        // length 30 gives "... en çok 30 karakter olabilir."
        const schema::Column *c = t ? t->column(alan) : nullptr;
        if (adli && c && c->length > 0)
            return ad + QStringLiteral(" çok uzun: en çok %1 karakter olabilir.").arg(c->length);
        return adli ? ad + QStringLiteral(" alanına girilen metin çok uzun.")
                    : QStringLiteral("Girilen bir metin, alanına sığmayacak kadar uzun.");
    }
    }
    // Reached only for a value outside TTur.
    return QString();
}

} // namespace

TKisitHatasi::TKisitHatasi(TTur tur, QString tablo, QStringList alanlar, QString motorMetni, QString kod)
    : VemoError(kisitMetni(tur, tablo, alanlar.value(0), alanlar.value(0))), m_tur(tur), m_tablo(std::move(tablo)),
      m_alanlar(std::move(alanlar)), m_motorMetni(std::move(motorMetni)), m_kod(std::move(kod))
{
}

std::optional<TKisitHatasi> TKisitHatasi::Coz(const QSqlError &e, const QString &sql)
{
    // The engine's own message is preferred, because the SQLite and PostgreSQL patterns are
    // matched against it.
    QString metin = e.databaseText().trimmed();
    if (metin.isEmpty())
        metin = e.text().trimmed();
    return Coz(e.nativeErrorCode(), metin, sql);
}

std::optional<TKisitHatasi> TKisitHatasi::Coz(const QString &kod, const QString &metin, const QString &sql)
{
    if (std::optional<TKisitHatasi> k = sqliteHatasi(kod, metin, sql))
        return k;
    bool sayi = false;
    kod.toInt(&sayi);
    // A numeric code of another length can only be SQLite's, and it has already failed as a
    // constraint. For example, "1555" stops here, while "23505" goes on to PostgreSQL.
    if (sayi && kod.size() != 5)
        return std::nullopt; // a SQLite code that is no constraint
    return pgHatasi(kod, metin, sql);
}

TKisitHatasi TKisitHatasi::AlanIle(const QString &alan) const
{
    // The column is upper-cased to match the schema's names, and the constructor writes the
    // message again.
    return TKisitHatasi(m_tur, m_tablo, {alan.toUpper()}, m_motorMetni, m_kod);
}

QString TKisitHatasi::Mesaj(const QString &alanAdi) const
{
    return kisitMetni(m_tur, m_tablo, Alan(), alanAdi);
}
