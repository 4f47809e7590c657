/*
 * Decides which actions a user may reach. Position rights come from per-user strings of '1' flags,
 * menu visibility from the lines of a login menu text, and form rights from rows. MenuYetkiBaslat
 * sets every action's starting state, and the two apply functions override it by name.
 */
#include "yetkikontrol.h"

#include "currentuser.h"

#include <QStringView>

bool PozisyonYetkili(const TCurrentUser &user, int code, bool ignoreManager)
{
    // A manager passes every check unless ignoreManager asks for the strings to be read.
    if (user.IsManager() && !ignoreManager)
        return true;
    // The code packs a string and a position together: 3015 reads the 15th flag of the third
    // string, user.Yetki[2][14].
    const int string = code / 1000;
    const int position = code % 1000;
    // String 0 (codes below 1000) and position 0 (such as 2000) are never granted.
    if (string < 1 || string > int(user.Yetki.size()) || position < 1)
        return false;
    const QString &rights = user.Yetki[string - 1];
    return position <= rights.size() && rights[position - 1] == u'1';
}

QList<TMenuYetkiSatiri> MenuYetkiSatirlari(const QString &loginMenu)
{
    QList<TMenuYetkiSatiri> lines;
    const QStringList texts = loginMenu.split(QLatin1Char('\n'));
    for (QString text : texts) {
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        if (text.isEmpty())
            continue;
        TMenuYetkiSatiri line;
        const qsizetype sep = text.indexOf(QLatin1Char('~'));
        if (sep < 0) {
            line.Name = text;
            line.Durum = ydGoster;
        } else {
            line.Name = text.left(sep);
            bool ok = false;
            // Up to ten characters after the first '~' are read as the state. A non-number, as in
            // "Name~x", hides the entry.
            const int state = text.mid(sep + 1, 10).toInt(&ok);
            line.Durum = ok ? state : ydGizle;
        }
        lines.append(line);
    }
    return lines;
}

void MenuYetkiBaslat(QList<TYetkiEylem> &actions, bool isManager)
{
    for (TYetkiEylem &a : actions) {
        // Actions tagged -1 are open to everyone; the rest only to managers.
        const bool available = a.Tag == -1 || isManager;
        a.Visible = available;
        a.Enabled = available;
    }
}

namespace {
TYetkiEylem *findAction(QList<TYetkiEylem> &actions, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    for (TYetkiEylem &a : actions)
        if (a.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}
} // namespace

void MenuYetkiUygula(QList<TYetkiEylem> &actions, const QString &loginMenu)
{
    for (const TMenuYetkiSatiri &line : MenuYetkiSatirlari(loginMenu)) {
        TYetkiEylem *a = findAction(actions, line.Name);
        // Unknown names and states other than hide or show leave the action unchanged. Only the
        // first action of a given name is affected.
        if (!a || (line.Durum != ydGizle && line.Durum != ydGoster))
            continue;
        a->Visible = line.Durum == ydGoster;
        a->Enabled = line.Durum == ydGoster;
    }
}

void FormYetkiUygula(QList<TYetkiEylem> &actions, const QList<TFormYetkiSatiri> &rows)
{
    for (const TFormYetkiSatiri &row : rows) {
        // Form rows change only Enabled, leaving visibility as the menu set it.
        if (row.Durum != ydGizle && row.Durum != ydGoster)
            continue;
        // Every action of that name: names compare without letter case.
        for (TYetkiEylem &a : actions)
            if (a.Name.compare(row.YetkiAdi, Qt::CaseInsensitive) == 0)
                a.Enabled = row.Durum == ydGoster;
    }
}
