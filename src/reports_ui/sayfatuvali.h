#pragma once
#include "reports/sayfa.h"

#include <QWidget>

// One laid-out page on the screen at a zoom, as the paper would look: white on the preview's grey,
// with a shadow, and the found text marked.
class TSayfaTuvali : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Kenar = 12; // pixels of grey around the paper

    explicit TSayfaTuvali(QWidget *parent = nullptr);

    void SayfaAta(const TSayfa *sayfa); // not owned; nullptr shows nothing
    void YakinlikAta(double yakinlik);  // 1: the paper's real size on the screen
    double Yakinlik() const { return m_yakinlik; }
    void IsaretAta(const QRectF &alanMm); // empty: nothing marked

    // Screen pixels per millimetre at the zoom.
    double MmBasinaNokta() const;
    // The paper's size at a zoom, in pixels.
    QSize KagitBoyutu(double yakinlik) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    const TSayfa *m_sayfa = nullptr;
    double m_yakinlik = 1;
    QRectF m_isaret;
};
