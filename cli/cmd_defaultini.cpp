/*
 * Writes a default TAV.ini into the one folder given. The success line is printed only when
 * WriteDefaultTavIni returns true, but the exit code is 0 either way.
 */
#include "commands.h"

#include "core/verror.h"
#include "startup/defaultconnection.h"

int cmdDefaultIni(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1) {
        err << "Kullanım: vemo-cli default-ini KLASÖR\n";
        return 2;
    }
    try {
        if (WriteDefaultTavIni(args[0]))
            out << "TAV.ini yazıldı: " << args[0] << "\n";
        return 0;
    } catch (const VemoError &e) {
        err << e.message() << "\n";
        return 1;
    }
}
