/*
 * List form of the stored designs of one report id over the RptDsgn query, with extra actions that
 * make a row the default, toggle its state or open it in the designer. Each action works on the
 * current row's key and then reloads the list positioned on that key through KapatAc(true, ref).
 * Tasarla loads the row into the module's working report RM->GenelRapor, runs the designer hook
 * and writes the result back unless the row is the original or the user declines. TasarimSec shows
 * the list modally as a chooser and loads the chosen row into the caller's report. The designer
 * and chooser hooks are function-local statics returned by reference, so assigning through them
 * changes them for every later call.
 */
#include "formrptdsgng.h"
#include "formrptdsgnf.h"

#include "core/verror.h"
#include "data/currentuser.h"
#include "data/dm.h"
#include "data/query.h"
#include "forms/datagrid.h"
#include "forms/mesaj.h"
#include "reports/rapor.h"
#include "reports/rm.h"
#include "reports/tasarimlistesi.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

TFormRptDsgnG::TFormRptDsgnG(int raporTuru, QWidget *parent) : TFormQueryG_V11(parent), RaporTuru(raporTuru)
{
    setObjectName(QStringLiteral("FormRptDsgnG"));
    setWindowTitle(QStringLiteral("Rapor Tasarımları"));
    SekmeliGosterim = false;
    DB_MaxRecords = 0;
    QueryEsitle(*DM->RptDsgn);
    ListeTanimla(RaporTasarimListesiTanimi());
    // The start condition limits the rows to designs of this report id.
    BaslangicSartlari = RaporTasarimKosulu(raporTuru);
    // Each edit form gets this list's RaporTuru, which it uses for the new row's name and writes
    // as RAPOR_ID on save.
    FormFClass = [this](QWidget *p) {
        auto *f = new TFormRptDsgnF(p);
        f->RaporTuru = RaporTuru;
        return f;
    };
    // Copy is offered here; the edit form recognises the copy by KopyaKayitRef and clears its
    // name, flags and state.
    ActionKayitKopyala->setVisible(true);
    ActionKayitKopyala->setEnabled(true);

    ActionVarsayilanYap = AddAction("ActionVarsayilanYap", QStringLiteral("Varsayılan Yap"),
                                    QStringLiteral("Varsayılan rapor olarak ata"));
    ActionTasarla = AddAction("ActionTasarla", QStringLiteral("Tasarla"), QStringLiteral("Rapor tasarımını değiştir"));
    ActionAktifPasifYap = AddAction("ActionAktifPasifYap", QStringLiteral("Aktif/Pasif Yap"), QStringLiteral("Aktif/pasif yap"));
    connect(ActionVarsayilanYap, &QAction::triggered, this, &TFormRptDsgnG::VarsayilanYap);
    connect(ActionTasarla, &QAction::triggered, this, &TFormRptDsgnG::Tasarla);
    connect(ActionAktifPasifYap, &QAction::triggered, this, &TFormRptDsgnG::AktifPasifYap);
    ToolBar->addSeparator();
    ToolBar->addAction(ActionVarsayilanYap);
    ToolBar->addAction(ActionTasarla);

    auto *menu = new QMenu(this);
    for (QAction *a : {ActionKayitEkle, ActionKayitDegistir, ActionKayitSil, ActionKayitSec, ActionKayitKopyala,
                       ActionYenile})
        menu->addAction(a);
    menu->addSeparator();
    menu->addActions({ActionTasarla, ActionVarsayilanYap, ActionAktifPasifYap});
    menu->addSeparator();
    menu->addAction(ActionPrintGrid);
    // The row menu groups the record actions, then the design actions, then printing.
    Grid->SetRowContextMenu(menu);

    Grid->SetColumns({TGridColumn::Integer(QStringLiteral("REF"), QStringLiteral("Kayıt No")).Hidden(),
                      TGridColumn::Integer(QStringLiteral("SIRA"), QStringLiteral("Sıra"), 45),
                      TGridColumn::Text(QStringLiteral("ADI"), QStringLiteral("Rapor Adı"), 260),
                      TGridColumn::Text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 200).Hidden(),
                      TGridColumn::Check(QStringLiteral("VARSAYILAN"), QStringLiteral("Varsayılan"), 70),
                      TGridColumn::Check(QStringLiteral("ORIJINAL"), QStringLiteral("Orijinal"), 60),
                      TGridColumn::Number(QStringLiteral("RAPOR_BUYUKLUGU_KB"), QStringLiteral("Rap.Boyutu (KB)"), 0, 95),
                      TGridColumn::Integer(QStringLiteral("KAYIT_APERSONEL_REF"), QStringLiteral("Kaydeden Ref")).Hidden(),
                      TGridColumn::LookUp(QStringLiteral("KAYIT_DURUM"), QStringLiteral("Kayıt Durum"),
                                          {{0, QStringLiteral("Aktif")}, {1, QStringLiteral("Kapali")}}, 75),
                      TGridColumn::Text(QStringLiteral("EKLEYEN_ID"), QStringLiteral("Ekleyen"), 80),
                      TGridColumn::DateTime(QStringLiteral("KAYIT_ATRH"), QStringLiteral("Kayıt Tarihi")),
                      TGridColumn::Integer(QStringLiteral("KAYIT_UPERSONEL_REF"), QStringLiteral("Son Güncel. Personel Ref")).Hidden(),
                      TGridColumn::Text(QStringLiteral("GUNCELLEYEN_ID"), QStringLiteral("Son Güncelleyen"), 95),
                      TGridColumn::DateTime(QStringLiteral("KAYIT_UTRH"), QStringLiteral("Son Güncel. Trh.")),
                      TGridColumn::Integer(QStringLiteral("RAPOR_ID"), QStringLiteral("Rapor ID"), 60)});
    // Counts the rows in the footer under the name column.
    Grid->AddFooterSummary(QStringLiteral("ADI"), TSummaryKind::Count, QStringLiteral(",0 Kayıt"));
    OlusturmaTamamla();
}

void TFormRptDsgnG::VarsayilanYap()
{
    if (!checkDataRow())
        return;
    const int ref = CurrentKey();
    try {
        // A failure is shown, but the list is still reloaded on the same key so the grid shows
        // what is stored.
        TasarimVarsayilanYap(*DM, ref);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
    KapatAc(true, ref);
}

void TFormRptDsgnG::AktifPasifYap()
{
    if (!checkDataRow())
        return;
    const int ref = CurrentKey();
    try {
        // As in VarsayilanYap, the list is reloaded on the row's key even after a failure.
        TasarimAktifPasifYap(*DM, ref);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
    KapatAc(true, ref);
}

void TFormRptDsgnG::Tasarla()
{
    // Without the report module the action does nothing and says nothing.
    if (!checkDataRow() || !RM)
        return;
    const int ref = CurrentKey();
    const bool orijinal = QueryG->Value(QStringLiteral("ORIJINAL")).toInt() == 1;
    // For the original row the user is warned; going on opens the designer, but nothing is saved
    // afterwards.
    if (orijinal
        && !mesaj::Soru(this, QStringLiteral("Orijinal tasarımı değiştiremezsiniz. İşlem sonunda değişiklikler "
                                             "kaydedilmeyecektir!\nBu tasarım üzerinde çalışmak için önce kopyasını "
                                             "oluşturun ve kopya üzerinde çalışın.")))
        return;
    try {
        // A load failure is shown and the designer is not opened.
        RM->LoadDesignByRef(ref, RM->GenelRapor);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return;
    }
    const QString adi = QueryG->Value(QStringLiteral("ADI")).toString();
    if (!adi.isEmpty()) {
        // Name and description become the three-digit report id and the name, e.g. RAPOR_ID 7 and
        // ADI "Bordro" give "007 - Bordro".
        const QString baslik = QStringLiteral("%1 - %2").arg(QueryG->Value(QStringLiteral("RAPOR_ID")).toInt(), 3, 10, QLatin1Char('0')).arg(adi);
        RM->GenelRapor.Tasarim.Adi = baslik;
        RM->GenelRapor.Tasarim.Aciklama = baslik;
    }
    // The save question below is asked whatever the designer returns.
    Tasarimci()(this, RM->GenelRapor);
    if (orijinal || !mesaj::Soru(this, QStringLiteral("Rapor kaydedilsin mi?")))
        return;
    try {
        // False means the row could not be located; the list is then not reloaded.
        if (!TasarimiSatiraYaz(*DM, ref, RM->GenelRapor, CurrentUser.Ref)) {
            mesaj::Hata(this, QStringLiteral("Kayda konumlanılamadı. Rapor kaydedilemedi!"));
            return;
        }
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return;
    }
    KapatAc(true, ref);
}

std::function<bool(QWidget *, TRapor &)> &TFormRptDsgnG::Tasarimci()
{
    // Default hook: shows that no designer is present and reports no change; a build with the
    // designer assigns its own.
    static std::function<bool(QWidget *, TRapor &)> tasarimci = [](QWidget *p, TRapor &) {
        mesaj::Hata(p, QStringLiteral("Rapor tasarımcısı bu kurulumda yok."));
        return false;
    };
    return tasarimci;
}

std::function<int(TFormRptDsgnG &)> &TFormRptDsgnG::SeciciGosterici()
{
    // Default: the plain modal exec, whose result TasarimSec compares with QDialog::Accepted.
    static std::function<int(TFormRptDsgnG &)> gosterici = [](TFormRptDsgnG &f) { return f.exec(); };
    return gosterici;
}

int TasarimSec(QWidget *parent, int raporId, TRapor &rapor)
{
    // Without the report module nothing is shown and 0 is returned.
    if (!RM)
        return 0;
    try {
        TFormRptDsgnG f(raporId, parent);
        // The list is read once to learn whether the report id has any design.
        f.KapatAc(true, -1);
        if (f.QueryG->IsEmpty()) {
            // With no rows the default design is loaded and the list read again, so the row it
            // makes is there to choose.
            RM->LoadDefaultDesign(raporId, rapor, true);
            f.KapatAc(true, -1);
        }
        TQonRM::CopyReport(rapor, RM->GenelRapor);
        // Select and make-default are shown only in this chooser use of the list.
        f.ActionKayitSec->setVisible(true);
        f.ActionVarsayilanYap->setVisible(true);
        f.ActionVarsayilanYap->setEnabled(true);
        // Any result other than Accepted returns 0 without touching the caller's report.
        if (TFormRptDsgnG::SeciciGosterici()(f) != QDialog::Accepted)
            return 0;
        const int ref = f.CurrentKey();
        // No valid current row after accepting also returns 0.
        if (ref <= 0)
            return 0;
        // Only here is the caller's report replaced, by the stored design of the chosen key.
        RM->LoadDesignByRef(ref, rapor);
        return ref;
    } catch (const VemoError &e) {
        mesaj::Hata(parent, e.message());
        return 0;
    }
}
