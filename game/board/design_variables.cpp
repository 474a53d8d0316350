/*
 * Stores each kind of design variable under fixed keys and keeps the cell-based ones in step with
 * slot edits. The two map variables share the templates below, which flatten a map into a list of
 * cells and a list of integers and join them again on reading. The keys are the saved level
 * format, so a renamed key no longer finds the data of existing levels.
 */
#include "game/board/design_variables.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/storage/object_list.h"

namespace KMatchThree::inline Core {
namespace {

// Moves the entry of a cell to another cell, in place of whatever that one had.
template <class Value>
void MoveEntry(OrderedMap<int2, Value>& map, int2 from, int2 to) {
    const auto found = map.find(from);
    if (found == map.end() || from == to)
        return;
    // The value is copied out before the erase, which ends the entry that found points to. With
    // entries at (2,3) and (4,3), moving (2,3) to (4,3) leaves one entry, at (4,3), with the value
    // that came from (2,3).
    const Value value = found->second;
    map.erase(found);
    map[to] = value;
}

template <class Value>
void WriteParallel(Writer& writer, const OrderedMap<int2, Value>& map, std::string_view keysKey,
                   std::string_view valuesKey) {
    std::vector<int2> keys;
    std::vector<int> values;
    for (const auto& [cell, value] : map) {
        keys.push_back(cell);
        // An enum is stored as its number, so renumbering Side or OrientationLine would change the
        // meaning of saved levels.
        values.push_back(static_cast<int>(value));
    }
    writer.Write(keysKey, keys);
    writer.Write(valuesKey, values);
}

// Pairs the lists position by position. A longer list's extra items are ignored, and a cell that
// comes again takes the later value.
template <class Value>
void ReadParallel(const Reader& reader, OrderedMap<int2, Value>& map, std::string_view keysKey,
                  std::string_view valuesKey) {
    // Cells from an earlier read would otherwise stay beside the new ones.
    map.clear();
    const auto keys = reader.ReadCollection<int2>(keysKey).ToList();
    const auto values = reader.ReadCollection<int>(valuesKey).ToList();
    for (std::size_t index = 0; index < keys.size() && index < values.size(); ++index)
        map[keys[index]] = static_cast<Value>(values[index]);
}

} // namespace

void CountVariable::Serialize(Writer& writer) const {
    writer.Write("count", value);
}

void CountVariable::Deserialize(const Reader& reader) {
    reader.Read("count", value);
}

void ContentIDVariable::Serialize(Writer& writer) const {
    // This key sits in the same flat record as the "ID" of the holding ContentInfo and differs
    // from it only in case.
    writer.Write("id", id);
}

void ContentIDVariable::Deserialize(const Reader& reader) {
    reader.Read("id", id);
}

void CollectionSizeVariable::Serialize(Writer& writer) const {
    writer.Write("colall", all);
    if (!all)
        writer.Write("colcount", count);
}

void CollectionSizeVariable::Deserialize(const Reader& reader) {
    reader.Read("colall", all);
    // The flag is read first because it decides whether a count was stored. With everything asked
    // for, count keeps the value it had, which is 10 in a new variable.
    if (!all)
        reader.Read("colcount", count);
}

void ColoredVariable::Serialize(Writer& writer) const {
    writer.Write("info", info);
}

void ColoredVariable::Deserialize(const Reader& reader) {
    reader.Read("info", info);
}

void LayeredVariable::Serialize(Writer& writer) const {
    writer.Write("layers", count);
}

void LayeredVariable::Deserialize(const Reader& reader) {
    reader.Read("layers", count);
}

void BoosterSetVariable::Serialize(Writer& writer) const {
    writer.Write("set", IDs);
}

void BoosterSetVariable::Deserialize(const Reader& reader) {
    IDs = reader.ReadCollection<std::string>("set").ToList();
}

void ChipGeneratorChargeVariable::Serialize(Writer& writer) const {
    // Each chip is a ContentInfo with an ID and variables of its own, so this nests whole
    // references inside the outer one.
    writer.Write("chipsCharge", chips);
}

void ChipGeneratorChargeVariable::Deserialize(const Reader& reader) {
    chips = ReadObjects<ContentInfo>(reader, "chipsCharge");
}

void TagsVariable::Serialize(Writer& writer) const {
    writer.Write("tags", tags);
}

void TagsVariable::Deserialize(const Reader& reader) {
    reader.Read("tags", tags);
}

void CoordinateVariable::MoveSlot(int2 from, int2 to) {
    if (value == from)
        value = to;
}

void CoordinateVariable::RemoveSlot(int2 from) {
    // int2::Null stands for no cell, as in a new variable.
    if (value == from)
        value = int2::Null;
}

void CoordinateVariable::Serialize(Writer& writer) const {
    writer.Write("value", value);
}

void CoordinateVariable::Deserialize(const Reader& reader) {
    reader.Read("value", value);
}

void EachSlotGravitationVariable::MoveSlot(int2 from, int2 to) {
    MoveEntry(directions, from, to);
}

void EachSlotGravitationVariable::RemoveSlot(int2 from) {
    directions.erase(from);
}

void EachSlotGravitationVariable::Serialize(Writer& writer) const {
    WriteParallel(writer, directions, "directionKeys", "directionValues");
}

void EachSlotGravitationVariable::Deserialize(const Reader& reader) {
    ReadParallel(reader, directions, "directionKeys", "directionValues");
}

void WallsVariable::MoveSlot(int2 from, int2 to) {
    MoveEntry(orientations, from, to);
}

void WallsVariable::RemoveSlot(int2 from) {
    orientations.erase(from);
}

void WallsVariable::Serialize(Writer& writer) const {
    WriteParallel(writer, orientations, "orientationKeys", "orientationValues");
}

void WallsVariable::Deserialize(const Reader& reader) {
    ReadParallel(reader, orientations, "orientationKeys", "orientationValues");
}

} // namespace KMatchThree::inline Core
