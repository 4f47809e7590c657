#include "sunucuhatasi.h"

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

} // namespace

QString SunucuHatasiTurkce(const QString &sqlState, const QString &serverText)
{
    const QString detay = serverText.trimmed();
    for (const TSunucuHatasi &h : hatalar()) {
        const QRegularExpressionMatch m = h.pattern.match(detay);
        if (!m.hasMatch() && !(h.sqlStates.contains(sqlState) && !sqlState.isEmpty()))
            continue;
        QString metin = h.text;
        if (m.hasMatch() && m.lastCapturedIndex() >= 1)
            metin = h.text.arg(m.captured(1));
        else if (!h.textNoName.isEmpty())
            metin = h.textNoName;
        return metin + QStringLiteral("\n\nSunucunun iletisi: ") + detay;
    }
    return QString();
}
