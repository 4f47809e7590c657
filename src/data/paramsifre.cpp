/*
 * Converts passwords between their plain form and the form stored in the parameter table, with the
 * "ENC:" mark telling enciphered values from plain ones.
 */
#include "paramsifre.h"

#include "core/settingscipher.h"
#include "core/verror.h"

bool ParamSifreSifreliMi(const QString &stored)
{
    return stored.startsWith(QLatin1String(ParamSifreIsareti));
}

QString ParamSifreSakla(const QString &plain)
{
    if (plain.isEmpty())
        return QString();
    return QLatin1String(ParamSifreIsareti) + EncryptStr(plain, CipherPassPhrase());
}

QString ParamSifreCoz(const QString &stored, bool *ok)
{
    // Every path reports success except a failed decipher, including an unmarked value returned as
    // it stands.
    if (ok)
        *ok = true;
    if (!ParamSifreSifreliMi(stored))
        return stored;
    try {
        // The mark's length is skipped, so only the cipher text is passed on.
        return DecryptStr(stored.mid(int(qstrlen(ParamSifreIsareti))), CipherPassPhrase());
    } catch (const VemoError &) {
        if (ok)
            *ok = false;
        return QString();
    }
}
