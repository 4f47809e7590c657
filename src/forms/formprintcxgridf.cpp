/*
 * Builds a printable report from a list grid as it is shown, without storing it. The constructor
 * adds a title box and a fit choice. showEvent finds the calling list form and its grid, then
 * fills the title choices once. cxViewToFastReport turns the grid into a data source and a
 * generated design. Goster and Tasarla both go through raporHazir, which builds the report on
 * first need and writes the current title into the design before handing design and source to the
 * preview or designer hook.
 */
#include "formprintcxgridf.h"

#include "datagrid.h"
#include "formqueryg.h"
#include "mesaj.h"
#include "raporonizleyici.h"
#include "raportasarimcisi.h"

#include <QComboBox>
#include <QFormLayout>

TFormPrintcxGridF::TFormPrintcxGridF(QWidget *parent) : TFormReportF(parent)
{
    setObjectName(QStringLiteral("FormPrintcxGridF"));
    setWindowTitle(QStringLiteral("Kayıt Listesi Yazdırma"));
    setModal(true);
    RaporTurleriniTanimla({{QStringLiteral("Kayıt listesi"), 1, 1}});

    EditBaslik = new QComboBox(this);
    EditBaslik->setObjectName(QStringLiteral("EditBaslik"));
    EditBaslik->setEditable(true);
    EditBaslik->setMinimumContentsLength(40);
    KriterLayout->addRow(QStringLiteral("Başlık"), EditBaslik);

    EditSigdir = new QComboBox(this);
    EditSigdir->setObjectName(QStringLiteral("EditSigdir"));
    EditSigdir->addItems(SigdirmaSecenekleri());
    // The combo's index is cast straight to TSigdirma, so the order of SigdirmaSecenekleri must
    // match the enum; shrinking is the default.
    EditSigdir->setCurrentIndex(int(TSigdirma::Kucult));
    KriterLayout->addRow(QStringLiteral("Sığdırma"), EditSigdir);

    // Rebuilds only once a grid is known, so a change before the grid is found does nothing. A
    // rebuild replaces m_tasarim, which drops whatever was changed in the designer.
    connect(EditSigdir, &QComboBox::currentIndexChanged, this, [this] {
        if (DBGridDBTableView)
            cxViewToFastReport();
    });
}

TFormPrintcxGridF::~TFormPrintcxGridF() = default;

void TFormPrintcxGridF::cagiraniBul()
{
    // Fills only what the caller left unset; qobject_cast gives null when the parent is not a list
    // form, and the grid then stays unset.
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
    // showEvent runs on every show, so the flag keeps a later show from wiping a title the user
    // typed. Baslik goes first, so with both titles set, index 0 selects Baslik.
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
    TFormReportF::showEvent(e);
    cagiraniBul();
    basliklariDoldur();
}

bool TFormPrintcxGridF::raporHazir()
{
    // A null source means nothing is built yet. Once built, it is reused, so designer edits
    // survive until "Sığdırma" changes.
    if (!m_kaynak)
        cxViewToFastReport();
    if (!m_kaynak) {
        mesaj::Hata(this, QStringLiteral("Yazdırılacak liste bulunamadı."));
        return false;
    }
    // Written on each call, so a title edited after the build still reaches the report.
    m_tasarim.MetinAta(kIzgaraBaslikNesnesi, EditBaslik->currentText());
    return true;
}

void TFormPrintcxGridF::Goster()
{
    TFormReportF::Goster(); // the title being typed is taken as it stands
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
