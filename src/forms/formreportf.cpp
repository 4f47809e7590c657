/*
 * The report criteria form: a "Rapor Türü" choice with a design button, the criteria a derived
 * form adds to KriterLayout, and a bottom "Göster"/"Kapat" panel. Its criteria become a settings
 * text with one "name = value" line per named, known component, found by walking the child tree.
 * That text is compared with a baseline, taken after the first show, on "Göster" and after a
 * filter is saved or loaded, to tell whether there are unsaved changes. Filters are saved to and
 * read from the database under the upper-cased object name, through a context menu rebuilt each
 * time it opens.
 */
#include "formreportf.h"

#include "checklistbox.h"
#include "dbeditors.h"
#include "imagecombobox.h"
#include "mesaj.h"

#include "core/verror.h"
#include "data/currentuser.h"
#include "data/dm.h"
#include "data/raporfiltreleri.h"
#include "reports/kurumverikaynagi.h"
#include "reports/rapor.h"
#include "reports/rm.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The components the settings text knows, in the order their kinds are tested.
enum class TAyarTuru { Yok, ResimliSecim, Tarih, IsaretListesi, Rapor, Metin };

// Unnamed objects and Qt's own "qt_" parts are skipped. TImageComboBox is a combo box too, so it
// is tested before the Metin case; it stores its index, not its text.
TAyarTuru ayarTuru(const QObject *o)
{
    if (o->objectName().isEmpty() || o->objectName().startsWith(QLatin1String("qt_")))
        return TAyarTuru::Yok;
    if (dynamic_cast<const TImageComboBox *>(o))
        return TAyarTuru::ResimliSecim;
    if (qobject_cast<const TDateEdit *>(o))
        return TAyarTuru::Tarih;
    if (qobject_cast<const TCheckListBox *>(o))
        return TAyarTuru::IsaretListesi;
    if (qobject_cast<const TRapor *>(o))
        return TAyarTuru::Rapor;
    if (qobject_cast<const QLineEdit *>(o) || qobject_cast<const QComboBox *>(o) || qobject_cast<const QSpinBox *>(o))
        return TAyarTuru::Metin;
    return TAyarTuru::Yok;
}

// The known components below `o` in the form's order; a known one's own parts are not looked into.
void ayarBilesenleri(const QObject *o, QList<QObject *> &out)
{
    // Recursion stops at a known component, so the inner widgets of a combo or spin box are never
    // listed a second time.
    for (QObject *c : o->children()) {
        if (ayarTuru(c) != TAyarTuru::Yok)
            out << c;
        else
            ayarBilesenleri(c, out);
    }
}

QString metinDegeri(const QObject *o)
{
    if (auto *e = qobject_cast<const QLineEdit *>(o))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(o))
        return c->currentText();
    // Only spin boxes reach this cast, since ayarTuru gives Metin only for line edits, combo boxes
    // and spin boxes.
    return static_cast<const QSpinBox *>(o)->text();
}

QString ayarDegeri(const QObject *o)
{
    switch (ayarTuru(o)) {
    case TAyarTuru::ResimliSecim:
        // The row number is stored, so a reordered item list changes what the filter selects;
        // applying checks it is in range.
        return QString::number(static_cast<const QComboBox *>(o)->currentIndex());
    case TAyarTuru::Tarih: {
        const QDate d = static_cast<const TDateEdit *>(o)->date();
        // An empty or invalid date is stored as an empty value, which tarihUygula turns back into
        // a cleared box.
        return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
    }
    case TAyarTuru::IsaretListesi: {
        QStringList tags;
        for (int t : static_cast<const TCheckListBox *>(o)->CheckedTags())
            tags << QString::number(t);
        // Checked tags 3 and 7 give "3~7"; with none checked the value is empty.
        return tags.join(QLatin1Char('~'));
    }
    case TAyarTuru::Rapor:
        // The report component's Tag; applying loads the design with that ref unless it is "0".
        return QString::number(static_cast<const TRapor *>(o)->Tag);
    case TAyarTuru::Metin:
        return metinDegeri(o);
    case TAyarTuru::Yok:
        break;
    }
    return QString();
}

// "12" gives 12, while "ab" or an empty string gives varsayilan.
int sayiVeya(const QString &s, int varsayilan)
{
    bool ok = false;
    const int n = s.toInt(&ok);
    return ok ? n : varsayilan;
}

// "yyyymmdd"; a part that is not a number takes 1, 1 or 2018; a date that does not exist leaves the box.
void tarihUygula(TDateEdit *e, const QString &v)
{
    // Both an empty value and the all-zero date clear the box instead of setting a date.
    if (v.isEmpty() || v == QLatin1String("00000000")) {
        e->Clear();
        return;
    }
    // The parts are characters 0–3, 4–5 and 6–7. A month part of 13 makes an invalid QDate, and
    // the box then keeps its current value.
    const QDate d(sayiVeya(v.mid(0, 4), 2018), sayiVeya(v.mid(4, 2), 1), sayiVeya(v.mid(6, 2), 1));
    if (d.isValid())
        e->SetValue(d);
}

void metinUygula(QObject *o, const QString &v)
{
    if (auto *e = qobject_cast<QLineEdit *>(o)) {
        e->setText(v);
    } else if (auto *c = qobject_cast<QComboBox *>(o)) {
        // An editable combo takes any text; a fixed one only selects a matching item, and unknown
        // text leaves its current choice.
        if (c->isEditable())
            c->setEditText(v);
        else if (const int i = c->findText(v); i >= 0)
            c->setCurrentIndex(i);
    } else if (auto *s = qobject_cast<QSpinBox *>(o)) {
        // A value that is not a number keeps the current value.
        s->setValue(sayiVeya(v, s->value()));
    }
}

void ayarUygula(QObject *o, const QString &v)
{
    switch (ayarTuru(o)) {
    case TAyarTuru::ResimliSecim: {
        auto *c = static_cast<QComboBox *>(o);
        // A non-number selects row 0; an index past the item count leaves the selection alone.
        const int i = sayiVeya(v, 0);
        if (i >= 0 && i < c->count())
            c->setCurrentIndex(i);
        break;
    }
    case TAyarTuru::Tarih:
        tarihUygula(static_cast<TDateEdit *>(o), v);
        break;
    case TAyarTuru::IsaretListesi: {
        QList<int> tags;
        // "3~x~7" checks 3 and 7; an empty value splits into one empty part and passes an empty
        // list.
        for (const QString &p : v.split(QLatin1Char('~')))
            if (bool ok = false; p.toInt(&ok), ok)
                tags << p.toInt();
        static_cast<TCheckListBox *>(o)->SetCheckedTags(tags);
        break;
    }
    case TAyarTuru::Rapor:
        // Without the report manager no design is loaded, and the component keeps what it has.
        if (v != QLatin1String("0") && RM)
            RM->LoadDesignByRef(sayiVeya(v, 0), *static_cast<TRapor *>(o));
        break;
    case TAyarTuru::Metin:
        metinUygula(o, v);
        break;
    case TAyarTuru::Yok:
        break;
    }
}

} // namespace

TFormReportF::TFormReportF(QWidget *parent) : TFormOrj(parent)
{
    setObjectName(QStringLiteral("FormReportF"));
    ActionGoster = AddAction("ActionGoster", QStringLiteral("&Göster"), QStringLiteral("Raporu göster"),
                             QKeySequence(Qt::CTRL | Qt::Key_P));
    ActionYazdir = AddAction("ActionYazdir", QStringLiteral("Yazdır"), QStringLiteral("Raporu yazdır"));
    ActionVazgec = AddAction("ActionVazgec", QStringLiteral("&Kapat"), QStringLiteral("Rapor penceresini kapat"),
                             QKeySequence(Qt::Key_F3));
    ActionTasarla = AddAction("ActionTasarla", QString(), QStringLiteral("Rapor tasarımını değiştir"),
                              QKeySequence(Qt::CTRL | Qt::Key_T));
    ActionSQLGoster = AddAction("ActionSQLGoster", QStringLiteral("SQL Göster"), QString());
    ActionSQLGoster->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_S)});
    connect(ActionGoster, &QAction::triggered, this, [this] { Goster(); });
    // "Yazdır" runs the same Goster as "Göster".
    connect(ActionYazdir, &QAction::triggered, this, [this] { Goster(); });
    // "Kapat" rejects the dialog, so a modal caller sees it as cancelled.
    connect(ActionVazgec, &QAction::triggered, this, &QDialog::reject);
    connect(ActionTasarla, &QAction::triggered, this, [this] { Tasarla(); });
    connect(ActionSQLGoster, &QAction::triggered, this, &TFormReportF::SQLGoster);

    // The menus' own actions serve as ActionAyarKaydet and ActionAyarYukle; their entries are
    // filled by FiltreMenuleriniKur.
    MenuAyarKaydet = new QMenu(QStringLiteral("Filtre Ayarlarını Kaydet"), this);
    ActionAyarKaydet = MenuAyarKaydet->menuAction();
    ActionAyarKaydet->setObjectName(QStringLiteral("ActionAyarKaydet"));
    ActionAyarKaydet->setToolTip(QStringLiteral("Filtre ayarlarını kaydet"));
    MenuAyarYukle = new QMenu(QStringLiteral("Filtre Ayarlarını Yükle"), this);
    ActionAyarYukle = MenuAyarYukle->menuAction();
    ActionAyarYukle->setObjectName(QStringLiteral("ActionAyarYukle"));

    auto *layout = new QVBoxLayout(this);
    KriterLayout = new QFormLayout;
    LabelRaporTur = new QLabel(this);
    LabelRaporTur->setObjectName(QStringLiteral("LabelRaporTur"));
    auto *turSatiri = new QHBoxLayout;
    EditRaporTur = new TImageComboBox(this);
    EditRaporTur->setObjectName(QStringLiteral("EditRaporTur"));
    EditRaporTur->setToolTip(QStringLiteral("Hangi rapor dökülsün"));
    LabelRaporTur->setBuddy(EditRaporTur);
    ButtonTasarla = new QToolButton(this);
    ButtonTasarla->setObjectName(QStringLiteral("ButtonTasarla"));
    ButtonTasarla->setDefaultAction(ActionTasarla);
    // Without an icon the button would be blank, so it shows "…".
    if (ActionTasarla->icon().isNull())
        ButtonTasarla->setText(QStringLiteral("…"));
    turSatiri->addWidget(EditRaporTur, 1);
    turSatiri->addWidget(ButtonTasarla);
    KriterLayout->addRow(LabelRaporTur, turSatiri);
    layout->addLayout(KriterLayout);
    // The stretch keeps the criteria at the top and the button panel at the bottom.
    layout->addStretch(1);

    PanelAlt = new QWidget(this);
    PanelAlt->setObjectName(QStringLiteral("PanelAlt"));
    auto *alt = new QHBoxLayout(PanelAlt);
    alt->setContentsMargins(0, 0, 0, 0);
    alt->addStretch(1);
    ButtonGoster = AddButton("ButtonGoster", ActionGoster, PanelAlt);
    ButtonGoster->setDefault(true);
    ButtonKapat = AddButton("ButtonKapat", ActionVazgec, PanelAlt);
    alt->addWidget(ButtonGoster);
    alt->addWidget(ButtonKapat);
    layout->addWidget(PanelAlt);

    // A single default kind stays until a derived form calls RaporTurleriniTanimla.
    RaporTurleriniTanimla({{QStringLiteral("Rapor Türü 1"), 1, 1}});
    KurumKaynaginiAc();
}

TFormReportF::~TFormReportF() = default;

void TFormReportF::RaporTurleriniTanimla(const QList<TRaporTuru> &turler)
{
    // Replaces the whole list. An empty list leaves no selection, and three kinds label it "Rapor
    // Türü (3)".
    EditRaporTur->clear();
    for (const TRaporTuru &t : turler)
        EditRaporTur->Ekle(t.Aciklama, t.Deger, t.Tag);
    EditRaporTur->setCurrentIndex(turler.isEmpty() ? -1 : 0);
    LabelRaporTur->setText(QStringLiteral("Rapor Türü (%1)").arg(turler.size()));
}

void TFormReportF::KurumKaynaginiAc(const QString &ad)
{
    // The company row is a convenience of the designs; a form without it still prints.
    m_kurum.reset();
    if (!DM)
        return;
    // A database error leaves m_kurum null and the form still opens.
    try {
        m_kurum = std::make_unique<TKurumVeriKaynagi>(*DM, ad);
    } catch (const VemoError &) {
    }
}

void TFormReportF::Goster()
{
    if (isVisible() && ButtonGoster->isVisible())
        ButtonGoster->setFocus();
    // The current criteria become the baseline, so DegisiklikVar is false until something changes
    // again.
    m_kayitliAyar = AyarMetni();
}

bool TFormReportF::DegisiklikVar() const
{
    // A form shown as its own window never reports changes; only an embedded one does.
    return !isWindow() && AyarMetni() != m_kayitliAyar;
}

bool TFormReportF::DegisiklikleriKaydet()
{
    // Saving pending changes always asks for a name and creates a new filter.
    return FiltreKaydet(-1);
}

void TFormReportF::SQLGoster()
{
    // Each query gets its own message box, shown one after another.
    for (const auto &[ad, sql] : SorguMetinleri())
        mesaj::Bilgi(this, ad + QStringLiteral(":\n\n") + sql + QLatin1Char('\n'));
}

QString TFormReportF::AyarFormAdi() const
{
    // The key under which this form's filters are stored and listed.
    return objectName().toUpper();
}

QString TFormReportF::AyarMetni() const
{
    QList<QObject *> bilesenler;
    ayarBilesenleri(this, bilesenler);
    QStringList satirlar;
    for (const QObject *o : bilesenler)
        satirlar << o->objectName() + QStringLiteral(" = ") + ayarDegeri(o);
    // The lines are joined with CRLF; AyarMetniUygula splits on LF and trims, so the CR is dropped
    // on reading.
    return satirlar.join(QStringLiteral("\r\n"));
}

void TFormReportF::AyarMetniUygula(const QString &metin)
{
    QList<QObject *> bilesenler;
    ayarBilesenleri(this, bilesenler);
    // Lines without "=" are skipped, and names with no matching component are ignored.
    // "EditRaporTur = 2" selects row 2, and only the first component with that name gets the
    // value.
    for (QString satir : metin.split(QLatin1Char('\n'))) {
        const qsizetype esit = satir.indexOf(QLatin1Char('='));
        if (esit < 0)
            continue;
        const QString ad = satir.left(esit).trimmed();
        const QString deger = satir.mid(esit + 1).trimmed();
        for (QObject *o : bilesenler)
            if (o->objectName() == ad) {
                ayarUygula(o, deger);
                break;
            }
    }
}

void TFormReportF::FiltreMenuleriniKur()
{
    MenuAyarKaydet->clear();
    MenuAyarYukle->clear();
    // Ref -1 makes a new filter; each existing filter's entry in the save menu overwrites that
    // filter.
    MenuAyarKaydet->addAction(QStringLiteral("Yeni Adla Kaydet"), this, [this] { FiltreKaydet(-1); });
    MenuAyarKaydet->addSeparator();
    QList<TRaporFiltresi> filtreler;
    // On a database error only the new-name entry remains and loading is disabled.
    try {
        filtreler = RaporFiltreleri(*DM, AyarFormAdi());
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
    for (const TRaporFiltresi &f : filtreler) {
        MenuAyarYukle->addAction(f.Adi, this, [this, ref = f.Ref] { FiltreYukle(ref); });
        MenuAyarKaydet->addAction(f.Adi, this, [this, f] { FiltreKaydet(f.Ref, f.Adi); });
    }
    ActionAyarYukle->setEnabled(!filtreler.isEmpty());
}

bool TFormReportF::FiltreKaydet(int ref, const QString &eskiAd)
{
    bool ok = false;
    const QString girilen = QInputDialog::getText(this, QStringLiteral("Filtre Adı"), QStringLiteral("Filtre Adı"),
                                                  QLineEdit::Normal, ref < 0 ? QString() : FiltreAdiTemizle(eskiAd), &ok);
    const QString ad = FiltreAdiTemizle(girilen);
    // Cancel or an empty name stores nothing and returns false.
    if (!ok || ad.isEmpty())
        return false;
    // The allowed length depends on the form name.
    const int azami = FiltreAdiAzamiUzunluk(AyarFormAdi());
    if (ad.size() > azami) {
        mesaj::Hata(this, QStringLiteral("Filtre adı en çok %1 karakter olabilir.").arg(azami));
        return false;
    }
    const QString ayar = AyarMetni();
    try {
        RaporFiltresiKaydet(*DM, AyarFormAdi(), ref, ad, ayar, CurrentUser.Ref);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return false;
    }
    // The baseline moves only after the database accepted the save.
    m_kayitliAyar = ayar;
    mesaj::Bilgi(this, QStringLiteral("Filtreler \"%1\" adıyla kaydedildi.").arg(ad));
    return true;
}

void TFormReportF::FiltreYukle(int ref)
{
    try {
        const std::optional<QString> metin = RaporFiltresiOku(*DM, ref);
        // No text comes back when the filter's row no longer exists.
        if (!metin) {
            mesaj::Hata(this, QStringLiteral("Filtre ayarı bulunamadı: başka bir kullanıcı silmiş olabilir."));
            return;
        }
        AyarMetniUygula(*metin);
        // The baseline is read back from the components, not taken from the loaded text, because
        // values a component refused or names it lacks would make them differ.
        m_kayitliAyar = AyarMetni();
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return;
    }
    mesaj::Bilgi(this, QStringLiteral("Filtre yüklendi."));
}

void TFormReportF::showEvent(QShowEvent *e)
{
    TFormOrj::showEvent(e);
    // Runs only on the first show; later shows keep the tab order and the baseline.
    if (!m_siraKuruldu) {
        m_siraKuruldu = true;
        dugmeleriSonaAl();
        // What the opener sets right after the form shows (the kind of report asked for) is no work
        // of the clerk's.
        QTimer::singleShot(0, this, [this] { m_kayitliAyar = AyarMetni(); });
    }
}

// The criteria of a derived form are made after the buttons: the buttons go to the end of the field
// order, so that Enter walks the criteria and lands on "Göster".
void TFormReportF::dugmeleriSonaAl()
{
    QWidget *sonKriter = nullptr;
    // Walks the focus chain from the form to find the last tab-focusable criterion, leaving out
    // the button panel and widgets that hand focus to a proxy.
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && !PanelAlt->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            sonKriter = w;
    // With no criteria the order is left as it is.
    if (!sonKriter)
        return;
    setTabOrder(sonKriter, ButtonGoster);
    setTabOrder(ButtonGoster, ButtonKapat);
}

void TFormReportF::contextMenuEvent(QContextMenuEvent *e)
{
    // Rebuilt on each open so the menus list the filters in the database at that moment.
    FiltreMenuleriniKur();
    QMenu menu(this);
    menu.addAction(ActionGoster);
    menu.addMenu(MenuAyarKaydet);
    menu.addMenu(MenuAyarYukle);
    menu.addAction(ActionSQLGoster);
    // The menu is modal, and its actions run before it is destroyed.
    menu.exec(e->globalPos());
}
