#pragma once

#include "engine/scene/field_codec.h"

#include <any>
#include <functional>
#include <variant>

namespace Kovalt::inline Engine {

struct MethodCall;

// One authored field of a class, with its type erased. For a scene object or a component, `target`
// points to its SceneElement; for any other class, to the object itself.
class AuthoredField {
public:
    AuthoredField(std::string name, bool isAlias) : name(std::move(name)), isAlias(isAlias) {}
    virtual ~AuthoredField() = default;

    virtual void Load(void* target, const DataNode& value, SceneObject* owner) const = 0;
    virtual void Copy(const void* source, void* target, const CloneMap& copies) const = 0;

    // For clips: a key's value, and the field set to what lies between two of those.
    virtual std::any ReadKey(const DataNode& value) const = 0;
    virtual void Blend(void* target, const std::any& from, const std::any& to, float t) const = 0;
    // The letters of the parts that can be set alone, such as "xyz"; empty when there are none.
    virtual std::string_view Channels() const = 0;
    virtual void SetChannel(void* target, int channel, float value) const = 0;
    // The calls that authors gave a field that holds a UI event, so that tools can check them.
    virtual std::vector<MethodCall> Calls(const void* target) const = 0;

    const std::string name;
    // Another way to author what other fields hold. A clone copies those instead.
    const bool isAlias;
};

using MethodArgument = std::variant<std::monostate, std::string, int, float, Handle<SceneObject>>;

// A method that clip events and UI events may name.
struct AuthoredMethod {
    std::string name;
    // False when the method needs an argument of another kind.
    bool (*takes)(const MethodArgument&);
    std::function<void(void* target, const MethodArgument&)> call;
};

// What a class has declared for authors, those of its base classes first.
struct MemberList {
    std::vector<std::shared_ptr<const AuthoredField>> fields;
    std::vector<AuthoredMethod> methods;

    const AuthoredField* FindField(std::string_view name) const;
    // Sets the fields in the order of their declaration. A faulty one is reported and left as it
    // is.
    void Load(void* target, const DataNode& values, SceneObject* owner) const;
    void Copy(const void* source, void* target, const CloneMap& copies) const;
    // The first of that name that takes the argument, or null.
    const AuthoredMethod* FindMethod(std::string_view name, const MethodArgument& argument) const;
};

} // namespace Kovalt::inline Engine
