#pragma once
#include "forms/formqueryf.h"

#include <array>

class QComboBox;
class QFormLayout;
class QLabel;
class QTabWidget;

// "Sicil Ayrıntısı": one employee, on the pages "Ana Bilgiler", "İletişim", "Banka Hesap Bilgileri",
// "Sabit Kazançlar" and "Sabit Kesintiler". The fixed-amount boxes carry the names of the earnings
// and deductions of the current parameters.
class TFormSicilF : public TFormQueryF
{
    Q_OBJECT
public:
    explicit TFormSicilF(QWidget *parent = nullptr);

    QTabWidget *Sayfalar;
    QComboBox *ComboIstenCikisNedeni;
    std::array<QLabel *, 15> KazancEtiketleri{};
    std::array<QLabel *, 5> KesintiEtiketleri{};

    void FormShow() override;

protected:
    void ListeleriYukle() override;
    void YeniKayitVarsayilanlari() override;
    bool KayitKontrol() override;
    QString KayitIslemi() override;

private:
    QString m_onerilenKod; // the code a new record was offered, checked again at the save
    QWidget *sayfaEkle(const QString &title); // a scrolling tab page, without a layout yet
    QFormLayout *sayfa(const QString &title);
    std::pair<QFormLayout *, QFormLayout *> ikiSutunluSayfa(const QString &title);
    int karakterGenisligi(int karakter) const; // a box's width for so many average characters
    QLineEdit *metin(const QString &field);
    TNumberEdit *sayi(const QString &field, int decimals);
    TDateEdit *tarih(const QString &field);
    TChoiceBox *secim(const QString &field, const QList<TListeOgesi> &items);
    QCheckBox *onay(const QString &caption, const QString &field);
    void ikili(QFormLayout *page, const QString &caption, QWidget *a, QWidget *b);
};
