/*
 * Wraps the PCRE2 library. The constructor compiles a pattern and reads its named groups once;
 * searches go through SearchFrom, which copies the captured texts into a RegexMatch. Matches
 * repeats that search from a moving offset, while ReplaceFirst leaves both search and replacement
 * to pcre2_substitute. Copies of a Regex share one Compiled, and each search creates match data of
 * its own.
 */
#include "base/utilities/regex.h"

#include "engine/core/errors.h"
#include "engine/core/utf8.h"

#include <fmt/core.h>

#include <array>
#include <cstdint>
#include <new>

// This must come before the include: the header uses it to map the plain function and type names
// to their 8-bit variants.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace Kovalt::inline Utilities {
namespace {

struct NamedGroup {
    std::string name;
    std::size_t number;
};

// An empty view may have no address, which PCRE2 refuses.
PCRE2_SPTR Units(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

std::string ErrorText(int error) {
    std::array<char, 256> text{};
    pcre2_get_error_message(error, reinterpret_cast<PCRE2_UCHAR*>(text.data()), text.size());
    // The string ends at the first zero byte. The array starts zeroed, and PCRE2 cuts a longer
    // message to fit with its terminator.
    return text.data();
}

// PCRE2 reports errors as negative numbers. Zero passes, which for a substitution means that
// nothing was replaced.
void Check(int result) {
    if (result < 0)
        throw InvalidOperationError("A regular expression failed: " + ErrorText(result));
}

std::vector<NamedGroup> NamedGroupsOf(const pcre2_code* code) {
    std::uint32_t count = 0;
    std::uint32_t entrySize = 0;
    PCRE2_SPTR entry = nullptr;
    pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, static_cast<void*>(&entry));

    // An entry is the group's number in two bytes, the high one first, and then its name.
    std::vector<NamedGroup> groups;
    // Entries have a fixed size, so shorter names are padded after their zero byte. Number bytes 1
    // and 2 make group 258. The names are copied out, and a pattern without named groups never
    // reads the table.
    for (; groups.size() < count; entry += entrySize)
        groups.push_back({reinterpret_cast<const char*>(entry + 2), entry[0] * 256u + entry[1]});
    return groups;
}

} // namespace

struct Regex::Compiled {
    std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code;
    std::vector<NamedGroup> groups;
};

// The returned reference points into this match and must not outlive it.
const std::string& RegexMatch::Group(std::string_view name) const {
    for (const auto& [groupName, text] : groups)
        if (groupName == name)
            return text;
    throw ArgumentError(fmt::format("The pattern has no group named {}", name));
}

Regex::Regex(std::string_view pattern) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    // PCRE2_UTF makes the library read characters instead of single bytes, and
    // PCRE2_MATCH_INVALID_UTF lets it search a text with broken bytes instead of refusing it.
    pcre2_code* const code =
        pcre2_compile(Units(pattern), pattern.size(), PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error,
                      &offset, nullptr);
    if (!code)
        throw FormatError(
            fmt::format("Invalid pattern \"{}\" at {}: {}", pattern, offset, ErrorText(error)));
    // Braced members are initialised in order, so the code already has its owner if NamedGroupsOf
    // throws.
    compiled = std::make_shared<Compiled>(Compiled{{code, pcre2_code_free}, NamedGroupsOf(code)});
}

std::vector<RegexMatch> Regex::Matches(std::string_view text) const {
    std::vector<RegexMatch> matches;
    std::size_t offset = 0;
    // The whole text is passed each time with an offset, not a shortened view, so lookbehinds
    // still see what comes before. For "a*" in "baac" the matches are "", "aa", "" and "", at 0,
    // 1, 3 and 4.
    while (auto match = SearchFrom(text, offset)) {
        offset = match->Index() + match->Length();
        matches.push_back(std::move(*match));
        if (matches.back().Length() > 0)
            continue;
        // An empty match would be found again, so the next search starts one character later.
        if (offset == text.size())
            break;
        // Decode is called only to move the offset past a whole character; a step of one byte
        // could land inside one.
        Utf8::Decode(text, offset);
    }
    return matches;
}

std::string Regex::ReplaceFirst(std::string_view text, std::string_view replacement) const {
    std::string replaced;
    // The extra byte is for the terminating zero that PCRE2 writes. Replacing "cat" with "tiger"
    // starts with 4 bytes, learns that 6 are needed, and ends with a length of 5, which no longer
    // counts the zero.
    PCRE2_SIZE length = text.size() + 1;
    int result = PCRE2_ERROR_NOMEMORY;
    // A first attempt that lacks room tells the length that the second needs.
    for (int attempt = 0; attempt < 2 && result == PCRE2_ERROR_NOMEMORY; ++attempt) {
        replaced.resize(length);
        result = pcre2_substitute(compiled->code.get(), Units(text), text.size(), 0,
                                  PCRE2_SUBSTITUTE_EXTENDED | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH,
                                  nullptr, nullptr, Units(replacement), replacement.size(),
                                  reinterpret_cast<PCRE2_UCHAR*>(replaced.data()), &length);
    }
    Check(result);
    replaced.resize(length);
    return replaced;
}

std::optional<RegexMatch> Regex::SearchFrom(std::string_view text, std::size_t offset) const {
    const pcre2_code* const code = compiled->code.get();
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(code, nullptr), pcre2_match_data_free);
    if (!data)
        throw std::bad_alloc();

    const int result = pcre2_match(code, Units(text), text.size(), offset, 0, data.get(), nullptr);
    // No match is a negative code too, so it has to be sorted out before Check would raise it.
    if (result == PCRE2_ERROR_NOMATCH)
        return std::nullopt;
    Check(result);

    const PCRE2_SIZE* const bounds = pcre2_get_ovector_pointer(data.get());
    // Offsets come in pairs, so group 1 has its start at 2 and its end at 3. A group that took no
    // part has PCRE2_UNSET there, which substr would reject as out of range.
    const auto captured = [&](std::size_t group) {
        const PCRE2_SIZE start = bounds[2 * group];
        const PCRE2_SIZE end = bounds[2 * group + 1];
        return start == PCRE2_UNSET ? std::string_view() : text.substr(start, end - start);
    };

    RegexMatch match;
    match.index = bounds[0];
    match.value = captured(0);
    for (const NamedGroup& group : compiled->groups)
        match.groups.emplace_back(group.name, captured(group.number));
    return match;
}

} // namespace Kovalt::inline Utilities
