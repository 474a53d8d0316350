#pragma once

#include "framework/storage/crypt_key.h"

#include <span>
#include <string>
#include <vector>

// The form of encrypted files: AES-256 in CBC mode with PKCS7 padding, as one line of Base64. The
// keys ship with the game, so this only keeps a file from being read or changed in an editor.
namespace Kovalt::CryptUtils {

// Raises ArgumentNullError for the empty text.
std::string Encrypt(std::string_view text, const CryptKey& key);
// Gives the empty text after any failure. White space around the Base64 is ignored.
std::string Decrypt(std::string_view encrypted, const CryptKey& key);

inline std::string Encrypt(std::string_view text, std::string_view key) {
    return Encrypt(text, CryptKey::Get(key));
}

inline std::string Decrypt(std::string_view encrypted, std::string_view key) {
    return Decrypt(encrypted, CryptKey::Get(key));
}

// Both raise ArgumentNullError for an empty input.
std::vector<std::uint8_t> EncryptStringToBytesAes(std::string_view plainText, const CryptKey& key);
// Raises FormatError unless the padding is right and the result is UTF-8.
std::string DecryptStringFromBytesAes(std::span<const std::uint8_t> cipherText,
                                      const CryptKey& key);

} // namespace Kovalt::CryptUtils
