#pragma once
#include <QString>

// The cipher of the values kept in the connection file (and of other secrets kept at rest):
// key = first 16 bytes of SHA-256 over the UTF-16LE pass phrase; AES-128-CBC, zero IV, PKCS#7 over
// the UTF-16LE text; Base64; every Base64 character written as two upper-case hexadecimal digits.
// An empty text and an empty stored form map to each other.

// Throws VemoError for an empty pass phrase.
QString EncryptStr(const QString &text, const QString &passPhrase);

// Throws VemoError when the stored form does not decipher under the pass phrase.
QString DecryptStr(const QString &stored, const QString &passPhrase);

// The pass phrase of this installation, in this order: the environment variable
// VEMO_CIPHER_PASSPHRASE; the first line of the file "TAV.passphrase" in `progDir` (the program folder
// when empty); the build setting VEMO_CIPHER_DEFAULT_PASSPHRASE. Empty values are skipped.
QString CipherPassPhrase(const QString &progDir = QString());

// Whether no pass phrase of the installation is set, so that the build's default is in use: anyone
// who reads the database or the connection file can then recover the passwords kept there.
bool CipherDefaultPassPhraseInUse(const QString &progDir = QString());
// What the screens say while it is: the risk and how to set the installation's own.
QString CipherDefaultPassPhraseNotice();

// The name of the pass-phrase file beside the program.
inline constexpr const char *CipherPassPhraseFileName = "TAV.passphrase";
