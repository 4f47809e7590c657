/*
 * Lists one payroll period's employees, one row each, with that period's record where there is
 * one. Choosing a period loads it through TPuantajServisi and reruns the list query. Opening a row
 * goes to the single TFormPuantajF made with the list. The other actions (delete, history, wage
 * sheet, reports, the SGK declaration XML, and the two batch runs) read the current or visible
 * rows. Batches run on the UI thread and pump events only from their progress callback. While one
 * runs, m_calisiyor makes every other entry return or refuse, and a close request only sets
 * m_kapanacak and m_durdur, so the page closes after the batch returns.
 */
#include "formpuantajg.h"
#include "formpuantajr.h"
#include "forms/ekrankayitlari.h"
#include "forms/imagecombobox.h"
#include "formpuantajf.h"
#include "payroll/puantajlistesi.h"
#include "payroll/sgkbildirge.h"

#include "core/bordroturu.h"
#include "core/verror.h"
#include "data/dm.h"
#include "forms/datagrid.h"
#include "forms/gridmodel.h"
#include "forms/mesaj.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// Shown by XmlOlustur when the period has no workplace to declare.
const char *kNoRows = "Hiç kayıt yok!";
// Shown when the current row's PUANTAJ_REF is null or not positive, meaning the employee has no
// record in this period.
const char *kPuantajYok = "Bu kişinin puantajı girilmemiş.";

// Lookup items for the BORDRO_TURU column, code to name, in the order BordroTurleri gives them.
QList<TLookUpItem> bordroTurleri()
{
    QList<TLookUpItem> r;
    for (const TBordroTuru &t : BordroTurleri())
        r.append({t.Kod, t.Adi});
    return r;
}

// Hidden columns are still loaded, so QueryG->Value and Row can read them. REF is the employee key
// that gorunenSiciller reads, and PUANTAJ_REF is null on rows whose employee has no record yet,
// which TopluPuantaj counts.
QList<TGridColumn> listeSutunlari()
{
    using C = TGridColumn;
    auto s = [](const char *t) { return QString::fromUtf8(t); };
    return {C::Integer(s("REF"), s("Sicil Ref.")).Hidden(),
            C::Integer(s("SICIL_REF"), s("Puantaj Sicil Ref.")).Hidden(),
            C::Integer(s("PUANTAJ_REF"), s("Puantaj Ref.")).Hidden(),
            C::Integer(s("YIL"), s("Yıl"), 50).Hidden(),
            C::Integer(s("AY"), s("Ay"), 40).Hidden(),
            C::Text(s("DONEM_KOD"), s("Dönem Kodu"), 90),
            C::Text(s("ACIKLAMA"), s("Dönem Açıklaması"), 140).Hidden(),
            C::Text(s("ADI"), s("Adı"), 100).Hidden(),
            C::Text(s("SOYADI"), s("Soyadı"), 100).Hidden(),
            C::Text(s("SSK_SICIL_NO"), s("SSK Sicil No"), 110).Hidden(),
            C::Text(s("ADSOY"), s("Ad Soyad"), 200),
            C::Text(s("TC_KIMLIK"), s("TC Kimlik"), 110),
            C::LookUp(s("BORDRO_TURU"), s("Bord.Türü"), bordroTurleri(), 130),
            C::Text(s("ISYERI_KOD"), s("İşyeri Kodu"), 80).Hidden(),
            C::Text(s("ISYERI_ADI"), s("İşyeri adı"), 180),
            C::Number(s("CALISMA_GUN"), s("Çal.Günü"), 2, 70),
            C::Number(s("SSK_MATRAH"), s("SSK Matrahı"), 2, 100).Hidden(),
            C::Number(s("NET_ODEME"), s("Net Ödeme"), 2, 110).BlankZeros(),
            C::Text(s("EKLEYEN_ID"), s("Kaydeden"), 90).Hidden(),
            C::DateTime(s("KAYIT_ATRH"), s("Kayıt Trh.")).Hidden(),
            C::Integer(s("KAYIT_UPERSONEL_REF"), s("Son.Günc.Ref.")).Hidden(),
            C::Text(s("GUNCELLEYEN_ID"), s("Son Güncelleyen"), 90).Hidden(),
            C::DateTime(s("KAYIT_UTRH"), s("Son Günc.Trh.")).Hidden()};
}

} // namespace

// Returned by reference so a test can assign a replacement. An empty result means the user
// cancelled, and XmlOlustur then stops.
std::function<QString(QWidget *, const QString &)> &TFormPuantajG::XmlDosyaSorucu()
{
    static std::function<QString(QWidget *, const QString &)> f = [](QWidget *parent, const QString &oneri) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("XML Oluşturma"), oneri,
                                            QStringLiteral("XML dosyaları (*.xml)"));
    };
    return f;
}

// Returns the chosen label's index in adlar, or -1 on cancel. If two labels are equal, indexOf
// gives the first one's index.
std::function<int(QWidget *, const QStringList &)> &TFormPuantajG::IsyeriSorucu()
{
    static std::function<int(QWidget *, const QStringList &)> f = [](QWidget *parent, const QStringList &adlar) {
        bool ok = false;
        const QString secilen = QInputDialog::getItem(parent, QStringLiteral("XML Oluşturma"),
                                                      QStringLiteral("Bildirgesi hazırlanacak işyeri:"), adlar, 0,
                                                      false, &ok);
        return ok ? int(adlar.indexOf(secilen)) : -1;
    };
    return f;
}

TFormPuantajG::TFormPuantajG(QWidget *parent) : TFormQueryG_V11(parent)
{
    setWindowTitle(QStringLiteral("Puantaj Bilgileri"));
    QueryEsitle(*DM->Sicil);
    ListeTanimla(PuantajListesiTanimi());
    // The list opens only when donemSecildi runs Bul for a chosen period, not when the page is
    // shown.
    AutoOpenOnShow = false;
    SekmeliGosterim = false; // the record screen is one modal window reused for every employee
    DB_MaxRecords = 0;       // a payroll list is never cut short: the batch actions and the declaration use it
    // The factory behind FormF: PuantajFormu's static_cast depends on it making a TFormPuantajF.
    FormFClass = [](QWidget *p) { return new TFormPuantajF(p); };
    Grid->SetColumns(listeSutunlari());
    Grid->AddFooterSummary(QStringLiteral("ADSOY"), TSummaryKind::Count, QStringLiteral(",0 Kişi"));
    Grid->AddFooterSummary(QStringLiteral("NET_ODEME"), TSummaryKind::Sum);
    // Made before DonemleriYukle at the end of the constructor, because choosing the first period
    // calls donemSecildi, which uses m_servis.
    m_servis = std::make_unique<TPuantajServisi>(*DM);

    ActionDegistirKaydet->setVisible(false); // "Dönemi Yeniden Hesapla" does this for payroll records
    ActionDegistirKaydet->setEnabled(false);

    ActionDonemRefresh = AddAction("ActionDonemRefresh", QStringLiteral("Dönem Refresh"), QStringLiteral("Dönemleri yeniden yükle"));
    ActionUcretFoyu = AddAction("ActionUcretFoyu", QStringLiteral("Ücret Föyü"), QStringLiteral("Yazdır"));
    ActionPuantajListesi = AddAction("ActionPuantajListesi", QStringLiteral("Puantaj Listesi"), QStringLiteral("Puantaj listesi"));
    ActionBankaListesi = AddAction("ActionBankaListesi", QStringLiteral("Banka Listesi"), QStringLiteral("Banka listesi"));
    ActionXmlOlustur = AddAction("ActionXmlOlustur", QStringLiteral("XML Oluşturma"), QStringLiteral("XML aktarım dosyası oluşturma"));
    ActionTopluPuantaj = AddAction("ActionTopluPuantaj", QStringLiteral("Toplu Puantaj"),
                                   QStringLiteral("Puantajı olmayan herkese varsayılanlarla puantaj oluştur"));
    ActionDonemiYenidenHesapla = AddAction("ActionDonemiYenidenHesapla", QStringLiteral("Dönemi Yeniden Hesapla"),
                                           QStringLiteral("Dönemin bütün puantajlarını yeniden hesapla"));
    ActionDurdur = AddAction("ActionDurdur", QStringLiteral("Durdur"), QStringLiteral("Toplu işlemi durdur"));
    connect(ActionDonemRefresh, &QAction::triggered, this, &TFormPuantajG::DonemleriYukle);
    connect(ActionUcretFoyu, &QAction::triggered, this, &TFormPuantajG::UcretFoyu);
    // The numbers are indexes into the report screen's kind box: 0 for the payroll list, 4 for the
    // bank list.
    connect(ActionPuantajListesi, &QAction::triggered, this, [this] { raporlariAc(0); });
    connect(ActionBankaListesi, &QAction::triggered, this, [this] { raporlariAc(4); });
    connect(ActionXmlOlustur, &QAction::triggered, this, &TFormPuantajG::XmlOlustur);
    connect(ActionTopluPuantaj, &QAction::triggered, this, [this] { TopluPuantaj(); });
    connect(ActionDonemiYenidenHesapla, &QAction::triggered, this, [this] { DonemiYenidenHesapla(); });
    connect(ActionDurdur, &QAction::triggered, this, &TFormPuantajG::Durdur);

    ToolBar->addSeparator();
    for (QAction *a : {ActionUcretFoyu, ActionPuantajListesi, ActionBankaListesi, ActionXmlOlustur})
        ToolBar->addAction(a);
    ToolBar->addSeparator();
    ToolBar->addAction(ActionTopluPuantaj);
    ToolBar->addAction(ActionDonemiYenidenHesapla);

    // Period chooser above the list, the batch progress below it.
    auto *donemPaneli = new QWidget(TabSheetListe);
    donemPaneli->setObjectName(QStringLiteral("PanelDonem"));
    auto *dl = new QHBoxLayout(donemPaneli);
    dl->setContentsMargins(4, 4, 4, 0);
    dl->addWidget(new QLabel(QStringLiteral("Dönem"), donemPaneli));
    ComboDonem = new QComboBox(donemPaneli);
    ComboDonem->setObjectName(QStringLiteral("ComboDonem"));
    ComboDonem->setMinimumWidth(260);
    ComboDonem->setMaxVisibleItems(24);
    dl->addWidget(ComboDonem);
    auto *refresh = new QToolButton(donemPaneli);
    refresh->setDefaultAction(ActionDonemRefresh);
    dl->addWidget(refresh);
    dl->addStretch(1);
    // DonemleriYukle blocks this signal while it refills the box, so a reload does not requery for
    // each item added.
    connect(ComboDonem, &QComboBox::currentIndexChanged, this, [this] { donemSecildi(); });

    m_ilerlemePaneli = new QWidget(TabSheetListe);
    m_ilerlemePaneli->setObjectName(QStringLiteral("PanelIlerleme"));
    auto *il = new QHBoxLayout(m_ilerlemePaneli);
    il->setContentsMargins(4, 2, 4, 2);
    m_ilerlemeYazisi = new QLabel(m_ilerlemePaneli);
    m_ilerlemeYazisi->setMinimumWidth(260);
    il->addWidget(m_ilerlemeYazisi);
    IlerlemeCubugu = new QProgressBar(m_ilerlemePaneli);
    IlerlemeCubugu->setObjectName(QStringLiteral("IlerlemeCubugu"));
    il->addWidget(IlerlemeCubugu, 1);
    il->addWidget(AddButton("ButtonDurdur", ActionDurdur, m_ilerlemePaneli));
    m_ilerlemePaneli->setVisible(false);

    // Assumes the page's layout is a QVBoxLayout. Index 2 already counts the period panel inserted
    // at 0, so the progress panel goes right after the page's first original widget.
    auto *sayfa = static_cast<QVBoxLayout *>(TabSheetListe->layout());
    sayfa->insertWidget(0, donemPaneli);
    sayfa->insertWidget(2, m_ilerlemePaneli);

    OlusturmaTamamla();
    // Records are made by changing an employee's row.
    ActionKayitEkle->setEnabled(false);
    ActionKayitEkle->setVisible(false);

    // The record screen is made once, with the list: its manual modes last as long as the list.
    CheckFormF();
    PuantajFormu()->ListeGrid = Grid;
    // Picks a period, which loads the list for the first time.
    DonemleriYukle();
    resize(1000, 620);
}

TFormPuantajG::~TFormPuantajG() = default;

// FormF is built by the FormFClass factory set above.
TFormPuantajF *TFormPuantajG::PuantajFormu() const
{
    return static_cast<TFormPuantajF *>(FormF);
}

// The batch runs below the event loop that brought the close: the list goes only after the batch
// returned, so nothing it works with is destroyed under it.
bool TFormPuantajG::kapanisSorusu()
{
    if (!m_kapanacak
        && mesaj::Soru(this, QStringLiteral("Toplu işlem sürüyor. İşlem durdurulup ekran kapatılsın mı?"))) {
        m_kapanacak = true;
        m_durdur = true;
    }
    return m_kapanacak;
}

bool TFormPuantajG::Kapanabilir()
{
    // While a batch runs, closing is always refused here; the close itself comes from
    // topluCalistir after the batch returns.
    if (m_calisiyor) {
        kapanisSorusu();
        return false;
    }
    return TFormQueryG_V11::Kapanabilir();
}

void TFormPuantajG::closeEvent(QCloseEvent *e)
{
    // Same rule as Kapanabilir for the window's close button.
    if (m_calisiyor) {
        kapanisSorusu();
        e->ignore();
        return;
    }
    TFormQueryG_V11::closeEvent(e);
}

void TFormPuantajG::reject()
{
    // Same rule for Escape and other reject paths. topluCalistir calls reject only after clearing
    // m_calisiyor, so that call reaches the base class.
    if (m_calisiyor) {
        kapanisSorusu();
        return;
    }
    TFormQueryG_V11::reject();
}

// ---------------------------------------------------------------- periods

void TFormPuantajG::DonemleriYukle()
{
    // Remembered so the same period can be chosen again after the reload.
    const QVariant onceki = ComboDonem->currentData();
    {
        const QSignalBlocker sessiz(ComboDonem);
        ComboDonem->clear();
        // If loading throws, the box keeps the items added before the error.
        try {
            for (const TListeOgesi &d : PuantajListesiDonemleri(*DM))
                ComboDonem->addItem(d.Text, d.Value);
        } catch (const VemoError &e) {
            mesaj::Hata(this, e.message());
        }
        // A period that is still listed is chosen again silently, with signals blocked, so the
        // list is not requeried. If it is gone, findData gives -1 and the box is left empty of a
        // choice.
        ComboDonem->setCurrentIndex(onceki.isValid() ? ComboDonem->findData(onceki) : -1);
    }
    // Runs after the blocker is gone, so choosing index 0 emits currentIndexChanged and loads that
    // period as a user click would.
    if (ComboDonem->currentIndex() < 0 && ComboDonem->count() > 0)
        ComboDonem->setCurrentIndex(0); // the newest period, chosen as the user would
}

// An unknown ref is ignored. Setting the index that is already current emits nothing, so
// donemSecildi is called directly to requery.
void TFormPuantajG::DonemSec(int donemRef)
{
    const int i = ComboDonem->findData(donemRef);
    if (i < 0)
        return;
    if (i == ComboDonem->currentIndex())
        donemSecildi();
    else
        ComboDonem->setCurrentIndex(i);
}

void TFormPuantajG::donemSecildi()
{
    // Invalid when the box is empty; nothing is loaded then.
    const QVariant ref = ComboDonem->currentData();
    if (!ref.isValid())
        return;
    // On a load error, m_donem and the query's parameters keep the previous period.
    try {
        m_donem = m_servis->DonemYukle(ref.toInt());
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return;
    }
    QueryG->Params.insert(QStringLiteral("DONEMREF"), m_donem.Bilgi.REF);
    // Limits the rows to those matching the period's start and end dates; the DONEMREF parameter
    // joins each row to its record of that period.
    BaslangicSartlari = PuantajListesiBaslangicSarti(*DM, m_donem.BASLANGIC_TRH, m_donem.BITIS_TRH);
    Bul(false);
}

// ---------------------------------------------------------------- rows

QVariant TFormPuantajG::satirDegeri(const QString &alan)
{
    // A null value when there is no current row.
    if (CurrentKey() < 0)
        return {};
    return QueryG->Value(alan);
}

// Employee refs in the order the grid shows them, group rows left out. They limit the declaration
// to what the user sees.
QList<int> TFormPuantajG::gorunenSiciller() const
{
    QList<int> siciller;
    const int f = QueryG->FieldIndex(QStringLiteral("REF"));
    for (int satir : gorunenSatirlar())
        siciller << QueryG->Row(satir)[f].toInt();
    return siciller;
}

// Walks the grid model depth-first: group rows are entered, and each data row is mapped back to
// its row number in QueryG.
QList<int> TFormPuantajG::gorunenSatirlar() const
{
    QList<int> satirlar;
    const TGridModel *model = Grid->Model();
    std::function<void(const QModelIndex &)> gez = [&](const QModelIndex &ust) {
        for (int i = 0; i < model->rowCount(ust); ++i) {
            const QModelIndex c = model->index(i, 0, ust);
            if (model->IsGroupRow(c))
                gez(c);
            else
                satirlar << model->SourceRow(c);
        }
    };
    gez(QModelIndex());
    return satirlar;
}

// ---------------------------------------------------------------- record actions

// The list's own record actions: the key is the employee's, the record is the period's.
void TFormPuantajG::KayitDegistir(bool)
{
    // The bool argument is ignored; show or edit is decided inside PuantajDegistir.
    PuantajDegistir();
}

void TFormPuantajG::KayitSil()
{
    PuantajSil();
}

int TFormPuantajG::DegistirKaydet()
{
    // Saving from the list does nothing here; the action is hidden, and the batch recalculation
    // stores records instead.
    return 0;
}

void TFormPuantajG::PuantajDegistir()
{
    // Refused during a batch, and when the edit action is off or hidden.
    if (m_calisiyor || !(ActionKayitDegistir->isEnabled() && ActionKayitDegistir->isVisible()))
        return;
    if (!checkNotEmpty() || Grid->ToggleCurrentGroup()) // a group row opens or closes, as Enter does
        return;
    // Read-only when triggered by the show action, or when the edit action carries tag 1.
    const bool sadeceGoster = sender() == ActionKayitGoster || ActionKayitDegistir->property("tag").toInt() == 1;
    TFormPuantajF *f = PuantajFormu();
    f->DonemRef = DonemRef();
    f->SicilRef = CurrentKey();
    f->ListeGrid = Grid;
    // The screen is shown only if the record opened; PuantajAc has already shown its message when
    // it returns false.
    if (f->PuantajAc(sadeceGoster) && !f->OpenFailed())
        ModalGosterici()(*f);
    // Saved or not, the rows show what is stored now; the current row is the employee last open.
    KapatAc(true, f->SicilRef);
}

void TFormPuantajG::PuantajSil()
{
    if (m_calisiyor || !checkDataRow())
        return;
    // Both keys are read before the question is asked.
    const int sicil = CurrentKey();
    const QVariant puantaj = satirDegeri(QStringLiteral("PUANTAJ_REF"));
    if (!mesaj::Soru(this, QStringLiteral("Bu sicile ait puantajı silmek istediğinize emin misiniz?")))
        return;
    try {
        PuantajKaydiSil(*DM, puantaj);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
    // The list is reloaded even after a failed delete, keeping the same employee current.
    KapatAc(true, sicil);
}

void TFormPuantajG::KayitGecmisi()
{
    if (!checkDataRow())
        return;
    const QVariant puantaj = satirDegeri(QStringLiteral("PUANTAJ_REF"));
    // Null or not positive means the employee has no record in this period.
    if (puantaj.isNull() || puantaj.toInt() <= 0) {
        mesaj::Bilgi(this, QString::fromUtf8(kPuantajYok));
        return;
    }
    KayitGecmisiGoster(DM->Puantaj->TableName, puantaj.toInt());
}

void TFormPuantajG::UcretFoyu()
{
    if (!checkDataRow())
        return;
    const QVariant puantaj = satirDegeri(QStringLiteral("PUANTAJ_REF"));
    if (puantaj.isNull() || puantaj.toInt() <= 0) {
        mesaj::Bilgi(this, QString::fromUtf8(kPuantajYok));
        return;
    }
    // The period is passed along with the record ref.
    TFormPuantajR::UcretFoyuGoster(this, puantaj.toInt(), DonemRef());
}

void TFormPuantajG::raporlariAc(int raporTuru)
{
    // "Puantaj Raporları" of the main window, with the kind chosen; the user picks the criteria there.
    if (auto *f = qobject_cast<TFormPuantajR *>(ekrankayitlari::Ac(QStringLiteral("ActionPuantajR"))))
        f->EditRaporTur->setCurrentIndex(raporTuru);
}

void TFormPuantajG::XmlOlustur()
{
    if (m_calisiyor || !checkNotEmpty())
        return;
    // No workplace means nothing to declare in this period.
    const QList<int> isyerleri = BildirgeIsyerleri(*DM, DonemRef());
    if (isyerleri.isEmpty()) {
        mesaj::Bilgi(this, QString::fromUtf8(kNoRows));
        return;
    }
    // The prompt appears only when there is more than one workplace; otherwise the first one is
    // used with label index 0.
    int isyeri = isyerleri.first();
    const QStringList adlar = IsyeriEtiketleri(*DM, isyerleri);
    int secilen = 0;
    if (isyerleri.size() > 1) {
        secilen = IsyeriSorucu()(this, adlar);
        // Also rejects an out-of-range index from a replaced prompt.
        if (secilen < 0 || secilen >= isyerleri.size())
            return;
        isyeri = isyerleri[secilen];
    }
    // The code is the label's text before the first " - ", for example "12" from "12 - Merkez". A
    // label without that separator is used whole.
    const QString isyeriKod = adlar[secilen].section(QStringLiteral(" - "), 0, 0);
    TBildirge bildirge;
    try {
        // Only employees visible in the grid go into the declaration.
        bildirge = BildirgeHazirla(*DM, DonemRef(), isyeri, gorunenSiciller());
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return;
    }
    // With no documents left, the list of problems is the only output.
    if (bildirge.Belgeler.isEmpty()) { // every record of the workplace left out: nothing to write
        mesaj::Hata(this, BildirgeSorunlari(bildirge).join(QLatin1Char('\n')));
        return;
    }
    if (!bildirgeOnaylandi(bildirge))
        return;
    // The month is padded to two digits, so month 3 is written 03.
    QString dosyaAdi = QStringLiteral("AylikBildirge_%1_%2_%3.xml")
                           .arg(m_donem.Bilgi.YIL)
                           .arg(m_donem.Bilgi.AY, 2, 10, QLatin1Char('0'))
                           .arg(isyeriKod);
    // Replaces characters that file names cannot hold, and whitespace, with '_'; a code such as
    // "A/B 1" becomes "A_B_1".
    dosyaAdi.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|\s])")), QStringLiteral("_"));
    const QString oneri = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(dosyaAdi);
    const QString dosya = XmlDosyaSorucu()(this, oneri);
    if (dosya.isEmpty())
        return;
    try {
        // Shows each progress text from the writer. The progress message is hidden on both the
        // error path and the success path.
        SgkBildirgeDosyasiYaz(dosya, bildirge, [this](const QString &t) { ShowProgressMessage(t); });
    } catch (const VemoError &e) {
        HideProgressMessage();
        mesaj::Hata(this, e.message());
        return;
    }
    HideProgressMessage();
    QString bilgi = QStringLiteral("Bildirge dosyası oluşturuldu (%1 sigortalı):\n").arg(bildirge.SigortaliSayisi())
                    + QDir::toNativeSeparators(dosya);
    // Counts the people left out by law, reported apart from the insured count.
    if (!bildirge.KanunGeregi.isEmpty())
        bilgi += QStringLiteral("\n\nHuzur hakkı bordrosu ya da SGK'dan muaf olduğu için bildirgeye girmeyen: %1 kişi.")
                     .arg(bildirge.KanunGeregi.size());
    mesaj::Bilgi(this, bilgi);
}

bool TFormPuantajG::bildirgeOnaylandi(const TBildirge &bildirge)
{
    const QStringList sorunlar = BildirgeSorunlari(bildirge);
    // With no problems, the file is written without a question.
    if (sorunlar.isEmpty())
        return true;
    // Limits the listed problems: with 45 problems, 30 are listed and then a line saying 15 more
    // follow.
    constexpr int EnCok = 30; // a box taller than the screen shows no buttons
    QStringList satirlar{QStringLiteral("SGK'nın kabul etmeyeceği bilgiler var:")};
    for (const QString &s : sorunlar.mid(0, EnCok))
        satirlar << QStringLiteral("  ") + s;
    if (sorunlar.size() > EnCok)
        satirlar << QStringLiteral("  ... ve %1 satır daha").arg(sorunlar.size() - EnCok);
    satirlar << QString() << QStringLiteral("Dosya yine de yazılsın mı?");
    return mesaj::Soru(this, satirlar.join(QLatin1Char('\n')));
}

// ---------------------------------------------------------------- batch actions

TTopluSonuc TFormPuantajG::TopluPuantaj()
{
    // Refused during a batch or on an empty list.
    if (m_calisiyor || !checkNotEmpty())
        return {};
    QList<int> siciller;
    const int f = QueryG->FieldIndex(QStringLiteral("REF"));
    const int p = QueryG->FieldIndex(QStringLiteral("PUANTAJ_REF"));
    // Only counted for the question. All visible employees are passed on, and the service skips
    // those who already have a record, reporting them as Atlanan.
    int eksik = 0;
    for (int satir : gorunenSatirlar()) {
        siciller << QueryG->Row(satir)[f].toInt();
        if (QueryG->Row(satir)[p].isNull())
            ++eksik;
    }
    if (!mesaj::Soru(this, QStringLiteral("Listede puantajı olmayan %1 kişi için varsayılan değerlerle puantaj "
                                          "oluşturulacak. Devam edilsin mi?")
                               .arg(eksik)))
        return {};
    const int donem = DonemRef();
    // The lambda captures siciller and donem by reference; topluCalistir calls it before
    // returning, while both still exist.
    return topluCalistir(QStringLiteral("Toplu Puantaj"),
                         [&](TPuantajServisi &s, const TopluIlerleme &il, const std::atomic_bool *d) {
                             return s.TopluPuantaj(donem, siciller, il, d);
                         });
}

TTopluSonuc TFormPuantajG::DonemiYenidenHesapla()
{
    // Needs an open list and a period, but not any visible rows: the service recalculates every
    // record of the period, whatever the grid filter shows.
    if (m_calisiyor || !QueryG->Active() || DonemRef() <= 0)
        return {};
    if (!mesaj::Soru(this, QStringLiteral("%1 döneminin bütün puantajları güncel girdileriyle yeniden hesaplanıp "
                                          "kaydedilecek. Devam edilsin mi?")
                               .arg(m_donem.KOD)))
        return {};
    const int donem = DonemRef();
    return topluCalistir(QStringLiteral("Dönemi Yeniden Hesapla"),
                         [&](TPuantajServisi &s, const TopluIlerleme &il, const std::atomic_bool *d) {
                             return s.DonemiYenidenHesapla(donem, il, d);
                         });
}

TTopluSonuc TFormPuantajG::topluCalistir(
    const QString &baslik,
    const std::function<TTopluSonuc(TPuantajServisi &, const TopluIlerleme &, const std::atomic_bool *)> &is)
{
    // Set first, so every entry point that checks m_calisiyor refuses from here on.
    m_calisiyor = true;
    m_durdur = false;
    // Only the stop button answers while the batch runs; every other action waits for its end.
    const QList<QWidget *> kilitli{ToolBar, Grid, ComboDonem, EditArama};
    for (QWidget *w : kilitli)
        w->setEnabled(false);
    QList<QAction *> kapatilan;
    // Only actions enabled now are disabled and remembered, so actions that were already off stay
    // off afterwards.
    for (QAction *a : findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        if (a != ActionDurdur && a->isEnabled()) {
            a->setEnabled(false);
            kapatilan << a;
        }
    QString etiket = baslik;
    m_ilerlemeYazisi->setText(etiket);
    // A 0..0 range shows a busy bar until the first progress report sets the real total.
    IlerlemeCubugu->setRange(0, 0);
    m_ilerlemePaneli->setVisible(true);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The panel shows before the first employee is done, without letting other input in yet.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    repaint();
    // etiket is captured by reference, so the label changes to "Sonraki Aylar" in the second
    // phase. processEvents here is the only point where the stop button, or a close request, is
    // handled.
    const TopluIlerleme ilerleme = [this, &etiket](int yapilan, int toplam, const QString &adSoyad) {
        IlerlemeCubugu->setRange(0, toplam);
        IlerlemeCubugu->setValue(yapilan); // reported when a block of employees is stored
        m_ilerlemeYazisi->setText(QStringLiteral("%1: %2 / %3  %4").arg(etiket).arg(yapilan).arg(toplam).arg(adSoyad));
        QApplication::processEvents();
    };
    TTopluSonuc sonuc;
    std::optional<TTopluSonuc> sonraki;
    QString hata;
    try {
        sonuc = is(*m_servis, ilerleme, &m_durdur);
        // The records stored leave their employees' later months of the year stale: offered once.
        const QList<int> sonrakiler = sonuc.Durduruldu || m_kapanacak
                                          ? QList<int>()
                                          : m_servis->SonrakiAyKaydiOlanlar(DonemRef(), sonuc.KaydedilenSiciller);
        if (!sonrakiler.isEmpty()
            && mesaj::Soru(this, QStringLiteral("Kaydedilen %1 kişinin yılın sonraki aylarında da puantajı var.\n\n"
                                                "Sonraki aylar da yeniden hesaplansın mı?")
                                     .arg(sonrakiler.size()))) {
            etiket = QStringLiteral("Sonraki Aylar");
            // Uses the same progress callback and stop flag, so Durdur also stops this phase.
            sonraki = m_servis->SonrakiAylariHesapla(DonemRef(), sonrakiler, ilerleme, &m_durdur);
        }
    } catch (const VemoError &e) {
        // An error from either phase ends up here. If the first phase throws, sonuc keeps its
        // default value.
        hata = e.message();
    }
    // The UI is restored before any message box or reload, whether the batch succeeded or failed.
    QApplication::restoreOverrideCursor();
    m_ilerlemePaneli->setVisible(false);
    for (QWidget *w : kilitli)
        w->setEnabled(true);
    for (QAction *a : kapatilan)
        a->setEnabled(true);
    m_calisiyor = false;
    // Cleared before reject, so a failed close does not leave the flag set for the next batch.
    if (m_kapanacak) { // stopped to close: the page (or the program) goes now
        m_kapanacak = false;
        reject();
        return sonuc;
    }
    // Reloads the list to show what was stored.
    KapatAc(true, -1);
    if (!hata.isEmpty())
        mesaj::Hata(this, hata);
    // The second summary is passed only when the later months were recalculated.
    topluSonucGoster(baslik, sonuc, sonraki ? &*sonraki : nullptr);
    return sonuc;
}

void TFormPuantajG::topluSonucGoster(const QString &baslik, const TTopluSonuc &s, const TTopluSonuc *sonraki)
{
    QStringList satirlar;
    // Durduruldu decides between the stopped and the finished heading.
    satirlar << baslik + (s.Durduruldu ? QStringLiteral(" durduruldu.") : QStringLiteral(" sona erdi."));
    satirlar << QStringLiteral("Kaydedilen puantaj: %1").arg(s.Kaydedilen);
    if (s.Atlanan > 0)
        satirlar << QStringLiteral("Puantajı zaten olan (dokunulmadı): %1").arg(s.Atlanan);
    if (!s.Uyarilar.isEmpty()) {
        satirlar << QString() << QStringLiteral("Uyarı ile kaydedilenler:");
        for (const TTopluKayit &k : s.Uyarilar)
            satirlar << QStringLiteral("  ") + k.AdSoyad + QStringLiteral(": ") + k.Mesaj;
    }
    if (!s.Hatalar.isEmpty()) {
        satirlar << QString() << QStringLiteral("Hesaplanamayan, değiştirilmeden bırakılanlar (%1):").arg(s.Hatalar.size());
        for (const TTopluKayit &k : s.Hatalar)
            satirlar << QStringLiteral("  ") + k.AdSoyad + QStringLiteral(": ") + k.Mesaj;
    }
    if (sonraki) {
        satirlar << QString()
                 << QStringLiteral("Sonraki aylarda yeniden hesaplanan puantaj: %1").arg(sonraki->Kaydedilen)
                        + (sonraki->Durduruldu ? QStringLiteral(" (durduruldu)") : QString());
        if (!sonraki->Hatalar.isEmpty()) {
            satirlar << QStringLiteral("Sonraki aylarda hesaplanamayan, o aydan sonrası değiştirilmeden bırakılanlar (%1):")
                            .arg(sonraki->Hatalar.size());
            for (const TTopluKayit &k : sonraki->Hatalar)
                satirlar << QStringLiteral("  ") + k.AdSoyad + QStringLiteral(": ") + k.Mesaj;
        }
    }
    // An information box when neither phase had errors; otherwise the same text appears as an
    // error box.
    if (s.Hatalar.isEmpty() && (!sonraki || sonraki->Hatalar.isEmpty()))
        mesaj::Bilgi(this, satirlar.join(QLatin1Char('\n')));
    else
        mesaj::Hata(this, satirlar.join(QLatin1Char('\n')));
}
