#include "AesBlockCipher.h"

#include "base/Failure.h"

#include <windows.h>

#include <bcrypt.h>

namespace {

[[noreturn]] void fail(const char* step, NTSTATUS status)
{
    throw Failure(QStringLiteral("Cipher error (%1: status 0x%2)")
                      .arg(QLatin1String(step))
                      .arg(quint32(status), 8, 16, QLatin1Char('0')));
}

void check(NTSTATUS status, const char* step)
{
    if (!BCRYPT_SUCCESS(status))
        fail(step, status);
}

// The system's providers and keys, released when they go out of scope.
struct Algorithm
{
    BCRYPT_ALG_HANDLE handle = nullptr;
    ~Algorithm()
    {
        if (handle)
            BCryptCloseAlgorithmProvider(handle, 0);
    }
};

struct Key
{
    BCRYPT_KEY_HANDLE handle = nullptr;
    ~Key()
    {
        if (handle)
            BCryptDestroyKey(handle);
    }
};

} // namespace

namespace AesBlockCipher {

QByteArray run(bool encrypt, const QByteArray& key, const QByteArray& blocks)
{
    Algorithm aes;
    check(BCryptOpenAlgorithmProvider(&aes.handle, BCRYPT_AES_ALGORITHM, nullptr, 0), "BCryptOpenAlgorithmProvider");
    check(BCryptSetProperty(aes.handle, BCRYPT_CHAINING_MODE,
                            reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_ECB)),
                            ULONG(sizeof(BCRYPT_CHAIN_MODE_ECB)), 0),
          "BCryptSetProperty");
    Key k;
    check(BCryptGenerateSymmetricKey(aes.handle, &k.handle, nullptr, 0,
                                     reinterpret_cast<PUCHAR>(const_cast<char*>(key.constData())), ULONG(key.size()),
                                     0),
          "BCryptGenerateSymmetricKey");
    QByteArray out(blocks.size(), Qt::Uninitialized);
    ULONG written = 0;
    auto* in = reinterpret_cast<PUCHAR>(const_cast<char*>(blocks.constData()));
    auto* to = reinterpret_cast<PUCHAR>(out.data());
    // Whole blocks and no padding flag: the caller lays out its own last block.
    const NTSTATUS status = encrypt ? BCryptEncrypt(k.handle, in, ULONG(blocks.size()), nullptr, nullptr, 0, to,
                                                    ULONG(out.size()), &written, 0)
                                    : BCryptDecrypt(k.handle, in, ULONG(blocks.size()), nullptr, nullptr, 0, to,
                                                    ULONG(out.size()), &written, 0);
    check(status, encrypt ? "BCryptEncrypt" : "BCryptDecrypt");
    if (qsizetype(written) != blocks.size())
        throw Failure(QStringLiteral("Cipher error (%1 bytes out for %2 in)").arg(written).arg(blocks.size()));
    return out;
}

} // namespace AesBlockCipher
