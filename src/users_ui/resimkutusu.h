#pragma once
#include <QByteArray>
#include <QGroupBox>

class QLabel;
class QPushButton;

// A picture of a record (photograph, signature scan): shows it, loads it from a file and clears it.
// The stored bytes are JPEG, at most 500 × 500 pixels. The full picture editor replaces it later.
class TResimKutusu : public QGroupBox
{
    Q_OBJECT
public:
    explicit TResimKutusu(const QString &title, QWidget *parent = nullptr);

    static constexpr int EnBuyukKenar = 500;

    void SetData(const QByteArray &jpeg); // as stored; not a change
    QByteArray Data() const { return m_data; }
    bool Changed() const { return m_changed; }
    void SetReadOnly(bool readOnly);

    // Loads a picture file; throws VemoError with the reason when it is not a picture.
    void DosyadanYukle(const QString &path);
    void Temizle();

private:
    void goster();
    void dosyaSec();
    QLabel *m_resim;
    QPushButton *m_yukle;
    QPushButton *m_temizle;
    QByteArray m_data;
    bool m_changed = false;
};
