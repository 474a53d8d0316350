#pragma once

#include <string_view>

// The text key of each family of encrypted files. They are settings of the build, in
// cmake/text_keys.cmake, and must never be logged.
namespace Kovalt::TextKeys {

extern const std::string_view storage;
extern const std::string_view property;
extern const std::string_view player;
extern const std::string_view settings;

} // namespace Kovalt::TextKeys
