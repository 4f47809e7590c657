/*
 * Encrypts and decrypts settings strings with AES-128-CBC under a key derived from a pass phrase,
 * and picks the pass phrase the installation uses. Text becomes UTF-16LE bytes, is enciphered,
 * Base64-encoded and then written as uppercase hex; DecryptStr undoes these steps in reverse order
 * and throws on anything that does not fit. The pass phrase comes from the VEMO_CIPHER_PASSPHRASE
 * environment variable, else from the first line of a file in the program folder, else from a
 * build-time default.
 */
#include "settingscipher.h"

#include "verror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#ifndef VEMO_CIPHER_DEFAULT_PASSPHRASE
#error "VEMO_CIPHER_DEFAULT_PASSPHRASE is set by src/core/CMakeLists.txt"
#endif

namespace {

// An AES-128 key; it is the first 16 bytes of the SHA-256 digest of the pass phrase.
const int kKeyBytes = 16;
const int kBlockBytes = 16;

QByteArray utf16le(const QString &s)
{
    // Each UTF-16 code unit becomes two bytes, low byte first; surrogate pairs stay as two units.
    QByteArray bytes(s.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        bytes[2 * i] = char(u & 0xFF);
        bytes[2 * i + 1] = char(u >> 8);
    }
    return bytes;
}

QByteArray keyFromPassPhrase(const QString &passPhrase)
{
    if (passPhrase.isEmpty())
        throw VemoError(QStringLiteral("Şifreleme parolası boş olamaz."));
    const QByteArray phrase = utf16le(passPhrase);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest returns 1 on success and writes the 32-byte digest.
    if (EVP_Digest(phrase.constData(), size_t(phrase.size()), digest, &length, EVP_sha256(), nullptr) != 1)
        throw VemoError(QStringLiteral("Şifreleme anahtarı hesaplanamadı."));
    return QByteArray(reinterpret_cast<const char *>(digest), kKeyBytes);
}

struct CipherContextFree
{
    // Deleter for unique_ptr, so the context is freed on every return path.
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// AES-128-CBC with a zero IV and PKCS#7 padding; false when the input does not decipher.
bool aes128cbc(bool encrypt, const QByteArray &key, const QByteArray &input, QByteArray &output)
{
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    const unsigned char iv[kBlockBytes] = {};
    if (!ctx
        || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr,
                             reinterpret_cast<const unsigned char *>(key.constData()), iv, encrypt ? 1 : 0) != 1)
        return false;
    // One extra block covers the most padding encryption can add; the final resize trims to the
    // bytes actually written.
    output.resize(input.size() + kBlockBytes);
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    int written = 0;
    int last = 0;
    // A wrong key or corrupt data usually shows up as bad padding, which makes EVP_CipherFinal_ex
    // fail and the function return false.
    if (EVP_CipherUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char *>(input.constData()),
                         int(input.size())) != 1
        || EVP_CipherFinal_ex(ctx.get(), out + written, &last) != 1)
        return false;
    output.resize(written + last);
    return true;
}

VemoError notDecipherable()
{
    return VemoError(QStringLiteral("Şifreli ayar değeri çözülemedi: değer bozuk ya da başka bir şifreleme "
                                    "parolasıyla yazılmış."));
}

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

QByteArray base64FromHexDigits(const QString &stored)
{
    // Odd lengths and non-hex characters are rejected here, because fromHex would skip invalid
    // characters without a word.
    if (stored.size() % 2 != 0 || !std::all_of(stored.begin(), stored.end(), isHexDigit))
        throw notDecipherable();
    return QByteArray::fromHex(stored.toLatin1());
}

QString fromUtf16le(const QByteArray &bytes)
{
    // Half the byte count; DecryptStr has already rejected an odd number of bytes.
    QString s(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = QChar(char16_t(quint8(bytes[2 * i]) | (quint8(bytes[2 * i + 1]) << 8)));
    return s;
}

QString passPhraseFromFile(const QString &dir)
{
    QFile file(QDir(dir).filePath(QString::fromLatin1(CipherPassPhraseFileName)));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // Only the first line counts, trimmed, so the file's newline and surrounding blanks are not
    // part of the phrase.
    return QString::fromUtf8(file.readLine()).trimmed();
}

// The installation's own pass phrase: the environment's, else the file's; empty when neither is set.
QString installationPassPhrase(const QString &progDir)
{
    const QString fromEnvironment = qEnvironmentVariable("VEMO_CIPHER_PASSPHRASE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // An empty progDir falls back to the folder of the running program.
    return passPhraseFromFile(progDir.isEmpty() ? QCoreApplication::applicationDirPath() : progDir);
}

} // namespace

QString EncryptStr(const QString &text, const QString &passPhrase)
{
    const QByteArray key = keyFromPassPhrase(passPhrase);
    // The key is made before the empty check, so an empty pass phrase throws even for empty text;
    // empty text is stored as empty.
    if (text.isEmpty())
        return QString();
    QByteArray cipher;
    if (!aes128cbc(true, key, utf16le(text), cipher))
        throw VemoError(QStringLiteral("Ayar değeri şifrelenemedi."));
    // Five characters give 10 bytes, padded to one 16-byte block, then 24 Base64 characters and 48
    // hex digits.
    return QString::fromLatin1(cipher.toBase64().toHex().toUpper());
}

QString DecryptStr(const QString &stored, const QString &passPhrase)
{
    const QByteArray key = keyFromPassPhrase(passPhrase);
    if (stored.isEmpty())
        return QString();
    const auto decoded = QByteArray::fromBase64Encoding(base64FromHexDigits(stored),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    QByteArray plain;
    // Before deciphering, the decoded bytes must be non-empty whole blocks; after it, the plain
    // text must hold whole UTF-16 units.
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() % kBlockBytes != 0
        || !aes128cbc(false, key, decoded.decoded, plain) || plain.size() % 2 != 0)
        throw notDecipherable();
    return fromUtf16le(plain);
}

QString CipherPassPhrase(const QString &progDir)
{
    const QString own = installationPassPhrase(progDir);
    // The build-time default is used only when the installation sets no phrase of its own.
    return own.isEmpty() ? QStringLiteral(VEMO_CIPHER_DEFAULT_PASSPHRASE) : own;
}

bool CipherDefaultPassPhraseInUse(const QString &progDir)
{
    // True exactly when CipherPassPhrase falls back to the build-time default.
    return installationPassPhrase(progDir).isEmpty();
}

QString CipherDefaultPassPhraseNotice()
{
    // A Turkish notice that secrets are kept under the default phrase and how to set an
    // installation's own one; %1 is filled with the pass phrase file's name.
    return QStringLiteral("Şifreler programın varsayılan anahtar sözcüğüyle saklanıyor: veritabanını ya da bağlantı "
                          "dosyasını okuyabilen herkes SMS, muhasebe ve veritabanı şifrelerini çözebilir. Kuruma özel "
                          "bir anahtar sözcük için program klasörüne, ilk satırında anahtar sözcüğün yazılı olduğu "
                          "\"%1\" dosyasını yalnızca programın kullanıcılarının okuyabileceği izinlerle koyun (ya da "
                          "VEMO_CIPHER_PASSPHRASE ortam değişkenini ayarlayın); ardından bağlantı ayarlarını ve bu "
                          "şifreleri yeniden girip kaydedin.")
        .arg(QString::fromLatin1(CipherPassPhraseFileName));
}

