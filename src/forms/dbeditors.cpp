/*
 * Editors for record forms and the binder that moves values between them and a query's fields.
 * TFieldBinder::Load puts each bound field into its editor; Store writes back only the fields
 * whose editor value differs from the query. TNumberEdit and TDateEdit remember the value last
 * given to SetValue and the texts they showed for it, so an untouched box returns that value
 * exactly and not a re-parse of its rounded text. Each of these two editors reports a problem
 * through Hata, and InvalidEditor returns the first bound editor that has one.
 */
#include "dbeditors.h"
#include "gorunum.h"

#include "core/rounding.h"
#include "core/sayicoz.h"
#include "core/tarihcoz.h"
#include "core/turkishcase.h"
#include "data/query.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolTip>

#include <cmath>

namespace {
// One Turkish locale is built on the first call and shared by all number and date formatting here,
// so ',' is the decimal mark and '.' the group separator.
const QLocale &trLocale()
{
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}
} // namespace

// ---------------------------------------------------------------- TNumberEdit

TNumberEdit::TNumberEdit(int decimals, QWidget *parent)
    : QLineEdit(parent), m_decimals(decimals), m_aralik(decimals == 0 ? kTamSayiAraligi : kTutarAraligi)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both marks may be typed; SayiCoz decides what they mean, IsValid what the box accepts.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"([-+]?[0-9.,]*)")), this));
    // A key the box cannot take (a letter, a blank of an IBAN) is said at the box, not dropped unseen.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        // Uyar shows the message as a tooltip under the box, and typing goes on.
        Uyar(QStringLiteral("Bu alana yalnızca sayı yazılabilir: rakamlar, ondalık için virgül, binlik için nokta "
                            "(ör. 1.234,56)."));
    });
}

void TNumberEdit::SetAralik(const TSayiAraligi &aralik)
{
    // A range set by the form takes priority: m_aralikFormun makes every later SetSutunAraligi,
    // which TFieldBinder::Load calls on each load, a no-op.
    m_aralik = aralik;
    m_aralikFormun = true;
}

void TNumberEdit::SetSutunAraligi(const TSayiAraligi &aralik)
{
    if (!m_aralikFormun)
        m_aralik = aralik;
}

void TNumberEdit::Uyar(const QString &mesaj)
{
    // The tooltip is anchored at the box's bottom-left corner and lasts 5000 ms.
    QToolTip::showText(mapToGlobal(QPoint(0, height())), mesaj, this, QRect(), 5000);
}

void TNumberEdit::SetGruplu(bool gruplu)
{
    m_gruplu = gruplu;
    // Re-applies the current value so the text takes the new setting; Value returns the exact
    // value while the text is untouched, so nothing is rounded away.
    SetValue(Value());
}

void TNumberEdit::SetEnAzOndalik(int enAz)
{
    m_enAzOndalik = enAz;
    SetValue(Value());
}

// Example with 4 decimals, m_enAzOndalik 2 and v = 1234.5: the locale gives "1.234,5000", trailing
// zeros are cut down to two decimals, giving "1.234,50", and without grouping the result is
// "1234,50".
QString TNumberEdit::metin(double v, bool grouped) const
{
    QString t = trLocale().toString(v, 'f', m_decimals);
    // The trim runs only when decimals exist to be dropped, so decimalsAt always finds the decimal
    // mark. With a minimum of 0, "12,0000" is cut to "12," and the lone mark is dropped, giving
    // "12".
    if (m_enAzOndalik >= 0 && m_enAzOndalik < m_decimals) {
        const qsizetype decimalsAt = t.indexOf(trLocale().decimalPoint());
        qsizetype end = t.size();
        while (end - decimalsAt - 1 > m_enAzOndalik && t[end - 1] == u'0')
            --end;
        t.truncate(end == decimalsAt + 1 ? decimalsAt : end);
    }
    if (!grouped || !m_gruplu)
        t.remove(trLocale().groupSeparator());
    return t;
}

std::optional<double> TNumberEdit::typed() const
{
    // Returns no value when SayiCoz cannot read the text; otherwise the number is rounded to the
    // box's decimals with RoundDecimal.
    const std::optional<double> v = SayiCoz(text());
    if (!v)
        return std::nullopt;
    return RoundDecimal(*v, m_decimals);
}

QVariant TNumberEdit::Value() const
{
    // The stored value comes back while the text is still either the grouped or the plain text
    // SetValue made. For example, 1.23456 in a 2-decimal box shows "1,23" but is returned
    // unrounded until the user edits it.
    if (!m_exact.isNull() && m_exactTexts.contains(text()))
        return m_exact;
    const std::optional<double> v = typed();
    if (!v)
        return QVariant();
    // With 0 decimals the number is returned as qlonglong, otherwise as double.
    return m_decimals == 0 ? QVariant(qlonglong(*v)) : QVariant(*v);
}

QString TNumberEdit::Hata() const
{
    const QString t = text();
    // An empty box and an untouched set value have no error, so the integer and range checks apply
    // only to text the user typed.
    if (t.trimmed().isEmpty() || (!m_exact.isNull() && m_exactTexts.contains(t)))
        return QString();
    const std::optional<double> v = SayiCoz(t);
    if (!v)
        return QStringLiteral("Geçerli bir sayı giriniz.");
    // The check uses the unrounded parse, so "2,5" in an integer box is refused before rounding
    // could turn it into a whole number.
    if (m_decimals == 0 && *v != std::floor(*v))
        return QStringLiteral("Bu alana tam sayı giriniz; küsurat girilemez (%1).").arg(t.trimmed());
    // The constructor picks the default range from the decimals (kTamSayiAraligi for 0, otherwise
    // kTutarAraligi); SetAralik or SetSutunAraligi can replace it.
    if (*v < m_aralik.EnAz || *v > m_aralik.EnCok)
        return QStringLiteral("Bu alana %1 ile %2 arasında bir sayı giriniz (%3).")
            .arg(trLocale().toString(m_aralik.EnAz, 'f', QLocale::FloatingPointShortest),
                 trLocale().toString(m_aralik.EnCok, 'f', QLocale::FloatingPointShortest), t.trimmed());
    return QString();
}

bool TNumberEdit::IsValid() const
{
    return Hata().isEmpty();
}

void TNumberEdit::SetValue(const QVariant &v)
{
    m_exact = QVariant();
    m_exactTexts.clear();
    // A null or invalid value empties the box and leaves no stored exact value.
    if (v.isNull() || !v.isValid()) {
        setText(QString());
        return;
    }
    const QString grouped = metin(v.toDouble(), true);
    const QString plain = metin(v.toDouble(), false);
    // A focused box shows the plain text for editing, an unfocused one the grouped text. Both are
    // kept so Value still recognises the value after the focus changes.
    setText(hasFocus() ? plain : grouped);
    m_exact = v.toDouble();
    m_exactTexts = {grouped, plain};
}

void TNumberEdit::focusOutEvent(QFocusEvent *e)
{
    // When there is an error, the typed text stays and the message is shown. Otherwise the text is
    // reformatted from Value, which rounds a typed number to the box's decimals.
    if (const QString hata = Hata(); !hata.isEmpty())
        Uyar(hata);
    else
        SetValue(Value());
    QLineEdit::focusOutEvent(e);
}

void TNumberEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (IsValid() && !text().isEmpty()) {
        // The untouched value stays exact: the plain text is one of its texts.
        setText(metin(Value().toDouble(), false));
        // The whole text is selected so that typing replaces the value.
        selectAll();
    }
}

// ---------------------------------------------------------------- TDateEdit

namespace {
// These formats are used both for showing a date and for the exact text that Value compares
// against.
const QString kTarihBicimi = QStringLiteral("dd.MM.yyyy");
const QString kTarihSaatBicimi = QStringLiteral("dd.MM.yyyy HH:mm");
} // namespace

TDateEdit::TDateEdit(QWidget *parent) : TDateEdit(TBicim::Tarih, parent) {}

TDateEdit::TDateEdit(TBicim bicim, QWidget *parent) : QLineEdit(parent), m_bicim(bicim)
{
    const bool saatli = bicim == TBicim::TarihSaat;
    // The validator lets through only digits, '.', '/' and '-', plus an optional time part after
    // spaces in date-time mode. TarihCoz or TarihSaatCoz decides whether the text is a real date.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(saatli ? QStringLiteral(R"([0-9./-]{0,10}( +[0-9:.]{0,8})?)") : QStringLiteral(R"([0-9./-]{0,10})")),
        this));
    setPlaceholderText(saatli ? QStringLiteral("gg.aa.yyyy ss:dd") : QStringLiteral("gg.aa.yyyy"));
    setClearButtonEnabled(true);
    // The calendar button sits at the trailing edge; the standard down arrow is used when the icon
    // theme has no calendar icon.
    m_takvim = addAction(QIcon::fromTheme(QStringLiteral("view-calendar"), style()->standardIcon(QStyle::SP_ArrowDown)),
                         QLineEdit::TrailingPosition);
    m_takvim->setObjectName(QStringLiteral("ActionTakvim"));
    m_takvim->setToolTip(QStringLiteral("Takvimden seç (Alt+Aşağı)"));
    connect(m_takvim, &QAction::triggered, this, &TDateEdit::TakvimAc);
    // Room for the text, the clear button and the calendar button.
    setMinimumWidth(fontMetrics().horizontalAdvance(saatli ? QStringLiteral("00.00.00000 00:000") : QStringLiteral("00.00.00000"))
                    + 2 * 24);
}

std::optional<QDateTime> TDateEdit::okunan() const
{
    if (m_bicim == TBicim::TarihSaat)
        return TarihSaatCoz(text());
    const std::optional<QDate> d = TarihCoz(text());
    // In date-only mode a parsed date becomes midnight of that day. Unreadable text gives no
    // value.
    return d ? std::optional<QDateTime>(QDateTime(*d, QTime(0, 0))) : std::nullopt;
}

QString TDateEdit::metin(const QDateTime &v) const
{
    return v.toString(m_bicim == TBicim::TarihSaat ? kTarihSaatBicimi : kTarihBicimi);
}

QDate TDateEdit::date() const
{
    const std::optional<QDateTime> v = okunan();
    return v ? v->date() : QDate();
}

QVariant TDateEdit::Value() const
{
    // As in TNumberEdit, the value set (for example a QDate, or a date-time with seconds) comes
    // back unchanged until the text is edited. After an edit, the parsed QDateTime is returned.
    if (!m_exact.isNull() && text() == m_exactText)
        return m_exact;
    const std::optional<QDateTime> v = okunan();
    return v ? QVariant(*v) : QVariant();
}

QString TDateEdit::Hata() const
{
    if (text().trimmed().isEmpty() || okunan())
        return QString();
    if (m_bicim == TBicim::TarihSaat)
        return QStringLiteral("Geçerli bir tarih ve saat giriniz (gg.aa.yyyy ss:dd): %1").arg(text().trimmed());
    return QStringLiteral("Geçerli bir tarih giriniz (gg.aa.yyyy): %1").arg(text().trimmed());
}

bool TDateEdit::IsValid() const
{
    return Hata().isEmpty();
}

void TDateEdit::SetValue(const QVariant &v)
{
    m_exact = QVariant();
    m_exactText.clear();
    QDateTime dt = v.isNull() || !v.isValid() ? QDateTime() : v.toDateTime();
    // A value that does not convert to a date-time but does convert to a date is shown as midnight
    // of that date.
    if (!dt.isValid() && v.isValid() && !v.isNull() && v.toDate().isValid())
        dt = QDateTime(v.toDate(), QTime(0, 0));
    if (!dt.isValid()) {
        setText(QString());
        return;
    }
    m_exactText = metin(dt);
    setText(m_exactText);
    // m_exact keeps the argument as given, not the converted date-time, so Value returns the
    // caller's own type.
    m_exact = v;
}

void TDateEdit::Clear()
{
    SetValue(QVariant());
}

void TDateEdit::TakvimAc()
{
    // A read-only or disabled box opens no calendar.
    if (isReadOnly() || !isEnabled())
        return;
    auto *popup = new QCalendarWidget(this);
    popup->setObjectName(QStringLiteral("Takvim"));
    popup->setWindowFlags(Qt::Popup);
    // A new popup is made on each opening and is deleted when it closes.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    popup->setFirstDayOfWeek(Qt::Monday);
    popup->setGridVisible(true);
    const QDate d = date();
    popup->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    connect(popup, &QCalendarWidget::activated, this, [this, popup](const QDate &picked) {
        // A picked day keeps the time of day the box shows.
        const std::optional<QDateTime> shown = okunan();
        setText(metin(QDateTime(picked, shown ? shown->time() : QTime(0, 0))));
        // setText does not emit textEdited, so the signal is sent here and handlers of user edits
        // also see a picked date.
        Q_EMIT textEdited(text());
        popup->close();
        // PopupFocusReason makes focusInEvent skip select-all, so the picked date is not selected.
        setFocus(Qt::PopupFocusReason);
    });
    // A single click picks a day, the same as activation by double click or Enter.
    connect(popup, &QCalendarWidget::clicked, popup, &QCalendarWidget::activated);
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    popup->setFocus();
}

void TDateEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // Typed over as a whole: a new date replaces the old one, Delete empties the box.
    if (e->reason() != Qt::MouseFocusReason && e->reason() != Qt::PopupFocusReason)
        selectAll();
}

void TDateEdit::focusOutEvent(QFocusEvent *e)
{
    const std::optional<QDateTime> v = okunan();
    // A readable text that differs from the exact text is rewritten in the canonical format.
    // Unreadable text is left as typed, for Hata to report.
    if (v && text() != m_exactText)
        setText(metin(*v));
    QLineEdit::focusOutEvent(e);
}

void TDateEdit::keyPressEvent(QKeyEvent *e)
{
    // Alt+Down and F4 open the calendar and are not passed on to QLineEdit.
    if ((e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)) || e->key() == Qt::Key_F4) {
        TakvimAc();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TDateEdit::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::ReadOnlyChange || e->type() == QEvent::EnabledChange) {
        // The clear button and the calendar follow editability, so a read-only or disabled box
        // offers neither.
        const bool editable = !isReadOnly() && isEnabled();
        setClearButtonEnabled(editable);
        m_takvim->setEnabled(editable);
    }
    QLineEdit::changeEvent(e);
}

// ---------------------------------------------------------------- TDateTimeEdit

TDateTimeEdit::TDateTimeEdit(QWidget *parent) : TDateEdit(TBicim::TarihSaat, parent) {}

QDateTime TDateTimeEdit::TarihSaat() const
{
    // Returns an invalid QDateTime when the box is empty or unreadable.
    return Value().toDateTime();
}

// ---------------------------------------------------------------- TChoiceBox

TChoiceBox::TChoiceBox(QWidget *parent) : QComboBox(parent) {}

void TChoiceBox::SetItems(const QList<TListeOgesi> &items)
{
    // The kept value is set again after a refill only if the box still showed the item SetValue
    // chose. A selection the user made is not restored.
    const bool keep = m_keptIndex >= 0 && currentIndex() == m_keptIndex;
    const QVariant kept = m_kept;
    clear();
    // clear() also removed any extra item, so both remembered indices are now stale.
    m_keptIndex = m_extraIndex = -1;
    for (const TListeOgesi &i : items)
        addItem(i.Text, i.Value);
    if (keep) // a refreshed list still shows the value that was set
        SetValue(kept);
}

int TChoiceBox::find(const QVariant &v) const
{
    for (int i = 0; i < count(); ++i) {
        if (i == m_extraIndex)
            continue;
        const QVariant d = itemData(i);
        // Items match by string form, so the int 5 matches item data "5". A null matches only a
        // null, and the extra item is skipped.
        if ((v.isNull() && d.isNull()) || (!v.isNull() && !d.isNull() && d.toString() == v.toString()))
            return i;
    }
    return -1;
}

QVariant TChoiceBox::Value() const
{
    if (currentIndex() < 0)
        return QVariant();
    // The kept value is returned as given. For example, SetValue(0) on a list with a null item and
    // no 0 item selects the null item, yet Value still returns 0.
    if (currentIndex() == m_keptIndex)
        return m_kept;
    return currentData();
}

void TChoiceBox::SetValue(const QVariant &v)
{
    // The previous extra item is removed first, so the box has at most one.
    if (m_extraIndex >= 0) {
        removeItem(m_extraIndex);
        m_extraIndex = -1;
    }
    const QVariant value = v.isValid() ? v : QVariant();
    int i = find(value);
    if (i < 0 && !value.isNull() && value.toString() == u"0")
        i = find(QVariant()); // 0 stands for "none" where the list has no 0 of its own
    // A value that is not in the list gets an item of its own, so it is still shown and Value
    // still returns it. A null with no null item leaves the box with no selection.
    if (i < 0 && !value.isNull()) {
        addItem(QStringLiteral("%1 (listede yok)").arg(value.toString()), value);
        i = m_extraIndex = count() - 1;
    }
    setCurrentIndex(i);
    m_keptIndex = i;
    m_kept = value;
}

// ---------------------------------------------------------------- TFieldBinder

void TFieldBinder::Bind(QLineEdit *w, const QString &field) { m_bindings.append({w, field, Kind::Text}); }
// Bindings are kept in the order Bind is called; InvalidEditor reports the first bad editor in
// that order.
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
        // Empty text maps to null, so an empty box counts as equal to a null field in Store.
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
    // The box is checked only when the field converts to the int 1; any other value, null
    // included, unchecks it.
    case Kind::Check: static_cast<QCheckBox *>(b.widget.data())->setChecked(v.toInt() == 1); break;
    case Kind::Choice: static_cast<TChoiceBox *>(b.widget.data())->SetValue(v); break;
    case Kind::Memo: static_cast<QPlainTextEdit *>(b.widget.data())->setPlainText(v.toString()); break;
    }
}

void TFieldBinder::Load(const TQuery &q)
{
    for (const Binding &b : m_bindings) {
        if (!b.widget || !q.HasField(b.field))
            continue;
        if (b.kind == Kind::Number)
            static_cast<TNumberEdit *>(b.widget.data())->SetSutunAraligi(SutunAraligi(q.TableName, b.field));
        setEditorValue(b, q.Value(b.field));
    }
}

void TFieldBinder::Store(TQuery &q) const
{
    for (const Binding &b : m_bindings) {
        if (!b.widget || !q.HasField(b.field))
            continue;
        const QVariant now = editorValue(b);
        const QVariant old = q.Value(b.field);
        // Numbers compare as doubles, so 5 equals 5.0. Dates compare as date-times and everything
        // else as strings, and a null equals only a null. Unchanged fields are never written.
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
        // TNumberEdit and TDateEdit are QLineEdit subclasses and take this branch. For TDateEdit
        // the read-only change also disables the calendar through changeEvent. Check boxes and
        // choice boxes are disabled instead.
        if (auto *e = qobject_cast<QLineEdit *>(b.widget)) {
            e->setReadOnly(readOnly);
            gorunum::ZeminAyarla(e, readOnly ? gorunum::Zemin::SaltOkunur : gorunum::Zemin::Normal);
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(b.widget)) {
            m->setReadOnly(readOnly);
            gorunum::ZeminAyarla(m, readOnly ? gorunum::Zemin::SaltOkunur : gorunum::Zemin::Normal);
        } else {
            b.widget->setEnabled(!readOnly);
        }
    }
}

QWidget *TFieldBinder::Editor(const QString &field) const
{
    // Returns the first binding whose field name matches, ignoring case.
    for (const Binding &b : m_bindings)
        if (b.field.compare(field, Qt::CaseInsensitive) == 0)
            return b.widget;
    return nullptr;
}

QWidget *TFieldBinder::InvalidEditor(QString *hata) const
{
    for (const Binding &b : m_bindings) {
        if (!b.widget)
            continue;
        QString reason;
        // Only number and date editors are checked; other kinds never count as invalid.
        if (b.kind == Kind::Number)
            reason = static_cast<TNumberEdit *>(b.widget.data())->Hata();
        else if (b.kind == Kind::Date)
            reason = static_cast<TDateEdit *>(b.widget.data())->Hata();
        if (reason.isEmpty())
            continue;
        if (hata)
            *hata = reason;
        return b.widget;
    }
    return nullptr;
}

void BuyukHarfTut(QLineEdit *edit)
{
    // textEdited fires on user edits and on the signal TDateEdit emits, not on setText, so the
    // setText below does not trigger this handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString upper = AnsiUpperCaseTr(text);
        if (upper == text)
            return;
        // setText moves the cursor to the end, so the position is saved and put back afterwards.
        const int pos = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(pos);
    });
}
