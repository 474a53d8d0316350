/*
 * Builds the broken files for the checks and finds the packaged files and the authored objects
 * that they walk over. Both lists are made anew at each call, from the manifest and from what the
 * AssetLibrary knows at that time.
 */
#include "tests/data/data_check.h"

#include "engine/assets/asset_library.h"
#include "engine/scene/object_template.h"

#include <sstream>

namespace KMatchThree {

// Doubled braces print as single ones, so "Wobbler: {}" becomes "Broken: {Wobbler: {}}".
Breakage BrokenBody(std::string_view definition, std::string fault) {
    return {"bodies/broken.yaml", fmt::format("Broken: {{{}}}", definition), std::move(fault)};
}

// The items "{type: Page}" become "{items: {{type: Page}}}". Unbalanced braces in them are kept,
// which the breakages of BracesMatch need.
Breakage BrokenStorage(std::string_view name, std::string_view items, std::string fault) {
    return {fmt::format("Data/{}.ks", name), fmt::format("{{items: {{{}}}}}", items),
            std::move(fault)};
}

std::vector<std::string> PackagedFiles(std::string_view folder) {
    std::vector<std::string> files;
    std::istringstream manifest(AssetLibrary::ReadFile("manifest.txt"));
    // The slash keeps the folder "Data" from matching another whose name only begins with it.
    for (std::string file; std::getline(manifest, file);)
        if (file.starts_with(std::string(folder) + '/'))
            files.push_back(file);
    return files;
}

// Names for which the library finds nothing are skipped. The pointers do not own the objects.
std::vector<SceneObject*> AuthoredRoots() {
    AssetLibrary& library = AssetLibrary::Instance();
    std::vector<SceneObject*> roots;
    for (const std::string& name : library.Names<ObjectTemplate>())
        if (const auto body = library.Find<ObjectTemplate>(name))
            roots.push_back(&body->Root());
    for (const std::string& name : library.Names<SceneDocument>())
        if (const auto scene = library.Find<SceneDocument>(name))
            roots.push_back(&scene->Holder());
    return roots;
}

// Climbs to the root first, so Mute below Broken gives "Broken/Mute".
std::string PlaceOf(const SceneObject& object) {
    if (object.Parent())
        return PlaceOf(*object.Parent()) + '/' + object.name;
    return object.name.empty() ? "(scene)" : object.name;
}

} // namespace KMatchThree
