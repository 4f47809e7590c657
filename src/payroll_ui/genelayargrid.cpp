/*
 * Edits the general settings as a table: one row per setting, with a code combo, an order number
 * and a value editor whose widget type follows the code's type. Yukle fills the rows from DM,
 * every cell is a widget, and the item in the code column carries the record's ref and a changed
 * flag. Edits raise the flag through degisti. SatirKaydet writes a changed row when the current
 * cell moves to another row, when focus leaves the whole widget, before a row is added, and from
 * BekleyeniKaydet. m_yukleniyor stops change marking and saving while rows are built or removed.
 */
#include "genelayargrid.h"
#include "payroll/genelayarkodlari.h"

#include "core/verror.h"
#include "data/dm.h"
#include "forms/dbeditors.h"
#include "forms/mesaj.h"

#include <QApplication>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
enum Sutun { SutunKod = 0, SutunSira = 1, SutunDeger = 2 };
// Roles on the code column's item: the database ref, which is -1 for a row not yet written, and
// the unsaved-changes flag.
const int RolRef = Qt::UserRole;
const int RolDegisti = Qt::UserRole + 1;

// Colours are stored as the integer the settings have always used: red in the low byte.
int renkDegeri(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
// Example: red 255, green 128, blue 0 is stored as 255 | 128<<8 = 33023, and renk(33023) gives the
// same colour back.
QColor renk(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

void renkGoster(QPushButton *b, const QVariant &v)
{
    // The raw value is kept in the "deger" property, which Deger returns; null shows "(renk yok)"
    // and clears the colour styling.
    b->setProperty("deger", v);
    if (v.isNull()) {
        b->setText(QStringLiteral("(renk yok)"));
        b->setStyleSheet(QString());
        return;
    }
    const QColor c = renk(v.toInt());
    b->setText(c.name(QColor::HexRgb).toUpper());
    b->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                         .arg(c.name(), c.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black")));
}
} // namespace

TGenelAyarGrid::TGenelAyarGrid(QWidget *parent) : QWidget(parent)
{
    Tablo = new QTableWidget(0, 3, this);
    Tablo->setObjectName(QStringLiteral("GridGenelAyar"));
    Tablo->setHorizontalHeaderLabels({QStringLiteral("Kod"), QStringLiteral("Sıra"), QStringLiteral("Değer (Tamsayı)")});
    Tablo->horizontalHeader()->setSectionResizeMode(SutunKod, QHeaderView::Stretch);
    Tablo->setColumnWidth(SutunSira, 60);
    Tablo->setColumnWidth(SutunDeger, 140);
    Tablo->verticalHeader()->setVisible(false);
    Tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    ButtonEkle = new QPushButton(QStringLiteral("Yeni Seçenek Ekle"), this);
    ButtonEkle->setObjectName(QStringLiteral("ButtonYeniSecenek"));
    // Without this the button could become the default button while it has focus, and Enter in an
    // editor would press it.
    ButtonEkle->setAutoDefault(false);
    ButtonSil = new QPushButton(QStringLiteral("Seçeneği Sil"), this);
    ButtonSil->setObjectName(QStringLiteral("ButtonSecenekSil"));
    ButtonSil->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ButtonEkle);
    buttons->addWidget(ButtonSil);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(Tablo, 1);
    connect(ButtonEkle, &QPushButton::clicked, this, &TGenelAyarGrid::SatirEkle);
    connect(ButtonSil, &QPushButton::clicked, this, &TGenelAyarGrid::SatirSil);
    connect(Tablo, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        // The change is skipped while loading, when there was no previous row, when the row did
        // not change, or when the previous row no longer exists, for example after removeRow.
        if (m_yukleniyor || previous < 0 || previous == row || previous >= Tablo->rowCount())
            return;
        // If the previous row cannot be saved, the cursor goes back to it with signals blocked, so
        // this handler does not run again for the move back.
        if (!SatirKaydet(previous)) {
            QSignalBlocker block(Tablo);
            Tablo->setCurrentCell(previous, SutunKod);
        }
    });
    // Leaving the grid saves the row being edited.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // Acts only when focus goes from inside this widget to outside it or to nothing; moves
        // inside the table are handled by the current-cell handler.
        if (m_yukleniyor || !old || !isAncestorOf(old) || (now && isAncestorOf(now)))
            return;
        const int row = satirOf(old);
        // The return value is ignored here; SatirKaydet has already shown any error, and the row
        // keeps its changed flag.
        if (row >= 0 && Degisti(row))
            SatirKaydet(row);
    });
}

bool TGenelAyarGrid::eventFilter(QObject *obj, QEvent *e)
{
    // The filter is installed on each cell widget, so clicking into a widget makes its row
    // current, keeping the current column or using the code column when there is none. That in
    // turn fires the current-cell handler, which saves the row being left.
    if (e->type() == QEvent::FocusIn)
        if (const int row = satirOf(qobject_cast<QWidget *>(obj)); row >= 0 && row != Tablo->currentRow())
            Tablo->setCurrentCell(row, Tablo->currentColumn() < 0 ? SutunKod : Tablo->currentColumn());
    return QWidget::eventFilter(obj, e);
}

int TGenelAyarGrid::satirOf(QWidget *w) const
{
    // Walks from the widget up through its parents as far as the table, so focus on a child of a
    // cell widget still finds the row. Any widget that is not in a cell gives -1.
    for (; w && w != Tablo; w = w->parentWidget())
        for (int r = 0; r < Tablo->rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                if (Tablo->cellWidget(r, c) == w)
                    return r;
    return -1;
}

void TGenelAyarGrid::Yukle()
{
    // While the flag is set, widget setup signals neither mark rows changed nor trigger saves.
    m_yukleniyor = true;
    Tablo->setRowCount(0);
    for (const TDM::GenelAyarSatiri &a : DM->GenelAyarSatirlari()) {
        const int row = Tablo->rowCount();
        Tablo->insertRow(row);
        satirOlustur(row, a.Ref, a.Kod, a.Sira, a.Deger);
    }
    m_yukleniyor = false;
}

void TGenelAyarGrid::satirOlustur(int row, int ref, const QString &kod, const QVariant &sira, const QVariant &deger)
{
    auto *item = new QTableWidgetItem;
    item->setData(RolRef, ref);
    item->setData(RolDegisti, false);
    Tablo->setItem(row, SutunKod, item);

    auto *kodBox = new TChoiceBox;
    // The first entry has a null value and stands for no code chosen.
    QList<TListeOgesi> items{{QStringLiteral("<Seçilmemiş>"), QVariant(), -1, false}};
    for (const TGenelAyarKodu &c : GenelAyarKodlari())
        items.append({c.Aciklama, c.Kod, c.Tur, false});
    if (!kod.isEmpty() && !GenelAyarKodu(kod))
        items.append({kod, kod, 0, false}); // a code of another program keeps its place
    kodBox->SetItems(items);
    // A known code is set through the Kod of its matching entry.
    kodBox->SetValue(kod.isEmpty() ? QVariant() : QVariant(GenelAyarKodu(kod) ? GenelAyarKodu(kod)->Kod : kod));
    kodBox->installEventFilter(this);
    Tablo->setCellWidget(row, SutunKod, kodBox);
    connect(kodBox, &QComboBox::currentIndexChanged, this, [this, kodBox] {
        const int r = satirOf(kodBox);
        if (r < 0)
            return;
        // The value editor is rebuilt for the new code's type and keeps the current value; for
        // example, switching to a colour code passes the number on as the colour value.
        degerEditoruKur(r, Deger(r));
        degisti(r);
    });

    auto *siraBox = new TNumberEdit(0);
    siraBox->SetValue(sira);
    siraBox->setFrame(false);
    siraBox->installEventFilter(this);
    Tablo->setCellWidget(row, SutunSira, siraBox);
    connect(siraBox, &QLineEdit::textEdited, this, [this, siraBox] { degisti(satirOf(siraBox)); });

    degerEditoruKur(row, deger);
}

int TGenelAyarGrid::Tur(int row) const
{
    const auto *kodBox = static_cast<TChoiceBox *>(Tablo->cellWidget(row, SutunKod));
    const TGenelAyarKodu *c = GenelAyarKodu(kodBox->Value().toString());
    // Gives 0 when no code is chosen or the code is not a known one.
    return c ? c->Tur : 0;
}

void TGenelAyarGrid::degerEditoruKur(int row, const QVariant &deger)
{
    QWidget *editor = nullptr;
    // Types 2 and 3 get a number edit, 4 a yes/no choice, 5 a colour button, and any other a plain
    // line edit.
    switch (Tur(row)) {
    case 2:
    case 3: {
        // The value column holds whole numbers: a number code shows no decimals either.
        auto *e = new TNumberEdit(0);
        e->setFrame(false);
        e->SetValue(deger);
        connect(e, &QLineEdit::textEdited, this, [this, e] { degisti(satirOf(e)); });
        editor = e;
        break;
    }
    case 4: {
        auto *e = new TChoiceBox;
        e->SetItems({{QStringLiteral("Evet"), 1, 1, false}, {QStringLiteral("Hayır"), 0, 0, false}});
        // Any non-null value other than 1 shows as "Hayır"; for example, 7 becomes 0.
        e->SetValue(deger.isNull() ? QVariant() : QVariant(deger.toInt() == 1 ? 1 : 0));
        // `activated` fires only on a user's pick, so SetValue above does not mark the row
        // changed.
        connect(e, &QComboBox::activated, this, [this, e] { degisti(satirOf(e)); });
        editor = e;
        break;
    }
    case 5: {
        auto *e = new QPushButton;
        e->setAutoDefault(false);
        renkGoster(e, deger);
        connect(e, &QPushButton::clicked, this, [this, e] {
            const QVariant now = e->property("deger");
            // The dialog starts from white when no colour is set; cancelling gives an invalid
            // colour and leaves the value unchanged.
            const QColor c = QColorDialog::getColor(now.isNull() ? Qt::white : renk(now.toInt()), this);
            if (!c.isValid())
                return;
            renkGoster(e, renkDegeri(c));
            degisti(satirOf(e));
        });
        editor = e;
        break;
    }
    default: {
        auto *e = new QLineEdit;
        e->setFrame(false);
        e->setText(deger.toString());
        connect(e, &QLineEdit::textEdited, this, [this, e] { degisti(satirOf(e)); });
        editor = e;
        break;
    }
    }
    editor->setObjectName(QStringLiteral("Deger"));
    editor->installEventFilter(this);
    // setCellWidget deletes the widget it replaces, so rebuilding the editor leaves no stale
    // widget in the cell.
    Tablo->setCellWidget(row, SutunDeger, editor);
}

QWidget *TGenelAyarGrid::DegerEditoru(int row) const
{
    return Tablo->cellWidget(row, SutunDeger);
}

QVariant TGenelAyarGrid::Deger(int row) const
{
    QWidget *w = DegerEditoru(row);
    if (!w)
        return QVariant();
    // The order of the checks matters: TNumberEdit is a QLineEdit, so it must be caught before the
    // plain-text fallback.
    if (auto *n = qobject_cast<TNumberEdit *>(w))
        return n->Value();
    if (auto *c = qobject_cast<TChoiceBox *>(w))
        return c->Value();
    if (auto *b = qobject_cast<QPushButton *>(w))
        return b->property("deger");
    const QString t = static_cast<QLineEdit *>(w)->text().trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    // Plain text must parse as a whole number; "12a" or an empty box gives null.
    return ok ? QVariant(v) : QVariant();
}

void TGenelAyarGrid::SetDeger(int row, const QVariant &deger)
{
    QWidget *w = DegerEditoru(row);
    if (auto *n = qobject_cast<TNumberEdit *>(w))
        n->SetValue(deger);
    else if (auto *c = qobject_cast<TChoiceBox *>(w))
        c->SetValue(deger);
    else if (auto *b = qobject_cast<QPushButton *>(w))
        renkGoster(b, deger);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(deger.toString());
    // A value set from code counts as a user edit and will be saved.
    degisti(row);
}

void TGenelAyarGrid::SetKod(int row, const QString &kod)
{
    static_cast<TChoiceBox *>(Tablo->cellWidget(row, SutunKod))->SetValue(kod.isEmpty() ? QVariant() : QVariant(kod));
    degisti(row);
}

void TGenelAyarGrid::SetSira(int row, const QVariant &sira)
{
    static_cast<TNumberEdit *>(Tablo->cellWidget(row, SutunSira))->SetValue(sira);
    degisti(row);
}

void TGenelAyarGrid::degisti(int row)
{
    // A row of -1 from a failed satirOf, or one out of range, is ignored, as is any change while
    // loading.
    if (!m_yukleniyor && row >= 0 && row < Tablo->rowCount())
        Tablo->item(row, SutunKod)->setData(RolDegisti, true);
}

bool TGenelAyarGrid::Degisti(int row) const
{
    return Tablo->item(row, SutunKod)->data(RolDegisti).toBool();
}

bool TGenelAyarGrid::SatirKaydet(int row)
{
    // Unchanged or nonexistent rows count as saved, so a current row of -1 passes.
    if (row < 0 || row >= Tablo->rowCount() || !Degisti(row))
        return true;
    const QVariant kod = static_cast<TChoiceBox *>(Tablo->cellWidget(row, SutunKod))->Value();
    if (kod.isNull() || kod.toString().isEmpty()) {
        mesaj::Hata(this, QStringLiteral("Kodu boş geçemezsiniz!"));
        Tablo->setCurrentCell(row, SutunKod);
        Tablo->cellWidget(row, SutunKod)->setFocus();
        return false;
    }
    auto *siraBox = static_cast<TNumberEdit *>(Tablo->cellWidget(row, SutunSira));
    if (!siraBox->IsValid()) {
        mesaj::Hata(this, siraBox->Hata());
        siraBox->setFocus();
        return false;
    }
    if (auto *n = qobject_cast<TNumberEdit *>(DegerEditoru(row)); n && !n->IsValid()) {
        mesaj::Hata(this, n->Hata());
        n->setFocus();
        return false;
    }
    QVariant deger = Deger(row);
    // The value column holds whole numbers: a fraction would be lost without a word.
    if (!deger.isNull() && deger.typeId() == QMetaType::Double) {
        const double d = deger.toDouble();
        // Example: 2.5 is rejected, while 3.0 is stored as the integer 3.
        if (d != std::floor(d)) {
            mesaj::Hata(this, QStringLiteral("Değer tamsayı olmalıdır."));
            DegerEditoru(row)->setFocus();
            return false;
        }
        deger = qint64(d);
    }
    // The order is cut to a whole number toward zero, and a blank order stays null.
    const QVariant sira = siraBox->Value().isNull() ? QVariant() : QVariant(qint64(siraBox->Value().toDouble()));
    QTableWidgetItem *item = Tablo->item(row, SutunKod);
    try {
        // GenelAyarYaz receives -1 for a new row and returns the ref, which is stored so later
        // saves of the row write to the same record.
        item->setData(RolRef, DM->GenelAyarYaz(item->data(RolRef).toInt(), kod.toString(), sira, deger));
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return false;
    }
    // The flag is cleared only after a successful write; after an error the row stays changed and
    // is tried again later.
    item->setData(RolDegisti, false);
    return true;
}

bool TGenelAyarGrid::BekleyeniKaydet()
{
    // Stops at the first row that fails, leaving that row's message shown and its editor focused.
    for (int r = 0; r < Tablo->rowCount(); ++r)
        if (!SatirKaydet(r))
            return false;
    return true;
}

void TGenelAyarGrid::SatirEkle()
{
    // A new row is added only if the current row could be saved.
    if (!SatirKaydet(Tablo->currentRow()))
        return;
    const int row = Tablo->rowCount();
    m_yukleniyor = true;
    Tablo->insertRow(row);
    satirOlustur(row, -1, QString(), QVariant(), QVariant());
    m_yukleniyor = false;
    // The empty new row is marked changed by hand, so leaving it forces a save, which demands a
    // code.
    Tablo->item(row, SutunKod)->setData(RolDegisti, true);
    {
        // Blocked so that the current-cell handler does not try to save the row being left a
        // second time.
        QSignalBlocker block(Tablo);
        Tablo->setCurrentCell(row, SutunKod);
    }
    Tablo->cellWidget(row, SutunKod)->setFocus();
}

void TGenelAyarGrid::SatirSil()
{
    const int row = Tablo->currentRow();
    if (row < 0)
        return;
    if (!mesaj::Soru(this, QStringLiteral("Bu seçeneği silmek istediğinize emin misiniz?")))
        return;
    const int ref = Tablo->item(row, SutunKod)->data(RolRef).toInt();
    try {
        // A row never written to the database (ref -1) is only removed from the table.
        if (ref > 0)
            DM->GenelAyarSil(ref);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return;
    }
    // Removing the row moves the current cell; the flag stops the handlers from saving a row
    // during the removal.
    m_yukleniyor = true;
    Tablo->removeRow(row);
    m_yukleniyor = false;
}
