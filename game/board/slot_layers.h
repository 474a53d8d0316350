#pragma once

#include "base/serialization/serializable.h"
#include "base/utilities/int2.h"

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

using namespace Kovalt;

class Level;
class SlotInfo;

// A named selection of a level's slot descriptions. The first default layer decides which of them
// become slots; scripts show and hide the others, or let the player touch only one.
class SlotLayerBase : public virtual ISerializable {
public:
    // Prepares the layer once the level has read its slots.
    virtual void Initialize(const Level& /*level*/) {}
    virtual bool Contains(const Level& level, const SlotInfo& slot) const = 0;
    virtual bool Contains(const Level& level, int2 coordinate) const = 0;

    // The level's descriptions that it contains, in the level's order.
    std::vector<std::shared_ptr<SlotInfo>> GetSlots(const Level& level) const;

    // "default" is written only when it is set.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string ID;
    bool isDefault = false;
};

// Every cell inside the level's size.
class AllSlotsLayer final : public SlotLayerBase {
public:
    bool Contains(const Level& level, const SlotInfo& slot) const override;
    bool Contains(const Level& level, int2 coordinate) const override;
};

// The descriptions at a stored list of cells. Once initialised it knows them as objects of the
// level that initialised it, and only of that one.
class SlotLayer final : public SlotLayerBase {
public:
    // Takes the level's descriptions at the cells it was read with, and forgets the cells.
    void Initialize(const Level& level) override;
    bool Contains(const Level& level, const SlotInfo& slot) const override;
    bool Contains(const Level& level, int2 coordinate) const override;
    // For editors.
    void SetSelection(std::vector<std::shared_ptr<SlotInfo>> entries);
    const std::vector<std::shared_ptr<SlotInfo>>& Slots() const { return slots; }

    // The cells of the descriptions it holds, so cells that matched none are not written again.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

private:
    std::vector<std::shared_ptr<SlotInfo>> slots;
    std::vector<int2> coordinates;
};

} // namespace KMatchThree::inline Core
