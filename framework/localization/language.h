#pragma once

#include "engine/platform/system_language.h"

#include <string>

namespace Kovalt {

// The game can be translated into any language that a device can be set to.
using Language = SystemLanguage;

// The name in stored text, in file names and in keys such as "Languages/German".
std::string NameOf(Language language);
// Takes a name or a number, with or without spaces around it. Anything else is Unknown.
Language ParseLanguage(std::string_view text);

} // namespace Kovalt
