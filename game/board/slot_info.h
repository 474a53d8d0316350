#pragma once

#include "base/utilities/int2.h"
#include "engine/core/ordered_map.h"
#include "engine/reflection/class_registry.h"
#include "game/board/content_info.h"
#include "game/board/item_color.h"

#include <functional>
#include <memory>
#include <vector>

namespace KMatchThree::inline Core {

class SlotContent;

// One slot of a level as its file describes it: the cell and the contents it starts with, each a
// catalogue reference with its design. The references are grouped by their base kind, blocks
// first, then chips, slot modifiers and chip generators, so a description lists its current
// content first.
class SlotInfo final : public ISerializable {
public:
    using Entry = std::shared_ptr<ContentInfo>;
    using Filter = std::function<bool(const ContentInfo&)>;

    // The entries of one base kind. They are told apart as objects, not by ID.
    class ContentInfoContainer {
    public:
        explicit ContentInfoContainer(const Type& baseType) : baseType(&baseType) {}
        virtual ~ContentInfoContainer() = default;

        const Type& BaseType() const { return *baseType; }

        // An entry of another base kind is ignored.
        virtual void Add(const Entry& info) = 0;
        virtual void Remove(const ContentInfo& info) = 0;
        virtual void Remove(const Filter& filter) = 0;
        virtual std::vector<Entry> Entries() const = 0;

    protected:
        bool IsOfKind(const ContentInfo& info) const;

    private:
        const Type* baseType;
    };

    // For a kind of which a slot holds one: a new entry replaces the one it holds.
    class SingleContentContainer final : public ContentInfoContainer {
    public:
        using ContentInfoContainer::ContentInfoContainer;

        void Add(const Entry& info) override;
        void Remove(const ContentInfo& info) override;
        void Remove(const Filter& filter) override;
        std::vector<Entry> Entries() const override;

    private:
        Entry content;
    };

    // For a kind of which a slot holds several, in the order they came.
    class MultipleContentContainer final : public ContentInfoContainer {
    public:
        using ContentInfoContainer::ContentInfoContainer;

        void Add(const Entry& info) override;
        void Remove(const ContentInfo& info) override;
        void Remove(const Filter& filter) override;
        std::vector<Entry> Entries() const override { return content; }

    private:
        std::vector<Entry> content;
    };

    // Every registered kind of slot content that carries a base-content order, its own or
    // inherited, by that order and else in discovery order.
    static const std::vector<const Type*>& ContentBaseTypes();

    SlotInfo() { Reset(); }
    explicit SlotInfo(int2 coordinate) : SlotInfo() { this->coordinate = coordinate; }

    // Ignored without a reference, and for a reference to anything but a slot content.
    void AddContent(const Entry& info);
    // A reference without variables.
    void AddContent(const std::shared_ptr<const SlotContent>& content);
    void RemoveContent(const ContentInfo& info);
    void RemoveContent(const Filter& filter);

    // All entries: the containers in order, and the entries of each in theirs.
    std::vector<Entry> Content() const;
    // In the container of the content's kind, the first that refers to the content's ID.
    Entry GetContent(const SlotContent& content) const;
    Entry GetContent(const Filter& filter) const;
    template <class T>
    Entry GetContent() const {
        return GetContent([](const ContentInfo& info) {
            return dynamic_cast<const T*>(info.Reference().get()) != nullptr;
        });
    }

    bool HasContent() const { return !Content().empty(); }
    // Whether some entry refers to the content's ID.
    bool HasContent(const SlotContent& content) const;
    bool HasBaseContent(const Type& baseType) const;
    bool HasBaseContent(const SlotContent& content) const;
    template <class T>
    bool HasBaseContent() const {
        return HasBaseContent(TypeOf<T>());
    }

    // The first entry: the block if there is one, else the chip, a modifier or the generator.
    Entry GetCurrentContent() const;
    // That of a coloured current entry, else none.
    ItemColorInfo GetCurrentColor() const;
    // Into the current entry's colour, whether its content is coloured or not.
    void SetCurrentColor(ItemColorInfo color);
    void SetCurrentColorID(int id) { SetCurrentColor(ItemColorInfo::ByID(id)); }

    // "coordinate", then "content" in the order of Content().
    void Serialize(Writer& writer) const override;
    // Entries that name no slot content of the catalogue are dropped.
    void Deserialize(const Reader& reader) override;

    int2 coordinate;

private:
    // One empty place for each base kind.
    void Reset();
    ContentInfoContainer* FindContainer(const Type& baseType) const;

    OrderedMap<const Type*, std::unique_ptr<ContentInfoContainer>> content;
};

} // namespace KMatchThree::inline Core
