#pragma once

#include <QByteArray>
#include <QString>

// The keys a store file is opened with. A password goes through the cipher's
// key derivation (a few hundred thousand PBKDF2 rounds, about a tenth of a
// second) on every open; the raw key that derivation gives for a file's salt
// opens the same file again at once. So the store derives once and hands the
// raw key to the connections of its helper threads.
namespace trv {

// The cipher settings a file was written with.
enum class CipherFormat {
    Current, // SQLCipher 4 defaults: 4 KiB pages, PBKDF2-HMAC-SHA512, 256,000 rounds
    Legacy3, // SQLCipher 3 defaults: 1 KiB pages, PBKDF2-HMAC-SHA1, 64,000 rounds
};

inline constexpr int CIPHER_SALT_BYTES = 16;

// A raw key with its salt, in the cipher's own form: x'<key hex><salt hex>'.
// Such a key is given to the cipher as it is, with no derivation.
bool IsRawKey(const QByteArray& key);

// The raw key the cipher derives from password and salt under format.
QByteArray DeriveRawKey(const QByteArray& password, const QByteArray& salt, CipherFormat format);

// The salt an encrypted file starts with; empty when the file is shorter.
QByteArray ReadCipherSalt(const QString& path);

// Fresh random salt for a new file.
QByteArray NewCipherSalt();

// A fresh random raw key with a salt of its own, for a new file that only
// the process making it ever opens (a load's staging store): no password,
// so no derivation.
QByteArray NewRawKey();

} // namespace trv
