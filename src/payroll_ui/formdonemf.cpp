/*
 * Builds the detail form for one payroll period and keeps a new period's proposal in step with
 * what the user types. The year and month editors and the other field editors are bound to the
 * period query. New-record defaults come from DonemVarsayilanlari(Bugun()), and m_oneri remembers
 * the values proposed. When the user edits the year or month, yilAyDegisti computes a new
 * proposal. It replaces the code, description and dates only where the editor still shows the
 * previous proposal. For a copied record, FormShow first clears every field except the key and
 * then applies the same defaults.
 */
#include "formdonemf.h"

#include "data/dm.h"

#include <QGroupBox>
#include <QFormLayout>
#include <QHBoxLayout>

TFormDonemF::TFormDonemF(QWidget *parent) : TFormQueryF(parent)
{
    setWindowTitle(QStringLiteral("Dönem Ayrıntısı"));
    QueryEsitle(*DM->Donem);
    DenetimKipi = TDenetimKipi::SonDegisiklik;
    // The default "today" is the server's date, so the proposal is built from the server's clock
    // and not the workstation's.
    Bugun = [] { return DM->ServerDate(); };

    m_yil = new TNumberEdit(0, GroupBox1);
    m_yil->setObjectName(QStringLiteral("EditYIL"));
    m_yil->SetGruplu(false);
    m_ay = new TNumberEdit(0, GroupBox1);
    m_ay->setObjectName(QStringLiteral("EditAY"));
    auto *yilAy = new QHBoxLayout;
    yilAy->addWidget(m_yil);
    yilAy->addWidget(m_ay);
    FormLayout->addRow(QStringLiteral("Yıl / Ay"), yilAy);
    Fields.Bind(m_yil, QStringLiteral("YIL"));
    Fields.Bind(m_ay, QStringLiteral("AY"));
    // textEdited fires only for the user's own typing, not for setText or record loads. Filling
    // the editors from the query or from a proposal therefore does not re-enter yilAyDegisti.
    connect(m_yil, &QLineEdit::textEdited, this, &TFormDonemF::yilAyDegisti);
    connect(m_ay, &QLineEdit::textEdited, this, &TFormDonemF::yilAyDegisti);

    AddText(QStringLiteral("Kod"), QStringLiteral("KOD"));
    AddText(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"));
    // Created empty; ListeleriYukle fills the choices from the coefficient sets.
    ComboKatsayi = AddChoice(QStringLiteral("Kull.Katsayı"), QStringLiteral("KATSAYI_REF"), {});
    AddDate(QStringLiteral("Başlangıç Trh."), QStringLiteral("BASLANGIC_TRH"));
    AddDate(QStringLiteral("Bitiş Trh."), QStringLiteral("BITIS_TRH"));
    AddDate(QStringLiteral("Bordro Trh."), QStringLiteral("BORDRO_TRH"));
    AddCheck(QStringLiteral("AGİ/V.İnd.Hesp."), QStringLiteral("AGI_HESAPLA"));
    TNumberEdit *gun = AddNumber(QStringLiteral("Bu Dnm.KaçGün"), QStringLiteral("DONEM_KAC_GUN"), 0);
    gun->setToolTip(QStringLiteral("Bu dönem kaç gün. Boş geçerseniz 30 kabul edilir."));
    gun->SetGruplu(false);
    resize(460, 330);
}

void TFormDonemF::ListeleriYukle()
{
    // The list is sorted newest date first, with ties broken by the higher REF, and it is headed
    // by a "not selected" entry. That is why YeniKayitVarsayilanlari takes item 1 as the newest
    // set.
    ComboKatsayi->SetItems(DM->ListeYukle(DM->Katsayi->TableName, QString(), QStringLiteral("TARIH DESC, REF DESC"),
                                          QStringLiteral("REF"), QStringLiteral("REF"), QStringLiteral("ACIKLAMA"),
                                          TListeIlkOge::Secilmemis));
}

void TFormDonemF::YeniKayitVarsayilanlari()
{
    // Cleared on every new-record default. FormShow raises it right after its own call, so a
    // second FormShow of the same copy does not wipe the user's entries again.
    m_kopyaHazir = false;
    const TDonemVarsayilan v = DonemVarsayilanlari(Bugun());
    // Kept as the baseline that yilAyDegisti compares the editors against.
    m_oneri = v;
    const auto at = [this](const char *field, const QVariant &value) {
        QueryF->SetValue(QString::fromLatin1(field), value);
    };
    // Dates are stored as date-times at midnight.
    at("BASLANGIC_TRH", QDateTime(v.BaslangicTrh, QTime(0, 0)));
    at("BITIS_TRH", QDateTime(v.BitisTrh, QTime(0, 0)));
    at("BORDRO_TRH", QDateTime(v.BordroTrh, QTime(0, 0)));
    at("YIL", v.Yil);
    at("AY", v.Ay);
    at("KOD", v.Kod);
    at("ACIKLAMA", v.Aciklama);
    // The newest set is the first real entry of the choice list.
    at("KATSAYI_REF", ComboKatsayi->count() > 1 ? ComboKatsayi->itemData(1) : QVariant());
    // All four calculation switches start on.
    for (const char *f : {"AGI_HESAPLA", "DV_HESAPLA", "GV_HESAPLA", "SGK_HESAPLA"})
        at(f, 1);
    // Matches the tooltip's rule that an empty day count means 30.
    at("DONEM_KAC_GUN", 30);
}

void TFormDonemF::FormShow()
{
    // A copy starts from the proposal, not from the copied period.
    if (QueryF->State() == TDataSetState::Insert && KopyaKayitRef > 0 && !m_kopyaHazir) {
        // Every field except the key is blanked, compared without regard to case, so no value of
        // the copied period survives.
        for (const TField &f : QueryF->Fields())
            if (f.Name.compare(KeyFieldName, Qt::CaseInsensitive) != 0)
                QueryF->SetValue(f.Name, QVariant());
        YeniKayitVarsayilanlari();
        m_kopyaHazir = true;
        // Pushes the reset values into the editors before the base FormShow runs.
        Fields.Load(*QueryF);
    }
    TFormQueryF::FormShow();
}

void TFormDonemF::yilAyDegisti()
{
    // Acts only on an unsaved new record and only when both editors hold a parsable number.
    if (QueryF->State() != TDataSetState::Insert || !m_yil->IsValid() || !m_ay->IsValid())
        return;
    const int yil = m_yil->Value().toInt();
    // Example: while typing 2026, the partial value 202 stops here and changes nothing.
    if (yil < 1900)
        return; // still being typed
    const TDonemVarsayilan yeni = DonemAyVarsayilanlari(yil, m_ay->Value().toInt());
    // An empty code means no proposal came back for this year and month, so the editors and
    // m_oneri stay as they were.
    if (yeni.Kod.isEmpty())
        return;
    // A field follows while it shows the last proposal: what the user typed stays.
    const auto izle = [this](const char *field, const QString &eski, const QString &yeniMetin) {
        auto *e = static_cast<QLineEdit *>(Fields.Editor(QString::fromLatin1(field)));
        // Example: the proposal for month 1 put its code in KOD, and the user changes the month to
        // 2. If KOD still shows the month-1 code, it gets the month-2 code; if the user typed a
        // code of their own, it stays.
        if (e->text() == eski)
            e->setText(yeniMetin);
    };
    const auto tarih = [this](const char *field, const QDate &eski, const QDate &yeniTarih) {
        auto *e = static_cast<TDateEdit *>(Fields.Editor(QString::fromLatin1(field)));
        // The same follow rule applied to dates, compared as dates only.
        if (e->date() == eski)
            e->SetValue(QDateTime(yeniTarih, QTime(0, 0)));
    };
    izle("KOD", m_oneri.Kod, yeni.Kod);
    izle("ACIKLAMA", m_oneri.Aciklama, yeni.Aciklama);
    tarih("BASLANGIC_TRH", m_oneri.BaslangicTrh, yeni.BaslangicTrh);
    tarih("BITIS_TRH", m_oneri.BitisTrh, yeni.BitisTrh);
    tarih("BORDRO_TRH", m_oneri.BordroTrh, yeni.BordroTrh);
    // The new proposal becomes the baseline even for fields that kept the user's text. Such a
    // field follows again only if its text happens to equal a later proposal.
    m_oneri = yeni;
}
