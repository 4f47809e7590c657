/*
 * Builds the payroll report window, with the criteria controls placed in KriterLayout, the report
 * kinds taken from PuantajRaporTurleri and one report object per id created as a child of the
 * window. Kriter reads the controls into report criteria. SeciliRapor finds the chosen kind's
 * object by name among the window's direct children, and Goster prepares pages from the data and
 * previews them. SorguMetinleri shows the SQL that the same criteria produce. The constructor
 * creates every report object and fills the lists before any of these run, and UcretFoyuGoster
 * builds a short-lived window that prints a single record.
 */
#include "formpuantajr.h"
#include "formsicilg.h"

#include "core/bordroturu.h"
#include "core/verror.h"
#include "data/dm.h"
#include "forms/checklistbox.h"
#include "forms/dbeditors.h"
#include "forms/imagecombobox.h"
#include "forms/mesaj.h"
#include "payroll/puantajraporsorgusu.h"
#include "payroll/puantajraporturu.h"
#include "payroll/puantajraporverisi.h"
#include "reports/rapor.h"
#include "reports/rm.h"
#include "reports_ui/formrptdsgng.h"
#include "reports_ui/raporonizleme.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The first and last of a range on one row: "<first> arası <last> ile".
QHBoxLayout *aralik(QWidget *ilk, QWidget *son, QWidget *parent)
{
    // Only the two editors take the stretch (factor 1), so the labels stay at their natural width.
    // The layout has no parent until addRow places it.
    auto *h = new QHBoxLayout;
    h->addWidget(ilk, 1);
    h->addWidget(new QLabel(QStringLiteral("arası"), parent));
    h->addWidget(son, 1);
    h->addWidget(new QLabel(QStringLiteral("ile"), parent));
    return h;
}

} // namespace

TFormPuantajR::TFormPuantajR(QWidget *parent) : TFormReportF(parent)
{
    setObjectName(QStringLiteral("FormPuantajR"));
    setWindowTitle(QStringLiteral("Puantaj Raporu"));
    // Each kind is offered under its name, with its report id filling both of the other places of
    // the entry.
    QList<TRaporTuru> turler;
    for (const TPuantajRaporTuru &t : PuantajRaporTurleri())
        turler.append({t.Adi, t.RaporId, t.RaporId});
    RaporTurleriniTanimla(turler);
    KurumKaynaginiAc(TPuantajRaporVerisi::KurumKaynagi);

    EditIlkTrh = new TDateEdit(this);
    EditIlkTrh->setObjectName(QStringLiteral("EditIlkTrh"));
    EditSonTrh = new TDateEdit(this);
    EditSonTrh->setObjectName(QStringLiteral("EditSonTrh"));
    KriterLayout->addRow(QStringLiteral("Puantaj Tarihi"), aralik(EditIlkTrh, EditSonTrh, this));

    EditDonem = new TCheckListBox(this);
    EditDonem->setObjectName(QStringLiteral("EditDonem"));
    // About seven text lines tall, whatever the font.
    EditDonem->setMinimumHeight(fontMetrics().height() * 7);
    KriterLayout->addRow(QStringLiteral("Dönemler"), EditDonem);

    EditGruplama = new TImageComboBox(this);
    EditGruplama->setObjectName(QStringLiteral("EditGruplama"));
    EditGruplama->setToolTip(QStringLiteral("Hangi bilgiye göre ara toplam alınsın"));
    // The item's position in Gruplamalar is passed as its values; Kriter reads the choice back as
    // currentIndex.
    for (int i = 0; i < TPuantajRaporKriteri::Gruplamalar().size(); ++i)
        EditGruplama->Ekle(TPuantajRaporKriteri::Gruplamalar()[i].Adi, i, i);
    KriterLayout->addRow(QStringLiteral("Ara Toplam"), EditGruplama);

    EditSiralama = new TImageComboBox(this);
    EditSiralama->setObjectName(QStringLiteral("EditSiralama"));
    for (int i = 0; i < TPuantajRaporKriteri::Siralamalar().size(); ++i)
        EditSiralama->Ekle(TPuantajRaporKriteri::Siralamalar()[i].Adi, i, i);
    KriterLayout->addRow(QStringLiteral("Sıralama"), EditSiralama);

    EditIlkSicilKodu = sicilKutusu("EditIlkSicilKodu");
    EditSonSicilKodu = sicilKutusu("EditSonSicilKodu");
    KriterLayout->addRow(QStringLiteral("Sicil Kodu"), aralik(EditIlkSicilKodu, EditSonSicilKodu, this));

    EditBordroTuru = new TCheckListBox(this);
    EditBordroTuru->setObjectName(QStringLiteral("EditBordroTuru"));
    EditBordroTuru->setFixedHeight(fontMetrics().height() * 6); // its five items, no more
    KriterLayout->addRow(QStringLiteral("Bordro Türü"), EditBordroTuru);

    // The report objects with their default designs (each id's original row refreshed first).
    for (int id : PuantajRaporYuklemeSirasi()) {
        // With RM, the default design of each id is loaded. Without it, or when loading throws,
        // the error is shown and a plain report object is created, so every id still ends up with
        // an object for SeciliRapor to find. The released objects are kept by the window, which is
        // given as their parent.
        try {
            if (RM)
                PuantajRaporuVarsayilan(*RM, id, true, this).release();
            else
                PuantajRaporuOlustur(id, this).release();
        } catch (const VemoError &e) {
            mesaj::Hata(this, e.message());
            PuantajRaporuOlustur(id, this).release();
        }
    }
    // User functions are loaded only after all the report objects exist.
    if (RM)
        RM->UserFonksiyonYukle(this);
    // Run last, because it fills and checks the list controls built above.
    listeleriDoldur();
    resize(560, 640);
}

TFormPuantajR::~TFormPuantajR() = default;

QLineEdit *TFormPuantajR::sicilKutusu(const char *ad)
{
    // A trailing button opens the employee picker, starting from the box's text. A cancelled pick
    // (an empty optional) leaves the box unchanged.
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(ad));
    QAction *sec = e->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    sec->setToolTip(QStringLiteral("Personel listesinden seç"));
    connect(sec, &QAction::triggered, this, [this, e] {
        const std::optional<TSicilSecimi> s = TFormSicilG::SicilSec(this, e->text());
        if (!s)
            return;
        e->setText(s->Kod);
        if (e == EditIlkSicilKodu) // a first code chosen is the last one too, until changed
            EditSonSicilKodu->setText(s->Kod);
    });
    return e;
}

void TFormPuantajR::listeleriDoldur()
{
    // The items carry their keys (periods) and codes (types) as tags; "Tamamı" has -1.
    EditBordroTuru->Doldur(TQonDM::ListeYukle(BordroTuruAdDizisi(), TListeIlkOge::Tamami));
    try {
        // Periods come newest code first. The stored default criteria then decide which items are
        // checked: -1 checks "Tamamı" alone, and otherwise the listed keys or codes are checked.
        // On an error the message is shown and the types list stays filled with nothing checked.
        EditDonem->Doldur(DM->ListeYukle(QStringLiteral("TBL_DONEM"), QString(), QStringLiteral("KOD desc"),
                                         DM->KeyFieldName, DM->KeyFieldName, QStringLiteral("KOD"), TListeIlkOge::Tamami));
        const TPuantajRaporKriteri k = TPuantajRaporSorgusu::VarsayilanKriter(*DM);
        EditDonem->SetCheckedTags(k.DonemTamami ? QList<int>{-1} : k.Donemler);
        EditBordroTuru->SetCheckedTags(k.BordroTuruTamami ? QList<int>{-1} : k.BordroTurleri);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

TPuantajRaporKriteri TFormPuantajR::Kriter() const
{
    TPuantajRaporKriteri k;
    // Position 0 is "Tamamı", so the values are gathered from position 1 on.
    k.DonemTamami = EditDonem->IsChecked(0);
    k.Donemler = EditDonem->CheckedValues(1);
    k.BordroTuruTamami = EditBordroTuru->IsChecked(0);
    k.BordroTurleri = EditBordroTuru->CheckedValues(1);
    k.IlkSicilKodu = EditIlkSicilKodu->text().trimmed();
    k.SonSicilKodu = EditSonSicilKodu->text().trimmed();
    // A combo with nothing chosen reports -1, which becomes the first grouping or sort.
    k.Gruplama = std::max(0, EditGruplama->currentIndex());
    k.Siralama = std::max(0, EditSiralama->currentIndex());
    // Both stay -1 unless a caller such as UcretFoyuGoster sets them.
    k.PuantajRef = PuantajRef;
    k.DonemRef = DonemRef;
    return k;
}

TRapor *TFormPuantajR::SeciliRapor() const
{
    // An unknown kind gives no report. Otherwise the object is looked up by name among the
    // window's direct children, which the constructor created.
    const TPuantajRaporTuru *t = PuantajRaporTuru(EditRaporTur->Deger().toInt());
    return t ? findChild<TRapor *>(t->RaporNesnesi, Qt::FindDirectChildrenOnly) : nullptr;
}

void TFormPuantajR::Goster()
{
    // The base step runs first. With no report object there is nothing to preview, and an error
    // while preparing shows its message and skips the preview.
    TFormReportF::Goster();
    TRapor *rapor = SeciliRapor();
    if (!rapor)
        return;
    QList<TSayfa> sayfalar;
    try {
        TPuantajRaporVerisi veri(*DM, Kriter(), EditRaporTur->Deger().toInt());
        sayfalar = veri.Hazirla(*rapor);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return;
    }
    SayfalariOnizle(this, sayfalar, EditRaporTur->currentText());
}

void TFormPuantajR::Tasarla()
{
    if (TRapor *rapor = SeciliRapor())
        TasarimSec(this, EditRaporTur->Deger().toInt(), *rapor);
}

QList<QPair<QString, QString>> TFormPuantajR::SorguMetinleri() const
{
    // Without DM the SQL is built with no dialect.
    return {{QStringLiteral("QPuantaj"), TPuantajRaporSorgusu::Sql(Kriter(), DM ? &DM->dialect() : nullptr)}};
}

void TFormPuantajR::UcretFoyuGoster(QWidget *parent, int puantajRef, int donemRef)
{
    // The window lives only for this call. Position 3 of the kinds is chosen, and setting
    // PuantajRef makes Kriter carry the single record.
    TFormPuantajR f(parent);
    f.EditRaporTur->setCurrentIndex(3);
    f.PuantajRef = puantajRef;
    f.DonemRef = donemRef;
    f.Goster();
}
