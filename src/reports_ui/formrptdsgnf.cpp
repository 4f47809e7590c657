/*
 * Edit form for one row of the RptDsgn query. It binds the name, default, original, description
 * and order fields, and maps the unbound "Kullanımda" box to KAYIT_DURUM both ways: ticked is 0
 * and unticked is 1, read in FormShow and written in KayitAlanlariniYaz. New rows get cleared
 * flags and a name carrying RaporTuru, and copies get " kopyası" added with their flags cleared.
 * On save, KayitIslemi stamps RAPOR_ID from RaporTuru and gives a row without a valid order the
 * next one.
 */
#include "formrptdsgnf.h"

#include "data/dm.h"
#include "data/query.h"
#include "reports/tasarimlistesi.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QFormLayout>

TFormRptDsgnF::TFormRptDsgnF(QWidget *parent) : TFormQueryF(parent)
{
    setObjectName(QStringLiteral("FormRptDsgnF"));
    setWindowTitle(QStringLiteral("Rapor Tasarımı"));
    QueryEsitle(*DM->RptDsgn);
    DenetimKipi = TDenetimKipi::SonDegisiklik;
    AddText(QStringLiteral("Rapor Adı"), QStringLiteral("ADI"));
    AddCheck(QStringLiteral("Varsayılan"), QStringLiteral("VARSAYILAN"));
    m_orijinal = AddCheck(QStringLiteral("Orijinal"), QStringLiteral("ORIJINAL"));
    // Not bound to a field, so FormShow sets it from KAYIT_DURUM and KayitAlanlariniYaz writes it
    // back.
    CheckKullanimda = new QCheckBox(QStringLiteral("Kullanımda"), GroupBox1);
    CheckKullanimda->setObjectName(QStringLiteral("CheckKullanimda"));
    FormLayout->addRow(QString(), CheckKullanimda);
    AddMemo(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"));
    AddNumber(QStringLiteral("Sıra"), QStringLiteral("SIRA"), 0);
}

void TFormRptDsgnF::YeniKayitVarsayilanlari()
{
    QueryF->SetValue(QStringLiteral("KAYIT_DURUM"), 0);
    QueryF->SetValue(QStringLiteral("VARSAYILAN"), 0);
    QueryF->SetValue(QStringLiteral("ORIJINAL"), 0);
    QueryF->SetValue(QStringLiteral("ADI"), QStringLiteral("Yeni %1 Numaralı Rapor Tasarımı").arg(RaporTuru));
}

void TFormRptDsgnF::FormShow()
{
    const int durum = QueryF->Value(QStringLiteral("KAYIT_DURUM")).toInt();
    // Only an inserted copy (KopyaKayitRef above zero) is reset; Fields.Load then reads the reset
    // values into the controls so the form shows them.
    if (QueryF->State() == TDataSetState::Insert && KopyaKayitRef > 0) {
        // A copy is a new design of its own: never the original, the default or a closed one.
        QueryF->SetValue(QStringLiteral("ADI"), QueryF->Value(QStringLiteral("ADI")).toString() + QStringLiteral(" kopyası"));
        QueryF->SetValue(QStringLiteral("KAYIT_DURUM"), 0);
        QueryF->SetValue(QStringLiteral("VARSAYILAN"), 0);
        QueryF->SetValue(QStringLiteral("ORIJINAL"), 0);
        Fields.Load(*QueryF);
    } else if (durum != 0 && durum != 1) {
        QueryF->SetValue(QStringLiteral("KAYIT_DURUM"), 0);
    }
    CheckKullanimda->setChecked(QueryF->Value(QStringLiteral("KAYIT_DURUM")).toInt() == 0);
    m_orijinal->setEnabled(false); // kept by the program, shown only
    TFormQueryF::FormShow();
}

void TFormRptDsgnF::KayitAlanlariniYaz()
{
    TFormQueryF::KayitAlanlariniYaz();
    // Runs after the base writes the bound fields, so the box decides KAYIT_DURUM whatever else
    // was written.
    QueryF->SetValue(QStringLiteral("KAYIT_DURUM"), CheckKullanimda->isChecked() ? 0 : 1);
}

QString TFormRptDsgnF::KayitIslemi()
{
    QueryF->SetValue(QStringLiteral("RAPOR_ID"), RaporTuru);
    // A SIRA below 1 (the box starts at 0) is replaced by the next position YeniTasarimSirasi
    // gives for this report id.
    if (QueryF->Value(QStringLiteral("SIRA")).toInt() < 1)
        QueryF->SetValue(QStringLiteral("SIRA"), YeniTasarimSirasi(*DM, RaporTuru));
    return QString();
}
