#pragma once

#include "base/serialization/value_packer.h"
#include "base/utilities/int2.h"
#include "base/utilities/k_random.h"
#include "base/utilities/ranges.h"

namespace Kovalt::inline Serialization {

// The seed, and the running state where that differs: 42 or 42.7.
class KRandomPacker : public ValuePacker<KRandom> {
public:
    static constexpr char separator = '.';

    void PackValue(const KRandom& value, Writer& writer) const override;
    std::optional<KRandom> UnpackValue(const Reader& entry) const override;
};

// A coordinate as 3x-1 or null.
class Int2Packer : public ValuePacker<int2> {
public:
    static constexpr char separator = 'x';
    static constexpr std::string_view nullValue = "null";

    void PackValue(const int2& value, Writer& writer) const override;
    std::optional<int2> UnpackValue(const Reader& entry) const override;
};

// A range as (0.5;2). Any other text is reported to the console, and still reads as (0;0).
class FloatRangePacker : public ValuePacker<FloatRange> {
public:
    void PackValue(const FloatRange& value, Writer& writer) const override;
    std::optional<FloatRange> UnpackValue(const Reader& entry) const override;
};

// As FloatRangePacker, with integers.
class IntRangePacker : public ValuePacker<IntRange> {
public:
    void PackValue(const IntRange& value, Writer& writer) const override;
    std::optional<IntRange> UnpackValue(const Reader& entry) const override;
};

} // namespace Kovalt::inline Serialization
