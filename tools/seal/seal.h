#pragma once

#include <string>
#include <string_view>

namespace Kovalt {

// What the package holds as "Data/<name>.ks" for a source text: that text, encrypted if the game
// expects this file to be.
std::string Seal(std::string_view name, std::string_view text);

} // namespace Kovalt
