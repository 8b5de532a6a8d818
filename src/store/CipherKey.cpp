#include "store/CipherKey.h"

#include "store/StoreError.h"
#include "store/StoreText.h"

#include <QFile>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace trv {
namespace {

constexpr int KEY_BYTES = 32;

} // namespace

bool IsRawKey(const QByteArray& key) {
    constexpr int hexDigits = (KEY_BYTES + CIPHER_SALT_BYTES) * 2;
    // The length is checked first, which keeps the loop below inside the key; the 3 are the x and
    // the two quotes.
    if (key.size() != hexDigits + 3 || !key.startsWith("x'") || !key.endsWith('\''))
        return false;
    for (int i = 2; i < hexDigits + 2; ++i) {
        if (!isxdigit(static_cast<unsigned char>(key[i])))
            return false;
    }
    return true;
}

// Rounds and hash belong together: mixing the two formats' values would give a different key.
QByteArray DeriveRawKey(const QByteArray& password, const QByteArray& salt, CipherFormat format) {
    const bool current = format == CipherFormat::Current;
    QByteArray key(KEY_BYTES, Qt::Uninitialized);
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()),
                                     int(salt.size()), current ? 256'000 : 64'000,
                                     current ? EVP_sha512() : EVP_sha1(), KEY_BYTES,
                                     reinterpret_cast<unsigned char*>(key.data()));
    if (ok != 1)
        throw StoreError(StoreText::tr("The store key could not be derived."));
    return "x'" + key.toHex() + salt.toHex() + '\'';
}

// An unreadable file and one too short for a salt both give an empty result.
QByteArray ReadCipherSalt(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray salt = file.read(CIPHER_SALT_BYTES);
    return salt.size() == CIPHER_SALT_BYTES ? salt : QByteArray();
}

QByteArray NewCipherSalt() {
    QByteArray salt(CIPHER_SALT_BYTES, Qt::Uninitialized);
    // The array starts uninitialized, so it is returned only when the generator reports success.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), CIPHER_SALT_BYTES) != 1)
        throw StoreError(StoreText::tr("No random salt for a new store."));
    return salt;
}

QByteArray NewRawKey() {
    QByteArray key(KEY_BYTES, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), KEY_BYTES) != 1)
        throw StoreError(StoreText::tr("No random key for a new store."));
    return "x'" + key.toHex() + NewCipherSalt().toHex() + '\'';
}

} // namespace trv
