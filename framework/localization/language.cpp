/*
 * Converts languages to and from device languages, names and numbers. The conversions go through
 * WithNumber, which turns a number outside the table into Unknown, so NameOf can index the table
 * with its result.
 */
#include "framework/localization/language.h"

#include "base/utilities/number_text.h"
#include "engine/core/utf8.h"

#include <algorithm>
#include <array>

namespace Kovalt {
namespace {

// Every language's first spelling stands at its number.
constexpr auto names = std::to_array<std::string_view>({
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
});
// The 43 names match Unknown at 42. This checks the count and not the order, so a new language
// needs the same place in the enum and in the table.
static_assert(names.size() == static_cast<std::size_t>(Language::Unknown) + 1);
static_assert(static_cast<int>(Language::Unknown) == static_cast<int>(SystemLanguage::Unknown));
// Icelandic follows the second spelling of Hungarian in the enum, so this shows that the alias has
// not shifted the numbers.
static_assert(static_cast<int>(Language::Icelandic) == static_cast<int>(SystemLanguage::Icelandic));

Language WithNumber(std::ptrdiff_t number) {
    return number >= 0 && number < std::ssize(names) ? static_cast<Language>(number)
                                                     : Language::Unknown;
}

} // namespace

Language LanguageOf(SystemLanguage language) {
    return WithNumber(static_cast<int>(language));
}

std::string NameOf(Language language) {
    return std::string(names[static_cast<int>(WithNumber(static_cast<int>(language)))]);
}

Language ParseLanguage(std::string_view text) {
    text = Utf8::Trim(text);
    // "15" gives German, and "99" gives Unknown.
    if (const auto number = NumberText::TryParseInt(text))
        return WithNumber(*number);
    if (text == "Hugarian")
        return Language::Hugarian;
    // Without a match the difference is the table's size, which WithNumber turns into Unknown.
    return WithNumber(std::ranges::find(names, text) - names.begin());
}

} // namespace Kovalt
