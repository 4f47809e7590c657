/*
 * Holds the program-wide parameters in the global CurrentParam and fills them at program start and
 * at data-module start.
 */
#include "currentparam.h"

#include <QCoreApplication>
#include <QFileInfo>

TCurrentParam CurrentParam;

TCurrentParam::TCurrentParam()
{
    SurumYukle();
    // The slots are numbered from 1, so each one knows its own position.
    for (int i = 1; i <= KazancSayisi; ++i)
        Kazanc(i).Sira = i;
    for (int j = 1; j <= KesintiSayisi; ++j)
        Kesinti(j).Sira = j;
}

void TCurrentParam::UygulamaBaslangici()
{
    OnCreateEnabled = true;
    SurumYukle();
    ProgDir = ProgramKlasoru();
    SMS_Logging = false;
    WebUpdateProgram = ProgDir + QStringLiteral("WebUpdate.exe");
    // Version 5.2 gives ".../download/tav/tav52webupdate.htm"; major and minor are joined without
    // a dot.
    WebUpdateHtml = WebUpdateKaynagi + QStringLiteral("/download/tav/tav%1%2webupdate.htm").arg(Surum_Major).arg(Surum_Minor);
    WebUpdateExe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

void TCurrentParam::VeriModuluBaslangici()
{
    // Without a QCoreApplication the executable's path is not available, so the time keeps its
    // previous value.
    if (QCoreApplication::instance())
        ExeLastModifiedTime = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    DB_MaxRecords = 100;
    ProgDir = ProgramKlasoru();
    SekmeliGosterim = false;
    SMS_Logging = false;
    Surum_Son_Build = 0;
    AramaBeklemesi = 500;
    // 10485760 is 10 × 1024 × 1024.
    MaxFileSize = 10485760;
    Agent_Interval = 60;
    KilitKontrolYap = true;
    DuzeltmeModu = false;
    OnCreateEnabled = true;
    IslemKilitTrh = QDate();
}
