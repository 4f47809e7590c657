#include "core/settingscipher.h"
#include "core/verror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kPhrase = QStringLiteral("xq");

bool isUpperHex(const QString &s)
{
    for (QChar c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QByteArray &value) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

} // namespace

TEST(SettingsCipher, StoredLengthFollowsTheCipherBlocks)
{
    struct Case { int characters; int hexDigits; };
    const Case cases[] = {{1, 48}, {2, 48}, {7, 48}, {8, 88}, {15, 88}, {16, 128}};
    for (const Case &c : cases) {
        const QString stored = EncryptStr(QString(c.characters, u'ş'), kPhrase);
        EXPECT_EQ(stored.size(), c.hexDigits) << c.characters;
        EXPECT_TRUE(isUpperHex(stored)) << stored.toStdString();
    }
}

TEST(SettingsCipher, RoundTrips)
{
    const QString texts[] = {QStringLiteral("İĞÜŞÖÇ ığüşöç"), QStringLiteral("sa"), QStringLiteral("localhost\\SQLEXPRESS"),
                             QStringLiteral("Parola;=\"'"), QString(100, u'ı')};
    for (const QString &text : texts)
        EXPECT_EQ(DecryptStr(EncryptStr(text, kPhrase), kPhrase), text) << text.toStdString();
    // Lower-case hexadecimal digits are read too.
    EXPECT_EQ(DecryptStr(EncryptStr(texts[0], kPhrase).toLower(), kPhrase), texts[0]);
}

TEST(SettingsCipher, EmptyTextAndEmptyStoredForm)
{
    EXPECT_TRUE(EncryptStr(QString(), kPhrase).isEmpty());
    EXPECT_TRUE(DecryptStr(QString(), kPhrase).isEmpty());
}

TEST(SettingsCipher, MatchesTheOpensslCommandLine)
{
    // Computed outside the program:
    //   KEY=$(printf 'xq' | iconv -f UTF-8 -t UTF-16LE | openssl dgst -sha256 -binary | head -c 16 | xxd -p)
    //   printf 'Şifre: Çalışan' | iconv -f UTF-8 -t UTF-16LE
    //     | openssl enc -aes-128-cbc -K $KEY -iv 00000000000000000000000000000000
    //     | openssl base64 -A | xxd -p -u | tr -d '\n'
    // (the last three lines are one pipeline)
    const QString expected = QStringLiteral(
        "595543634543444349464D65516A487243774E5243346A744859555461382F67417975643041474E7265673D");
    EXPECT_EQ(EncryptStr(QStringLiteral("Şifre: Çalışan"), QStringLiteral("xq")), expected);
    EXPECT_EQ(DecryptStr(expected, QStringLiteral("xq")), QStringLiteral("Şifre: Çalışan"));
}

TEST(SettingsCipher, DamagedStoredFormIsAnError)
{
    const QString good = EncryptStr(QStringLiteral("parola"), kPhrase);
    const QString damaged[] = {
        good.left(good.size() - 1),                   // odd number of digits
        QStringLiteral("ZZ") + good.mid(2),           // not hexadecimal
        QStringLiteral("41"),                         // "A": not Base64 of whole blocks
        QString::fromLatin1(QByteArray("AAAA").toHex().toUpper()), // 3 bytes, not a block
        QStringLiteral("parola"),                     // a clear value
    };
    for (const QString &s : damaged) {
        try {
            DecryptStr(s, kPhrase);
            ADD_FAILURE() << "no error for " << s.toStdString();
        } catch (const VemoError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("çözülemedi"))) << e.what();
        }
    }
    // Another pass phrase breaks the padding of this value.
    EXPECT_THROW(DecryptStr(good, QStringLiteral("ab")), VemoError);
}

TEST(SettingsCipher, EmptyPassPhraseIsAnError)
{
    EXPECT_THROW(EncryptStr(QStringLiteral("x"), QString()), VemoError);
    EXPECT_THROW(DecryptStr(QStringLiteral("41"), QString()), VemoError);
}

TEST(SettingsCipher, PassPhraseFromEnvironmentThenFileThenBuildSetting)
{
    QTemporaryDir dir;
    ScopedEnv unset("VEMO_CIPHER_PASSPHRASE", QByteArray());
    const QString builtIn = CipherPassPhrase(dir.path());
    EXPECT_FALSE(builtIn.isEmpty());

    QFile file(QDir(dir.path()).filePath(QString::fromLatin1(CipherPassPhraseFileName)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("  kurulum-parolası \nikinci satır\n");
    file.close();
    EXPECT_EQ(CipherPassPhrase(dir.path()), QStringLiteral("kurulum-parolası"));

    ScopedEnv set("VEMO_CIPHER_PASSPHRASE", QByteArray("ortam"));
    EXPECT_EQ(CipherPassPhrase(dir.path()), QStringLiteral("ortam"));
}
