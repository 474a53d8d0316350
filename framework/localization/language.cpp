#include "framework/localization/language.h"

#include "base/utilities/number_text.h"
#include "engine/core/utf8.h"

#include <algorithm>
#include <array>

namespace Kovalt {
namespace {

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
static_assert(names.size() == static_cast<std::size_t>(Language::Unknown) + 1);

Language WithNumber(std::ptrdiff_t number) {
    return number >= 0 && number < std::ssize(names) ? static_cast<Language>(number)
                                                     : Language::Unknown;
}

} // namespace

std::string NameOf(Language language) {
    return std::string(names[static_cast<int>(WithNumber(static_cast<int>(language)))]);
}

Language ParseLanguage(std::string_view text) {
    text = Utf8::Trim(text);
    if (const auto number = NumberText::TryParseInt(text))
        return WithNumber(*number);
    // A second spelling that stored text may use.
    if (text == "Hugarian")
        return Language::Hungarian;
    return WithNumber(std::ranges::find(names, text) - names.begin());
}

} // namespace Kovalt
