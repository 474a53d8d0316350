/*
 * Sets the delimiters of stored text, which the writing code emits; changing one changes the
 * format.
 */
#pragma once

#include <string_view>

namespace Kovalt::inline Serialization::Serializator {

inline constexpr std::string_view FileExtension = ".ks";

inline constexpr char entrySeparatorChar = ',';
inline constexpr char openBracket = '{';
inline constexpr char closeBracket = '}';
// Precedes a quote or another backslash inside quoted text.
inline constexpr char screenChar = '\\';
inline constexpr char quoteChar = '"';
inline constexpr char keyValueSeparatorChar = ':';

} // namespace Kovalt::inline Serialization::Serializator
