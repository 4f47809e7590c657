/*
 * The designer's drawing surface over a TTasarimDuzenleyici. It converts between widget pixels and
 * millimetres using the Kenar margin and a zoom-scaled dpi factor. It paints the bands, the
 * editor's laid-out view and the selection, and turns mouse, key and drop events into editor
 * calls. A drag calls SuruklemeBasla on press, SurukleTasi or SurukleBoyutlandir on each move with
 * the offset from the press point, and SuruklemeBitir on release. After edits it resizes through
 * Yenile and emits TasarimDegisti; selection changes emit SecimDegisti. m_eklenecek holds a
 * pending tool that the next left click inside a band places.
 */
#include "tasarimtuvali.h"

#include "forms/mesaj.h"
#include "reports/sayfacizici.h"
#include "reports/tasarimduzenleyici.h"

#include "core/verror.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Report header and summary share a colour, as do page header and footer, and group header and
// footer. A kind with no case here falls through to grey.
QColor bantRengi(TBantTuru t)
{
    switch (t) {
    case TBantTuru::RaporBasligi:
    case TBantTuru::RaporOzeti: return QColor(250, 226, 190);
    case TBantTuru::SayfaBasligi:
    case TBantTuru::SayfaAltligi: return QColor(214, 230, 200);
    case TBantTuru::GrupBasligi:
    case TBantTuru::GrupAltligi: return QColor(236, 214, 236);
    case TBantTuru::AnaVeri: return QColor(200, 220, 245);
    }
    return QColor(230, 230, 230);
}

// The title of a band: its kind, its name, and what drives it.
QString bantBasligi(const TRaporBandi &b)
{
    // A data band named Detay with source Personel reads "<kind name>: Detay  (Personel)". Each
    // kind shows only its own driver, and only when it is set.
    QString s = TTasarimDuzenleyici::BantTuruAdi(b.Tur) + QStringLiteral(": ") + b.Adi;
    if (b.Tur == TBantTuru::AnaVeri && !b.VeriKaynagi.isEmpty())
        s += QStringLiteral("  (%1)").arg(b.VeriKaynagi);
    if (b.Tur == TBantTuru::GrupBasligi && !b.Kosul.isEmpty())
        s += QStringLiteral("  (%1)").arg(b.Kosul);
    if (b.Tur == TBantTuru::GrupAltligi && !b.Grup.isEmpty())
        s += QStringLiteral("  (%1)").arg(b.Grup);
    return s;
}

} // namespace

TTasarimTuvali::TTasarimTuvali(TTasarimDuzenleyici &duzenleyici, QWidget *parent) : QWidget(parent), m_duzenleyici(duzenleyici)
{
    // paintEvent fills every exposed rectangle before drawing, which the opaque-paint attribute
    // relies on.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Dark);
    // Strong focus lets arrow keys and Esc reach keyPressEvent after a click or a tab.
    setFocusPolicy(Qt::StrongFocus);
    // Tracking makes mouseMoveEvent run with no button down, so the position signal and the cursor
    // shapes follow the mouse.
    setMouseTracking(true);
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::ActionsContextMenu); // the designer's copy, paste and delete
    Yenile();
}

double TTasarimTuvali::MmBasinaNokta() const { return logicalDpiX() / 25.4 * m_yakinlik; }

// Converts millimetres to pixels, rounded, and offset by the grey margin. At 96 dpi and zoom 1, 10
// mm gives 12 + lround(37.8) = 50.
QPoint TTasarimTuvali::Nokta(const QPointF &mm) const
{
    const double k = MmBasinaNokta();
    return QPoint(Kenar + int(std::lround(mm.x() * k)), Kenar + int(std::lround(mm.y() * k)));
}

// This is the inverse of Nokta, without rounding. Points left of or above the paper give negative
// millimetres.
QPointF TTasarimTuvali::Mm(const QPointF &nokta) const
{
    const double k = MmBasinaNokta();
    return QPointF((nokta.x() - Kenar) / k, (nokta.y() - Kenar) / k);
}

// The handle radius in pixels, expressed in millimetres, keeps the same on-screen reach for hits
// at any zoom. At zoom 2 the tolerance halves.
double TTasarimTuvali::tolerans() const { return TutamacYaricapi / MmBasinaNokta(); }

void TTasarimTuvali::YakinlikAta(double yakinlik)
{
    // The zoom is held to 0.25–6; asking for 10 gives 6. Yenile then resizes the widget to the new
    // scale.
    m_yakinlik = std::clamp(yakinlik, 0.25, 6.0);
    Yenile();
}

void TTasarimTuvali::EklenecekAta(std::optional<TNesneTuru> tur)
{
    m_eklenecek = tur;
    // A crosshair shows that the next click places the tool; imlecAta leaves the cursor alone
    // while a tool waits.
    setCursor(tur ? Qt::CrossCursor : Qt::ArrowCursor);
}

QByteArray TTasarimTuvali::AlanPaketi(const QString &kaynak, const QString &alan, const QString &metin)
{
    // dropEvent splits this on newlines and needs exactly three parts. A newline inside any of the
    // three strings therefore makes the drop ignored.
    return QStringList{kaynak, alan, metin}.join(u'\n').toUtf8();
}

QSize TTasarimTuvali::sizeHint() const
{
    // The view's size in millimetres, scaled and rounded up, plus the grey margin on both sides.
    const QSizeF boyut = m_duzenleyici.GorunumBoyutu() * MmBasinaNokta();
    return QSize(int(std::ceil(boyut.width())) + 2 * Kenar, int(std::ceil(boyut.height())) + 2 * Kenar);
}

void TTasarimTuvali::Yenile()
{
    resize(sizeHint());
    update();
}

void TTasarimTuvali::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    // Only the exposed rectangle is cleared to grey; the paper is then painted over it.
    p.fillRect(e->rect(), palette().color(QPalette::Dark));
    const double k = MmBasinaNokta();
    const QSizeF boyut = m_duzenleyici.GorunumBoyutu() * k;
    const QRectF kagit(Kenar, Kenar, boyut.width(), boyut.height());
    p.fillRect(kagit.translated(3, 3), QColor(0, 0, 0, 90));
    p.fillRect(kagit, Qt::white);
    p.save();
    // From here on, drawing is in paper pixels with the origin at the paper's corner. Band and
    // object areas in millimetres only need multiplying by k.
    p.translate(kagit.topLeft());
    // The order matters: band tints underneath, the laid-out content over them, and the selection
    // frames and handles on top.
    bantlariCiz(p);
    TSayfaCizici::Ciz(p, m_duzenleyici.Gorunum(), k);
    secimiCiz(p);
    p.restore();
}

void TTasarimTuvali::bantlariCiz(QPainter &p) const
{
    const double k = MmBasinaNokta();
    const TTasarimSayfasi &s = m_duzenleyici.Sayfa();
    auto nokta = [k](const QRectF &mm) { return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k); };
    // The margins as a dotted frame, to the foot of the paper.
    const QSizeF boyut = m_duzenleyici.GorunumBoyutu();
    p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // The frame's height comes from the view's size, not the page's. So it reaches the bottom of
    // the last band, minus the top and bottom margins.
    p.drawRect(nokta(QRectF(s.SolKenar, s.UstKenar, s.YaziAlaniGenisligi(), boyut.height() - s.UstKenar - s.AltKenar)));

    QFont font = this->font();
    // Header text is 60% of the header strip's pixel height, but never below 7 pixels, so it stays
    // readable when zoomed out.
    font.setPixelSize(std::max(7, int(TTasarimDuzenleyici::BaslikYuksekligi * k * 0.6)));
    p.setFont(font);
    for (int i = 0; i < s.Bantlar.size(); ++i) {
        const TRaporBandi &b = s.Bantlar[i];
        const QRectF baslik = nokta(m_duzenleyici.BaslikAlani(i));
        const QRectF govde = nokta(m_duzenleyici.BantAlani(i));
        // A band shows as selected only while no objects are selected, so an object click takes
        // the highlight off its band.
        const bool secili = m_duzenleyici.SeciliBant() == i && m_duzenleyici.SeciliNesneler().isEmpty();
        p.fillRect(baslik, secili ? bantRengi(b.Tur).darker(125) : bantRengi(b.Tur));
        p.setPen(QColor(60, 60, 60));
        p.drawText(baslik.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, bantBasligi(b));
        p.setPen(QPen(bantRengi(b.Tur).darker(140), 1, Qt::DashLine));
        p.drawLine(govde.bottomLeft(), govde.bottomRight());
        if (secili) {
            p.setPen(QPen(QColor(40, 100, 200), 1));
            // Shrinking by one pixel keeps the 1-pixel frame's right and bottom edges inside the
            // body.
            p.drawRect(govde.adjusted(0, 0, -1, -1));
        }
    }
    // Objects without a frame of their own get a faint one: an empty text must be found too.
    p.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
    // This runs as a second pass after every band, so a later band's tint cannot cover the dotted
    // frames. Only text objects lacking at least one border get one.
    for (int i = 0; i < s.Bantlar.size(); ++i)
        for (const TRaporNesnesi &n : s.Bantlar[i].Nesneler)
            if (n.Tur == TNesneTuru::Metin && n.Kenarlar != KenarHepsi)
                p.drawRect(nokta(m_duzenleyici.NesneAlani(n.Adi)));
}

void TTasarimTuvali::secimiCiz(QPainter &p) const
{
    const double k = MmBasinaNokta();
    const QStringList &secili = m_duzenleyici.SeciliNesneler();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 100, 200), 1, Qt::DashLine));
    for (const QString &ad : secili) {
        const QRectF r = m_duzenleyici.NesneAlani(ad);
        p.drawRect(QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k));
    }
    // Handles appear only for a single selected object; a group gets the dashed frames alone.
    if (secili.size() != 1)
        return;
    p.setPen(QPen(QColor(20, 60, 150), 1));
    p.setBrush(QColor(80, 140, 230));
    // Each handle is a square of fixed pixel size centred on its point, so handles do not grow
    // with the zoom.
    for (const QPointF &t : TTasarimDuzenleyici::Tutamaclar(m_duzenleyici.NesneAlani(secili.first())))
        p.drawRect(QRectF(t.x() * k - TutamacYaricapi, t.y() * k - TutamacYaricapi, 2 * TutamacYaricapi, 2 * TutamacYaricapi));
}

void TTasarimTuvali::mousePressEvent(QMouseEvent *e)
{
    setFocus(Qt::MouseFocusReason);
    const QPointF mm = Mm(e->position());
    const TTasarimDuzenleyici::TIsabet isabet = m_duzenleyici.Bul(mm, tolerans());
    if (e->button() != Qt::LeftButton) {
        // The context menu works on what was clicked.
        if (e->button() == Qt::RightButton && !isabet.Nesne.isEmpty() && !m_duzenleyici.SeciliNesneler().contains(isabet.Nesne)) {
            m_duzenleyici.NesneSec(isabet.Nesne, false);
            update();
            Q_EMIT SecimDegisti();
        }
        QWidget::mousePressEvent(e);
        return;
    }
    if (m_eklenecek) {
        // A click outside every band keeps the tool waiting.
        if (isabet.Bant < 0)
            return;
        const TNesneTuru tur = *m_eklenecek;
        // The tool is dropped before the insert, so a failed insert also ends the tool.
        EklenecekAta(std::nullopt);
        const QPointF kose = m_duzenleyici.BantAlani(isabet.Bant).topLeft();
        try {
            // A click on a band's header strip places the object at the band's origin. Anywhere
            // else it goes at the click point relative to the body's top-left corner.
            m_duzenleyici.NesneEkle(tur, isabet.Bant, isabet.Baslik ? QPointF() : mm - kose);
        } catch (const VemoError &hata) {
            mesaj::Hata(this, hata.message());
        }
        // The widget is refreshed and the change signalled even after a failure, because the tool
        // and the cursor have changed.
        Yenile();
        Q_EMIT TasarimDegisti();
        return;
    }
    // Ctrl or Shift on an object adds it to the selection, or passes it to NesneSec with true, and
    // starts no drag.
    const bool ekle = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    // A handle wins over the object under it, so resizing is possible where a handle overlaps an
    // object.
    if (isabet.Tutamac != TTasarimDuzenleyici::TutamacYok) {
        m_surukleme = Surukleme::Boyutlandirma;
        m_tutamac = isabet.Tutamac;
    } else if (!isabet.Nesne.isEmpty()) {
        if (ekle) {
            m_duzenleyici.NesneSec(isabet.Nesne, true);
        } else {
            // Pressing an object that is already selected keeps the whole selection, so the group
            // moves together.
            if (!m_duzenleyici.SeciliNesneler().contains(isabet.Nesne))
                m_duzenleyici.NesneSec(isabet.Nesne, false);
            m_surukleme = Surukleme::Tasima;
        }
    } else if (isabet.Bant >= 0) {
        m_duzenleyici.BantSec(isabet.Bant);
    } else {
        m_duzenleyici.SecimiBirak();
    }
    // Band clicks and empty clicks start no drag; only moves and resizes record the press point.
    if (m_surukleme != Surukleme::Yok) {
        m_baslangic = mm;
        m_duzenleyici.SuruklemeBasla();
    }
    update();
    Q_EMIT SecimDegisti();
}

void TTasarimTuvali::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Only a left double-click on an object asks for text editing; anything else goes to the base
    // class.
    if (e->button() == Qt::LeftButton && !m_duzenleyici.Bul(Mm(e->position()), tolerans()).Nesne.isEmpty())
        Q_EMIT MetinDuzenlensin();
    else
        QWidget::mouseDoubleClickEvent(e);
}

void TTasarimTuvali::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF mm = Mm(e->position());
    // The position is sent on every move, dragging or not.
    Q_EMIT KonumDegisti(mm);
    if (m_surukleme == Surukleme::Yok) {
        imlecAta(mm);
        return;
    }
    // The offset is measured from the press point, not from the previous move. Each call therefore
    // hands the editor the total drag so far.
    const QPointF fark = mm - m_baslangic;
    if (m_surukleme == Surukleme::Tasima)
        m_duzenleyici.SurukleTasi(fark);
    else
        m_duzenleyici.SurukleBoyutlandir(m_tutamac, fark);
    update();
}

void TTasarimTuvali::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_surukleme == Surukleme::Yok || e->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    // A move let go over another band's body takes the objects there.
    const TTasarimDuzenleyici::TIsabet birakilan = m_duzenleyici.Bul(Mm(e->position()), 0);
    // Tolerance 0 tests the exact release point. Only a move released over a band body passes that
    // band; a resize, a header or empty paper passes -1.
    const bool bantta = m_surukleme == Surukleme::Tasima && !birakilan.Baslik;
    m_surukleme = Surukleme::Yok;
    m_duzenleyici.SuruklemeBitir(bantta ? birakilan.Bant : -1);
    Yenile();
    Q_EMIT TasarimDegisti();
}

void TTasarimTuvali::imlecAta(const QPointF &mm)
{
    if (m_eklenecek)
        return;
    // Tutamac indexes this table, so the handles run 0 to 7 in this order of cursors. The four
    // shapes repeat for the opposite handles.
    static const Qt::CursorShape imlecler[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                               Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    const TTasarimDuzenleyici::TIsabet isabet = m_duzenleyici.Bul(mm, tolerans());
    if (isabet.Tutamac != TTasarimDuzenleyici::TutamacYok)
        setCursor(imlecler[isabet.Tutamac]);
    else if (!isabet.Nesne.isEmpty())
        setCursor(Qt::SizeAllCursor);
    else
        setCursor(Qt::ArrowCursor);
}

bool TTasarimTuvali::event(QEvent *e)
{
    // While a tool waits for its band, Esc lets go of the tool rather than closing the designer.
    if (e->type() == QEvent::ShortcutOverride && m_eklenecek && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

void TTasarimTuvali::keyPressEvent(QKeyEvent *e)
{
    double dx = 0, dy = 0;
    switch (e->key()) {
    // Each press moves or resizes by the editor's fixed Adim step, in millimetres.
    case Qt::Key_Left: dx = -TTasarimDuzenleyici::Adim; break;
    case Qt::Key_Right: dx = TTasarimDuzenleyici::Adim; break;
    case Qt::Key_Up: dy = -TTasarimDuzenleyici::Adim; break;
    case Qt::Key_Down: dy = TTasarimDuzenleyici::Adim; break;
    case Qt::Key_Escape:
        if (m_eklenecek) {
            EklenecekAta(std::nullopt);
            return;
        }
        // Esc with no tool waiting goes to the base class like any other key.
        [[fallthrough]];
    default: QWidget::keyPressEvent(e); return;
    }
    // Arrows with nothing selected go to the base class unchanged.
    if (m_duzenleyici.SeciliNesneler().isEmpty()) {
        QWidget::keyPressEvent(e);
        return;
    }
    // Presses in a row make one undo step.
    if (e->modifiers() & Qt::ShiftModifier)
        m_duzenleyici.Boyutlandir(dx, dy, QStringLiteral("klavye-boyut"));
    else
        m_duzenleyici.Tasi(dx, dy, QStringLiteral("klavye-tasi"));
    Yenile();
    Q_EMIT TasarimDegisti();
}

void TTasarimTuvali::dragEnterEvent(QDragEnterEvent *e)
{
    // Only data in the field format is accepted; any other drag is refused from the start.
    if (e->mimeData()->hasFormat(AlanMimeTuru))
        e->acceptProposedAction();
}

void TTasarimTuvali::dragMoveEvent(QDragMoveEvent *e)
{
    // The drop is refused while the pointer is not over a band.
    const bool bantta = m_duzenleyici.Bul(Mm(e->position()), 0).Bant >= 0;
    if (bantta && e->mimeData()->hasFormat(AlanMimeTuru))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TTasarimTuvali::dropEvent(QDropEvent *e)
{
    const QStringList paket = QString::fromUtf8(e->mimeData()->data(AlanMimeTuru)).split(u'\n');
    const QPointF mm = Mm(e->position());
    const int bant = m_duzenleyici.Bul(mm, 0).Bant;
    if (paket.size() != 3 || bant < 0) {
        e->ignore();
        return;
    }
    // The position is made relative to the band body. y is kept at zero or above, so a drop on the
    // header strip lands at the body's top edge.
    const QPointF konum = mm - m_duzenleyici.BantAlani(bant).topLeft();
    try {
        // A non-empty field name inserts a bound field from the named source. Otherwise the third
        // line becomes a plain text object.
        if (!paket[1].isEmpty())
            m_duzenleyici.AlanEkle(bant, QPointF(konum.x(), std::max(0.0, konum.y())), paket[0], paket[1]);
        else
            m_duzenleyici.MetinEkle(bant, QPointF(konum.x(), std::max(0.0, konum.y())), paket[2]);
    } catch (const VemoError &hata) {
        mesaj::Hata(this, hata.message());
    }
    // The drop is accepted even when the insert fails, since the error has already been shown.
    e->acceptProposedAction();
    // Focus moves here so arrow keys act on the dropped object straight away.
    setFocus(Qt::OtherFocusReason);
    Yenile();
    Q_EMIT TasarimDegisti();
}
