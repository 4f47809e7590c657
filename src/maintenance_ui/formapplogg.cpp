/*
 * Lists the audit log in a query grid with a filter panel above it. Changing the user, either date
 * or the table name builds a condition through applogsorgusu, and the search re-runs only when
 * that condition changed. The grid shows four columns, keeps the rest declared but hidden, and
 * counts rows under the date column. Editing actions are hidden or disabled, and the edit action
 * opens TFormAppLogF for the current row. KayitGecmisiAc opens the same list modally, limited to
 * one record's history.
 */
#include "formapplogg.h"
#include "formapplogf.h"

#include "core/verror.h"
#include "data/dm.h"
#include "forms/datagrid.h"
#include "forms/dbeditors.h"
#include "forms/mesaj.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Lookup items for the TIP column, in the order applogsorgusu::Tipler gives them, so the grid
// shows type names instead of codes.
QList<TLookUpItem> tipKalemleri()
{
    QList<TLookUpItem> r;
    for (const auto &[kod, ad] : applogsorgusu::Tipler())
        r << TLookUpItem{kod, ad};
    return r;
}

} // namespace

TFormAppLogG::TFormAppLogG(QWidget *parent) : TFormQueryG_V11(parent)
{
    setWindowTitle(QStringLiteral("İşlem Akışı İzleme"));
    QueryEsitle(*DM->Applog);
    ListeTanimla(applogsorgusu::Tanim(DM->dialect()));
    DB_MaxRecords = 500;
    // The same text is the display format of the footer count and of each group's count.
    const QString kayit = QStringLiteral(",0 Kayıt");
    // Only TARIH, ENT_TABLE_NAME, PERSONEL_LOGIN_ID and ACIKLAMA are visible. The hidden columns,
    // among them the day, week and month forms of the date, are declared so the grid knows their
    // type, caption and width.
    Grid->SetColumns({TGridColumn::DateTime(QStringLiteral("TARIH"), QStringLiteral("Tarih + Saat"), 150),
                      TGridColumn::Text(QStringLiteral("ENT_TABLE_NAME"), QStringLiteral("Tablo Adı"), 120),
                      TGridColumn::Text(QStringLiteral("PERSONEL_LOGIN_ID"), QStringLiteral("Personel (Kısaltma)"), 140),
                      TGridColumn::Text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 420),
                      TGridColumn::Integer(QStringLiteral("REF"), QStringLiteral("Referans")).Hidden(),
                      TGridColumn::LookUp(QStringLiteral("TIP"), QStringLiteral("Kayıt Türü"), tipKalemleri(), 90).Hidden(),
                      TGridColumn::Date(QStringLiteral("TARIH_TARIH"), QStringLiteral("Tarih"), 80).Hidden(),
                      TGridColumn::Text(QStringLiteral("TARIH_HAFTA"), QStringLiteral("Hafta"), 90).Hidden(),
                      TGridColumn::Text(QStringLiteral("TARIH_AY"), QStringLiteral("Ay"), 70).Hidden(),
                      TGridColumn::Integer(QStringLiteral("ENT_TIP"), QStringLiteral("Kaynak Türü")).Hidden(),
                      TGridColumn::Integer(QStringLiteral("ENT_REF"), QStringLiteral("Kaynak Referans")).Hidden(),
                      TGridColumn::Integer(QStringLiteral("PERSONEL_REF"), QStringLiteral("Personel Referans")).Hidden(),
                      TGridColumn::Text(QStringLiteral("PERSONEL_ADI"), QStringLiteral("Personel Adı"), 140).Hidden(),
                      TGridColumn::Text(QStringLiteral("PERSONEL_EPOSTA"), QStringLiteral("Personel E-Posta"), 140).Hidden(),
                      TGridColumn::DateTime(QStringLiteral("BASLAMA"), QStringLiteral("Başlama"), 130).Hidden(),
                      TGridColumn::DateTime(QStringLiteral("BITIS"), QStringLiteral("Bitiş"), 130).Hidden(),
                      TGridColumn::Text(QStringLiteral("AYRINTI"), QStringLiteral("Ayrıntı"), 200).Hidden(),
                      TGridColumn::Integer(QStringLiteral("KAYIT_DURUM"), QStringLiteral("Kayıt Durum")).Hidden(),
                      TGridColumn::Text(QStringLiteral("KAYIT_GECMIS"), QStringLiteral("Kayıt Geçmiş"), 120).Hidden(),
                      TGridColumn::Integer(QStringLiteral("KAYIT_APERSONEL_REF"), QStringLiteral("Kaydeden Ref.")).Hidden(),
                      TGridColumn::Text(QStringLiteral("EKLEYEN_ID"), QStringLiteral("Kaydeden ID"), 90).Hidden(),
                      TGridColumn::DateTime(QStringLiteral("KAYIT_ATRH"), QStringLiteral("Kayıt Tarihi"), 130).Hidden(),
                      TGridColumn::Integer(QStringLiteral("KAYIT_UPERSONEL_REF"), QStringLiteral("Son Günc. Ref.")).Hidden(),
                      TGridColumn::Text(QStringLiteral("GUNCELLEYEN_ID"), QStringLiteral("Son Günc. ID"), 90).Hidden(),
                      TGridColumn::DateTime(QStringLiteral("KAYIT_UTRH"), QStringLiteral("Son Günc. Trh."), 130).Hidden()});
    Grid->AddFooterSummary(QStringLiteral("TARIH"), TSummaryKind::Count, kayit);
    Grid->AddGroupSummary(QStringLiteral("TARIH"), TSummaryKind::Count, kayit);

    // The cast presumes the list tab's layout is a QVBoxLayout; inserting at index 1 places the
    // filter panel right after its first item.
    auto *sayfa = static_cast<QVBoxLayout *>(TabSheetListe->layout());
    sayfa->insertWidget(1, filtrePaneli());
    // The filter panel is already in the tab's layout when construction is completed here.
    OlusturmaTamamla();

    // The log is read, never written here.
    for (QAction *a : {ActionKayitEkle, ActionKayitSil, ActionKayitGecmis}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
    for (QAction *a : {ActionKayitSec, ActionKayitIptal, ActionKayitKopyala, ActionDegistirKaydet})
        a->setEnabled(false);
    // The edit action keeps its slot, KayitDegistir, which here only opens the read-only detail,
    // so it is renamed to match.
    ActionKayitDegistir->setText(QStringLiteral("Kayda Bak"));
    ActionKayitDegistir->setToolTip(QStringLiteral("Kayıt ayrıntısına bak"));
    resize(1000, 600);
}

QWidget *TFormAppLogG::filtrePaneli()
{
    auto *panel = new QWidget(TabSheetListe);
    panel->setObjectName(QStringLiteral("PanelFiltre"));
    auto *l = new QHBoxLayout(panel);
    l->setContentsMargins(4, 2, 4, 2);
    EditPersonel = new QComboBox(panel);
    EditPersonel->setObjectName(QStringLiteral("EditPersonel"));
    // Data 0 stands for every user: Filtre passes it on as the user reference.
    EditPersonel->addItem(QStringLiteral("<Tamamı>"), 0);
    try {
        // Only personnel rows with TIP = 1 are offered, sorted by the dialect's Turkish ordering
        // expression of ADI.
        auto q = DM->OpenSQL(QStringLiteral("select REF, ADI from TBL_PERSONEL where TIP = 1 order by ") +
                             DM->dialect().turkishOrderExpr(QStringLiteral("ADI")));
        // IsEmpty is checked before Eof, so an empty result adds nothing.
        for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
            EditPersonel->addItem(q->AsString(QStringLiteral("ADI")), q->Value(QStringLiteral("REF")));
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
    EditIlkTarih = new TDateEdit(panel);
    EditIlkTarih->setObjectName(QStringLiteral("EditIlkTarih"));
    EditSonTarih = new TDateEdit(panel);
    EditSonTarih->setObjectName(QStringLiteral("EditSonTarih"));
    EditTabloAdi = new QLineEdit(panel);
    EditTabloAdi->setObjectName(QStringLiteral("EditTabloAdi"));
    EditTabloAdi->setClearButtonEnabled(true);
    l->addWidget(new QLabel(QStringLiteral("Personel"), panel));
    l->addWidget(EditPersonel, 2);
    l->addWidget(new QLabel(QStringLiteral("İlk Tarih"), panel));
    l->addWidget(EditIlkTarih, 1);
    l->addWidget(new QLabel(QStringLiteral("Son Tarihi"), panel));
    l->addWidget(EditSonTarih, 1);
    l->addWidget(new QLabel(QStringLiteral("Tablo Adı"), panel));
    l->addWidget(EditTabloAdi, 2);
    connect(EditPersonel, &QComboBox::currentIndexChanged, this, &TFormAppLogG::filtreUygula);
    // The date editors are cast to QLineEdit and use its editingFinished; each of the three fields
    // runs filtreUygula on Enter or when it loses focus.
    for (QLineEdit *e : {static_cast<QLineEdit *>(EditIlkTarih), static_cast<QLineEdit *>(EditSonTarih), EditTabloAdi})
        connect(e, &QLineEdit::editingFinished, this, &TFormAppLogG::filtreUygula);
    return panel;
}

applogsorgusu::TFiltre TFormAppLogG::Filtre() const
{
    // Reads the four filter widgets at call time; with "<Tamamı>" selected, the user reference is
    // 0.
    return {EditPersonel->currentData().toInt(), EditIlkTarih->date(), EditSonTarih->date(), EditTabloAdi->text()};
}

void TFormAppLogG::filtreUygula()
{
    const QString kosul = applogsorgusu::FiltreKosulu(Filtre(), DM->dialect());
    // editingFinished fires on every focus loss, so an unchanged condition returns here without
    // re-running the query.
    if (kosul == EkSartlar)
        return;
    EkSartlar = kosul;
    // While the query is closed, the condition is only stored in EkSartlar for the next search.
    if (QueryG->Active())
        Bul(false);
}

void TFormAppLogG::KayitDegistir(bool)
{
    // Nothing opens on a closed or empty list, or when the current key is not positive. The
    // sadeceGoster flag is not used, because the detail is always read only.
    if (!QueryG->Active() || QueryG->IsEmpty() || CurrentKey() <= 0)
        return;
    // The dialog takes the values of QueryG's current row in its constructor.
    TFormAppLogF f(*QueryG, this);
    f.exec();
}

void TFormAppLogG::KayitGecmisiAc(QWidget *parent, const QString &tablo, int anahtar)
{
    // A new list on the stack. BaslangicSartlari is set before exec, so it already holds the
    // condition that listesorgusu::KayitGecmisiKosulu builds from the table name and key when the
    // dialog is shown.
    TFormAppLogG f(parent);
    f.BaslangicSartlari = listesorgusu::KayitGecmisiKosulu(tablo, anahtar);
    f.exec();
}
