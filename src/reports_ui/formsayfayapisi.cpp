/*
 * Page setup dialog over a copy of one TTasarimSayfasi: a paper combo, an orientation pair and
 * four margin boxes are filled from the copy, and Sayfa() returns the copy with the chosen values
 * applied. A paper name not found among KagitAdlari is shown as an extra custom entry carrying its
 * stored size. The caller runs the dialog and reads Sayfa() after it is accepted.
 */
#include "formsayfayapisi.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Margin boxes take 0 to 100 mm with one decimal; QDoubleSpinBox clamps a stored margin outside
// that range when it is set.
QDoubleSpinBox *kenarKutusu(QWidget *parent, const char *ad, double deger)
{
    auto *k = new QDoubleSpinBox(parent);
    k->setObjectName(QLatin1String(ad));
    k->setRange(0, 100);
    k->setDecimals(1);
    k->setSuffix(QStringLiteral(" mm"));
    k->setValue(deger);
    return k;
}

} // namespace

TFormSayfaYapisi::TFormSayfaYapisi(const TTasarimSayfasi &sayfa, QWidget *parent) : TFormOrj(parent), m_sayfa(sayfa)
{
    setWindowTitle(QStringLiteral("Sayfa Yapısı"));
    auto *kagitKutusu = new QGroupBox(QStringLiteral("Kağıt"), this);
    Kagit = new QComboBox(kagitKutusu);
    Kagit->setObjectName(QStringLiteral("Kagit"));
    Kagit->addItems(TTasarimSayfasi::KagitAdlari());
    // The stored paper name is matched exactly against the known names.
    int secili = Kagit->findText(sayfa.Kagit);
    if (secili < 0) {
        // E.g. a 210 by 297 page of unknown name gives "Özel (210 × 297 mm)"; this entry is not a
        // paper name and is selected as the current item.
        Kagit->addItem(QStringLiteral("Özel (%1 × %2 mm)").arg(sayfa.KagitGenisligi).arg(sayfa.KagitYuksekligi));
        secili = Kagit->count() - 1;
    }
    Kagit->setCurrentIndex(secili);
    Dikey = new QRadioButton(QStringLiteral("Dikey"), kagitKutusu);
    Dikey->setObjectName(QStringLiteral("Dikey"));
    Yatay = new QRadioButton(QStringLiteral("Yatay"), kagitKutusu);
    Yatay->setObjectName(QStringLiteral("Yatay"));
    (sayfa.Yatay ? Yatay : Dikey)->setChecked(true);
    auto *kagitDuzeni = new QFormLayout(kagitKutusu);
    kagitDuzeni->addRow(QStringLiteral("Boyut:"), Kagit);
    auto *yon = new QHBoxLayout;
    yon->addWidget(Dikey);
    yon->addWidget(Yatay);
    kagitDuzeni->addRow(QStringLiteral("Yön:"), yon);

    auto *kenarlar = new QGroupBox(QStringLiteral("Kenar Boşlukları"), this);
    Sol = kenarKutusu(kenarlar, "Sol", sayfa.SolKenar);
    Ust = kenarKutusu(kenarlar, "Ust", sayfa.UstKenar);
    Sag = kenarKutusu(kenarlar, "Sag", sayfa.SagKenar);
    Alt = kenarKutusu(kenarlar, "Alt", sayfa.AltKenar);
    auto *kenarDuzeni = new QFormLayout(kenarlar);
    kenarDuzeni->addRow(QStringLiteral("Sol:"), Sol);
    kenarDuzeni->addRow(QStringLiteral("Üst:"), Ust);
    kenarDuzeni->addRow(QStringLiteral("Sağ:"), Sag);
    kenarDuzeni->addRow(QStringLiteral("Alt:"), Alt);

    auto *dugmeler = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    dugmeler->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    dugmeler->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Tamam"));
    dugmeler->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    // Accept and cancel only close the dialog; nothing is applied until the caller reads Sayfa().
    connect(dugmeler, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(dugmeler, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(kagitKutusu);
    duzen->addWidget(kenarlar);
    duzen->addWidget(dugmeler);
}

TTasarimSayfasi TFormSayfaYapisi::Sayfa() const
{
    // Starting from the stored copy keeps everything the dialog does not show, such as the bands.
    TTasarimSayfasi s = m_sayfa;
    s.KagitSec(Kagit->currentText()); // the custom size stays as it was
    // Orientation comes from the Yatay radio alone; Dikey is its unticked partner.
    s.Yatay = Yatay->isChecked();
    s.SolKenar = Sol->value();
    s.UstKenar = Ust->value();
    s.SagKenar = Sag->value();
    s.AltKenar = Alt->value();
    return s;
}
