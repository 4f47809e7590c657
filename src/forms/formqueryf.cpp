/*
 * Edits one row of a table through bound editors, tracks whether the screen changed, and saves
 * within a transaction through a record visit. The caller runs QueryEsitle to set the table, then
 * opens with YeniKayitAc, KayitDegistir, KayitKopyala or KayitGoster before showing. showEvent
 * then runs FormShow once per opening: it starts the visit, sets the actions, focuses the first
 * field and snapshots the screen values that DegisiklikVar compares against. Saving writes the
 * editors into the query, checks them, stores the row, then closes or reopens the saved row.
 * Cancelling asks about unsaved work, records or drops the visit and rejects. A failed open shows
 * its error and closes the dialog from the event loop.
 */
#include "formqueryf.h"
#include "ekrandegerleri.h"
#include "mesaj.h"

#include "core/verror.h"
#include "data/dm.h"
#include "data/kayitcakismasi.h"
#include "data/kayitziyareti.h"
#include "data/kisithatasi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TFormQueryF::TFormQueryF(QWidget *parent) : TFormOrj(parent)
{
    // QueryF exists even without DM, but Ziyaret does not, which is why later code checks Ziyaret
    // before each use.
    QueryF = std::make_unique<TQuery>(DM, QStringLiteral("QueryF"));
    if (DM)
        Ziyaret = std::make_unique<TKayitZiyareti>(*DM);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    FormLayout = new QFormLayout(GroupBox1);
    FormLayout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);

    // The names let the screen rights find these actions: F2 saves, F3 cancels.
    ActionKaydet = AddAction("ActionKaydet", QStringLiteral("&Kaydet"), QStringLiteral("Bilgileri kaydet"),
                              QKeySequence(Qt::Key_F2));
    ActionVazgec = AddAction("ActionVazgec", QStringLiteral("&Vazgeç"),
                              QStringLiteral("Değişiklikleri iptal et pencereyi kapat"), QKeySequence(Qt::Key_F3));
    ActionUygula = AddAction("ActionUygula", QStringLiteral("Uygula"), QStringLiteral("Uygula"));
    ActionIlkKayit = AddAction("ActionIlkKayit", QStringLiteral("İlk Kayıt"), QStringLiteral("İlk kayda git"),
                                QKeySequence(Qt::CTRL | Qt::Key_Home));
    ActionOncekiKayit = AddAction("ActionOncekiKayit", QStringLiteral("Önceki Kayıt"),
                                   QStringLiteral("Önceki kada git"), QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    ActionSonrakiKayit = AddAction("ActionSonrakiKayit", QStringLiteral("Sonraki Kayıt"),
                                    QStringLiteral("Sonraki kayda git"), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    ActionSonKayit = AddAction("ActionSonKayit", QStringLiteral("Son Kayıt"), QStringLiteral("Son kayda git"),
                                QKeySequence(Qt::CTRL | Qt::Key_End));
    ActionYardim = AddAction("ActionYardim", QStringLiteral("Yardım"), QStringLiteral("Yardım"),
                              QKeySequence(Qt::Key_F1));
    connect(ActionKaydet, &QAction::triggered, this, [this] { ActionKaydetExecute(); });
    connect(ActionVazgec, &QAction::triggered, this, [this] { ActionVazgecExecute(); });
    connect(ActionUygula, &QAction::triggered, this, [this] { ActionUygulaExecute(); });
    connect(ActionIlkKayit, &QAction::triggered, this, [this] { KayitHareket(TKayitHareketi::Ilk); });
    connect(ActionOncekiKayit, &QAction::triggered, this, [this] { KayitHareket(TKayitHareketi::Onceki); });
    connect(ActionSonrakiKayit, &QAction::triggered, this, [this] { KayitHareket(TKayitHareketi::Sonraki); });
    connect(ActionSonKayit, &QAction::triggered, this, [this] { KayitHareket(TKayitHareketi::Son); });

    ButtonKaydet = AddButton("ButtonKaydet", ActionKaydet);
    ButtonUygula = AddButton("ButtonUygula", ActionUygula);
    ButtonVazgec = AddButton("ButtonVazgec", ActionVazgec);
    ButtonYardim = new QPushButton(QStringLiteral("Yardım"), this);
    ButtonYardim->setObjectName(QStringLiteral("ButtonYardim"));
    ButtonYardim->setToolTip(QStringLiteral("Bu Pencereyle İlgili Yardım Ekranı"));
    // Not auto-default, so taking focus does not make it the dialog's default button.
    ButtonYardim->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ButtonYardim);
    buttons->addStretch(1);
    buttons->addWidget(ButtonKaydet);
    buttons->addWidget(ButtonUygula);
    buttons->addWidget(ButtonVazgec);
    auto *main = new QVBoxLayout(this);
    main->addWidget(GroupBox1, 1);
    main->addLayout(buttons);
}

TFormQueryF::~TFormQueryF() = default;

QString TFormQueryF::caption() const
{
    return windowTitle();
}

void TFormQueryF::QueryEsitle(const TTable &table)
{
    // Must run before any open: YeniKayitAc throws while TableName is empty, and the other opens
    // query by it.
    DM->QueryEsitle(table, *QueryF);
    TableName = table.TableName;
}

void TFormQueryF::openFailed(const QString &text)
{
    // The flag keeps showEvent from running FormShow and keeps Vazgeç from writing a visit. The
    // close is queued so it happens after the opening call returns. It calls QDialog::reject
    // directly, bypassing the overridden reject so no question about changes is asked.
    m_openFailed = true;
    QueryF->Cancel();
    mesaj::Hata(this, text);
    QTimer::singleShot(0, this, [this] { QDialog::reject(); });
}

bool TFormQueryF::YeniKayitAc()
{
    m_openFailed = false;
    if (TableName.isEmpty())
        throw VemoError(QStringLiteral("TableName boş. Eşitleme yapılmamış."));
    // A new row: the query is opened empty under the table name and one row is appended, so the
    // state is Insert. SonKayitRef -1 means no stored row backs the form. Fields.Load runs last,
    // so the editors show the defaults.
    QueryF->Close();
    QueryF->TableName = TableName;
    QueryF->SQL.clear();
    QueryF->OpenEmpty();
    QueryF->Append();
    ListeleriYukle();
    YeniKayitVarsayilanlari();
    SonKayitRef = -1;
    Fields.Load(*QueryF);
    Fields.SetReadOnly(false);
    return true;
}

bool TFormQueryF::KayitDegistir(int ref)
{
    m_openFailed = false;
    try {
        // The key lookup must give exactly one row. No row or several throw, and the catch turns
        // that into openFailed with the "Kayıt değiştirilemiyor!" heading. The editors load only
        // on success.
        QueryF->Close();
        QueryF->TableName = TableName;
        QueryF->SQL = AnahtarSorgusu(TableName, ref, KeyFieldName);
        QueryF->Open();
        if (QueryF->IsEmpty())
            throw VemoError(QStringLiteral("Kayıt bulunamadı!"));
        if (QueryF->RecordCount() > 1)
            throw VemoError(QStringLiteral("Birden fazla kayıt bulundu!"));
        SonKayitRef = ref;
        QueryF->Edit();
        ListeleriYukle();
    } catch (const VemoError &e) {
        openFailed(QStringLiteral("Kayıt değiştirilemiyor!\n\n") + e.message());
        return false;
    }
    Fields.Load(*QueryF);
    Fields.SetReadOnly(false);
    return true;
}

bool TFormQueryF::KayitDegistir(const QString &sartlar, bool yoksaYeniAc)
{
    return openByCondition(sartlar, yoksaYeniAc,
                           QStringLiteral("Kayıt değiştirilemiyor!\n\nBu kayıt şu anda başka bir kullanıcı tarafından "
                                          "kullanılıyor!\n\n"));
}

bool TFormQueryF::openByCondition(const QString &condition, bool yoksaYeniAc, const QString &failHead)
{
    m_openFailed = false;
    try {
        QueryF->Close();
        QueryF->TableName = TableName;
        QueryF->SQL = KosulSorgusu(TableName, condition);
        QueryF->Open();
        // With yoksaYeniAc, a condition that matches nothing opens a new record, which YeniKayitAc
        // has already loaded into the editors. SonKayitRef is then 0 rather than YeniKayitAc's -1.
        if (QueryF->IsEmpty()) {
            if (!yoksaYeniAc)
                throw VemoError(QStringLiteral("Kayıt bulunamadı!"));
            YeniKayitAc();
            SonKayitRef = 0;
            return true;
        }
        if (QueryF->RecordCount() > 1)
            throw VemoError(QStringLiteral("Birden fazla kayıt bulundu!"));
        // The found row's key becomes SonKayitRef, which is what a later reload or visit uses.
        SonKayitRef = QueryF->Value(KeyFieldName).toInt();
        QueryF->Edit();
        ListeleriYukle();
    } catch (const VemoError &e) {
        openFailed(failHead + e.message());
        return false;
    }
    Fields.Load(*QueryF);
    Fields.SetReadOnly(false);
    return true;
}

bool TFormQueryF::KayitKopyala(int ref)
{
    return copyFrom(AnahtarKosulu(ref, KeyFieldName), false);
}

bool TFormQueryF::KayitKopyala(const QString &sartlar, bool yoksaYeniAc)
{
    return copyFrom(sartlar, yoksaYeniAc);
}

bool TFormQueryF::copyFrom(const QString &condition, bool yoksaYeniAc)
{
    m_openFailed = false;
    try {
        // A separate query reads the source, so QueryF can become the new row. An empty source is
        // allowed only with yoksaYeniAc, and the result is then a blank new record.
        TQuery source(DM, QStringLiteral("KopyaKaynak"));
        source.TableName = TableName;
        source.SQL = KosulSorgusu(TableName, condition);
        source.Open();
        if (source.IsEmpty() && !yoksaYeniAc)
            throw VemoError(QStringLiteral("Kayıt bulunamadı!"));
        if (source.RecordCount() > 1)
            throw VemoError(QStringLiteral("Birden fazla kayıt bulundu!"));
        YeniKayitAc();
        if (!source.IsEmpty()) {
            // Every column but a database-numbered key; the audit columns come along and the save
            // fills only those that are empty.
            const schema::Table *def = schema::definition().table(TableName);
            QStringList excluded;
            // The key is left out when the table is database-numbered or not in the schema.
            // Otherwise it is copied like any other column.
            if (!def || def->identity)
                excluded << KeyFieldName;
            TQonDM::KayitKopyala(source, *QueryF, excluded);
            // Remembers the source row's key. Saving and cancelling reset it to -1.
            KopyaKayitRef = source.Value(KeyFieldName).toInt();
        }
        SonKayitRef = -1;
    } catch (const VemoError &e) {
        openFailed(QStringLiteral("Kayıt kopyalanamadı!\n\n") + e.message());
        return false;
    }
    // Loads again so the editors show the copied values; YeniKayitAc already made them writable.
    Fields.Load(*QueryF);
    return true;
}

bool TFormQueryF::KayitGoster(int ref)
{
    if (!KayitDegistir(ref))
        return false;
    // The row is opened for editing first, so it is checked to be exactly one. Cancel then leaves
    // Edit, so FormShow opens a viewing visit, Kaydet and Uygula stay disabled, and DegisiklikVar
    // reports nothing.
    QueryF->Cancel(); // browse: nothing can be saved
    Fields.SetReadOnly(true);
    return true;
}

void TFormQueryF::showEvent(QShowEvent *e)
{
    TFormOrj::showEvent(e);
    // m_acik limits FormShow to once per opening, so showing the form again after hiding it does
    // not start a second visit. done clears the flag, so a reused form starts over.
    if (!m_openFailed && !m_acik) {
        m_acik = true;
        FormShow();
    }
}

void TFormQueryF::done(int r)
{
    m_acik = false;
    TFormOrj::done(r);
}

void TFormQueryF::FormShow()
{
    // For a row being edited or viewed, the key is read again from the row. A new row keeps its
    // value.
    if (QueryF->State() != TDataSetState::Insert && QueryF->Active() && !QueryF->IsEmpty())
        SonKayitRef = QueryF->Value(KeyFieldName).toInt();
    ziyaretiAc();
    updateActions();
    // The first field one can type into takes the focus (not the page tabs of a form with pages).
    if (GroupBox1->isVisible())
        if (QWidget *w = ekrandegerleri::IlkAlan(GroupBox1))
            w->setFocus(Qt::TabFocusReason);
    // Taken after everything is set up, so only what the user types afterwards counts as a change.
    m_ilkDegerler = ekrandegerleri::Oku(GroupBox1);
    m_ilkDegerlerVar = true;
}

bool TFormQueryF::DegisiklikVar() const
{
    const TDataSetState state = QueryF->State();
    // Reports nothing after a failed open, before FormShow has taken the snapshot, or while
    // viewing only.
    if (m_openFailed || !m_ilkDegerlerVar || (state != TDataSetState::Edit && state != TDataSetState::Insert))
        return false;
    return ekrandegerleri::Oku(GroupBox1) != m_ilkDegerler;
}

void TFormQueryF::ziyaretiAc()
{
    if (!Ziyaret)
        return;
    using T = TKayitZiyareti::TTur;
    // Insert gives a new-record visit and Edit gives a change visit; any other state, such as
    // after KayitGoster, gives a viewing visit.
    const T tur = QueryF->State() == TDataSetState::Insert ? T::YeniKayit
                  : QueryF->State() == TDataSetState::Edit ? T::Degisiklik
                                                           : T::Bakma;
    Ziyaret->Ac(tur, caption(), TableName);
}

void TFormQueryF::updateActions()
{
    // Both need an editable row and the user's rights; a view-only form keeps them off.
    const bool editing = QueryF->State() == TDataSetState::Edit || QueryF->State() == TDataSetState::Insert;
    ActionKaydet->setEnabled(editing && Yetkili(ActionKaydet));
    ActionUygula->setEnabled(editing && Yetkili(ActionUygula));
}

void TFormQueryF::KontrolHatasi(const QString &field, const QString &message)
{
    mesaj::Hata(this, message);
    // The message is shown even when the field has no bound editor; then there is just nothing to
    // focus.
    if (QWidget *w = Fields.Editor(field))
        EditoreGit(w);
}

void TFormQueryF::EditoreGit(QWidget *editor)
{
    // Every stacked page on the way up (a tab page is one) shows the branch that holds the editor.
    for (QWidget *child = editor, *parent = editor->parentWidget(); parent; child = parent, parent = parent->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(parent);
        if (!stack)
            continue;
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(child); // the tab bar follows
        else
            stack->setCurrentWidget(child);
    }
    // Every enclosing scroll area, the outer ones too, scrolls the editor into view.
    for (QWidget *p = editor->parentWidget(); p; p = p->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(p))
            scroll->ensureWidgetVisible(editor);
    editor->setFocus(Qt::OtherFocusReason);
}

namespace {
// The label of the form layout row that holds `w`, directly or inside a nested layout of the row.
bool layoutHolds(QLayout *layout, QWidget *w)
{
    // Searches nested layouts recursively; a null item layout ends that branch.
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w || layoutHolds(item->layout(), w))
            return true;
    }
    return false;
}

QString rowLabel(const QFormLayout *form, QWidget *w)
{
    for (int row = 0; row < form->rowCount(); ++row) {
        // Rows whose field is neither w nor a layout holding it are skipped. A matching row whose
        // label is not a QLabel lets the search go on. An empty result means no row.
        QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
        if (!field || (field->widget() != w && !layoutHolds(field->layout(), w)))
            continue;
        if (QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole))
            if (auto *l = qobject_cast<QLabel *>(label->widget()))
                return l->text();
    }
    return QString();
}

QString withoutMnemonic(QString text)
{
    // Removes each & not followed by another one and trims. For example, "&Kaydet" gives "Kaydet",
    // and "A&&B" gives "A&B", because only the second & is removed.
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))).trimmed();
}
} // namespace

QString TFormQueryF::AlanBasligi(const QString &field) const
{
    QWidget *w = Fields.Editor(field);
    // The caption is looked up in order: a check box's own text, a buddy label, a form layout row
    // label, and finally the field name itself.
    if (!w)
        return field;
    // An editable combo box binds its line edit: the caption belongs to the box.
    if (auto *combo = qobject_cast<QComboBox *>(w->parentWidget()))
        w = combo;
    if (auto *check = qobject_cast<QCheckBox *>(w))
        return withoutMnemonic(check->text());
    for (const QLabel *l : findChildren<QLabel *>())
        if (l->buddy() == w)
            return withoutMnemonic(l->text());
    for (const QFormLayout *form : findChildren<QFormLayout *>()) {
        const QString label = rowLabel(form, w);
        if (!label.isEmpty())
            return withoutMnemonic(label);
    }
    return field;
}

void TFormQueryF::KayitAlanlariniYaz()
{
    // The editors' values go into the query's current row. Kaydet calls this before KayitKontrol,
    // so the checks see what was typed.
    Fields.Store(*QueryF);
}

bool TFormQueryF::ActionKaydetExecute()
{
    const TDataSetState state = QueryF->State();
    // Saving needs an editable row. An invalid editor is reported before anything is written.
    if (state != TDataSetState::Edit && state != TDataSetState::Insert)
        return false;
    QString invalid;
    if (QWidget *bad = Fields.InvalidEditor(&invalid)) {
        mesaj::Hata(this, invalid);
        EditoreGit(bad);
        return false;
    }
    QString bilgi;
    try {
        KayitAlanlariniYaz();
        if (!KayitKontrol())
            return false;
        if (!Ziyaret)
            throw VemoError(QStringLiteral("Veritabanı bağlantısı yok."));
        // Saving without showing skips FormShow, so no visit has started yet.
        if (!Ziyaret->Acik()) // saved without being shown: the visit begins now
            ziyaretiAc();
        const QVariant key = kaydet(bilgi);
        // A null key from the save is stored as -1.
        SonKayitRef = key.isNull() ? -1 : key.toInt();
    } catch (const TKayitCakismasi &e) {
        return cakismaCoz(e);
    } catch (const TKisitHatasi &e) {
        // The engine's constraint, told with the caption on the screen, the field focused.
        const bool own = e.Tablo().isEmpty() || e.Tablo().compare(TableName, Qt::CaseInsensitive) == 0;
        QWidget *editor = own && !e.Alan().isEmpty() ? Fields.Editor(e.Alan()) : nullptr;
        mesaj::Hata(this, editor ? e.Mesaj(AlanBasligi(e.Alan())) : e.message());
        if (editor)
            EditoreGit(editor);
        return false;
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return false;
    }
    if (!bilgi.isEmpty())
        mesaj::Bilgi(this, bilgi);
    // After the save, the copy source is forgotten. The form then either closes as accepted or
    // reopens the saved row by its key for further editing.
    KayitEdildi();
    KopyaKayitRef = -1;
    if (CloseAfterSave)
        QDialog::accept();
    else
        KayitDegistir(SonKayitRef);
    return true;
}

QVariant TFormQueryF::kaydet(QString &bilgi)
{
    // KayitIslemi and the visit's save share one transaction. Commit is reached only when neither
    // throws.
    TTransactionGuard tr(*DM);
    bilgi = KayitIslemi();
    const QVariant key = Ziyaret->Kaydet(*QueryF, DenetimKipi, TableCode);
    tr.Commit();
    return key;
}

bool TFormQueryF::cakismaCoz(const TKayitCakismasi &e)
{
    // "Reload" writes the cancel visit, reopens the stored row and restarts FormShow, returning
    // false. "Overwrite" marks the visit to overwrite and runs the save again. "Cancel" leaves the
    // screen as it is.
    switch (mesaj::CakismaSor(this, e.message() + QStringLiteral("\n\nKaydedilmiş hâlini yeniden yükleyebilir ya da "
                                                                  "ekrandakileri onun üzerine yazabilirsiniz."))) {
    case mesaj::TCakismaCevabi::YenidenYukle:
        // What was typed is given up, as "Vazgeç" would; the stored row opens as a new visit.
        VazgecZiyaretiYaz();
        if (KayitYenidenAc())
            FormShow();
        return false;
    case mesaj::TCakismaCevabi::UzerineYaz:
        Ziyaret->UzerineYaz();
        return ActionKaydetExecute();
    case mesaj::TCakismaCevabi::Vazgec: break;
    }
    return false;
}

bool TFormQueryF::ActionUygulaExecute()
{
    // Saves without closing. CloseAfterSave is cleared for the call and restored on every exit,
    // the exception path included. FormShow after a save that succeeded starts a new visit and a
    // new snapshot on the reopened row.
    const bool keep = CloseAfterSave;
    CloseAfterSave = false;
    bool ok = false;
    try {
        ok = ActionKaydetExecute();
        if (ok)
            FormShow(); // a new visit begins
    } catch (...) {
        CloseAfterSave = keep;
        throw;
    }
    CloseAfterSave = keep;
    return ok;
}

bool TFormQueryF::DegisiklikleriKaydet()
{
    // Read before saving: when the save closes the form itself, it must not be accepted twice.
    // Otherwise it is accepted here, because the question was about closing.
    const bool kapanir = CloseAfterSave;
    if (!ActionKaydetExecute())
        return false;
    if (!kapanir)
        QDialog::accept();
    return true;
}

bool TFormQueryF::Kapanabilir()
{
    // A form that is not open, before FormShow or after done, closes without asking.
    return !m_acik || ActionVazgecExecute();
}

bool TFormQueryF::ActionVazgecExecute()
{
    // Kaydedildi means DegisiklikleriKaydet has already saved and closed the form, so nothing more
    // is done here.
    switch (DegisiklikleriSor()) {
    case TKapanis::Kal: return false;
    case TKapanis::Kaydedildi: return true;
    case TKapanis::Birak: break;
    }
    // No visit is written after a failed open. A new record's visit is dropped, and an existing
    // row's visit records a cancel.
    if (Ziyaret && !m_openFailed) {
        if (QueryF->State() == TDataSetState::Insert)
            Ziyaret->Birak();
        else if (QueryF->Active())
            VazgecZiyaretiYaz();
    }
    QueryF->Cancel();
    KopyaKayitRef = -1;
    QDialog::reject();
    return true;
}

void TFormQueryF::VazgecZiyaretiYaz()
{
    if (!Ziyaret)
        return;
    try {
        // A failure is shown and not thrown, so the close or reload that follows still runs.
        Ziyaret->Vazgec(TableCode, SonKayitRef);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

void TFormQueryF::reject()
{
    // Escape and "Kapat" take the same path as "Vazgeç". The base class's handling is not called.
    ActionVazgecExecute();
}

// ---------------------------------------------------------------- editor helpers

QLineEdit *TFormQueryF::AddText(const QString &captionText, const QString &field)
{
    // The maximum length comes from the schema column when it is known and positive. Otherwise the
    // length is unlimited.
    auto *e = new QLineEdit(GroupBox1);
    e->setObjectName(QStringLiteral("Edit") + field);
    if (const schema::Table *t = schema::definition().table(TableName))
        if (const schema::Column *c = t->column(field); c && c->length > 0)
            e->setMaxLength(c->length);
    FormLayout->addRow(captionText, e);
    Fields.Bind(e, field);
    return e;
}

TNumberEdit *TFormQueryF::AddNumber(const QString &captionText, const QString &field, int decimals)
{
    auto *e = new TNumberEdit(decimals, GroupBox1);
    e->setObjectName(QStringLiteral("Edit") + field);
    FormLayout->addRow(captionText, e);
    Fields.Bind(e, field);
    return e;
}

TDateEdit *TFormQueryF::AddDate(const QString &captionText, const QString &field)
{
    auto *e = new TDateEdit(GroupBox1);
    e->setObjectName(QStringLiteral("Edit") + field);
    FormLayout->addRow(captionText, e);
    Fields.Bind(e, field);
    return e;
}

QCheckBox *TFormQueryF::AddCheck(const QString &captionText, const QString &field)
{
    auto *e = new QCheckBox(captionText, GroupBox1);
    e->setObjectName(QStringLiteral("Check") + field);
    // The check box carries its own caption, so the row label stays empty; AlanBasligi reads the
    // caption from the box's text.
    FormLayout->addRow(QString(), e);
    Fields.Bind(e, field);
    return e;
}

TChoiceBox *TFormQueryF::AddChoice(const QString &captionText, const QString &field, const QList<TListeOgesi> &items)
{
    auto *e = new TChoiceBox(GroupBox1);
    e->setObjectName(QStringLiteral("Combo") + field);
    e->SetItems(items);
    FormLayout->addRow(captionText, e);
    Fields.Bind(e, field);
    return e;
}

QPlainTextEdit *TFormQueryF::AddMemo(const QString &captionText, const QString &field)
{
    auto *e = new QPlainTextEdit(GroupBox1);
    e->setObjectName(QStringLiteral("Memo") + field);
    // Tab moves to the next field instead of typing a tab character.
    e->setTabChangesFocus(true);
    FormLayout->addRow(captionText, e);
    Fields.Bind(e, field);
    return e;
}
