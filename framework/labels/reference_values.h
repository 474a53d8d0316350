#pragma once

#include "base/utilities/text_form.h"

#include <any>
#include <functional>
#include <optional>
#include <typeindex>
#include <vector>

// Named values that labels show, as in "{@Lives}". Each is read from its provider when asked for.
namespace Kovalt::inline UI::ReferenceValues {

// One reading of a value.
struct Data {
    std::type_index ValueType() const { return value.type(); }

    std::string name;
    std::any value;
    std::string text;
};

namespace Detail {

using Provider = std::function<Data()>;

// Empty when the name or the function is.
template <class Function>
Provider Wrap(const std::string& name, Function function) {
    std::function read(std::move(function));
    if (name.empty() || !read)
        return {};
    return [name, read = std::move(read)] {
        auto value = read();
        return Data{name, value, TextForm(value)};
    };
}

void Declare(const std::string& name, Provider provider);
void Add(const std::string& name, Provider provider);

} // namespace Detail

// For Register functions: a value that the launch is to add, and a function that the launch is to
// call once it has, so that it can Add values whose names come from data.
template <class Function>
void Declare(const std::string& name, Function provider) {
    Detail::Declare(name, Detail::Wrap(name, std::move(provider)));
}
void DeclareLoader(void (*loader)());

// The launch step. It forgets whatever was added before it. While the game is played, a call from
// another thread than the main one is ignored.
void Initialize();

// Adds or replaces a value. An empty key or provider is ignored.
template <class Function>
void Add(const std::string& key, Function provider) {
    Detail::Add(key, Detail::Wrap(key, std::move(provider)));
}

// A key that has no provider reads as the integer 0, and has no type.
std::any Get(const std::string& key);
std::string GetText(const std::string& key);
std::optional<std::type_index> GetType(const std::string& key);

// A reading of every value.
std::vector<Data> Keys();
// The names that there were when the launch step ended.
const std::vector<std::string>& LaunchKeys();

} // namespace Kovalt::inline UI::ReferenceValues
