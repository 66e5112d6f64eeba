#include "AesBlockCipher.h"

#include "base/Failure.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

[[noreturn]] void failFromLibrary(const char* step)
{
    QString detail = QStringLiteral("no error queued");
    if (const unsigned long code = ERR_get_error(); code != 0) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        detail = QString::fromLatin1(text);
    }
    ERR_clear_error();
    throw Failure(QStringLiteral("Cipher error (%1: %2)").arg(QLatin1String(step), detail));
}

void check(int result, const char* step)
{
    if (result != 1)
        failFromLibrary(step);
}

} // namespace

namespace AesBlockCipher {

QByteArray run(bool encrypt, const QByteArray& key, const QByteArray& blocks)
{
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context)
        failFromLibrary("EVP_CIPHER_CTX_new");
    check(EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr,
                            reinterpret_cast<const unsigned char*>(key.constData()), nullptr, encrypt ? 1 : 0),
          "EVP_CipherInit_ex");
    // The caller lays out its own final block, so the library must add nothing.
    check(EVP_CIPHER_CTX_set_padding(context.get(), 0), "EVP_CIPHER_CTX_set_padding");

    QByteArray out(blocks.size(), Qt::Uninitialized);
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    check(EVP_CipherUpdate(context.get(), outBytes, &written,
                           reinterpret_cast<const unsigned char*>(blocks.constData()), int(blocks.size())),
          "EVP_CipherUpdate");
    int finalWritten = 0;
    check(EVP_CipherFinal_ex(context.get(), outBytes + written, &finalWritten), "EVP_CipherFinal_ex");
    if (qsizetype(written) + finalWritten != blocks.size())
        throw Failure(
            QStringLiteral("Cipher error (%1 bytes out for %2 in)").arg(written + finalWritten).arg(blocks.size()));
    return out;
}

} // namespace AesBlockCipher
