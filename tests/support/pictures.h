#pragma once

#include "engine/image/image.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <iosfwd>

namespace Kovalt {

// Matches a pixel whose channels are all within `tolerance` of a colour such as "ff8000".
testing::Matcher<Color32> IsColor(std::string_view hex, int tolerance = 2);

// A picture from rows of letters, top row first: Red, Green, Blue, Cyan, Magenta, Yellow, White,
// blacK, and '.' for transparent black. Each letter is a square of `scale` pixels a side.
Image PictureOf(std::initializer_list<std::string_view> rows, int scale = 1);

// The reverse: the letter for the middle of each square, or '?' where it is none of those colours.
std::vector<std::string> LettersOf(const Image& picture, int scale = 1);

// Writes `<name>.png` into the folder that the variable JAMJAR_PICTURES names, if it is set.
void KeepPicture(const Image& picture, std::string_view name);

inline namespace Engine {

void PrintTo(Color32 color, std::ostream* stream);

} // namespace Engine
} // namespace Kovalt
