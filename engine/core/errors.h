#pragma once

#include <stdexcept>
#include <string>

namespace Kovalt::inline Engine {

// Misuse and impossible states. Ordinary outcomes of play are never errors.
struct Error : std::runtime_error {
    explicit Error(const std::string& message = {}) : std::runtime_error(message) {}
};

// Something absent was followed: an empty handle, a null coordinate, a missing callback.
struct NullReferenceError : Error {
    using Error::Error;
};

// An argument that the operation cannot take. The message names it.
struct ArgumentError : Error {
    using Error::Error;
};

struct ArgumentNullError : ArgumentError {
    using ArgumentError::ArgumentError;
};

struct OutOfRangeError : ArgumentError {
    using ArgumentError::ArgumentError;
};

// A text that does not have the expected form.
struct FormatError : Error {
    using Error::Error;
};

// A number that does not fit its type.
struct OverflowError : Error {
    using Error::Error;
};

struct InvalidCastError : Error {
    using Error::Error;
};

// A call that the object's present state does not allow.
struct InvalidOperationError : Error {
    using Error::Error;
};

} // namespace Kovalt::inline Engine
