#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Kovalt {

// The AES-256 key and the initialisation vector of one family of files.
struct CryptKey {
    using KeyBytes = std::array<std::uint8_t, 32>;
    using IvBytes = std::array<std::uint8_t, 16>;
    using DerivedBytes = std::array<std::uint8_t, sizeof(KeyBytes) + sizeof(IvBytes)>;

    // The key of a text, derived on the first request and kept for the life of the process.
    static const CryptKey& Get(std::string_view text);
    static CryptKey New(const KeyBytes& key, const IvBytes& iv) { return {key, iv}; }
    static CryptKey TextToKey(std::string_view text);
    // One byte for each of the text's first 48 UTF-16 units; a shorter text still gives them all.
    static DerivedBytes ByteGenerator(std::string_view text);

    KeyBytes key{};
    IvBytes iv{};
};

} // namespace Kovalt
