/*
 * Builds the Muhasebeleştirme dialog around one TMuhasebelestirme working object, m_is, which Ac
 * creates after filling the period and payroll-type lists. The three actions are meant to run in
 * order: toplamBul asks m_is for the period's totals and shows them in GridTahakkuk, fisOlustur
 * has m_is build the voucher lines and copies the proposed header into the header editors, and
 * fisKaydet writes the edited header back through m_is. Every step ends in durumlariGuncelle,
 * which enables each action only when the user has the right and m_is reports the state that
 * action needs. Warnings raised by m_is collect in m_uyarilar through the callback given at its
 * construction and are shown together after a voucher is built.
 */
#include "formmuhent.h"

#include "accounting/fiskaydet.h"
#include "accounting/muhasebelestirme.h"
#include "accounting/muhlisteleri.h"
#include "core/bordroturu.h"
#include "core/formatfloat.h"
#include "core/verror.h"
#include "data/dm.h"
#include "forms/checklistbox.h"
#include "forms/datagrid.h"
#include "forms/dbeditors.h"
#include "forms/gorunum.h"
#include "forms/mesaj.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Base of both grids' settings paths; tahakkukAlani appends "_Tahakkuk" and fisAlani appends
// "_Fis", so each grid keeps its own saved layout.
const QString GridYolu = QStringLiteral("Software\\Qonvera\\tav\\GridSettings\\TFormMuhEnt");

// The totals columns: field of the totals, caption.
const QList<QPair<QString, QString>> &tahakkukSutunlari()
{
    // Built once, on the first call. This one order drives the data fields in tahakkukVerisi and
    // both the columns and the footer sums in tahakkukAlani, so an entry added here shows up in
    // all three places. A field that is not a key of a row's Tutar reads as 0 through operator[],
    // since QHash::value returns a default-constructed value.
    static const QList<QPair<QString, QString>> s = {
        {QStringLiteral("KZ_TOPLAM"), QStringLiteral("Kazanç")},
        {QStringLiteral("SSK_ISCI"), QStringLiteral("SSK İşçi")},
        {QStringLiteral("SSK_ISVEREN"), QStringLiteral("SSK İşveren")},
        {QStringLiteral("SSK_ISS_ISCI"), QStringLiteral("İşsizlik İşçi")},
        {QStringLiteral("SSK_ISS_ISVEREN"), QStringLiteral("İşsizlik İşveren")},
        {QStringLiteral("DV_TUTAR"), QStringLiteral("Damga V.")},
        {QStringLiteral("V_TUTAR"), QStringLiteral("Gelir V.")},
        {QStringLiteral("AGI_TUTAR"), QStringLiteral("AGİ Tutar")},
        {QStringLiteral("NET_ODEME"), QStringLiteral("Net Ödeme")}};
    return s;
}

// Turns the per-type totals into grid data: one row per entry of Turler, with values in the field
// order BORDRO_TURU, KISI_SAYISI, then tahakkukSutunlari. The period row Donem is not added; the
// grid's footer sums total the listed rows instead.
TGridData tahakkukVerisi(const TTahakkukToplamlari &t)
{
    TGridData d;
    d.Fields << TField{QStringLiteral("BORDRO_TURU"), schema::ColType::Integer}
             << TField{QStringLiteral("KISI_SAYISI"), schema::ColType::Integer};
    for (const auto &[alan, baslik] : tahakkukSutunlari())
        d.Fields << TField{alan, schema::ColType::Float};
    for (const TTahakkukToplami &tur : t.Turler) {
        // The values of each row must stay in the same order as d.Fields above, because a row is a
        // plain vector matched to the fields by position.
        QVector<QVariant> r{tur.BordroTuru, tur.KisiSayisi};
        for (const auto &[alan, baslik] : tahakkukSutunlari())
            r << tur[alan];
        d.Rows << r;
    }
    return d;
}

// Voucher lines as grid data, eight values per line in the same order as the fields built below.
TGridData fisVerisi(const QList<TFisSatiri> &satirlar)
{
    TGridData d;
    for (const char *alan : {"REF", "HPKOD", "FONKSIYONEL", "FINANS", "EKONOMIK", "HPADI"})
        d.Fields << TField{QString::fromLatin1(alan), schema::ColType::Text};
    // REF is the only integer among the six fields added in the loop, so its type is changed after
    // the loop rather than given its own entry.
    d.Fields[0].Type = schema::ColType::Integer;
    d.Fields << TField{QStringLiteral("BORC"), schema::ColType::Float}
             << TField{QStringLiteral("ALACAK"), schema::ColType::Float};
    for (const TFisSatiri &s : satirlar)
        d.Rows << QVector<QVariant>{s.Ref, s.HPKOD, s.FONKSIYONEL, s.FINANS, s.EKONOMIK, s.HPADI, s.BORC, s.ALACAK};
    return d;
}

// Code and caption of every payroll type, in code order, for the BORDRO_TURU lookup column of
// GridTahakkuk.
QList<TLookUpItem> bordroTuruAdlari()
{
    QList<TLookUpItem> r;
    for (const TBordroTuru &t : BordroTurleri())
        r << TLookUpItem{t.Kod, t.Adi};
    return r;
}

} // namespace

// The actions are created and connected before the areas are built, because filtreAlani hands them
// to its buttons; building the areas first would pass null actions.
TFormMuhEnt::TFormMuhEnt(QWidget *parent) : TFormOrj(parent)
{
    setObjectName(QStringLiteral("FormMuhEnt"));
    setWindowTitle(QStringLiteral("Muhasebeleştirme"));
    ActionToplamBul = AddAction("ActionToplamBul", QStringLiteral("Toplam Bul"), QStringLiteral("Toplam bul"));
    ActionFisOlustur = AddAction("ActionFisOlustur", QStringLiteral("Fiş Oluştur"), QStringLiteral("Fişi oluştur"));
    ActionFisKaydet = AddAction("ActionFisKaydet", QStringLiteral("&Fişi Kaydet"), QStringLiteral("Fişi kaydet"));
    connect(ActionToplamBul, &QAction::triggered, this, &TFormMuhEnt::toplamBul);
    connect(ActionFisOlustur, &QAction::triggered, this, &TFormMuhEnt::fisOlustur);
    connect(ActionFisKaydet, &QAction::triggered, this, &TFormMuhEnt::fisKaydet);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filtreAlani());
    layout->addWidget(tahakkukAlani());
    layout->addWidget(fisAlani(), 1);
    // m_is is still null at this point, so all three actions start disabled and stay so until Ac
    // succeeds.
    durumlariGuncelle();
    resize(1160, 800);
}

TFormMuhEnt::~TFormMuhEnt() = default;

QWidget *TFormMuhEnt::filtreAlani()
{
    auto *box = new QGroupBox(QStringLiteral("Filtre"), this);
    auto *h = new QHBoxLayout(box);
    auto *form = new QFormLayout;
    EditDonem = new QComboBox(box);
    EditDonem->setObjectName(QStringLiteral("EditDonem"));
    EditDonem->setMinimumContentsLength(24);
    form->addRow(QStringLiteral("Bordro Dönemi"), EditDonem);
    h->addLayout(form);
    auto *turler = new QFormLayout;
    EditBordroTuru = new TCheckListBox(box);
    EditBordroTuru->setObjectName(QStringLiteral("EditBordroTuru"));
    // Caps the type checklist at six text lines, keeping the filter row compact.
    EditBordroTuru->setMaximumHeight(EditBordroTuru->fontMetrics().height() * 6);
    turler->addRow(QStringLiteral("Bordro Türü"), EditBordroTuru);
    h->addLayout(turler, 1);
    auto *butonlar = new QVBoxLayout;
    // Each button is tied to one of the actions created in the constructor.
    for (auto [ad, action] : {std::pair{"ButtonToplamBul", ActionToplamBul}, std::pair{"ButtonFisOlustur", ActionFisOlustur},
                              std::pair{"ButtonFisKaydet", ActionFisKaydet}})
        butonlar->addWidget(AddButton(ad, action, box));
    butonlar->addStretch(1);
    h->addLayout(butonlar);
    return box;
}

QWidget *TFormMuhEnt::tahakkukAlani()
{
    auto *box = new QGroupBox(QStringLiteral("Tahakkuk"), this);
    auto *v = new QVBoxLayout(box);
    GridTahakkuk = new TDataGrid(box);
    GridTahakkuk->setObjectName(QStringLiteral("GridTahakkuk"));
    GridTahakkuk->SetSettingsRegistryPath(GridYolu + QStringLiteral("_Tahakkuk"));
    QList<TGridColumn> cols = {TGridColumn::LookUp(QStringLiteral("BORDRO_TURU"), QStringLiteral("Bordro Türü"),
                                                   bordroTuruAdlari(), 135),
                               TGridColumn::Number(QStringLiteral("KISI_SAYISI"), QStringLiteral("Kişi Sayısı"), 0, 75)};
    for (const auto &[alan, baslik] : tahakkukSutunlari())
        cols << TGridColumn::Number(alan, baslik, 2, 98);
    GridTahakkuk->SetColumns(cols);
    // Footer sums: the person count without decimals, the amount columns with two decimals.
    GridTahakkuk->AddFooterSummary(QStringLiteral("KISI_SAYISI"), TSummaryKind::Sum, QStringLiteral(",0"));
    for (const auto &[alan, baslik] : tahakkukSutunlari())
        GridTahakkuk->AddFooterSummary(alan, TSummaryKind::Sum, QStringLiteral(",0.00"));
    // The columns as designed here are stored first, then the layout saved under the settings path
    // is loaded over them.
    GridTahakkuk->StoreDesignLayout();
    GridTahakkuk->LoadLayout();
    // the four payroll types and the footer without scrolling
    GridTahakkuk->setFixedHeight(GridTahakkuk->fontMetrics().height() * 10);
    v->addWidget(GridTahakkuk);
    return box;
}

QWidget *TFormMuhEnt::fisAlani()
{
    auto *box = new QGroupBox(QStringLiteral("Fiş Görünümü"), this);
    auto *v = new QVBoxLayout(box);
    auto *baslik = new QHBoxLayout;
    EditFisNo = new TNumberEdit(0, box);
    EditFisNo->setObjectName(QStringLiteral("EditFisNo"));
    // The voucher number is shown without digit grouping and limited to 1 to 999999999; 1 stands
    // until fisOlustur puts the proposed number in.
    EditFisNo->SetGruplu(false);
    EditFisNo->SetAralik({1, 999999999});
    EditFisNo->SetValue(1);
    EditTarih = new TDateEdit(box);
    EditTarih->setObjectName(QStringLiteral("EditTarih"));
    // Today's date stands until fisOlustur copies the proposed header date.
    EditTarih->SetValue(QDate::currentDate());
    EditBirim = new QComboBox(box);
    EditBirim->setObjectName(QStringLiteral("EditBirim"));
    EditBirim->setMinimumContentsLength(32);
    EditAciklama = new QLineEdit(box);
    EditAciklama->setObjectName(QStringLiteral("EditAciklama"));
    EditAciklama->setMaxLength(250);
    // Makes a label for a header editor and sets that editor as its buddy.
    auto etiket = [box](const QString &t, QWidget *w) {
        auto *l = new QLabel(t, box);
        l->setBuddy(w);
        return l;
    };
    baslik->addWidget(etiket(QStringLiteral("Fiş No"), EditFisNo));
    baslik->addWidget(EditFisNo);
    baslik->addWidget(etiket(QStringLiteral("Tarih"), EditTarih));
    baslik->addWidget(EditTarih);
    baslik->addWidget(etiket(QStringLiteral("Birimi"), EditBirim));
    baslik->addWidget(EditBirim);
    baslik->addWidget(etiket(QStringLiteral("Açıklama"), EditAciklama));
    baslik->addWidget(EditAciklama, 1);
    v->addLayout(baslik);

    GridFis = new TDataGrid(box);
    GridFis->setObjectName(QStringLiteral("GridFis"));
    GridFis->SetSettingsRegistryPath(GridYolu + QStringLiteral("_Fis"));
    // REF is loaded but hidden; zero debit or credit amounts are shown blank.
    GridFis->SetColumns({TGridColumn::Integer(QStringLiteral("REF"), QStringLiteral("Sıra"), 45).Hidden(),
                         TGridColumn::Text(QStringLiteral("HPKOD"), QStringLiteral("Hesap Kodu"), 110),
                         TGridColumn::Text(QStringLiteral("FONKSIYONEL"), QStringLiteral("Fonksiyonel"), 95),
                         TGridColumn::Text(QStringLiteral("FINANS"), QStringLiteral("Finans"), 60),
                         TGridColumn::Text(QStringLiteral("EKONOMIK"), QStringLiteral("Ekonomik"), 95),
                         TGridColumn::Number(QStringLiteral("BORC"), QStringLiteral("Borç"), 2, 110).BlankZeros(),
                         TGridColumn::Number(QStringLiteral("ALACAK"), QStringLiteral("Alacak"), 2, 110).BlankZeros(),
                         TGridColumn::Text(QStringLiteral("HPADI"), QStringLiteral("Hesap Adı"), 300)});
    GridFis->AddFooterSummary(QStringLiteral("BORC"), TSummaryKind::Sum, QStringLiteral(",0.00"));
    GridFis->AddFooterSummary(QStringLiteral("ALACAK"), TSummaryKind::Sum, QStringLiteral(",0.00"));
    GridFis->StoreDesignLayout();
    GridFis->LoadLayout();
    v->addWidget(GridFis, 1);
    // LabelFark is bold, styled as error text and hidden; fisiGoster shows it only while the
    // voucher does not balance.
    LabelFark = new QLabel(box);
    LabelFark->setObjectName(QStringLiteral("LabelFark"));
    QFont kalin = LabelFark->font();
    kalin.setBold(true);
    LabelFark->setFont(kalin);
    gorunum::HataMetniAyarla(LabelFark);
    LabelFark->hide();
    v->addWidget(LabelFark);
    return box;
}

// Called by the screen factory before the form is shown. It fills the period list with the first
// period selected and the payroll-type checklist, then creates m_is. Any VemoError is shown and
// returns false, leaving m_is null, and the factory then deletes the form.
bool TFormMuhEnt::Ac()
{
    try {
        const QList<TListeOgesi> donemler = MuhDonemListesi(*DM);
        // With no period the screen has nothing to work on, so it refuses to open instead of
        // showing empty lists.
        if (donemler.isEmpty()) {
            mesaj::Hata(parentWidget(), QStringLiteral("Hiç dönem yok!"));
            return false;
        }
        for (const TListeOgesi &d : donemler)
            EditDonem->addItem(d.Text, d.Value);
        EditDonem->setCurrentIndex(0);
        EditBordroTuru->Doldur(MuhBordroTuruListesi());
        // Each warning m_is reports is appended to m_uyarilar through this callback;
        // uyarilariGoster shows them later.
        m_is = std::make_unique<TMuhasebelestirme>(*DM, DM->MuhConnection, [this](const QString &m) { m_uyarilar << m; });
    } catch (const VemoError &e) {
        mesaj::Hata(parentWidget(), e.message());
        return false;
    }
    // Enables Toplam Bul now that m_is exists.
    durumlariGuncelle();
    return true;
}

void TFormMuhEnt::toplamBul()
{
    // Nothing to do without m_is or with no period selected (index -1).
    if (!m_is || EditDonem->currentIndex() < 0)
        return;
    try {
        // The period reference is the item data filled in Ac. The check state of checklist item 0
        // and the values checked from item 1 on are passed on as the type filter.
        m_is->ToplamBul(EditDonem->currentData().toInt(), EditBordroTuru->IsChecked(0),
                        EditBordroTuru->CheckedValues(1));
        // The voucher grid is refreshed as well, so it shows whatever lines m_is holds after the
        // new totals.
        toplamlariGoster();
        fisiGoster();
        durumlariGuncelle();
        mesaj::Bilgi(this, QStringLiteral("Toplamlar hesaplandı."));
    } catch (const VemoError &e) {
        // The actions are updated on failure too, so they match whatever state m_is is left in.
        durumlariGuncelle();
        mesaj::Hata(this, e.message());
    }
}

void TFormMuhEnt::fisOlustur()
{
    // A voucher can only be built once totals exist.
    if (!m_is || !m_is->ToplamVar())
        return;
    // Earlier warnings are dropped so the message after this build lists only its own.
    m_uyarilar.clear();
    try {
        // The selected period's display text is passed to FisOlustur.
        m_is->FisOlustur(EditDonem->currentText());
        const TFisBasligi &b = m_is->Baslik;
        EditFisNo->SetValue(b.FisNo);
        EditTarih->SetValue(b.Tarih);
        // The unit list is rebuilt from m_is->Birimler with each unit's Say as item data, then the
        // proposed unit is selected by that value; when none matches, findData gives -1 and the
        // combo is left with no selection.
        EditBirim->clear();
        for (const TBirim &birim : m_is->Birimler)
            EditBirim->addItem(birim.Metin(), birim.Say);
        EditBirim->setCurrentIndex(EditBirim->findData(b.BirimSay));
        EditAciklama->setText(b.Aciklama);
    } catch (const VemoError &e) {
        // A failure becomes one more warning, and the refresh below still runs, so the error shows
        // in the same message box as any warnings collected before it.
        m_uyarilar << e.message();
    }
    fisiGoster();
    durumlariGuncelle();
    uyarilariGoster();
}

// The enabled state of ActionFisKaydet serves as the unsaved-voucher flag. durumlariGuncelle sets
// it only for a savable, balanced voucher and a user with the save right, so a user without that
// right never counts as having unsaved changes.
bool TFormMuhEnt::DegisiklikVar() const
{
    return ActionFisKaydet->isEnabled();
}

bool TFormMuhEnt::DegisiklikleriKaydet()
{
    // Saving pending changes is the same as pressing Fişi Kaydet; a refused or failed save returns
    // false.
    return fisKaydet();
}

bool TFormMuhEnt::fisKaydet()
{
    // Returns false with no message when there is nothing to save.
    if (!m_is || !m_is->Kaydedilebilir())
        return false;
    // An empty date and an unparsable one both give an invalid date; IsValid tells the two apart,
    // so the message either asks for a date or gives the editor's own error.
    if (!EditTarih->date().isValid()) {
        mesaj::Hata(this, EditTarih->IsValid() ? QStringLiteral("Fişin tarihini giriniz.") : EditTarih->Hata());
        EditTarih->setFocus();
        return false;
    }
    // The same split for the number: empty asks for a number, an invalid entry shows the editor's
    // error.
    if (EditFisNo->Value().isNull() || !EditFisNo->IsValid()) {
        mesaj::Hata(this, EditFisNo->IsValid() ? QStringLiteral("Fiş numarasını giriniz.") : EditFisNo->Hata());
        EditFisNo->setFocus();
        return false;
    }
    const int onerilen = EditFisNo->Value().toInt();
    // Copies the header proposed by FisOlustur and overwrites only the four editable fields;
    // m_is->Baslik itself is left as it was.
    TFisBasligi b = m_is->Baslik;
    b.FisNo = onerilen;
    b.Tarih = EditTarih->date();
    b.BirimSay = EditBirim->currentData().toInt();
    b.Aciklama = EditAciklama->text();
    try {
        // FisiKaydet returns the number actually used, which can differ from the one entered. For
        // example, entering 120 and getting 121 back adds the second sentence to the success
        // message.
        const int no = m_is->FisiKaydet(b);
        // The editor then shows the stored number.
        EditFisNo->SetValue(no);
        durumlariGuncelle();
        QString m = QStringLiteral("Fiş başarıyla kaydedildi!");
        if (no != onerilen)
            m += QStringLiteral("\n%1 numarası bu arada başka bir fişe verildiği için fiş %2 numarasıyla kaydedildi.")
                     .arg(onerilen)
                     .arg(no);
        mesaj::Bilgi(this, m);
    } catch (const VemoError &e) {
        // States are refreshed on failure too, then the error is shown and false is returned.
        durumlariGuncelle();
        mesaj::Hata(this, e.message());
        return false;
    }
    return true;
}

void TFormMuhEnt::toplamlariGoster()
{
    GridTahakkuk->SetGridData(tahakkukVerisi(m_is->Toplamlar()));
}

void TFormMuhEnt::fisiGoster()
{
    // The difference is formatted with ",0.00", so a difference of 1234.5 reads "1.234,50". The
    // text is set even while the label is hidden.
    GridFis->SetGridData(fisVerisi(m_is->Satirlar()));
    LabelFark->setVisible(!m_is->Dengeli());
    LabelFark->setText(QStringLiteral("Borç ve alacak toplamları tutmuyor: fark %1 TL. Bu fiş kaydedilemez.")
                           .arg(FormatFloat(QStringLiteral(",0.00"), m_is->Fark())));
}

void TFormMuhEnt::durumlariGuncelle()
{
    // Each action needs the right from Yetkili plus a state of m_is: Toplam Bul needs only m_is,
    // Fiş Oluştur needs totals, and Fişi Kaydet needs a savable and balanced voucher.
    ActionToplamBul->setEnabled(Yetkili(ActionToplamBul) && m_is != nullptr);
    ActionFisOlustur->setEnabled(Yetkili(ActionFisOlustur) && m_is && m_is->ToplamVar());
    ActionFisKaydet->setEnabled(Yetkili(ActionFisKaydet) && m_is && m_is->Kaydedilebilir() && m_is->Dengeli());
}

// Shows all collected warnings in one error box, one per line, then clears them so they are not
// shown again.
void TFormMuhEnt::uyarilariGoster()
{
    if (m_uyarilar.isEmpty())
        return;
    mesaj::Hata(this, m_uyarilar.join(QLatin1Char('\n')));
    m_uyarilar.clear();
}
