/*
 * Previews the first sheet of an Excel workbook in a grid and then loads its rows as the operation
 * kind chosen in the combo. Goster reads the file into m_tablo and fills the grid. Only a
 * successful read enables Yukle, and any change to the path clears the table and disables it
 * again. Yukle checks the table, then runs the load with a callback that shows each record, pumps
 * events and stops once m_durdur is set. A close requested during a load sets m_kapanacak and is
 * finished by Yukle after the load returns.
 */
#include "formexcelimportf.h"

#include "core/verror.h"
#include "data/catalogreader.h"
#include "data/dm.h"
#include "forms/datagrid.h"
#include "forms/mesaj.h"
#include "maintenance/exceldosyasi.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Columns are as wide as what they show, but never wider than this.
constexpr int kEnGenisSutun = 150;
// Enough rows to judge a column's width by.
constexpr int kOlculenSatir = 200;

// The first entry, covering both extensions, is the filter the dialog opens with.
const QString dosyaFiltresi = QStringLiteral("Excel tabloları (*.xls *.xlsx);;Excel 97-2003 tablosu (*.xls);;"
                                             "Excel 2007-2010 tablosu (*.xlsx);;Tüm dosyalar (*)");

} // namespace

// Returns a reference to a function-local static, so assigning to it replaces the picker for every
// instance for the rest of the process.
std::function<QString(QWidget *, const QString &, const QString &)> &TFormExcelImportF::DosyaSecici()
{
    static std::function<QString(QWidget *, const QString &, const QString &)> secici =
        [](QWidget *parent, const QString &yol, const QString &filtre) {
            return QFileDialog::getOpenFileName(parent, QString(), yol, filtre);
        };
    return secici;
}

TFormExcelImportF::TFormExcelImportF(QWidget *parent) : TFormOrj(parent)
{
    setWindowTitle(QStringLiteral("Dışarıdan Veri Yükleme"));
    ActionGoster = AddAction("ActionGoster", QStringLiteral("Göster"), QStringLiteral("Excel tablosundaki verileri göster"));
    ActionYukle = AddAction("ActionYukle", QStringLiteral("Yükle"), QStringLiteral("Excel tablosundaki verileri yükle"));
    // Stays disabled until Goster has read a table, so there is never anything to load before a
    // preview.
    ActionYukle->setEnabled(false);
    connect(ActionGoster, &QAction::triggered, this, &TFormExcelImportF::Goster);
    connect(ActionYukle, &QAction::triggered, this, &TFormExcelImportF::Yukle);

    Grid = new TDataGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    MemoAlanlar = new QPlainTextEdit(this);
    MemoAlanlar->setObjectName(QStringLiteral("MemoAlanlar"));
    MemoAlanlar->setReadOnly(true);
    MemoAlanlar->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *yatay = new QSplitter(Qt::Horizontal, this);
    yatay->addWidget(Grid);
    yatay->addWidget(MemoAlanlar);
    yatay->setStretchFactor(0, 1);
    yatay->setSizes({760, 220});

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(ustPanel());
    duzen->addWidget(yatay, 1);
    duzen->addWidget(altPanel());
    resize(1000, 680);
}

QWidget *TFormExcelImportF::ustPanel()
{
    auto *panel = new QGroupBox(this);
    auto *form = new QFormLayout(panel);
    EditIslemTuru = new QComboBox(panel);
    EditIslemTuru->setObjectName(QStringLiteral("EditIslemTuru"));
    EditIslemTuru->addItems(excelyukleme::TurAdlari());
    // The combo index and the TTur value are used interchangeably here and in Yukle, so TurAdlari
    // must list the kinds in TTur's order.
    EditIslemTuru->setCurrentIndex(int(excelyukleme::TTur::Karel));
    form->addRow(QStringLiteral("İşlem Türü"), EditIslemTuru);

    EditExcelFile = new QLineEdit(panel);
    EditExcelFile->setObjectName(QStringLiteral("EditExcelFile"));
    // Any text change, typed or set by dosyaSec, discards the previewed table, so Yukle can never
    // load a sheet read from a path other than the one shown.
    connect(EditExcelFile, &QLineEdit::textChanged, this, &TFormExcelImportF::sayfayiKapat);
    ButtonExcelFile = new QToolButton(panel);
    ButtonExcelFile->setObjectName(QStringLiteral("ButtonExcelFile"));
    ButtonExcelFile->setText(QStringLiteral("…"));
    connect(ButtonExcelFile, &QToolButton::clicked, this, &TFormExcelImportF::dosyaSec);
    auto *dosyaSatiri = new QHBoxLayout;
    dosyaSatiri->addWidget(EditExcelFile, 1);
    dosyaSatiri->addWidget(ButtonExcelFile);
    dosyaSatiri->addWidget(AddButton("ButtonGoster", ActionGoster, panel));
    dosyaSatiri->addWidget(AddButton("ButtonYukle", ActionYukle, panel));
    form->addRow(QStringLiteral("Excel Dosyası"), dosyaSatiri);
    return panel;
}

QWidget *TFormExcelImportF::altPanel()
{
    auto *panel = new QWidget(this);
    auto *form = new QFormLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    EditKayit = new QLineEdit(panel);
    EditKayit->setObjectName(QStringLiteral("EditKayit"));
    EditKayit->setReadOnly(true);
    form->addRow(QStringLiteral("Kayıt"), EditKayit);
    MemoLog = new QPlainTextEdit(panel);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setReadOnly(true);
    // Older lines are dropped once the log passes 10000 blocks.
    MemoLog->setMaximumBlockCount(10000);
    MemoLog->setFixedHeight(90);
    form->addRow(QStringLiteral("Mesajlar"), MemoLog);
    LabelDikkat = new QLabel(QStringLiteral("DİKKAT: Verilerin okunacağı Excel tablosonun sütun adlarının bu programdakine "
                                            "uygun olarak düzenlenmesi gerekmektedir. Veriler yüklenirken aynı sütun "
                                            "adlarına denk gelen bilgiler aktarılacaktır."),
                             panel);
    LabelDikkat->setObjectName(QStringLiteral("LabelDikkat"));
    LabelDikkat->setWordWrap(true);
    QFont f = LabelDikkat->font();
    f.setBold(true);
    LabelDikkat->setFont(f);
    form->addRow(LabelDikkat);
    return panel;
}

void TFormExcelImportF::showEvent(QShowEvent *e)
{
    TFormOrj::showEvent(e);
    // The field names are read on every show rather than once, so they follow the catalog as it is
    // when the window appears.
    alanAdlariniYaz();
}

void TFormExcelImportF::alanAdlariniYaz()
{
    try {
        MemoAlanlar->setPlainText(
            excelyukleme::AlanAdiListesi(CatalogReader(*DM), DM->Personel->TableName).join(u'\n'));
    } catch (const VemoError &e) {
        // A catalog error lands in the memo instead of a dialog, so showing the window is never
        // blocked by a message box.
        MemoAlanlar->setPlainText(e.message());
    }
}

void TFormExcelImportF::dosyaSec()
{
    const QString dosya = DosyaSecici()(this, EditExcelFile->text(), dosyaFiltresi);
    // An empty answer means the dialog was cancelled; leaving the path alone also keeps the
    // current preview, since no textChanged fires.
    if (!dosya.isEmpty())
        EditExcelFile->setText(dosya);
}

void TFormExcelImportF::sayfayiKapat()
{
    // Resets the table, empties the grid and disables Yukle together, which is what makes "no
    // preview" a single state.
    m_tablo = {};
    Grid->ReplaceData({});
    ActionYukle->setEnabled(false);
}

void TFormExcelImportF::Goster()
{
    // Cleared first, so a failed or refused read leaves nothing that Yukle could load.
    sayfayiKapat();
    const QString dosya = EditExcelFile->text().trimmed();
    if (dosya.isEmpty()) {
        mesaj::Hata(this, QStringLiteral("Önce bir Excel dosyası seçin."));
        EditExcelFile->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_tablo = excelyukleme::Tablo(ExcelIlkSayfaOku(dosya));
    } catch (const VemoError &e) {
        // The wait cursor is restored before the dialog, which would otherwise show with a busy
        // cursor.
        QApplication::restoreOverrideCursor();
        mesaj::Hata(this, e.message());
        return;
    }
    gridiDoldur();
    QApplication::restoreOverrideCursor();
    // Yukle is enabled only when Yetkili allows that action, even after a good read.
    ActionYukle->setEnabled(Yetkili(ActionYukle));
}

void TFormExcelImportF::gridiDoldur()
{
    TGridData veri;
    veri.Fields = m_tablo.Alanlar;
    veri.Rows = m_tablo.Kayitlar;
    const QFontMetrics olcu(Grid->View()->font());
    QList<TGridColumn> sutunlar;
    for (int c = 0; c < veri.Fields.size(); ++c) {
        TGridColumn s;
        s.FieldName = s.Caption = veri.Fields[c].Name;
        // Width is the caption plus 24 px, raised to the widest of the first kOlculenSatir cells
        // plus 12 px, then capped. Example: a 40 px caption gives 64, and a 170 px cell raises it
        // to 182, which the cap cuts to 150.
        int genislik = olcu.horizontalAdvance(s.Caption) + 24;
        // The row count is compared as int because QList::size() returns qsizetype.
        for (int r = 0; r < std::min<int>(kOlculenSatir, veri.Rows.size()); ++r)
            genislik = std::max(genislik, olcu.horizontalAdvance(s.Text(veri.Rows[r][c], veri.Fields[c].Type)) + 12);
        s.Width = std::min(genislik, kEnGenisSutun);
        sutunlar << s;
    }
    Grid->SetColumns(sutunlar);
    Grid->SetGridData(std::move(veri));
    // The record count goes under the second column, or under the first when the sheet has only
    // one column (value(1, first())).
    if (!m_tablo.Alanlar.isEmpty())
        Grid->AddFooterSummary(m_tablo.Alanlar.value(1, m_tablo.Alanlar.first()).Name, TSummaryKind::Count,
                               QStringLiteral(",0 Kayıt"));
}

void TFormExcelImportF::kilitle(bool yukleniyor)
{
    // During a load only "Yükle" stays, as its stop.
    for (QWidget *w : std::initializer_list<QWidget *>{EditIslemTuru, EditExcelFile, ButtonExcelFile})
        w->setEnabled(!yukleniyor);
    // Goster comes back only if Yetkili still allows it, so unlocking never grants an action the
    // user lacks.
    ActionGoster->setEnabled(!yukleniyor && Yetkili(ActionGoster));
}

void TFormExcelImportF::Yukle()
{
    // A press during a load arrives through processEvents inside the callback; it only raises the
    // flag, and the running call sees it on its next record.
    if (m_yukleniyor) {
        m_durdur = true;
        return;
    }
    const auto tur = excelyukleme::TTur(EditIslemTuru->currentIndex());
    try {
        // Kontrol throws on a table that does not suit the kind; nothing is locked yet, so
        // returning here leaves the screen usable.
        excelyukleme::Kontrol(tur, m_tablo, CatalogReader(*DM));
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return;
    }
    // The flags are set before locking and before the walk, because the callback and the close
    // handlers read them while it runs.
    m_yukleniyor = true;
    m_durdur = false;
    kilitle(true);
    // The walk keeps its own copy of the rows (they are shared, not copied).
    const excelyukleme::TTablo tablo = m_tablo;
    const excelyukleme::TSonuc sonuc = excelyukleme::Yukle(tur, tablo, [this](const QString &kayit) {
        EditKayit->setText(kayit);
        // Lets a second press of "Yükle" reach the walk.
        QApplication::processEvents();
        // Returning false tells the walk to stop after this record.
        return !m_durdur;
    });
    m_yukleniyor = false;
    kilitle(false);
    if (m_kapanacak) { // stopped to close: the page goes now
        // Cleared before the base reject so KapanisErtelendi no longer reports a pending close.
        m_kapanacak = false;
        TFormOrj::reject();
        return;
    }
    // Any result other than these two shows no message here.
    if (sonuc == excelyukleme::TSonuc::Tamamlandi) {
        MemoLog->appendPlainText(QStringLiteral("\n*** Yükleme tamamlandı! ***")); // an empty line, then the text
        mesaj::Bilgi(this, QStringLiteral("Yükleme tamamlandı!"));
    } else if (sonuc == excelyukleme::TSonuc::Kesildi) {
        mesaj::Bilgi(this, QStringLiteral("İşlem kesildi!"));
    }
}

// The walk runs below the event loop that brought the close: the screen goes only after it returned.
bool TFormExcelImportF::kapanisiErtele()
{
    // Outside a load there is nothing to wait for, and the caller closes at once.
    if (!m_yukleniyor)
        return false;
    // The close is only recorded here; Yukle carries it out once the walk has returned.
    m_kapanacak = true;
    m_durdur = true;
    return true;
}

bool TFormExcelImportF::Kapanabilir()
{
    // False while a load runs; the call also asks the load to stop and schedules the close.
    return !kapanisiErtele();
}

void TFormExcelImportF::closeEvent(QCloseEvent *e)
{
    // Ignoring the event keeps the window open under the running walk; Yukle closes it afterwards.
    if (kapanisiErtele()) {
        e->ignore();
        return;
    }
    TFormOrj::closeEvent(e);
}

void TFormExcelImportF::reject()
{
    // A reject during a load, such as Escape, is turned into a stop plus a later close, like
    // closeEvent.
    if (!kapanisiErtele())
        TFormOrj::reject();
}
