#pragma once

#include "base/serialization/serializator.h"
#include "game/board/level_extension.h"
#include "game/board/slot_content.h"
#include "game/game_module.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

// A catalogue of stand-ins for the content kinds, which the board's records refer to by ID.
namespace KMatchThree::BoardTesting {

// A block: first in a slot, and one to a slot.
struct Stone : SlotContent {
    const Type& GetContentBaseType() const override { return TypeOf<Stone>(); }
    bool IsUniqueContent() const override { return true; }
};

// A chip: one to a slot.
struct Drop : SlotContent {
    const Type& GetContentBaseType() const override { return TypeOf<Drop>(); }
    bool IsUniqueContent() const override { return true; }
};

struct Berry : Drop, IColored {
    ItemColorInfo ColorInfo() const override { return SlotContent::ColorInfo(); }
    void SetColorInfo(ItemColorInfo value) override { SlotContent::SetColorInfo(value); }
};

// A slot modifier: several to a slot.
struct Moss : SlotContent {
    const Type& GetContentBaseType() const override { return TypeOf<Moss>(); }
    bool IsUniqueContent() const override { return false; }
};

// A coloured modifier that loses a layer to each hit.
struct Jam : Moss, IColored, ILayered {
    ItemColorInfo ColorInfo() const override { return SlotContent::ColorInfo(); }
    void SetColorInfo(ItemColorInfo value) override { SlotContent::SetColorInfo(value); }

    Routine Destroying() override { return {}; }
    void MarkAsDestroyed() override {}
    int ScoreReward() const override { return 0; }
    void SetScoreReward(int /*value*/) override {}
    bool IsDestroying() const override { return false; }
    const std::string& DestroyingEffect() const override { return effect; }
    void SetDestroyingEffect(std::string value) override { effect = std::move(value); }
    int LayersCount() const override { return layer; }
    void SetLayersCount(int /*value*/) override {}
    int Layer() const override { return layer; }
    void SetLayer(int value) override { layer = value; }
    int LayerScoreReward() const override { return 0; }
    void SetLayerScoreReward(int /*value*/) override {}
    const std::string& LayerDownEffect() const override { return effect; }
    void SetLayerDownEffect(std::string value) override { effect = std::move(value); }
    void OnChangeLayer(int /*layer*/) override {}

    int layer = 0;
    std::string effect;
};

// A chip generator: last in a slot, and one to a slot.
struct Spout : SlotContent {
    const Type& GetContentBaseType() const override { return TypeOf<Spout>(); }
    bool IsUniqueContent() const override { return true; }
};

// A kind of slot content without an order, which a slot therefore lists after all others.
struct Pebble : SlotContent {
    const Type& GetContentBaseType() const override { return TypeOf<Pebble>(); }
    bool IsUniqueContent() const override { return false; }
};

// A board-wide content with two design variables.
struct Goal : LevelExtension {
    std::vector<const Type*> GetVariblesTypes() const override;
};

// The game's classes, the stand-ins and their catalogue, with palettes of five and eight colours.
class BoardRecords : public FrameworkTest {
protected:
    explicit BoardRecords(const HeadlessOptions& options = {});

    // Another catalogue, for the next first use.
    void SetCatalogue(const std::string& items);

    // The entries of the record, in the order they were written.
    static std::vector<Reader::Entry> EntriesOf(const ISerializable& record);
    // Their keys.
    static std::vector<std::string> KeysOf(const ISerializable& record);
    // The text under a key of the record: none for a key without a value, and "-" for a key that
    // is not there.
    static std::optional<std::string> ValueOf(const ISerializable& record, std::string_view key);

    template <class T>
    static std::shared_ptr<T> Read(std::string_view text) {
        return Serializator::FromTextData<T>(text);
    }
};

} // namespace KMatchThree::BoardTesting
