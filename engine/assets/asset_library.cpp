/*
 * Keeps a catalogue of asset declarations and makes each asset when it is first asked for.
 * OpenPackage offers the listed files to the folder readers, which can declare assets; the lookups
 * and LoadAll then go through Load, which runs a loader at most once. Folders have to be added
 * before OpenPackage, since a file is matched only against those known by then. Data faults mostly
 * end as reports, but ReadFile and Resolve raise them, so that the load around them is given up.
 */
#include "engine/assets/asset_library.h"

#include "engine/core/console.h"
#include "engine/core/global.h"
#include "engine/platform/platform.h"
#include "engine/reflection/type.h"

#include <fmt/core.h>

#include <sstream>

namespace Kovalt::inline Engine {
namespace {

// Drops the qualifiers: "A::B" gives "B". Without a colon, npos + 1 wraps to 0 and the whole name
// stays.
std::string KindName(std::type_index type) {
    const std::string name = NativeName(type);
    return name.substr(name.rfind(':') + 1);
}

std::string MissingMessage(std::type_index type, std::string_view name) {
    return fmt::format("There is no {} named '{}'", KindName(type), name);
}

} // namespace

AssetLibrary& AssetLibrary::Instance() {
    return Global<AssetLibrary>();
}

void AssetLibrary::AddFolder(std::string folder, std::string suffix, FileReader reader) {
    // The added slash stops "Sounds" from also matching "SoundsOld/Pop.ogg".
    folders.push_back({std::move(folder) + '/', std::move(suffix), std::move(reader)});
}

void AssetLibrary::OpenPackage() {
    std::istringstream manifest;
    // Holds until the read succeeds. If ReadFile throws, the stream stays empty and the loop below
    // does nothing.
    lacksManifest = true;
    Tolerate([&] {
        manifest.str(ReadFile("manifest.txt"));
        lacksManifest = false;
    });
    for (std::string file; std::getline(manifest, file);) {
        listedFiles.insert(file);
        // Each reader call is tolerated separately, so a faulty file does not keep the later ones
        // from being read.
        for (const Folder& folder : folders)
            if (file.starts_with(folder.prefix) && file.ends_with(folder.suffix))
                Tolerate([&] { folder.reader(file); });
    }
}

std::string AssetLibrary::ReadFile(const std::string& file) {
    std::optional<std::string> content;
    try {
        content = Platform::Current().ReadPackaged(file);
    } catch (const Error& error) {
        // Tolerate catches nothing but DataError, so a platform error is turned into one and gains
        // the path.
        throw DataError(fmt::format("{}: {}", file, error.what()));
    }
    if (!content)
        throw DataError(file + ": The file is missing from the package");
    return std::move(*content);
}

DataNode AssetLibrary::ReadDocument(const std::string& file) {
    return DataNode::Parse(ReadFile(file), file);
}

std::string AssetLibrary::StemOf(std::string_view file) {
    const std::string_view name = file.substr(file.rfind('/') + 1);
    return std::string(name.substr(0, name.rfind('.')));
}

std::shared_ptr<const Asset> AssetLibrary::FindAny(std::string_view name) {
    // The index is sorted by class first, so a search by name alone walks the declarations in
    // order.
    for (const auto& declaration : declarations)
        if (declaration->name == name)
            return Load(*declaration);
    return nullptr;
}

void AssetLibrary::LoadAll() {
    // A loader must not declare assets, as growing the vector would invalidate this loop.
    for (const auto& declaration : declarations)
        Load(*declaration);
}

void AssetLibrary::Tolerate(const std::function<void()>& part) {
    try {
        part();
    } catch (const DataError& error) {
        Report(error.what());
    }
}

void AssetLibrary::Declare(std::type_index type, std::string name, std::string place, Loader load) {
    // The first declaration wins. Assets of different classes may share a name.
    if (const Declaration* const first = Lookup(type, name)) {
        Report(fmt::format("{}: The {} '{}' is already defined at {}", place, KindName(type), name,
                           first->place));
        return;
    }
    const auto& declaration = declarations.emplace_back(
        std::make_unique<Declaration>(type, std::move(name), std::move(place), std::move(load)));
    // The key is a view into the declaration's own name. It stays valid because the declaration
    // lives on the heap and its name does not change.
    index[{type, declaration->name}] = declaration.get();
}

AssetLibrary::Declaration* AssetLibrary::Lookup(std::type_index type, std::string_view name) {
    const auto found = index.find({type, name});
    return found == index.end() ? nullptr : found->second;
}

const std::shared_ptr<const Asset>& AssetLibrary::Load(Declaration& declaration) {
    // Emptied before the call, so a request for the same asset during its load returns null
    // instead of recursing, and a failed load is not tried again.
    const Loader load = std::exchange(declaration.load, nullptr);
    if (!load)
        return declaration.asset;

    declaration.isLoading = true;
    try {
        if (const std::shared_ptr<Asset> asset = load()) {
            asset->name = declaration.name;
            // Runs before the asset is stored, so if it throws, the asset reads as absent.
            asset->OnNamed();
            declaration.asset = asset;
        }
    } catch (const DataError& error) {
        Report(error.what());
    } catch (const std::exception& error) {
        // A DataError already starts with its place; other exceptions need it added.
        Report(fmt::format("{}: {}", declaration.place, error.what()));
    }
    declaration.isLoading = false;
    return declaration.asset;
}

std::shared_ptr<const Asset> AssetLibrary::Find(std::type_index type, std::string_view name) {
    Declaration* const declaration = Lookup(type, name);
    return declaration ? Load(*declaration) : nullptr;
}

std::shared_ptr<const Asset> AssetLibrary::Require(std::type_index type, std::string_view name) {
    if (!Lookup(type, name))
        Report(MissingMessage(type, name));
    return Find(type, name);
}

std::shared_ptr<const Asset> AssetLibrary::Resolve(std::type_index type, const DataNode& name) {
    Declaration* const declaration = Lookup(type, name.Text());
    if (!declaration)
        name.Fail(MissingMessage(type, name.Text()));
    // If A's loader resolves B and B's resolves A, A is still loading here, so the error names the
    // line in B.
    if (declaration->isLoading)
        name.Fail(fmt::format("The {} '{}' depends on itself", KindName(type), name.Text()));
    return Load(*declaration);
}

std::vector<std::string> AssetLibrary::Names(std::type_index type) const {
    std::vector<std::string> names;
    for (const auto& declaration : declarations)
        if (declaration->type == type)
            names.push_back(declaration->name);
    return names;
}

void AssetLibrary::Report(const std::string& message) {
    if (reported.insert(message).second)
        Console::Error(message);
}

} // namespace Kovalt::inline Engine
