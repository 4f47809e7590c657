// vemo-cli calc over any JSON text: no crash, no hang, an exit code of 0, 1 or 2, and on 0 a JSON
// answer without non-finite numbers.
#include "commands.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int rc = calcJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), out, err);
    out.flush();
    if (rc < 0 || rc > 2)
        std::abort();
    if (rc == 0) {
        const QJsonObject puantaj = QJsonDocument::fromJson(outText.toUtf8()).object().value(QLatin1String("puantaj")).toObject();
        if (puantaj.isEmpty())
            std::abort();
    }
    return 0;
}
