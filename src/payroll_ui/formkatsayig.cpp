/*
 * Builds the grid screen that lists legal coefficient sets and opens TFormKatsayiF for a row's
 * detail, with copying enabled. It adds a toolbar action that calls the free ResmiKatsayilariYukle
 * on the data module and reports how many sets were added. The list is reloaded only when sets
 * were added. After a successful load, it asks once per database whether the lawful calculation
 * rules apply. The answer is kept in the general settings, so the question is not asked again.
 */
#include "formkatsayig.h"
#include "payroll/genelayarkodlari.h"
#include "payroll/listesorgulari.h"
#include "formkatsayif.h"
#include "payroll/resmikatsayilar.h"

#include "core/verror.h"
#include "data/dm.h"
#include "forms/datagrid.h"
#include "forms/mesaj.h"

#include <QAction>
#include <QToolBar>

TFormKatsayiG::TFormKatsayiG(QWidget *parent) : TFormQueryG_V11(parent)
{
    setWindowTitle(QStringLiteral("Yasal Katsayılar"));
    QueryEsitle(*DM->Katsayi);
    ListeTanimla(KatsayiListesiTanimi());
    FormFClass = [](QWidget *p) { return new TFormKatsayiF(p); };
    ActionKayitKopyala->setVisible(true);
    ActionKayitKopyala->setEnabled(true);

    ActionResmiKatsayilar = new QAction(QStringLiteral("Resmi Katsayıları Yükle"), this);
    ActionResmiKatsayilar->setObjectName(QStringLiteral("ActionResmiKatsayilar"));
    ActionResmiKatsayilar->setToolTip(
        QStringLiteral("Yayımlanmış yasal katsayı setlerinden eksik olanları ekle (mevcut setlere dokunulmaz)"));
    addAction(ActionResmiKatsayilar);
    ToolBar->addSeparator();
    ToolBar->addAction(ActionResmiKatsayilar);
    // The action is added to the form and to the toolbar after a separator, and both run the same
    // member.
    connect(ActionResmiKatsayilar, &QAction::triggered, this, &TFormKatsayiG::ResmiKatsayilariYukle);

    Grid->SetColumns({TGridColumn::Integer(QStringLiteral("REF"), QStringLiteral("Kayıt No")).Hidden(),
                      TGridColumn::Date(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 85),
                      TGridColumn::Text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 320)});
    OlusturmaTamamla();
}

void TFormKatsayiG::ResmiKatsayilariYukle()
{
    int added = 0;
    try {
        // The leading :: calls the free function that does the loading, not this member of the
        // same name.
        added = ::ResmiKatsayilariYukle(*DM);
    } catch (const VemoError &e) {
        mesaj::Hata(this, QStringLiteral("Resmi katsayılar yüklenemedi!\n\n") + e.message());
        return;
    }
    if (added == 0) {
        mesaj::Bilgi(this, QStringLiteral("Eklenecek resmi katsayı seti yok: hepsi zaten tanımlı."));
    } else {
        // Reloads the list only when sets were added, so the new rows appear.
        KapatAc(true, -1);
        mesaj::Bilgi(this, QStringLiteral("%1 resmi katsayı seti eklendi.").arg(added));
    }
    // Reached after every successful load, even one that added nothing. The question is skipped
    // once it has been answered.
    yasalKurallariSor();
}

// Asked once per database: the answer is kept as the general setting, changed later on the
// parameters screen.
void TFormKatsayiG::yasalKurallariSor()
{
    try {
        // Once an answer has been stored, the function returns here.
        if (YasalKurallarSoruldu(*DM))
            return;
        const bool evet = mesaj::Soru(
            this, QStringLiteral("Yasal hesaplama kuralları uygulansın mı?\n\n"
                                 "SGK prim tavanı uygulanır; asgari ücret gelir ve damga vergisi istisnaları eksik "
                                 "günlü aylarda ödenen günlere göre hesaplanır; istisna matrahı SGK'dan muaf "
                                 "personelde de işçi primleri düşülerek bulunur.\n\n"
                                 "Bu ayar daha sonra Parametreler ekranının genel ayarlarından değiştirilebilir."));
        // Storing the answer makes YasalKurallarSoruldu report true from then on.
        YasalKurallarAyarla(*DM, evet);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}
