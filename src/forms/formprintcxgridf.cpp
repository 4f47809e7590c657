#include "formprintcxgridf.h"

#include "datagrid.h"
#include "formqueryg.h"
#include "mesaj.h"
#include "raporonizleyici.h"
#include "raportasarimcisi.h"
#include "simge.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormPrintcxGridF::TFormPrintcxGridF(QWidget *parent) : TFormOrj(parent)
{
    setObjectName(QStringLiteral("FormPrintcxGridF"));
    setWindowTitle(QStringLiteral("Kayıt Listesi Yazdırma"));
    setModal(true);

    EditRaporTur = new QComboBox(this);
    EditRaporTur->setObjectName(QStringLiteral("EditRaporTur"));
    EditRaporTur->setToolTip(QStringLiteral("Hangi rapor dökülsün"));
    EditRaporTur->addItem(QStringLiteral("Kayıt listesi"), 1);
    LabelRaporTur = new QLabel(QStringLiteral("Rapor Türü (%1)").arg(EditRaporTur->count()), this);
    LabelRaporTur->setObjectName(QStringLiteral("LabelRaporTur"));

    EditBaslik = new QComboBox(this);
    EditBaslik->setObjectName(QStringLiteral("EditBaslik"));
    EditBaslik->setEditable(true);
    EditBaslik->setMinimumContentsLength(40);

    EditSigdir = new QComboBox(this);
    EditSigdir->setObjectName(QStringLiteral("EditSigdir"));
    EditSigdir->addItems(SigdirmaSecenekleri());
    EditSigdir->setCurrentIndex(int(TSigdirma::Kucult));

    ButtonTasarla = new QPushButton(this);
    ButtonTasarla->setObjectName(QStringLiteral("ButtonTasarla"));
    ButtonTasarla->setAutoDefault(false);
    auto *raporTuru = new QHBoxLayout;
    raporTuru->addWidget(EditRaporTur, 1);
    raporTuru->addWidget(ButtonTasarla);

    auto *kriterler = new QFormLayout;
    kriterler->addRow(LabelRaporTur, raporTuru);
    kriterler->addRow(QStringLiteral("Başlık"), EditBaslik);
    kriterler->addRow(QStringLiteral("Sığdırma"), EditSigdir);

    ActionGoster = new QAction(QStringLiteral("&Göster"), this);
    ActionGoster->setObjectName(QStringLiteral("ActionGoster"));
    ActionGoster->setToolTip(QStringLiteral("Raporu göster"));
    ActionGoster->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    ActionYazdir = new QAction(QStringLiteral("Yazdır"), this);
    ActionYazdir->setObjectName(QStringLiteral("ActionYazdir"));
    ActionYazdir->setToolTip(QStringLiteral("Raporu yazdır"));
    ActionVazgec = new QAction(QStringLiteral("&Kapat"), this);
    ActionVazgec->setObjectName(QStringLiteral("ActionVazgec"));
    ActionVazgec->setToolTip(QStringLiteral("Rapor penceresini kapat"));
    ActionVazgec->setShortcut(Qt::Key_F3);
    ActionTasarla = new QAction(simge::EylemIkonu(QStringLiteral("ActionTasarla")), QString(), this);
    ActionTasarla->setObjectName(QStringLiteral("ActionTasarla"));
    ActionTasarla->setToolTip(QStringLiteral("Rapor tasarımını değiştir"));
    ActionTasarla->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    for (QAction *a : {ActionGoster, ActionYazdir, ActionVazgec, ActionTasarla})
        a->setShortcutContext(Qt::WindowShortcut);
    addActions({ActionGoster, ActionYazdir, ActionVazgec, ActionTasarla});
    connect(ActionGoster, &QAction::triggered, this, &TFormPrintcxGridF::Goster);
    connect(ActionYazdir, &QAction::triggered, this, &TFormPrintcxGridF::Goster);
    connect(ActionVazgec, &QAction::triggered, this, &QDialog::reject);
    connect(ActionTasarla, &QAction::triggered, this, &TFormPrintcxGridF::Tasarla);
    ButtonTasarla->setIcon(ActionTasarla->icon());
    ButtonTasarla->setText(ActionTasarla->icon().isNull() ? QStringLiteral("…") : QString());
    ButtonTasarla->setToolTip(ActionTasarla->toolTip() + QStringLiteral(" (Ctrl+T)"));
    connect(ButtonTasarla, &QPushButton::clicked, ActionTasarla, &QAction::trigger);

    ButtonKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    ButtonKapat->setObjectName(QStringLiteral("ButtonKapat"));
    ButtonGoster = new QPushButton(QStringLiteral("&Göster"), this);
    ButtonGoster->setObjectName(QStringLiteral("ButtonGoster"));
    ButtonGoster->setDefault(true);
    connect(ButtonKapat, &QPushButton::clicked, ActionVazgec, &QAction::trigger);
    connect(ButtonGoster, &QPushButton::clicked, ActionGoster, &QAction::trigger);
    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(ButtonKapat);
    alt->addWidget(ButtonGoster);

    auto *l = new QVBoxLayout(this);
    l->addLayout(kriterler);
    l->addStretch(1);
    l->addLayout(alt);

    connect(EditSigdir, &QComboBox::currentIndexChanged, this, [this] {
        if (DBGridDBTableView)
            cxViewToFastReport();
    });
}

TFormPrintcxGridF::~TFormPrintcxGridF() = default;

void TFormPrintcxGridF::cagiraniBul()
{
    if (!FQueryG1)
        FQueryG1 = qobject_cast<TFormQueryG_V11 *>(parent());
    if (!DBGridDBTableView && FQueryG1)
        DBGridDBTableView = FQueryG1->Grid;
}

void TFormPrintcxGridF::cxViewToFastReport()
{
    cagiraniBul();
    if (!DBGridDBTableView)
        return;
    m_kaynak = IzgaraVeriKaynagi(*DBGridDBTableView);
    m_tasarim = IzgaraRaporTasarimi(IzgaraSutunlari(*DBGridDBTableView), EditBaslik->currentText(),
                                    TSigdirma(EditSigdir->currentIndex()));
}

void TFormPrintcxGridF::basliklariDoldur()
{
    if (m_basliklarDolu)
        return;
    m_basliklarDolu = true;
    EditBaslik->clear();
    if (!Baslik.isEmpty())
        EditBaslik->addItem(Baslik);
    if (FQueryG1 && !FQueryG1->windowTitle().isEmpty())
        EditBaslik->addItem(FQueryG1->windowTitle());
    if (EditBaslik->count() > 0)
        EditBaslik->setCurrentIndex(0);
}

void TFormPrintcxGridF::showEvent(QShowEvent *e)
{
    TFormOrj::showEvent(e);
    cagiraniBul();
    basliklariDoldur();
}

bool TFormPrintcxGridF::raporHazir()
{
    if (!m_kaynak)
        cxViewToFastReport();
    if (!m_kaynak) {
        mesaj::Hata(this, QStringLiteral("Yazdırılacak liste bulunamadı."));
        return false;
    }
    m_tasarim.MetinAta(kIzgaraBaslikNesnesi, EditBaslik->currentText());
    return true;
}

void TFormPrintcxGridF::Goster()
{
    ButtonGoster->setFocus(); // the title being typed is taken as it stands
    if (!raporHazir())
        return;
    if (!RaporOnizleyici()) {
        mesaj::Hata(this, QStringLiteral("Rapor önizlemesi bu programda kullanılamıyor."));
        return;
    }
    RaporOnizleyici()(this, m_tasarim, {m_kaynak.get()});
}

void TFormPrintcxGridF::Tasarla()
{
    if (!raporHazir())
        return;
    if (!RaporTasarimcisi()) {
        mesaj::Hata(this, QStringLiteral("Rapor tasarımcısı bu programda kullanılamıyor."));
        return;
    }
    RaporTasarimcisi()(this, m_tasarim, {m_kaynak.get()});
}
