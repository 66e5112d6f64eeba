#pragma once

#include <openssl/err.h>
#include <openssl/evp.h>

// The few libcrypto functions the cipher calls, bound when it first runs.
// The library is opened then rather than linked, because loading and
// binding it costs the program's start-up a few milliseconds that only a
// save or a load needs. The declarations come from the library's own headers,
// so every binding has the library's exact type.
namespace Libcrypto {

struct Functions
{
    decltype(&::EVP_CIPHER_CTX_new) EVP_CIPHER_CTX_new;
    decltype(&::EVP_CIPHER_CTX_free) EVP_CIPHER_CTX_free;
    decltype(&::EVP_CIPHER_CTX_set_padding) EVP_CIPHER_CTX_set_padding;
    decltype(&::EVP_CipherInit_ex) EVP_CipherInit_ex;
    decltype(&::EVP_CipherUpdate) EVP_CipherUpdate;
    decltype(&::EVP_CipherFinal_ex) EVP_CipherFinal_ex;
    decltype(&::EVP_aes_128_ecb) EVP_aes_128_ecb;
    decltype(&::ERR_get_error) ERR_get_error;
    decltype(&::ERR_error_string_n) ERR_error_string_n;
    decltype(&::ERR_clear_error) ERR_clear_error;
};

// The bound functions; raises Failure, with the reason in the warning log,
// when the library or one of them cannot be found.
const Functions& functions();

} // namespace Libcrypto
