#pragma once

#include <QByteArray>

// The system's AES-128 in electronic codebook mode without padding, one
// source file per platform. Called with a 16-byte key and one or more whole
// blocks only (Aes128Ecb checks both); raises Failure with the system's
// reason when the system's cipher fails.
namespace AesBlockCipher {

QByteArray run(bool encrypt, const QByteArray& key, const QByteArray& blocks);

} // namespace AesBlockCipher
