#pragma once
// The one stored form of every password (tests, users, the administrator):
// "1" followed by base64 of a 6-byte salt and the first 12 bytes of
// PBKDF2-HMAC-SHA256(password, salt, 100000). 25 printable characters, the
// same in every installation, so files can carry it between them.
#include <QString>

namespace orbik {

inline constexpr int kStoredFormLength = 25;

QString MakeStoredForm(const QString& password);
// True when `typed` hashes to `stored`. An empty or malformed stored form
// matches nothing; the comparison takes the same time wherever it differs.
bool CheckStoredForm(const QString& typed, const QString& stored);
// A test's or user's password check: an empty stored form (no password)
// matches only an empty text, any other only the text it was made from.
bool PasswordMatches(const QString& typed, const QString& stored);

}  // namespace orbik
