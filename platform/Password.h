#pragma once

#include <QString>

// Passwords are kept only as Argon2id hashes.
namespace Password {
// The hash to store for `text`; empty when hashing failed.
QString hash(const QString& text);
// Whether `stored` is one of our hashes (rather than a password kept as typed by older files).
bool isHash(const QString& stored);
// Whether `text` matches a stored hash. An empty or malformed hash matches nothing.
bool verify(const QString& storedHash, const QString& text);
} // namespace Password
