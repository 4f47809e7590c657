/*
 * Builds the SQL text of a list screen from separate pieces: the base query, the start condition,
 * the extra conditions and the search box. Kosul joins the condition pieces, with "(1=1)" as a
 * neutral seed, and then strips the tautologies so that an unrestricted list ends up with no WHERE
 * at all. AramaKosulu turns the search box text into an OR chain over the search expressions.
 * SorguMetni puts the base query, the condition and the order together. The remaining functions
 * give the fixed base queries and conditions of the audited lists and of the change history.
 */
#include "listesorgusu.h"
#include "qondm.h"

#include <algorithm>

namespace listesorgusu {

QString TotolojiTemizle(QString text)
{
    // Spaced and unspaced forms are made the same first, so a single pair of removals handles both
    // "1 = 1" and "1=1".
    text.replace(QStringLiteral("1 = 1"), QStringLiteral("1=1"));
    text = text.trimmed();
    if (text == u"(1=1)" || text == u"1=1")
        return QString();
    // Only the text is removed, not the space after it: "(1=1) AND (X=2)" becomes " (X=2)".
    text.remove(QStringLiteral("(1=1) AND"), Qt::CaseInsensitive);
    text.remove(QStringLiteral("AND (1=1)"), Qt::CaseInsensitive);
    return text;
}

QString Kosul(Parcalar &p)
{
    // The cleaned pieces are written back into p, so the caller's Parcalar changes too; an
    // untouched default "(1 = 1)" becomes empty.
    p.BaslangicSartlari = TotolojiTemizle(p.BaslangicSartlari);
    p.EkKosullar2 = TotolojiTemizle(p.EkKosullar2);
    QString e = TotolojiTemizle(p.EkSartlar);

    QString connector = QStringLiteral("AND");
    auto word = [](const QString &s) { return s.toUpper().trimmed(); };
    // A leading or trailing AND/OR in EkSartlar becomes the joining word. For "AND X=1" the head
    // is "AND", so e becomes "X=1" and w becomes "(1=1) AND X=1", which the final cleaning reduces
    // to " X=1".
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
    // Control characters (a pasted NUL, a tab) are no part of a name and break the statement.
    QString text = boxText;
    // Characters are removed before the empty check, so a box holding only control characters
    // gives no condition.
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    if (text.isEmpty() || aramaAlanlari.isEmpty())
        return QString();
    const QString p = quotedPattern(QLatin1Char('%') + text + QLatin1Char('%'));
    // The false "1 = 2" seed lets every search expression be added with the same " or " in front;
    // any one match then makes the chain true.
    QString r = QStringLiteral("(1 = 1)  and (1 = 2 ");
    for (const QString &x : aramaAlanlari)
        r += QStringLiteral(" or ") + searchExpr(x) + QStringLiteral(" like (") + p + QStringLiteral(") ");
    return r + QStringLiteral(" )");
}

QString SorguMetni(const QString &originalQuery, const QString &kosul, const QString &siralama)
{
    QString sql = originalQuery.trimmed();
    // Each clause goes on its own line and is added only when its piece is non-empty; the base
    // query must not have a WHERE or an ORDER BY of its own.
    if (!kosul.isEmpty())
        sql += QStringLiteral("\nWHERE ") + kosul;
    if (!siralama.isEmpty())
        sql += QStringLiteral("\nORDER BY ") + siralama;
    return sql;
}

QString KayitciliListeSorgusu(const QString &table)
{
    // Every %1 is replaced by the same table name. Both joins are left outer joins, so rows whose
    // user references match no TBL_PERSONEL row still appear, with null login names.
    return QStringLiteral("select %1.*, EK.LOGIN_ID as EKLEYEN_ID, GN.LOGIN_ID as GUNCELLEYEN_ID\n"
                          "from %1\n"
                          "  left outer join TBL_PERSONEL EK on EK.REF = %1.KAYIT_APERSONEL_REF\n"
                          "  left outer join TBL_PERSONEL GN on GN.REF = %1.KAYIT_UPERSONEL_REF")
        .arg(table);
}

Tanim KayitGecmisiTanimi()
{
    return {QStringLiteral(
                "select TBL_APPLOG.REF, TBL_APPLOG.BASLAMA, TBL_APPLOG.BITIS, TBL_APPLOG.ACIKLAMA, TBL_PERSONEL.LOGIN_ID, "
                "TBL_APPLOG.ENT_TABLE_NAME, TBL_APPLOG.ENT_REF, TBL_APPLOG.AYRINTI\n"
                "from TBL_APPLOG left join TBL_PERSONEL on TBL_PERSONEL.REF = TBL_APPLOG.PERSONEL_REF"),
            {QStringLiteral("TBL_APPLOG.ACIKLAMA"), QStringLiteral("TBL_APPLOG.AYRINTI")},
            QString()};
}

QString KayitGecmisiKosulu(const QString &table, int key)
{
    // A negative key is raised to 0, and AnahtarKosulu then gives "TBL_APPLOG.ENT_REF = 00".
    return QStringLiteral("TBL_APPLOG.ENT_TABLE_NAME = ") + TQonDM::QuotedStr(table) + QStringLiteral(" AND ")
           + AnahtarKosulu(std::max(0, key), QStringLiteral("TBL_APPLOG.ENT_REF"));
}

} // namespace listesorgusu
