#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Every std::string of the program holds UTF-8.
namespace Kovalt::inline Engine::Utf8 {

inline constexpr char32_t replacement = 0xFFFD;

// Reads the character at `offset`, which must lie inside the text, and moves `offset` past it.
// A byte that starts no valid character reads as `replacement` and is passed alone.
char32_t Decode(std::string_view text, std::size_t& offset);
void Append(std::string& text, char32_t character);
bool IsValid(std::string_view text);
// Checksums and key derivation are defined over these units.
std::u16string ToUtf16(std::string_view text);

bool IsWhiteSpace(char32_t character);
std::string_view Trim(std::string_view text);

} // namespace Kovalt::inline Engine::Utf8
