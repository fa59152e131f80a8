/*
 * Turns a password into one printable text and checks typed text against it. MakeStoredForm draws
 * a fresh salt and Digest stretches the password with it; CheckStoredForm takes the salt back out
 * of the stored text and repeats the same digest. Failure is an empty text or false.
 */
#include "base/password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>

namespace orbik {
namespace {

// 6 + 12 = 18 bytes give 24 base64 characters without padding, and the leading "1" makes 25, which
// must equal kStoredFormLength. Changing any of the three numbers stops existing stored forms from
// matching.
constexpr int kSaltBytes = 6;
constexpr int kDigestBytes = 12;
constexpr int kIterations = 100000;

QByteArray Digest(const QString& password, const QByteArray& salt) {
  const QByteArray utf8 = password.toUtf8();
  QByteArray out(kDigestBytes, '\0');
  if (PKCS5_PBKDF2_HMAC(utf8.constData(), static_cast<int>(utf8.size()),
                        reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                        kIterations, EVP_sha256(), kDigestBytes, reinterpret_cast<unsigned char*>(out.data())) != 1)
    return {};
  return out;
}

}  // namespace

// An empty result means failure and must not be stored: PasswordMatches would read it as "no
// password".
QString MakeStoredForm(const QString& password) {
  QByteArray salt(kSaltBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1) return {};
  const QByteArray digest = Digest(password, salt);
  if (digest.isEmpty()) return {};
  return u'1' + QString::fromLatin1((salt + digest).toBase64());
}

bool CheckStoredForm(const QString& typed, const QString& stored) {
  if (stored.size() != kStoredFormLength || !stored.startsWith(u'1')) return false;
  const auto decoded = QByteArray::fromBase64Encoding(stored.mid(1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // Padding could still give 24 characters but fewer bytes, so the decoded size is checked before
  // the parts are read.
  if (!decoded || decoded.decoded.size() != kSaltBytes + kDigestBytes) return false;
  const QByteArray digest = Digest(typed, decoded.decoded.left(kSaltBytes));
  if (digest.size() != kDigestBytes) return false;
  return CRYPTO_memcmp(digest.constData(), decoded.decoded.constData() + kSaltBytes, kDigestBytes) == 0;
}

bool PasswordMatches(const QString& typed, const QString& stored) {
  if (stored.isEmpty()) return typed.isEmpty();
  return !typed.isEmpty() && CheckStoredForm(typed, stored);
}

}  // namespace orbik
