/*
 * Keeps one private temporary folder per run and writes document copies into it under random
 * names. GeciciKopyaYaz asks GeciciKlasor for the folder on each write, which makes it on the
 * first call or again when the earlier one is no longer valid.
 */
#include "gecicikopya.h"

#include "core/verror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>

QString GeciciKlasor()
{
    // QTemporaryDir makes the folder with owner-only rights and removes it at exit.
    static std::unique_ptr<QTemporaryDir> klasor;
    if (!klasor || !klasor->isValid()) {
        klasor = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vemo-belge-XXXXXX"));
        if (!klasor->isValid())
            throw VemoError(QStringLiteral("Geçici klasör oluşturulamadı!\n\n") + klasor->errorString());
    }
    return klasor->path();
}

QString GeciciKopyaYaz(const QByteArray &bytes, const QString &uzanti)
{
    // The first eight hex characters of a random UUID; with NewOnly a name clash fails the open
    // rather than overwriting a file.
    const QString path = GeciciKlasor() + QStringLiteral("/belge-")
                         + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8) + uzanti;
    QFile f(path);
    // Rights are narrowed to the owner before any byte is written, and a short write counts as
    // failure.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || f.write(bytes) != bytes.size()) {
        // The reason is read before remove, which could change the file's error text.
        const QString reason = f.errorString();
        f.remove();
        throw VemoError(QStringLiteral("Geçici dosya yazılamadı: %1\n\n%2").arg(path, reason));
    }
    return path;
}
