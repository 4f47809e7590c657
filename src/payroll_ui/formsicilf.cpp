/*
 * Builds the employee record screen on top of TFormQueryF as tabbed pages, each inside a scroll
 * area, with every editor bound through Fields to a column of the employee query. Small helpers
 * create each editor, name it by a prefix plus the field, and size it from the schema's column
 * length or the number of decimals. The base form then calls the hooks: FormShow turns a stored
 * exit-reason code into its text, YeniKayitVarsayilanlari proposes a code and default flags,
 * KayitIslemi replaces a proposed code another record took meanwhile, and KayitKontrol validates
 * and tidies the values before the save. The page sizes are fixed only after all pages are built.
 */
#include "formsicilf.h"
#include "payroll/sicilkodu.h"
#include "payroll/sicilsecenekleri.h"

#include "core/textrules.h"
#include "core/validation.h"
#include "data/currentparam.h"
#include "data/dm.h"
#include "forms/mesaj.h"

#include <QGroupBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QAbstractItemView>
#include <QTabWidget>

#include <algorithm>

using namespace sicilsecenekleri;

TFormSicilF::TFormSicilF(QWidget *parent) : TFormQueryF(parent)
{
    setWindowTitle(QStringLiteral("Sicil Ayrıntısı"));
    QueryEsitle(*DM->Sicil);
    DenetimKipi = TDenetimKipi::SonDegisiklik;
    Sayfalar = new QTabWidget(GroupBox1);
    Sayfalar->setObjectName(QStringLiteral("Sayfalar"));
    FormLayout->addRow(Sayfalar);

    // Who and where on the left, pay and family on the right; Tab walks the left column first.
    const auto [ana, ucret] = ikiSutunluSayfa(QStringLiteral("Ana Bilgiler"));
    ana->addRow(QStringLiteral("Kod"), metin(QStringLiteral("KOD")));
    ana->addRow(QStringLiteral("Bordro Türü"), secim(QStringLiteral("BORDRO_TURU"), BordroTurleri()));
    ana->addRow(QStringLiteral("Adı"), metin(QStringLiteral("ADI")));
    ana->addRow(QStringLiteral("Soyadı"), metin(QStringLiteral("SOYADI")));
    ana->addRow(QStringLiteral("TC Kimlik"), metin(QStringLiteral("TC_KIMLIK")));
    ana->addRow(QStringLiteral("Cinsiyet"), secim(QStringLiteral("CINSIYET"), Cinsiyetler()));
    // The workplace choices are loaded here and again by ListeleriYukle.
    ana->addRow(QStringLiteral("İşyeri/Bölüm"), secim(QStringLiteral("ISYERI_REF"), Isyerleri(*DM)));
    ana->addRow(QStringLiteral("SSK Sicil No"), metin(QStringLiteral("SSK_SICIL_NO")));
    ana->addRow(QStringLiteral("Meslek Kodu"), metin(QStringLiteral("MESLEK_KODU")));
    ana->addRow(QStringLiteral("Görev"), metin(QStringLiteral("GOREV")));
    ana->addRow(QStringLiteral("Unvan"), metin(QStringLiteral("UNVAN")));
    ana->addRow(QStringLiteral("İşe Giriş Tarihi"), tarih(QStringLiteral("ISE_GIRIS_TARIHI")));
    ana->addRow(QStringLiteral("İşten Çıkış Tarihi"), tarih(QStringLiteral("ISTEN_CIKIS_TARIHI")));
    // The reason is typed or chosen; a chosen reason is stored by its two-digit code. Its list opens as
    // wide as the longest reason, and the chosen text is also the box's hint.
    ComboIstenCikisNedeni = new QComboBox(GroupBox1);
    ComboIstenCikisNedeni->setObjectName(QStringLiteral("ComboISTEN_CIKIS_NEDENI"));
    ComboIstenCikisNedeni->setEditable(true);
    // Typed text is not added to the list. The field is bound to the edit line, so it holds text
    // that FormShow and KayitKontrol convert to and from the code.
    ComboIstenCikisNedeni->setInsertPolicy(QComboBox::NoInsert);
    ComboIstenCikisNedeni->addItems(IstenCikisNedenleri());
    ComboIstenCikisNedeni->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboIstenCikisNedeni->setMinimumContentsLength(28);
    // The popup list is at least as wide as its widest entry plus a margin, even though the box
    // itself is narrower.
    ComboIstenCikisNedeni->view()->setMinimumWidth(ComboIstenCikisNedeni->view()->sizeHintForColumn(0) + 24);
    // No reason is chosen until FormShow sets one from the record.
    ComboIstenCikisNedeni->setCurrentIndex(-1);
    connect(ComboIstenCikisNedeni, &QComboBox::currentTextChanged, ComboIstenCikisNedeni, &QWidget::setToolTip);
    Fields.Bind(ComboIstenCikisNedeni->lineEdit(), QStringLiteral("ISTEN_CIKIS_NEDENI"));
    ana->addRow(QStringLiteral("İşt.Çık.Ndn.Kodu"), ComboIstenCikisNedeni);

    // Stored to four decimals and shown with at least two.
    TNumberEdit *gunluk = sayi(QStringLiteral("UCRET"), 4);
    gunluk->SetEnAzOndalik(2);
    ucret->addRow(QStringLiteral("Ücret (Günlük)"), gunluk);
    ucret->addRow(QString(), onay(QStringLiteral("Emekli"), QStringLiteral("EMEKLI_MI")));
    ucret->addRow(QStringLiteral("Medeni Durum"), secim(QStringLiteral("MEDENI_DURUM"), MedeniDurumlar()));
    ucret->addRow(QStringLiteral("Eş Çalış.Durumu"), secim(QStringLiteral("ES_CALISMA_DURUMU"), EsCalismaDurumlari()));
    ucret->addRow(QStringLiteral("Çocuk Sayısı"), sayi(QStringLiteral("COCUK_SAYISI"), 0));
    ucret->addRow(QStringLiteral("AGİ Çocuk Sayısı"), sayi(QStringLiteral("AGI_COCUK_SAYISI"), 0));
    ucret->addRow(QStringLiteral("Küçük Çocuk Sayısı"), sayi(QStringLiteral("YARDIM_KUCUK_COCUK_SAYISI"), 0));
    ucret->addRow(QStringLiteral("Büyük Çocuk Sayısı"), sayi(QStringLiteral("YARDIM_BUYUK_COCUK_SAYISI"), 0));
    ucret->addRow(QStringLiteral("Engelli Derecesi"), secim(QStringLiteral("ENGELLI_DERECESI"), EngelliDereceleri()));
    ucret->addRow(QString(), onay(QStringLiteral("Vergiden Muaf"), QStringLiteral("V_MUAF")));
    ucret->addRow(QString(), onay(QStringLiteral("Damga Verg.Muaf"), QStringLiteral("DV_MUAF")));
    ucret->addRow(QString(), onay(QStringLiteral("SGK'dan Muaf"), QStringLiteral("SGK_MUAF")));
    {
        TNumberEdit *yil = sayi(QStringLiteral("DEVIR_VMATRAH_YIL"), 0);
        // Without grouping, a year is not split by a thousands separator.
        yil->SetGruplu(false);
        TNumberEdit *tutar = sayi(QStringLiteral("DEVIR_VMATRAH_TOPLAM"), 2);
        const QString hint = QStringLiteral("Devreden vergi matrahı tutarı ve devir yılı");
        yil->setToolTip(hint);
        tutar->setToolTip(hint);
        ucret->addRow(QStringLiteral("Dev.V.Mat. Yılı"), yil);
        ucret->addRow(QStringLiteral("Dev.V.Mat. Tutarı"), tutar);
    }

    QFormLayout *iletisim = sayfa(QStringLiteral("İletişim"));
    auto *adres = new QPlainTextEdit(GroupBox1);
    adres->setObjectName(QStringLiteral("MemoADRES"));
    // Tab moves on to the next editor instead of typing into the address.
    adres->setTabChangesFocus(true);
    adres->setMaximumHeight(70);
    Fields.Bind(adres, QStringLiteral("ADRES"));
    iletisim->addRow(QStringLiteral("Adres"), adres);
    ikili(iletisim, QStringLiteral("İlçe / Şehir"), metin(QStringLiteral("ILCE")), metin(QStringLiteral("SEHIR")));
    ikili(iletisim, QStringLiteral("Telefon 1 / 2"), metin(QStringLiteral("TEL1")), metin(QStringLiteral("TEL2")));
    ikili(iletisim, QStringLiteral("Tel. 3 / İç Hat"), metin(QStringLiteral("TEL3")), metin(QStringLiteral("IC_HAT")));
    iletisim->addRow(QStringLiteral("Eposta"), metin(QStringLiteral("EPOSTA")));
    auto *aciklama = new QPlainTextEdit(GroupBox1);
    aciklama->setObjectName(QStringLiteral("MemoACIKLAMA"));
    aciklama->setTabChangesFocus(true);
    Fields.Bind(aciklama, QStringLiteral("ACIKLAMA"));
    iletisim->addRow(QStringLiteral("Açıklama"), aciklama);

    QFormLayout *banka = sayfa(QStringLiteral("Banka Hesap Bilgileri"));
    banka->addRow(QStringLiteral("Banka Adı"), metin(QStringLiteral("BANKA_ADI")));
    banka->addRow(QStringLiteral("Şube Adı"), metin(QStringLiteral("BANKA_SUBE_ADI")));
    banka->addRow(QStringLiteral("Şube Kodu"), metin(QStringLiteral("BANKA_SUBE_KODU")));
    banka->addRow(QStringLiteral("Hesap No"), metin(QStringLiteral("BANKA_HESAP_NO")));
    banka->addRow(QStringLiteral("IBAN"), metin(QStringLiteral("BANKA_IBAN")));

    // The fixed amounts, labelled with the names the parameters give the earnings and deductions.
    const auto [kazanc1, kazanc2] = ikiSutunluSayfa(QStringLiteral("Sabit Kazançlar"));
    for (int i = 1; i <= TCurrentParam::KazancSayisi; ++i) {
        // The first half goes on the left, rounded up. For example, with 7 earnings (7+1)/2 = 4,
        // so earnings 1–4 go left and 5–7 go right.
        QFormLayout *kazanc = i <= (TCurrentParam::KazancSayisi + 1) / 2 ? kazanc1 : kazanc2;
        TNumberEdit *e = sayi(QStringLiteral("KZ_SABIT%1").arg(i), 2);
        // The label arrays are zero-based while the fields count from 1. The buddy makes a label's
        // shortcut focus its editor.
        KazancEtiketleri[i - 1] = new QLabel(CurrentParam.Kazanc(i).Adi, GroupBox1);
        KazancEtiketleri[i - 1]->setObjectName(QStringLiteral("LabelKZ_SABIT%1").arg(i));
        KazancEtiketleri[i - 1]->setBuddy(e);
        kazanc->addRow(KazancEtiketleri[i - 1], e);
    }
    QFormLayout *kesinti = sayfa(QStringLiteral("Sabit Kesintiler"));
    for (int j = 1; j <= TCurrentParam::KesintiSayisi; ++j) {
        TNumberEdit *e = sayi(QStringLiteral("KS_SABIT%1").arg(j), 2);
        KesintiEtiketleri[j - 1] = new QLabel(CurrentParam.Kesinti(j).Adi, GroupBox1);
        KesintiEtiketleri[j - 1]->setObjectName(QStringLiteral("LabelKS_SABIT%1").arg(j));
        KesintiEtiketleri[j - 1]->setBuddy(e);
        kesinti->addRow(KesintiEtiketleri[j - 1], e);
    }
    // Pages sized to their content: the largest page sets the size, up to most of the screen
    // (beyond that the page scrolls).
    QSize enBuyuk;
    for (int i = 0; i < Sayfalar->count(); ++i)
        enBuyuk = enBuyuk.expandedTo(static_cast<QScrollArea *>(Sayfalar->widget(i))->widget()->sizeHint());
    const QRect ekran = screen()->availableGeometry();
    // For example, an available area of 1920×1040 caps the pages at 1728×780. The extra 4 pixels
    // are added to that bounded size.
    const QSize sinir(ekran.width() * 9 / 10, ekran.height() * 3 / 4);
    for (int i = 0; i < Sayfalar->count(); ++i)
        Sayfalar->widget(i)->setMinimumSize(enBuyuk.boundedTo(sinir) + QSize(4, 4));
    // Run after the minimum sizes are set, so the window fits the largest page.
    adjustSize();
}

std::pair<QFormLayout *, QFormLayout *> TFormSicilF::ikiSutunluSayfa(const QString &title)
{
    // The left and right form layouts sit at positions 0 and 1. The spacing inserted at 1 puts a
    // 24-pixel gap between them, and the trailing stretch keeps both columns to the left.
    auto *row = new QHBoxLayout(sayfaEkle(title));
    auto *sol = new QFormLayout;
    auto *sag = new QFormLayout;
    for (QFormLayout *f : {sol, sag}) {
        f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        row->addLayout(f);
    }
    row->insertSpacing(1, 24);
    row->addStretch(1);
    return {sol, sag};
}

QFormLayout *TFormSicilF::sayfa(const QString &title)
{
    // Unlike the two-column pages, fields here grow to the page width.
    auto *layout = new QFormLayout(sayfaEkle(title));
    layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    return layout;
}

QWidget *TFormSicilF::sayfaEkle(const QString &title)
{
    auto *scroll = new QScrollArea(Sayfalar);
    // The page follows the scroll area's size until it reaches its own minimum, and scrolls beyond
    // that. Pages are named Sayfa1, Sayfa2 and so on, in the order they are added.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Sayfa") + QString::number(Sayfalar->count() + 1));
    scroll->setWidget(page);
    Sayfalar->addTab(scroll, title);
    return page;
}

QLineEdit *TFormSicilF::metin(const QString &field)
{
    auto *e = new QLineEdit(GroupBox1);
    e->setObjectName(QStringLiteral("Edit") + field);
    int uzunluk = 30;
    // A column with a known length limits typing to that length. The width is clamped to between
    // 12 and 34 characters: a length of 11 gives 12, 50 gives 34, and an unknown length gives 30.
    if (const schema::Column *c = schema::definition().table(TableName)->column(field); c && c->length > 0) {
        e->setMaxLength(c->length);
        uzunluk = c->length;
    }
    e->setMinimumWidth(karakterGenisligi(std::clamp(uzunluk, 12, 34)));
    Fields.Bind(e, field);
    return e;
}

int TFormSicilF::karakterGenisligi(int karakter) const
{
    // Average character width times the count, plus 12 pixels.
    return fontMetrics().averageCharWidth() * karakter + 12;
}

TNumberEdit *TFormSicilF::sayi(const QString &field, int decimals)
{
    auto *e = new TNumberEdit(decimals, GroupBox1);
    e->setObjectName(QStringLiteral("Edit") + field);
    e->setFixedWidth(karakterGenisligi(decimals == 0 ? 7 : 16)); // counts and years, or amounts
    Fields.Bind(e, field);
    return e;
}

TDateEdit *TFormSicilF::tarih(const QString &field)
{
    auto *e = new TDateEdit(GroupBox1);
    e->setObjectName(QStringLiteral("Edit") + field);
    Fields.Bind(e, field);
    return e;
}

TChoiceBox *TFormSicilF::secim(const QString &field, const QList<TListeOgesi> &items)
{
    auto *e = new TChoiceBox(GroupBox1);
    e->setObjectName(QStringLiteral("Combo") + field);
    e->SetItems(items);
    Fields.Bind(e, field);
    return e;
}

QCheckBox *TFormSicilF::onay(const QString &caption, const QString &field)
{
    auto *e = new QCheckBox(caption, GroupBox1);
    e->setObjectName(QStringLiteral("Check") + field);
    Fields.Bind(e, field);
    return e;
}

void TFormSicilF::ikili(QFormLayout *page, const QString &caption, QWidget *a, QWidget *b)
{
    auto *row = new QHBoxLayout;
    row->addWidget(a, 1);
    row->addWidget(b, 1);
    page->addRow(caption, row);
}

void TFormSicilF::FormShow()
{
    // A stored code shows as its reason's text.
    const QString stored = ComboIstenCikisNedeni->lineEdit()->text();
    const int index = ComboIstenCikisNedeni->findText(IstenCikisMetni(stored));
    if (index >= 0)
        ComboIstenCikisNedeni->setCurrentIndex(index);
    else
        ComboIstenCikisNedeni->setEditText(stored);
    // Each showing starts on the first page.
    Sayfalar->setCurrentIndex(0);
    TFormQueryF::FormShow();
}

void TFormSicilF::ListeleriYukle()
{
    // The editor bound to ISYERI_REF is the TChoiceBox that secim created.
    static_cast<TChoiceBox *>(Fields.Editor(QStringLiteral("ISYERI_REF")))->SetItems(Isyerleri(*DM));
}

void TFormSicilF::YeniKayitVarsayilanlari()
{
    // The proposal is remembered so that KayitIslemi can tell whether the user kept it.
    m_onerilenKod = OnerilenSicilKodu(*DM);
    QueryF->SetValue(QStringLiteral("KOD"), m_onerilenKod);
    // The exemption and retired flags start as 0 rather than empty.
    for (const char *f : {"V_MUAF", "SGK_MUAF", "DV_MUAF"})
        QueryF->SetValue(QString::fromLatin1(f), 0);
    QueryF->SetValue(QStringLiteral("EMEKLI_MI"), 0);
}

QString TFormSicilF::KayitIslemi()
{
    // Two workstations adding employees at once are offered the same code: the second one to save
    // takes the next free code instead.
    const QString kod = QueryF->AsString(QStringLiteral("KOD"));
    // Only a new record still carrying the proposed code is checked; a code the user typed is
    // saved as it stands. An empty return means there is nothing to tell the user.
    if (QueryF->State() != TDataSetState::Insert || kod.isEmpty() || kod != m_onerilenKod)
        return QString();
    // Codes are locked before the free code is looked for. When the proposal is still free, it is
    // kept.
    SicilKodlariniKilitle(*DM);
    const QString bos = BosSicilKodu(*DM, kod);
    if (bos == kod)
        return QString();
    QueryF->SetValue(QStringLiteral("KOD"), bos);
    m_onerilenKod = bos;
    // The editors are reloaded so the screen shows the code that will be saved.
    Fields.Load(*QueryF);
    return QStringLiteral("Önerilen sicil kodu %1 bu arada başka bir kayıtta kullanıldı; kayıt %2 koduyla kaydedildi.")
        .arg(kod, bos);
}

bool TFormSicilF::KayitKontrol()
{
    const QString tc = QueryF->AsString(QStringLiteral("TC_KIMLIK"));
    // The number is checked only when given.
    if (!tc.isEmpty() && !TCKimlikGecerli(tc)) {
        KontrolHatasi(QStringLiteral("TC_KIMLIK"), QStringLiteral("Geçersiz TC kimlik numarası (") + tc + QStringLiteral(")"));
        return false;
    }
    const QString iban = QueryF->AsString(QStringLiteral("BANKA_IBAN"));
    // Spaces are removed before the check, but the stored value keeps them.
    if (!iban.isEmpty() && !IBANGecerli(QString(iban).remove(QLatin1Char(' ')))) {
        KontrolHatasi(QStringLiteral("BANKA_IBAN"), QStringLiteral("Geçersiz IBAn numarası (") + iban + QStringLiteral(")"));
        return false;
    }
    // Names are kept tidy by the rule the parameters choose.
    for (const char *f : {"ADI", "SOYADI"}) {
        const QString field = QString::fromLatin1(f);
        if (!QueryF->IsNull(field)) {
            // A name that tidies to nothing is stored as null.
            const QString tidy = IsimDuzelt(QueryF->AsString(field), CurrentParam.IsimDuzelt);
            if (tidy != QueryF->AsString(field))
                QueryF->SetValue(field, tidy.isEmpty() ? QVariant() : QVariant(tidy));
        }
    }
    const QVariant neden = QueryF->Value(QStringLiteral("ISTEN_CIKIS_NEDENI"));
    if (!neden.isNull()) {
        // A reason chosen from the list becomes its code. Text longer than 10 characters after
        // conversion is refused, and an empty result is stored as null.
        const QString kod = IstenCikisKodu(neden.toString());
        if (kod.size() > 10) {
            KontrolHatasi(QStringLiteral("ISTEN_CIKIS_NEDENI"),
                          QStringLiteral("İşten çıkış nedeni en çok 10 karakter olabilir; nedeni listeden seçiniz."));
            return false;
        }
        if (kod != neden.toString())
            QueryF->SetValue(QStringLiteral("ISTEN_CIKIS_NEDENI"), kod.isEmpty() ? QVariant() : QVariant(kod));
    }
    // Saved without these the employee drops out of the period lists or the employer's share: asked,
    // "Hayır" goes back to the box.
    const std::pair<const char *, const char *> eksikler[] = {
        {"ISE_GIRIS_TARIHI", "İşe giriş tarihi boş: bu kişi hiçbir puantaj listesinde görünmeyecek. Kaydedilsin mi?"},
        {"ISYERI_REF", "İşyeri boş: bu kişinin işveren SGK primi hesaplanmayacak ve SGK bildirgesine girmeyecek. "
                       "Kaydedilsin mi?"}};
    // Each missing field asks in turn. A "Hayır" moves to that editor and stops the save, while a
    // yes goes on to the next check.
    for (const auto &[alan, soru] : eksikler) {
        const QString field = QString::fromLatin1(alan);
        if (QueryF->IsNull(field) && !mesaj::Soru(this, QString::fromUtf8(soru))) {
            EditoreGit(Fields.Editor(field));
            return false;
        }
    }
    return true;
}
