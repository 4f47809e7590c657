/*
 * Builds the structure-upgrade dialog: a settings group with the reference source, connection
 * fields and options, a warning box, and a log pane beside a result pane. Reading (oku) copies the
 * settings into the owned TYapiKontrolu, runs its Oku and shows its result. Applying (uygula) runs
 * the caller's GuncellemeOncesi, the checker's Uygula and GuncellemeSonrasi in that order, then
 * reads again. The checker's Log and Mesaj callbacks feed the log pane and error boxes. The result
 * pane's context menu runs selected SQL block by block, and the settings' context menu offers the
 * TTopluSilme drop-all tools.
 */
#include "formdbguncellef.h"
#include "secilimetin.h"

#include "core/verror.h"
#include "data/currentparam.h"
#include "data/qondm.h"
#include "forms/mesaj.h"
#include "maintenance/gobloklari.h"
#include "maintenance/toplusilme.h"
#include "maintenance/yapikontrolu.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kDikkat = QStringLiteral(
    "DİKKAT: Bu işlem yerel veritabanınızın yapısını güncelleştirmeye yarar. Bu işlemden önce mutlaka YEDEK ALINIZ. "
    "Yedek alınmaması sonucu oluşacak veri kayıplarından Qonvera Bilişim sorumlu değildir.");

// Read-only and unwrapped, in the system's fixed-width font, so SQL and log lines keep their
// columns aligned.
QPlainTextEdit *saltOkunur(const char *ad, QWidget *parent)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(ad));
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m->setFont(f);
    return m;
}

} // namespace

std::function<QString(QWidget *)> &TFormDBGuncelleF::DosyaSecici()
{
    // A function-local static returned by reference, so assigning to it replaces the picker for
    // every later click of the "..." button. The default returns an empty string on cancel, which
    // the button's handler ignores.
    static std::function<QString(QWidget *)> secici = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                            QStringLiteral("SQL betiği (*.sql);;Metin dosyası (*.txt);;Tüm dosyalar (*.*)"));
    };
    return secici;
}

TFormDBGuncelleF::TFormDBGuncelleF(TQonDM &dm, QWidget *parent)
    : TFormOrj(parent), m_dm(dm), m_kontrol(std::make_unique<TYapiKontrolu>(dm))
{
    setObjectName(QStringLiteral("FormDBGuncelleF"));
    setWindowTitle(QStringLiteral("Veritabanı Yapısı Güncelleme"));
    // Checker log lines go to MemoLog and its messages to an error box. Both lambdas capture this,
    // and m_kontrol, which holds them, is destroyed with the form.
    m_kontrol->Log = [this](const QString &s) { log(s); };
    m_kontrol->Mesaj = [this](const QString &s) { mesaj::Hata(this, s); };

    ActionExtract = AddAction("ActionExtract", QStringLiteral("1. Karşılaştır"), QStringLiteral("Veritabanlarının yapısını oku"));
    ActionCompare = AddAction("ActionCompare", QStringLiteral("2. Karşılaştır"), QString());
    // "2. Karşılaştır" is hidden and disabled, so the buttons offer only reading and applying;
    // karsilastir stays connected to it.
    ActionCompare->setVisible(false);
    ActionCompare->setEnabled(false);
    ActionApply = AddAction("ActionApply", QStringLiteral("2. Uygula"), QStringLiteral("Tespit edilen değişiklikleri uygula"));
    // Apply stays disabled until a read reports Uygulanabilir.
    ActionApply->setEnabled(false);
    ActionBeforeUpdate = AddAction("ActionBeforeUpdate", QStringLiteral("Güncelleme Öncesi"), QString());
    ActionAfterUpdate = AddAction("ActionAfterUpdate", QStringLiteral("Güncelleme Sonrası"), QString());
    ActionRunSQL = AddAction("ActionRunSQL", QStringLiteral("Çalıştır"), QString());
    ActionVazgec = AddAction("ActionVazgec", QStringLiteral("Kapat"), QString());
    connect(ActionExtract, &QAction::triggered, this, &TFormDBGuncelleF::oku);
    connect(ActionCompare, &QAction::triggered, this, &TFormDBGuncelleF::karsilastir);
    connect(ActionApply, &QAction::triggered, this, &TFormDBGuncelleF::uygula);
    // These run the caller's hook on its own, outside an upgrade; an unset hook does nothing.
    connect(ActionBeforeUpdate, &QAction::triggered, this, [this] {
        if (GuncellemeOncesi)
            GuncellemeOncesi();
    });
    connect(ActionAfterUpdate, &QAction::triggered, this, [this] {
        if (GuncellemeSonrasi)
            GuncellemeSonrasi();
    });
    connect(ActionRunSQL, &QAction::triggered, this, &TFormDBGuncelleF::secimiCalistir);
    connect(ActionVazgec, &QAction::triggered, this, &QDialog::reject);
    // The six members are filled by position from SilmeAraclari(): its i-th entry becomes the
    // action stored through the i-th pointer. The list must therefore have no more than six
    // entries and follow this order.
    QAction **araclar[] = {&ActionFKSil, &ActionIndexSil, &ActionSPSil, &ActionStatSil, &ActionUDFSil, &ActionVWSil};
    for (qsizetype i = 0; i < SilmeAraclari().size(); ++i) { // in the order of the list
        const TSilmeAraciTanimi &t = SilmeAraclari()[i];
        *araclar[i] = AddAction(t.Eylem, t.Baslik, QString());
        // The kind is captured by value, so each action runs its own tool.
        connect(*araclar[i], &QAction::triggered, this, [this, tur = t.Tur] { topluSil(tur); });
    }

    auto *dugmeler = new QHBoxLayout;
    for (QPushButton *b : {AddButton("ButtonExtract", ActionExtract), AddButton("ButtonApply", ActionApply)}) {
        b->setMinimumWidth(130);
        dugmeler->addWidget(b);
    }
    dugmeler->addStretch(1);
    // Kapat sits right of the stretch, away from the two step buttons.
    dugmeler->addWidget(AddButton("ButtonKapat", ActionVazgec));

    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    auto *ust = new QWidget(Splitter);
    auto *ustLayout = new QVBoxLayout(ust);
    ustLayout->setContentsMargins(0, 0, 0, 0);
    ustLayout->addWidget(ayarlarAlani());
    ustLayout->addWidget(dikkatAlani());
    Splitter->addWidget(ust);
    Splitter->addWidget(bolmeler());
    // Only the settings half can be collapsed; the panes take the extra height.
    Splitter->setCollapsible(0, true);
    Splitter->setCollapsible(1, false);
    Splitter->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dugmeler);
    layout->addWidget(Splitter, 1);
    // Called once so the fields' enabled state matches the default "Internal Script" before any
    // radio button toggles.
    kaynakDegisti();
    resize(1100, 820);
}

// Defined here, where TYapiKontrolu is a complete type, as unique_ptr needs for deleting it.
TFormDBGuncelleF::~TFormDBGuncelleF() = default;

QWidget *TFormDBGuncelleF::ayarlarAlani()
{
    GroupAyarlar = new QGroupBox(QStringLiteral("Ayarlar"), this);
    GroupAyarlar->setObjectName(QStringLiteral("GroupAyarlar"));
    // The form's eventFilter catches Shift + double-click on this group.
    GroupAyarlar->installEventFilter(this);
    GroupAyarlar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GroupAyarlar, &QWidget::customContextMenuRequested, this, &TFormDBGuncelleF::ayarlarMenusu);
    auto *v = new QVBoxLayout(GroupAyarlar);

    auto *kaynak = new QHBoxLayout;
    rbScriptInternal = new QRadioButton(QStringLiteral("Internal Script"), GroupAyarlar);
    rbScript = new QRadioButton(QStringLiteral("Script File"), GroupAyarlar);
    rbConnection = new QRadioButton(QStringLiteral("DB Connection"), GroupAyarlar);
    // The three buttons share GroupAyarlar as parent, so Qt's auto-exclusive radio buttons allow
    // only one choice.
    for (QRadioButton *rb : {rbScriptInternal, rbScript, rbConnection})
        kaynak->addWidget(rb);
    rbScriptInternal->setObjectName(QStringLiteral("rbScriptInternal"));
    rbScript->setObjectName(QStringLiteral("rbScript"));
    rbConnection->setObjectName(QStringLiteral("rbConnection"));
    rbScriptInternal->setChecked(true);
    kaynak->addStretch(1);
    v->addLayout(kaynak);

    auto *form = new QFormLayout;
    auto *dosya = new QHBoxLayout;
    EditScriptFileName = new QLineEdit(GroupAyarlar);
    EditScriptFileName->setObjectName(QStringLiteral("EditScriptFileName"));
    ButtonScriptFileName = new QToolButton(GroupAyarlar);
    ButtonScriptFileName->setObjectName(QStringLiteral("ButtonScriptFileName"));
    ButtonScriptFileName->setText(QStringLiteral("..."));
    connect(ButtonScriptFileName, &QToolButton::clicked, this, [this] {
        if (const QString f = DosyaSecici()(this); !f.isEmpty())
            EditScriptFileName->setText(f);
    });
    dosya->addWidget(EditScriptFileName, 1);
    dosya->addWidget(ButtonScriptFileName);
    form->addRow(QStringLiteral("Script File"), dosya);

    auto editor = [this](const char *ad) {
        auto *e = new QLineEdit(GroupAyarlar);
        e->setObjectName(QString::fromLatin1(ad));
        return e;
    };
    EditMasterHost = editor("EditMasterHost");
    // Host and user start from the current connection parameters; the password starts empty, and
    // the database name comes from AnaVeritabaniAdi.
    EditMasterHost->setText(CurrentParam.DB_Host);
    form->addRow(QStringLiteral("Master Host"), EditMasterHost);
    auto *kullanici = new QHBoxLayout;
    EditMasterUser = editor("EditMasterUser");
    EditMasterUser->setText(CurrentParam.DB_User);
    EditMasterPassword = editor("EditMasterPassword");
    EditMasterPassword->setEchoMode(QLineEdit::Password);
    kullanici->addWidget(EditMasterUser);
    kullanici->addWidget(EditMasterPassword);
    form->addRow(QStringLiteral("User/Password"), kullanici);
    EditMasterDBName = editor("EditMasterDBName");
    form->addRow(QStringLiteral("DB Name"), EditMasterDBName);

    // The script's dialect is the target's own: the backend is shown, not chosen.
    EditSQLServerVer = new QComboBox(GroupAyarlar);
    EditSQLServerVer->setObjectName(QStringLiteral("EditSQLServerVer"));
    EditSQLServerVer->addItem(QStringLiteral("SQLite"), QStringLiteral("SQLITE"));
    EditSQLServerVer->addItem(QStringLiteral("PostgreSQL"), QStringLiteral("PGSQL"));
    // findData returns -1 for a server type missing from the list, and max turns that into index 0
    // (SQLite); "PGSQL" selects index 1.
    EditSQLServerVer->setCurrentIndex(std::max(0, EditSQLServerVer->findData(m_dm.DB_DBServerType)));
    EditSQLServerVer->setEnabled(false);
    form->addRow(QStringLiteral("Sunucu Türü"), EditSQLServerVer);
    EditUPDATECOLPOS = new QComboBox(GroupAyarlar);
    EditUPDATECOLPOS->setObjectName(QStringLiteral("EditUPDATECOLPOS"));
    // Index 1, "Yes", turns on SutunSirasi when oku copies the settings.
    EditUPDATECOLPOS->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    form->addRow(QStringLiteral("Column Position"), EditUPDATECOLPOS);
    v->addLayout(form);

    MemoMasterScript = new QPlainTextEdit(GroupAyarlar);
    MemoMasterScript->setObjectName(QStringLiteral("MemoMasterScript"));
    MemoMasterScript->setReadOnly(true);
    // Hidden until Shift + double-click, and filled by AnaBetik.
    MemoMasterScript->hide();
    v->addWidget(MemoMasterScript);
    // toggled fires for both the button that is cleared and the one that is set, so kaynakDegisti
    // runs twice per switch. It only sets enabled states, so the second call changes nothing.
    for (QRadioButton *rb : {rbScriptInternal, rbScript, rbConnection})
        connect(rb, &QRadioButton::toggled, this, &TFormDBGuncelleF::kaynakDegisti);
    return GroupAyarlar;
}

QWidget *TFormDBGuncelleF::dikkatAlani()
{
    GroupDikkat = new QGroupBox(QStringLiteral("  *** DİKKAT ***"), this);
    GroupDikkat->setObjectName(QStringLiteral("GroupDikkat"));
    auto *l = new QVBoxLayout(GroupDikkat);
    auto *yazi = new QLabel(kDikkat, GroupDikkat);
    yazi->setWordWrap(true);
    QPalette p = yazi->palette();
    p.setColor(QPalette::WindowText, Qt::darkRed);
    yazi->setPalette(p);
    QFont f = yazi->font();
    f.setBold(true);
    yazi->setFont(f);
    l->addWidget(yazi);
    return GroupDikkat;
}

QWidget *TFormDBGuncelleF::bolmeler()
{
    auto *s = new QSplitter(Qt::Horizontal, this);
    MemoLog = saltOkunur("MemoLog", s);
    MemoResult = saltOkunur("MemoResult", s);
    MemoResult->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MemoResult, &QWidget::customContextMenuRequested, this, &TFormDBGuncelleF::sonucMenusu);
    s->addWidget(MemoLog);
    s->addWidget(MemoResult);
    // Of any extra width, the log gets one part and the result three.
    s->setStretchFactor(0, 1);
    s->setStretchFactor(1, 3);
    return s;
}

void TFormDBGuncelleF::AnaVeritabaniAdi(const QString &ad)
{
    EditMasterDBName->setText(ad);
}

void TFormDBGuncelleF::AnaBetik(const QString &betik)
{
    MemoMasterScript->setPlainText(betik);
}

bool TFormDBGuncelleF::eventFilter(QObject *o, QEvent *e)
{
    // Shift + double-click on the settings shows or hides the reference script.
    if (o == GroupAyarlar && e->type() == QEvent::MouseButtonDblClick
        && (static_cast<QMouseEvent *>(e)->modifiers() & Qt::ShiftModifier)) {
        // Returning true consumes the double-click, so it goes no further.
        MemoMasterScript->setVisible(!MemoMasterScript->isVisible());
        return true;
    }
    return TFormOrj::eventFilter(o, e);
}

void TFormDBGuncelleF::kaynakDegisti()
{
    // With "Internal Script" chosen, both the file fields and the connection fields are disabled.
    EditScriptFileName->setEnabled(rbScript->isChecked());
    ButtonScriptFileName->setEnabled(rbScript->isChecked());
    for (QLineEdit *e : {EditMasterHost, EditMasterUser, EditMasterPassword, EditMasterDBName})
        e->setEnabled(rbConnection->isChecked());
}

void TFormDBGuncelleF::log(const QString &s)
{
    MemoLog->appendPlainText(s);
    // Scrolls to the end after each append, so the newest log line stays in view.
    MemoLog->verticalScrollBar()->setValue(MemoLog->verticalScrollBar()->maximum());
}

void TFormDBGuncelleF::oku()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // All three actions are disabled while reading. Afterwards only Extract is enabled again, plus
    // Apply when Uygulanabilir allows, so Compare stays disabled.
    for (QAction *a : {ActionCompare, ActionExtract, ActionApply})
        a->setEnabled(false);
    MemoResult->clear();
    // When neither Script File nor DB Connection is checked, the internal script is used.
    m_kontrol->Kaynak = rbScript->isChecked()       ? TAnaKaynak::BetikDosyasi
                        : rbConnection->isChecked() ? TAnaKaynak::Veritabani
                                                    : TAnaKaynak::IcBetik;
    // Every setting is copied whatever the source, including the unused ones; the password is the
    // only text that is not trimmed.
    m_kontrol->BetikDosyasi = EditScriptFileName->text().trimmed();
    DBConnectionInfo ana;
    ana.Host = EditMasterHost->text().trimmed();
    ana.User = EditMasterUser->text().trimmed();
    ana.Password = EditMasterPassword->text();
    ana.Database = EditMasterDBName->text().trimmed();
    m_kontrol->AnaBaglanti = ana;
    m_kontrol->SutunSirasi = EditUPDATECOLPOS->currentIndex() == 1;
    // After a failed read, the result pane shows the checker's text only if it has some; otherwise
    // the pane stays cleared.
    if (m_kontrol->Oku())
        MemoResult->setPlainText(m_kontrol->Sonuc());
    else if (!m_kontrol->Sonuc().isEmpty())
        MemoResult->setPlainText(m_kontrol->Sonuc());
    ActionApply->setEnabled(m_kontrol->Uygulanabilir());
    ActionExtract->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TFormDBGuncelleF::karsilastir()
{
    MemoResult->clear();
    m_kontrol->Karsilastir();
    MemoResult->setPlainText(m_kontrol->Sonuc());
    ActionApply->setEnabled(m_kontrol->Uygulanabilir());
}

void TFormDBGuncelleF::uygula()
{
    // Nothing is applied before the reference has been read.
    if (!m_kontrol->AnaOkundu())
        return;
    try {
        // Each step runs only when the one before returned normally, so a VemoError from
        // GuncellemeOncesi leaves Uygula and GuncellemeSonrasi unrun.
        ShowProgressMessage(QStringLiteral("Güncelleme öncesi işlemler uygulanıyor."));
        if (GuncellemeOncesi)
            GuncellemeOncesi();
        ShowProgressMessage(QStringLiteral("Güncelleme öncesi işlemler sona erdi."), 500);
        m_kontrol->Uygula();
        ShowProgressMessage(QStringLiteral("Güncelleme sonrası işlemler uygulanıyor."));
        if (GuncellemeSonrasi)
            GuncellemeSonrasi();
        ShowProgressMessage(QStringLiteral("Güncelleme sonrası işlemler sona erdi."), 1000);
    } catch (const VemoError &e) {
        HideProgressMessage();
        log(QStringLiteral("Hata: ") + e.message());
        mesaj::Hata(this, e.message());
        return;
    }
    // What the database holds now, read again: the same script does not run twice.
    oku();
}

void TFormDBGuncelleF::sonucMenusu(const QPoint &p)
{
    // The standard menu is owned by the unique_ptr and deleted once exec returns; ActionRunSQL is
    // appended after a separator.
    std::unique_ptr<QMenu> menu(MemoResult->createStandardContextMenu());
    menu->addSeparator();
    menu->addAction(ActionRunSQL);
    menu->exec(MemoResult->mapToGlobal(p));
}

void TFormDBGuncelleF::secimiCalistir()
{
    const QString secim = SeciliMetin(MemoResult);
    // A selection made only of whitespace is refused with a hint.
    if (secim.trimmed().isEmpty()) {
        mesaj::Bilgi(this, QStringLiteral("Bu işlem için çalıştırılacak SQL kodunu seçmelisiniz.\r"));
        return;
    }
    // The count is the number of GO blocks in the selection, so three blocks show "(3)".
    ShowProgressMessage(QStringLiteral("SQL komutu çalıştırılıyor! (%1) ").arg(GoBloklari(secim).size()));
    // Each block is logged before it runs. A result that carries an error text shows an error box;
    // a result that is not a query logs and reports its affected row count; query results show
    // nothing.
    BloklariCalistir(
        m_dm, secim, [this](const QString &blok) { log(u'"' + blok + QStringLiteral("\" çalıştırıyor. ")); },
        [this](const TBlokSonucu &s) {
            if (!s.Hata.isEmpty()) {
                mesaj::Hata(this, s.Hata);
            } else if (!s.Sorgu) {
                log(QStringLiteral("%1 kayıt işlem gördü! ").arg(s.Etkilenen));
                mesaj::Bilgi(this, QStringLiteral("%1 kayıt işlem gördü!\r").arg(s.Etkilenen));
            }
        });
    HideProgressMessage();
}

void TFormDBGuncelleF::ayarlarMenusu(const QPoint &p)
{
    QMenu menu(this);
    // The same six drop-all actions that the constructor built from SilmeAraclari().
    menu.addActions({ActionFKSil, ActionIndexSil, ActionSPSil, ActionStatSil, ActionUDFSil, ActionVWSil});
    menu.exec(GroupAyarlar->mapToGlobal(p));
}

void TFormDBGuncelleF::topluSil(TSilmeAraci tur)
{
    TTopluSilme arac(m_dm, tur);
    // When the tool reports something missing, that text is shown and nothing is asked or run.
    if (const QString eksik = arac.Eksik(); !eksik.isEmpty()) {
        mesaj::Bilgi(this, eksik);
        return;
    }
    // The tool runs only after the user confirms its own question; İptal is the cancel button of
    // that question.
    if (!mesaj::Soru(this, SilmeAraci(tur).Soru, mesaj::TRetDugmesi::Iptal))
        return;
    // The result pane is cleared first because the tool's Yaz callback writes its lines there.
    MemoResult->clear();
    arac.Yaz = [this](const QString &satir) { MemoResult->appendPlainText(satir); };
    arac.Ilerleme = [this](const QString &metin) { ShowProgressMessage(metin); };
    // DevamSor lets the tool ask the user during the run, with Durdur as the stop button.
    arac.DevamSor = [this](const QString &soru) { return mesaj::Soru(this, soru, mesaj::TRetDugmesi::Durdur); };
    try {
        // The closing message appears only when Calistir returns true; false ends without a
        // message.
        const bool sonaErdi = arac.Calistir();
        HideProgressMessage();
        if (sonaErdi)
            mesaj::Bilgi(this, QStringLiteral("İşlem sona erdi."));
    } catch (const VemoError &e) {
        HideProgressMessage();
        mesaj::Hata(this, e.message());
    }
}
