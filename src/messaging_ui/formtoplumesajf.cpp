/*
 * The bulk SMS window over a source grid. The user picks the phone and name fields and writes a
 * template with "[$FIELD]" placeholders. Hazirla prepares rows into m_liste through
 * MesajlariHazirla, and Gonder sends the checked ones through TTopluGonderim. m_liste is the only
 * copy of the rows: listeyiGoster rebuilds the grid from it after every change, and the grid's row
 * numbers index it. While a run goes, m_islemde is set and durdurulduMu pumps the event loop, so
 * pressing the same action again reaches calisaniDurdur and ends the run.
 */
#include "formtoplumesajf.h"

#include "core/verror.h"
#include "data/currentparam.h"
#include "forms/datagrid.h"
#include "forms/dbeditors.h"
#include "forms/gorunum.h"
#include "forms/gridmodel.h"
#include "forms/mesaj.h"
#include "messaging/smsgateway.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Its combo item carries empty data, which MesajlariHazirla reads as "no name field".
const QString Secilmemis = QStringLiteral("<Seçilmemiş>");
// Shown only in the template's title; the warning in sablonDegisti uses its own threshold.
constexpr int SablonSiniri = 160;

// For example, "A; ;B " gives A and B: parts are trimmed and blank ones dropped.
QStringList parcalar(const QString &liste)
{
    QStringList r;
    for (const QString &p : liste.split(u';'))
        if (!p.trimmed().isEmpty())
            r << p.trimmed();
    return r;
}

// Used for the balance fields: the user cannot edit them, and the numbers line up on the right.
QLineEdit *saltOkunur(QWidget *parent, const char *ad)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TFormTopluMesajF::TFormTopluMesajF(QWidget *parent) : TFormOrj(parent)
{
    setWindowTitle(QStringLiteral("Toplu Mesaj Gönderme"));
    ActionHazirla = AddAction("ActionHazirla", QStringLiteral("Mesajları Hazırla"),
                              QStringLiteral("Kaynak listedeki satırlardan mesajları hazırlar"), QKeySequence(Qt::Key_F5));
    ActionGonder = AddAction("ActionGonder", QStringLiteral("Mesajları Gönder"),
                             QStringLiteral("İşaretli mesajları SMS sağlayıcısına gönderir"), QKeySequence(Qt::Key_F9));
    ActionAlanEkle = AddAction("ActionAlanEkle", QStringLiteral("Alan Ekle"), QStringLiteral("Mesaja bir alanın değerini ekler"));
    ActionTumunuSec = AddAction("ActionTumunuSec", QStringLiteral("Tümünü İşaretle"), QStringLiteral("Bütün mesajları işaretler"));
    ActionHicbiriniSecme = AddAction("ActionHicbiriniSecme", QStringLiteral("Hiçbirini İşaretleme"),
                                     QStringLiteral("Bütün işaretleri kaldırır"));
    ActionSec = AddAction("ActionSec", QStringLiteral("Seçili Kayıtları İşaretle"), QStringLiteral("Seçili satırları işaretler"));
    ActionSecme = AddAction("ActionSecme", QStringLiteral("Seçili Kayıtların İşaretini Kaldır"),
                            QStringLiteral("Seçili satırların işaretini kaldırır"));

    MenuAlanEkle = new QMenu(this);
    MenuAlanEkle->setObjectName(QStringLiteral("MenuAlanEkle"));
    // Each menu action carries its field name as data, which AlanYukle sets.
    connect(MenuAlanEkle, &QMenu::triggered, this, [this](QAction *a) { alanEkle(a->data().toString()); });

    auto *ust = new QHBoxLayout;
    auto *sol = new QVBoxLayout;
    sol->addWidget(ayarlarKur());
    sol->addWidget(bakiyeKur());
    sol->addStretch();
    ust->addLayout(sol);

    GroupMesaj = new QGroupBox(this);
    GroupMesaj->setObjectName(QStringLiteral("GroupMesaj"));
    auto *mesajDuzeni = new QVBoxLayout(GroupMesaj);
    MemoMesaj = new QPlainTextEdit(GroupMesaj);
    MemoMesaj->setObjectName(QStringLiteral("MemoMesaj"));
    MemoMesaj->setTabChangesFocus(true);
    mesajDuzeni->addWidget(MemoMesaj);
    auto *alanDugmesi = new QToolButton(GroupMesaj);
    alanDugmesi->setObjectName(QStringLiteral("ButtonAlanEkle"));
    alanDugmesi->setDefaultAction(ActionAlanEkle);
    alanDugmesi->setPopupMode(QToolButton::InstantPopup);
    alanDugmesi->setMenu(MenuAlanEkle);
    mesajDuzeni->addWidget(alanDugmesi, 0, Qt::AlignLeft);
    ust->addWidget(GroupMesaj, 1);
    connect(MemoMesaj, &QPlainTextEdit::textChanged, this, &TFormTopluMesajF::sablonDegisti);

    auto *dugmeler = new QHBoxLayout;
    for (auto [ad, eylem] : {std::pair{"ButtonHazirla", ActionHazirla}, std::pair{"ButtonGonder", ActionGonder},
                             std::pair{"ButtonTumunuSec", ActionTumunuSec}, std::pair{"ButtonHicbiriniSecme", ActionHicbiriniSecme},
                             std::pair{"ButtonSec", ActionSec}, std::pair{"ButtonSecme", ActionSecme}})
        dugmeler->addWidget(AddButton(ad, eylem));
    dugmeler->addStretch();

    Grid = new TDataGrid(this);
    Grid->setObjectName(QStringLiteral("GridMesajlar"));
    Grid->SetSettingsRegistryPath(QStringLiteral("Software\\Qonvera\\tav\\GridSettings\\TFormTopluMesajF"));
    Grid->SetColumns({TGridColumn::Integer(QStringLiteral("SIRA"), QStringLiteral("Sıra"), 50),
                      TGridColumn::Check(QStringLiteral("SEC"), QStringLiteral("Seç"), 40),
                      TGridColumn::Text(QStringLiteral("ADI"), QStringLiteral("Alıcı Adı"), 150).Hidden(),
                      TGridColumn::Text(QStringLiteral("GSM1"), QStringLiteral("GSM No"), 110),
                      TGridColumn::Text(QStringLiteral("GSM2"), QStringLiteral("GSM No 2"), 110).Hidden(),
                      TGridColumn::Text(QStringLiteral("MESAJ"), QStringLiteral("Gönderilecek Mesaj"), 500),
                      TGridColumn::Text(QStringLiteral("SONUC"), QStringLiteral("Sonuç"), 230)});
    Grid->AddFooterSummary(QStringLiteral("SIRA"), TSummaryKind::Count, QStringLiteral(",0 Kayıt"));
    Grid->StoreDesignLayout();
    // Activating a row toggles its mark.
    connect(Grid, &TDataGrid::rowActivated, this, &TFormTopluMesajF::satirIsaretDegistir);

    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(ust);
    duzen->addLayout(dugmeler);
    duzen->addWidget(Grid, 1);

    connect(ActionHazirla, &QAction::triggered, this, &TFormTopluMesajF::Hazirla);
    connect(ActionGonder, &QAction::triggered, this, &TFormTopluMesajF::Gonder);
    // The action opens the field menu just as the button's arrow does.
    connect(ActionAlanEkle, &QAction::triggered, this, [this, alanDugmesi] { alanDugmesi->showMenu(); });
    connect(ActionTumunuSec, &QAction::triggered, this, [this] { hepsiniIsaretle(1); });
    connect(ActionHicbiriniSecme, &QAction::triggered, this, [this] { hepsiniIsaretle(0); });
    connect(ActionSec, &QAction::triggered, this, [this] { seciliIsaretle(1); });
    connect(ActionSecme, &QAction::triggered, this, [this] { seciliIsaretle(0); });

    // durumlariGuncelle runs only after all widgets exist, since it reads the combos and sets the
    // template's title; listeyiGoster then shows the empty list.
    MemoMesaj->clear();
    durumlariGuncelle();
    listeyiGoster();
    resize(1100, 720);
}

QWidget *TFormTopluMesajF::ayarlarKur()
{
    auto *grup = new QGroupBox(QStringLiteral("Gönderim Ayarları"), this);
    auto *f = new QFormLayout(grup);
    // A combo is read-only unless yazilir is set, so only the originator and signature combos
    // accept typed text.
    const auto kutu = [grup](const char *ad, bool yazilir = false) {
        auto *c = new QComboBox(grup);
        c->setObjectName(QString::fromLatin1(ad));
        c->setEditable(yazilir);
        return c;
    };
    EditTelefonAlani = kutu("EditTelefonAlani");
    EditAliciAdi = kutu("EditAliciAdi");
    EditAliciAdi->addItem(Secilmemis, QString());
    EditOrijinator = kutu("EditOrijinator", true);
    EditOrijinator->addItems(parcalar(CurrentParam.SMS_Originator));
    EditImzaYeri = kutu("EditImzaYeri");
    // The item order matches TImzaYeri (0 none, 1 start, 2 end), because Hazirla casts the index
    // directly.
    EditImzaYeri->addItems({QStringLiteral("İmza olmasın"), QStringLiteral("Başa ekle"), QStringLiteral("Sona ekle")});
    // A stored value outside 0..2 is clamped; for example, 5 selects "Sona ekle".
    EditImzaYeri->setCurrentIndex(qBound(0, CurrentParam.SMS_ImzaYeri, 2));
    EditImza = kutu("EditImza", true);
    EditImza->addItems(parcalar(CurrentParam.SMS_Imza));
    EditMesajTuru = kutu("EditMesajTuru");
    // Index 1 means an originator SMS in every place this form checks it.
    EditMesajTuru->addItems({QStringLiteral("Normal SMS"), QStringLiteral("Orijinatörlü SMS")});
    EditGonderimZamani = new TDateTimeEdit(grup);
    EditGonderimZamani->setObjectName(QStringLiteral("EditGonderimZamani"));
    EditGonderimZamani->SetValue(QDateTime::currentDateTime());
    cbTekrar = new QCheckBox(QStringLiteral("Tekrarlar Eklenmesin"), grup);
    cbTekrar->setObjectName(QStringLiteral("cbTekrar"));
    cbTekrar->setChecked(true);
    cbGecersiz = new QCheckBox(QStringLiteral("Geç.Num.Eklenmesin"), grup);
    cbGecersiz->setObjectName(QStringLiteral("cbGecersiz"));
    cbGecersiz->setChecked(true);

    f->addRow(QStringLiteral("Telefon Alanı"), EditTelefonAlani);
    f->addRow(QStringLiteral("Alıcı Adı Alanı"), EditAliciAdi);
    f->addRow(QStringLiteral("Mesaj Türü"), EditMesajTuru);
    f->addRow(QStringLiteral("Orijinatör"), EditOrijinator);
    f->addRow(QStringLiteral("İmza yeri"), EditImzaYeri);
    f->addRow(QStringLiteral("İmza"), EditImza);
    f->addRow(QStringLiteral("Gönd.Zamanı"), EditGonderimZamani);
    auto *secenekler = new QHBoxLayout;
    secenekler->addWidget(cbTekrar);
    secenekler->addWidget(cbGecersiz);
    f->addRow(secenekler);

    // Connected only after the items are filled. addItems and setCurrentIndex above can emit
    // change signals, and sablonDegisti would then reach MemoMesaj and GroupMesaj, which do not
    // exist yet.
    connect(EditMesajTuru, &QComboBox::currentIndexChanged, this, &TFormTopluMesajF::durumlariGuncelle);
    connect(EditImzaYeri, &QComboBox::currentIndexChanged, this, &TFormTopluMesajF::durumlariGuncelle);
    connect(EditImza, &QComboBox::currentTextChanged, this, [this] { sablonDegisti(); });
    return grup;
}

QWidget *TFormTopluMesajF::bakiyeKur()
{
    auto *grup = new QGroupBox(QStringLiteral("Bakiye"), this);
    auto *f = new QFormLayout(grup);
    EditKontorNormal = saltOkunur(grup, "EditKontorNormal");
    EditKontorOrijinator = saltOkunur(grup, "EditKontorOrijinator");
    EditAlacak = saltOkunur(grup, "EditAlacak");
    EditBorc = saltOkunur(grup, "EditBorc");
    f->addRow(QStringLiteral("Kontör Sayınız (Normal)"), EditKontorNormal);
    f->addRow(QStringLiteral("Kontör Sayınız (Orijinatör)"), EditKontorOrijinator);
    f->addRow(QStringLiteral("Alacak Bakiyeniz"), EditAlacak);
    f->addRow(QStringLiteral("Borç Bakiyeniz"), EditBorc);
    return grup;
}

void TFormTopluMesajF::showEvent(QShowEvent *e)
{
    TFormOrj::showEvent(e);
    // Only the first show asks for the balance, so hiding and showing the window again sends no
    // new login.
    if (!m_bakiyeSoruldu) {
        m_bakiyeSoruldu = true;
        // After the window is up: the provider may take a moment to answer.
        QTimer::singleShot(0, this, &TFormTopluMesajF::BakiyeYenile);
    }
}

// Modal: exec returns when the window closes, and the form on the stack goes with it.
void TFormTopluMesajF::Ac(QWidget *parent, TDataGrid *kaynak, const QString &telefonAlani, const QString &adAlani,
                          const QString &sablon)
{
    TFormTopluMesajF f(parent);
    f.SourceView = kaynak;
    // Fields load first, because the setters look the given names up among the loaded items.
    f.AlanYukle();
    f.SetTelefonAlani(telefonAlani);
    f.SetAliciAdiAlani(adAlani);
    f.SetSablon(sablon);
    f.exec();
}

void TFormTopluMesajF::AlanYukle()
{
    EditTelefonAlani->clear();
    // Index 0 holds the "<Seçilmemiş>" item and stays.
    while (EditAliciAdi->count() > 1)
        EditAliciAdi->removeItem(1);
    MenuAlanEkle->clear();
    if (!SourceView)
        return;
    for (const TGridColumn &c : SourceView->Columns()) {
        EditTelefonAlani->addItem(c.Caption, c.FieldName);
        EditAliciAdi->addItem(c.Caption, c.FieldName);
        MenuAlanEkle->addAction(c.FieldName)->setData(c.FieldName);
    }
}

void TFormTopluMesajF::SetTelefonAlani(const QString &alan)
{
    // A name not in the list makes findData give -1, which selects the first item: the first
    // column for the phone, "<Seçilmemiş>" for the name.
    EditTelefonAlani->setCurrentIndex(std::max(0, EditTelefonAlani->findData(alan)));
}

void TFormTopluMesajF::SetAliciAdiAlani(const QString &alan)
{
    EditAliciAdi->setCurrentIndex(std::max(0, EditAliciAdi->findData(alan)));
}

void TFormTopluMesajF::SetSablon(const QString &metin)
{
    MemoMesaj->setPlainText(metin);
}

void TFormTopluMesajF::durumlariGuncelle()
{
    // Ends in sablonDegisti because the signature's place changes the length threshold.
    EditOrijinator->setEnabled(EditMesajTuru->currentIndex() == 1);
    EditImza->setEnabled(EditImzaYeri->currentIndex() != iyYok);
    sablonDegisti();
}

void TFormTopluMesajF::sablonDegisti()
{
    const int uzunluk = int(MemoMesaj->toPlainText().size());
    GroupMesaj->setTitle(QStringLiteral(" Mesaj İçeriği (%1/%2) ").arg(uzunluk).arg(SablonSiniri));
    // The signature and its separating blank count against the threshold. For example, a
    // 7-character signature moves the warning from above 156 characters to above 148.
    const int imza = EditImzaYeri->currentIndex() != iyYok ? int(EditImza->currentText().size()) + 1 : 0;
    // Advisory only: nothing is cut.
    const bool uzun = uzunluk > 156 - imza;
    MemoMesaj->setProperty("uzun", uzun);
    gorunum::ZeminAyarla(MemoMesaj, uzun ? gorunum::Zemin::Uyari : gorunum::Zemin::Normal);
}

void TFormTopluMesajF::alanEkle(const QString &alan)
{
    QString ad = alan;
    // The field name, with any & removed, is inserted at the cursor as "[$NAME]".
    MemoMesaj->insertPlainText(QStringLiteral("[$") + ad.remove(u'&') + u']');
    MemoMesaj->setFocus();
}

bool TFormTopluMesajF::calisaniDurdur()
{
    // The same action pressed again during a run lands here through processEvents. Clearing the
    // flag makes the next durdurulduMu call report a stop, and returning true tells the handler to
    // start nothing new.
    if (!m_islemde)
        return false;
    m_islemde = false;
    mesaj::Bilgi(this, QStringLiteral("İşlem durduruldu!"));
    return true;
}

bool TFormTopluMesajF::durdurulduMu()
{
    // Lets a second press of the action reach the running loop now and then.
    if (!m_olaySaati.isValid() || m_olaySaati.elapsed() > 50) {
        QApplication::processEvents();
        m_olaySaati.restart();
    }
    return !m_islemde;
}

TMesajKaynagi TFormTopluMesajF::kaynak() const
{
    TMesajKaynagi k;
    if (!SourceView)
        return k;
    const TGridData &veri = SourceView->Model()->GridData();
    k.Alanlar = veri.Fields;
    // Rows come in the order the source grid shows them; DisplayOrder gives indices into Rows.
    for (int satir : SourceView->Model()->DisplayOrder())
        k.Satirlar << veri.Rows.at(satir);
    return k;
}

void TFormTopluMesajF::Hazirla()
{
    if (calisaniDurdur())
        return;
    // Declining keeps the old rows. New ones are appended, and with "Tekrarlar Eklenmesin"
    // checked, numbers already in the list are skipped.
    if (!m_liste.isEmpty() && mesaj::Soru(this, QStringLiteral("Varolan mesajlar silinsin mi?")))
        m_liste.clear();
    THazirlamaAyari ayar;
    ayar.TelefonAlani = EditTelefonAlani->currentData().toString();
    ayar.AliciAdiAlani = EditAliciAdi->currentData().toString();
    ayar.Sablon = MemoMesaj->toPlainText();
    ayar.ImzaYeri = TImzaYeri(EditImzaYeri->currentIndex());
    // A disabled signature editor, meaning no place is chosen, gives no signature.
    ayar.Imza = EditImza->isEnabled() ? EditImza->currentText() : QString();
    ayar.TekrarlarEklenmesin = cbTekrar->isChecked();
    ayar.GecersizEklenmesin = cbGecersiz->isChecked();
    m_islemde = true;
    MesajlariHazirla(kaynak(), ayar, m_liste, [this] { return !durdurulduMu(); });
    // Reset after a finished or a stopped run alike; rows appended before a stop are shown.
    m_islemde = false;
    listeyiGoster();
}

std::unique_ptr<TSMSGateway> TFormTopluMesajF::gatewayYap() const
{
    // A new gateway is made for each call, with the operator and logging taken from the current
    // parameters.
    return CreateSMSGateway(CurrentParam.SMS_Operator, CurrentParam.SMS_Logging);
}

void TFormTopluMesajF::Gonder()
{
    if (calisaniDurdur())
        return;
    const bool orijinatorlu = EditMesajTuru->currentIndex() == 1;
    if (orijinatorlu) {
        // Only an originator SMS checks the name; a normal SMS is sent with an empty originator.
        if (const QString hata = OrijinatorHatasi(EditOrijinator->currentText()); !hata.isEmpty()) {
            mesaj::Hata(this, hata);
            EditOrijinator->setFocus();
            return;
        }
    }
    if (!EditGonderimZamani->IsValid()) {
        mesaj::Hata(this, EditGonderimZamani->Hata());
        EditGonderimZamani->setFocus();
        return;
    }
    if (!mesaj::Soru(this, QStringLiteral("SMS mesajları sunucuya gönderilecektir.")))
        return;

    TTopluGonderim gonderim;
    gonderim.GatewayYap = [this] { return gatewayYap(); };
    gonderim.Kullanici = CurrentParam.SMS_User;
    gonderim.Sifre = CurrentParam.SMS_Sifre;
    gonderim.Orijinator = orijinatorlu ? EditOrijinator->currentText() : QString();
    gonderim.GonderimZamani = EditGonderimZamani->TarihSaat(); // empty: now
    gonderim.Devam = [this] { return !durdurulduMu(); };
    QElapsedTimer sonGosterim;
    // sonGosterim is captured by reference and stays alive because gonderim.Gonder runs within
    // this function.
    gonderim.Ilerleme = [this, &sonGosterim](const QString &metin) {
        // A text per row would spend the run repainting; the batch texts always show.
        if (!metin.startsWith(QStringLiteral("Mesajlar hazırlanıyor: ")) || !sonGosterim.isValid() ||
            sonGosterim.elapsed() > 100) {
            ShowProgressMessage(metin);
            sonGosterim.restart();
        }
    };
    gonderim.PaketGonderildi = [this](int adet) {
        ShowProgressMessage(QStringLiteral("%1 adet mesaj gönderildi!").arg(adet), 500);
    };
    m_islemde = true;
    try {
        // A stopped run also returns normally and reports the messages handed over before the
        // stop.
        const int toplam = gonderim.Gonder(m_liste);
        HideProgressMessage();
        mesaj::Bilgi(this, QStringLiteral("Toplam %1 adet mesaj gönderildi!").arg(toplam));
    } catch (const VemoError &e) {
        HideProgressMessage();
        mesaj::Hata(this, e.message().trimmed());
    }
    m_islemde = false;
    listeyiGoster();
    // Read again so the fields show the credits left after the send.
    BakiyeYenile();
    HideProgressMessage();
}

void TFormTopluMesajF::BakiyeYenile()
{
    try {
        auto g = gatewayYap();
        // An empty originator is passed, since only the credit figures the login reports are
        // needed here.
        g->Login(CurrentParam.SMS_User, CurrentParam.SMS_Sifre, QString());
        const QLocale tr(QLocale::Turkish);
        // Turkish locale formatting: 12345 shows as 12.345, and 1234.5 as 1.234,50.
        EditKontorNormal->setText(tr.toString(g->Credits1));
        EditKontorOrijinator->setText(tr.toString(g->Credits2));
        EditAlacak->setText(tr.toString(g->CreditsAlacakTL, 'f', 2));
        EditBorc->setText(tr.toString(g->CreditsBorcTL, 'f', 2));
        // With no normal credits but some originator credits, originator SMS is selected; the
        // index change also enables the originator box through durumlariGuncelle.
        if (g->Credits1 == 0 && g->Credits2 > 0)
            EditMesajTuru->setCurrentIndex(1);
    } catch (const VemoError &) {
        // The balance is a courtesy; the fields keep what they showed.
    }
}

void TFormTopluMesajF::listeyiGoster()
{
    TGridData veri;
    // The field order must match the value order of each row below. REF is carried even though no
    // grid column shows it.
    veri.Fields = {TField{QStringLiteral("REF"), schema::ColType::Integer}, TField{QStringLiteral("SIRA"), schema::ColType::Integer},
                   TField{QStringLiteral("SEC"), schema::ColType::Integer}, TField{QStringLiteral("ADI"), schema::ColType::Text},
                   TField{QStringLiteral("GSM1"), schema::ColType::Text}, TField{QStringLiteral("GSM2"), schema::ColType::Text},
                   TField{QStringLiteral("MESAJ"), schema::ColType::Text}, TField{QStringLiteral("SONUC"), schema::ColType::Text}};
    veri.Rows.reserve(m_liste.size());
    for (const TMesajSatiri &m : m_liste)
        veri.Rows << QVector<QVariant>{m.REF, m.SIRA, m.SEC, m.ADI, m.GSM1, m.GSM2, m.MESAJ, m.SONUC};
    // The current row is kept across the rebuild when it still exists.
    const int cari = Grid->CurrentRow();
    Grid->SetGridData(std::move(veri));
    if (cari >= 0 && cari < m_liste.size())
        Grid->SetCurrentRow(cari);
}

void TFormTopluMesajF::hepsiniIsaretle(int sec)
{
    for (TMesajSatiri &m : m_liste)
        m.SEC = sec;
    listeyiGoster();
}

void TFormTopluMesajF::seciliIsaretle(int sec)
{
    // Without the SIRA column nothing is changed, and the user gets an error.
    if (Grid->ColumnIndex(QStringLiteral("SIRA")) < 0) {
        mesaj::Hata(this, QStringLiteral("Anahtar sahaya (SIRA) ait sütun bulunamadı!"));
        return;
    }
    QList<int> satirlar = Grid->SelectedRows();
    // A single selected row, or none, falls back to the current row.
    if (satirlar.size() < 2)
        satirlar = Grid->CurrentRow() >= 0 ? QList<int>{Grid->CurrentRow()} : QList<int>{};
    if (satirlar.isEmpty() ||
        !mesaj::Soru(this, QStringLiteral("%1 adet kaydın işaretini değiştirmek istediğinize emin misiniz?").arg(satirlar.size())))
        return;
    // The rows themselves, not their SIRA: a second preparation numbers from 1 again.
    for (int satir : satirlar) {
        // The grid row number indexes m_liste, which listeyiGoster fills in list order.
        m_liste[satir].SEC = sec;
        ShowProgressMessage(QStringLiteral("Güncellenen: %1").arg(m_liste[satir].SIRA));
    }
    listeyiGoster();
    ShowProgressMessage(QStringLiteral("Güncelleme işlemi sona erdi!"), 700);
}

void TFormTopluMesajF::satirIsaretDegistir(int satir)
{
    // Ignored while a run is going, since Gonder iterates m_liste by reference.
    if (satir < 0 || satir >= m_liste.size() || m_islemde)
        return;
    // Any value other than 1 becomes 1.
    m_liste[satir].SEC = m_liste[satir].SEC == 1 ? 0 : 1;
    listeyiGoster();
}
