#include "listesorgusu.h"

namespace listesorgusu {

QString TotolojiTemizle(QString text)
{
    text.replace(QStringLiteral("1 = 1"), QStringLiteral("1=1"));
    text = text.trimmed();
    if (text == u"(1=1)" || text == u"1=1")
        return QString();
    text.remove(QStringLiteral("(1=1) AND"), Qt::CaseInsensitive);
    text.remove(QStringLiteral("AND (1=1)"), Qt::CaseInsensitive);
    return text;
}

QString Kosul(Parcalar &p)
{
    p.BaslangicSartlari = TotolojiTemizle(p.BaslangicSartlari);
    p.EkKosullar2 = TotolojiTemizle(p.EkKosullar2);
    QString e = TotolojiTemizle(p.EkSartlar);

    QString connector = QStringLiteral("AND");
    auto word = [](const QString &s) { return s.toUpper().trimmed(); };
    const QString tail = word(e.right(3));
    const QString head = word(e.left(3));
    if (tail == u"OR" || tail == u"AND") {
        connector = tail;
        e = e.left(e.size() - 3).trimmed();
    } else if (head == u"OR" || head == u"AND") {
        connector = head;
        e = e.mid(3).trimmed();
    }

    QString w = QStringLiteral("(1=1)");
    if (!p.EkKosullar2.isEmpty())
        w += QStringLiteral(" AND (") + p.EkKosullar2 + QLatin1Char(')');
    if (!e.isEmpty())
        w += QLatin1Char(' ') + connector + QLatin1Char(' ') + e;
    if (!p.BaslangicSartlari.isEmpty())
        w = QLatin1Char('(') + p.BaslangicSartlari + QStringLiteral(") AND ") + w;
    return TotolojiTemizle(w);
}

QString AramaKosulu(const QString &boxText, const QStringList &aramaAlanlari,
                    const std::function<QString(const QString &)> &searchExpr,
                    const std::function<QString(const QString &)> &quotedPattern)
{
    if (boxText.isEmpty() || aramaAlanlari.isEmpty())
        return QString();
    const QString p = quotedPattern(QLatin1Char('%') + boxText + QLatin1Char('%'));
    QString r = QStringLiteral("(1 = 1)  and (1 = 2 ");
    for (const QString &x : aramaAlanlari)
        r += QStringLiteral(" or ") + searchExpr(x) + QStringLiteral(" like (") + p + QStringLiteral(") ");
    return r + QStringLiteral(" )");
}

QString SorguMetni(const QString &originalQuery, const QString &kosul, const QString &siralama)
{
    QString sql = originalQuery.trimmed();
    if (!kosul.isEmpty())
        sql += QStringLiteral("\nWHERE ") + kosul;
    if (!siralama.isEmpty())
        sql += QStringLiteral("\nORDER BY ") + siralama;
    return sql;
}

} // namespace listesorgusu
