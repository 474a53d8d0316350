#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kovalt::inline Utilities {

// One match of a Regex. It owns its texts, so it may outlive the text that was searched.
class RegexMatch {
public:
    // Both count bytes.
    std::size_t Index() const { return index; }
    std::size_t Length() const { return value.size(); }
    const std::string& Value() const { return value; }
    // What a named group captured; empty when it took no part in the match. Raises ArgumentError
    // when the pattern has no such group.
    const std::string& Group(std::string_view name) const;

private:
    friend class Regex;

    std::size_t index = 0;
    std::string value;
    std::vector<std::pair<std::string, std::string>> groups;
};

// A compiled PCRE2 pattern over UTF-8 text, in which invalid bytes simply match nothing. It never
// changes, so it can be a static constant and be shared between threads. A search that exceeds the
// library's backtracking limits raises InvalidOperationError.
class Regex {
public:
    // Raises FormatError for an invalid pattern.
    explicit Regex(std::string_view pattern);

    // The first match anywhere in the text.
    std::optional<RegexMatch> Search(std::string_view text) const { return SearchFrom(text, 0); }
    // All matches from left to right, without overlaps.
    std::vector<RegexMatch> Matches(std::string_view text) const;
    // The text with its first match replaced. `replacement` may name groups, as in "${word}", and
    // change their case, as in "\U$0".
    std::string ReplaceFirst(std::string_view text, std::string_view replacement) const;

private:
    struct Compiled;

    std::optional<RegexMatch> SearchFrom(std::string_view text, std::size_t offset) const;

    std::shared_ptr<const Compiled> compiled;
};

} // namespace Kovalt::inline Utilities
