#pragma once
#include "dbparams.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

// The installation-wide parameters every program of the family carries: company identity, program
// folder and version, connection, SMS, search and backup settings.
class TStdParam : public TDBParams
{
public:
    QString KurumAdi;
    QString KurumEPosta;
    QString KurumIlce;
    QString KurumSehir;
    QString KurumUlke;
    QPointer<QObject> AnaMenuFormu; // the main window, once it exists
    QString ProgDir;                 // with a trailing separator
    int DB_MaxRecords = 100;
    int SMS_Operator = 0;
    QString SMS_User;
    QString SMS_Sifre;
    QString SMS_Originator;
    int SMS_ImzaYeri = 0;
    QString SMS_Imza;
    bool SMS_Logging = false;
    quint16 Surum_Major = 0;
    quint16 Surum_Minor = 0;
    quint16 Surum_Release = 0;
    quint16 Surum_Build = 0;
    quint16 Surum_Son_Build = 0;
    QString Surum_Str;
    QString WebUpdateProgram;
    QString WebUpdateHtml;
    QString WebUpdateExe;
    bool SekmeliGosterim = false;
    int AramaBeklemesi = 500;
    QString Yedek_Klasor;
    QDateTime Yedek_Son_Alma;
    QDateTime ExeLastModifiedTime;

    // The vendor's download location; the update page address is built from it.
    static inline QString WebUpdateKaynagi = QStringLiteral("https://www.example.com");

    // The version of this build: major, minor, release and build, and "major.minor.build".
    void SurumYukle();
    // The program folder with its trailing separator (empty before the application object exists).
    static QString ProgramKlasoru();
};
