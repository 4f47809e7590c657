#pragma once
#include "forms/formorj.h"

#include "data/dbparams.h"

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TVeritabaniYonetimi;

// The connection settings screen "Veritabanı Ayarları": the server type (SQLite or PostgreSQL), the
// boxes of that type, the tests and the database operations, and the connection file.
//
// SQLite: "Veritabanı adı" is the database file's name and "Veri klasörü" its folder; a database in
// the program's Data/ folder is saved by its name only. PostgreSQL: server ("host" or "host:port"),
// authentication (0 the operating-system login), user, password and database name.
class TFormCnnSet_ADO : public TFormOrj
{
    Q_OBJECT
public:
    // progDir and userDir: where the connection files are looked for (the program's by default).
    explicit TFormCnnSet_ADO(QWidget *parent = nullptr, const QString &progDir = QString(),
                             const QString &userDir = QString());
    ~TFormCnnSet_ADO() override;

    QComboBox *EditServerType;
    QComboBox *EditServer;
    QComboBox *EditAuthType;
    QLineEdit *EditUser;
    QLineEdit *EditPassword;
    QComboBox *EditDBName;
    QLineEdit *EditDataFolder;
    QLineEdit *EditBackupFile;
    QLineEdit *EditUDLFile;
    // Shown while the build's default pass phrase enciphers the connection file.
    QLabel *LabelAnahtarUyarisi;

    QAction *ActionCnnTest;
    QAction *ActionDBTest;
    QAction *ActionDetach;
    QAction *ActionAttachDB;
    QAction *ActionCreateDB;
    QAction *ActionRestore;
    QAction *ActionSaveSettings;
    QAction *ActionLoadSettings;
    QAction *ActionQuit;
    QAction *ActionPostgreSQLYardim;
    QAction *ActionRolEkle;

    // "SQLITE" or "PGSQL".
    QString ServerType() const;
    void SetServerType(const QString &type);
    // Sets the values that derive from the database name (once, as when the screen opens).
    void IlkDegerleriAyarla(const QString &dbName);
    // The connection parameters in the boxes, and the boxes from parameters.
    TDBParams Params() const;
    void SetParams(const TDBParams &params);
    // SQLite: the database file the boxes name.
    QString DatabaseFile() const;
    // The backup file with a relative name taken from the data folder.
    QString BackupFilePath() const;

    // The operations; each shows its own messages and errors and returns whether it succeeded.
    // `silent` leaves the success message out (the other operations test the server first).
    bool CnnTest(bool silent = false);
    bool DBTest(bool silent = false);
    bool CreateDB();
    bool AttachDB();
    bool Detach();
    bool Restore();
    bool SaveSettings();
    // PostgreSQL: an existing server role joins the program's user group; an empty name is asked for.
    bool RolGrubaEkle(const QString &rol = QString());
    // Whether the last operation ended with an error (not with a No to its question).
    bool HataOlustu() const { return m_hataOlustu; }
    // Fills the boxes from the .ini settings file named in its box; any error is swallowed.
    void LoadSettings();
    // The databases of the server (PostgreSQL) or the database files of the data folder (SQLite).
    QStringList DatabaseNames();

    // The help text shown in place of a server download.
    static QString PostgreSQLKurulumYardimi();

private:
    void buildUi();
    void buildActions();
    void updateTypeRows();
    void onServerTypeChanged();
    void closeTestConnection();
    void loadDatabaseList();
    void chooseDataFile();
    void chooseBackupFile();
    bool run(const std::function<void()> &operation);
    QString serverLabel() const;
    QString databaseLines() const;
    bool isSqlite() const;
    bool eventFilter(QObject *obj, QEvent *e) override;

    QString m_progDir;
    QString m_userDir;
    int m_useStdCnnString = 0;
    bool m_dbListLoaded = false;
    bool m_hataOlustu = false;
    std::unique_ptr<TVeritabaniYonetimi> m_yonetim; // the database operations on their own test connection
    QList<QWidget *> m_sqliteRows;
    QList<QWidget *> m_pgsqlRows;
};
