#pragma once
#include <QWidget>

class QPushButton;
class QTableWidget;

// The grid of the general settings (TBL_REGISTRY rows of kind 0): "Kod" (a choice of the known
// codes), "Sıra" and "Değer (Tamsayı)" whose editor follows the code's kind. A changed row is saved
// when the user leaves it, leaves the grid, adds a row or saves the screen.
class TGenelAyarGrid : public QWidget
{
    Q_OBJECT
public:
    explicit TGenelAyarGrid(QWidget *parent = nullptr);

    QTableWidget *Tablo;
    QPushButton *ButtonEkle;
    QPushButton *ButtonSil;

    void Yukle();
    void SatirEkle();          // "Yeni Seçenek Ekle"
    void SatirSil();           // "Seçeneği Sil"
    bool SatirKaydet(int row); // false (after the message) when the row cannot be saved
    bool BekleyeniKaydet();    // the changed rows, stopping at the first refused one

    // Editing from outside (tests and the value editors): code, order and value of a row.
    void SetKod(int row, const QString &kod);
    void SetSira(int row, const QVariant &sira);
    void SetDeger(int row, const QVariant &deger);
    QVariant Deger(int row) const;
    int Tur(int row) const;
    QWidget *DegerEditoru(int row) const;
    bool Degisti(int row) const;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void satirOlustur(int row, int ref, const QString &kod, const QVariant &sira, const QVariant &deger);
    void degerEditoruKur(int row, const QVariant &deger);
    void degisti(int row);
    int satirOf(QWidget *w) const;
    bool m_yukleniyor = false;
    int m_sonSatir = -1;
};
