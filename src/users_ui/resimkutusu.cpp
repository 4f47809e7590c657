/*
 * A group box that shows one stored picture, with buttons to load it from a file or clear it.
 * m_data holds the bytes, and m_changed tells whether they differ from what SetData last gave.
 * SetData resets that flag, while loading and clearing set it. Each of these ends with goster,
 * which redraws the label from m_data.
 */
#include "resimkutusu.h"
#include "users/jpegsakla.h"

#include "core/verror.h"
#include "forms/mesaj.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TResimKutusu::TResimKutusu(const QString &title, QWidget *parent) : QGroupBox(title, parent)
{
    m_resim = new QLabel(this);
    m_resim->setObjectName(QStringLiteral("LabelResim"));
    m_resim->setAlignment(Qt::AlignCenter);
    // This minimum size is also the box that goster scales the picture into.
    m_resim->setMinimumSize(180, 150);
    m_resim->setFrameShape(QFrame::StyledPanel);
    m_yukle = new QPushButton(QStringLiteral("Dosyadan Yükle…"), this);
    m_yukle->setObjectName(QStringLiteral("ButtonYukle"));
    m_yukle->setAutoDefault(false);
    m_temizle = new QPushButton(QStringLiteral("Temizle"), this);
    m_temizle->setObjectName(QStringLiteral("ButtonTemizle"));
    m_temizle->setAutoDefault(false);
    connect(m_yukle, &QPushButton::clicked, this, &TResimKutusu::dosyaSec);
    connect(m_temizle, &QPushButton::clicked, this, &TResimKutusu::Temizle);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_yukle);
    buttons->addWidget(m_temizle);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_resim, 1);
    layout->addLayout(buttons);
    goster();
}

void TResimKutusu::SetData(const QByteArray &jpeg)
{
    m_data = jpeg;
    m_changed = false;
    goster();
}

// Only the buttons change; the picture stays visible.
void TResimKutusu::SetReadOnly(bool readOnly)
{
    m_yukle->setEnabled(!readOnly);
    m_temizle->setEnabled(!readOnly);
}

void TResimKutusu::DosyadanYukle(const QString &path)
{
    QFile f(path);
    // An unopenable file throws with its path, and m_data is left as it was.
    if (!f.open(QIODevice::ReadOnly))
        throw VemoError(QStringLiteral("Dosya açılamadı!\n\n") + path);
    // Both size limits are EnBuyukKenar (500). If JpegOlarakSakla throws, the assignment never
    // happens and the old data and flag stay.
    m_data = JpegOlarakSakla(f.readAll(), EnBuyukKenar, EnBuyukKenar);
    m_changed = true;
    goster();
}

void TResimKutusu::Temizle()
{
    // Clearing an empty picture is not a change, so m_changed keeps its value.
    if (m_data.isEmpty())
        return;
    m_data.clear();
    m_changed = true;
    goster();
}

void TResimKutusu::dosyaSec()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Resim Seçiniz"), QString(),
                                                      QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp);;Tüm dosyalar (*)"));
    // A cancelled dialog returns an empty path and changes nothing.
    if (path.isEmpty())
        return;
    // Load errors are shown rather than thrown, because this runs from a button click.
    try {
        DosyadanYukle(path);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

void TResimKutusu::goster()
{
    QPixmap p;
    // Empty data and bytes that QPixmap cannot decode both show "(Resim yok)". A decoded picture
    // is fitted into the label's minimum size, keeping its aspect ratio.
    if (!m_data.isEmpty() && p.loadFromData(m_data)) {
        m_resim->setPixmap(p.scaled(m_resim->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        m_resim->setPixmap(QPixmap());
        m_resim->setText(QStringLiteral("(Resim yok)"));
    }
}
