/*
 * Record form for one row of the document table, with editors bound to the row's columns through
 * Fields. A file or a scanned page is written into ICERIK, DOSYA_ADI and DOSYA_UZANTISI, then
 * Fields.Load pushes the row back into the editors and icerikGoster refreshes the size label. The
 * "…" button stores a proposed code in m_onerilenKod, which both save hooks compare against.
 * KayitKontrol skips the uniqueness lookup for that unchanged proposal and normalises the code and
 * extension. On insert, KayitIslemi then takes the real key and may replace the code, returning a
 * notice when it does.
 */
#include "formbelgef.h"
#include "documents/belgedosyasi.h"
#include "documents/belgesorgulari.h"
#include "documents/belgeyukleme.h"

#include "core/verror.h"
#include "data/dm.h"
#include "forms/mesaj.h"

#include <QApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

TFormBelgeF::TFormBelgeF(QWidget *parent) : TFormQueryF(parent)
{
    setWindowTitle(QStringLiteral("Belge Ayrıntısı"));
    QueryEsitle(*DM->Belge);
    buildUi();
    resize(640, 420);
}

void TFormBelgeF::buildUi()
{
    EditKOD = new QLineEdit(GroupBox1);
    EditKOD->setObjectName(QStringLiteral("EditKOD"));
    EditKOD->setMaxLength(100);
    // The binding is what lets Fields.Load and KayitAlanlariniYaz carry the text between the
    // editor and the KOD column.
    Fields.Bind(EditKOD, QStringLiteral("KOD"));
    ButtonVarsayilanKod = new QToolButton(GroupBox1);
    ButtonVarsayilanKod->setObjectName(QStringLiteral("ButtonVarsayilanKod"));
    ButtonVarsayilanKod->setText(QStringLiteral("…"));
    ButtonVarsayilanKod->setToolTip(QStringLiteral("Kayıt numarasından kod ver"));
    // FormShow enables this button only in the Insert state, and VarsayilanKod checks the state
    // again.
    connect(ButtonVarsayilanKod, &QToolButton::clicked, this, &TFormBelgeF::VarsayilanKod);
    auto *kod = new QHBoxLayout;
    kod->addWidget(EditKOD, 1);
    kod->addWidget(ButtonVarsayilanKod);
    FormLayout->addRow(QStringLiteral("Belge Kodu"), kod);

    AddText(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"));
    AddText(QStringLiteral("Anahtar Kelimeler"), QStringLiteral("ANAHTAR_KELIMELER"));
    AddText(QStringLiteral("Özel Kod 1"), QStringLiteral("OZEL_KOD1"));
    AddText(QStringLiteral("Özel Kod 2"), QStringLiteral("OZEL_KOD2"));
    // Kept so that KayitKontrol can move the focus here when the file name is already used.
    EditDOSYA_ADI = AddText(QStringLiteral("Dosya Adı"), QStringLiteral("DOSYA_ADI"));

    LabelICERIK = new QLabel(GroupBox1);
    LabelICERIK->setObjectName(QStringLiteral("LabelICERIK"));
    ButtonDosyaYukle = new QPushButton(QStringLiteral("Dosya Yükle"), GroupBox1);
    ButtonDosyaYukle->setObjectName(QStringLiteral("ButtonDosyaYukle"));
    // Without this, Enter in any editor of the dialog could act on this default-capable button and
    // open the file dialog.
    ButtonDosyaYukle->setAutoDefault(false);
    connect(ButtonDosyaYukle, &QPushButton::clicked, this, &TFormBelgeF::DosyaYukleSor);
    auto *icerik = new QHBoxLayout;
    icerik->addWidget(LabelICERIK, 1);
    icerik->addWidget(ButtonDosyaYukle);
    FormLayout->addRow(QStringLiteral("İçerik"), icerik);

    QLineEdit *md5 = AddText(QStringLiteral("MD5 Kodu"), QStringLiteral("MD5_KODU"));
    // MD5 is shown from the row only and cannot be typed.
    md5->setReadOnly(true);
}

// One static std::function for the whole process; replacing it changes the dialog for every
// instance of this form.
std::function<QString(QWidget *)> &TFormBelgeF::DosyaSecici()
{
    static std::function<QString(QWidget *)> secici = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Dosya Yükle"));
    };
    return secici;
}

void TFormBelgeF::FormShow()
{
    TFormQueryF::FormShow();
    // Loading a file is only possible while the row is being edited or inserted; the code proposal
    // only while inserting.
    const bool editing = QueryF->State() == TDataSetState::Edit || QueryF->State() == TDataSetState::Insert;
    ButtonDosyaYukle->setEnabled(editing);
    ButtonVarsayilanKod->setEnabled(QueryF->State() == TDataSetState::Insert);
    icerikGoster();
}

void TFormBelgeF::icerikGoster()
{
    // An inactive query is treated like an empty content.
    const QByteArray icerik = QueryF->Active() ? QueryF->Value(QStringLiteral("ICERIK")).toByteArray() : QByteArray();
    // The size uses integer kilobytes: 1500 bytes with extension "pdf" shows "1 KB pdf", and 800
    // bytes shows "0 KB …".
    LabelICERIK->setText(icerik.isEmpty() ? QStringLiteral("(boş)")
                                          : QStringLiteral("%1 KB %2").arg(QLocale().toString(icerik.size() / 1024),
                                                                           QueryF->AsString(QStringLiteral("DOSYA_UZANTISI"))));
}

void TFormBelgeF::DosyaYukle(const QString &path)
{
    // Throws before anything is written to the row, which is why a failed load leaves the row
    // unchanged.
    TYuklenenBelge b = BelgeDosyasiOku(path);
    // Declining the BMP question keeps the bitmap as it was read.
    if (BmpBelgesi(b)) {
        if (mesaj::Soru(this, QStringLiteral("Yüklemiş olduğunuz Bitmap (.bmp) türündeki resim daha az yer kaplaması için "
                                             "Jpeg (.jpg) türüne dönüştürülsün mü?")))
            BmpJpegeDonustur(b, BelgeResmi(b));
    } else if (JpegBelgesi(b)) {
        const TResim resim = BelgeResmi(b);
        // The question is only asked when BelgeResmiBuyuk reports the picture as big; smaller
        // JPEGs go in untouched.
        if (BelgeResmiBuyuk(resim)
            && mesaj::Soru(this, QStringLiteral("Yüklemiş olduğunuz Bitmap (.JPG) türündeki resim daha az yer kaplaması "
                                                "küçültülsün mü?")))
            BelgeResminiKucult(b, resim);
    }
    // Only a visible form has typed values to keep. TFormBelgeG fills a new form before showing
    // it, so there nothing is copied back and the Fields.Load below cannot lose input.
    if (isVisible())
        KayitAlanlariniYaz(); // what was typed stays
    QueryF->SetValue(QStringLiteral("ICERIK"), b.Icerik);
    QueryF->SetValue(QStringLiteral("DOSYA_ADI"), b.DosyaAdi);
    // An empty extension is stored as null, not as an empty string.
    QueryF->SetValue(QStringLiteral("DOSYA_UZANTISI"), b.Uzanti.isEmpty() ? QVariant() : QVariant(b.Uzanti));
    // A description the user already has is never overwritten by the file's.
    if (QueryF->AsString(QStringLiteral("ACIKLAMA")).isEmpty())
        QueryF->SetValue(QStringLiteral("ACIKLAMA"), b.Aciklama);
    // Pushes the updated row, including the new file name, back into the editors.
    Fields.Load(*QueryF);
    icerikGoster();
}

void TFormBelgeF::TaranmisSayfaYukle(const QByteArray &jpeg, const QString &dosyaAdi)
{
    if (isVisible())
        KayitAlanlariniYaz();
    QueryF->SetValue(QStringLiteral("ICERIK"), jpeg);
    QueryF->SetValue(QStringLiteral("DOSYA_ADI"), dosyaAdi);
    // Unlike DosyaYukle, the extension is written as BelgeUzantisi returns it, without turning an
    // empty one into null.
    QueryF->SetValue(QStringLiteral("DOSYA_UZANTISI"), BelgeUzantisi(dosyaAdi));
    Fields.Load(*QueryF);
    icerikGoster();
}

void TFormBelgeF::DosyaYukleSor()
{
    const QString path = DosyaSecici()(this);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        DosyaYukle(path);
    } catch (const VemoError &e) {
        // Restored before the message box so it does not show the wait cursor.
        QApplication::restoreOverrideCursor();
        mesaj::Hata(this, e.message());
        return;
    }
    QApplication::restoreOverrideCursor();
    mesaj::Bilgi(this, QStringLiteral("Dosya yüklendi!"));
}

void TFormBelgeF::VarsayilanKod()
{
    if (QueryF->State() != TDataSetState::Insert)
        return;
    try {
        // Kept so that KayitKontrol and KayitIslemi can tell whether the code is still the
        // proposal.
        m_onerilenKod = OnerilenBelgeKodu(*DM);
        EditKOD->setText(m_onerilenKod);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

bool TFormBelgeF::KayitKontrol()
{
    // On insert, -1 is handed to the duplicate lookups; otherwise the row's own REF is.
    const int ref = QueryF->State() == TDataSetState::Insert ? -1 : QueryF->Value(QStringLiteral("REF")).toInt();
    const QString kod = QueryF->AsString(QStringLiteral("KOD")).trimmed();
    const QString dosyaAdi = QueryF->AsString(QStringLiteral("DOSYA_ADI"));
    // A proposed code follows the key the row gets; the save checks it then.
    const bool onerilen = ref < 0 && kod == m_onerilenKod;
    // Example: with "000123" proposed and left as it is, the lookup is skipped; editing it to
    // "000124" makes it checked like any typed code.
    if (!kod.isEmpty() && !onerilen && BelgeKoduKullanilmis(*DM, kod, ref)) {
        KontrolHatasi(QStringLiteral("KOD"), QStringLiteral("Bu belge kodu daha önce kullanılmış!"));
        return false;
    }
    // A repeated file name only warns; the user may still save.
    if (!dosyaAdi.isEmpty() && BelgeDosyaAdiKullanilmis(*DM, dosyaAdi, ref)) {
        EditoreGit(EditDOSYA_ADI);
        if (!mesaj::Soru(this, QStringLiteral("Önceden aynı isimli bir yüklenmiş! Bunu da yüklemeye devam etmek istiyor musunuz?")))
            return false;
    }
    // A name edited by hand keeps its type in step.
    const QString uzanti = BelgeUzantisi(dosyaAdi);
    // Renaming "rapor.pdf" to "rapor.docx" changes the stored type to the docx one; a name with no
    // extension stores null.
    QueryF->SetValue(QStringLiteral("DOSYA_UZANTISI"), uzanti.isEmpty() ? QVariant() : QVariant(uzanti));
    QueryF->SetValue(QStringLiteral("KOD"), kod.isEmpty() ? QVariant() : QVariant(kod));
    return true;
}

QString TFormBelgeF::KayitIslemi()
{
    // The key is taken in the save's transaction, so that the code made from it is stored with the row.
    if (QueryF->State() != TDataSetState::Insert)
        return QString();
    // Reads the code as KayitKontrol left it: trimmed, or empty when it was null.
    const QString kod = QueryF->AsString(QStringLiteral("KOD"));
    // YeniBelgeAnahtari returns the row's key and the code to store; both are written before the
    // row is posted.
    const TYeniBelgeAnahtari yeni = YeniBelgeAnahtari(*DM, kod, m_onerilenKod);
    QueryF->SetValue(KeyFieldName, yeni.Ref);
    QueryF->SetValue(QStringLiteral("KOD"), yeni.Kod);
    // No notice when no code was given or the given one was kept. Otherwise the text names the
    // given code and the one that was stored instead.
    if (kod.isEmpty() || yeni.Kod == kod)
        return QString();
    return QStringLiteral("Önerilen belge kodu %1 bu arada başka bir kayıtta kullanıldı; kayıt %2 koduyla kaydedildi.")
        .arg(kod, yeni.Kod);
}
