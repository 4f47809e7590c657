#pragma once
#include "core/verror.h"

#include <QStringList>
#include <optional>

class QSqlError;

// A constraint of the database that a statement broke, read from the engine's error (SQLite's result
// code and message, PostgreSQL's SQLSTATE and the names it quotes): its kind, its table and the column
// when the engine tells it. Its text is Turkish and names the column; a screen names its caption
// instead through Mesaj.
class TKisitHatasi : public VemoError
{
public:
    enum class TTur {
        BosOlamaz,   // NOT NULL
        Benzersiz,   // a unique index or the primary key
        YokKayit,    // a foreign key pointing at a row that does not exist
        Kullaniliyor, // a row still referenced by others is deleted or re-keyed
        Kontrol,     // a CHECK constraint
        Uzunluk,     // a text longer than its column
    };

    TKisitHatasi(TTur tur, QString tablo, QStringList alanlar, QString motorMetni, QString kod = QString());

    // The constraint error in `e`, raised by `sql`; none when `e` is not one.
    static std::optional<TKisitHatasi> Coz(const QSqlError &e, const QString &sql = QString());
    // The same from the engine's parts: the native error code and the message.
    static std::optional<TKisitHatasi> Coz(const QString &kod, const QString &metin, const QString &sql);

    TTur Tur() const { return m_tur; }
    const QString &Tablo() const { return m_tablo; } // upper case, as the schema names it; may be empty
    const QStringList &Alanlar() const { return m_alanlar; } // upper case; empty when not known
    QString Alan() const { return m_alanlar.value(0); }
    const QString &MotorMetni() const { return m_motorMetni; }
    const QString &Kod() const { return m_kod; } // the engine's error code, when known

    // A copy naming the column found afterwards (by the row's values).
    TKisitHatasi AlanIle(const QString &alan) const;
    // The Turkish text with the given name for the column (the caption on the screen); without a name,
    // the text speaks of the record.
    QString Mesaj(const QString &alanAdi) const;

private:
    TTur m_tur;
    QString m_tablo;
    QStringList m_alanlar;
    QString m_motorMetni;
    QString m_kod;
};
