/*
 * Turns identifiers into display texts and fills in placeholders, by plain search or by regex.
 * Both NameFormat overloads end in FirstCharToUppercase, and the Replace for text callbacks wraps
 * its callback and leaves the work to the one for match callbacks. The static patterns are
 * compiled on first use and kept for later calls.
 */
#include "base/utilities/extension_string.h"

#include "engine/core/errors.h"

#include <fmt/format.h>

#include <algorithm>

namespace Kovalt::inline Extensions::inline ExtensionString {

std::string NameFormat(std::string_view name) {
    // Matches the empty gap between the two letters, so the space is inserted and no letter is
    // lost.
    static const Regex addSpacesRegex("(?<=[a-z])(?=[A-Z])");
    return FirstCharToUppercase(
        Replace(name, addSpacesRegex, [](const RegexMatch&) { return " "; }));
}

std::string NameFormat(std::string_view name, std::string_view prefix, std::string_view suffix,
                       bool addSpaces) {
    const std::size_t first = name.starts_with(prefix) ? prefix.size() : 0;
    // Both ends are tested on the full name: "abc" with prefix "ab" and suffix "bc" gives first 2
    // and end 1.
    const std::size_t end = name.size() - (name.ends_with(suffix) ? suffix.size() : 0);
    // A prefix and a suffix that overlap leave nothing.
    const std::string_view kept = name.substr(first, std::max(first, end) - first);
    return addSpaces ? NameFormat(kept) : FirstCharToUppercase(kept);
}

std::string FirstCharToUppercase(std::string_view name) {
    // PCRE2 knows the cases of every alphabet, whatever the locale.
    static const Regex firstSmallLetter(R"(^\p{Ll})");
    return firstSmallLetter.ReplaceFirst(name, R"(\U$0)");
}

std::string FormatTextWith(std::string_view text, fmt::format_args values) {
    try {
        return fmt::vformat(text, values);
    } catch (const fmt::format_error& error) {
        throw FormatError(fmt::format("Cannot format \"{}\": {}", text, error.what()));
    }
}

std::string FormatReplace(std::string_view text, std::string_view key,
                          std::string_view replacement) {
    if (key.empty())
        return std::string(text);

    // Doubled braces are fmt's escape for single ones, so the key "name" gives "{name}".
    const std::string placeholder = fmt::format("{{{}}}", key);
    std::string result;
    for (auto place = text.find(placeholder); place != text.npos; place = text.find(placeholder)) {
        result.append(text.substr(0, place)).append(replacement);
        text.remove_prefix(place + placeholder.size());
    }
    return result.append(text);
}

std::string Replace(std::string_view original, const Regex& regex, const MatchReplacer& replace) {
    if (original.empty())
        return {};
    if (!replace)
        throw NullReferenceError("replace");

    std::string result;
    std::size_t position = 0;
    for (const RegexMatch& match : regex.Matches(original)) {
        // Needs matches in ascending order without overlap, as the unsigned length would wrap for
        // an index below position.
        result += original.substr(position, match.Index() - position);
        result += replace(match);
        position = match.Index() + match.Length();
    }
    return result.append(original.substr(position));
}

std::string Replace(std::string_view original, const Regex& regex, const TextReplacer& replace) {
    // Checked here because the lambda below is never empty and would hide a missing callback from
    // the other overload's check.
    if (!replace)
        throw NullReferenceError("replace");
    return Replace(original, regex,
                   [&](const RegexMatch& match) { return replace(match.Value()); });
}

} // namespace Kovalt::inline Extensions::inline ExtensionString
