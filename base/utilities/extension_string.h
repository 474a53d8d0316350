#pragma once

#include "base/utilities/regex.h"
#include "base/utilities/text_form.h"

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace Kovalt::inline Extensions::inline ExtensionString {

inline bool IsNullOrEmpty(std::string_view text) {
    return text.empty();
}

// The text forms of a range's values. A missing value adds nothing but still gets its separators.
template <class Values>
std::string Join(Values&& values, std::string_view separator = {}) {
    std::string text;
    std::string_view lead;
    for (const auto& value : values) {
        text.append(lead).append(TextForm(value));
        lead = separator;
    }
    return text;
}

// The display text of an identifier: "myValue" gives "My Value". Only an ASCII capital after an
// ASCII small letter starts a word.
std::string NameFormat(std::string_view name);
// The same without a prefix and a suffix, where the name has them.
std::string NameFormat(std::string_view name, std::string_view prefix, std::string_view suffix,
                       bool addSpaces);
std::string FirstCharToUppercase(std::string_view name);

// FormatText over values that are already packed.
std::string FormatTextWith(std::string_view text, fmt::format_args values);

// Fills the placeholders "{0}", "{1}"... of a text that is known only at run time. They take fmt's
// specifiers, as in "{0:02}". A malformed text or a placeholder without a value raises FormatError.
template <class... Values>
std::string FormatText(std::string_view text, const Values&... values) {
    return FormatTextWith(text, fmt::make_format_args(values...));
}

// Replaces every "{key}". The replacement itself is not searched.
std::string FormatReplace(std::string_view text, std::string_view key,
                          std::string_view replacement);

template <class T>
std::string FormatReplace(std::string_view text, std::string_view key, const T& replacement) {
    return FormatReplace(text, key, std::string_view(TextForm(replacement)));
}

using MatchReplacer = std::function<std::string(const RegexMatch&)>;
using TextReplacer = std::function<std::string(const std::string&)>;

// Puts the callback's result in the place of every match. The callback may call Replace itself.
std::string Replace(std::string_view original, const Regex& regex, const MatchReplacer& replace);
std::string Replace(std::string_view original, const Regex& regex, const TextReplacer& replace);

// These compile the pattern on every call.
inline std::string Replace(std::string_view original, std::string_view regex,
                           const MatchReplacer& replace) {
    return Replace(original, Regex(regex), replace);
}

inline std::string Replace(std::string_view original, std::string_view regex,
                           const TextReplacer& replace) {
    return Replace(original, Regex(regex), replace);
}

} // namespace Kovalt::inline Extensions::inline ExtensionString
