/*
 * Sorts the entries of one slot description into containers by base kind and answers lookups on
 * them. Reset lays out an empty place for each type from ContentBaseTypes, and AddContent creates
 * the container when the first entry of a kind arrives. The order of those places decides the
 * order of Content, and so which entry is the current one. Entries are shared pointers: changing
 * the variables of a returned entry changes the description itself.
 */
#include "game/board/slot_info.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/type_discovery.h"
#include "engine/core/global.h"
#include "framework/storage/object_list.h"
#include "game/board/design_variables.h"
#include "game/board/slot_content.h"

#include <algorithm>

namespace KMatchThree::inline Core {
namespace {

// Classes are only ever added, so the table is current while their count is unchanged.
struct BaseTypeTable {
    // Zero differs from the count of any registry that holds a class, so the first call builds the
    // table.
    std::size_t classCount = 0;
    std::vector<const Type*> types;
};

int OrderOf(const Type& type) {
    // The attribute is used without a null check, so only types known to carry the mark may be
    // passed.
    return Utils::GetAttribute<BaseContentOrderAttribute>(type)->order;
}

} // namespace

bool SlotInfo::ContentInfoContainer::IsOfKind(const ContentInfo& info) const {
    // Compares the addresses of Type objects, so the base kind must be exactly the same; a derived
    // type does not match.
    return info.Reference() && &info.Reference()->GetContentBaseType() == baseType;
}

void SlotInfo::SingleContentContainer::Add(const Entry& info) {
    if (info && IsOfKind(*info))
        content = info;
}

void SlotInfo::SingleContentContainer::Remove(const ContentInfo& info) {
    // Matches the object itself: another entry with the same reference and variables leaves this
    // one in place.
    if (content.get() == &info)
        content = nullptr;
}

void SlotInfo::SingleContentContainer::Remove(const Filter& filter) {
    if (content && filter(*content))
        content = nullptr;
}

std::vector<SlotInfo::Entry> SlotInfo::SingleContentContainer::Entries() const {
    return content ? std::vector{content} : std::vector<Entry>();
}

void SlotInfo::MultipleContentContainer::Add(const Entry& info) {
    // The same entry object is kept once, but two entries that refer to the same content both
    // stay.
    if (info && IsOfKind(*info) && std::ranges::find(content, info) == content.end())
        content.push_back(info);
}

void SlotInfo::MultipleContentContainer::Remove(const ContentInfo& info) {
    std::erase_if(content, [&info](const Entry& entry) { return entry.get() == &info; });
}

void SlotInfo::MultipleContentContainer::Remove(const Filter& filter) {
    // The entry is dereferenced unchecked, which holds because Add lets no null in.
    std::erase_if(content, [&filter](const Entry& entry) { return filter(*entry); });
}

const std::vector<const Type*>& SlotInfo::ContentBaseTypes() {
    auto& table = Global<BaseTypeTable>();
    // A table built at 40 classes is returned as it is until a 41st is registered. It is then
    // refilled in place, so iterators kept from an earlier call no longer hold.
    if (table.classCount == ClassRegistry::Instance().Count())
        return table.types;
    table.types.clear();
    for (const Type* type : Utils::FindInheritorTypes<SlotContent>(true, true))
        if (Utils::GetAttribute<BaseContentOrderAttribute>(*type))
            table.types.push_back(type);
    // Orders 3, 0, 5, 1 become 0, 1, 3, 5. The sort is stable, so kinds of equal order stay as
    // they were discovered.
    std::ranges::stable_sort(table.types, {}, [](const Type* type) { return OrderOf(*type); });
    table.classCount = ClassRegistry::Instance().Count();
    return table.types;
}

void SlotInfo::Reset() {
    content.clear();
    for (const Type* type : ContentBaseTypes())
        content[type] = nullptr;
}

SlotInfo::ContentInfoContainer* SlotInfo::FindContainer(const Type& baseType) const {
    const auto found = content.find(&baseType);
    // Null means either an unknown kind or a kind that has had no entry yet.
    return found == content.end() ? nullptr : found->second.get();
}

void SlotInfo::AddContent(const Entry& info) {
    if (!info || !info->BaseType())
        return;
    const auto* const reference = dynamic_cast<const SlotContent*>(info->Reference().get());
    if (!reference)
        return;
    auto& container = content[info->BaseType()];
    if (!container) {
        // Asked only of the first entry of a kind. The container then stays, even when emptied, so
        // contents of one base kind must agree on IsUniqueContent.
        if (reference->IsUniqueContent())
            container = std::make_unique<SingleContentContainer>(*info->BaseType());
        else
            container = std::make_unique<MultipleContentContainer>(*info->BaseType());
    }
    container->Add(info);
}

void SlotInfo::AddContent(const std::shared_ptr<const SlotContent>& content) {
    if (content)
        AddContent(std::make_shared<ContentInfo>(content));
}

void SlotInfo::RemoveContent(const ContentInfo& info) {
    if (info.BaseType())
        if (ContentInfoContainer* const container = FindContainer(*info.BaseType()))
            container->Remove(info);
}

void SlotInfo::RemoveContent(const Filter& filter) {
    for (const auto& [type, container] : content)
        if (container)
            container->Remove(filter);
}

std::vector<SlotInfo::Entry> SlotInfo::Content() const {
    std::vector<Entry> all;
    for (const auto& [type, container] : content)
        if (container)
            std::ranges::copy(container->Entries(), std::back_inserter(all));
    return all;
}

SlotInfo::Entry SlotInfo::GetContent(const SlotContent& content) const {
    const ContentInfoContainer* const container = FindContainer(content.GetContentBaseType());
    if (!container)
        return nullptr;
    // Looks by ID within one kind only, whereas HasContent searches the entries of every kind.
    for (const Entry& entry : container->Entries())
        if (entry->Reference() && entry->Reference()->ID() == content.ID())
            return entry;
    return nullptr;
}

SlotInfo::Entry SlotInfo::GetContent(const Filter& filter) const {
    for (const Entry& entry : Content())
        if (filter(*entry))
            return entry;
    return nullptr;
}

bool SlotInfo::HasContent(const SlotContent& content) const {
    return GetContent([&content](const ContentInfo& info) {
               return info.Reference() && info.Reference()->ID() == content.ID();
           }) != nullptr;
}

bool SlotInfo::HasBaseContent(const Type& baseType) const {
    const ContentInfoContainer* const container = FindContainer(baseType);
    // A container outlives its last entry, so its presence alone does not prove that there is
    // content.
    return container && !container->Entries().empty();
}

bool SlotInfo::HasBaseContent(const SlotContent& content) const {
    return HasBaseContent(content.GetContentBaseType());
}

SlotInfo::Entry SlotInfo::GetCurrentContent() const {
    const std::vector<Entry> all = Content();
    // With a chip (1) and a slot modifier (3) but no block (0), this is the chip.
    return all.empty() ? nullptr : all.front();
}

ItemColorInfo SlotInfo::GetCurrentColor() const {
    const Entry current = GetCurrentContent();
    if (!current || !dynamic_cast<const IColored*>(current->Reference().get()))
        return ItemColorInfo::None;
    const auto colored = current->GetVariable<ColoredVariable>();
    return colored ? colored->info : ItemColorInfo::None;
}

void SlotInfo::SetCurrentColor(ItemColorInfo color) {
    if (const Entry current = GetCurrentContent())
        if (const auto colored = current->GetVariable<ColoredVariable>())
            colored->info = color;
}

void SlotInfo::Serialize(Writer& writer) const {
    writer.Write("coordinate", coordinate);
    writer.Write("content", Content());
}

void SlotInfo::Deserialize(const Reader& reader) {
    reader.Read("coordinate", coordinate);
    // Drops the former contents first, so reading into a used description replaces them.
    Reset();
    for (const Entry& entry : ReadObjects<ContentInfo>(reader, "content"))
        if (entry->Reference())
            AddContent(entry);
}

} // namespace KMatchThree::inline Core
