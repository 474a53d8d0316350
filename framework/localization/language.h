#pragma once

#include "engine/platform/system_language.h"

#include <string>
#include <string_view>

namespace Kovalt {

// A language that the game can be translated into. The numbers are those of the device's
// languages, so that one converts into the other by value.
enum class Language {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    // The older spelling, which stored text may still hold.
    Hugarian = Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

Language LanguageOf(SystemLanguage language);

// The name in stored text, in file names and in keys such as "Languages/German". Hugarian is
// written as Hungarian.
std::string NameOf(Language language);
// Takes a name, either spelling of Hungarian, or a number, with or without spaces around it.
// Anything else is Unknown.
Language ParseLanguage(std::string_view text);

} // namespace Kovalt
