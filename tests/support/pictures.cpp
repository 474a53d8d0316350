/*
 * Turns small drawings of letters into images and back, and matches pixels within a tolerance, so
 * that tests can state pictures as text. PictureOf and LetterOf share one palette, and LetterOf
 * and the matcher both measure by Distance.
 */
#include "tests/support/pictures.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

namespace Kovalt {
namespace {

const std::map<char, Color32> palette{
    {'R', {255, 0, 0}},     {'G', {0, 255, 0}},   {'B', {0, 0, 255}},
    {'C', {0, 255, 255}},   {'M', {255, 0, 255}}, {'Y', {255, 255, 0}},
    {'W', {255, 255, 255}}, {'K', {0, 0, 0}},     {'.', {}}};

// The largest difference in a single channel, alpha included: (255, 0, 0) and (250, 3, 0) of equal
// alpha are 5 apart.
int Distance(Color32 a, Color32 b) {
    return std::max(
        {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

char LetterOf(Color32 pixel) {
    for (const auto& [letter, color] : palette)
        if (Distance(pixel, color) <= 2)
            return letter;
    return '?';
}

MATCHER_P2(IsNear, color, tolerance, "is near " + testing::PrintToString(color)) {
    return Distance(arg, color) <= tolerance;
}

} // namespace

testing::Matcher<Color32> IsColor(std::string_view hex, int tolerance) {
    return IsNear(Color32(Color::FromHex(fmt::format("#{}", hex)).value()), tolerance);
}

Image PictureOf(std::initializer_list<std::string_view> rows, int scale) {
    // The first row sets the width, so there must be one. A shorter row or a letter outside the
    // palette raises from at().
    Image picture(static_cast<int>(rows.begin()->size()) * scale,
                  static_cast<int>(rows.size()) * scale);
    // At scale 4, the pixel at x = 9 takes the letter at 9 / 4 = 2.
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.At(x, y) = palette.at(rows.begin()[y / scale].at(x / scale));
    return picture;
}

std::vector<std::string> LettersOf(const Image& picture, int scale) {
    std::vector<std::string> rows;
    // Starts half a square in, away from blended edges: at scale 4, a picture 12 wide is read at x
    // = 2, 6 and 10. The scale must be positive, because the loops step by it.
    for (int y = scale / 2; y < picture.Height(); y += scale) {
        std::string& row = rows.emplace_back();
        for (int x = scale / 2; x < picture.Width(); x += scale)
            row += LetterOf(picture.At(x, y));
    }
    return rows;
}

void KeepPicture(const Image& picture, std::string_view name) {
    if (const char* const folder = std::getenv("JAMJAR_PICTURES"))
        std::ofstream(fmt::format("{}/{}.png", folder, name), std::ios::binary)
            << picture.EncodePng();
}

// GoogleTest finds this through the namespace of the argument, and IsNear describes its colour
// with it.
void Engine::PrintTo(Color32 color, std::ostream* stream) {
    *stream << color.ToColor().ToHex();
}

} // namespace Kovalt
