#pragma once
#include <QImage>
#include <QWidget>

// The picture area of the editor and the scanner form: the picture fitted into the area (proportions
// kept, centred) or, not fitted, at its own size in the centre.
class TResimAlani : public QWidget
{
    Q_OBJECT
public:
    explicit TResimAlani(QWidget *parent = nullptr);

    void SetImage(const QImage &image);
    const QImage &Image() const { return m_image; }
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);

Q_SIGNALS:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QImage m_image;
    bool m_stretch = true;
};
