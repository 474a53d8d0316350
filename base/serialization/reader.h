#pragma once

#include "base/serialization/packer_registry.h"
#include "base/serialization/unpacking.h"
#include "base/utilities/sequence.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kovalt::inline Serialization {

// Reads the values under one entry of a parsed text. Readers are cheap to copy and keep the whole
// tree alive.
//
// A requested type M is a type with a packer, plain or in a std::optional or std::shared_ptr. Its
// zero value is M(). Bad data never raises: an empty entry reads as zero, and a value that cannot
// be unpacked reads as zero and is reported to Log. Of two equal keys the first counts.
class Reader {
public:
    // One node of a parsed text.
    struct Entry {
        // What the last look at it came to. Misread: it did not hold what was asked for.
        enum class Use { Unread, Read, Misread };

        Entry() = default;
        Entry(Entry&&) = default;
        Entry& operator=(Entry&&) = default;
        ~Entry();

        std::string ToString() const;

        // None for a list item and for the root.
        std::optional<std::string> key;
        // Without quotes and escapes. None for a block without a key.
        std::optional<std::string> value;
        std::vector<Entry> childs;
        // Reading passes over faults in silence. This lets a check of the data find them.
        mutable Use use = Use::Unread;
    };

    class Parser;
    class StructParser;
    class EntryParser;

    // Objects read their members by recursion, so entries nested deeper than this fail to read.
    static constexpr int maxDepth = 128;

    // Refuses nothing: a malformed text gives the entries that were complete, and a byte that is
    // not UTF-8 reads as the replacement character.
    static Entry Parse(std::string_view text);

    explicit Reader(std::string_view text) : Reader(Parse(text)) {}
    explicit Reader(Entry entry);
    // Shares the tree of `parent`, of whose entry `child` must be a child.
    Reader(const Reader& parent, const Entry& child);

    const Entry& Data() const { return *data; }
    // The entry's own value. An entry that holds a block has none.
    std::string_view Text() const;
    int Count() const { return static_cast<int>(data->childs.size()); }

    // Given no key, FindEntry and Deserialize take the first child that has none.
    const Entry* FindEntry(std::optional<std::string_view> key) const;
    std::optional<Reader> Subreader(std::string_view key) const;
    // Lets an existing object read the entry. False when there is no such entry.
    bool Deserialize(std::optional<std::string_view> key, ISerializable& serializable) const;

    // True when `value` was read. An absent key, or an M without a packer, leaves it as it was.
    template <class M>
    bool Read(std::string_view key, M& value,
              const std::type_identity_t<ReadSetup<M>>& setup = {}) const {
        return ReadChild(FindEntry(key), setup, value);
    }

    template <class M>
    M Read(std::string_view key, const ReadSetup<M>& setup = {}) const {
        M value = M();
        ReadChild(FindEntry(key), setup, value);
        return value;
    }

    template <class M>
    M Read(int index, const ReadSetup<M>& setup = {}) const {
        M value = M();
        ReadChild(index >= 0 && index < Count() ? &data->childs[index] : nullptr, setup, value);
        return value;
    }

    // The children of the entry, unpacked one per step; those that fail are skipped. The sequence
    // may outlive the reader.
    template <class M>
    Sequence<M> ReadCollection(std::string_view key, ReadSetup<M> setup = {}) const {
        return Sequence<M>(&Walk<M, M>, Subreader(key), std::move(setup));
    }

    // The same with each child's key, which is empty when it has none.
    template <class M>
    Sequence<std::pair<std::string, M>> ReadDictionary(std::string_view key,
                                                       ReadSetup<M> setup = {}) const {
        using Item = std::pair<std::string, M>;
        return Sequence<Item>(&Walk<M, Item>, Subreader(key), std::move(setup));
    }

    // The reader's own entry as an object of the class that it names, or null.
    std::shared_ptr<ISerializable>
    ReadSerializable(const ReadSetup<std::shared_ptr<ISerializable>>& setup = {}) const;

    // The step that all typed reads share. True for an empty entry and for one that gave an M.
    template <class M>
    static bool Unpack(const Reader& entry, const std::type_identity_t<ReadSetup<M>>& setup,
                       const IValuePacker& packer, M& value) {
        using Packed = PackingDetail::PackedType<M>;
        Unpacked<Packed> result;
        const bool isEmpty = entry.IsEmpty();
        if (!isEmpty)
            entry.RunPacker(packer, {typeid(Packed), &result, setup.call});
        if (result && PackingDetail::Assign(result, value))
            return true;
        value = M();
        if (!isEmpty)
            entry.data->use = Entry::Use::Misread;
        return isEmpty;
    }

private:
    template <class M>
    bool ReadChild(const Entry* child, const ReadSetup<M>& setup, M& value) const {
        const IValuePacker* const packer = child ? Serializator::GetPacker<M>() : nullptr;
        return packer && Unpack(Reader(*this, *child), setup, *packer, value);
    }

    template <class M, class Item>
    static Generator<Item> Walk(std::optional<Reader> block, ReadSetup<M> setup) {
        if (!block)
            co_return;
        for (const Entry& child : block->data->childs) {
            M value = M();
            if (!block->ReadChild(&child, setup, value))
                continue;
            if constexpr (std::is_same_v<Item, M>)
                co_yield std::move(value);
            else
                co_yield Item(child.key.value_or(""), std::move(value));
        }
    }

    bool IsEmpty() const { return data->childs.empty() && Text().empty(); }
    // Reports an entry that is nested too deep.
    bool CheckDepth() const;
    std::optional<Reader> Enter(const Entry* child) const;
    void RunPacker(const IValuePacker& packer, const UnpackTarget& target) const;

    std::shared_ptr<const Entry> data;
    int depth = 0;
};

} // namespace Kovalt::inline Serialization
