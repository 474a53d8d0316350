#pragma once

#include "base/serialization/serializable.h"

#include <array>
#include <string>

namespace KMatchThree::inline Core {

using namespace Kovalt;

// What kind of colour a content has. Level files hold these numbers.
enum class ItemColor : int { None = -1, KnownRandom = 0, Known = 1, Universal = 2 };

// The colour of a content: none, one still to be chosen, a known one with its ID, or the universal
// one that matches every colour. In level files the IDs are logical colours; on a board they index
// the palette.
class ItemColorInfo final : public ISerializable {
public:
    static const ItemColorInfo Unknown;
    static const ItemColorInfo None;
    static const ItemColorInfo Universal;
    // The logical colours that level files may name.
    static constexpr std::array<int, 10> IDs{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

    // The zero value is a colour still to be chosen.
    constexpr ItemColorInfo() = default;
    constexpr ItemColorInfo(ItemColor type, int id) : type(type), ID(id) {}

    static constexpr ItemColorInfo ByID(int id) { return {ItemColor::Known, id}; }

    constexpr bool IsKnown() const {
        return type == ItemColor::KnownRandom || type == ItemColor::Known;
    }
    constexpr bool IsMatchableColor() const {
        return type == ItemColor::Known || type == ItemColor::Universal;
    }
    constexpr bool IsMatchWith(int id) const {
        return type == ItemColor::Universal || (type == ItemColor::Known && ID == id);
    }
    // A colour still to be chosen, or none, matches nothing, not even itself.
    constexpr bool IsMatchWith(const ItemColorInfo& other) const {
        if (!IsMatchableColor() || !other.IsMatchableColor())
            return false;
        return type == ItemColor::Universal || other.type == ItemColor::Universal || ID == other.ID;
    }

    // The ID counts only for a known colour.
    constexpr bool operator==(const ItemColorInfo& other) const {
        return type == other.type && (type != ItemColor::Known || ID == other.ID);
    }

    // "Known_3" for a known colour, else the name of the type.
    std::string ToString() const;

    // The ID is stored for a known colour only.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    ItemColor type = ItemColor::KnownRandom;
    int ID = 0;
};

inline constexpr ItemColorInfo ItemColorInfo::Unknown{ItemColor::KnownRandom, 0};
inline constexpr ItemColorInfo ItemColorInfo::None{ItemColor::None, 0};
inline constexpr ItemColorInfo ItemColorInfo::Universal{ItemColor::Universal, 0};

} // namespace KMatchThree::inline Core
