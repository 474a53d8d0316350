#include "framework/storage/crypt_utils.h"

#include "engine/core/errors.h"
#include "engine/core/utf8.h"

#include <openssl/evp.h>

#include <limits>
#include <memory>

namespace Kovalt::CryptUtils {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

enum class Direction { Decrypt = 0, Encrypt = 1 };

// The library counts in ints, and its output can be longer than its input.
int LengthOf(ByteView bytes) {
    if (bytes.size() > std::numeric_limits<int>::max() / 2)
        throw OverflowError("The text is too long for the cipher");
    return static_cast<int>(bytes.size());
}

ByteView BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string ToBase64(ByteView bytes) {
    Bytes text((bytes.size() + 2) / 3 * 4 + 1);
    const int length = EVP_EncodeBlock(text.data(), bytes.data(), LengthOf(bytes));
    return {text.begin(), text.begin() + length};
}

Bytes FromBase64(std::string_view text) {
    const ByteView input = BytesOf(text);
    Bytes bytes(input.size());
    const int length = EVP_DecodeBlock(bytes.data(), input.data(), LengthOf(input));
    // The library decodes the padding too, as zero bytes.
    const int padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    if (length < padding)
        throw FormatError("The text is not Base64");
    bytes.resize(length - padding);
    return bytes;
}

Bytes RunCipher(ByteView input, const CryptKey& key, Direction direction) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!cipher || !EVP_CipherInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, key.key.data(),
                                      key.iv.data(), static_cast<int>(direction)))
        throw InvalidOperationError("The cipher is not available");

    Bytes output(input.size() + EVP_MAX_BLOCK_LENGTH);
    int length = 0;
    int lastLength = 0;
    if (!EVP_CipherUpdate(cipher.get(), output.data(), &length, input.data(), LengthOf(input)) ||
        !EVP_CipherFinal_ex(cipher.get(), output.data() + length, &lastLength))
        throw FormatError("The padding is wrong");
    output.resize(length + lastLength);
    return output;
}

} // namespace

std::string Encrypt(std::string_view text, const CryptKey& key) {
    return ToBase64(EncryptStringToBytesAes(text, key));
}

std::string Decrypt(std::string_view encrypted, const CryptKey& key) {
    const std::string_view base64 = Utf8::Trim(encrypted);
    try {
        return base64.empty() ? "" : DecryptStringFromBytesAes(FromBase64(base64), key);
    } catch (const Error&) {
        return {};
    }
}

Bytes EncryptStringToBytesAes(std::string_view plainText, const CryptKey& key) {
    if (plainText.empty())
        throw ArgumentNullError("plainText");
    return RunCipher(BytesOf(plainText), key, Direction::Encrypt);
}

std::string DecryptStringFromBytesAes(ByteView cipherText, const CryptKey& key) {
    if (cipherText.empty())
        throw ArgumentNullError("cipherText");
    const Bytes bytes = RunCipher(cipherText, key, Direction::Decrypt);
    std::string text(bytes.begin(), bytes.end());
    // About one wrong key in 256 gives a padding that looks right.
    if (!Utf8::IsValid(text))
        throw FormatError("The decrypted bytes are not text");
    return text;
}

} // namespace Kovalt::CryptUtils
