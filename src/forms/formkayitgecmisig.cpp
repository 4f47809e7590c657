/*
 * Lists the audit entries of the data module's Applog query without letting them be edited. The
 * constructor sets the list definition and the grid's columns, hides the actions that would add,
 * delete, save or open a history, and renames the edit action to "Göster". Opening a row shows
 * that row's AYRINTI text in an information box instead of a record form.
 */
#include "formkayitgecmisig.h"
#include "datagrid.h"
#include "mesaj.h"

#include "data/dm.h"
#include "data/listesorgusu.h"

#include <QAction>

TFormKayitGecmisiG::TFormKayitGecmisiG(QWidget *parent) : TFormQueryG_V11(parent)
{
    setWindowTitle(QStringLiteral("Değişiklik Geçmişi"));
    QueryEsitle(*DM->Applog);
    ListeTanimla(listesorgusu::KayitGecmisiTanimi());
    Grid->SetColumns({TGridColumn::Integer(QStringLiteral("REF"), QStringLiteral("No")),
                      TGridColumn::DateTime(QStringLiteral("BASLAMA"), QStringLiteral("Başlama"), 130),
                      TGridColumn::DateTime(QStringLiteral("BITIS"), QStringLiteral("Bitiş"), 130),
                      TGridColumn::Text(QStringLiteral("LOGIN_ID"), QStringLiteral("Kullanıcı"), 90),
                      TGridColumn::Text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 320),
                      TGridColumn::Integer(QStringLiteral("ENT_REF"), QStringLiteral("Kayıt No"))});
    OlusturmaTamamla();
    // Each action is both hidden and disabled, so neither a menu nor its shortcut can trigger it.
    for (QAction *a : {ActionKayitEkle, ActionKayitSil, ActionDegistirKaydet, ActionKayitGecmis}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
    ActionKayitDegistir->setText(QStringLiteral("Göster"));
    resize(900, 500);
}

// A row is an audit entry, not a record to open: "Göster" shows its protocol.
void TFormKayitGecmisiG::KayitDegistir(bool)
{
    // Only a current key above zero shows anything; otherwise the call does nothing.
    if (CurrentKey() > 0)
        mesaj::Bilgi(this, QueryG->AsString(QStringLiteral("AYRINTI")));
}
