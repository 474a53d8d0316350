/*
 * Turns a content's colour into text and stores it as a type, followed by an ID only when the type
 * is Known.
 */
#include "game/board/item_color.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"

#include <fmt/core.h>

namespace KMatchThree::inline Core {
namespace {

std::string_view NameOf(ItemColor type) {
    switch (type) {
    case ItemColor::None: return "None";
    case ItemColor::KnownRandom: return "KnownRandom";
    case ItemColor::Known: return "Known";
    case ItemColor::Universal: return "Universal";
    }
    // Data may hold any number.
    return "";
}

} // namespace

std::string ItemColorInfo::ToString() const {
    if (type == ItemColor::Known)
        return fmt::format("{}_{}", NameOf(type), ID);
    const std::string_view name = NameOf(type);
    // A number outside the enum has no name and is printed itself, so 7 gives "7".
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

void ItemColorInfo::Serialize(Writer& writer) const {
    writer.Write("t", type);
    if (type == ItemColor::Known)
        writer.Write("ID", ID);
}

void ItemColorInfo::Deserialize(const Reader& reader) {
    // The type is read first because it decides whether an ID follows; for other types ID keeps
    // its earlier value.
    reader.Read("t", type);
    if (type == ItemColor::Known)
        reader.Read("ID", ID);
}

} // namespace KMatchThree::inline Core
