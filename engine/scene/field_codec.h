#pragma once

#include "engine/assets/asset_library.h"
#include "engine/core/flags.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/scene/scene_object.h"

#include <unordered_map>

namespace Kovalt::inline Engine {

// From each element of a cloned hierarchy to its copy.
using CloneMap = std::unordered_map<const SceneElement*, SceneElement*>;

// How fields of type T are authored, cloned and animated. A codec has
//     static T Read(const DataNode&, SceneObject* owner);  // references start at `owner`, if any
// and, where they apply,
//     static void Remap(T&, const CloneMap&);              // points references at their copies
//     static T Blend(const T&, const T&, float);           // without it, a clip switches at keys
//     static constexpr std::string_view channels;          // letters by which clips name parts
//     static float& Channel(T&, int index);
// A class with a static Describe or a static Read(const DataNode&) needs no codec of its own.
template <class T>
struct FieldCodec;

template <class T>
T ReadValue(const DataNode& node, SceneObject* owner = nullptr) {
    return FieldCodec<T>::Read(node, owner);
}

template <class T>
void RemapValue(T& value, const CloneMap& copies) {
    if constexpr (requires { FieldCodec<T>::Remap(value, copies); })
        FieldCodec<T>::Remap(value, copies);
}

template <>
struct FieldCodec<bool> {
    static bool Read(const DataNode& node, SceneObject*) { return node.Bool(); }
};

template <>
struct FieldCodec<int> {
    static int Read(const DataNode& node, SceneObject*) { return node.Int(); }
};

template <>
struct FieldCodec<float> {
    static float Read(const DataNode& node, SceneObject*) { return node.Float(); }
    static float Blend(float from, float to, float t) { return from + (to - from) * t; }
};

template <>
struct FieldCodec<std::string> {
    static std::string Read(const DataNode& node, SceneObject*) {
        return node.IsNull() ? std::string() : node.Text();
    }
};

template <class Vector>
struct VectorCodec {
    static constexpr auto channels = std::string_view("xyzw").substr(0, Vector::length());
    static float& Channel(Vector& vector, int index) { return vector[index]; }
    static Vector Blend(const Vector& from, const Vector& to, float t) {
        return Vector{from + (to - from) * t};
    }
};

// [x, y], or one number for both.
template <>
struct FieldCodec<Vector2> : VectorCodec<Vector2> {
    static Vector2 Read(const DataNode& node, SceneObject*);
};

// [x, y, z], or [x, y] with z 0.
template <>
struct FieldCodec<Vector3> : VectorCodec<Vector3> {
    static Vector3 Read(const DataNode& node, SceneObject*);
};

// [x, y, z, w], or one number for all.
template <>
struct FieldCodec<Vector4> : VectorCodec<Vector4> {
    static Vector4 Read(const DataNode& node, SceneObject*);
};

// A scale as it is authored: one number for all axes, [x, y] with z 1, or [x, y, z].
struct Scale3 : Vector3 {};

template <>
struct FieldCodec<Scale3> : VectorCodec<Scale3> {
    static Scale3 Read(const DataNode& node, SceneObject*);
};

// Degrees about [x, y, z].
template <>
struct FieldCodec<Quaternion> {
    static Quaternion Read(const DataNode& node, SceneObject*);
    static Quaternion Blend(const Quaternion& from, const Quaternion& to, float t);
};

// Hexadecimal RGB, RGBA, RRGGBB or RRGGBBAA (a '#' would need quotes), or [r, g, b, a] from 0 to 1.
template <>
struct FieldCodec<Color> {
    static constexpr std::string_view channels = "rgba";
    static float& Channel(Color& color, int index);
    static Color Read(const DataNode& node, SceneObject*);
    static Color Blend(Color from, Color to, float t) { return Color::Lerp(from, to, t); }
};

// [x, y, width, height].
template <>
struct FieldCodec<Rect> {
    static Rect Read(const DataNode& node, SceneObject*);
};

template <class E>
using EnumNameList = std::vector<std::pair<std::string_view, E>>;

// An enumeration is authored by the names that a function beside it lists,
//     EnumNameList<WrapMode> EnumNames(WrapMode);
// and a set of flags as a list of them.
template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static E Read(const DataNode& node, SceneObject*) {
        if constexpr (FlagEnum<E>) {
            if (!node.IsScalar()) {
                E flags{};
                for (const DataNode& item : node.Items())
                    flags |= Read(item, nullptr);
                return flags;
            }
        }
        std::string known;
        for (const auto& [name, value] : EnumNames(E{})) {
            if (name == node.Text())
                return value;
            known.append(known.empty() ? "" : ", ").append(name);
        }
        node.Fail("'" + node.Text() + "' is not one of: " + known);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::vector<T> Read(const DataNode& node, SceneObject* owner) {
        std::vector<T> items;
        for (const DataNode& item : node.Items())
            items.push_back(ReadValue<T>(item, owner));
        return items;
    }
    static void Remap(std::vector<T>& items, const CloneMap& copies) {
        for (T& item : items)
            RemapValue(item, copies);
    }
};

template <class T>
    requires requires(const DataNode& node) { T::Read(node); }
struct FieldCodec<T> {
    static T Read(const DataNode& node, SceneObject*) { return T::Read(node); }
};

// An asset is named. One of a class with a static Load may also be written in place.
template <std::derived_from<Asset> T>
struct FieldCodec<std::shared_ptr<const T>> {
    static std::shared_ptr<const T> Read(const DataNode& node, SceneObject*) {
        if constexpr (requires { T::Load(node); })
            if (node.IsMap())
                return T::Load(node);
        return node.IsNull() ? nullptr : AssetLibrary::Instance().Resolve<T>(node);
    }
};

// The object that `path` leads to from `owner`, or with "@Name/..." from the root of a template.
// Null for a null node and for a template that is broken.
SceneObject* ResolveObject(const DataNode& path, SceneObject* owner);
[[noreturn]] void FailMissingComponent(const DataNode& path, const std::type_info& component);

// A reference is the path of an object; for a component, of the object that carries it.
template <class T>
struct FieldCodec<Handle<T>> {
    static Handle<T> Read(const DataNode& node, SceneObject* owner) {
        SceneObject* const object = ResolveObject(node, owner);
        if constexpr (std::same_as<T, SceneObject>) {
            return object;
        } else {
            if (object && !object->GetComponent<T>())
                FailMissingComponent(node, typeid(T));
            return object ? object->GetComponent<T>() : nullptr;
        }
    }
    static void Remap(Handle<T>& handle, const CloneMap& copies) {
        const auto copy = copies.find(dynamic_cast<const SceneElement*>(handle.Get()));
        if (copy != copies.end())
            handle = dynamic_cast<T*>(copy->second);
    }
};

} // namespace Kovalt::inline Engine
