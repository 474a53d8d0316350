#pragma once

#include "base/serialization/serializable.h"
#include "base/utilities/routine.h"
#include "game/scripts/dialogue/dialogue.h"

#include <memory>
#include <string>
#include <vector>

namespace Kovalt::inline Dialogues {

// One step of a dialogue node, acting on the level's dialogue: show or hide a character, say a
// line, wait for a tap. A node starts all of its instructions side by side.
class Instruction : public ISerializable {
public:
    virtual Routine Logic(std::shared_ptr<Dialogue> dialogue) = 0;
    // One line that names the instruction in editors and lists; also its text form.
    virtual std::string GetShortDetails() const = 0;
    // The keys of the level's localization that it uses, short of the level's part.
    virtual std::vector<std::string> GetLocalizationKeys() const { return {}; }

    std::string ToString() const { return GetShortDetails(); }
};

// An instruction about the character on one side.
class CharacterInstruction : public Instruction {
public:
    std::string GetShortDetails() const override;
    // "side", as its number.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    Dialogue::Side side = Dialogue::Side::Left;
};

// Waits for the player's tap on the dialogue's tap button.
class TapToContinueInstruction final : public Instruction {
public:
    Routine Logic(std::shared_ptr<Dialogue> dialogue) override;
    std::string GetShortDetails() const override { return "Tap To Continue"; }
    void Serialize(Writer& /*writer*/) const override {}
    void Deserialize(const Reader& /*reader*/) override {}
};

class CharacterShowInstruction final : public CharacterInstruction {
public:
    Routine Logic(std::shared_ptr<Dialogue> dialogue) override;
    std::string GetShortDetails() const override;
    // "side", then "characterName".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // The character's template in the asset catalogue.
    std::string characterName;
};

class CharacterHideInstruction final : public CharacterInstruction {
public:
    Routine Logic(std::shared_ptr<Dialogue> dialogue) override;
    std::string GetShortDetails() const override;
};

class HideBubbleInstruction final : public Instruction {
public:
    Routine Logic(std::shared_ptr<Dialogue> dialogue) override;
    std::string GetShortDetails() const override { return "Hide Bubble"; }
    void Serialize(Writer& /*writer*/) const override {}
    void Deserialize(const Reader& /*reader*/) override {}
};

// Takes the bubble away, then every character at once.
class ClearInstruction final : public Instruction {
public:
    Routine Logic(std::shared_ptr<Dialogue> dialogue) override;
    std::string GetShortDetails() const override { return "Clear"; }
    void Serialize(Writer& /*writer*/) const override {}
    void Deserialize(const Reader& /*reader*/) override {}
};

// Says a line in a bubble, spoken by the character of its side: a text as it stands, or the
// current language's text of a key of the level.
class SayInstruction final : public CharacterInstruction {
public:
    Routine Logic(std::shared_ptr<Dialogue> dialogue) override;
    std::string GetShortDetails() const override;
    std::vector<std::string> GetLocalizationKeys() const override;
    // "side", "localized", then "localizationKey" when localized and else "text".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string text;
    bool localized = false;
    std::string localizationKey;
};

} // namespace Kovalt::inline Dialogues
