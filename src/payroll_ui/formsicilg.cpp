/*
 * Builds the employee register list over DM->Sicil with its grid columns, a factory for the detail
 * form and a bulk SMS action, and also serves as a modal picker for other screens. SicilSec
 * creates the form and calls SeciciHazirla, which switches it to picker mode and remembers a code.
 * showEvent then moves the grid to that code once the form is shown. If the dialog ends as
 * Accepted, Secim reads the current row. The dialog is run through the static SeciciGosterici,
 * which can be replaced to drive the picker without a real modal loop.
 */
#include "formsicilg.h"
#include "payroll/listesorgulari.h"
#include "formsicilf.h"
#include "payroll/sicilsecenekleri.h"

#include "data/dm.h"
#include "forms/datagrid.h"
#include "messaging_ui/formtoplumesajf.h"

#include <QAction>
#include <QToolBar>

TFormSicilG::TFormSicilG(QWidget *parent) : TFormQueryG_V11(parent)
{
    setWindowTitle(QStringLiteral("Sicil Bilgileri"));
    QueryEsitle(*DM->Sicil);
    ListeTanimla(SicilListesiTanimi());
    FormFClass = [](QWidget *p) { return new TFormSicilF(p); };

    // Options with a null Value are skipped, so they never appear among the lookup values of
    // BORDRO_TURU.
    QList<TLookUpItem> turler;
    for (const TListeOgesi &o : sicilsecenekleri::BordroTurleri())
        if (!o.Value.isNull())
            turler.append({o.Value, o.Text});
    QList<TGridColumn> columns{
        TGridColumn::LookUp(QStringLiteral("BORDRO_TURU"), QStringLiteral("Bordro Türü"), turler, 120),
        TGridColumn::Text(QStringLiteral("ADSOY"), QStringLiteral("Adı, Soyadı"), 200),
        TGridColumn::Text(QStringLiteral("TC_KIMLIK"), QStringLiteral("TC Kimlik"), 100),
        TGridColumn::Date(QStringLiteral("ISE_GIRIS_TARIHI"), QStringLiteral("İşe Giriş Trh."), 90),
        TGridColumn::Date(QStringLiteral("ISTEN_CIKIS_TARIHI"), QStringLiteral("İşten Çıkış Trh."), 95),
        TGridColumn::Number(QStringLiteral("UCRET"), QStringLiteral("Ücret"), 2, 90),
        TGridColumn::Text(QStringLiteral("ISYERI_ADI"), QStringLiteral("İşyeri Adı"), 180)};
    // Every other column of the query is at hand in the column chooser.
    const QStringList shown{QStringLiteral("BORDRO_TURU"), QStringLiteral("ADSOY"), QStringLiteral("TC_KIMLIK"),
                            QStringLiteral("ISE_GIRIS_TARIHI"), QStringLiteral("ISTEN_CIKIS_TARIHI"),
                            QStringLiteral("UCRET"), QStringLiteral("ISYERI_ADI")};
    // Each table column not named in `shown` is appended as hidden text, which keeps it out of the
    // way but lets the user reveal it; the visible ones are not added twice.
    for (const schema::Column &c : schema::definition().table(DM->Sicil->TableName)->columns)
        if (!shown.contains(c.name))
            columns.append(TGridColumn::Text(c.name, c.name, 90).Hidden());
    // These three are appended by name, apart from the schema loop, so they are present whatever
    // the table definition lists.
    for (const char *extra : {"ISYERI_KOD", "EKLEYEN_ID", "GUNCELLEYEN_ID"})
        columns.append(TGridColumn::Text(QString::fromLatin1(extra), QString::fromLatin1(extra), 90).Hidden());
    // Hidden columns other than ADSOY have their kind set to Auto, which replaces the Text kind
    // given to them above.
    for (TGridColumn &c : columns)
        if (!c.Visible && c.FieldName != u"ADSOY")
            c.Kind = TGridColumnKind::Auto;
    Grid->SetColumns(columns);
    ActionTopluSms = AddAction("ActionTopluSms", QStringLiteral("Toplu SMS"), QStringLiteral("Listedeki personele toplu SMS gönder"),
                               {}, Qt::WidgetWithChildrenShortcut);
    connect(ActionTopluSms, &QAction::triggered, this, [this] {
        // TEL1 is passed as the phone field and ADSOY as the name field, and the message text uses
        // the [$ADSOY] placeholder.
        TFormTopluMesajF::Ac(this, Grid, QStringLiteral("TEL1"), QStringLiteral("ADSOY"),
                             QStringLiteral("Sayin [$ADSOY]. Sizi saygiyla selamlar hayirli bir gun dileriz."));
    });
    ToolBar->addSeparator();
    ToolBar->addAction(ActionTopluSms);
    OlusturmaTamamla();
}

void TFormSicilG::SeciciHazirla(const QString &kod)
{
    Siralama = SicilSeciciSiralamasi();
    // The header describes a zero limit as loading every row, so the later Locate can reach any
    // code, not only those in a first page.
    DB_MaxRecords = 0;
    ActionKayitSec->setVisible(true);
    // The code is only stored here; positioning waits for showEvent.
    m_konumKod = kod;
}

void TFormSicilG::showEvent(QShowEvent *e)
{
    TFormQueryG_V11::showEvent(e);
    // An empty code leaves the grid where it is; Locate runs only after the base class has handled
    // the show.
    if (!m_konumKod.isEmpty())
        Grid->Locate(QStringLiteral("KOD"), m_konumKod);
}

std::optional<TSicilSecimi> TFormSicilG::Secim() const
{
    const int key = CurrentKey();
    // A negative key means there is no current row, for example in an empty list, so no choice is
    // returned.
    if (key < 0)
        return std::nullopt;
    return TSicilSecimi{key, QueryG->AsString(QStringLiteral("KOD")), QueryG->AsString(QStringLiteral("ADI"))};
}

std::function<int(TFormSicilG &)> &TFormSicilG::SeciciGosterici()
{
    // A function-local static shared by every picker: replacing it changes how all later SicilSec
    // calls run the dialog.
    static std::function<int(TFormSicilG &)> shower = [](TFormSicilG &f) { return f.exec(); };
    return shower;
}

std::optional<TSicilSecimi> TFormSicilG::SicilSec(QWidget *parent, const QString &kod)
{
    TFormSicilG f(parent);
    f.SeciciHazirla(kod);
    // Anything other than Accepted, such as a cancel or a closed window, yields no choice.
    if (SeciciGosterici()(f) != QDialog::Accepted)
        return std::nullopt;
    return f.Secim();
}
