#pragma once

#include "base/utilities/ranges.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Kovalt::inline DebugTools {

// A value of the game that the debug panel can both show and change.
class DebugVariable {
public:
    using Value = std::variant<bool, int, float, std::string>;

    // T is one of the kinds of Value. Only a number heeds the range.
    template <class T>
    static std::shared_ptr<DebugVariable> Create(std::function<T()> get, std::function<void(T)> set,
                                                 std::optional<FloatRange> range = {}) {
        return std::make_shared<DebugVariable>(
            std::move(get), [set = std::move(set)](Value value) { set(std::get<T>(value)); },
            range);
    }

    DebugVariable(std::function<Value()> get, std::function<void(Value)> set,
                  std::optional<FloatRange> range)
        : range(range), get(std::move(get)), set(std::move(set)) {}

    Value Get() const { return get(); }
    // Keeps a number within the range. Raises ArgumentError for another kind than Get gives.
    void Set(Value value) const;
    std::string ToString() const;

    const std::optional<FloatRange> range;

private:
    std::function<Value()> get;
    std::function<void(Value)> set;
};

} // namespace Kovalt::inline DebugTools
