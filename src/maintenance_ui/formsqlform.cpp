/*
 * Builds an SQL console over the program's connection: an editor, a message tab, an editable
 * result grid and a status label. The SQL itself is run by TSqlKonsolu. The form only forwards the
 * selected text or the whole text, turns the console's Log and Durum callbacks into log lines and
 * progress messages, and shows query results in the grid. The editor's context menu of tables is
 * built once, in the constructor, by reading the database structure. The ready-script menu writes
 * a chosen maintenance script into the editor.
 */
#include "formsqlform.h"
#include "secilimetin.h"

#include "core/verror.h"
#include "data/dm.h"
#include "data/query.h"
#include "forms/datagrid.h"
#include "forms/formprintcxgridf.h"
#include "forms/mesaj.h"
#include "maintenance/sqlkonsolu.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a fixed-width, non-wrapping editor, so SQL columns line up and long statements scroll
// instead of wrapping.
QPlainTextEdit *duzenleyici(const char *ad, QWidget *parent)
{
    auto *e = new QPlainTextEdit(parent);
    e->setObjectName(QLatin1String(ad));
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    e->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return e;
}

} // namespace

// The console is created in the initializer list, so it exists before the body hands it callbacks
// that capture this.
TFormSQLForm::TFormSQLForm(QWidget *parent) : TFormOrj(parent), m_konsol(std::make_unique<TSqlKonsolu>(*DM))
{
    setWindowTitle(QStringLiteral("SQL Destek Penceresi"));
    m_konsol->Log = [this](const QString &s) { log(s); };
    m_konsol->Durum = [this](const QString &s) { durum(s); };

    Calistir = AddAction("Calistir", QStringLiteral("Çalıştır"),
                         QStringLiteral("Seçili metni ya da tüm metni tek komut olarak çalıştırır"), QKeySequence(Qt::Key_F9));
    ActionRunScript = AddAction("ActionRunScript", QStringLiteral("Script Çal."),
                                QStringLiteral("Seçili metni ya da tüm metni GO satırlarından bölerek çalıştırır"),
                                QKeySequence(Qt::CTRL | Qt::Key_F9));
    ActionHazirScript = AddAction("ActionHazirScript", QStringLiteral("Hazır Script"),
                                  QStringLiteral("Hazır bakım komutlarından birini düzenleyiciye yazar"));
    Yazdir = AddAction("Yazdir", QStringLiteral("Yazdır"), QStringLiteral("Sonuç tablosunu yazdırır"),
                       QKeySequence(Qt::CTRL | Qt::Key_P));
    ActionExceleAktar = AddAction("ActionExceleAktar", QStringLiteral("Excel'e Aktar"),
                                  QStringLiteral("Sonuç tablosunu Excel'e aktarır"));
    connect(Calistir, &QAction::triggered, this, &TFormSQLForm::SQLCalistir);
    connect(ActionRunScript, &QAction::triggered, this, &TFormSQLForm::ScriptCalistir);
    connect(Yazdir, &QAction::triggered, this, &TFormSQLForm::GridYazdir);
    // This action exports nothing itself; it only points the user to saving the print preview.
    connect(ActionExceleAktar, &QAction::triggered, this, [this] {
        mesaj::Bilgi(this, QStringLiteral("\"Yazdır\" komutundan kayıtların önizlemesini excel olarak kaydedebilirsiniz. "));
    });

    PopupHazirScript = new QMenu(this);
    PopupHazirScript->setObjectName(QStringLiteral("PopupHazirScript"));
    const QList<THazirScriptTanimi> &hazir = HazirScriptler();
    for (int i = 0; i < hazir.size(); ++i)
        connect(PopupHazirScript->addAction(hazir[i].Baslik), &QAction::triggered, this, [this, i] { HazirScriptYaz(i); });
    ActionHazirScript->setMenu(PopupHazirScript);

    auto *arac = new QToolBar(this);
    arac->setObjectName(QStringLiteral("ToolBar"));
    arac->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    arac->addActions({Calistir, ActionRunScript, ActionHazirScript});
    // The tool button exists only after addActions, and InstantPopup makes a click open the menu
    // instead of triggering the action.
    if (auto *b = qobject_cast<QToolButton *>(arac->widgetForAction(ActionHazirScript)))
        b->setPopupMode(QToolButton::InstantPopup);
    arac->addSeparator();
    arac->addActions({Yazdir, ActionExceleAktar});

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    MemoSQL = duzenleyici("MemoSQL", PageControl);
    MemoLog = duzenleyici("MemoLog", PageControl);
    MemoLog->setReadOnly(true);
    PageControl->addTab(MemoSQL, QStringLiteral("SQL Script"));
    PageControl->addTab(MemoLog, QStringLiteral("Mesajlar"));

    GridSQL = new TDataGrid(this);
    GridSQL->setObjectName(QStringLiteral("GridSQL"));
    // Edits in the result grid go to the console as row, field name and new value.
    GridSQL->SetCellEditor([this](int satir, const QString &alan, const QVariant &deger) {
        m_konsol->HucreDegistir(satir, alan, deger);
    });

    auto *bolme = new QSplitter(Qt::Vertical, this);
    bolme->addWidget(PageControl);
    bolme->addWidget(GridSQL);
    bolme->setStretchFactor(0, 2);
    bolme->setStretchFactor(1, 3);

    LabelDurum = new QLabel(this);
    LabelDurum->setObjectName(QStringLiteral("LabelDurum"));

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(arac);
    duzen->addWidget(bolme, 1);
    duzen->addWidget(LabelDurum);

    PopupObjects = new QMenu(this);
    PopupObjects->setObjectName(QStringLiteral("PopupObjects"));
    MemoSQL->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MemoSQL, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupObjects->exec(MemoSQL->mapToGlobal(p)); });
    // Runs in the constructor, so opening the window waits for the database structure to be read.
    nesneMenusunuKur();
    resize(1000, 700);
}

// Defined here, where TSqlKonsolu is complete, because the header only forward-declares it for the
// unique_ptr.
TFormSQLForm::~TFormSQLForm() = default;

void TFormSQLForm::log(const QString &satir)
{
    MemoLog->appendPlainText(satir);
}

void TFormSQLForm::durum(const QString &metin)
{
    // An empty text is the signal to hide the progress message; any other text replaces it.
    if (metin.isEmpty())
        HideProgressMessage();
    else
        ShowProgressMessage(metin);
}

void TFormSQLForm::nesneMenusunuKur()
{
    durum(QStringLiteral("Veritabanı yapısı okunuyor. "));
    const QList<TKonsolTablosu> tablolar =
        KonsolNesneleri(*DM, [this](const QString &t) { durum(QStringLiteral("Veritabanı yapısı okunuyor. (%1) ").arg(t)); });
    for (const TKonsolTablosu &t : tablolar) {
        // Ampersands are doubled so Qt shows them instead of treating them as mnemonics; for
        // example, "A&B" is shown as "A&B".
        QMenu *alt = PopupObjects->addMenu(QString(t.Ad).replace(QLatin1Char('&'), QLatin1String("&&")));
        for (const QString &metin : KonsolMenuMetinleri(t)) {
            QAction *a = alt->addAction(QString(metin).replace(QLatin1Char('&'), QLatin1String("&&")));
            // The inserted text is the menu text with every '&' removed, so "A&B" inserts "AB".
            connect(a, &QAction::triggered, this, [this, metin] { metinEkle(QString(metin).remove(QLatin1Char('&'))); });
        }
    }
    durum(QString());
}

void TFormSQLForm::metinEkle(const QString &metin)
{
    QTextCursor c = MemoSQL->textCursor();
    // insertText replaces any selection and leaves the cursor after the inserted text.
    c.insertText(metin);
    MemoSQL->setTextCursor(c);
    MemoSQL->setFocus();
}

QString TFormSQLForm::secimYaDaMetin() const
{
    const QString secim = SeciliMetin(MemoSQL);
    // With no selection, the whole editor text is run.
    return secim.isEmpty() ? MemoSQL->toPlainText() : secim;
}

void TFormSQLForm::SQLCalistir()
{
    // Cleared before the run, so a failed statement leaves no stale result on screen.
    GridSQL->Clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TSqlKonsolu::TSonuc s = m_konsol->Calistir(secimYaDaMetin());
    QApplication::restoreOverrideCursor();
    if (!s.Hata.isEmpty()) {
        LabelDurum->clear();
        mesaj::Hata(this, s.Hata);
        return;
    }
    // A row-returning query reports listed rows; any other statement reports the count of affected
    // rows.
    if (s.Sorgu) {
        sonucuGoster();
        LabelDurum->setText(QStringLiteral("%1 kayıt listelendi! ").arg(s.Sayi));
    } else {
        LabelDurum->setText(QStringLiteral("%1 kayıt işlem gördü!").arg(s.Sayi));
    }
}

void TFormSQLForm::sonucuGoster()
{
    GridSQL->ReplaceData(TGridData::FromQuery(*m_konsol->Sorgu()));
    QStringList alanlar;
    for (const TGridColumn &c : GridSQL->Columns()) {
        alanlar << c.FieldName;
        // Only columns wider than 100 px are narrowed to 100; narrower ones keep their width.
        if (c.Width > 100)
            GridSQL->SetColumnWidth(c.FieldName, 100);
    }
    // The record count is added only when KonsolOzetSutunu names a column; -1 means no footer.
    if (const int ozet = KonsolOzetSutunu(alanlar); ozet >= 0)
        GridSQL->AddFooterSummary(alanlar[ozet], TSummaryKind::Count, QStringLiteral(",0 Kayıt"));
}

void TFormSQLForm::ScriptCalistir()
{
    const QString metin = secimYaDaMetin();
    // Switches to the message tab first, so script output is visible while it runs.
    PageControl->setCurrentWidget(MemoLog);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_konsol->ScriptCalistir(metin);
    QApplication::restoreOverrideCursor();
    LabelDurum->setText(QStringLiteral("Tüm komutlar çalıştırıldı. İşlem sona erdi. "));
}

void TFormSQLForm::HazirScriptYaz(int sira)
{
    const THazirScriptTanimi &t = HazirScriptler().at(sira);
    // Emptying tables needs the database password; a cancelled or wrong entry writes no script.
    if (t.Tur == THazirScript::TablolariBosalt) {
        bool tamam = false;
        const QString sifre = QInputDialog::getText(this, QStringLiteral("Veritabanı Şifresi Girişi"),
                                                    QStringLiteral("Veritabanı (sa) şifresi"), QLineEdit::Password,
                                                    QString(), &tamam);
        if (!tamam)
            return;
        if (!BosaltmaSifresiDogru(*DM, sifre)) {
            mesaj::Hata(this, QStringLiteral("Yanlış şifre!"));
            return;
        }
    }
    QString metin;
    try {
        metin = HazirScriptMetni(*DM, t.Tur);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return;
    }
    PageControl->setCurrentWidget(MemoSQL);
    MemoSQL->setPlainText(metin);
    // The table-status script runs at once and shows its rows; the other scripts are only written
    // for the user to run.
    if (t.Tur == THazirScript::TabloDurumu)
        SQLCalistir();
}

void TFormSQLForm::GridYazdir()
{
    // An empty grid gives nothing to print, and the preview is not opened.
    if (GridSQL->RowCount() < 1)
        return;
    TFormPrintcxGridF f(this);
    f.DBGridDBTableView = GridSQL;
    f.Baslik = windowTitle();
    f.cxViewToFastReport();
    f.exec();
}
