#pragma once
#include "reports/rapornesnesi.h"

#include <QWidget>

#include <optional>

class TTasarimDuzenleyici;

// The design page of the designer at a zoom: the paper with its margins, every band as a titled
// strip, the objects as they print, the selection with its sizing handles. The mouse selects (Ctrl or
// Shift adds), drags and sizes; the arrow keys move the selection a grid step, with Shift they size
// it; fields dropped from the field list become text objects. Every change is the editor's.
class TTasarimTuvali : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Kenar = 12;               // pixels of grey around the paper
    static constexpr double TutamacYaricapi = 3.5; // pixels
    static inline const QString AlanMimeTuru = QStringLiteral("application/x-vemo-rapor-alani");

    explicit TTasarimTuvali(TTasarimDuzenleyici &duzenleyici, QWidget *parent = nullptr);

    void YakinlikAta(double yakinlik); // 1: the paper's real size on the screen
    double Yakinlik() const { return m_yakinlik; }
    double MmBasinaNokta() const;
    // Screen point of a point of the page (mm), and back.
    QPoint Nokta(const QPointF &mm) const;
    QPointF Mm(const QPointF &nokta) const;

    // The kind the next click on a band adds (from the tool bar); none: the mouse selects.
    void EklenecekAta(std::optional<TNesneTuru> tur);
    std::optional<TNesneTuru> Eklenecek() const { return m_eklenecek; }

    // The payload of a dragged field (source and field) or of a text to place as it is.
    static QByteArray AlanPaketi(const QString &kaynak, const QString &alan, const QString &metin);

    // Size and picture follow the editor's design.
    void Yenile();
    QSize sizeHint() const override;

Q_SIGNALS:
    void TasarimDegisti(); // the design changed (and with it maybe the selection)
    void SecimDegisti();   // only the selection
    void KonumDegisti(const QPointF &mm);
    void MetinDuzenlensin(); // an object was double-clicked: its text to the property panel

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void bantlariCiz(QPainter &p) const;
    void secimiCiz(QPainter &p) const;
    void imlecAta(const QPointF &mm);
    double tolerans() const;

    TTasarimDuzenleyici &m_duzenleyici;
    double m_yakinlik = 1;
    std::optional<TNesneTuru> m_eklenecek;
    enum class Surukleme {
        Yok,
        Tasima,
        Boyutlandirma
    };
    Surukleme m_surukleme = Surukleme::Yok;
    int m_tutamac = -1;
    QPointF m_baslangic; // mm
};
