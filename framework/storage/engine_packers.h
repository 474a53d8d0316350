#pragma once

#include "base/serialization/value_packer.h"
#include "engine/animation/gradient.h"
#include "engine/math/quaternion.h"
#include "framework/storage/color_range.h"

// The stored forms of the engine's values. A part that is not a number fails the read. A wrong
// count of parts reads as all zeros, except that a Vector2 then fails.
namespace Kovalt::inline Serialization {

// 1.5x-2
class Vector2Packer : public ValuePacker<Vector2> {
public:
    static constexpr char separator = 'x';

    void PackValue(const Vector2& value, Writer& writer) const override;
    std::optional<Vector2> UnpackValue(const Reader& entry) const override;
};

// 0x1.25x0
class Vector3Packer : public ValuePacker<Vector3> {
public:
    static constexpr char separator = 'x';

    void PackValue(const Vector3& value, Writer& writer) const override;
    std::optional<Vector3> UnpackValue(const Reader& entry) const override;
};

// 0x0x0x1, with w last.
class QuaternionPacker : public ValuePacker<Quaternion> {
public:
    static constexpr char separator = 'x';

    void PackValue(const Quaternion& value, Writer& writer) const override;
    std::optional<Quaternion> UnpackValue(const Reader& entry) const override;
};

// 255.128.0.255, with alpha last. Channels are not clamped.
class EngineColorPacker : public ValuePacker<Color> {
public:
    static constexpr char separator = '.';

    static int ToInt(float channel);
    static float ToFloat(int number);

    void PackValue(const Color& value, Writer& writer) const override;
    std::optional<Color> UnpackValue(const Reader& entry) const override;
};

// The four numbers of the start, then those of the end.
class ColorRangePacker : public ValuePacker<ColorRange> {
public:
    static constexpr char separator = EngineColorPacker::separator;

    static int ToInt(float channel) { return EngineColorPacker::ToInt(channel); }
    static float ToFloat(int number) { return EngineColorPacker::ToFloat(number); }

    void PackValue(const ColorRange& value, Writer& writer) const override;
    std::optional<ColorRange> UnpackValue(const Reader& entry) const override;
};

// A block with the mode, and the times and values of the keys in parallel lists. Eases are lost.
class GradientPacker : public ExternalValuePacker<Gradient> {
public:
    void Serialize(const Gradient& value, Writer& writer) const override;
    void Deserialize(Gradient& prepared, const Reader& reader) const override;
};

} // namespace Kovalt::inline Serialization
