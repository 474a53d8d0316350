/*
 * Decides by a file's bare name whether its text is encrypted, and with which of two keys; a name
 * in neither list gets its text back unchanged.
 */
#include "tools/seal/seal.h"

#include "framework/storage/crypt_utils.h"
#include "framework/storage/text_keys.h"

#include <algorithm>
#include <array>

namespace Kovalt {
namespace {

constexpr std::array encryptedStorages{"Integrations", "Offers", "Pages", "Sounds", "Store"};
constexpr std::array propertyFiles{"GameParameters", "ProjectSettings"};

} // namespace

// Names match whole and by case: "Store" is encrypted, "store" is not.
std::string Seal(std::string_view name, std::string_view text) {
    if (std::ranges::count(encryptedStorages, name) > 0)
        return CryptUtils::Encrypt(text, TextKeys::storage);
    if (std::ranges::count(propertyFiles, name) > 0)
        return CryptUtils::Encrypt(text, TextKeys::property);
    return std::string(text);
}

} // namespace Kovalt
