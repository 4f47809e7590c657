#pragma once
#include "forms/formqueryf.h"

#include <QImage>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class TFormImageEditF;
class TGenelAyarGrid;

// "Program Ayarları": the one parameter row of TBL_PARAM (company, SMS, accounting, earnings and
// deductions, signatories) and the general settings, on pages chosen from a tree. Open it with Ac();
// a save reloads the current parameters.
class TFormParamF : public TFormQueryF
{
    Q_OBJECT
public:
    explicit TFormParamF(QWidget *parent = nullptr);

    static constexpr int LogoKenar = 500; // logos are kept within 500 x 500 pixels

    QTreeWidget *Agac;
    QGroupBox *Cerceve;
    QStackedWidget *Sayfalar;
    TGenelAyarGrid *GenelAyarlar;
    QLineEdit *EditSmsSifre;
    QLineEdit *EditMuhSifre;
    QPushButton *ButtonMuhTest;
    QPushButton *ButtonSmsTest;
    // Shown beside the passwords while the build's default pass phrase enciphers them.
    QLabel *LabelSmsAnahtarUyarisi;
    QLabel *LabelMuhAnahtarUyarisi;
    std::array<TFormImageEditF *, 2> LogoEditorleri{}; // "Firma Amblemi 1" and "2"
    // The S, V and D boxes of earnings 1-15 and deductions 1-5.
    std::array<std::array<QCheckBox *, 3>, 15> KazancBayraklari{};
    std::array<std::array<QCheckBox *, 3>, 5> KesintiBayraklari{};

    // Opens the parameter row for editing (creating it on an empty table) and the general settings.
    bool Ac();
    void SayfaSec(int index);
    void LogoAta(int index, const QImage &image); // index 0 or 1; a null image clears the logo
    QImage Logo(int index) const;
    void MuhasebeTest();
    void SmsTest();

    void FormShow() override;

    // Filled by the main window: the account picker (search text -> chosen code).
    static std::function<std::optional<QString>(QWidget *, const QString &)> &HesapSecici();

protected:
    bool KayitKontrol() override;
    // The accounting connection opens again with the saved values at its next use.
    void KayitEdildi() override;

private:
    struct Sifre
    {
        QString Saklanan;  // the column's value when opened
        QString Gosterilen; // what the box showed
    };
    QWidget *anaBilgiSayfasi();
    QWidget *smsSayfasi();
    QWidget *muhasebeSayfasi();
    QWidget *kazancSayfasi();
    QWidget *yetkiliSayfasi();
    QWidget *digerSayfasi();
    QLineEdit *metin(QWidget *parent, const QString &field);
    QWidget *hesapKutusu(QWidget *parent, const QString &field);
    QCheckBox *bayrak(QWidget *parent, int which);
    QLabel *anahtarUyarisi(QWidget *parent, const QString &name);
    void sayfaEkle(const QString &title, QWidget *page);
    void sifreYukle(QLineEdit *box, Sifre &s, const QString &field);
    void sifreYaz(const QLineEdit *box, const Sifre &s, const QString &field);
    void logoYukle(int index);

    Sifre m_smsSifre;
    Sifre m_muhSifre;
};
