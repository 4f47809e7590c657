/*
 * Builds the detail form for one legal coefficient set as a two-column grid of captioned editors
 * bound to the coefficient query. satir places a caption and one or two editors in the next free
 * row of the left (0) or right (1) column, and m_row counts rows separately for each column. Each
 * column uses three grid cells: caption, first editor and an optional second editor. With no
 * second editor, the first editor spans both cells. sayi creates each bound number editor with its
 * decimals and an optional tooltip. New sets get zeros in four rate fields so they are not left
 * empty.
 */
#include "formkatsayif.h"

#include "data/dm.h"

#include <QGroupBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TFormKatsayiF::TFormKatsayiF(QWidget *parent) : TFormQueryF(parent)
{
    setWindowTitle(QStringLiteral("Yasal Katsayı Ayrıntısı"));
    QueryEsitle(*DM->Katsayi);
    // A copy keeps every figure; its creation columns are its own.
    DenetimKipi = TDenetimKipi::SonDegisiklik;
    // Every captioned row goes into this grid, added as one row of the form layout.
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(10);
    FormLayout->addRow(m_grid);

    // Left column: the set, the income-tax brackets, stamp duty and the SGK rates.
    auto *tarih = new TDateEdit(GroupBox1);
    tarih->setObjectName(QStringLiteral("EditTARIH"));
    Fields.Bind(tarih, QStringLiteral("TARIH"));
    // Column 0 is the left column, and satir takes its next row.
    satir(0, QStringLiteral("Tarih"), tarih);
    auto *aciklama = new QLineEdit(GroupBox1);
    aciklama->setObjectName(QStringLiteral("EditACIKLAMA"));
    aciklama->setMaxLength(100);
    Fields.Bind(aciklama, QStringLiteral("ACIKLAMA"));
    satir(0, QStringLiteral("Açıklama"), aciklama);
    satir(0, QStringLiteral("Asgari Ücret (Günlük)"), sayi(QStringLiteral("ASGARI_UCRET"), 2));
    satir(0, QStringLiteral("Damga V.O.%"), sayi(QStringLiteral("DAMGA_V_ORAN"), 4));
    // Each bracket row pairs a base with its rate, for example i = 1 binds GELIR_V_MATRAH1 and
    // GELIR_V_ORAN1 side by side.
    for (int i = 1; i <= 5; ++i)
        satir(0, QStringLiteral("G.V. Mat / Oran %1").arg(i), sayi(QStringLiteral("GELIR_V_MATRAH%1").arg(i), 2),
              sayi(QStringLiteral("GELIR_V_ORAN%1").arg(i), 2));
    satir(0, QStringLiteral("Mm Katsayısı"), sayi(QStringLiteral("MM_KATSAYISI"), 6));
    satir(0, QStringLiteral("Hh Katsayısı"), sayi(QStringLiteral("HH_KATSAYISI"), 6));
    satir(0, QStringLiteral("SSK İşçi"), sayi(QStringLiteral("SSK_ISCI_ORAN"), 2));
    // The employer's SGK rate belongs to each workplace, not to the set.
    auto *isveren = new QLineEdit(QStringLiteral("İşyeri Tanımlarında"), GroupBox1);
    isveren->setObjectName(QStringLiteral("EditSSK_ISVEREN"));
    // Disabled and bound to no field; it only shows text.
    isveren->setEnabled(false);
    satir(0, QStringLiteral("SSK İşveren"), isveren);
    satir(0, QStringLiteral("SGK Tavan Matrahı"),
          sayi(QStringLiteral("SSK_TAVAN_MATRAH"), 2,
               QStringLiteral("Aylık SGK prim tavanı; yalnız \"Yasal hesaplama kuralları\" ayarı açıkken uygulanır")));
    satir(0, QStringLiteral("İşsizlik İşçi"), sayi(QStringLiteral("SSK_ISS_ISCI_ORAN"), 2));
    satir(0, QStringLiteral("İşsizlik İşveren"), sayi(QStringLiteral("SSK_ISS_ISVEREN_ORAN"), 2));
    // Zero decimals, so the calculation type is entered as a whole number.
    satir(0, QStringLiteral("Yemek Hesabı"), sayi(QStringLiteral("SSK_YEMEK_HESAPLAMA_TURU"), 0));
    satir(0, QStringLiteral("SGDP İşçi"), sayi(QStringLiteral("EMK_SGDP_ISCI_ORAN"), 2));
    satir(0, QStringLiteral("SGDP İşveren"), sayi(QStringLiteral("EMK_SGDP_ISVEREN_ORAN"), 2));
    satir(0, QStringLiteral("KVSK Oranı"),
          sayi(QStringLiteral("EMK_KVSK_ORAN"), 2, QStringLiteral("Kısa Vadeli Sigorta Kolları Primi İşveren Payı")));

    // Right column: deductions and exemptions.
    for (int i = 1; i <= 3; ++i)
        satir(1, QStringLiteral("Engelli V.İnd.%1.Drc.").arg(i), sayi(QStringLiteral("ENGELLI_V_IND_%1").arg(i), 2));
    satir(1, QStringLiteral("Yemek Vergi Muafiyet"), sayi(QStringLiteral("YEMEK_V_MUAFIYET_TUTAR"), 2));
    satir(1, QStringLiteral("Yemek SSK Muafiyet"), sayi(QStringLiteral("YEMEK_SSK_MUAFIYET_TUTAR"), 2));
    satir(1, QStringLiteral("Aile Vergi Muafiyet %"), sayi(QStringLiteral("AILE_V_MUAFIYET_ORAN"), 2));
    satir(1, QStringLiteral("Aile SSK Muafiyet %"), sayi(QStringLiteral("AILE_SSK_MUAFIYET_ORAN"), 2));
    // One child group: the field-name prefix, the short name used in tooltips, and the captions of
    // its three rows.
    struct Cocuk
    {
        const char *prefix;
        const char *kisa;
        const char *yardim;
        const char *vMuaf;
        const char *sskMuaf;
    };
    const Cocuk cocuklar[] = {
        {"COCUK_KUCUK", "Küçük", "Çocuk (Kçk) Yardım Tut.", "Çocuk (Kçk) V. Muaf.", "Çocuk (Kçk) SSK Muaf."},
        {"COCUK_BUYUK", "Büyük", "Çocuk (Byk) Yardım Tut.", "Çocuk (Büyük) V. Muaf.", "Çocuk (Büyük) SSK Muaf."},
    };
    for (const Cocuk &c : cocuklar) {
        // Field names are the prefix plus a suffix, for example COCUK_KUCUK_YARDIM_TUTAR.
        const QString p = QString::fromLatin1(c.prefix);
        satir(1, QString::fromUtf8(c.yardim), sayi(p + QStringLiteral("_YARDIM_TUTAR"), 2));
        // The second editor of each exemption row is the maximum child count, with zero decimals.
        satir(1, QString::fromUtf8(c.vMuaf), sayi(p + QStringLiteral("_V_MUAFIYET_TUTAR"), 2),
              sayi(p + QStringLiteral("_V_MUAFIYET_MAX"), 0,
                   QString::fromUtf8(c.kisa) + QStringLiteral(" çocuk vergi muafiyeti en çok çocuk sayısı")));
        satir(1, QString::fromUtf8(c.sskMuaf), sayi(p + QStringLiteral("_SSK_MUAFIYET_TUTAR"), 2),
              sayi(p + QStringLiteral("_SSK_MUAFIYET_MAX"), 0,
                   QString::fromUtf8(c.kisa) + QStringLiteral(" çocuk SSK muafiyeti en çok çocuk sayısı")));
    }
    // Stretches the row after the longer column so all rows pack at the top. The left column has
    // 20 rows and the right has 13, so row 20 stretches.
    m_grid->setRowStretch(std::max(m_row[0], m_row[1]), 1);
    resize(820, 600);
}

TNumberEdit *TFormKatsayiF::sayi(const QString &field, int decimals, const QString &hint)
{
    // The decimals argument sets how many fraction digits the editor works with.
    auto *e = new TNumberEdit(decimals, GroupBox1);
    // The object name is "Edit" plus the field, for example EditDAMGA_V_ORAN.
    e->setObjectName(QStringLiteral("Edit") + field);
    if (!hint.isEmpty())
        e->setToolTip(hint);
    Fields.Bind(e, field);
    return e;
}

void TFormKatsayiF::satir(int column, const QString &caption, QWidget *a, QWidget *b)
{
    // Takes the column's current row and advances its counter for the next call.
    const int row = m_row[column]++;
    auto *label = new QLabel(caption, GroupBox1);
    label->setBuddy(a);
    // Column 0 uses grid cells 0 to 2, and column 1 uses cells 3 to 5.
    m_grid->addWidget(label, row, column * 3);
    if (b) {
        m_grid->addWidget(a, row, column * 3 + 1);
        m_grid->addWidget(b, row, column * 3 + 2);
        // The second editor is capped at 70 pixels so the first keeps most of the width.
        b->setMaximumWidth(70);
    } else {
        // With no second editor, the first spans both editor cells.
        m_grid->addWidget(a, row, column * 3 + 1, 1, 2);
    }
}

void TFormKatsayiF::YeniKayitVarsayilanlari()
{
    // The database defaults, shown in the boxes so that the required rates are not left empty.
    for (const char *f : {"SSK_YEMEK_HESAPLAMA_TURU", "EMK_SGDP_ISCI_ORAN", "EMK_SGDP_ISVEREN_ORAN", "EMK_KVSK_ORAN"})
        QueryF->SetValue(QString::fromLatin1(f), 0);
}
