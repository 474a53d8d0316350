#pragma once

#include "base/utilities/text_form.h"
#include "engine/math/vector.h"
#include "engine/reflection/type.h"

#include <any>
#include <typeindex>

namespace Kovalt::inline DebugTools {

// Lends a value of any type to the debug panel for the length of one call. A message can keep a
// copy of it, and leave the making of its text until somebody looks.
class DebugValue {
public:
    using Printer = std::string (*)(const std::any& kept);

    // The missing value.
    DebugValue() = default;

    template <class T>
    explicit DebugValue(const T& value)
        : address(&value), declaredType(&typeid(T)), type(&typeid(value)), keep(&KeepAs<T>) {}

    bool IsMissing() const { return address == nullptr; }
    // Its run-time type.
    std::type_index TypeId() const { return *type; }
    // Null unless it was lent as exactly a T.
    template <class T>
    const T* As() const {
        return *declaredType == typeid(T) ? static_cast<const T*>(address) : nullptr;
    }
    // Stores it in `kept`, and gives the function that turns that into text. It must not be
    // missing.
    Printer Keep(std::any& kept) const { return keep(address, kept); }

private:
    template <class T>
    static Printer KeepAs(const void* address, std::any& kept) {
        const T& value = *static_cast<const T*>(address);
        // An object with an identity cannot be copied, and may be gone when its text is asked for.
        if constexpr (std::is_polymorphic_v<T> || !std::copyable<T>) {
            kept = Print(value);
            return [](const std::any& text) { return std::any_cast<std::string>(text); };
        } else {
            if (T* const slot = std::any_cast<T>(&kept))
                *slot = value;
            else
                kept = value;
            return [](const std::any& copy) { return Print(std::any_cast<const T&>(copy)); };
        }
    }

    template <class T>
    static std::string Print(const T& value) {
        if constexpr (std::same_as<T, Vector2>)
            return fmt::format("({:.2f}, {:.2f})", value.x, value.y);
        else if constexpr (std::same_as<T, Vector3>)
            return fmt::format("({:.2f}, {:.2f}, {:.2f})", value.x, value.y, value.z);
        else if constexpr (std::is_enum_v<T> && !fmt::is_formattable<T>::value)
            return TextForm(static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (requires { value.ToString(); } || fmt::is_formattable<T>::value)
            return TextForm(value);
        else
            return NativeName(typeid(value));
    }

    const void* address = nullptr;
    const std::type_info* declaredType = &typeid(void);
    const std::type_info* type = &typeid(void);
    Printer (*keep)(const void*, std::any&) = nullptr;
};

} // namespace Kovalt::inline DebugTools
