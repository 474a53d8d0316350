/*
 * Turns authored data into vectors, rotations, colours, rectangles and object references. Lists of
 * numbers pass through ReadNumbers, which checks their length and lets the caller choose what
 * omitted numbers become. Input that does not fit is reported through the node it came from.
 */
#include "engine/scene/field_codec.h"

#include "engine/reflection/type.h"
#include "engine/scene/object_template.h"

#include <fmt/core.h>
#include <glm/gtc/quaternion.hpp>

#include <array>

namespace Kovalt::inline Engine {
namespace {

// Reads a list of `least` to `most` numbers over `values`, whose rest stays as it is.
Vector4 ReadNumbers(const DataNode& node, int least, int most, Vector4 values = {}) {
    // Anything but a list counts as no numbers, and so fails for every caller here, as each asks
    // for at least two.
    const auto count = node.IsList() ? std::ssize(node.Items()) : 0;
    if (count < least || count > most)
        node.Fail(least == most ? fmt::format("Expected a list of {} numbers", least)
                                : fmt::format("Expected a list of {} or {} numbers", least, most));
    for (int index = 0; index < count; ++index)
        values[index] = node.Items()[index].Float();
    return values;
}

} // namespace

Vector2 FieldCodec<Vector2>::Read(const DataNode& node, SceneObject*) {
    return node.IsScalar() ? Vector2(node.Float()) : Vector2(ReadNumbers(node, 2, 2));
}

Vector3 FieldCodec<Vector3>::Read(const DataNode& node, SceneObject*) {
    return ReadNumbers(node, 2, 3);
}

Vector4 FieldCodec<Vector4>::Read(const DataNode& node, SceneObject*) {
    return node.IsScalar() ? Vector4(node.Float()) : ReadNumbers(node, 4, 4);
}

Scale3 FieldCodec<Scale3>::Read(const DataNode& node, SceneObject*) {
    // The rest is filled with 1, so that [2, 3] becomes (2, 3, 1) and does not flatten z; a plain
    // 2 becomes (2, 2, 2).
    return {node.IsScalar() ? Vector3(node.Float()) : Vector3(ReadNumbers(node, 2, 3, Vector4(1)))};
}

Quaternion FieldCodec<Quaternion>::Read(const DataNode& node, SceneObject*) {
    return RotationFromEuler(ReadNumbers(node, 3, 3));
}

Quaternion FieldCodec<Quaternion>::Blend(const Quaternion& from, const Quaternion& to, float t) {
    return glm::slerp(from, to, t);
}

float& FieldCodec<Color>::Channel(Color& color, int index) {
    // An index outside 0 to 3 makes at() throw.
    return color.*std::array{&Color::r, &Color::g, &Color::b, &Color::a}.at(index);
}

Color FieldCodec<Color>::Read(const DataNode& node, SceneObject*) {
    if (node.IsList()) {
        // Alpha is 1 when left out: [1, 0, 0] is opaque red.
        const Vector4 values = ReadNumbers(node, 3, 4, Vector4(1));
        return {values.r, values.g, values.b, values.a};
    }
    const std::string& text = node.Text();
    const auto color = Color::FromHex(text.starts_with('#') ? text : '#' + text);
    if (!color)
        node.Fail(fmt::format("'{}' is not a colour", text));
    return *color;
}

Rect FieldCodec<Rect>::Read(const DataNode& node, SceneObject*) {
    const Vector4 values = ReadNumbers(node, 4, 4);
    return {values[0], values[1], values[2], values[3]};
}

SceneObject* ResolveObject(const DataNode& path, SceneObject* owner) {
    if (path.IsNull())
        return nullptr;

    std::string_view steps = path.Text();
    if (steps.starts_with('@')) {
        // For "@Door/Hinge" the slash is at 5, so the name is the 4 characters "Door", and
        // "/Hinge" remains for Find. Without a slash, substr stops at the end of the text and
        // nothing remains.
        const std::string_view name = steps.substr(1, steps.find('/') - 1);
        const auto other =
            AssetLibrary::Instance().Resolve<ObjectTemplate>(path.WithText(std::string(name)));
        if (!other)
            return nullptr;
        owner = &other->Root();
        steps.remove_prefix(name.size() + 1);
    }

    // With no owner, a path that does not start with '@' fails like a wrong one. This holds for
    // clip keys, which are read without an owner.
    SceneObject* const object = owner ? owner->Find(steps).Get() : nullptr;
    if (!object)
        path.Fail(fmt::format("There is no object at '{}'", path.Text()));
    return object;
}

void FailMissingComponent(const DataNode& path, const std::type_info& component) {
    path.Fail(fmt::format("The object at '{}' has no {}", path.Text(), NativeName(component)));
}

} // namespace Kovalt::inline Engine
