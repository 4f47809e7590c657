#include "formkatsayig.h"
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
        added = ::ResmiKatsayilariYukle(*DM);
    } catch (const VemoError &e) {
        mesaj::Hata(this, QStringLiteral("Resmi katsayılar yüklenemedi!\n\n") + e.message());
        return;
    }
    if (added == 0) {
        mesaj::Bilgi(this, QStringLiteral("Eklenecek resmi katsayı seti yok: hepsi zaten tanımlı."));
        return;
    }
    KapatAc(true, -1);
    mesaj::Bilgi(this, QStringLiteral("%1 resmi katsayı seti eklendi.").arg(added));
}
