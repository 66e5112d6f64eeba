#include "Aes128Ecb.h"

#include "AesBlockCipher.h"
#include "base/Failure.h"

#include <limits>

namespace Aes128Ecb {

namespace {

[[noreturn]] void fail(const QString& detail)
{
    throw Failure(QStringLiteral("Cipher error (%1)").arg(detail));
}

QByteArray run(bool encrypt, const QByteArray& key, const QByteArray& blocks)
{
    if (key.size() != KeySize)
        fail(QStringLiteral("key of %1 bytes, expected %2").arg(key.size()).arg(KeySize));
    if (blocks.size() % BlockSize != 0)
        fail(QStringLiteral("%1 bytes are not whole blocks").arg(blocks.size()));
    if (blocks.size() > std::numeric_limits<int>::max() - BlockSize)
        fail(QStringLiteral("%1 bytes are too many for one call").arg(blocks.size()));
    if (blocks.isEmpty())
        return {};
    return AesBlockCipher::run(encrypt, key, blocks);
}

} // namespace

QByteArray encrypt(const QByteArray& key, const QByteArray& blocks)
{
    return run(true, key, blocks);
}

QByteArray decrypt(const QByteArray& key, const QByteArray& blocks)
{
    return run(false, key, blocks);
}

} // namespace Aes128Ecb
