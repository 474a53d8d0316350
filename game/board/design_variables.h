#pragma once

#include "base/utilities/sides.h"
#include "engine/core/ordered_map.h"
#include "game/board/content_info.h"
#include "game/board/item_color.h"

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

// A number of items, such as the chips a limiter allows or the moves a level grants.
class CountVariable final : public ContentInfoVariable {
public:
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    int value = 1;
};

// The catalogue ID of one content, such as the chip that a goal collects.
class ContentIDVariable final : public ContentInfoVariable {
public:
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string id;
};

// How much a collection goal asks for: everything of its kind, or a count.
class CollectionSizeVariable final : public ContentInfoVariable {
public:
    // The count is stored only when not everything is asked for.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    bool all = false;
    int count = 10;
};

// The colour that a level gives a coloured content. It starts still to be chosen.
class ColoredVariable final : public ContentInfoVariable {
public:
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    ItemColorInfo info = ItemColorInfo::Unknown;
};

// The layers that a layered content starts with.
class LayeredVariable final : public ContentInfoVariable {
public:
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    int count = 1;
};

// The IDs of the boosters that a booster set admits.
class BoosterSetVariable final : public ContentInfoVariable {
public:
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::vector<std::string> IDs;
};

// The chips that a generator charge hands out, in order.
class ChipGeneratorChargeVariable final : public ContentInfoVariable {
public:
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::vector<std::shared_ptr<ContentInfo>> chips;
};

// The tag words of a slot tag, as the level designer wrote them.
class TagsVariable final : public ContentInfoVariable {
public:
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string tags;
};

// One cell, such as the target of a teleport.
class CoordinateVariable final : public ContentInfoVariable, public IFieldSensitiveVariable {
public:
    void MoveSlot(int2 from, int2 to) override;
    void RemoveSlot(int2 from) override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    int2 value = int2::Null;
};

// The sides toward which content leaves each listed cell.
class EachSlotGravitationVariable final : public ContentInfoVariable,
                                          public IFieldSensitiveVariable {
public:
    void MoveSlot(int2 from, int2 to) override;
    void RemoveSlot(int2 from) override;

    // Two lists of equal length: the cells and their sides.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    OrderedMap<int2, Side> directions;
};

// The walls by cell: a horizontal entry stands on the cell's left edge, a vertical one on its
// bottom edge.
class WallsVariable final : public ContentInfoVariable, public IFieldSensitiveVariable {
public:
    void MoveSlot(int2 from, int2 to) override;
    void RemoveSlot(int2 from) override;

    // Two lists of equal length: the cells and their orientations.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    OrderedMap<int2, OrientationLine> orientations;
};

} // namespace KMatchThree::inline Core
