#include "framework/storage/crypt_key.h"

#include "engine/core/global.h"
#include "engine/core/utf8.h"

#include <algorithm>
#include <limits>
#include <map>

namespace Kovalt {
namespace {

// Changing any of these makes every player's saved game unreadable.
constexpr std::int64_t seed = 7919;
constexpr std::int64_t multiplier = 1'836'311'903;
constexpr std::int64_t firstModulus = 65'521;
constexpr std::int64_t secondModulus = 65'497;

static_assert(std::numeric_limits<std::int64_t>::max() / multiplier / secondModulus >=
                  std::numeric_limits<char16_t>::max(),
              "The generator's product must not overflow");

struct KeyStore {
    std::map<std::string, CryptKey, std::less<>> keys;
};

} // namespace

const CryptKey& CryptKey::Get(std::string_view text) {
    auto& keys = Global<KeyStore>().keys;
    auto found = keys.find(text);
    if (found == keys.end())
        found = keys.emplace(text, TextToKey(text)).first;
    return found->second;
}

CryptKey CryptKey::TextToKey(std::string_view text) {
    const DerivedBytes bytes = ByteGenerator(text);
    CryptKey result;
    std::copy_n(bytes.begin(), result.key.size(), result.key.begin());
    std::copy_n(bytes.begin() + result.key.size(), result.iv.size(), result.iv.begin());
    return result;
}

CryptKey::DerivedBytes CryptKey::ByteGenerator(std::string_view text) {
    const std::u16string units = Utf8::ToUtf16(text);
    DerivedBytes bytes{};
    std::int64_t state = seed;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::int64_t factor = i < units.size() ? units[i] * multiplier : multiplier;
        state = (state * factor % firstModulus + seed) % secondModulus;
        bytes[i] = static_cast<std::uint8_t>(state);
    }
    return bytes;
}

} // namespace Kovalt
