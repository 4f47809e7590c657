#include "dbeditors.h"
#include "gorunum.h"

#include "core/turkishcase.h"
#include "data/query.h"

#include <QCheckBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

namespace {
const QLocale &trLocale()
{
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

// Reads "1.234,56", "1234,56" and "-12": dots group, the comma is the decimal mark.
std::optional<double> parseTurkishNumber(QString text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    text.remove(QLatin1Char('.'));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}
} // namespace

// ---------------------------------------------------------------- TNumberEdit

TNumberEdit::TNumberEdit(int decimals, QWidget *parent) : QLineEdit(parent), m_decimals(decimals)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(-?[0-9.]*(,[0-9]*)?)")), this));
}

QVariant TNumberEdit::Value() const
{
    if (!m_exact.isNull() && m_exactTexts.contains(text()))
        return m_exact;
    const auto v = parseTurkishNumber(text());
    return v ? QVariant(*v) : QVariant();
}

bool TNumberEdit::IsValid() const
{
    return text().trimmed().isEmpty() || parseTurkishNumber(text()).has_value();
}

void TNumberEdit::SetValue(const QVariant &v)
{
    m_exact = QVariant();
    m_exactTexts.clear();
    if (v.isNull() || !v.isValid()) {
        setText(QString());
        return;
    }
    const QString grouped = trLocale().toString(v.toDouble(), 'f', m_decimals);
    const QString plain = QString(grouped).remove(trLocale().groupSeparator());
    setText(hasFocus() ? plain : grouped);
    m_exact = v.toDouble();
    m_exactTexts = {grouped, plain};
}

void TNumberEdit::focusOutEvent(QFocusEvent *e)
{
    if (IsValid())
        SetValue(Value());
    QLineEdit::focusOutEvent(e);
}

void TNumberEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (IsValid() && !text().isEmpty()) {
        setText(trLocale().toString(Value().toDouble(), 'f', m_decimals).remove(trLocale().groupSeparator()));
        selectAll();
    }
}

// ---------------------------------------------------------------- TDateEdit

TDateEdit::TDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setMinimumDate(QDate(1899, 12, 30));
    setSpecialValueText(QStringLiteral(" ")); // the minimum date shows as an empty box
    Clear();
}

QVariant TDateEdit::Value() const
{
    if (date() == minimumDate())
        return QVariant();
    return QDateTime(date(), QTime(0, 0));
}

void TDateEdit::SetValue(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        Clear();
    else
        setDate(v.toDateTime().isValid() ? v.toDateTime().date() : v.toDate());
}

void TDateEdit::Clear()
{
    setDate(minimumDate());
}

// ---------------------------------------------------------------- TChoiceBox

TChoiceBox::TChoiceBox(QWidget *parent) : QComboBox(parent) {}

void TChoiceBox::SetItems(const QList<TListeOgesi> &items)
{
    clear();
    for (const TListeOgesi &i : items)
        addItem(i.Text, i.Value);
}

QVariant TChoiceBox::Value() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void TChoiceBox::SetValue(const QVariant &v)
{
    for (int i = 0; i < count(); ++i) {
        const QVariant d = itemData(i);
        if ((v.isNull() && d.isNull()) || (!v.isNull() && !d.isNull() && d.toString() == v.toString())) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1); // a value that is not in the list shows nothing
}

// ---------------------------------------------------------------- TFieldBinder

void TFieldBinder::Bind(QLineEdit *w, const QString &field) { m_bindings.append({w, field, Kind::Text}); }
void TFieldBinder::Bind(TNumberEdit *w, const QString &field) { m_bindings.append({w, field, Kind::Number}); }
void TFieldBinder::Bind(TDateEdit *w, const QString &field) { m_bindings.append({w, field, Kind::Date}); }
void TFieldBinder::Bind(QCheckBox *w, const QString &field) { m_bindings.append({w, field, Kind::Check}); }
void TFieldBinder::Bind(TChoiceBox *w, const QString &field) { m_bindings.append({w, field, Kind::Choice}); }
void TFieldBinder::Bind(QPlainTextEdit *w, const QString &field) { m_bindings.append({w, field, Kind::Memo}); }

QVariant TFieldBinder::editorValue(const Binding &b) const
{
    switch (b.kind) {
    case Kind::Text: {
        const QString t = static_cast<QLineEdit *>(b.widget.data())->text();
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    case Kind::Number: return static_cast<TNumberEdit *>(b.widget.data())->Value();
    case Kind::Date: return static_cast<TDateEdit *>(b.widget.data())->Value();
    case Kind::Check: return static_cast<QCheckBox *>(b.widget.data())->isChecked() ? 1 : 0;
    case Kind::Choice: return static_cast<TChoiceBox *>(b.widget.data())->Value();
    case Kind::Memo: {
        const QString t = static_cast<QPlainTextEdit *>(b.widget.data())->toPlainText();
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    }
    return QVariant();
}

void TFieldBinder::setEditorValue(const Binding &b, const QVariant &v) const
{
    switch (b.kind) {
    case Kind::Text: static_cast<QLineEdit *>(b.widget.data())->setText(v.toString()); break;
    case Kind::Number: static_cast<TNumberEdit *>(b.widget.data())->SetValue(v); break;
    case Kind::Date: static_cast<TDateEdit *>(b.widget.data())->SetValue(v); break;
    case Kind::Check: static_cast<QCheckBox *>(b.widget.data())->setChecked(v.toInt() == 1); break;
    case Kind::Choice: static_cast<TChoiceBox *>(b.widget.data())->SetValue(v); break;
    case Kind::Memo: static_cast<QPlainTextEdit *>(b.widget.data())->setPlainText(v.toString()); break;
    }
}

void TFieldBinder::Load(const TQuery &q)
{
    for (const Binding &b : m_bindings)
        if (b.widget && q.HasField(b.field))
            setEditorValue(b, q.Value(b.field));
}

void TFieldBinder::Store(TQuery &q) const
{
    for (const Binding &b : m_bindings) {
        if (!b.widget || !q.HasField(b.field))
            continue;
        const QVariant now = editorValue(b);
        const QVariant old = q.Value(b.field);
        const bool same = (now.isNull() && old.isNull())
                          || (!now.isNull() && !old.isNull()
                              && (b.kind == Kind::Number ? now.toDouble() == old.toDouble()
                                  : b.kind == Kind::Date ? now.toDateTime() == old.toDateTime()
                                                         : now.toString() == old.toString()));
        if (!same)
            q.SetValue(b.field, now);
    }
}

void TFieldBinder::SetReadOnly(bool readOnly)
{
    for (const Binding &b : m_bindings) {
        if (!b.widget)
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(b.widget)) {
            e->setReadOnly(readOnly);
            gorunum::ZeminAyarla(e, readOnly ? gorunum::Zemin::SaltOkunur : gorunum::Zemin::Normal);
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(b.widget)) {
            m->setReadOnly(readOnly);
            gorunum::ZeminAyarla(m, readOnly ? gorunum::Zemin::SaltOkunur : gorunum::Zemin::Normal);
        }
        else if (auto *d = qobject_cast<QDateEdit *>(b.widget))
            d->setReadOnly(readOnly);
        else
            b.widget->setEnabled(!readOnly);
    }
}

QWidget *TFieldBinder::Editor(const QString &field) const
{
    for (const Binding &b : m_bindings)
        if (b.field.compare(field, Qt::CaseInsensitive) == 0)
            return b.widget;
    return nullptr;
}

TNumberEdit *TFieldBinder::InvalidNumber() const
{
    for (const Binding &b : m_bindings)
        if (b.kind == Kind::Number && b.widget && !static_cast<TNumberEdit *>(b.widget.data())->IsValid())
            return static_cast<TNumberEdit *>(b.widget.data());
    return nullptr;
}

void BuyukHarfTut(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString upper = AnsiUpperCaseTr(text);
        if (upper == text)
            return;
        const int pos = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(pos);
    });
}
