#include "framework/storage/engine_packers.h"

#include "base/utilities/k_math.h"
#include "base/utilities/number_text.h"
#include "engine/core/errors.h"

#include <fmt/core.h>

#include <array>

namespace Kovalt::inline Serialization {
namespace {

template <std::size_t count>
std::array<float, count> ParseParts(std::string_view text, char separator,
                                    float (*parse)(std::string_view)) {
    std::array<float, count> parts{};
    if (std::ranges::count(text, separator) + 1 != count)
        return parts;
    for (float& part : parts) {
        const std::size_t end = text.find(separator);
        part = parse(text.substr(0, end));
        text.remove_prefix(end == text.npos ? 0 : end + 1);
    }
    return parts;
}

float ParseChannel(std::string_view text) {
    return EngineColorPacker::ToFloat(NumberText::ParseInt(text));
}

std::string FormatColor(const Color& color) {
    constexpr auto toInt = EngineColorPacker::ToInt;
    return fmt::format("{1}{0}{2}{0}{3}{0}{4}", EngineColorPacker::separator, toInt(color.r),
                       toInt(color.g), toInt(color.b), toInt(color.a));
}

template <class T>
void WriteKeys(Writer& writer, std::string_view timeKey, std::string_view valueKey,
               const std::vector<Keyframe<T>>& keys) {
    std::vector<float> times;
    std::vector<T> values;
    for (const Keyframe<T>& key : keys) {
        times.push_back(key.time);
        values.push_back(key.value);
    }
    writer.Write(timeKey, times);
    writer.Write(valueKey, values);
}

template <class T>
std::vector<Keyframe<T>> ReadKeys(const Reader& reader, std::string_view timeKey,
                                  std::string_view valueKey) {
    const std::vector<float> times = reader.ReadCollection<float>(timeKey).ToList();
    const std::vector<T> values = reader.ReadCollection<T>(valueKey).ToList();
    std::vector<Keyframe<T>> keys(std::min(times.size(), values.size()));
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = {times[i], values[i]};
    return keys;
}

} // namespace

void Vector2Packer::PackValue(const Vector2& value, Writer& writer) const {
    writer.AddScreenedFew({value.x, separator, value.y});
}

std::optional<Vector2> Vector2Packer::UnpackValue(const Reader& entry) const {
    const std::string_view text = entry.Text();
    if (std::ranges::count(text, separator) != 1)
        throw FormatError(fmt::format("\"{}\" is not a vector", text));
    const auto [x, y] = ParseParts<2>(text, separator, NumberText::ParseFloat);
    return Vector2(x, y);
}

void Vector3Packer::PackValue(const Vector3& value, Writer& writer) const {
    writer.AddScreenedFew({value.x, separator, value.y, separator, value.z});
}

std::optional<Vector3> Vector3Packer::UnpackValue(const Reader& entry) const {
    const auto [x, y, z] = ParseParts<3>(entry.Text(), separator, NumberText::ParseFloat);
    return Vector3(x, y, z);
}

void QuaternionPacker::PackValue(const Quaternion& value, Writer& writer) const {
    writer.AddScreenedFew({value.x, separator, value.y, separator, value.z, separator, value.w});
}

std::optional<Quaternion> QuaternionPacker::UnpackValue(const Reader& entry) const {
    const auto [x, y, z, w] = ParseParts<4>(entry.Text(), separator, NumberText::ParseFloat);
    return Quaternion(w, x, y, z);
}

int EngineColorPacker::ToInt(float channel) {
    return KMath::RoundToInt(channel * 255);
}

float EngineColorPacker::ToFloat(int number) {
    return static_cast<float>(number) / 255;
}

void EngineColorPacker::PackValue(const Color& value, Writer& writer) const {
    writer.AddScreened(FormatColor(value));
}

std::optional<Color> EngineColorPacker::UnpackValue(const Reader& entry) const {
    const auto [r, g, b, a] = ParseParts<4>(entry.Text(), separator, ParseChannel);
    return Color(r, g, b, a);
}

void ColorRangePacker::PackValue(const ColorRange& value, Writer& writer) const {
    writer.AddScreenedFew({FormatColor(value.start), separator, FormatColor(value.end)});
}

std::optional<ColorRange> ColorRangePacker::UnpackValue(const Reader& entry) const {
    const auto parts = ParseParts<8>(entry.Text(), separator, ParseChannel);
    return ColorRange{{parts[0], parts[1], parts[2], parts[3]},
                      {parts[4], parts[5], parts[6], parts[7]}};
}

void GradientPacker::Serialize(const Gradient& value, Writer& writer) const {
    writer.Write("mode", value.mode);
    WriteKeys(writer, "alphaTime", "alphaValue", value.AlphaKeys());
    WriteKeys(writer, "colorTime", "colorValue", value.ColorKeys());
}

void GradientPacker::Deserialize(Gradient& prepared, const Reader& reader) const {
    reader.Read("mode", prepared.mode);
    prepared.SetColorKeys(ReadKeys<Color>(reader, "colorTime", "colorValue"));
    prepared.SetAlphaKeys(ReadKeys<float>(reader, "alphaTime", "alphaValue"));
}

} // namespace Kovalt::inline Serialization
