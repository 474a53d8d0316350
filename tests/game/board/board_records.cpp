#include "board_records.h"

#include "game/board/design_variables.h"

namespace KMatchThree::BoardTesting {
namespace {

constexpr auto catalogue = R"(
    {type: Test.Stone, ID: stone}, {type: Test.Drop, ID: drop}, {type: Test.Berry, ID: berry},
    {type: Test.Moss, ID: moss}, {type: Test.Jam, ID: jam}, {type: Test.Spout, ID: spout},
    {type: Test.Pebble, ID: pebble}, {type: Test.Goal, ID: goal},
    {type: KMatchThree.Core.ItemColorPalette, ID: five,
     color: {"255.0.0.255", "0.255.0.255", "0.0.255.255", "255.255.0.255", "0.255.255.255"}},
    {type: KMatchThree.Core.ItemColorPalette, ID: eight,
     color: {"1.0.0.255", "2.0.0.255", "3.0.0.255", "4.0.0.255", "5.0.0.255", "6.0.0.255",
             "7.0.0.255", "8.0.0.255"}})";

template <class T, class... Parents>
TypeBuilder<T> AddStandIn(std::string_view name) {
    // Returns the builder so that the caller can chain a Mark.
    return GameModule().AddClass<T, Parents...>("Test." + std::string(name));
}

} // namespace

std::vector<const Type*> Goal::GetVariblesTypes() const {
    auto types = LevelExtension::GetVariblesTypes();
    types.push_back(&TypeOf<CountVariable>());
    types.push_back(&TypeOf<CollectionSizeVariable>());
    return types;
}

BoardRecords::BoardRecords(const HeadlessOptions& options) : FrameworkTest(options) {
    RegisterGame();
    // Registered out of their order, which the slot descriptions restore.
    AddStandIn<Spout, SlotContent>("Spout").Mark(BaseContentOrderAttribute(5));
    AddStandIn<Moss, SlotContent>("Moss").Mark(BaseContentOrderAttribute(3));
    // Jam has no order mark of its own; the content base type it inherits is Moss, which is marked
    // 3. Berry relates to Drop in the same way.
    AddStandIn<Jam, Moss, IColored, ILayered>("Jam");
    AddStandIn<Drop, SlotContent>("Drop").Mark(BaseContentOrderAttribute(1));
    AddStandIn<Berry, Drop, IColored>("Berry");
    AddStandIn<Stone, SlotContent>("Stone").Mark(BaseContentOrderAttribute(0));
    AddStandIn<Pebble, SlotContent>("Pebble");
    AddStandIn<Goal, LevelExtension>("Goal");
    SetCatalogue(catalogue);
}

void BoardRecords::SetCatalogue(const std::string& items) {
    // Items "a, b" become "{items: {a, b}}".
    AddData("LevelContent", "{items: {" + items + "}}");
}

std::vector<Reader::Entry> BoardRecords::EntriesOf(const ISerializable& record) {
    Reader::Entry root = Reader::Parse(Serializator::ToRaw(&record));
    // A member of a local is not moved implicitly, so without std::move the entries would be
    // copied.
    return std::move(root.childs);
}

std::vector<std::string> BoardRecords::KeysOf(const ISerializable& record) {
    std::vector<std::string> keys;
    // An entry without a key is listed as "", which keeps the positions intact.
    for (const Reader::Entry& entry : EntriesOf(record))
        keys.push_back(entry.key.value_or(""));
    return keys;
}

std::optional<std::string> BoardRecords::ValueOf(const ISerializable& record,
                                                 std::string_view key) {
    // Entries without a key never match, and the first of several equal keys wins.
    for (const Reader::Entry& entry : EntriesOf(record))
        if (entry.key == key)
            return entry.value;
    return "-";
}

} // namespace KMatchThree::BoardTesting
