#pragma once

#include "base/serialization/writer.h"
#include "engine/core/global.h"
#include "framework/storage/data_file.h"
#include "framework/storage/object_list.h"
#include "framework/storage/storage_element.h"

#include <algorithm>
#include <concepts>

namespace Kovalt {

// The file behind a storage, whatever its items are. A file that is missing or does not decrypt
// gives an empty storage.
class StorageBase : public virtual ISerializable {
public:
    // A launch step that loads nothing: each storage is read when it is first needed.
    static Routine OnLaunch();

    // The file's name, with its extension.
    const std::string& Name() const { return file.name; }
    // True from the moment that loading begins.
    bool IsLoaded() const { return isLoaded; }

    virtual Routine Load();
    void LoadFast();
    // Hands over the file's text, decrypted.
    Routine GetSource(TextData::TextReceiver getResult) const;
    // Writes the items back. For authoring tools: it raises for a packaged storage.
    void Apply() const { file.Write(*this); }

protected:
    StorageBase(std::string_view name, TextCatalog catalog, bool encrypted);

    static bool IsDefault(const ISerializable& item);
    static bool BelongsInThisBuild(const ISerializable& item);

private:
    DataFile file;
    bool isLoaded = false;
};

// A catalogue of the items of one file, which may be of any classes derived from T. They are in
// file order, or sorted when T has a `<`. Everyone shares them: clone one before changing it.
//
// The lookups take the items that are an M, and give null when there is none.
template <class T>
class Storage final : public StorageBase {
    struct Unloaded {};

public:
    // Reads "Data/<name>.ks" before it returns.
    Storage(std::string_view name, TextCatalog catalog, bool encrypted)
        : Storage(Unloaded(), name, catalog, encrypted) {
        LoadFast();
    }
    Storage(Unloaded, std::string_view name, TextCatalog catalog, bool encrypted)
        : StorageBase(name, catalog, encrypted) {}

    static Storage Load(std::string_view name, TextCatalog catalog) {
        return {name, catalog, false};
    }

    // The process-wide storage of T, read from the package on the first request. An item that asks
    // for it while being read finds it empty.
    static Storage& Packaged(std::string_view name, bool encrypted) {
        auto& shared = Global<std::optional<Storage>>();
        if (!shared)
            shared.emplace(Unloaded(), name, TextCatalog::Packaged, encrypted).LoadFast();
        return *shared;
    }

    const std::vector<std::shared_ptr<T>>& Items() const { return items; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    template <class M>
    std::vector<std::shared_ptr<M>> Items() const {
        std::vector<std::shared_ptr<M>> found;
        for (const auto& item : items)
            if (auto match = std::dynamic_pointer_cast<M>(item))
                found.push_back(std::move(match));
        return found;
    }

    template <class M = T>
    std::shared_ptr<M> GetItem() const {
        return GetItem<M>([](const M&) { return true; });
    }

    template <class M = T, std::predicate<M&> Filter>
    std::shared_ptr<M> GetItem(Filter passes) const {
        for (const auto& item : items)
            if (M* const match = dynamic_cast<M*>(item.get()); match && passes(*match))
                return {item, match};
        return nullptr;
    }

    // Always null when T has no ID.
    template <class M = T>
    std::shared_ptr<M> GetItemByID(std::string_view id) const {
        if constexpr (std::derived_from<T, ISerializableID>)
            for (const auto& item : items)
                if (item->ID() == id)
                    if (auto match = std::dynamic_pointer_cast<M>(item))
                        return match;
        return nullptr;
    }

    // The first that is flagged as the default element, or else the first.
    template <class M = T>
    std::shared_ptr<M> GetDefault() const {
        const auto flagged = GetItem<M>(IsDefault);
        return flagged ? flagged : GetItem<M>();
    }

    template <class M = T>
    std::vector<std::shared_ptr<M>> GetAllDefault() const {
        auto found = Items<M>();
        std::erase_if(found, [](const auto& item) { return !IsDefault(*item); });
        return found;
    }

    // Drops the items that fail the filter, now and at each later loading.
    void SetLoadFilter(std::function<bool(const T&)> passes) {
        filter = std::move(passes);
        ApplyFilter();
    }

    Routine Load() override {
        co_yield StorageBase::Load();
        std::erase_if(items, [](const auto& item) { return !BelongsInThisBuild(*item); });
        ApplyFilter();
        if constexpr (requires(const T& item) { item < item; })
            std::ranges::stable_sort(items, [](const auto& a, const auto& b) { return *a < *b; });
    }

    void Serialize(Writer& writer) const override { writer.Write("items", items); }
    void Deserialize(const Reader& reader) override { items = ReadObjects<T>(reader, "items"); }

private:
    void ApplyFilter() {
        if (filter)
            std::erase_if(items, [this](const auto& item) { return !filter(*item); });
    }

    std::vector<std::shared_ptr<T>> items;
    std::function<bool(const T&)> filter;
};

} // namespace Kovalt
