#include "Libcrypto.h"

#include "base/Failure.h"

#include <QLibrary>
#include <QMutex>

#include <openssl/opensslv.h>

namespace Libcrypto {

namespace {

template <typename Function>
bool bind(QLibrary& library, Function* function, const char* name)
{
    *function = reinterpret_cast<Function>(library.resolve(name));
    if (!*function)
        qWarning("libcrypto: %s is missing: %s", name, qPrintable(library.errorString()));
    return *function != nullptr;
}

} // namespace

const Functions& functions()
{
    static QMutex mutex;
    static Functions bound{};
    static bool ready = false;
    const QMutexLocker lock(&mutex);
    if (ready)
        return bound;
    // The major version the headers are of names the library file.
    QLibrary library(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
    // Kept loaded for the rest of the run: the bindings point into it.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        qWarning("libcrypto: %s", qPrintable(library.errorString()));
        throw Failure(QStringLiteral("Cipher error"));
    }
    Functions f{};
    // Not short-circuited: the log names every function that is missing.
    const bool all = bind(library, &f.EVP_CIPHER_CTX_new, "EVP_CIPHER_CTX_new")
                     & bind(library, &f.EVP_CIPHER_CTX_free, "EVP_CIPHER_CTX_free")
                     & bind(library, &f.EVP_CIPHER_CTX_set_padding, "EVP_CIPHER_CTX_set_padding")
                     & bind(library, &f.EVP_CipherInit_ex, "EVP_CipherInit_ex")
                     & bind(library, &f.EVP_CipherUpdate, "EVP_CipherUpdate")
                     & bind(library, &f.EVP_CipherFinal_ex, "EVP_CipherFinal_ex")
                     & bind(library, &f.EVP_aes_128_ecb, "EVP_aes_128_ecb")
                     & bind(library, &f.ERR_get_error, "ERR_get_error")
                     & bind(library, &f.ERR_error_string_n, "ERR_error_string_n")
                     & bind(library, &f.ERR_clear_error, "ERR_clear_error");
    if (!all)
        throw Failure(QStringLiteral("Cipher error"));
    bound = f;
    ready = true;
    return bound;
}

} // namespace Libcrypto
