/*
 * Takes a full database backup into a folder on this workstation. The folder comes from the saved
 * parameter or a default, and the file name is built from the database name and a server time.
 * YedekAl normalizes the folder, prepares it, writes the file, then records the backup through
 * YedekKaydet and opens the folder. KlasorKaydet only stores the folder. Every failure is caught
 * as VemoError and shown in a dialog.
 */
#include "formyedekf.h"

#include "core/verror.h"
#include "data/currentparam.h"
#include "data/dm.h"
#include "forms/mesaj.h"
#include "maintenance/yedekleme.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// An invalid time gives an empty text rather than a malformed date, for example when no backup has
// been taken yet.
QString zamanMetni(const QDateTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
}

} // namespace

// Returns a reference to a function-local static, so replacing it affects every instance for the
// rest of the process.
std::function<void(const QString &)> &TFormYedekF::KlasorAcici()
{
    static std::function<void(const QString &)> acici = [](const QString &dosya) {
        // Opens the folder that holds the file, not the file itself.
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(dosya).absolutePath()));
    };
    return acici;
}

TFormYedekF::TFormYedekF(QWidget *parent) : TFormOrj(parent)
{
    setWindowTitle(QStringLiteral("Yedek Alma"));
    ActionYedekAl = AddAction("ActionYedekAl", QStringLiteral("Yedek Al"), QStringLiteral("Veritabanının tam yedeğini alır"),
                              QKeySequence(Qt::Key_F9));
    ActionKlasorKaydet = AddAction("ActionKlasorKaydet", QStringLiteral("Kaydet"),
                                   QStringLiteral("Yedek klasörünü parametrelere kaydeder"), QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(ActionYedekAl, &QAction::triggered, this, &TFormYedekF::YedekAl);
    connect(ActionKlasorKaydet, &QAction::triggered, this, &TFormYedekF::KlasorKaydet);

    auto *alanlar = new QGroupBox(this);
    auto *form = new QFormLayout(alanlar);
    EditYEDEK_KLASOR = new QLineEdit(alanlar);
    EditYEDEK_KLASOR->setObjectName(QStringLiteral("EditYEDEK_KLASOR"));
    // The saved folder wins; the default is used only while the parameter is empty.
    EditYEDEK_KLASOR->setText(CurrentParam.Yedek_Klasor.isEmpty() ? yedekleme::VarsayilanKlasor() : CurrentParam.Yedek_Klasor);
    auto *klasorDugmesi = new QToolButton(alanlar);
    klasorDugmesi->setObjectName(QStringLiteral("ButtonKlasorSec"));
    klasorDugmesi->setText(QStringLiteral("…"));
    connect(klasorDugmesi, &QToolButton::clicked, this, &TFormYedekF::klasorSec);
    auto *klasorSatiri = new QHBoxLayout;
    klasorSatiri->addWidget(EditYEDEK_KLASOR, 1);
    klasorSatiri->addWidget(klasorDugmesi);
    klasorSatiri->addWidget(AddButton("ButtonKlasorKaydet", ActionKlasorKaydet, alanlar));
    form->addRow(QStringLiteral("Yedek Klasörü"), klasorSatiri);

    EditYEDEK_SON_ALMA = new QLineEdit(zamanMetni(CurrentParam.Yedek_Son_Alma), alanlar);
    EditYEDEK_SON_ALMA->setObjectName(QStringLiteral("EditYEDEK_SON_ALMA"));
    EditYEDEK_SON_ALMA->setReadOnly(true);
    form->addRow(QStringLiteral("Son Yedek Alma"), EditYEDEK_SON_ALMA);

    QDateTime simdi = QDateTime::currentDateTime();
    try {
        // The server time is preferred for the file name; if it cannot be read, the local time set
        // above stays.
        simdi = DM->ServerNow();
    } catch (const VemoError &) {
    }
    EditYEDEK_DOSYA = new QLineEdit(
        yedekleme::VarsayilanDosyaAdi(yedekleme::VeritabaniAdi(DM->ConnectionInfo()), simdi), alanlar);
    EditYEDEK_DOSYA->setObjectName(QStringLiteral("EditYEDEK_DOSYA"));
    form->addRow(QStringLiteral("Yedek Dosyası Adı"), EditYEDEK_DOSYA);

    // The backup is written by this workstation (SQLite's copy, pg_dump), not by the server.
    auto *not_ = new QLabel(QStringLiteral("Dikkat: Yedek dosyası bu bilgisayarda, yukarıda belirtilen klasöre yazılır; "
                                           "klasörün bu bilgisayarda var olması gerekir."),
                            alanlar);
    not_->setWordWrap(true);
    form->addRow(not_);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(AddButton("ButtonYedekAl", ActionYedekAl));

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(aciklamalar());
    duzen->addWidget(alanlar);
    duzen->addLayout(dugmeler);
    duzen->addStretch();
    resize(720, 600);
}

QWidget *TFormYedekF::aciklamalar()
{
    auto *kutu = new QGroupBox(QStringLiteral("Açıklamalar"), this);
    const QStringList paragraflar = {
        QStringLiteral("DİKKAT: Yedekleme işlemi verilerinizin, bilgisayar içerisinde  bir yedeğinin oluşturulmasını "
                       "sağlar. Oluşturmuş olduğunuz bu yedek dosyasını mutlaka CD, DVD, taşınabilir sabit disk, "
                       "internet, flaş bellek gibi dışarı bir ortama da kopyalayın ve bilgisayarınızın bulunduğu "
                       "ortamdan farklı bir yerde muhafaza edin."),
        QStringLiteral("Bu GEREKLİDİR. Çünkü:"),
        QStringLiteral("1. İş yerinize hırsız girebilir ve bilgisayarınızı ve dış yedeğiniz yakınlardaysa dış "
                       "yedeğinizi de beraber çalabilir. Bu durumda yedek almış olmanız hiç bir işe yaramaz."),
        QStringLiteral("2. Yangın çıkabilir ve bilgisayarınız yakında duran dış yedekle beraber yanabilir. Bu durumda "
                       "yedek almış olmanız hiç bir işe yaramaz."),
        QStringLiteral("3. Dış ortama kopyalama yapmazsanız bilgisayarınızın sabit diski bozulduğunda bilgisayarın "
                       "kendi içerisine yaptığınız yedekleme hiç bir işe yaramaz."),
        QStringLiteral("4. Yedekleme ortamları arasında en güvenli olanı CD veya DVD dir. Çünkü taşınabilir sabit disk "
                       "ve flaş bellek  bozulabilir veya kaybolabilir. İnternet hesabınızın şifresini unutabilirsiniz, "
                       "hesabınız silinebilir veya yetkili olmayan kullanıcılar tarafından ele geçirilebilir. CD ve DVD "
                       "ise silinmez, rahatlıkla muhafaza edilebilir ve dayanıklı olur. Bir CD/DVD'nin maliyeti de çok "
                       "düşüktür.")};
    auto *metin = new QLabel(paragraflar.join(QStringLiteral("\n\n")), kutu);
    metin->setObjectName(QStringLiteral("LabelAciklamalar"));
    metin->setWordWrap(true);
    QFont f = metin->font();
    f.setBold(true);
    metin->setFont(f);
    (new QVBoxLayout(kutu))->addWidget(metin);
    return kutu;
}

void TFormYedekF::klasorSec()
{
    const QString klasor = QFileDialog::getExistingDirectory(this, QStringLiteral("Bir klasör seçin:"), EditYEDEK_KLASOR->text());
    if (!klasor.isEmpty())
        EditYEDEK_KLASOR->setText(yedekleme::KlasorDuzelt(klasor));
}

void TFormYedekF::YedekAl()
{
    // The normalized folder is written back into the edit, so the screen shows the exact prefix
    // used for the file path.
    EditYEDEK_KLASOR->setText(yedekleme::KlasorDuzelt(EditYEDEK_KLASOR->text().trimmed()));
    const QString klasor = EditYEDEK_KLASOR->text();
    // The path is a plain concatenation of the folder text and the trimmed file name.
    const QString dosya = klasor + EditYEDEK_DOSYA->text().trimmed();
    ShowProgressMessage(QStringLiteral("Yedek alınıyor!"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        yedekleme::OnerilenKlasoruHazirla(klasor);
        yedekleme::YedekAl(*DM, dosya);
    } catch (const VemoError &e) {
        // The cursor and progress message are cleared before the error dialog, which would
        // otherwise sit under a busy cursor.
        QApplication::restoreOverrideCursor();
        HideProgressMessage();
        mesaj::Hata(this, e.message());
        return;
    }
    QApplication::restoreOverrideCursor();
    HideProgressMessage();
    // The last-backup field shows the time YedekKaydet returns, and an invalid time leaves it
    // empty.
    EditYEDEK_SON_ALMA->setText(zamanMetni(yedekleme::YedekKaydet(*DM, klasor)));
    mesaj::Bilgi(this, QStringLiteral("Yedekleme işlemi başarıyla tamamlandı.\n\nŞimdi yedek dosyanızın bulunduğu konum açılacak."));
    // The absolute file path is passed, and the folder opener shows its containing folder.
    KlasorAcici()(QFileInfo(dosya).absoluteFilePath());
}

void TFormYedekF::KlasorKaydet()
{
    try {
        // The folder is normalized before saving, but unlike YedekAl the edit keeps the text as
        // the user typed it.
        yedekleme::KlasorKaydet(*DM, yedekleme::KlasorDuzelt(EditYEDEK_KLASOR->text().trimmed()));
        mesaj::Bilgi(this, QStringLiteral("Yedek alma klasörü kaydedildi."));
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}
