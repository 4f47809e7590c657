/*
 * The base dialog of the forms. Its first construction installs one application-wide filter that
 * turns Enter into moving to the next field. Each form stores its window position, size and state
 * in settings under its class name; the first show restores them and applies the user's rights to
 * its actions. Rejecting the dialog asks about unsaved changes, and done saves the layout, with
 * the destructor saving it if done never ran. Other members zoom the font in 10% steps, print a
 * picture of the form, show a frameless progress box, and close the queries opened through
 * OpenDataSet when the form is destroyed.
 */
#include "formorj.h"
#include "mesaj.h"
#include "raporonizleyici.h"
#include "simge.h"
#include "vemosettings.h"

#include "data/currentuser.h"
#include "data/dm.h"
#include "data/query.h"
#include "reports/raportasarimi.h"
#include "reports/tabloverikaynagi.h"

#include <QSet>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QRadioButton>
#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Enter moves to the next field in every form that wants it; grids and multi-line editors keep Enter.
// A focused button is pressed by Enter as by Space; a check box is a field like the others.
class EnterAsTabFilter : public QObject
{
public:
    using QObject::QObject;
    // Returns true when Enter is used up as a button press. Check boxes and radio buttons return
    // false so Enter moves on from them like any field, and autoDefault push buttons return false
    // so their dialog answers Enter. A disabled button still takes the key without being clicked.
    static bool dugmeyeBas(QWidget *w)
    {
        auto *b = qobject_cast<QAbstractButton *>(w);
        if (!b || qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b))
            return false;
        // A dialog's own buttons (a message box, an input box) answer Enter themselves.
        if (auto *p = qobject_cast<QPushButton *>(b); p && p->autoDefault())
            return false;
        if (b->isEnabled())
            b->click();
        return true;
    }
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *ke = static_cast<QKeyEvent *>(e);
        // Only a bare Enter or the keypad's Enter counts; any Shift, Ctrl or Alt lets the key pass
        // untouched.
        if ((ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) || ke->modifiers() & ~Qt::KeypadModifier)
            return false;
        // The filter sees key presses for every object in the application, so obj may be no
        // widget. w is then null, and both dugmeyeBas and the test below let the key through.
        auto *w = qobject_cast<QWidget *>(obj);
        if (dugmeyeBas(w))
            return true;
        // A key a field let pass climbs to its window: there the window's own handling applies (the
        // default button of an input box), not ours.
        if (!w || w->isWindow() || qobject_cast<TFormOrj *>(w) || qobject_cast<QAbstractItemView *>(w)
            || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
            return false;
        // The nearest TFormOrj above the widget decides, so a form embedded in another follows its
        // own EnterAsTab.
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            if (qobject_cast<QAbstractItemView *>(p))
                return false; // an editor inside a grid
            if (auto *form = qobject_cast<TFormOrj *>(p)) {
                if (!form->EnterAsTab)
                    return false;
                form->FocusNextField();
                return true;
            }
            if (p->isWindow())
                return false; // a dialog of its own (an input box, the file dialog) keeps its Enter
        }
        return false;
    }
};

// One filter serves the whole application. It is created with the first form and parented to qApp,
// so it outlives every form; later forms reuse it.
void installEnterAsTab()
{
    static EnterAsTabFilter *filter = nullptr;
    if (!filter) {
        filter = new EnterAsTabFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace

TFormOrj::TFormOrj(QWidget *parent) : QDialog(parent)
{
    // Without a data module the user's setting is not read, and Enter moves to the next field by
    // default.
    EnterAsTab = DM ? CurrentUser.EnterAsTab : true;
    installEnterAsTab();
}

TFormOrj::~TFormOrj()
{
    // A window destroyed without going through done still saves its layout. m_layoutSaved prevents
    // a second save after done.
    if (!m_layoutSaved && isWindow())
        SaveLayout();
    CloseAllDataSets();
}

QAction *TFormOrj::AddAction(const char *name, const QString &text, const QString &hint, const QKeySequence &key,
                             Qt::ShortcutContext context)
{
    // The object name is both the icon key and the name FormYetkiYukle and Yetkili use for rights.
    auto *a = new QAction(simge::EylemIkonu(QString::fromLatin1(name)), text, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint);
    a->setStatusTip(hint);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(context);
    }
    addAction(a);
    return a;
}

QPushButton *TFormOrj::AddButton(const char *name, QAction *action, QWidget *parent)
{
    auto *b = new QPushButton(action->icon(), action->text(), parent ? parent : this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(action->toolTip());
    // With autoDefault off, Enter on this button is pressed by the Enter filter rather than left
    // to the dialog's default button.
    b->setAutoDefault(false);
    b->setEnabled(action->isEnabled());
    connect(b, &QPushButton::clicked, action, &QAction::trigger);
    // Only the enabled state follows the action, so rights applied to the action reach its button.
    // Text, icon and tooltip are copied once.
    connect(action, &QAction::enabledChanged, b, &QPushButton::setEnabled);
    return b;
}

QString TFormOrj::FormName() const
{
    // Each subclass declaring Q_OBJECT gets its own class name, and so its own layout group and
    // rights.
    return QString::fromLatin1(metaObject()->className());
}

void TFormOrj::showEvent(QShowEvent *e)
{
    // A form placed inside another window (a page, a record tab) keeps its shortcuts to itself: F2 of
    // a record tab is its "Kaydet", not the list's "Değiştir" around it.
    if (!isWindow())
        for (QAction *a : actions())
            if (a->shortcutContext() == Qt::WindowShortcut)
                a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Reset on every show, so a form shown again asks about unsaved changes again.
    m_kapaniyor = false;
    if (m_firstShow) {
        m_firstShow = false;
        // Only a top-level window restores its geometry; an embedded form is placed by its parent.
        if (isWindow())
            RestoreLayout();
        // Skipped when FormYetkiYukle has already run, since it sets m_rightsApplied.
        if (!m_rightsApplied)
            FormYetkiYukle();
    }
    QDialog::showEvent(e);
}

// Gives Birak when nothing changed or the user discards the changes, Kaydedildi after a successful
// save, and Kal when the save fails or the user cancels.
TFormOrj::TKapanis TFormOrj::DegisiklikleriSor()
{
    if (!DegisiklikVar())
        return TKapanis::Birak;
    switch (mesaj::KaydetSor(this, windowTitle() + QStringLiteral(": kaydedilmemiş değişiklikler var.\n\nKaydedilsin mi?"))) {
    case mesaj::TKaydetCevabi::Kaydet: return DegisiklikleriKaydet() ? TKapanis::Kaydedildi : TKapanis::Kal;
    case mesaj::TKaydetCevabi::Birak: return TKapanis::Birak;
    case mesaj::TKaydetCevabi::Iptal: break;
    }
    return TKapanis::Kal;
}

bool TFormOrj::Kapanabilir()
{
    // Once done has set m_kapaniyor, a later reject or close passes without asking again.
    return m_kapaniyor || DegisiklikleriSor() != TKapanis::Kal;
}

void TFormOrj::reject()
{
    if (Kapanabilir())
        QDialog::reject();
}

void TFormOrj::done(int r)
{
    m_kapaniyor = true;
    if (isWindow()) {
        SaveLayout();
        m_layoutSaved = true;
    }
    QDialog::done(r);
}

void TFormOrj::RestoreLayout()
{
    auto s = vemosettings::Store();
    s->beginGroup(vemosettings::FormLayoutKey(FormName()));
    // Falls back to the primary screen while the widget has no screen yet.
    const QRect screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->geometry();
    QPoint pos = this->pos();
    if (s->contains(QStringLiteral("Top")))
        pos.setY(s->value(QStringLiteral("Top")).toInt());
    if (s->contains(QStringLiteral("Left")))
        pos.setX(s->value(QStringLiteral("Left")).toInt());
    // A window stored beyond the screen's right or bottom edge comes back at 0.
    if (pos.y() > screen.height() - 50)
        pos.setY(0);
    if (pos.x() > screen.width() - 50)
        pos.setX(0);
    if (s->contains(QStringLiteral("Top")) || s->contains(QStringLiteral("Left")))
        move(pos);
    if (s->contains(QStringLiteral("Width")) && s->contains(QStringLiteral("Height")))
        resize(s->value(QStringLiteral("Width")).toInt(), s->value(QStringLiteral("Height")).toInt());
    if (s->contains(QStringLiteral("WindowState"))) {
        const int state = s->value(QStringLiteral("WindowState")).toInt();
        // The codes are those SaveLayout writes: 2 is maximized and 1 is minimized. Any other
        // value leaves the window state as it is.
        if (state == 2)
            setWindowState(windowState() | Qt::WindowMaximized);
        else if (state == 1)
            setWindowState(windowState() | Qt::WindowMinimized);
    }
}

void TFormOrj::SaveLayout() const
{
    auto s = vemosettings::Store();
    s->beginGroup(vemosettings::FormLayoutKey(FormName()));
    const int state = isMaximized() ? 2 : (isMinimized() ? 1 : 0);
    // A maximized window keeps the position and size stored by its last save while not maximized,
    // so restoring it from maximized returns there.
    if (state != 2) {
        s->setValue(QStringLiteral("Top"), y());
        s->setValue(QStringLiteral("Left"), x());
        s->setValue(QStringLiteral("Width"), width());
        s->setValue(QStringLiteral("Height"), height());
    }
    s->setValue(QStringLiteral("WindowState"), state);
}

namespace {

// What stays usable when the rights cannot be read: leaving, moving and searching change nothing.
bool yetkiDisi(const QAction *a)
{
    static const QSet<QString> serbest = {
        QStringLiteral("ActionVazgec"),      QStringLiteral("ActionYardim"),          QStringLiteral("ActionIlkKayit"),
        QStringLiteral("ActionOncekiKayit"), QStringLiteral("ActionSonrakiKayit"),    QStringLiteral("ActionSonKayit"),
        QStringLiteral("ActionBul"),         QStringLiteral("ActionBulTamami"),       QStringLiteral("ActionTemizle"),
        QStringLiteral("ActionYenile"),      QStringLiteral("ActionListeAyarlari"),   QStringLiteral("ActionListeGrupGoster"),
        QStringLiteral("ActionRestoreGrid"), QStringLiteral("ActionRestoreGridForce")};
    // An unnamed action, or one tagged -1, stays usable as well.
    return a->objectName().isEmpty() || a->property("tag").toInt() == -1 || serbest.contains(a->objectName());
}

} // namespace

void TFormOrj::FormYetkiYukle()
{
    // Set before the connection check, so a form without a connection does not try again on later
    // shows. In that case m_yetkisiz stays empty and Yetkili answers true for every action.
    m_rightsApplied = true;
    m_yetkisiz.clear();
    if (!DM || !DM->Connected())
        return;
    QList<QAction *> actions = findChildren<QAction *>();
    QList<TYetkiEylem> list;
    // The first run gives each action's final state. The second, with every action enabled, shows
    // which ones the rights alone turn off. For example, an action the form disabled for lack of a
    // current row but that the user may use reads false in list and true in hepsiAcik: it stays
    // disabled and is not recorded as refused.
    QList<TYetkiEylem> hepsiAcik; // the same with every action enabled: what the rights alone turn off
    for (QAction *a : actions) {
        list.append({a->objectName(), a->property("tag").toInt(), a->isVisible(), a->isEnabled()});
        hepsiAcik.append({a->objectName(), a->property("tag").toInt(), a->isVisible(), true});
    }
    try {
        DM->FormYetkiYukle(FormName(), list);
        DM->FormYetkiYukle(FormName(), hepsiAcik);
    } catch (...) {
        // Rights that cannot be read allow nothing that changes data (a missing rights table is no
        // failure: the data module reads it as no rights).
        for (QAction *a : actions)
            if (!yetkiDisi(a)) {
                a->setEnabled(false);
                m_yetkisiz.insert(a->objectName());
            }
        return;
    }
    // Index i matches across the three lists because both lists were built in the order of
    // actions.
    for (int i = 0; i < actions.size(); ++i) {
        actions[i]->setEnabled(list[i].Enabled);
        if (!hepsiAcik[i].Enabled)
            m_yetkisiz.insert(actions[i]->objectName());
    }
}

bool TFormOrj::Yetkili(const QAction *a) const
{
    return !m_yetkisiz.contains(a->objectName());
}

void TFormOrj::keyPressEvent(QKeyEvent *e)
{
    // Ctrl is tested as a mask, so Ctrl+Shift on a keyboard where Plus needs Shift still zooms.
    if (e->modifiers() & Qt::ControlModifier) {
        if (e->key() == Qt::Key_Plus) {
            Zoom(true);
            return;
        }
        if (e->key() == Qt::Key_Minus) {
            Zoom(false);
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void TFormOrj::wheelEvent(QWheelEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        // A positive vertical delta zooms in; zero or negative, including a horizontal-only
        // scroll, zooms out.
        Zoom(e->angleDelta().y() > 0);
        e->accept();
        return;
    }
    QDialog::wheelEvent(e);
}

void TFormOrj::Zoom(bool zoomIn)
{
    // The two steps cancel out: a 10 pt font becomes 11 pt and goes back to 10 pt, and an 800x600
    // window becomes 880x660. m_zoom keeps the running product.
    const double step = zoomIn ? 110.0 / 100.0 : 100.0 / 110.0;
    m_zoom *= step;
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * step);
    setFont(f);
    // Only a top-level window is resized; an embedded form leaves its size to its parent.
    if (isWindow())
        resize(QSize(qRound(width() * step), qRound(height() * step)));
}

void TFormOrj::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Formu Yazdır"), this, &TFormOrj::FormuYazdirDialog);
    menu.exec(e->globalPos());
}

void TFormOrj::FormuYazdir(QPrinter &printer)
{
    const QPixmap image = grab();
    QPainter p(&printer);
    const QRect page = p.viewport();
    QSize size = image.size();
    // The form's picture is scaled into the page without distortion and placed at its top-left
    // corner. For example, 900x500 on a page 4800 wide becomes 4800 by about 2667. setWindow then
    // maps picture coordinates onto that area, so drawing at 0,0 fills it.
    size.scale(page.size(), Qt::KeepAspectRatio);
    p.setViewport(page.x(), page.y(), size.width(), size.height());
    p.setWindow(image.rect());
    p.drawPixmap(0, 0, image);
}

TRaporTasarimi FormResmiTasarimi(const QString &baslik, QSize resimBoyutu)
{
    TTasarimSayfasi sayfa;
    // A form wider than it is tall is printed in landscape.
    sayfa.Yatay = resimBoyutu.width() > resimBoyutu.height();
    TRaporBandi ust;
    ust.Tur = TBantTuru::SayfaBasligi;
    ust.Yukseklik = 8;
    TRaporNesnesi b;
    b.Metin = baslik;
    b.Ifadeler = false;
    b.Genislik = sayfa.YaziAlaniGenisligi();
    b.Yukseklik = 6;
    b.YaziTipi.Kalin = true;
    b.YaziTipi.Boyut = 11;
    ust.Nesneler.append(b);

    TRaporBandi veri;
    veri.Tur = TBantTuru::AnaVeri;
    veri.VeriKaynagi = QStringLiteral("Form");
    // The data band fills the page height left after the top and bottom margins, the title band
    // and one unit more, and the picture takes the same height.
    veri.Yukseklik = sayfa.Yukseklik() - sayfa.UstKenar - sayfa.AltKenar - ust.Yukseklik - 1;
    TRaporNesnesi r;
    r.Tur = TNesneTuru::Resim;
    r.Adi = QStringLiteral("FormResmi");
    r.Metin = QStringLiteral("[RESIM]");
    r.Genislik = sayfa.YaziAlaniGenisligi();
    r.Yukseklik = veri.Yukseklik;
    veri.Nesneler.append(r);
    sayfa.Bantlar = {ust, veri};

    TRaporTasarimi t;
    t.Adi = QStringLiteral("Form");
    t.Sayfalar = {sayfa};
    return t;
}

void TFormOrj::FormuYazdirDialog()
{
    // When a preview function is set, the form's picture is passed as PNG bytes in a one-row table
    // source named "Form" with one column, RESIM. Without one, a print dialog opens instead.
    if (RaporOnizleyici()) {
        // Through the preview, like every other print: the printer, PDF and the exports are there.
        const QImage resim = grab().toImage();
        QByteArray png;
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        resim.save(&tampon, "PNG");
        // The source lives on the stack only for the preview call that receives its address.
        const TTabloVeriKaynagi kaynak(QStringLiteral("Form"), {QStringLiteral("RESIM")}, {{png}});
        RaporOnizleyici()(this, FormResmiTasarimi(windowTitle(), resim.size()), {&kaynak});
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer, this);
    dlg.setWindowTitle(QStringLiteral("Formu Yazdır"));
    if (dlg.exec() == QDialog::Accepted)
        FormuYazdir(printer);
}

void TFormOrj::ShowProgressMessage(const QString &messageStr)
{
    // The box is built once and reused; later calls only change its text.
    if (!m_progress) {
        m_progress = new QDialog(this, Qt::FramelessWindowHint | Qt::Tool);
        m_progress->setFixedSize(450, 100);
        auto *frame = new QFrame(m_progress);
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Raised);
        m_progressLabel = new QLabel(frame);
        m_progressLabel->setObjectName(QStringLiteral("ProgressLabel"));
        m_progressLabel->setAlignment(Qt::AlignCenter);
        m_progressLabel->setWordWrap(true);
        QFont f = m_progressLabel->font();
        f.setBold(true);
        f.setPointSize(12);
        m_progressLabel->setFont(f);
        (new QVBoxLayout(frame))->addWidget(m_progressLabel);
        (new QVBoxLayout(m_progress))->addWidget(frame);
        m_progress->layout()->setContentsMargins(0, 0, 0, 0);
    }
    m_progressLabel->setText(messageStr);
    // The box is centred on the primary screen by subtracting half its fixed 450x100 size.
    if (const QScreen *sc = QGuiApplication::primaryScreen())
        m_progress->move(sc->geometry().center() - QPoint(225, 50));
    m_progress->show();
    m_progress->raise();
    // Repainting and processing events show the text at once, even when the caller then runs long
    // work without returning to the event loop.
    m_progress->repaint();
    QApplication::processEvents();
}

void TFormOrj::ShowProgressMessage(const QString &messageStr, int delayMs)
{
    ShowProgressMessage(messageStr);
    QElapsedTimer t;
    t.start();
    // Events keep flowing for delayMs, then the box hides. A delay of zero or less hides it right
    // after it is shown.
    while (t.elapsed() < delayMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    HideProgressMessage();
}

void TFormOrj::HideProgressMessage()
{
    if (m_progress)
        m_progress->hide();
}

void TFormOrj::OpenDataSet(TQuery &ds)
{
    // Only an inactive query is opened, and each query is listed once, so CloseAllDataSets closes
    // it once.
    if (!ds.Active())
        ds.Open();
    if (!m_dataSets.contains(&ds))
        m_dataSets.append(&ds);
}

void TFormOrj::CloseDataSet(TQuery &ds)
{
    // The query is closed but stays in the list, so CloseAllDataSets closes it again when the form
    // ends.
    ds.Close();
}

void TFormOrj::CloseAllDataSets()
{
    // The queries are only closed, not deleted, and the list is emptied.
    for (TQuery *ds : m_dataSets)
        ds->Close();
    m_dataSets.clear();
}
