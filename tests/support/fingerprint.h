#pragma once

#include <bit>
#include <concepts>
#include <cstdint>

namespace Kovalt {

// Folds a run of numbers into one (FNV-1a over whole values), so that a test can pin every bit.
class Fingerprint {
public:
    void Add(std::integral auto number) {
        value = (value ^ static_cast<std::uint64_t>(number)) * 0x100000001B3;
    }
    void Add(float number) { Add(std::bit_cast<std::uint32_t>(number)); }

    std::uint64_t Value() const { return value; }

private:
    std::uint64_t value = 0xCBF29CE484222325;
};

} // namespace Kovalt
