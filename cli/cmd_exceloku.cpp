#include "commands.h"

#include "maintenance/xlsokuyucu.h"

#include <QFile>
#include <cstdio>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

// vemo-cli excel-oku: the program reads .xls workbooks through this command, so that a damaged file that
// brings freexl down takes only this process with it.

int cmdExcelOku(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1) {
        err << "Kullanım: vemo-cli excel-oku DOSYA\n";
        return 2;
    }
    const QByteArray sonuc = XlsOkumaSonucu(args[0]);
    out.flush();
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    QFile cikti;
    if (!cikti.open(stdout, QIODevice::WriteOnly) || cikti.write(sonuc) != sonuc.size() || !cikti.flush())
        return 1;
    return 0;
}
