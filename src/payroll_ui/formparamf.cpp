/*
 * Builds the program settings form, which edits the single parameter record. A tree on the left
 * selects pages in a stack inside a titled frame. Each page is built by its own helper, and most
 * editors are bound through Fields. Ac opens the record in edit mode and then fills what Fields
 * does not handle: the logos, the S/V/D flag boxes, default headings for the authorities, the two
 * passwords and the general-settings grid. KayitKontrol writes those back before saving. After the
 * dialog is accepted, the data module reloads the parameters, and KayitEdildi closes the
 * accounting connection. The HesapSecici hook, shared by every instance, enables the account-code
 * pickers.
 */
#include "formparamf.h"
#include "genelayargrid.h"
#include "payroll/muhbaglantitesti.h"

#include "core/settingscipher.h"
#include "core/verror.h"
#include "data/currentparam.h"
#include "data/dm.h"
#include "data/paramsifre.h"
#include "documents/resimsaklama.h"
#include "documents_ui/formimageeditf.h"
#include "forms/mesaj.h"
#include "messaging/smsgateway.h"

#include <QGroupBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The letters of the three flag positions, used in accessible names, object names and column
// headers.
const char *const kBayrakAdlari[3] = {"S", "V", "D"};
const char *const kBayrakIpuclari[3] = {"Sigorta matrahına dahil mi?", "Vergi matrahına dahil mi?",
                                        "Damga vergisi matrahına dahil mi?"};
// Used by Ac when a stored authority heading is empty.
const char *const kYetkiliBasliklari[3] = {"Düzenleyen", "Kontrol Eden", "Onaylayan"};

// English country names in capitals, TURKEY first.
QStringList ulkeler()
{
    QStringList names;
    // Walks every territory, skipping empty names, both spellings of Turkey and duplicates. After
    // sorting, TURKEY is put in front so it appears once and first.
    for (int t = 1; t <= int(QLocale::LastTerritory); ++t) {
        const QString n = QLocale::territoryToString(QLocale::Territory(t)).toUpper();
        if (!n.isEmpty() && n != u"TÜRKIYE" && n != u"TURKEY" && !names.contains(n))
            names << n;
    }
    names.sort();
    names.prepend(QStringLiteral("TURKEY"));
    return names;
}

// Turns the three boxes into a '1'/'0' string in S, V, D order. For example, S and D checked with
// V clear gives "101".
QString bayrakMetni(const std::array<QCheckBox *, 3> &boxes)
{
    QString s;
    for (QCheckBox *b : boxes)
        s += b->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Reverses bayrakMetni. Only a '0' clears a box, so "0" clears S alone and leaves V and D checked.
void bayraklariGoster(const std::array<QCheckBox *, 3> &boxes, const QString &text)
{
    // A missing character counts as included.
    for (int i = 0; i < 3; ++i)
        boxes[i]->setChecked(text.size() <= i || text[i] != u'0');
}
} // namespace

TFormParamF::TFormParamF(QWidget *parent) : TFormQueryF(parent)
{
    setWindowTitle(QStringLiteral("Program Ayarları"));
    QueryEsitle(*DM->Param);

    // A fixed-width tree that acts as the page index.
    Agac = new QTreeWidget(GroupBox1);
    Agac->setObjectName(QStringLiteral("Agac"));
    Agac->setHeaderHidden(true);
    Agac->setRootIsDecorated(false);
    Agac->setFixedWidth(150);
    Cerceve = new QGroupBox(GroupBox1);
    Cerceve->setObjectName(QStringLiteral("Cerceve"));
    Sayfalar = new QStackedWidget(Cerceve);
    auto *frameLayout = new QVBoxLayout(Cerceve);
    frameLayout->addWidget(Sayfalar);
    auto *row = new QHBoxLayout;
    row->addWidget(Agac);
    row->addWidget(Cerceve, 1);
    FormLayout->addRow(row);

    // The page order fixes the indexes: 0 is Ana Bilgi and 6 is Diğer. KayitKontrol relies on
    // index 6 to show the general settings.
    sayfaEkle(QStringLiteral("Ana Bilgi"), anaBilgiSayfasi());
    sayfaEkle(QStringLiteral("SMS Bağlantısı"), smsSayfasi());
    sayfaEkle(QStringLiteral("Muhasebe"), muhasebeSayfasi());
    sayfaEkle(QStringLiteral("Kazanç/Kesinti"), kazancSayfasi());
    // This page is an empty widget.
    sayfaEkle(QStringLiteral("Ön Değer"), new QWidget);
    sayfaEkle(QStringLiteral("Yetkililer"), yetkiliSayfasi());
    sayfaEkle(QStringLiteral("Diğer"), digerSayfasi());
    // currentItemChanged can pass null when the selection is cleared, so null is ignored.
    connect(Agac, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            SayfaSec(Agac->indexOfTopLevelItem(item));
    });

    // The screen saves and closes; the current parameters are then loaded again.
    ButtonUygula->hide();
    // Runs only on accept and only while DM exists, so that later reads see the saved values.
    connect(this, &QDialog::accepted, this, [] {
        if (DM)
            DM->ParametreYukle();
    });
    resize(880, 700);
}

void TFormParamF::sayfaEkle(const QString &title, QWidget *page)
{
    // Pages are numbered from 1 by the stack count before this one is added: Sayfa1, Sayfa2, and
    // so on.
    page->setObjectName(QStringLiteral("Sayfa") + QString::number(Sayfalar->count() + 1));
    // Each page sits in a borderless scroll area so a tall page scrolls inside the frame.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    Sayfalar->addWidget(scroll);
    Agac->addTopLevelItem(new QTreeWidgetItem(QStringList{title}));
}

void TFormParamF::SayfaSec(int index)
{
    // Out-of-range indexes are ignored.
    if (index < 0 || index >= Sayfalar->count())
        return;
    Sayfalar->setCurrentIndex(index);
    Cerceve->setTitle(Agac->topLevelItem(index)->text(0));
    // When called from the tree's own signal, the item is already current and nothing more
    // happens. When called from code, this selects the item, and the signal it emits returns here
    // and stops at this check.
    if (Agac->currentItem() != Agac->topLevelItem(index))
        Agac->setCurrentItem(Agac->topLevelItem(index));
}

QLineEdit *TFormParamF::metin(QWidget *parent, const QString &field)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("Edit") + field);
    // The maximum length comes from the schema column when it has a positive length; otherwise the
    // editor is unlimited.
    if (const schema::Column *c = schema::definition().table(TableName)->column(field); c && c->length > 0)
        e->setMaxLength(c->length);
    Fields.Bind(e, field);
    return e;
}

QWidget *TFormParamF::hesapKutusu(QWidget *parent, const QString &field)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QLineEdit *e = metin(box, field);
    auto *picker = new QToolButton(box);
    picker->setObjectName(QStringLiteral("Sec") + field);
    picker->setText(QStringLiteral("…"));
    // The picker is enabled only if the hook is set when the form is built. The click handler
    // checks the hook again before calling it.
    picker->setEnabled(bool(HesapSecici()));
    picker->setToolTip(picker->isEnabled() ? QStringLiteral("Hesap planından seç")
                                           : QStringLiteral("Hesap planından seçim, muhasebe bağlantısı kurulunca açılır"));
    connect(picker, &QToolButton::clicked, this, [this, e] {
        if (!HesapSecici())
            return;
        // The hook receives the current code. An empty optional, such as a cancelled pick, leaves
        // the text unchanged.
        if (const std::optional<QString> code = HesapSecici()(this, e->text()))
            e->setText(*code);
    });
    layout->addWidget(e, 1);
    layout->addWidget(picker);
    return box;
}

QCheckBox *TFormParamF::bayrak(QWidget *parent, int which)
{
    // The column header names the box; a caption beside it would say it twice.
    auto *b = new QCheckBox(parent);
    // The letter names the box for accessibility, since no caption is shown beside it.
    b->setAccessibleName(QString::fromLatin1(kBayrakAdlari[which]));
    b->setToolTip(QString::fromUtf8(kBayrakIpuclari[which]));
    return b;
}

QWidget *TFormParamF::anaBilgiSayfasi()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Kurum Adı"), metin(page, QStringLiteral("UNVAN")));
    QLineEdit *adres = metin(page, QStringLiteral("ADRES"));
    adres->setToolTip(QStringLiteral("SGK bildirgesinin işyeri adresi: ilk 50 karakteri yazılır."));
    form->addRow(QStringLiteral("Adres"), adres);
    auto *vd = new QHBoxLayout;
    vd->addWidget(metin(page, QStringLiteral("VERGIDAIRE")), 1);
    vd->addWidget(metin(page, QStringLiteral("VERGINO")), 1);
    form->addRow(QStringLiteral("VD / VN"), vd);
    form->addRow(QStringLiteral("E-Posta"), metin(page, QStringLiteral("EPOSTA")));
    auto *yer = new QHBoxLayout;
    yer->addWidget(metin(page, QStringLiteral("ILCE")), 1);
    yer->addWidget(metin(page, QStringLiteral("SEHIR")), 1);
    auto *ulke = new QComboBox(page);
    ulke->setObjectName(QStringLiteral("ComboULKE"));
    ulke->setEditable(true);
    // Typed text is not added to the list. The line edit is the bound editor, so any typed country
    // up to 50 characters is stored.
    ulke->setInsertPolicy(QComboBox::NoInsert);
    ulke->addItems(ulkeler());
    ulke->lineEdit()->setMaxLength(50);
    Fields.Bind(ulke->lineEdit(), QStringLiteral("ULKE"));
    yer->addWidget(ulke, 1);
    form->addRow(QStringLiteral("İlçe/Şehir/Ülke"), yer);
    form->addRow(QStringLiteral("İl Kodu"), metin(page, QStringLiteral("IL_KODU")));

    auto *logos = new QHBoxLayout;
    // Editor 0 holds LOGO1 and editor 1 holds LOGO2. Ac loads them and KayitKontrol writes them.
    for (int i = 0; i < 2; ++i) {
        auto *box = new QGroupBox(QStringLiteral("Firma Amblemi %1").arg(i + 1), page);
        box->setMinimumSize(300, 240);
        LogoEditorleri[i] = TFormImageEditF::EmbedForm(box);
        LogoEditorleri[i]->setObjectName(QStringLiteral("ImageLOGO%1").arg(i + 1));
        logos->addWidget(box);
    }
    logos->addStretch(1);
    form->addRow(logos);
    return page;
}

QWidget *TFormParamF::smsSayfasi()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    auto *op = new TChoiceBox(page);
    op->setObjectName(QStringLiteral("ComboSMS_OPERATOR"));
    // Each entry stores its number from 1 to 7 in SMS_OPERATOR, and SmsTest passes that number to
    // CreateSMSGateway.
    op->SetItems({{QStringLiteral("Artı Net"), 1, 1, false},
                  {QStringLiteral("Mobildev & Mobiltim"), 2, 2, false},
                  {QStringLiteral("Mobil SMS"), 3, 3, false},
                  {QStringLiteral("Bol Mesaj"), 4, 4, false},
                  {QStringLiteral("Avrupa SMS"), 5, 5, false},
                  {QStringLiteral("Deshane Otomasyon"), 6, 6, false},
                  {QStringLiteral("Bol Mesaj (2)"), 7, 7, false}});
    Fields.Bind(op, QStringLiteral("SMS_OPERATOR"));
    form->addRow(QStringLiteral("SMS Operatörü"), op);
    form->addRow(QStringLiteral("SMS Giriş Kodu"), metin(page, QStringLiteral("SMS_USER")));
    // The password box is not bound to Fields. sifreYukle fills it and sifreYaz writes it, so what
    // is stored can differ from what is shown.
    EditSmsSifre = new QLineEdit(page);
    EditSmsSifre->setObjectName(QStringLiteral("EditSMS_PASSWORD"));
    EditSmsSifre->setEchoMode(QLineEdit::Password);
    EditSmsSifre->setMaxLength(30);
    form->addRow(QStringLiteral("SMS Şifre"), EditSmsSifre);
    // Shown only while the default cipher passphrase is in use.
    LabelSmsAnahtarUyarisi = anahtarUyarisi(page, QStringLiteral("LabelSmsAnahtarUyarisi"));
    form->addRow(QString(), LabelSmsAnahtarUyarisi);
    form->addRow(QStringLiteral("Orijinatör"), metin(page, QStringLiteral("SMS_ORIGINATOR")));
    ButtonSmsTest = new QPushButton(QStringLiteral("Test"), page);
    ButtonSmsTest->setObjectName(QStringLiteral("ButtonSmsTest"));
    ButtonSmsTest->setAutoDefault(false);
    ButtonSmsTest->setToolTip(QStringLiteral("SMS hesabına bağlanıp kalan krediyi sorgular"));
    connect(ButtonSmsTest, &QPushButton::clicked, this, &TFormParamF::SmsTest);
    form->addRow(QString(), ButtonSmsTest);
    return page;
}

QLabel *TFormParamF::anahtarUyarisi(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(CipherDefaultPassPhraseNotice(), parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setHidden(!CipherDefaultPassPhraseInUse());
    return label;
}

QWidget *TFormParamF::muhasebeSayfasi()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto *baglanti = new QFormLayout;
    baglanti->addRow(QStringLiteral("Suncu adı"), metin(page, QStringLiteral("MUH_DB_SERVER")));
    baglanti->addRow(QStringLiteral("Veritabanı adı"), metin(page, QStringLiteral("MUH_DB_NAME")));
    auto *login = new QHBoxLayout;
    login->addWidget(metin(page, QStringLiteral("MUH_DB_USER")), 1);
    EditMuhSifre = new QLineEdit(page);
    EditMuhSifre->setObjectName(QStringLiteral("EditMUH_DB_PASSWORD"));
    EditMuhSifre->setEchoMode(QLineEdit::Password);
    EditMuhSifre->setMaxLength(30);
    login->addWidget(EditMuhSifre, 1);
    baglanti->addRow(QStringLiteral("Kullanıcı adı/şifre"), login);
    LabelMuhAnahtarUyarisi = anahtarUyarisi(page, QStringLiteral("LabelMuhAnahtarUyarisi"));
    baglanti->addRow(QString(), LabelMuhAnahtarUyarisi);
    auto *yer = new TChoiceBox(page);
    yer->setObjectName(QStringLiteral("ComboMUH_FIS_KAYIT_YERI"));
    // The stored values are 1 and 2. KayitKontrol turns a 0 into 1.
    yer->SetItems({{QStringLiteral("Ödeme Emri"), 1, 1, false}, {QStringLiteral("Muhasebe Fişi"), 2, 2, false}});
    Fields.Bind(yer, QStringLiteral("MUH_FIS_KAYIT_YERI"));
    baglanti->addRow(QStringLiteral("Fiş Kayıt Yeri"), yer);
    ButtonMuhTest = new QPushButton(QStringLiteral("Test"), page);
    ButtonMuhTest->setObjectName(QStringLiteral("ButtonMuhTest"));
    ButtonMuhTest->setAutoDefault(false);
    connect(ButtonMuhTest, &QPushButton::clicked, this, &TFormParamF::MuhasebeTest);
    baglanti->addRow(QString(), ButtonMuhTest);
    grid->addLayout(baglanti, 0, 0, 1, 2);

    struct Hesap
    {
        int no;
        const char *label;
        const char *hint;
    };
    // Each number is the suffix of an MUH_HP_KOD field. The array order is the display order, so
    // 13 follows 1.
    const Hesap giderler[] = {{1, "Gid.İşçi Sürekli", nullptr},  {13, "Gid.İşçi Geçici", nullptr},
                              {14, "Gid.Huzur  Hakkı", nullptr}, {15, "Gid.Huzur (Görev)", "Görevlendirme huzur hakkı ücreti"},
                              {2, "Gid.SGK", nullptr},           {3, "Gid.İşsizlik", nullptr},
                              {4, "Gid.AGİ", nullptr}};
    const Hesap borclar[] = {{6, "Gelir V.", nullptr},           {7, "Damga V.", nullptr},
                             {8, "SSK İşçi Primi", nullptr},     {9, "SSK İşveren Primi", nullptr},
                             {10, "İşsizlik İşçi Primi", nullptr}, {11, "İşsizlik İşveren Primi", nullptr},
                             {12, "Net Ödeme", nullptr}};
    // Builds one form column of account boxes and places it in grid row 1 under the connection
    // block.
    auto column = [&](const Hesap *list, int n, int col) {
        auto *f = new QFormLayout;
        for (int i = 0; i < n; ++i) {
            QWidget *box = hesapKutusu(page, QStringLiteral("MUH_HP_KOD%1").arg(list[i].no));
            auto *label = new QLabel(QString::fromUtf8(list[i].label), page);
            if (list[i].hint) {
                label->setToolTip(QString::fromUtf8(list[i].hint));
                box->setToolTip(QString::fromUtf8(list[i].hint));
            }
            f->addRow(label, box);
        }
        grid->addLayout(f, 1, col);
    };
    column(giderler, int(std::size(giderler)), 0);
    column(borclar, int(std::size(borclar)), 1);
    // The stretch row below the two columns keeps them at the top.
    grid->setRowStretch(2, 1);
    return page;
}

QWidget *TFormParamF::kazancSayfasi()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(3);
    // Headers for the S, V and D columns get the same tooltips as their boxes.
    const QStringList headers{QString(), QStringLiteral("Adı"), QStringLiteral("S"), QStringLiteral("V"),
                              QStringLiteral("D"), QStringLiteral("Çarpan"), QStringLiteral("Hesap Kodu")};
    for (int c = 0; c < headers.size(); ++c) {
        auto *header = new QLabel(QStringLiteral("<b>") + headers[c] + QStringLiteral("</b>"), page);
        if (c >= 2 && c <= 4)
            header->setToolTip(QString::fromUtf8(kBayrakIpuclari[c - 2]));
        grid->addWidget(header, 0, c);
    }
    int row = 1;
    // One row per earning or deduction. For example, prefix KZ and n = 2 bind KZ_ADI2, KZ_CARPAN2
    // and KZ_HP_KOD2. The flag boxes, named CheckKZ_PARAM2_S and so on, go into the caller's array
    // and are unbound; Ac and KayitKontrol convert them.
    auto line = [&](const QString &caption, const QString &prefix, int n, std::array<QCheckBox *, 3> &flags) {
        grid->addWidget(new QLabel(caption, page), row, 0);
        grid->addWidget(metin(page, prefix + QStringLiteral("_ADI") + QString::number(n)), row, 1);
        for (int f = 0; f < 3; ++f) {
            flags[f] = bayrak(page, f);
            flags[f]->setObjectName(QStringLiteral("Check%1_PARAM%2_%3").arg(prefix).arg(n).arg(QLatin1String(kBayrakAdlari[f])));
            grid->addWidget(flags[f], row, 2 + f);
        }
        auto *carpan = new TNumberEdit(3, page);
        carpan->setObjectName(QStringLiteral("Edit") + prefix + QStringLiteral("_CARPAN") + QString::number(n));
        carpan->setMaximumWidth(80);
        Fields.Bind(carpan, prefix + QStringLiteral("_CARPAN") + QString::number(n));
        grid->addWidget(carpan, row, 5);
        grid->addWidget(hesapKutusu(page, prefix + QStringLiteral("_HP_KOD") + QString::number(n)), row, 6);
        ++row;
    };
    for (int i = 1; i <= TCurrentParam::KazancSayisi; ++i)
        line(QStringLiteral("Kazanç %1").arg(i), QStringLiteral("KZ"), i, KazancBayraklari[i - 1]);
    // An empty 10-pixel row separates earnings from deductions.
    grid->addItem(new QSpacerItem(1, 10), row++, 0);
    for (int j = 1; j <= TCurrentParam::KesintiSayisi; ++j)
        line(QStringLiteral("Kesinti %1").arg(j), QStringLiteral("KS"), j, KesintiBayraklari[j - 1]);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(6, 2);
    grid->setRowStretch(row, 1);
    return page;
}

QWidget *TFormParamF::yetkiliSayfasi()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const QStringList headers{QString(), QStringLiteral("Başlık"), QStringLiteral("Adı"), QStringLiteral("Unvan")};
    for (int c = 1; c < headers.size(); ++c)
        grid->addWidget(new QLabel(headers[c], page), 0, c);
    // Row i binds YETKILI<i>_BASLIK, _ADI and _UNVAN in that column order.
    for (int i = 1; i <= 3; ++i) {
        grid->addWidget(new QLabel(QStringLiteral("Yetkili %1").arg(i), page), i, 0);
        int c = 1;
        for (const char *part : {"BASLIK", "ADI", "UNVAN"})
            grid->addWidget(metin(page, QStringLiteral("YETKILI%1_%2").arg(i).arg(QLatin1String(part))), i, c++);
    }
    grid->setRowStretch(4, 1);
    return page;
}

QWidget *TFormParamF::digerSayfasi()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    auto *isim = new TChoiceBox(page);
    isim->setObjectName(QStringLiteral("ComboISIM_DUZELT"));
    isim->SetItems({{QStringLiteral("Olduğu gibi kaydet"), 0, 0, false},
                    {QStringLiteral("Kelimelerin ilk harfini büyük diğerlerini küçük yap"), 1, 1, false},
                    {QStringLiteral("Tüm harfleri büyük harfe çevir"), 2, 2, false}});
    Fields.Bind(isim, QStringLiteral("ISIM_DUZELT"));
    form->addRow(QStringLiteral("İsimleri Otm.Düzelt"), isim);
    v->addLayout(form);
    // The general-settings grid loads in Ac. KayitKontrol saves its pending edits through
    // BekleyeniKaydet.
    GenelAyarlar = new TGenelAyarGrid(page);
    GenelAyarlar->setObjectName(QStringLiteral("GenelAyarlar"));
    v->addWidget(GenelAyarlar, 1);
    return page;
}

// ---------------------------------------------------------------- opening

bool TFormParamF::Ac()
{
    try {
        // Opens only the record whose key comes from ParametreKaydiRef, and an empty result is
        // treated as an error.
        const int ref = DM->ParametreKaydiRef();
        QueryF->Close();
        QueryF->TableName = TableName;
        QueryF->SQL = AnahtarSorgusu(TableName, ref);
        QueryF->Open();
        if (QueryF->IsEmpty())
            throw VemoError(QStringLiteral("Kayıt bulunamadı!"));
        SonKayitRef = ref;
        // The record enters edit mode; the form never inserts.
        QueryF->Edit();
    } catch (const VemoError &) {
        mesaj::Hata(this, QStringLiteral("Kayıt düzeltilemiyor!"));
        if (QueryF->Active())
            Fields.Load(*QueryF);
        Fields.SetReadOnly(true);
        return false;
    }
    Fields.Load(*QueryF);
    Fields.SetReadOnly(false);
    logoYukle(0);
    logoYukle(1);
    for (int i = 1; i <= TCurrentParam::KazancSayisi; ++i)
        bayraklariGoster(KazancBayraklari[i - 1], QueryF->AsString(QStringLiteral("KZ_PARAM%1").arg(i)));
    for (int j = 1; j <= TCurrentParam::KesintiSayisi; ++j)
        bayraklariGoster(KesintiBayraklari[j - 1], QueryF->AsString(QStringLiteral("KS_PARAM%1").arg(j)));
    for (int i = 1; i <= 3; ++i) {
        auto *heading = static_cast<QLineEdit *>(Fields.Editor(QStringLiteral("YETKILI%1_BASLIK").arg(i)));
        // An empty heading gets its default text. It is stored only if the form is saved.
        if (heading->text().isEmpty())
            heading->setText(QString::fromUtf8(kYetkiliBasliklari[i - 1]));
    }
    // The passwords are read after Fields.Load, since their boxes are not bound.
    sifreYukle(EditSmsSifre, m_smsSifre, QStringLiteral("SMS_PASSWORD"));
    sifreYukle(EditMuhSifre, m_muhSifre, QStringLiteral("MUH_DB_PASSWORD"));
    GenelAyarlar->Yukle();
    return true;
}

void TFormParamF::FormShow()
{
    // The base FormShow runs first. Then the first page is shown and the company name editor gets
    // focus.
    TFormQueryF::FormShow();
    SayfaSec(0);
    if (QWidget *w = Fields.Editor(QStringLiteral("UNVAN")))
        w->setFocus();
}

void TFormParamF::sifreYukle(QLineEdit *box, Sifre &s, const QString &field)
{
    // Keeps the stored text so sifreYaz can tell at save time whether the password changed.
    s.Saklanan = QueryF->AsString(field);
    bool ok = true;
    s.Gosterilen = ParamSifreCoz(s.Saklanan, &ok);
    box->setText(s.Gosterilen);
    // When the stored value could not be deciphered, the placeholder asks for the password again.
    box->setPlaceholderText(ok ? QString() : QStringLiteral("(kayıtlı şifre çözülemedi; yeniden giriniz)"));
}

void TFormParamF::sifreYaz(const QLineEdit *box, const Sifre &s, const QString &field)
{
    // An untouched password that could not be read is kept as it is stored; any other is stored
    // enciphered (a value left in clear by an earlier installation too).
    const QString typed = box->text();
    QString stored;
    if (typed == s.Gosterilen && (ParamSifreSifreliMi(s.Saklanan) || s.Saklanan.isEmpty()))
        stored = s.Saklanan;
    else
        stored = ParamSifreSakla(typed);
    // The field is written only when its value changes, and an empty result is stored as null.
    if (stored != s.Saklanan)
        QueryF->SetValue(field, stored.isEmpty() ? QVariant() : QVariant(stored));
}

// ---------------------------------------------------------------- logos

void TFormParamF::logoYukle(int index)
{
    try {
        // A logo that fails to load leaves its editor empty and shows the error; opening
        // continues.
        LogoEditorleri[index]->SetResim(GetJpegImageFromBlobField(QueryF->Value(QStringLiteral("LOGO%1").arg(index + 1))));
    } catch (const VemoError &e) {
        LogoEditorleri[index]->SetResim(TResim());
        mesaj::Hata(this, e.message());
    }
}

void TFormParamF::LogoAta(int index, const QImage &image)
{
    LogoEditorleri[index]->ResimDegistir(TResim::FromBitmap(image));
}

QImage TFormParamF::Logo(int index) const
{
    return LogoEditorleri[index]->Resim().Bitmap;
}

// ---------------------------------------------------------------- saving

bool TFormParamF::KayitKontrol()
{
    // Pending general-setting edits are saved first. On failure, the Diğer page (index 6) is shown
    // and the save stops.
    if (!GenelAyarlar->BekleyeniKaydet()) {
        SayfaSec(6);
        return false;
    }
    // A missing or zero posting target is saved as 1.
    if (QueryF->Value(QStringLiteral("MUH_FIS_KAYIT_YERI")).toInt() == 0)
        QueryF->SetValue(QStringLiteral("MUH_FIS_KAYIT_YERI"), 1);
    for (int i = 0; i < 2; ++i)
        QueryF->SetValue(QStringLiteral("LOGO%1").arg(i + 1), StoreJpegImageToBlobField(LogoEditorleri[i]->Resim(), LogoKenar, LogoKenar));
    // The flag boxes go back into their strings, for example "101".
    for (int i = 1; i <= TCurrentParam::KazancSayisi; ++i)
        QueryF->SetValue(QStringLiteral("KZ_PARAM%1").arg(i), bayrakMetni(KazancBayraklari[i - 1]));
    for (int j = 1; j <= TCurrentParam::KesintiSayisi; ++j)
        QueryF->SetValue(QStringLiteral("KS_PARAM%1").arg(j), bayrakMetni(KesintiBayraklari[j - 1]));
    try {
        // Passwords are written last. An enciphering error is shown and the save stops.
        sifreYaz(EditSmsSifre, m_smsSifre, QStringLiteral("SMS_PASSWORD"));
        sifreYaz(EditMuhSifre, m_muhSifre, QStringLiteral("MUH_DB_PASSWORD"));
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return false;
    }
    return true;
}

void TFormParamF::KayitEdildi()
{
    // Drops any accounting connection opened with the previous settings.
    if (DM)
        DM->MuhConnection.Kapat();
}

// ---------------------------------------------------------------- connection tests

void TFormParamF::MuhasebeTest()
{
    const auto text = [this](const char *field) {
        return static_cast<QLineEdit *>(Fields.Editor(QString::fromLatin1(field)))->text();
    };
    // The error is captured instead of shown inside the catch, so the wait cursor is restored
    // before any message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    try {
        // Tests the values currently in the editors, including the typed password, not the saved
        // record.
        MuhBaglantiTest(text("MUH_DB_SERVER"), text("MUH_DB_NAME"), text("MUH_DB_USER"), EditMuhSifre->text());
    } catch (const VemoError &e) {
        error = e.message();
    }
    QApplication::restoreOverrideCursor();
    if (error.isEmpty())
        mesaj::Bilgi(this, QStringLiteral("Test başarılı. Veri tabanı sunucusuna başarıyla bağlanıldı."));
    else
        mesaj::Hata(this, error);
}

void TFormParamF::SmsTest()
{
    const auto text = [this](const char *field) {
        return static_cast<QLineEdit *>(Fields.Editor(QString::fromLatin1(field)))->text();
    };
    // The operator number comes from the combo's current value.
    const QVariant op = static_cast<TChoiceBox *>(Fields.Editor(QStringLiteral("SMS_OPERATOR")))->Value();
    try {
        auto gateway = CreateSMSGateway(op.toInt(), CurrentParam.SMS_Logging);
        gateway->Login(text("SMS_USER"), EditSmsSifre->text(), text("SMS_ORIGINATOR"));
        if (gateway->Credits < 0)
            // This provider's login asks nothing of it: saying "connected" would not be true.
            mesaj::Bilgi(this, QStringLiteral("Bu SMS sağlayıcısı girişte kredi bildirmiyor; bilgiler ilk gönderimde "
                                              "denetlenecektir."));
        else
            mesaj::Bilgi(this, QStringLiteral("Bağlantı başarılı. Kalan SMS krediniz: ") +
                                   QLocale(QLocale::Turkish).toString(gateway->Credits));
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message().trimmed());
    }
}

std::function<std::optional<QString>(QWidget *, const QString &)> &TFormParamF::HesapSecici()
{
    // One static hook shared by every form instance. It stays empty until assigned elsewhere, and
    // while empty the account pickers are disabled.
    static std::function<std::optional<QString>(QWidget *, const QString &)> picker;
    return picker;
}

