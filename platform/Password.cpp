#include "platform/Password.h"

#include <sodium.h>

namespace Password {

namespace {
bool ready()
{
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}
} // namespace

QString hash(const QString& text)
{
    if (!ready())
        return {};
    const QByteArray bytes = text.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored)
{
    // Every hash we store begins with its algorithm's prefix in small letters; a password kept
    // as typed was stored in capitals, so it can never be taken for one.
    return stored.startsWith(QLatin1String("$argon2"));
}

bool verify(const QString& storedHash, const QString& text)
{
    if (!ready() || storedHash.isEmpty())
        return false;
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray bytes = text.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}

} // namespace Password
