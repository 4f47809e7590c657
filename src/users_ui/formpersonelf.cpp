/*
 * The edit form for personnel rows, which can be users, roles or the single everybody row, built
 * on TFormQueryF. buildUi binds most editors to fields through Fields.Bind. The kind choice,
 * password box, four right boxes and two pictures are not bound: FormShow fills them from the
 * current row and KayitKontrol writes them back. FormShow also locks the editors to the edit
 * state, and kindChanged opens the account fields only for user rows. KayitKontrol runs every
 * check before it writes or normalises any value, so a rejected save leaves these fields as the
 * user typed them.
 */
#include "formpersonelf.h"
#include "users/personelkurallari.h"

#include "core/passwordhash.h"
#include "core/textrules.h"
#include "core/turkishcase.h"
#include "core/verror.h"
#include "data/dm.h"
#include "documents/resimsaklama.h"
#include "documents_ui/formimageeditf.h"
#include "forms/mesaj.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Names the editor "Edit" plus the field and limits its length.
QLineEdit *textEditor(QWidget *parent, const QString &field, int length)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("Edit") + field);
    e->setMaxLength(length);
    return e;
}

// Roles and the everybody row are the group kinds; every other TIP is handled as a user.
bool isGroupKind(int tip)
{
    return tip == ptRol || tip == ptHerkes;
}

} // namespace

TFormPersonelF::TFormPersonelF(QWidget *parent) : TFormQueryF(parent)
{
    setWindowTitle(QStringLiteral("Personel Bilgileri"));
    QueryEsitle(*DM->Personel);
    buildUi();
    resize(980, 600);
}

void TFormPersonelF::buildUi()
{
    QWidget *box = GroupBox1;
    auto *left = new QFormLayout;
    auto *middle = new QFormLayout;
    for (QFormLayout *l : {left, middle})
        l->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);

    // Creates a text editor, adds it as a row and binds it to the field.
    auto text = [&](QFormLayout *l, const QString &caption, const QString &field, int length) {
        QLineEdit *e = textEditor(box, field, length);
        l->addRow(caption, e);
        Fields.Bind(e, field);
        return e;
    };
    auto choice = [&](QFormLayout *l, const QString &caption, const QString &field, const QList<TListeOgesi> &items) {
        auto *c = new TChoiceBox(box);
        c->setObjectName(QStringLiteral("Combo") + field);
        c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        c->SetItems(items);
        l->addRow(caption, c);
        Fields.Bind(c, field);
        return c;
    };

    // Not bound: TIP is read in KayitTipi and written in KayitKontrol.
    ComboTIP = new TChoiceBox(box);
    ComboTIP->setObjectName(QStringLiteral("ComboTIP"));
    ComboTIP->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    left->addRow(QStringLiteral("Kayıt Türü"), ComboTIP);
    text(left, QStringLiteral("Adı, Soyadı"), QStringLiteral("ADI"), 50);
    EditLOGIN_ID = text(left, QStringLiteral("Kullanıcı Adı"), QStringLiteral("LOGIN_ID"), 20);
    BuyukHarfTut(EditLOGIN_ID);
    // Not bound, so the stored hash never shows in the box; only newly typed text is hashed on
    // save.
    EditLOGIN_PASSWORD = textEditor(box, QStringLiteral("LOGIN_PASSWORD"), 50);
    EditLOGIN_PASSWORD->setEchoMode(QLineEdit::Password);
    left->addRow(QStringLiteral("Şifre"), EditLOGIN_PASSWORD);
    choice(left, QStringLiteral("Programa Giriş"), QStringLiteral("LOGIN_STATE"),
           {{QStringLiteral("Yönetici"), 0}, {QStringLiteral("Normal Kullanıcı"), 1},
            {QStringLiteral("Programa giremez"), 2}, {QStringLiteral("İşten Ayrıldı"), 5}});
    choice(left, QStringLiteral("Kullanıcı Grubu"), QStringLiteral("ROL_REF"),
           KullaniciGruplari(*DM));
    choice(left, QStringLiteral("Açılış Ekranı"), QStringLiteral("ACILIS_EKRANI"),
           TQonDM::ListeYukle({QString(), QStringLiteral("Puantaj"), QStringLiteral("Sicil")}, TListeIlkOge::Secilmemis));
    EditKISALTMA = text(left, QStringLiteral("Kısaltma"), QStringLiteral("KISALTMA"), 20);
    BuyukHarfTut(EditKISALTMA);
    text(left, QStringLiteral("Ünvan"), QStringLiteral("UNVAN"), 30);
    text(left, QStringLiteral("Görev"), QStringLiteral("GOREV"), 30);
    text(left, QStringLiteral("Satıcı Grubu Kodu"), QStringLiteral("GRUP_KODU"), 30);
    text(left, QStringLiteral("Özel Kod 1"), QStringLiteral("OZEL_KOD1"), 30);
    text(left, QStringLiteral("Özel Kod 2"), QStringLiteral("OZEL_KOD2"), 30);

    text(middle, QStringLiteral("Telefon"), QStringLiteral("TELEFON"), 30);
    text(middle, QStringLiteral("İç Hat"), QStringLiteral("TELEFON_IC_HAT"), 30);
    text(middle, QStringLiteral("E-Posta"), QStringLiteral("EPOSTA"), 50);
    QLineEdit *diger = text(middle, QStringLiteral("Diğer E-Postalar"), QStringLiteral("DIGER_EPOSTA"), 200);
    diger->setToolTip(QStringLiteral("Araya ; işareti koyarak birden fazla e-posta yazabilirsiniz."));
    auto *aciklama = new QPlainTextEdit(box);
    aciklama->setObjectName(QStringLiteral("MemoACIKLAMA"));
    aciklama->setTabChangesFocus(true);
    aciklama->setMaximumHeight(80);
    middle->addRow(QStringLiteral("Açıklama"), aciklama);
    Fields.Bind(aciklama, QStringLiteral("ACIKLAMA"));

    auto *onay = new QGroupBox(QStringLiteral(" Yetkiler "), box);
    auto *onayGrid = new QGridLayout(onay);
    const char *onayAdlari[] = {"Genel Onay Yet.", "Grup Onay Yet.", "Kişi Onay Yet."};
    const char *limitAlanlari[] = {"GENEL_ONAY_LIMIT", "GRUP_ONAY_LIMIT", "KISI_ONAY_LIMIT"};
    // Four boxes; the first three have an approval limit editor bound to its limit field, and the
    // fourth, Sekmeli Çalışma, has none. The boxes map by index to positions of YETKI1.
    for (int i = 0; i < 4; ++i) {
        CheckYetki[size_t(i)] = new QCheckBox(i < 3 ? QString::fromUtf8(onayAdlari[i]) : QStringLiteral("Sekmeli Çalışma"), onay);
        CheckYetki[size_t(i)]->setObjectName(QStringLiteral("CheckYetki%1").arg(i + 1));
        onayGrid->addWidget(CheckYetki[size_t(i)], i, 0);
        if (i < 3) {
            onayGrid->addWidget(new QLabel(QStringLiteral("Onay Limiti"), onay), i, 1);
            auto *limit = new TNumberEdit(2, onay);
            limit->setObjectName(QStringLiteral("Edit") + QLatin1String(limitAlanlari[i]));
            Fields.Bind(limit, QLatin1String(limitAlanlari[i]));
            onayGrid->addWidget(limit, i, 2);
            onayGrid->addWidget(new QLabel(QStringLiteral("EUR"), onay), i, 3);
        }
    }
    // The limit editors' column takes the spare width.
    onayGrid->setColumnStretch(2, 1);
    onay->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    middle->addRow(onay);
    auto *olcek = new TNumberEdit(0, box);
    olcek->setObjectName(QStringLiteral("EditGORUNTU_OLCEK"));
    Fields.Bind(olcek, QStringLiteral("GORUNTU_OLCEK"));
    middle->addRow(QStringLiteral("Görüntü Ölçek %"), olcek);

    auto *pictures = new QVBoxLayout;
    // Each picture panel embeds an image editor, and both panels share the height equally.
    auto picture = [&](const QString &title, const char *name) {
        auto *panel = new QGroupBox(title, box);
        panel->setObjectName(QLatin1String(name) + QStringLiteral("Panel"));
        TFormImageEditF *editor = TFormImageEditF::EmbedForm(panel);
        editor->setObjectName(QLatin1String(name));
        editor->ToolBar->setStyleSheet(QStringLiteral("QToolBar { border: 0px; }"));
        pictures->addWidget(panel, 1);
        return editor;
    };
    ResimFoto = picture(QStringLiteral(" Personel Fotoğrafı "), "ResimFoto");
    ResimImza = picture(QStringLiteral(" İmza ve Kaşe Taraması "), "ResimImza");

    auto *columns = new QWidget(box);
    auto *row = new QHBoxLayout(columns);
    row->setContentsMargins(0, 0, 0, 0);
    // The field columns keep their rows together at the top.
    for (QFormLayout *column : {left, middle}) {
        auto *v = new QVBoxLayout;
        v->addLayout(column);
        v->addStretch(1);
        // The left fields, middle fields and pictures share the width 5:6:4.
        row->addLayout(v, column == left ? 5 : 6);
        if (column == left)
            row->addSpacing(12);
    }
    row->addSpacing(12);
    row->addLayout(pictures, 4);
    FormLayout->addRow(columns);
    connect(ComboTIP, &QComboBox::currentIndexChanged, this, &TFormPersonelF::kindChanged);
}

int TFormPersonelF::KayitTipi() const
{
    // An inactive query gives 0, and any TIP that is not a group kind is reported as a user.
    const int tip = QueryF->Active() ? QueryF->Value(QStringLiteral("TIP")).toInt() : 0;
    return isGroupKind(tip) ? tip : int(ptKullanici);
}

void TFormPersonelF::YeniKayitVarsayilanlari()
{
    // A new row takes YeniKayitTipi only when it is a group kind. Groups start with LOGIN_STATE 2,
    // which cannot log in, users with 1, and both with a 100 % scale.
    QueryF->SetValue(QStringLiteral("TIP"), isGroupKind(YeniKayitTipi) ? YeniKayitTipi : int(ptKullanici));
    QueryF->SetValue(QStringLiteral("LOGIN_STATE"), isGroupKind(YeniKayitTipi) ? 2 : 1);
    QueryF->SetValue(QStringLiteral("GORUNTU_OLCEK"), 100);
}

void TFormPersonelF::FormShow()
{
    const int tip = KayitTipi();
    // A user row stays a user row; the other rows choose between role and everybody.
    if (isGroupKind(tip))
        ComboTIP->SetItems({{PersonelTipMetni(ptRol), int(ptRol)}, {PersonelTipMetni(ptHerkes), int(ptHerkes)}});
    else
        ComboTIP->SetItems({{PersonelTipMetni(ptKullanici), int(ptKullanici)}});
    // The value is set after the items are replaced, so it picks from the new list.
    ComboTIP->SetValue(tip);
    const bool editing = QueryF->State() == TDataSetState::Edit || QueryF->State() == TDataSetState::Insert;
    // The kind can be changed only while editing, and only between the two group kinds.
    ComboTIP->setEnabled(editing && isGroupKind(tip));

    // Cleared on each show; the placeholder only tells whether a stored password is present.
    EditLOGIN_PASSWORD->clear();
    const bool hasPassword = QueryF->Active() && !QueryF->AsString(QStringLiteral("LOGIN_PASSWORD")).isEmpty();
    EditLOGIN_PASSWORD->setPlaceholderText(hasPassword ? QStringLiteral("(değiştirmek için yeni şifreyi yazınız)")
                                                       : QStringLiteral("(şifre yok)"));
    EditLOGIN_PASSWORD->setReadOnly(!editing);
    // An inactive query reads the positions from an empty string.
    const auto checks = YetkiKonumlariOku(QueryF->Active() ? QueryF->AsString(QStringLiteral("YETKI1")) : QString());
    for (size_t i = 0; i < checks.size(); ++i) {
        CheckYetki[i]->setChecked(checks[i]);
        CheckYetki[i]->setEnabled(editing);
    }
    for (auto [editor, field] : {std::pair{ResimFoto, "RESIM"}, std::pair{ResimImza, "IMZA_RESIM"}}) {
        try {
            // A picture that fails to load is shown empty with a message, and the other picture is
            // still loaded.
            editor->SetResim(QueryF->Active() ? GetJpegImageFromBlobField(QueryF->Value(QLatin1String(field))) : TResim());
        } catch (const VemoError &e) {
            editor->SetResim(TResim());
            mesaj::Hata(this, e.message());
        }
        editor->SetReadOnly(!editing);
    }
    // Run after the edit state is known, so the account fields match the shown kind.
    kindChanged();
    TFormQueryF::FormShow();
}

bool TFormPersonelF::DegisiklikVar() const
{
    // The pictures are not bound fields, so their changes are added to the base check.
    return TFormQueryF::DegisiklikVar() || ResimFoto->Degisti() || ResimImza->Degisti();
}

void TFormPersonelF::kindChanged()
{
    // Roles and the everybody row do not log in: their account fields stay closed.
    const bool account = !isGroupKind(ComboTIP->Value().toInt());
    const bool editing = QueryF->State() == TDataSetState::Edit || QueryF->State() == TDataSetState::Insert;
    // Fields.Editor can give null, so each field is checked before its editor is enabled.
    for (const char *field : {"LOGIN_ID", "LOGIN_STATE", "ROL_REF"})
        if (QWidget *w = Fields.Editor(QLatin1String(field)))
            w->setEnabled(account && editing);
    EditLOGIN_PASSWORD->setEnabled(account && editing);
}

bool TFormPersonelF::KayitKontrol()
{
    // A new row has no REF yet, so the duplicate checks get -1 in place of the row's own REF.
    const int ref = QueryF->State() == TDataSetState::Insert ? -1 : QueryF->Value(QStringLiteral("REF")).toInt();
    try {
        // A database error during the duplicate checks stops the save with its message.
        if (PersonelDegeriKullanilmis(*DM, QStringLiteral("LOGIN_ID"), QueryF->AsString(QStringLiteral("LOGIN_ID")), ref)) {
            KontrolHatasi(QStringLiteral("LOGIN_ID"), QStringLiteral("Bu kullanıcı adı daha önce kullanılmış!"));
            return false;
        }
        if (PersonelDegeriKullanilmis(*DM, QStringLiteral("KISALTMA"), QueryF->AsString(QStringLiteral("KISALTMA")), ref)) {
            KontrolHatasi(QStringLiteral("KISALTMA"), QStringLiteral("Bu kısaltma daha önce kullanılmış!"));
            return false;
        }
    } catch (const VemoError &e) {
        KontrolHatasi(QString(), e.message());
        return false;
    }
    const QVariant olcek = QueryF->Value(QStringLiteral("GORUNTU_OLCEK"));
    // An empty scale is allowed; otherwise 50 to 300 inclusive, so 49 is rejected and 300 passes.
    if (!olcek.isNull() && (olcek.toInt() < 50 || olcek.toInt() > 300)) {
        KontrolHatasi(QStringLiteral("GORUNTU_OLCEK"), QStringLiteral("Görüntü ölçeği 50 ile 300 arasında olmalıdır!"));
        return false;
    }
    // The kind comes from the stored row. A group row takes the combo's choice when it is a group
    // kind, and a user row never changes kind.
    int tip = KayitTipi();
    if (isGroupKind(tip)) {
        const int chosen = ComboTIP->Value().toInt();
        tip = isGroupKind(chosen) ? chosen : tip;
        // One everybody row: the rights read the first one only.
        if (tip == ptHerkes && HerkesKaydiVar(*DM, ref)) {
            KontrolHatasi(QString(), QStringLiteral("Herkes kaydı daha önce eklenmiş!"));
            ComboTIP->setFocus();
            return false;
        }
    }

    // All checks have passed; from here the row's values are written.
    std::array<bool, 4> checks{};
    for (size_t i = 0; i < checks.size(); ++i)
        checks[i] = CheckYetki[i]->isChecked();
    // Merges the four box states into the existing YETKI1 text.
    QueryF->SetValue(QStringLiteral("YETKI1"), YetkiKonumlariYaz(QueryF->AsString(QStringLiteral("YETKI1")), checks));
    for (const char *field : {"EPOSTA", "DIGER_EPOSTA"}) {
        const QString name = QLatin1String(field);
        // Empty addresses stay null; the others are trimmed and passed through EPostaDuzelt.
        if (!QueryF->IsNull(name))
            QueryF->SetValue(name, EPostaDuzelt(QueryF->AsString(name).trimmed()));
    }
    // Both pictures are written on every save, fitted to KisiResimKutusu in both width and height.
    QueryF->SetValue(QStringLiteral("RESIM"), StoreJpegImageToBlobField(ResimFoto->Resim(), KisiResimKutusu, KisiResimKutusu));
    QueryF->SetValue(QStringLiteral("IMZA_RESIM"), StoreJpegImageToBlobField(ResimImza->Resim(), KisiResimKutusu, KisiResimKutusu));
    if (!QueryF->IsNull(QStringLiteral("KISALTMA")))
        QueryF->SetValue(QStringLiteral("KISALTMA"), IsimDuzelt(QueryF->AsString(QStringLiteral("KISALTMA")), 2));
    // The user name is trimmed and upper-cased with AnsiUpperCaseTr.
    if (!QueryF->IsNull(QStringLiteral("LOGIN_ID")))
        QueryF->SetValue(QStringLiteral("LOGIN_ID"), AnsiUpperCaseTr(QueryF->AsString(QStringLiteral("LOGIN_ID")).trimmed()));
    QueryF->SetValue(QStringLiteral("TIP"), tip);
    // For group rows a typed password is ignored and the password and role are cleared.
    if (isGroupKind(tip)) {
        // A role or the everybody row is never an account.
        QueryF->SetValue(QStringLiteral("LOGIN_STATE"), 2);
        QueryF->SetValue(QStringLiteral("LOGIN_PASSWORD"), QVariant());
        QueryF->SetValue(QStringLiteral("ROL_REF"), QVariant());
    } else if (!EditLOGIN_PASSWORD->text().isEmpty()) {
        QueryF->SetValue(QStringLiteral("LOGIN_PASSWORD"), HashPassword(EditLOGIN_PASSWORD->text()));
    }
    return true;
}
