/*
 * Hashes passwords with libargon2 into encoded Argon2id strings and checks typed passwords against
 * such a string or a clear-text stored value. HashPassword draws a fresh 16-byte salt from the
 * system generator on each call. CheckPassword chooses its path by the "$argon2id$" prefix, and
 * argon2id_verify reads the parameters and the salt from the stored string itself.
 */
#include "passwordhash.h"

#include "verror.h"

#include <QRandomGenerator>
#include <argon2.h>

#include <array>
#include <vector>

namespace {

// Time cost, memory in KiB and lanes: the interactive-login setting recommended for Argon2id.
constexpr uint32_t kTimeCost = 2;
// 19456 KiB is 19 MiB. Changing these constants affects only new hashes, since each stored string
// carries its own parameters into verification.
constexpr uint32_t kMemoryKiB = 19456;
constexpr uint32_t kLanes = 1;
constexpr size_t kSaltLen = 16;
constexpr size_t kHashLen = 32;

const QString kPrefix = QStringLiteral("$argon2id$");

// Compares in time independent of where the texts differ.
bool sameText(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString HashPassword(const QString &password)
{
    const QByteArray pwd = password.toUtf8();
    // Four 32-bit words make the 16-byte salt, because fillRange fills whole quint32 values.
    std::array<quint32, kSaltLen / 4> salt{};
    QRandomGenerator::system()->fillRange(salt.data(), salt.size());
    // The buffer is sized by the library for exactly these parameters; the encoded text ends in a
    // NUL, where fromLatin1 stops reading.
    const size_t encodedLen = argon2_encodedlen(kTimeCost, kMemoryKiB, kLanes, kSaltLen, kHashLen, Argon2_id);
    std::vector<char> encoded(encodedLen);
    const int rc = argon2id_hash_encoded(kTimeCost, kMemoryKiB, kLanes, pwd.constData(), size_t(pwd.size()),
                                         salt.data(), kSaltLen, kHashLen, encoded.data(), encoded.size());
    if (rc != ARGON2_OK)
        throw VemoError(QStringLiteral("Şifre saklanacak biçime getirilemedi: %1").arg(QString::fromUtf8(argon2_error_message(rc))));
    return QString::fromLatin1(encoded.data());
}

bool IsPasswordHash(const QString &stored)
{
    return stored.startsWith(kPrefix);
}

TPasswordCheck CheckPassword(const QString &typed, const QString &stored)
{
    if (stored.isEmpty())
        return TPasswordCheck::Right;
    if (!IsPasswordHash(stored))
        return sameText(typed.toUtf8(), stored.toUtf8()) ? TPasswordCheck::RightClearText : TPasswordCheck::Wrong;
    const QByteArray pwd = typed.toUtf8();
    // The encoded string is plain ASCII, so Latin-1 keeps it byte for byte.
    const QByteArray enc = stored.toLatin1();
    return argon2id_verify(enc.constData(), pwd.constData(), size_t(pwd.size())) == ARGON2_OK ? TPasswordCheck::Right
                                                                                              : TPasswordCheck::Wrong;
}
