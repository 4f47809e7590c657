/*
 * The user list screen: it binds the grid to DM->Personel, defines its columns and builds
 * TFormPersonelF as its record form, then adds toolbar actions for adding a role row, opening the
 * rights form and sending bulk SMS. "Ekle" and "Grup Ekle" open the same record form, and the kind
 * of the new row reaches it only through YeniKayitTipi. That field is set in FormFAfterCreate when
 * the record opens in a tab, and around YeniKayitAc in GrupEkle when it opens modally. The rights
 * form is built once per list and kept in a QPointer, and it is shown through a static function
 * object that callers can replace.
 */
#include "formpersonelg.h"
#include "formmenuyetkif.h"
#include "formpersonelf.h"
#include "users/personelkurallari.h"

#include "core/verror.h"
#include "data/dm.h"
#include "forms/datagrid.h"
#include "forms/mesaj.h"
#include "messaging_ui/formtoplumesajf.h"

#include <QAction>
#include <QToolBar>

namespace {
// Lookup items for the TIP column, in the order user, role, everybody. The texts come from
// PersonelTipMetni.
QList<TLookUpItem> tipItems()
{
    return {{int(ptKullanici), PersonelTipMetni(ptKullanici)},
            {int(ptRol), PersonelTipMetni(ptRol)},
            {int(ptHerkes), PersonelTipMetni(ptHerkes)}};
}
} // namespace

// Returns a reference to a single function-local static. Assigning through it changes how every
// later Yetkiler call shows the form, in every list. By default it runs the form modally with exec
// and returns the result, which Yetkiler ignores.
std::function<int(TFormMenuYetkiF &)> &TFormPersonelG::YetkiFormuGosterici()
{
    static std::function<int(TFormMenuYetkiF &)> f = [](TFormMenuYetkiF &form) { return form.exec(); };
    return f;
}

TFormPersonelG::TFormPersonelG(QWidget *parent) : TFormQueryG_V11(parent)
{
    setWindowTitle(QStringLiteral("Personel Bilgileri"));
    QueryEsitle(*DM->Personel);
    ListeTanimla(PersonelListesiTanimi());
    // The record form opened from this list is built here as a TFormPersonelF, which
    // FormFAfterCreate and GrupEkle cast back to.
    FormFClass = [](QWidget *p) { return new TFormPersonelF(p); };

    // Every action gets a widget-with-children shortcut context, so its key fires only while focus
    // is inside this list.
    auto action = [this](const char *name, const QString &text, const QString &hint, const QKeySequence &key = {}) {
        return AddAction(name, text, hint, key, Qt::WidgetWithChildrenShortcut);
    };
    ActionYetkiler = action("ActionYetkiler", QStringLiteral("Yetkiler"), QStringLiteral("Menü yetkileri"));
    // Insert belongs to "Ekle"; two actions on one key would both stay silent.
    ActionGrupEkle = action("ActionGrupEkle", QStringLiteral("Grup Ekle"), QStringLiteral("Yeni grup ekle"),
                            QKeySequence(Qt::CTRL | Qt::Key_Insert));
    ActionTopluSms = action("ActionTopluSms", QStringLiteral("Toplu SMS"), QStringLiteral("Toplu SMS gönder"));
    // The grid is handed over with TELEFON as the number column and ADI as the name column. The
    // template text carries an [$ADI] placeholder.
    connect(ActionTopluSms, &QAction::triggered, this, [this] {
        TFormTopluMesajF::Ac(this, Grid, QStringLiteral("TELEFON"), QStringLiteral("ADI"),
                             QStringLiteral("Sayin [$ADI]. Sizi saygiyla selamlar hayirli bir gun dileriz."));
    });
    connect(ActionYetkiler, &QAction::triggered, this, &TFormPersonelG::Yetkiler);
    connect(ActionGrupEkle, &QAction::triggered, this, &TFormPersonelG::GrupEkle);
    // The three actions follow a separator, after whatever the base toolbar already holds.
    ToolBar->addSeparator();
    ToolBar->addAction(ActionGrupEkle);
    ToolBar->addAction(ActionYetkiler);
    ToolBar->addAction(ActionTopluSms);

    // LOGIN_STATE codes 3 and 4 have no entry in this lookup.
    const QList<TLookUpItem> loginStates = {{0, QStringLiteral("Yönetici")},
                                            {1, QStringLiteral("Normal Kullanıcı")},
                                            {2, QStringLiteral("Programa giremez")},
                                            {5, QStringLiteral("İşten Ayrıldı")}};
    const QList<TLookUpItem> screens = {{1, QStringLiteral("Puantaj")}, {2, QStringLiteral("Sicil")}};
    // Column field names must match the fields of the Personel query.
    Grid->SetColumns({TGridColumn::Integer(QStringLiteral("REF"), QStringLiteral("Referans"), 70),
                      TGridColumn::LookUp(QStringLiteral("TIP"), QStringLiteral("Kayıt Türü"), tipItems(), 110),
                      TGridColumn::Text(QStringLiteral("ROL_ADI"), QStringLiteral("Kull.Grubu"), 120),
                      TGridColumn::Text(QStringLiteral("ADI"), QStringLiteral("Personel Adı"), 180),
                      TGridColumn::Text(QStringLiteral("KISALTMA"), QStringLiteral("Kısaltma"), 80),
                      TGridColumn::LookUp(QStringLiteral("ACILIS_EKRANI"), QStringLiteral("Açılış Ekranı"), screens, 90),
                      TGridColumn::Text(QStringLiteral("TELEFON"), QStringLiteral("Telefon"), 110),
                      TGridColumn::Text(QStringLiteral("TELEFON_IC_HAT"), QStringLiteral("İç Hat"), 60),
                      TGridColumn::Text(QStringLiteral("EPOSTA"), QStringLiteral("E-Posta"), 160),
                      TGridColumn::Text(QStringLiteral("DIGER_EPOSTA"), QStringLiteral("Diğer E-Posta"), 160),
                      TGridColumn::Text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 160),
                      TGridColumn::LookUp(QStringLiteral("LOGIN_STATE"), QStringLiteral("Programa Giriş"), loginStates, 120),
                      TGridColumn::Text(QStringLiteral("LOGIN_ID"), QStringLiteral("Giriş Kodu"), 100),
                      TGridColumn::Text(QStringLiteral("UNVAN"), QStringLiteral("Ünvan"), 100),
                      TGridColumn::Text(QStringLiteral("GOREV"), QStringLiteral("Görev"), 100),
                      TGridColumn::Text(QStringLiteral("OZEL_KOD1"), QStringLiteral("Özel Kod 1"), 80),
                      TGridColumn::Text(QStringLiteral("OZEL_KOD2"), QStringLiteral("Özel Kod 2"), 80),
                      TGridColumn::Text(QStringLiteral("GRUP_KODU"), QStringLiteral("Grup Kodu"), 80),
                      TGridColumn::Text(QStringLiteral("SON_TEMA_ADI"), QStringLiteral("Son Tema"), 90)});
    OlusturmaTamamla();
}

// The base calls this after creating a record form for an action. A form opened by ActionGrupEkle
// gets the role kind, and any other trigger, including a null one, gets the user kind. A form that
// is not a TFormPersonelF is left as it is.
void TFormPersonelG::FormFAfterCreate(TFormQueryF *form, QAction *trigger)
{
    if (auto *f = qobject_cast<TFormPersonelF *>(form))
        f->YeniKayitTipi = trigger == ActionGrupEkle ? int(ptRol) : int(ptKullanici);
}

void TFormPersonelG::GrupEkle()
{
    try {
        // In tabbed mode, or when more than one page is open, the record opens in a tab with
        // ActionGrupEkle as the trigger, and FormFAfterCreate sets its kind. The code below
        // handles only the modal path.
        if (SekmeliGosterim || PageControl->count() > 1)
            return SekmedeAc(-1, ActionGrupEkle);
        auto *f = qobject_cast<TFormPersonelF *>(CheckFormF());
        // A null or other-typed form ends the action silently.
        if (!f)
            return;
        // The form is shared with "Ekle": the new row's kind is set for this opening only.
        f->YeniKayitTipi = ptRol;
        f->YeniKayitAc();
        // The kind goes back to user right after YeniKayitAc and before the form is shown, so a
        // later "Ekle" on the same form creates a user row. For example, Grup Ekle and then Ekle
        // gives TIP 3 and then TIP 1.
        f->YeniKayitTipi = ptKullanici;
        // Nothing is shown when opening the new record failed. On Accepted, a short message
        // appears and KapatAc receives the saved row's SonKayitRef.
        if (!f->OpenFailed() && ModalGosterici()(*f) == QDialog::Accepted) {
            ShowProgressMessage(QStringLiteral("Kayıt eklendi!"), 700);
            KapatAc(true, f->SonKayitRef);
        }
    } catch (const VemoError &e) {
        // A VemoError from opening or showing is reported in a message box instead of leaving the
        // slot.
        mesaj::Hata(this, e.message());
    }
}

void TFormPersonelG::Yetkiler()
{
    // A current data row is required; on an empty list nothing opens.
    if (!checkDataRow())
        return;
    const int key = CurrentKey();
    // m_yetkiFormu is a QPointer, so it reads null once the form is destroyed, and a new one is
    // built here. The form gets no parent widget and is flagged as a top-level window.
    if (!m_yetkiFormu) {
        m_yetkiFormu = new TFormMenuYetkiF(nullptr, this);
        m_yetkiFormu->setWindowFlag(Qt::Window);
    }
    // Each call points the single form at the selected row and reloads it, so pressing Yetkiler on
    // another row shows that row's rights.
    m_yetkiFormu->PersonelRef = key;
    m_yetkiFormu->Yukle();
    YetkiFormuGosterici()(*m_yetkiFormu);
}
