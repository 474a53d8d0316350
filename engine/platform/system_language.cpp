/*
 * Finds the engine's language for a pair of ISO codes. The country matters only for Chinese, where
 * it selects the script; everything else is a search through the table by language. Codes are
 * compared exactly, so "de" is German but "DE" is Unknown.
 */
#include "engine/platform/system_language.h"

namespace Kovalt::inline Engine {
namespace {

using enum SystemLanguage;

struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// Several codes may share a language, as "no", "nb" and "nn" do.
constexpr LanguageCode languageCodes[]{
    {"af", Afrikaans},  {"ar", Arabic},        {"eu", Basque},        {"be", Belarusian},
    {"bg", Bulgarian},  {"ca", Catalan},       {"zh", Chinese},       {"cs", Czech},
    {"da", Danish},     {"nl", Dutch},         {"en", English},       {"et", Estonian},
    {"fo", Faroese},    {"fi", Finnish},       {"fr", French},        {"de", German},
    {"el", Greek},      {"he", Hebrew},        {"hu", Hungarian},     {"is", Icelandic},
    {"id", Indonesian}, {"it", Italian},       {"ja", Japanese},      {"ko", Korean},
    {"lv", Latvian},    {"lt", Lithuanian},    {"no", Norwegian},     {"nb", Norwegian},
    {"nn", Norwegian},  {"pl", Polish},        {"pt", Portuguese},    {"ro", Romanian},
    {"ru", Russian},    {"sr", SerboCroatian}, {"hr", SerboCroatian}, {"bs", SerboCroatian},
    {"sk", Slovak},     {"sl", Slovenian},     {"es", Spanish},       {"sv", Swedish},
    {"th", Thai},       {"tr", Turkish},       {"uk", Ukrainian},     {"vi", Vietnamese},
};

} // namespace

// "zh" with "TW" gives ChineseTraditional. With an empty or any other unlisted country it falls
// through to the table and gives plain Chinese, so these tests must come before the search.
SystemLanguage SystemLanguageOf(std::string_view language, std::string_view country) {
    if (language == "zh" && (country == "CN" || country == "SG"))
        return ChineseSimplified;
    if (language == "zh" && (country == "TW" || country == "HK" || country == "MO"))
        return ChineseTraditional;
    for (const LanguageCode& entry : languageCodes)
        if (entry.code == language)
            return entry.language;
    return Unknown;
}

} // namespace Kovalt::inline Engine
