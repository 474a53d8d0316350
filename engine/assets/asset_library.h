#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/data_node.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <typeindex>

namespace Kovalt::inline Engine {

// The catalogue of the packaged assets, by class and name.
//
// Only the package's manifest names files, so no asset name ever becomes a path. An asset is made
// on its first request. One that is broken is reported once and from then on reads as absent.
class AssetLibrary {
public:
    // Declares the assets of one packaged file, given by its path in the package.
    using FileReader = std::function<void(const std::string& file)>;

    static AssetLibrary& Instance();

    // Registration: what to do with the files whose path starts with `folder` and ends in `suffix`.
    void AddFolder(std::string folder, std::string suffix, FileReader reader);

    // A folder of YAML files in which each top-level entry is one T, made by T::Load(DataNode).
    template <std::derived_from<Asset> T>
    void AddDocumentFolder(std::string folder) {
        AddFolder(std::move(folder), ".yaml",
                  [this](const std::string& file) { DeclareEntries<T>(ReadDocument(file)); });
    }

    // Goes through the manifest. Call it once, when all folders have been added.
    void OpenPackage();
    // OpenPackage has found none, so there are no assets.
    bool LacksManifest() const { return lacksManifest; }
    // Whether the manifest names this file. Data may refer to no other.
    bool IsListed(const std::string& file) const { return listedFiles.contains(file); }

    // For file readers and loaders. The first two raise DataError when the file cannot be read.
    static std::string ReadFile(const std::string& file);
    static DataNode ReadDocument(const std::string& file);
    // "Sounds/Pop.ogg" gives "Pop".
    static std::string StemOf(std::string_view file);

    // An asset that is a whole file and is named by its stem.
    template <std::derived_from<Asset> T>
    void DeclareFile(const std::string& file, std::function<std::shared_ptr<T>()> load) {
        Declare(typeid(T), StemOf(file), file, std::move(load));
    }

    template <std::derived_from<Asset> T>
    void DeclareEntries(const DataNode& definitions) {
        for (const auto& [name, definition] : definitions.Entries())
            Declare(typeid(T), name.Text(), name.Where(),
                    [definition] { return T::Load(definition); });
    }

    // Null, without a report, when there is no such asset.
    template <std::derived_from<Asset> T>
    std::shared_ptr<const T> Find(std::string_view name) {
        return std::static_pointer_cast<const T>(Find(typeid(T), name));
    }

    // As Find, for an asset that code counts on: one that is missing is reported, once.
    template <std::derived_from<Asset> T>
    std::shared_ptr<const T> Require(std::string_view name) {
        return std::static_pointer_cast<const T>(Require(typeid(T), name));
    }
    // The first of that name, whatever its class.
    std::shared_ptr<const Asset> FindAny(std::string_view name);

    // The asset that authored data names. Raises DataError at that place when there is none; gives
    // null for a broken one, which has had its own report.
    template <std::derived_from<Asset> T>
    std::shared_ptr<const T> Resolve(const DataNode& name) {
        return std::static_pointer_cast<const T>(Resolve(typeid(T), name));
    }

    // In the order of the manifest, and within a file in the order written.
    template <std::derived_from<Asset> T>
    std::vector<std::string> Names() const {
        return Names(typeid(T));
    }

    // Makes every asset, so that every fault is reported.
    void LoadAll();

    // Runs one part of a load. A DataError gives up that part alone and is logged, once however
    // many assets share the faulty line.
    void Tolerate(const std::function<void()>& part);

private:
    using Loader = std::function<std::shared_ptr<Asset>()>;

    struct Folder {
        std::string prefix;
        std::string suffix;
        FileReader reader;
    };

    struct Declaration {
        std::type_index type;
        std::string name;
        std::string place;
        // Empty once it has been called.
        Loader load;
        bool isLoading = false;
        std::shared_ptr<const Asset> asset;
    };

    void Declare(std::type_index type, std::string name, std::string place, Loader load);
    Declaration* Lookup(std::type_index type, std::string_view name);
    const std::shared_ptr<const Asset>& Load(Declaration& declaration);
    std::shared_ptr<const Asset> Find(std::type_index type, std::string_view name);
    std::shared_ptr<const Asset> Require(std::type_index type, std::string_view name);
    std::shared_ptr<const Asset> Resolve(std::type_index type, const DataNode& name);
    std::vector<std::string> Names(std::type_index type) const;
    void Report(const std::string& message);

    std::vector<Folder> folders;
    std::set<std::string> listedFiles;
    std::vector<std::unique_ptr<Declaration>> declarations;
    std::map<std::pair<std::type_index, std::string_view>, Declaration*> index;
    std::set<std::string> reported;
    bool lacksManifest = false;
};

} // namespace Kovalt::inline Engine
