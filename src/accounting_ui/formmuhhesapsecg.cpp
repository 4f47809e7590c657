/*
 * Builds the account picker dialog over a borrowed TMuhasebeDB: a search box, a grid of matching
 * chart rows, and Seç and Vazgeç buttons. Each edit of the search text runs Ara, which replaces
 * m_satirlar with the result of HesapPlaniAra and reloads the grid; Secim maps the grid's current
 * row back into m_satirlar. HesapSec is the entry point: it opens its own database object, runs
 * the first search with the given code, positions on it, and returns a choice only when the dialog
 * is accepted.
 */
#include "formmuhhesapsecg.h"

#include "accounting/muhasebedb.h"
#include "core/verror.h"
#include "data/dm.h"
#include "forms/datagrid.h"
#include "forms/mesaj.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The chart's columns as the picker shows them; the chart's other columns stay hidden.
const QList<TGridColumn> &gorunenSutunlar()
{
    // Built once; Ara adds every other field of a result after these three as a hidden column.
    static const QList<TGridColumn> s = {TGridColumn::Text(QStringLiteral("Kodu"), QStringLiteral("Hesap Kodu"), 120),
                                         TGridColumn::Text(QStringLiteral("Adi"), QStringLiteral("Hesap Adı"), 320),
                                         TGridColumn::Text(QStringLiteral("ButceKodu"), QStringLiteral("Bütçe Kodu"), 110)};
    return s;
}

} // namespace

TFormMuhHesapSecG::TFormMuhHesapSecG(TMuhasebeDB &db, QWidget *parent) : TFormOrj(parent), m_db(db)
{
    setObjectName(QStringLiteral("FormMuhHesapSecG"));
    setWindowTitle(QStringLiteral("Hesap Seçimi"));
    auto *layout = new QVBoxLayout(this);
    auto *arama = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Ara:"), this);
    EditArama = new QLineEdit(this);
    EditArama->setObjectName(QStringLiteral("EditArama"));
    EditArama->setPlaceholderText(QStringLiteral("Hesap kodu ya da adının bir parçası"));
    EditArama->setClearButtonEnabled(true);
    label->setBuddy(EditArama);
    arama->addWidget(label);
    arama->addWidget(EditArama, 1);
    layout->addLayout(arama);

    Grid = new TDataGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetSettingsRegistryPath(QStringLiteral("Software\\Qonvera\\tav\\GridSettings\\TFormMuhHesapSecG"));
    layout->addWidget(Grid, 1);

    ActionSec = AddAction("ActionSec", QStringLiteral("Seç"), QStringLiteral("Seçili hesabı al"));
    auto *vazgec = AddAction("ActionVazgec", QStringLiteral("Vazgeç"), QStringLiteral("Seçmeden kapat"));
    auto *butonlar = new QHBoxLayout;
    butonlar->addStretch(1);
    QPushButton *sec = AddButton("ButtonSec", ActionSec);
    // Seç is the dialog's default button, so Enter triggers it.
    sec->setDefault(true);
    butonlar->addWidget(sec);
    butonlar->addWidget(AddButton("ButtonVazgec", vazgec));
    layout->addLayout(butonlar);

    connect(ActionSec, &QAction::triggered, this, &TFormMuhHesapSecG::secildi);
    connect(vazgec, &QAction::triggered, this, &QDialog::reject);
    connect(Grid, &TDataGrid::rowActivated, this, &TFormMuhHesapSecG::secildi);
    // When a search fails, the error is shown and the grid keeps its previous rows, because
    // m_satirlar is only assigned after HesapPlaniAra returns.
    connect(EditArama, &QLineEdit::textEdited, this, [this](const QString &t) {
        try {
            Ara(t);
        } catch (const VemoError &e) {
            mesaj::Hata(this, e.message());
        }
    });
    // Up and down in the search box walk the list, and Enter chooses, so the hands stay on the keys.
    EditArama->installEventFilter(this);
    EnterAsTab = false;
    resize(640, 460);
}

void TFormMuhHesapSecG::Ara(const QString &metin)
{
    // The result is stored first because Secim reads it by the grid's row index.
    m_satirlar = HesapPlaniAra(m_db, metin);
    TGridData d;
    for (const QString &alan : m_satirlar.Alanlar)
        d.Fields << TField{alan, schema::ColType::Text};
    d.Rows = m_satirlar.Satirlar;
    // Columns are set only on the first search, from that result's field list; later searches
    // reuse them.
    if (Grid->Columns().isEmpty()) {
        QList<TGridColumn> cols = gorunenSutunlar();
        for (const QString &alan : m_satirlar.Alanlar)
            if (std::none_of(cols.begin(), cols.end(), [&](const TGridColumn &c) { return c.FieldName == alan; }))
                cols << TGridColumn::Text(alan, alan).Hidden();
        Grid->SetColumns(cols);
    }
    Grid->SetGridData(d);
    // Selects the first row when the new data leaves none current, so Enter picks a row at once.
    if (Grid->RowCount() > 0 && Grid->CurrentRow() < 0)
        Grid->SetCurrentRow(0);
    // Seç is disabled while nothing matches.
    ActionSec->setEnabled(Grid->RowCount() > 0);
}

bool TFormMuhHesapSecG::Konumlan(const QString &kod)
{
    // Returns whether the code was found; HesapSec ignores the result.
    return Grid->Locate(QStringLiteral("Kodu"), kod);
}

std::optional<THesapSecimi> TFormMuhHesapSecG::Secim() const
{
    const int row = Grid->CurrentRow();
    // Guards the row index against m_satirlar, for example -1 when no row is current.
    if (row < 0 || row >= m_satirlar.Satirlar.size())
        return std::nullopt;
    return m_satirlar.Secim(row);
}

bool TFormMuhHesapSecG::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditArama && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Down and Up move one row, PageDown and PageUp ten; any other key gives 0 and goes on to
        // the search box.
        const int adim = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : key == Qt::Key_PageDown ? 10
                                                 : key == Qt::Key_PageUp ? -10 : 0;
        if (adim != 0) {
            Grid->MoveCurrent(adim);
            // The key is consumed, so it does not reach the search box.
            return true;
        }
    }
    return TFormOrj::eventFilter(watched, event);
}

void TFormMuhHesapSecG::secildi()
{
    // Closes only when a row is chosen; with an empty list the dialog stays open.
    if (Secim())
        accept();
}

std::optional<THesapSecimi> TFormMuhHesapSecG::HesapSec(QWidget *parent, const QString &kod)
{
    try {
        // db is declared before the dialog, so it outlives the dialog that holds a reference to
        // it; both end with this call.
        TMuhasebeDB db(DM->MuhConnection.Baglanti());
        TFormMuhHesapSecG f(db, parent);
        // setText does not emit textEdited, so the first search has to be run explicitly.
        f.EditArama->setText(kod);
        f.Ara(kod);
        f.Konumlan(kod);
        if (f.exec() != QDialog::Accepted)
            return std::nullopt;
        // Read after exec returns, while the dialog still exists.
        return f.Secim();
    } catch (const VemoError &e) {
        mesaj::Hata(parent, e.message());
        return std::nullopt;
    }
}
