/*
 * Writes and prints a debug variable through its two callbacks, checking the kind and range of a
 * new value first.
 */
#include "framework/debug/debug_variable.h"

#include "base/utilities/k_math.h"
#include "base/utilities/text_form.h"
#include "engine/core/errors.h"

namespace Kovalt::inline DebugTools {

void DebugVariable::Set(Value value) const {
    if (value.index() != Get().index())
        throw ArgumentError("value");
    if (float* const real = std::get_if<float>(&value); real && range)
        *real = range->Clamp(*real);
    // A whole number already in range skips the clamp, since a float cannot hold every large int
    // exactly.
    if (int* const whole = std::get_if<int>(&value); whole && range && !range->IsInRange(*whole))
        *whole = KMath::RoundToInt(range->Clamp(*whole));
    set(std::move(value));
}

std::string DebugVariable::ToString() const {
    return std::visit([](const auto& value) { return TextForm(value); }, Get());
}

} // namespace Kovalt::inline DebugTools
