#pragma once

#include "engine/math/color.h"

#include <string>
#include <string_view>

namespace Kovalt::inline Extensions {

enum class Bracket { Round = 0, Box = 1, Curly = 2, Angle = 3 };

// Builds the markup that labels understand.
namespace RichTextString {

// The tag holds the colour's alpha too.
std::string Colorize(std::string_view text, Color color);
// Every character takes `spacing` em.
std::string Monospace(std::string_view text, float spacing = .7f);
// The scale is rounded to whole percent.
std::string Scale(std::string_view text, float scale);
std::string Brackets(std::string_view text, Bracket bracket = Bracket::Round);
// Cuts a text of more than `maxLength` UTF-16 units, never inside a character, and adds "...".
// A length below 1 is no limit.
std::string Ellipsis(std::string_view text, int maxLength);

} // namespace RichTextString

} // namespace Kovalt::inline Extensions
