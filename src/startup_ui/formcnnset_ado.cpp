/*
 * Holds the connection settings screen: it builds the form rows and action buttons, turns the
 * boxes into a TDBParams and back, and passes every database operation to a TVeritabaniYonetimi
 * working on its own test connection. Each operation runs inside run(), which shows any VemoError
 * or std::exception as a message and sets m_hataOlustu, so callers can tell a failure apart from a
 * "no" answer. Changing the server type, server or authentication closes the test connection and
 * clears m_dbListLoaded; editing the password clears m_dbListLoaded only. CreateDB, Restore and
 * AttachDB first test the server, then do their work, then close the test connection.
 */
#include "formcnnset_ado.h"

#include "startup/backendconnection.h"
#include "startup/connectionfiles.h"
#include "startup/veritabaniyonetimi.h"

#include "core/settingscipher.h"
#include "core/verror.h"
#include "data/currentparam.h"
#include "data/dialect.h"
#include "data/dm.h"
#include "forms/mesaj.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QSysInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The type codes are stored as the item data of EditServerType; ServerType() reads them back, and
// SetServerType matches an upper-cased, trimmed text against them.
const QString kSqlite = QStringLiteral("SQLITE");
const QString kPgsql = QStringLiteral("PGSQL");
// The default database name: "TAV" for PostgreSQL and, with kSqliteSuffix, "TAV.db" for SQLite;
// onServerTypeChanged swaps between the two.
const QString kDefaultName = QStringLiteral("TAV");
const QString kSqliteSuffix = QStringLiteral(".db");

// A combo box that fills its list just before it drops down.
class DropDownCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // Called just before the list drops down; empty means the combo behaves as a plain QComboBox.
    std::function<void()> beforePopup;
    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

// Adds a trailing '/' unless the text is empty or already ends with one: "C:/Veri" becomes
// "C:/Veri/", "" stays "". Only '/' is checked, so a path ending in a native backslash gets a
// second separator.
QString withSeparator(const QString &dir)
{
    return dir.isEmpty() || dir.endsWith(u'/') ? dir : dir + u'/';
}

} // namespace

// An empty progDir falls back to CurrentParam.ProgDir, and an empty userDir to UserConfigDir()
// without an added separator. m_yonetim is built from m_progDir, so m_progDir must be declared
// before m_yonetim for its initializer to see a set value.
TFormCnnSet_ADO::TFormCnnSet_ADO(QWidget *parent, const QString &progDir, const QString &userDir)
    : TFormOrj(parent),
      m_progDir(withSeparator(progDir.isEmpty() ? QDir::fromNativeSeparators(CurrentParam.ProgDir) : progDir)),
      m_userDir(userDir.isEmpty() ? UserConfigDir() : withSeparator(userDir)),
      m_yonetim(std::make_unique<TVeritabaniYonetimi>(m_progDir))
{
    setObjectName(QStringLiteral("FormCnnSet_ADO"));
    setWindowTitle(QStringLiteral("Veritabanı Ayarları"));
    EnterAsTab = true;
    // The actions come first because buildUi places them on buttons and updateTypeRows sets their
    // visibility; the initial values come after buildUi because they fill its boxes.
    buildActions();
    buildUi();
    ShowProgressMessage(QStringLiteral("Ayarlar yükleniyor!"));
    IlkDegerleriAyarla(kDefaultName + kSqliteSuffix);
    HideProgressMessage();
}

TFormCnnSet_ADO::~TFormCnnSet_ADO() = default;

void TFormCnnSet_ADO::buildActions()
{
    // Each action is parented to the form, so it is freed with it; the same hint serves as tooltip
    // and status tip.
    const auto make = [this](const char *name, const QString &caption, const QString &hint) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        a->setStatusTip(hint);
        return a;
    };
    ActionCnnTest = make("ActionCnnTest", QStringLiteral("Sunucu Bağlantısı Test"),
                         QStringLiteral("Sunucu bağlantısını test et"));
    ActionDBTest = make("ActionDBTest", QStringLiteral("Vertitabanı Bağlantısı Test"),
                        QStringLiteral("Veritabanı bağlantısını test et"));
    ActionDetach = make("ActionDetach", QStringLiteral("İlişik Kes (Detach)"),
                        QStringLiteral("Vertabanınım sunucudan ilşiğini kes"));
    ActionAttachDB = make("ActionAttachDB", QStringLiteral("Vertiabanı İliştir (Attach)"),
                          QStringLiteral("Bir veritabanını sunucuya iliştir"));
    ActionCreateDB = make("ActionCreateDB", QStringLiteral("Yeni Veritabanı Oluştur"),
                          QStringLiteral("Yeni veritabanı oluştur"));
    ActionRestore = make("ActionRestore", QStringLiteral("Yedekten Veritabanı Oluştur"),
                         QStringLiteral("Daha önce alınmış bir yedekten veritabanı oluştur"));
    ActionSaveSettings = make("ActionSaveSettings", QStringLiteral("Ayarları Kaydet"), QStringLiteral("Ayarları kaydet"));
    ActionLoadSettings = make("ActionLoadSettings", QStringLiteral("Aarları Yükle"),
                              QStringLiteral("Var olan ayar dosyasından önceki ayarları yükle"));
    ActionQuit = make("ActionQuit", QStringLiteral("Kapat"), QStringLiteral("Çıkış"));
    ActionPostgreSQLYardim = make("ActionPostgreSQLYardim", QStringLiteral("PostgreSQL Kurulumu"),
                                  QStringLiteral("PostgreSQL sunucusunun kurulumu hakkında bilgi"));
    ActionRolEkle = make("ActionRolEkle", QStringLiteral("Rolü Kullanıcı Grubuna Ekle"),
                         QStringLiteral("Sunucudaki bir rolü programın kullanıcı grubuna ekle"));
    // Stays hidden until updateTypeRows shows it for PostgreSQL.
    ActionRolEkle->setVisible(false); // PostgreSQL only
    // Lambdas are used because these members take parameters with defaults, which a
    // pointer-to-member connection cannot fill; RolGrubaEkle() with no name opens the name prompt.
    connect(ActionRolEkle, &QAction::triggered, this, [this] { RolGrubaEkle(); });
    connect(ActionCnnTest, &QAction::triggered, this, [this] { CnnTest(); });
    connect(ActionDBTest, &QAction::triggered, this, [this] { DBTest(); });
    connect(ActionDetach, &QAction::triggered, this, [this] { Detach(); });
    connect(ActionAttachDB, &QAction::triggered, this, [this] { AttachDB(); });
    connect(ActionCreateDB, &QAction::triggered, this, [this] { CreateDB(); });
    connect(ActionRestore, &QAction::triggered, this, [this] { Restore(); });
    connect(ActionSaveSettings, &QAction::triggered, this, [this] { SaveSettings(); });
    connect(ActionLoadSettings, &QAction::triggered, this, [this] { LoadSettings(); });
    // Closing is an accept, so the dialog's exec() reports Accepted whatever was done before.
    connect(ActionQuit, &QAction::triggered, this, &QDialog::accept);
    connect(ActionPostgreSQLYardim, &QAction::triggered, this,
            [this] { mesaj::Bilgi(this, PostgreSQLKurulumYardimi()); });
}

void TFormCnnSet_ADO::buildUi()
{
    // This form layout is added first to the main layout, and updateTypeRows finds it again as
    // item 0.
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    EditServerType = new QComboBox(this);
    EditServerType->setObjectName(QStringLiteral("EditServerType"));
    EditServerType->addItem(QStringLiteral("SQLite (bu bilgisayarda, tek dosya)"), kSqlite);
    // The visible text is only a description; the item data ("SQLITE" or "PGSQL") is what gets
    // saved.
    EditServerType->addItem(QStringLiteral("PostgreSQL (ağdaki sunucu)"), kPgsql);
    form->addRow(QStringLiteral("Sunucu türü"), EditServerType);

    EditServer = new QComboBox(this);
    EditServer->setObjectName(QStringLiteral("EditServer"));
    EditServer->setEditable(true);
    EditServer->addItem(QStringLiteral("localhost"));
    const QString host = QSysInfo::machineHostName();
    // The machine's host name is offered besides "localhost" only when it is known and different,
    // so the list never holds the same name twice.
    if (!host.isEmpty() && host != u"localhost")
        EditServer->addItem(host);
    EditServer->setCurrentText(QStringLiteral("localhost"));
    form->addRow(QStringLiteral("Suncu adı"), EditServer);

    // Index 0 is operating system authentication and index 1 PostgreSQL authentication; Params
    // saves the index as DB_AuthType, and SetParams maps 0 to 0 and any other value to 1.
    EditAuthType = new QComboBox(this);
    EditAuthType->setObjectName(QStringLiteral("EditAuthType"));
    EditAuthType->addItem(QStringLiteral("İşletim sistemi yetkilendirmesi"));
    EditAuthType->addItem(QStringLiteral("PostgreSQL yetkilendirmesi"));
    form->addRow(QStringLiteral("Yetkilendirme türü"), EditAuthType);

    EditUser = new QLineEdit(QStringLiteral("postgres"), this);
    EditUser->setObjectName(QStringLiteral("EditUser"));
    EditPassword = new QLineEdit(this);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);
    // The filter lets a Shift+double-click reveal the password (see eventFilter).
    EditPassword->installEventFilter(this);
    auto *userRow = new QWidget(this);
    auto *userLayout = new QHBoxLayout(userRow);
    userLayout->setContentsMargins(0, 0, 0, 0);
    userLayout->addWidget(EditUser);
    userLayout->addWidget(EditPassword);
    form->addRow(QStringLiteral("Kullanıcı adı/şifre"), userRow);

    auto *dbCombo = new DropDownCombo(this);
    // The database list is fetched only when the user opens it, and then only once until
    // m_dbListLoaded is cleared.
    dbCombo->beforePopup = [this] { loadDatabaseList(); };
    EditDBName = dbCombo;
    EditDBName->setObjectName(QStringLiteral("EditDBName"));
    EditDBName->setEditable(true);
    form->addRow(QStringLiteral("Veritabanı adı"), EditDBName);

    // Wraps a line edit and a "…" button that calls the given member; the row widget is returned
    // so the whole row can be hidden as one field.
    const auto withButton = [this](QLineEdit *edit, void (TFormCnnSet_ADO::*slot)()) {
        auto *row = new QWidget(this);
        auto *l = new QHBoxLayout(row);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(edit);
        auto *b = new QToolButton(row);
        b->setText(QStringLiteral("…"));
        connect(b, &QToolButton::clicked, this, slot);
        l->addWidget(b);
        return row;
    };
    EditDataFolder = new QLineEdit(this);
    EditDataFolder->setObjectName(QStringLiteral("EditDataFolder"));
    // The row widget, not the line edit, is kept in m_sqliteRows, because setRowVisible needs the
    // field that was added to the form.
    auto *folderRow = withButton(EditDataFolder, &TFormCnnSet_ADO::chooseDataFile);
    form->addRow(QStringLiteral("Veri klasörü"), folderRow);

    EditBackupFile = new QLineEdit(this);
    EditBackupFile->setObjectName(QStringLiteral("EditBackupFile"));
    form->addRow(QStringLiteral("Yedek dosyası"), withButton(EditBackupFile, &TFormCnnSet_ADO::chooseBackupFile));

    EditUDLFile = new QLineEdit(this);
    EditUDLFile->setObjectName(QStringLiteral("EditUDLFile"));
    form->addRow(QStringLiteral("Bağlantı ayar dosyası"), EditUDLFile);

    LabelAnahtarUyarisi = new QLabel(CipherDefaultPassPhraseNotice(), this);
    LabelAnahtarUyarisi->setObjectName(QStringLiteral("LabelAnahtarUyarisi"));
    LabelAnahtarUyarisi->setWordWrap(true);
    form->addRow(LabelAnahtarUyarisi);
    // The warning is shown only while the settings cipher uses its default pass phrase for this
    // program folder.
    LabelAnahtarUyarisi->setHidden(!CipherDefaultPassPhraseInUse(m_progDir));

    // The rows that updateTypeRows shows for one server type and hides for the other.
    m_sqliteRows = {folderRow};
    m_pgsqlRows = {EditServer, EditAuthType, userRow};

    auto *buttons = new QVBoxLayout;
    // The order of the buttons from top to bottom; a gap of 8 pixels goes before the settings
    // pair, the help and the quit button.
    for (QAction *a : {ActionCnnTest, ActionDBTest, ActionCreateDB, ActionAttachDB, ActionDetach, ActionRestore,
                       ActionRolEkle, ActionSaveSettings, ActionLoadSettings, ActionPostgreSQLYardim, ActionQuit}) {
        if (a == ActionSaveSettings || a == ActionPostgreSQLYardim || a == ActionQuit)
            buttons->addSpacing(8);
        auto *b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumHeight(28);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    // The form is added first, so layout()->itemAt(0) in updateTypeRows returns it.
    auto *main = new QHBoxLayout(this);
    main->addLayout(form, 1);
    main->addLayout(buttons);
    resize(760, 380);

    connect(EditServerType, &QComboBox::currentIndexChanged, this, [this] { onServerTypeChanged(); });
    // Any change that affects the connection drops the open test connection and forces the
    // database list to be fetched again on its next drop-down.
    connect(EditServer, &QComboBox::currentTextChanged, this, [this] { closeTestConnection(); m_dbListLoaded = false; });
    connect(EditAuthType, &QComboBox::currentIndexChanged, this, [this] {
        closeTestConnection();
        m_dbListLoaded = false;
        updateTypeRows();
    });
    connect(EditPassword, &QLineEdit::textEdited, this, [this] {
        // Typing hides a shown password again.
        EditPassword->setEchoMode(QLineEdit::Password);
        m_dbListLoaded = false;
    });
    // Sets the first visibility of the rows for the default server type.
    updateTypeRows();
}

// A Shift+double-click on the password box shows the password as plain text; returning true
// consumes the event, so the box does not also select a word. Typing, or SetParams, hides it
// again.
bool TFormCnnSet_ADO::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == EditPassword && e->type() == QEvent::MouseButtonDblClick
        && (static_cast<QMouseEvent *>(e)->modifiers() & Qt::ShiftModifier)) {
        EditPassword->setEchoMode(QLineEdit::Normal);
        return true;
    }
    return TFormOrj::eventFilter(obj, e);
}

QString TFormCnnSet_ADO::ServerType() const
{
    // The saved code of the chosen type, not the text shown in the box.
    return EditServerType->currentData().toString();
}

bool TFormCnnSet_ADO::isSqlite() const
{
    return ServerType() == kSqlite;
}

// " pgsql " becomes "PGSQL" and selects index 1; an unknown or empty type gives -1, which falls
// back to index 0 (SQLite).
void TFormCnnSet_ADO::SetServerType(const QString &type)
{
    const int i = EditServerType->findData(type.trimmed().toUpper());
    EditServerType->setCurrentIndex(i < 0 ? 0 : i);
}

// Only the untouched default name is renamed: "TAV" becomes "TAV.db" on switching to SQLite and
// back again on switching away; any other typed name is kept.
void TFormCnnSet_ADO::onServerTypeChanged()
{
    closeTestConnection();
    m_dbListLoaded = false;
    // The default name follows the type: a file for SQLite, a database name for PostgreSQL.
    const QString name = EditDBName->currentText();
    if (isSqlite() && name == kDefaultName)
        EditDBName->setCurrentText(kDefaultName + kSqliteSuffix);
    else if (!isSqlite() && name == kDefaultName + kSqliteSuffix)
        EditDBName->setCurrentText(kDefaultName);
    updateTypeRows();
}

void TFormCnnSet_ADO::updateTypeRows()
{
    // Relies on the form layout being the first item of the main layout (see buildUi).
    auto *form = qobject_cast<QFormLayout *>(layout()->itemAt(0)->layout());
    for (QWidget *w : m_sqliteRows)
        form->setRowVisible(w, isSqlite());
    for (QWidget *w : m_pgsqlRows)
        form->setRowVisible(w, !isSqlite());
    // Operating system login (index 0) needs no user name or password, so both boxes are disabled.
    const bool osLogin = EditAuthType->currentIndex() == 0;
    EditUser->setEnabled(!osLogin);
    EditPassword->setEnabled(!osLogin);
    for (QAction *a : {ActionDetach, ActionAttachDB})
        a->setVisible(true);
    ActionRolEkle->setVisible(!isSqlite());
}

// The backup name follows the database name: "TAV.db" gives "TAV.bak", because completeBaseName
// drops only the last suffix. An existing .ini connection file is offered for saving; otherwise
// "TAV.ini" in the default save folder is offered.
void TFormCnnSet_ADO::IlkDegerleriAyarla(const QString &dbName)
{
    EditDBName->setCurrentText(dbName);
    EditDataFolder->setText(QDir::toNativeSeparators(DataFolder(m_progDir)));
    EditBackupFile->setText(QFileInfo(dbName).completeBaseName() + QStringLiteral(".bak"));
    const TConnectionFile file = FindConnectionFile(m_progDir, m_userDir);
    EditUDLFile->setText(file.Kind == TConnectionFileKind::Ini
                             ? file.Path
                             : ConnectionFileSaveDir(m_progDir, m_userDir) + QStringLiteral("TAV.ini"));
}

TDBParams TFormCnnSet_ADO::Params() const
{
    TDBParams p;
    p.DB_DBServerType = ServerType();
    p.DB_UseStdCnnString = m_useStdCnnString;
    if (isSqlite()) {
        // SQLite has no login, so the authentication type is fixed at 1 whatever the box shows.
        p.DB_AuthType = 1;
        const QString folder = withSeparator(QDir::fromNativeSeparators(EditDataFolder->text().trimmed()));
        const QString name = EditDBName->currentText().trimmed();
        // A database in the program's own data folder is saved by its name, so the folder can move.
        p.DB_Database = QDir::cleanPath(folder) == QDir::cleanPath(DataFolder(m_progDir)) ? name
                                                                                          : folder + name;
        return p;
    }
    p.DB_Host = EditServer->currentText().trimmed();
    p.DB_AuthType = EditAuthType->currentIndex();
    p.DB_User = EditUser->text().trimmed();
    // The password is not trimmed, because leading or trailing spaces may be part of it.
    p.DB_Password = EditPassword->text();
    p.DB_Database = EditDBName->currentText().trimmed();
    return p;
}

void TFormCnnSet_ADO::SetParams(const TDBParams &params)
{
    // The type is set first so that isSqlite() below reflects the given parameters; a change of
    // index also fires onServerTypeChanged.
    SetServerType(params.DB_DBServerType);
    m_useStdCnnString = params.DB_UseStdCnnString;
    EditPassword->setEchoMode(QLineEdit::Password);
    if (isSqlite()) {
        // A saved relative name is resolved to a full path first, and then split into the folder
        // box and the file name.
        const DBConnectionInfo info = ConnectionInfoFromParams(params, m_progDir);
        const QFileInfo fi(info.Database);
        EditDataFolder->setText(QDir::toNativeSeparators(withSeparator(fi.absolutePath())));
        EditDBName->setCurrentText(fi.fileName());
        return;
    }
    EditServer->setCurrentText(params.DB_Host);
    EditAuthType->setCurrentIndex(params.DB_AuthType == 0 ? 0 : 1);
    EditUser->setText(params.DB_User);
    EditPassword->setText(params.DB_Password);
    EditDBName->setCurrentText(params.DB_Database);
}

QString TFormCnnSet_ADO::DatabaseFile() const
{
    // The full path of the SQLite file the boxes describe, resolved the same way as the
    // application connection does it.
    return ConnectionInfoFromParams(Params(), m_progDir).Database;
}

// A relative backup name is taken from the data folder: "TAV.bak" with the folder "C:\Veri" gives
// "C:/Veri/TAV.bak". An empty or absolute name is returned unchanged.
QString TFormCnnSet_ADO::BackupFilePath() const
{
    const QString name = QDir::fromNativeSeparators(EditBackupFile->text().trimmed());
    if (name.isEmpty() || QFileInfo(name).isAbsolute())
        return name;
    return withSeparator(QDir::fromNativeSeparators(EditDataFolder->text().trimmed())) + name;
}

QString TFormCnnSet_ADO::serverLabel() const
{
    // For SQLite the data folder stands in for the server name in the messages.
    return isSqlite() ? QDir::toNativeSeparators(EditDataFolder->text().trimmed()) : EditServer->currentText().trimmed();
}

// The text heads each confirmation question, and every line ends with a newline so the question
// can follow at once.
QString TFormCnnSet_ADO::databaseLines() const
{
    QString s = QStringLiteral("Veritabanı adı: ") + EditDBName->currentText().trimmed() + u'\n';
    if (isSqlite())
        s += QStringLiteral("Veri klasörü Adı: ") + EditDataFolder->text().trimmed() + u'\n';
    else
        s += QStringLiteral("Sunucu adı: ") + EditServer->currentText().trimmed() + u'\n';
    return s;
}

// ---------------------------------------------------------------- connections

bool TFormCnnSet_ADO::run(const std::function<void()> &operation)
{
    // Only VemoError and std::exception are caught; any other exception passes to the caller.
    // m_hataOlustu is only ever set here, so each public operation clears it first.
    try {
        operation();
        return true;
    } catch (const VemoError &e) {
        m_hataOlustu = true;
        mesaj::Hata(this, e.message());
    } catch (const std::exception &e) {
        m_hataOlustu = true;
        mesaj::Hata(this, QString::fromUtf8(e.what()));
    }
    return false;
}

void TFormCnnSet_ADO::closeTestConnection()
{
    m_yonetim->BaglantiyiKapat();
}

bool TFormCnnSet_ADO::CnnTest(bool silent)
{
    // When silent, only success is quiet: a failure still shows its error message through run().
    const bool ok = run([this] { m_yonetim->SunucuTest(Params()); });
    if (ok && !silent)
        mesaj::Bilgi(this, QStringLiteral("Sunucuya başarıyla bağlanıldı!"));
    return ok;
}

bool TFormCnnSet_ADO::DBTest(bool silent)
{
    const bool ok = run([this] { m_yonetim->VeritabaniTest(Params()); });
    if (ok && !silent)
        mesaj::Bilgi(this, QStringLiteral("Veritabanına başarıyla bağlanıldı!"));
    return ok;
}

QStringList TFormCnnSet_ADO::DatabaseNames()
{
    return m_yonetim->VeritabaniAdlari(Params(), EditDataFolder->text().trimmed());
}

void TFormCnnSet_ADO::loadDatabaseList()
{
    // Already loaded: the list is not fetched again until a connection setting changes.
    if (m_dbListLoaded)
        return;
    QStringList names;
    if (!run([&] { names = DatabaseNames(); }))
        return; // the list stays as it was
    // clear() also empties the editable text, so the typed name is saved first and put back
    // afterwards.
    const QString current = EditDBName->currentText();
    EditDBName->clear();
    EditDBName->addItems(names);
    EditDBName->setCurrentText(current);
    m_dbListLoaded = true;
}

// ---------------------------------------------------------------- database operations

bool TFormCnnSet_ADO::CreateDB()
{
    // Cleared so that HataOlustu() afterwards tells an error apart from the user answering "no".
    m_hataOlustu = false;
    if (!mesaj::Soru(this, databaseLines() + u'\n'
                               + QStringLiteral("Yukarıda ayarları belirtilen veritabanı sunucuda oluşturulacaktır! "
                                                "Onaylıyor musunuz?")))
        return false;
    // The server must be reachable before anything is created; a failure has already been shown by
    // run().
    if (!CnnTest(true))
        return false;
    // The data folder is passed as typed; for SQLite the folder may be created one level deep (see
    // TVeritabaniYonetimi).
    const bool created = run([this] { m_yonetim->VeritabaniOlustur(Params(), EditDataFolder->text().trimmed()); });
    if (!created)
        return false;
    mesaj::Bilgi(this, QStringLiteral("Veritabanı başarıyla oluşturuldu!"));
    // SaveSettings asks its own question, and its answer does not change the result of CreateDB.
    SaveSettings();
    // Declining the table question still counts as success; the tables are built on the test
    // connection, which stays on the new database until it is closed below.
    bool tables = true;
    if (mesaj::Soru(this, QStringLiteral("Veritabanı tabloları oluşturulacaktır! Onaylıyor musunuz?"))) {
        tables = run([this] { m_yonetim->TablolariOlustur(); });
        if (tables)
            mesaj::Bilgi(this, QStringLiteral("Veritabanı tabloları oluşturuldu. İşlem sona erdi."));
    }
    closeTestConnection();
    return tables;
}

bool TFormCnnSet_ADO::RolGrubaEkle(const QString &rol)
{
    m_hataOlustu = false;
    QString ad = rol;
    // Without a given name the user is asked for one; Cancel returns false with no error set.
    if (ad.isEmpty()) {
        bool ok = false;
        ad = QInputDialog::getText(this, ActionRolEkle->text(),
                                   QStringLiteral("Programın kullanıcı grubuna (\"%1\") eklenecek sunucu rolü:")
                                       .arg(ProgramUserGroup()),
                                   QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return false;
    }
    const bool added = run([&] { m_yonetim->RolGrubaEkle(Params(), ad); });
    // Closed whatever the outcome, because the role work used a connection to the server.
    closeTestConnection();
    if (added)
        mesaj::Bilgi(this, QStringLiteral("\"%1\" rolü programın kullanıcı grubuna (\"%2\") eklendi.")
                               .arg(ad.trimmed(), ProgramUserGroup()));
    return added;
}

// Nothing is changed on the server: the server and the database are both tested, and then the
// settings that point at this database are saved.
bool TFormCnnSet_ADO::AttachDB()
{
    m_hataOlustu = false;
    if (!mesaj::Soru(this, databaseLines() + u'\n'
                               + QStringLiteral("Yukarıda ayarları belirtilen veritabanı sunucuya iliştirilecektir! "
                                                "Onaylıyor musunuz?")))
        return false;
    if (!CnnTest(true) || !DBTest(true))
        return false;
    // Success does not depend on whether the user agrees to save the settings afterwards.
    closeTestConnection();
    mesaj::Bilgi(this, u'"' + EditDBName->currentText().trimmed() + QStringLiteral("\" veritabanı \"") + serverLabel()
                           + QStringLiteral("\" sunucusuna iliştirildi!"));
    SaveSettings();
    return true;
}

// Unlike the other operations, this neither uses run() nor clears m_hataOlustu.
bool TFormCnnSet_ADO::Detach()
{
    if (!mesaj::Soru(this, QStringLiteral("Veritabanı adı: ") + EditDBName->currentText().trimmed() + QStringLiteral("\n\n")
                               + QStringLiteral("Yukarıda ayarları belirtilen veritabanının sunucuyla ilişiği "
                                                "kesilecektir! Onaylıyor musunuz?")))
        return false;
    // Nothing is deleted: both connections let the database go, so that it can be moved or copied.
    closeTestConnection();
    // DM, the application's data module, may not exist yet while this screen runs before the main
    // window.
    if (DM)
        DM->Disconnect();
    mesaj::Bilgi(this, u'"' + EditDBName->currentText().trimmed() + QStringLiteral("\" veritabanının \"") + serverLabel()
                           + QStringLiteral("\" sunucusuyla ilişkisi kesildi!"));
    return true;
}

// The backup path is resolved against the data folder by BackupFilePath.
bool TFormCnnSet_ADO::Restore()
{
    m_hataOlustu = false;
    if (!mesaj::Soru(this, databaseLines() + QStringLiteral("Yedek dosyası: ") + EditBackupFile->text().trimmed()
                               + QStringLiteral("\n\n")
                               + QStringLiteral("Yukarıda ayarları belirtilen veritabanı sunucuda oluşturulacaktır! "
                                                "Onaylıyor musunuz?")))
        return false;
    if (!CnnTest(true))
        return false;
    const bool ok = run([this] {
        m_yonetim->YedektenOlustur(Params(), EditDataFolder->text().trimmed(), BackupFilePath());
    });
    // The test connection is closed after both success and failure.
    closeTestConnection();
    if (ok)
        mesaj::Bilgi(this, QStringLiteral("Veritabanı yedekten oluşturuldu!"));
    return ok;
}

// ---------------------------------------------------------------- settings file

bool TFormCnnSet_ADO::SaveSettings()
{
    // Saving asks for confirmation first; declining returns false without setting an error.
    const QString file = EditUDLFile->text().trimmed();
    if (!mesaj::Soru(this, QStringLiteral("Yanda belirtilen ayarlar \"") + file
                               + QStringLiteral("\" dosyasına kalıcı olarak kaydedilecektir! Onaylıyor musunuz?")))
        return false;
    return run([&] {
        // Only an .ini file can hold these settings: "TAV.udl" is refused, while "TAV.INI" passes
        // because the comparison ignores case.
        if (QFileInfo(file).suffix().compare(QStringLiteral("INI"), Qt::CaseInsensitive) != 0)
            throw VemoError(QStringLiteral("Bir veri bağlantı (.UDL) dosyası yalnızca MS-SQL bağlantısı taşıyabilir. "
                                           "Ayarları .ini uzantılı bir dosyaya kaydedin."));
        const QString dir = QFileInfo(file).absolutePath();
        // mkpath creates every missing level of the folder and succeeds when it already exists.
        if (!QDir().mkpath(dir))
            throw VemoError(QDir::toNativeSeparators(dir) + QStringLiteral(" klasörü oluşturulamadı!"));
        // The file carries a password: written private from its first byte.
        SaveConnectionFile(file, Params(), CipherPassPhrase(m_progDir));
    });
}

void TFormCnnSet_ADO::LoadSettings()
{
    const QString file = EditUDLFile->text().trimmed();
    const QFileInfo fi(file);
    // A missing file or a name without the .ini suffix is ignored without a message.
    if (!fi.isFile() || fi.suffix().compare(QStringLiteral("INI"), Qt::CaseInsensitive) != 0)
        return;
    try {
        // The file is read into a copy of the current parameters, which are then written back to
        // the boxes.
        TDBParams p = Params();
        ReadTavIni(file, p, CipherPassPhrase(m_progDir));
        SetParams(p);
    } catch (const VemoError &) {
        // A damaged file leaves the boxes as they were.
    }
}

// ---------------------------------------------------------------- file choices

void TFormCnnSet_ADO::chooseDataFile()
{
    QFileDialog dlg(this, QStringLiteral("Veritabanı dosyası"), QDir::fromNativeSeparators(EditDataFolder->text()));
    // AnyFile accepts a name that does not exist yet, so a new database file can be named here;
    // without a suffix, ".db" is added.
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilters({QStringLiteral("SQLite veritabanları (*.db *.sqlite *.sqlite3)"), QStringLiteral("Tüm dosyalar (*)")});
    dlg.setDefaultSuffix(QStringLiteral("db"));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    // The chosen path is split into the folder box and the database name box.
    const QFileInfo fi(dlg.selectedFiles().first());
    EditDataFolder->setText(QDir::toNativeSeparators(withSeparator(fi.absolutePath())));
    EditDBName->setCurrentText(fi.fileName());
}

void TFormCnnSet_ADO::chooseBackupFile()
{
    // Only an existing file can be chosen, since it is a source to restore from.
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Yedek dosyası"),
                                                      QDir::fromNativeSeparators(EditDataFolder->text()),
                                                      QStringLiteral("Tüm dosyalar (*)"));
    if (!file.isEmpty())
        EditBackupFile->setText(QDir::toNativeSeparators(file));
}

// The installation help shown by the "PostgreSQL Kurulumu" action.
QString TFormCnnSet_ADO::PostgreSQLKurulumYardimi()
{
    return QStringLiteral(
        "Program, tek bir bilgisayarda kurulum gerektirmeyen SQLite veritabanıyla çalışır. Birden çok "
        "bilgisayar aynı veritabanını kullanacaksa bir PostgreSQL sunucusu kurun:\n\n"
        "1. Sunucu bilgisayarda PostgreSQL'i ve ek modüllerini kurun (Debian/Ubuntu: "
        "\"apt install postgresql postgresql-contrib\"; Windows ve macOS: postgresql.org/download).\n"
        "2. Program için bir kullanıcı açın: \"sudo -u postgres createuser --pwprompt --createdb bordro\".\n"
        "3. Diğer bilgisayarlardan bağlanılacaksa postgresql.conf dosyasında listen_addresses ve "
        "pg_hba.conf dosyasında ağınız için scram-sha-256 satırı ekleyin; sunucuyu yeniden başlatın.\n"
        "4. Bu ekranda sunucu türü olarak PostgreSQL'i seçin, sunucu adını (gerekirse sunucu:port), "
        "PostgreSQL yetkilendirmesini, kullanıcı adını ve şifreyi yazın; \"Yeni Veritabanı Oluştur\" ile "
        "veritabanını ve tablolarını oluşturun.");
}
