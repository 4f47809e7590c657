/*
 * Reads the values of every editor under a widget into a list, and finds the first field the user
 * can edit in Tab order. deger picks the reading for each widget kind, and editor decides which
 * widgets count at all. icParca marks the line edit inside a spin box or combo box, so its owner
 * alone stands for the field. Duzenlenebilir adds the visible, enabled, Tab-reachable and writable
 * tests on top of editor, and IlkAlan walks the focus chain with it.
 */
#include "ekrandegerleri.h"
#include "dbeditors.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ekrandegerleri {

namespace {

// The line edit inside a spin box or a combo box speaks for its owner.
bool icParca(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    return qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p);
}

// The tests run from the most derived class down: TNumberEdit and TDateEdit are QLineEdits and
// TChoiceBox is a QComboBox, so testing QLineEdit or QComboBox first would read them as plain
// text. A number box whose text is not valid gives that text itself, so retyping a bad value still
// changes the reading.
QVariant deger(const QWidget *w)
{
    if (auto *n = qobject_cast<const TNumberEdit *>(w))
        return n->IsValid() ? n->Value() : QVariant(n->text());
    if (auto *d = qobject_cast<const TDateEdit *>(w))
        return d->Value();
    if (auto *c = qobject_cast<const TChoiceBox *>(w))
        return c->Value();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    // An inner line edit gives null rather than its text. It still takes a place in Oku's list, so
    // the list keeps the same length while only the owner's value can change.
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return icParca(w) ? QVariant() : QVariant(e->text());
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return s->text();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return t->toPlainText();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return t->toPlainText();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->isCheckable() ? QVariant(b->isChecked()) : QVariant();
    return {};
}

bool saltOkunur(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->isReadOnly();
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return s->isReadOnly();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return t->isReadOnly();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return t->isReadOnly();
    return false;
}

bool editor(const QWidget *w)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->isCheckable();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

} // namespace

QVariantList Oku(const QWidget *kok)
{
    QVariantList r;
    if (!kok)
        return r;
    // findChildren searches every descendant, not only direct children, so editors nested in
    // frames or tabs are read too.
    for (const QWidget *w : kok->findChildren<QWidget *>())
        if (editor(w))
            r << deger(w);
    return r;
}

bool Duzenlenebilir(const QWidget *w)
{
    // The Tab-focus bit keeps out widgets reachable only by mouse. Inner line edits are left out
    // because their spin box or combo box is the field.
    return editor(w) && !icParca(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !saltOkunur(w);
}

QWidget *IlkAlan(QWidget *kok)
{
    if (!kok)
        return nullptr;
    // Starts after kok and stops when the chain wraps back to it. Widgets outside kok's subtree
    // are skipped, not treated as the end.
    for (QWidget *w = kok->nextInFocusChain(); w && w != kok; w = w->nextInFocusChain())
        if (kok->isAncestorOf(w) && Duzenlenebilir(w))
            return w;
    return nullptr;
}

} // namespace ekrandegerleri
