#pragma once
#include "data/qondm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QVariant>

class QCheckBox;
class QPlainTextEdit;
class TQuery;

// A number box in the Turkish form (1.234,56): refuses letters, keeps empty as null.
class TNumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TNumberEdit(int decimals = 2, QWidget *parent = nullptr);
    int Decimals() const { return m_decimals; }
    QVariant Value() const;            // double, or null when empty
    void SetValue(const QVariant &v);  // shows the value with its decimals
    bool IsValid() const;              // empty or a number

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    int m_decimals;
    // The value last set and the texts it shows as: an untouched box gives that value back whole,
    // not rounded to the box's decimals.
    QVariant m_exact;
    QStringList m_exactTexts;
};

// A date box that may be empty: the minimum date stands for "no date".
class TDateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit TDateEdit(QWidget *parent = nullptr);
    QVariant Value() const; // QDateTime at midnight, or null
    void SetValue(const QVariant &v);
    void Clear();
};

// A choice list with its entries' values; "<Seçilmemiş>" (null) when the list asks for it.
class TChoiceBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TChoiceBox(QWidget *parent = nullptr);
    void SetItems(const QList<TListeOgesi> &items);
    QVariant Value() const;
    void SetValue(const QVariant &v);
};

// Editors bound to the columns of one query by name: load shows the current row, store writes the
// editors' values back into the row being edited (only those that differ).
class TFieldBinder
{
public:
    enum class Kind { Text, Number, Date, Check, Choice, Memo };

    void Bind(QLineEdit *w, const QString &field);
    void Bind(TNumberEdit *w, const QString &field);
    void Bind(TDateEdit *w, const QString &field);
    void Bind(QCheckBox *w, const QString &field); // stores 1 / 0
    void Bind(TChoiceBox *w, const QString &field);
    void Bind(QPlainTextEdit *w, const QString &field);

    void Load(const TQuery &q);
    void Store(TQuery &q) const;
    void SetReadOnly(bool readOnly);
    QWidget *Editor(const QString &field) const;
    // The first number box whose text is not a number, or none.
    TNumberEdit *InvalidNumber() const;

private:
    struct Binding
    {
        QPointer<QWidget> widget;
        QString field;
        Kind kind;
    };
    QVariant editorValue(const Binding &b) const;
    void setEditorValue(const Binding &b, const QVariant &v) const;
    QList<Binding> m_bindings;
};

// Keeps what is typed into the box in Turkish capitals ("i" gives "İ", "ı" gives "I"), the cursor where it was.
void BuyukHarfTut(QLineEdit *edit);
