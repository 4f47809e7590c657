/*
 * Searches the chart of accounts in two passes. The server first narrows omplan with a loose LIKE
 * pattern, and each returned row is then checked here with HesapAramaUyar. Rows keep every column,
 * and Alan finds a column by name.
 */
#include "hesapplani.h"

#include "core/turkishcase.h"
#include "muhasebedb.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString katla(const QString &s)
{
    QString r = AnsiLowerCaseTr(s);
    // After lowering, ı becomes i, so the dotted and dotless forms compare equal.
    r.replace(u'ı', u'i');
    return r;
}

bool iHarfi(QChar c)
{
    return c == u'I' || c == u'İ' || c == u'ı' || c == u'i';
}

QString likeDeseni(const QString &aranan)
{
    QString p = QStringLiteral("%");
    for (QChar c : aranan) {
        if (iHarfi(c)) {
            p += u'_';
            continue;
        }
        if (c == u'%' || c == u'_' || c == u'!')
            p += u'!'; // the escape character of the statement: it means the same in every SQL mode
        p += c;
    }
    return p + u'%';
}

} // namespace

bool HesapAramaUyar(const QString &metin, const QString &aranan)
{
    return katla(metin).contains(katla(aranan));
}

int THesapPlaniSatirlari::Alan(const QString &ad) const
{
    // The match ignores case. A missing column gives -1, and QVector::value(-1) then yields an
    // empty QVariant, so Secim returns 0 or an empty text.
    for (int i = 0; i < Alanlar.size(); ++i)
        if (Alanlar[i].compare(ad, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

THesapSecimi THesapPlaniSatirlari::Secim(int satir) const
{
    const QVector<QVariant> &r = Satirlar.at(satir);
    return {r.value(Alan(QStringLiteral("say"))).toInt(), r.value(Alan(QStringLiteral("Kodu"))).toString(),
            r.value(Alan(QStringLiteral("Adi"))).toString()};
}

THesapPlaniSatirlari HesapPlaniAra(TMuhasebeDB &db, const QString &aranan)
{
    const QString metin = aranan.trimmed();
    // A blank search lists every account.
    QSqlQuery q = metin.isEmpty()
                      ? db.Calistir(QStringLiteral("select * from omplan order by Kodu"))
                      : db.Calistir(QStringLiteral("select * from omplan where Kodu like ? escape '!' or Adi like ? escape '!' "
                                                   "order by Kodu"),
                                    {likeDeseni(metin), likeDeseni(metin)});
    THesapPlaniSatirlari r;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        r.Alanlar << rec.fieldName(i);
    const int kodu = r.Alan(QStringLiteral("Kodu"));
    const int adi = r.Alan(QStringLiteral("Adi"));
    while (q.next()) {
        QVector<QVariant> satir(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            satir[i] = q.value(i);
        // The wildcard also lets through rows such as "GADER" for "GİDER", and this check drops
        // them.
        if (!metin.isEmpty() && !HesapAramaUyar(satir.value(kodu).toString(), metin)
            && !HesapAramaUyar(satir.value(adi).toString(), metin))
            continue;
        r.Satirlar << satir;
    }
    return r;
}
