#pragma once
#include "data/qondm.h"
#include "data/sutunaraligi.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <optional>

class QCheckBox;
class QPlainTextEdit;
class TQuery;

// A number box in the Turkish form (1.234,56), empty as null. Typed numbers are read by SayiCoz
// ("1.234,56", "1234,56" and "15.5" alike) and give the value the box shows, rounded to its decimals.
// What is not a number is refused with a message at the box: a letter as it is typed, a fraction in a
// whole-number box and a value beyond the box's range (Aralik) when the box is left or saved.
class TNumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TNumberEdit(int decimals = 2, QWidget *parent = nullptr);
    int Decimals() const { return m_decimals; }
    // The values the box takes. Without one of the form's own: the range of the column it is bound to
    // (SutunAraligi), else any amount, or the 32-bit range in a whole-number box.
    void SetAralik(const TSayiAraligi &aralik);
    void SetSutunAraligi(const TSayiAraligi &aralik); // the column's, unless the form set one
    TSayiAraligi Aralik() const { return m_aralik; }
    // Shows a message at the box, below it, for a few seconds.
    void Uyar(const QString &mesaj);
    // Years, day counts and the like show no thousands separator ("2026", not "2.026").
    void SetGruplu(bool gruplu);
    // Shows at least this many decimals, more only when the value has them ("850,50", "850,1235").
    void SetEnAzOndalik(int enAz);
    QVariant Value() const;            // double (whole boxes: integer) or null when empty
    void SetValue(const QVariant &v);  // shows the value with its decimals
    bool IsValid() const;              // empty or a number the box can hold
    QString Hata() const;              // why the text is not valid, in Turkish; empty when it is

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    QString metin(double v, bool grouped) const;
    std::optional<double> typed() const; // the typed number rounded to the box's decimals
    int m_decimals;
    TSayiAraligi m_aralik;
    bool m_aralikFormun = false; // set by the form: a column's range does not replace it
    bool m_gruplu = true;
    int m_enAzOndalik = -1; // -1: always m_decimals
    // The value last set and the texts it shows as: an untouched box gives that value back whole,
    // not rounded to the box's decimals.
    QVariant m_exact;
    QStringList m_exactTexts;
};

// A date box that may be empty: typed as "ddmmyyyy" or "dd.mm.yyyy" (TarihCoz), shown as dd.mm.yyyy,
// emptied by Delete on the selected text or by its clear button, and picked from a calendar (the
// button in the box, Alt+Down or F4) that opens on the box's date or near today.
class TDateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TDateEdit(QWidget *parent = nullptr);
    QVariant Value() const; // QDateTime (at midnight in a date box), or null
    void SetValue(const QVariant &v);
    void Clear();
    QDate date() const;     // the date shown; invalid when empty or not a date
    bool IsValid() const;   // empty or a date
    QString Hata() const;   // why the text is not a date, in Turkish; empty when it is
    void TakvimAc();        // the calendar pop-up

protected:
    // The box's text form: "dd.MM.yyyy", or with the time of day after a blank.
    enum class TBicim { Tarih, TarihSaat };
    TDateEdit(TBicim bicim, QWidget *parent);
    std::optional<QDateTime> okunan() const; // the text read, whole; nothing when empty or no date
    QString metin(const QDateTime &v) const;

    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    TBicim m_bicim;
    QAction *m_takvim;
    // The value last set and its text: an untouched box gives that value back as it was.
    QVariant m_exact;
    QString m_exactText;
};

// The date box with the time of day: "31.01.2026 14:30", typed as the date box takes a date and then
// the time after a blank ("31012026 1430"); a date alone is the start of that day.
class TDateTimeEdit : public TDateEdit
{
    Q_OBJECT
public:
    explicit TDateTimeEdit(QWidget *parent = nullptr);
    QDateTime TarihSaat() const; // invalid when empty or not a date and time
};

// A choice list with its entries' values; "<Seçilmemiş>" (null) when the list asks for it. A value set
// is given back as it was until the user picks another entry: a value the list lacks shows as an extra
// entry "<value> (listede yok)", a 0 the list lacks as its empty entry, and neither is lost by a save.
class TChoiceBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TChoiceBox(QWidget *parent = nullptr);
    void SetItems(const QList<TListeOgesi> &items);
    QVariant Value() const;
    void SetValue(const QVariant &v);

private:
    int find(const QVariant &v) const;
    int m_keptIndex = -1; // the entry showing the value set, while it is current
    QVariant m_kept;
    int m_extraIndex = -1; // the entry added for a value the list lacks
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
    // The first number or date box whose text the column cannot take, or none; `hata` says why.
    QWidget *InvalidEditor(QString *hata = nullptr) const;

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
