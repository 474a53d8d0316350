/*
 * Turns stored instructions into calls on the shared Dialogue: an instruction's Logic passes its
 * own fields to a Dialogue routine and ends when that routine does. The instructions keep no state
 * of the run, since the characters and the bubble belong to the Dialogue. Those about a character
 * save the side through CharacterInstruction first and then add their own entries.
 */
#include "game/scripts/dialogue/instructions.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/rich_text_string.h"
#include "framework/localization/localization.h"
#include "framework/routines/coroutine_extensions.h"
#include "game/scripts/level_script.h"

#include <fmt/format.h>

namespace Kovalt::inline Dialogues {

std::string CharacterInstruction::GetShortDetails() const {
    return std::string(Dialogue::NameOf(side));
}

void CharacterInstruction::Serialize(Writer& writer) const {
    writer.Write("side", side);
}

void CharacterInstruction::Deserialize(const Reader& reader) {
    reader.Read("side", side);
}

Routine TapToContinueInstruction::Logic(std::shared_ptr<Dialogue> dialogue) {
    co_yield dialogue->TapToContinue();
}

Routine CharacterShowInstruction::Logic(std::shared_ptr<Dialogue> dialogue) {
    co_yield dialogue->Show(side, characterName);
}

std::string CharacterShowInstruction::GetShortDetails() const {
    return fmt::format("Show {} ({})", characterName, Dialogue::NameOf(side));
}

void CharacterShowInstruction::Serialize(Writer& writer) const {
    CharacterInstruction::Serialize(writer);
    writer.Write("characterName", characterName);
}

void CharacterShowInstruction::Deserialize(const Reader& reader) {
    CharacterInstruction::Deserialize(reader);
    reader.Read("characterName", characterName);
}

Routine CharacterHideInstruction::Logic(std::shared_ptr<Dialogue> dialogue) {
    co_yield dialogue->Hide(side);
}

std::string CharacterHideInstruction::GetShortDetails() const {
    return fmt::format("Hide ({})", Dialogue::NameOf(side));
}

Routine HideBubbleInstruction::Logic(std::shared_ptr<Dialogue> dialogue) {
    co_yield dialogue->HideBubble();
}

// The bubble is gone before the first character starts to leave; the characters then leave
// together, so the second part lasts as long as the slowest of them.
Routine ClearInstruction::Logic(std::shared_ptr<Dialogue> dialogue) {
    co_yield dialogue->HideBubble();
    std::vector<Routine> hidings;
    hidings.reserve(Dialogue::sides.size());
    // Hide is called for all four sides, including those that show no one.
    for (const Dialogue::Side side : Dialogue::sides)
        hidings.push_back(dialogue->Hide(side));
    co_yield Parallel(std::move(hidings));
}

Routine SayInstruction::Logic(std::shared_ptr<Dialogue> dialogue) {
    std::string line = text;
    // A literal text skips translation. A localized line is resolved when it is spoken, not when
    // it is loaded, so it follows the language of that moment.
    if (localized) {
        const auto home = dialogue->Context();
        // The key is stored short; the script found through the dialogue's context completes it.
        // Without a script the short key itself is translated.
        const auto script = home ? home->GetArgument<KMatchThree::LevelScriptBase>(true) : nullptr;
        line = Localization::Translate(script ? script->GetFullLocalizationKey(localizationKey)
                                              : localizationKey);
    }
    co_yield dialogue->Say(side, std::move(line));
}

std::string SayInstruction::GetShortDetails() const {
    // The curly brackets tell a key from a literal text in the list. They are put on before the
    // line is shortened, so they count towards its length.
    const std::string line =
        localized ? RichTextString::Brackets(localizationKey, Bracket::Curly) : text;
    return fmt::format("Say {}: {}", Dialogue::NameOf(side), RichTextString::Ellipsis(line, 12));
}

// A key left over from an earlier setting is not reported while the line is a literal text.
std::vector<std::string> SayInstruction::GetLocalizationKeys() const {
    if (localized)
        return {localizationKey};
    return {};
}

void SayInstruction::Serialize(Writer& writer) const {
    CharacterInstruction::Serialize(writer);
    writer.Write("localized", localized);
    // Just the field in use is written, so a text kept beside a key, or the reverse, is lost on
    // saving.
    if (localized)
        writer.Write("localizationKey", localizationKey);
    else
        writer.Write("text", text);
}

void SayInstruction::Deserialize(const Reader& reader) {
    CharacterInstruction::Deserialize(reader);
    reader.Read("localized", localized);
    // The flag has to be read first because it decides which entry is read; the other field keeps
    // the value it had.
    if (localized)
        reader.Read("localizationKey", localizationKey);
    else
        reader.Read("text", text);
}

} // namespace Kovalt::inline Dialogues
