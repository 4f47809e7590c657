#include "formdonemf.h"
#include "payroll/donemvarsayilan.h"

#include "data/dm.h"

#include <QGroupBox>
#include <QFormLayout>
#include <QHBoxLayout>

TFormDonemF::TFormDonemF(QWidget *parent) : TFormQueryF(parent)
{
    setWindowTitle(QStringLiteral("Dönem Ayrıntısı"));
    QueryEsitle(*DM->Donem);
    DenetimKipi = TDenetimKipi::SonDegisiklik;
    Bugun = [] { return DM->ServerDate(); };

    auto *yil = new TNumberEdit(0, GroupBox1);
    yil->setObjectName(QStringLiteral("EditYIL"));
    auto *ay = new TNumberEdit(0, GroupBox1);
    ay->setObjectName(QStringLiteral("EditAY"));
    auto *yilAy = new QHBoxLayout;
    yilAy->addWidget(yil);
    yilAy->addWidget(ay);
    FormLayout->addRow(QStringLiteral("Yıl / Ay"), yilAy);
    Fields.Bind(yil, QStringLiteral("YIL"));
    Fields.Bind(ay, QStringLiteral("AY"));

    AddText(QStringLiteral("Kod"), QStringLiteral("KOD"));
    AddText(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"));
    ComboKatsayi = AddChoice(QStringLiteral("Kull.Katsayı"), QStringLiteral("KATSAYI_REF"), {});
    AddDate(QStringLiteral("Başlangıç Trh."), QStringLiteral("BASLANGIC_TRH"));
    AddDate(QStringLiteral("Bitiş Trh."), QStringLiteral("BITIS_TRH"));
    AddDate(QStringLiteral("Bordro Trh."), QStringLiteral("BORDRO_TRH"));
    AddCheck(QStringLiteral("AGİ/V.İnd.Hesp."), QStringLiteral("AGI_HESAPLA"));
    TNumberEdit *gun = AddNumber(QStringLiteral("Bu Dnm.KaçGün"), QStringLiteral("DONEM_KAC_GUN"), 0);
    gun->setToolTip(QStringLiteral("Bu dönem kaç gün. Boş geçerseniz 30 kabul edilir."));
    katsayiListesiYukle();
    resize(460, 330);
}

void TFormDonemF::katsayiListesiYukle()
{
    ComboKatsayi->SetItems(DM->ListeYukle(DM->Katsayi->TableName, QString(), QStringLiteral("TARIH DESC, REF DESC"),
                                          QStringLiteral("REF"), QStringLiteral("REF"), QStringLiteral("ACIKLAMA"),
                                          TListeIlkOge::Secilmemis));
}

void TFormDonemF::YeniKayitVarsayilanlari()
{
    m_kopyaHazir = false;
    katsayiListesiYukle(); // sets added since the screen was made
    const TDonemVarsayilan v = DonemVarsayilanlari(Bugun());
    const auto at = [this](const char *field, const QVariant &value) {
        QueryF->SetValue(QString::fromLatin1(field), value);
    };
    at("BASLANGIC_TRH", QDateTime(v.BaslangicTrh, QTime(0, 0)));
    at("BITIS_TRH", QDateTime(v.BitisTrh, QTime(0, 0)));
    at("BORDRO_TRH", QDateTime(v.BordroTrh, QTime(0, 0)));
    at("YIL", v.Yil);
    at("AY", v.Ay);
    at("KOD", v.Kod);
    at("ACIKLAMA", v.Aciklama);
    // The newest set is the first real entry of the choice list.
    at("KATSAYI_REF", ComboKatsayi->count() > 1 ? ComboKatsayi->itemData(1) : QVariant());
    for (const char *f : {"AGI_HESAPLA", "DV_HESAPLA", "GV_HESAPLA", "SGK_HESAPLA"})
        at(f, 1);
    at("DONEM_KAC_GUN", 30);
}

void TFormDonemF::FormShow()
{
    // A copy starts from the proposal, not from the copied period.
    if (QueryF->State() == TDataSetState::Insert && KopyaKayitRef > 0 && !m_kopyaHazir) {
        for (const TField &f : QueryF->Fields())
            if (f.Name.compare(KeyFieldName, Qt::CaseInsensitive) != 0)
                QueryF->SetValue(f.Name, QVariant());
        YeniKayitVarsayilanlari();
        m_kopyaHazir = true;
        Fields.Load(*QueryF);
    }
    TFormQueryF::FormShow();
}
