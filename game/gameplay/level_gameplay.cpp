/*
 * Sets up a gameplay mode on its board, keeps its state as a set of bits and saves its settings.
 * OnAddToSpace prepares what the turn loop later uses: the random stream, the coloured level, the
 * slots and the palette. GravityTask copies the slot set when it is made, so this has to come
 * before the loop starts. Serialization covers the settings only; the state, the turn count and
 * matchDate are not written here.
 */
#include "game/gameplay/level_gameplay.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/contexts/live_context.h"
#include "game/board/color_bake.h"
#include "game/board/field.h"
#include "game/board/item_color_palette.h"
#include "game/board/slots.h"

namespace KMatchThree::inline Core {
namespace {

bool HasFlags(LevelGameplay::State state, LevelGameplay::State flags) {
    // All the asked bits must be set: with state 3 (Playing and WaitTurn), asking for 2 gives true
    // and asking for 6 gives false.
    return (static_cast<int>(state) & static_cast<int>(flags)) == static_cast<int>(flags);
}

} // namespace

const Type& LevelGameplay::GetContentBaseType() const {
    return TypeOf<LevelGameplay>();
}

std::vector<std::string> LevelGameplay::GetLocalizationKeys() const {
    std::vector<std::string> keys = shuffleText.GetLocalizationKeys();
    for (std::string& key : shuffleFailReason.GetLocalizationKeys())
        keys.push_back(std::move(key));
    return keys;
}

void LevelGameplay::SetState(State flags, bool value) {
    const int bits = static_cast<int>(flags);
    // The other bits stay as they are: raising WaitTurn turns 1 into 3, and clearing it gives 1
    // again.
    state = static_cast<State>(value ? static_cast<int>(state) | bits
                                     : static_cast<int>(state) & ~bits);
}

bool LevelGameplay::IsPlaying() const {
    return HasFlags(state, State::Playing);
}

bool LevelGameplay::IsWaitingForPlayerTurn() const {
    return HasFlags(state, State::WaitTurn);
}

bool LevelGameplay::IsLevelComplete() const {
    return HasFlags(state, State::LevelComplete);
}

bool LevelGameplay::IsLevelFailed() const {
    return HasFlags(state, State::LevelFailed);
}

void LevelGameplay::OnAddToSpace(Space& space) {
    LevelContent::OnAddToSpace(space);
    const auto board = GetField();
    if (board)
        SetRandom(board->Random().NewRandom("Gameplay"));
    // The slots are filled from the level's descriptions, so these are coloured first.
    if (const auto home = Context())
        if (const auto bake = GetColorBake())
            bake->Bake(*home);

    slots = SpacePhysicalItemBase::New<Slots>(slotRenderer);
    if (board)
        board->AddContent(slots);
    if (const auto home = Context()) {
        home->SetArgument(slots);
        colorPalette = home->Get<ItemColorPalette>();
    }
    // Comes last because it may bind the touch control at once, and the mode's handlers then find
    // the slots and the palette in place.
    JoinTurnLoop();
}

void LevelGameplay::OnRemoveFromSpace(Space& space) {
    LeaveTurnLoop();
    LevelContent::OnRemoveFromSpace(space);
}

void LevelGameplay::Serialize(Writer& writer) const {
    LevelContent::Serialize(writer);
    writer.Write("hintDelay", hintDelay);
    writer.Write("nullSlotBlockingType", nullSlotBlockingType);
    writer.Write("slotRenderer", slotRenderer);
    writer.Write("scoreEffect", scoreEffect);
    writer.Write("slotHighlighter", slotHighlighter);
    writer.Write("shuffleText", shuffleText);
    writer.Write("shuffleFailReason", shuffleFailReason);
}

void LevelGameplay::Deserialize(const Reader& reader) {
    // Reads the keys that Serialize writes, so a setting added to one needs its line in the other.
    LevelContent::Deserialize(reader);
    reader.Read("hintDelay", hintDelay);
    reader.Read("nullSlotBlockingType", nullSlotBlockingType);
    reader.Read("slotRenderer", slotRenderer);
    reader.Read("scoreEffect", scoreEffect);
    reader.Read("slotHighlighter", slotHighlighter);
    reader.Read("shuffleText", shuffleText);
    reader.Read("shuffleFailReason", shuffleFailReason);
}

} // namespace KMatchThree::inline Core
